// A clip's loudness and its WAV form.
#include "platform/SoundClip.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Rillway::Testing {
namespace {

// Reads size bytes as a little-endian number, starting from the last and highest one: 44 AC 00 00
// in hex gives AC44, which is 44100. The cast to unsigned char keeps bytes above 7F from spreading
// their sign bit.
std::uint32_t Word(const std::string& bytes, std::size_t at, int size)
{
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

TEST(SoundClipTest, AWavFileOfSixteenBitMonoAtTheGamesRate)
{
    SoundClip clip{{0, 0.5f, -1, 1.5f}};
    std::string wav = clip.ToWav();
    // A 44-byte header plus four samples of two bytes each.
    ASSERT_EQ(wav.size(), 44u + 8);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    // The RIFF size leaves out the first eight bytes: 52 - 8 = 44.
    EXPECT_EQ(Word(wav, 4, 4), 36u + 8);
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Word(wav, 20, 2), 1u) << "PCM";
    EXPECT_EQ(Word(wav, 22, 2), 1u) << "mono";
    EXPECT_EQ(Word(wav, 24, 4), 44100u);
    EXPECT_EQ(Word(wav, 34, 2), 16u);
    EXPECT_EQ(wav.substr(36, 4), "data");
    EXPECT_EQ(Word(wav, 40, 4), 8u);
    // Full scale is 32767, so 0.5 becomes 16383.5 and is rounded to 16384.
    EXPECT_EQ(static_cast<std::int16_t>(Word(wav, 46, 2)), 16384);
    EXPECT_EQ(static_cast<std::int16_t>(Word(wav, 48, 2)), -32767);
    EXPECT_EQ(static_cast<std::int16_t>(Word(wav, 50, 2)), 32767) << "louder than full scale is held at it";
}

TEST(SoundClipTest, NormaliseSetsThePeak)
{
    SoundClip clip{{0.1f, -0.4f, 0.2f}};
    // The peak is the largest magnitude, here 0.4 from a negative sample, so every sample is
    // doubled.
    clip.Normalise(0.8f);
    EXPECT_FLOAT_EQ(clip.Peak(), 0.8f);
    EXPECT_FLOAT_EQ(clip.samples[0], 0.2f);
    SoundClip silence{{0, 0}};
    // A peak of zero gives no usable factor.
    silence.Normalise(1);
    EXPECT_EQ(silence.Peak(), 0) << "silence stays silent";
    EXPECT_EQ(SoundClip{std::vector<float>(44100)}.Seconds(), 1.0);
}

} // namespace
} // namespace Rillway::Testing
