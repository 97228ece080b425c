// The sound device: clips as long as the game says, and silence, said once, without one.
#include "frontend/MixerSoundOutput.h"
#include "shell/GameSounds.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace Rillway::Testing {
namespace {

using testing::HasSubstr;

// Runs with SDL's sound driver set for the test, and puts back what was there.
class SoundDriver {
public:
    // Must be constructed before the MixerSoundOutput it is meant for, because SDL reads the
    // variable when audio is opened.
    explicit SoundDriver(const char* name)
    {
        // The old value is copied into a string at once, as the pointer from getenv may not
        // survive the setenv below.
        if (const char* was = std::getenv("SDL_AUDIODRIVER"))
            m_was = was;
        setenv("SDL_AUDIODRIVER", name, 1);
    }
    ~SoundDriver()
    {
        // A variable that was not set is removed again rather than left empty, so later tests find
        // the environment as it was.
        if (m_was)
            setenv("SDL_AUDIODRIVER", m_was->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::optional<std::string> m_was;
};

TEST(MixerSoundOutputTest, WithADeviceItPlaysAndKnowsEachClipsLength)
{
    SoundDriver driver("dummy");
    std::ostringstream err;
    MixerSoundOutput out(GameSounds::Lengths(), err);
    EXPECT_FALSE(out.silent()) << err.str();
    EXPECT_EQ(err.str(), "");
    EXPECT_FLOAT_EQ(out.ClipSeconds("bg"), 32);
    EXPECT_FLOAT_EQ(out.ClipSeconds("pumpclick"), 0.15f);
    // A name missing from the table of lengths has length 0.
    EXPECT_EQ(out.ClipSeconds("kazoo"), 0);
    out.SetMute(7, true);
    out.Play(7, "bg", true);
    out.Play(8, "stars", false);
    // Playing an unknown clip must do no harm; these calls pass by returning.
    out.Play(8, "kazoo", false);
    out.Stop(8);
    out.Poll();
}

TEST(MixerSoundOutputTest, WithNoDeviceItSaysSoOnceAndPlaysSilent)
{
    SoundDriver driver("no-such-device");
    std::ostringstream err;
    MixerSoundOutput out(GameSounds::Lengths(), err);
    EXPECT_TRUE(out.silent());
    out.Play(1, "bg", true);
    out.Play(2, "coin", false);
    out.Poll();
    EXPECT_THAT(err.str(), HasSubstr("rillway: no sound device ("));
    EXPECT_THAT(err.str(), HasSubstr("); playing silent\n"));
    // The first and last places of the prefix are the same only when it occurs once.
    EXPECT_EQ(err.str().find("rillway:"), err.str().rfind("rillway:")) << "once";
    EXPECT_FLOAT_EQ(out.ClipSeconds("coin"), 0.8f) << "sounds still last as long, silent";
}

} // namespace
} // namespace Rillway::Testing
