// Music and effects: which source plays what, cuts, mutes and their stored settings.
#include "platform/ClipLengths.h"
#include "shell/MyAudioManager.h"
#include "support/GameFixture.h"

namespace Rillway::Testing {
namespace {

// Drives the audio manager of a loaded game and then reads what its sources hold: clip, loop, mute
// and whether they play. PlayVolumnAudio works on the source that First returns and
// PlayLoopVolumnAudio on the one that Second returns, while the music has a third source. A test
// moves time on with loop->Advance, which is how a clip that does not loop comes to its end.
class MyAudioManagerTest : public GameFixture {
protected:
    void SetUp() override
    {
        // Clip lengths as the game's sound files have them.
        services.sound.clipSeconds = ClipLengths::Game();
        LoadGame();
    }
    MyAudioManager& Audio() { return *MyAudioManager::Instance(); }
    AudioSource& First() { return *Audio().m_audioVolumnSource; }
    AudioSource& Second() { return *Audio().m_audioVolumn2Source; }
};

TEST_F(MyAudioManagerTest, StartUpPlaysTheMusicOnTheManagersOwnSource)
{
    // Asserted rather than expected, because the lines below read through this pointer.
    ASSERT_NE(Audio().m_audioBgSource, nullptr);
    EXPECT_EQ(Audio().m_audioBgSource->gameObject(), Audio().gameObject());
    // The object named Bg carries the second effects source, not the music, so an object's name
    // does not tell which source it holds.
    EXPECT_EQ(Second().gameObject()->name(), "Bg");
    EXPECT_EQ(First().gameObject()->name(), "audioPanel");
    EXPECT_TRUE(Audio().m_audioBgSource->isPlaying());
    EXPECT_EQ(Audio().m_audioBgSource->clip, "bg");
    EXPECT_TRUE(Audio().m_audioBgSource->loop);
    EXPECT_EQ(Audio().m_mp3s.size(), 12u);
}

TEST_F(MyAudioManagerTest, CutSoundReplacesTheWaterLoop)
{
    // The three flags work as loop, play and cut: the first sets the source's loop, a false second
    // one stops the sound, and a true third one replaces what is playing.
    Audio().PlayVolumnAudio(AudioType::WaterFlow, true, true, true);
    EXPECT_EQ(First().clip, "waterflow");
    Audio().PlayVolumnAudio(AudioType::Stars, false, true, true);
    EXPECT_EQ(First().clip, "stars");
    EXPECT_FALSE(First().loop);
    EXPECT_TRUE(First().isPlaying());
    loop->Advance(1.0); // the star sound plays once
    EXPECT_FALSE(First().isPlaying());
}

TEST_F(MyAudioManagerTest, UncutSoundWaitsForAnIdleSource)
{
    Audio().PlayVolumnAudio(AudioType::Robot, false, true, true);
    // Without the cut flag a request to a busy source leaves the robot clip in place. The coin is
    // asked for again after two seconds, once the robot clip has run out.
    Audio().PlayVolumnAudio(AudioType::Coin, false, true, false);
    EXPECT_EQ(First().clip, "robot");
    loop->Advance(2.0);
    Audio().PlayVolumnAudio(AudioType::Coin, false, true, false);
    EXPECT_EQ(First().clip, "coin");
    EXPECT_TRUE(First().isPlaying());
}

TEST_F(MyAudioManagerTest, ClickOnTheSecondSourceLeavesTheWaterPlaying)
{
    Audio().PlayVolumnAudio(AudioType::WaterFlow, true, true, true);
    // This call has no cut flag, just loop and play. The click lands on the other source, so the
    // water keeps its clip and goes on playing.
    Audio().PlayLoopVolumnAudio(AudioType::PumpClick, false, true);
    EXPECT_TRUE(First().isPlaying());
    EXPECT_EQ(First().clip, "waterflow");
    EXPECT_EQ(Second().clip, "pumpclick");
}

TEST_F(MyAudioManagerTest, WaterStopThenRobotAsTheFlowEnds)
{
    Audio().PlayVolumnAudio(AudioType::WaterFlow, true, true, true);
    Audio().PlayVolumnAudio(AudioType::WaterFlow, false, false, true);
    EXPECT_FALSE(First().isPlaying());
    Audio().PlayVolumnAudio(AudioType::Robot, false, true, true);
    EXPECT_EQ(First().clip, "robot");
    EXPECT_TRUE(First().isPlaying());
}

TEST_F(MyAudioManagerTest, SoundsOutsideTheListPlayNothing)
{
    Audio().PlayVolumnAudio(AudioType::Stars, false, true, true);
    // The values are None, one above the count of twelve clips, and a negative one. The first pass
    // is the one that shows the cut, since nothing starts the source again for the later two.
    for (AudioType t : {AudioType::None, static_cast<AudioType>(13), static_cast<AudioType>(-1)}) {
        Audio().PlayVolumnAudio(t, false, true, true);
        EXPECT_FALSE(First().isPlaying()); // the cut still happens
        EXPECT_EQ(First().clip, "stars");
        Audio().PlayLoopVolumnAudio(t, false, true);
        EXPECT_EQ(Second().clip, "");
    }
}

TEST_F(MyAudioManagerTest, EffectsToggleStoresTheSecondSourcesState)
{
    // The call is a toggle that returns the new state and stores it as 1 or 0. Reading with -1 as
    // the default tells a stored 0 from a key that was never written.
    EXPECT_TRUE(Audio().MuteVolumnAudio());
    EXPECT_EQ(services.memoryPrefs.GetInt("MuteVolumn", -1), 1);
    EXPECT_TRUE(First().mute());
    EXPECT_TRUE(Second().mute());
    EXPECT_FALSE(Audio().MuteVolumnAudio());
    EXPECT_EQ(services.memoryPrefs.GetInt("MuteVolumn", -1), 0);
    // Muting only silences: a muted source still plays.
    Audio().MuteVolumnAudio();
    Audio().PlayVolumnAudio(AudioType::Coin, false, true, true);
    EXPECT_TRUE(First().isPlaying());
}

TEST_F(MyAudioManagerTest, MusicToggleStoresItsState)
{
    EXPECT_TRUE(Audio().MuteBgAudio());
    EXPECT_TRUE(Audio().GetBgMute());
    EXPECT_EQ(services.memoryPrefs.GetInt("MuteBg", -1), 1);
    EXPECT_FALSE(Audio().MuteBgAudio());
    EXPECT_EQ(services.memoryPrefs.GetInt("MuteBg", -1), 0);
}

// Leaves the loading to the test, because the settings must be in the store before start-up reads
// them.
class StoredMuteTest : public GameFixture {};

TEST_F(StoredMuteTest, StartUpRestoresTheStoredMuteSettings)
{
    services.memoryPrefs.SetInt("MuteBg", 1);
    services.memoryPrefs.SetInt("MuteVolumn", 7); // anything but 1 is not muted
    LoadGame();
    MyAudioManager& audio = *MyAudioManager::Instance();
    EXPECT_TRUE(audio.GetBgMute());
    EXPECT_TRUE(audio.m_audioBgSource->isPlaying());
    EXPECT_FALSE(audio.GetVolumMute());
    ASSERT_FALSE(services.sound.Events().empty());
}

} // namespace
} // namespace Rillway::Testing
