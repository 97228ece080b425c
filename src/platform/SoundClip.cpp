/*
 * Measures, scales and encodes a clip's samples; the WAV form is a header followed by the samples
 * from ToPcm16.
 */
#include "platform/SoundClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Rillway {

float SoundClip::Peak() const
{
    float peak = 0;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

void SoundClip::Normalise(float peak)
{
    float now = Peak();
    // An empty or silent clip has peak 0 and stays as it is, which avoids dividing by zero.
    if (now <= 0)
        return;
    float k = peak / now;
    for (float& s : samples)
        s *= k;
}

std::vector<short> SoundClip::ToPcm16() const
{
    std::vector<short> pcm(samples.size());
    // Clamped first so that the result fits a short: 1.5 gives 32767 and -1 gives -32767.
    for (std::size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<short>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767));
    return pcm;
}

std::string SoundClip::ToWav() const
{
    std::string out;
    // Writes the low byte first, as WAV requires, whatever the machine's own order.
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out += "RIFF";
    // Counts the bytes after this field: 4 for "WAVE", 24 for the format chunk, 8 for the data
    // chunk's header, then the samples.
    put(36 + bytes, 4);
    out += "WAVEfmt ";
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(kRate, 4);
    put(kRate * 2, 4);
    put(2, 2);
    put(16, 2);
    out += "data";
    put(bytes, 4);
    for (short s : ToPcm16())
        put(static_cast<std::uint16_t>(s), 2);
    return out;
}

} // namespace Rillway
