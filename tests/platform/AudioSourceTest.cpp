// Audio sources: what each one asks of the sound output, and when a clip counts as finished.
#include "platform/AudioSource.h"
#include "platform/FrameLoop.h"
#include "platform/GameContext.h"
#include "platform/HeadlessServices.h"
#include "platform/Scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Rillway::Testing {
namespace {

using testing::ElementsAre;

// Plays audio sources in a headless scene and checks what reaches a sound output that records its
// requests. Tests make sources through NewSource, move time with the frame loop, and compare the
// recorded events as text through Requests. An event becomes its kind, then its clip if it has
// one, then "loop" if it repeats, so a looping theme reads "play theme loop".
std::vector<std::string> Requests(const RecordingSoundOutput& sound)
{
    std::vector<std::string> out;
    for (const auto& e : sound.Events())
        out.push_back(e.what + (e.clip.empty() ? "" : " " + e.clip) + (e.loop ? " loop" : ""));
    return out;
}

class AudioSourceTest : public testing::Test {
protected:
    // A click lasts 0.5 s here, so it still plays after 0.4 s and has ended after 0.4 + 0.2 = 0.6
    // s.
    AudioSourceTest() { services.sound.clipSeconds["click"] = 0.5f; }
    AudioSource* NewSource(const std::string& clip, bool loop)
    {
        auto* source = scene.CreateRoot("Speaker")->AddComponent<AudioSource>();
        source->clip = clip;
        source->loop = loop;
        return source;
    }

    // Members are destroyed in reverse order, so the loop goes before the scene it refers to, and
    // the services outlive both.
    HeadlessServices services;
    GameContext game;
    Scene scene;
    FrameLoop loop{scene};
};

TEST_F(AudioSourceTest, AShortClipPlaysOnItsOwnChannelUntilItsLengthHasPassed)
{
    AudioSource* a = NewSource("click", false);
    AudioSource* b = NewSource("click", false);
    a->SetMute(true);
    a->Play();
    b->Play();
    ASSERT_EQ(services.sound.Events().size(), 5u);
    // SetMute asks at once and Play sends the mute state again before the clip, which gives three
    // events for a and two for b.
    EXPECT_THAT(Requests(services.sound), ElementsAre("mute", "mute", "play click", "unmute", "play click"));
    // Event 0 is a's first mute and event 3 is b's unmute, so this compares the channels of the
    // two sources.
    EXPECT_NE(services.sound.Events()[0].channel, services.sound.Events()[3].channel);

    loop.Advance(0.4);
    EXPECT_TRUE(a->isPlaying());
    loop.Advance(0.2);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
}

TEST_F(AudioSourceTest, ALoopPlaysUntilStoppedOrDestroyed)
{
    AudioSource* music = NewSource("theme", true);
    music->Play();
    loop.Advance(10);
    EXPECT_TRUE(music->isPlaying());
    // Read before the source is destroyed, since the stop then becomes the last event.
    int channel = services.sound.Events().back().channel;

    scene.Destroy(music->gameObject());
    ASSERT_FALSE(services.sound.Events().empty());
    EXPECT_EQ(services.sound.Events().back().what, "stop");
    EXPECT_EQ(services.sound.Events().back().channel, channel);
    EXPECT_THAT(Requests(services.sound), ElementsAre("unmute", "play theme loop", "stop"));
}

TEST_F(AudioSourceTest, NoClipPlaysNothing)
{
    AudioSource* silent = NewSource("", false);
    silent->Play();
    EXPECT_FALSE(silent->isPlaying());
    scene.Destroy(silent->gameObject());
    EXPECT_TRUE(services.sound.Events().empty()) << "a source that never played is not stopped";
}

} // namespace
} // namespace Rillway::Testing
