// The twelve clips made by code: their lengths, levels, loops and top end.
#include "platform/Biquad.h"
#include "platform/ClipLengths.h"
#include "shell/GameSounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace Rillway::Testing {
namespace {

// The sum of squared samples, added up in double so that a long clip keeps its precision. It grows
// with the clip's length, so it is used only as a ratio or against zero.
double Energy(const std::vector<float>& s)
{
    double e = 0;
    for (float x : s)
        e += static_cast<double>(x) * x;
    return e;
}

// The share of a clip's energy above 8 kHz (a steep high-pass, two filters in a row).
double ShareAbove8k(const std::vector<float>& s)
{
    // A filter carries state from sample to sample, so each call builds a fresh pair and feeds the
    // samples in order.
    Biquad a(Biquad::Kind::HighPass, 8000, 0.707f, SoundClip::kRate), b(Biquad::Kind::HighPass, 8000, 0.707f, SoundClip::kRate);
    std::vector<float> top;
    for (float x : s)
        top.push_back(b.Process(a.Process(x)));
    // A silent clip divides zero by zero, and the resulting NaN fails the caller's less-than
    // check.
    return Energy(top) / Energy(s);
}

// How often the clip crosses zero a second: higher notes cross more often.
double Crossings(const std::vector<float>& s)
{
    int n = 0;
    // A sample of exactly zero counts as positive, so -1, 0, 1 is one crossing and not two.
    for (std::size_t i = 1; i < s.size(); ++i)
        n += (s[i - 1] < 0) != (s[i] < 0);
    return n / (static_cast<double>(s.size()) / SoundClip::kRate);
}

TEST(GameSoundsTest, TwelveClipsInSoundOrderEachAsLongAsTheGameSays)
{
    const auto& all = GameSounds::All();
    ASSERT_EQ(all.size(), 12u);
    std::set<std::string> names;
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Sound types are numbered from 1 in list order, so the entry at index 0 has type 1.
        EXPECT_EQ(static_cast<int>(all[i].type), static_cast<int>(i) + 1);
        names.insert(all[i].typeName);
    }
    // The set drops repeats, so twelve entries mean that no two sounds share a name.
    EXPECT_EQ(names.size(), 12u);
    EXPECT_EQ(std::string(all.front().typeName), "Bg");
    EXPECT_EQ(std::string(all.back().typeName), "Other");

    auto lengths = ClipLengths::Game();
    for (const auto& sound : all) {
        SCOPED_TRACE(sound.typeName);
        // Must stop here on a missing clip, since operator[] below would quietly insert a length
        // of zero.
        ASSERT_TRUE(lengths.count(sound.clip));
        auto clip = GameSounds::Make(sound.clip, lengths[sound.clip]);
        ASSERT_TRUE(clip);
        // The length may be off by one sample at most, as a clip holds a whole number of samples.
        EXPECT_NEAR(clip->Seconds(), lengths[sound.clip], 1.0 / SoundClip::kRate);
        EXPECT_LT(ShareAbove8k(clip->samples), 0.01) << "nothing harsh above 8 kHz";
    }
    EXPECT_GE(lengths["bg"], 20) << "the music loop";
    EXPECT_FALSE(GameSounds::Make("kazoo", 1));
}

TEST(GameSoundsTest, EffectsSitSixDecibelsUnderTheMusicAndNothingClips)
{
    auto music = GameSounds::Make("bg", 24);
    ASSERT_TRUE(music);
    EXPECT_LE(music->Peak(), 1.0f);
    for (const char* effect : {"pumpclick", "coin", "explode", "robot"}) {
        auto clip = GameSounds::Make(effect, 1);
        ASSERT_TRUE(clip);
        // 20 * log10(ratio) = -6 means an effect peaks at about half the music's peak. The
        // tolerance admits ratios from about 0.496 to 0.507.
        EXPECT_NEAR(20 * std::log10(clip->Peak() / music->Peak()), -6, 0.1) << effect;
    }
}

TEST(GameSoundsTest, TheLoopsJoinThemselvesWithoutAClick)
{
    for (const char* looped : {"bg", "waterflow"}) {
        SCOPED_TRACE(looped);
        // Wrapping one side in std::string compares the text and not the two pointers.
        auto clip = GameSounds::Make(looped, looped == std::string("bg") ? 24 : 2);
        ASSERT_TRUE(clip);
        const auto& s = clip->samples;
        float widest = 0;
        // Finds the largest step between neighbouring samples, the measure for the jump from the
        // last sample back to the first.
        for (std::size_t i = 1; i < s.size(); ++i)
            widest = std::max(widest, std::fabs(s[i] - s[i - 1]));
        EXPECT_LE(std::fabs(s.front() - s.back()), widest) << "the seam is no bigger a step than any within";
        // The range needs a clip of at least 2205 samples, or its end iterator would be out of
        // bounds.
        EXPECT_GT(Energy({s.begin(), s.begin() + 2205}), 0) << "sound right from the start";
    }
    auto click = GameSounds::Make("pumpclick", 0.15f);
    EXPECT_LT(std::fabs(click->samples.back()), 1e-3) << "a one-shot fades out";
}

TEST(GameSoundsTest, TheSameClipEveryTimeAndTheStarChimeClimbs)
{
    // Two separate calls must agree sample for sample, so a clip may not depend on leftover state
    // or on chance.
    EXPECT_EQ(GameSounds::Make("lightning", 1.1f)->samples, GameSounds::Make("lightning", 1.1f)->samples);
    double first = Crossings(GameSounds::Make("stars", 0.6f, 0)->samples);
    double third = Crossings(GameSounds::Make("stars", 0.6f, 7)->samples);
    // The last argument raises the pitch in semitones: 2^(7/12) is about 1.498, so 1.4 to 1.6
    // times the crossings pass.
    EXPECT_NEAR(third / first, std::pow(2.0, 7 / 12.0), 0.1) << "a fifth higher";
}

} // namespace
} // namespace Rillway::Testing
