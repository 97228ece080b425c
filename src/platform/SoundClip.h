// One mono sound clip at 44.1 kHz, as samples in -1 ... 1, and its WAV file form.
#pragma once

#include <string>
#include <vector>

namespace Rillway {

struct SoundClip {
    static constexpr int kRate = 44100;

    std::vector<float> samples;

    double Seconds() const { return static_cast<double>(samples.size()) / kRate; }
    float Peak() const;
    // Scales the clip so that its loudest sample is `peak`.
    void Normalise(float peak);
    // A RIFF WAV file: PCM, mono, 16-bit, 44.1 kHz.
    std::string ToWav() const;
    // 16-bit samples for the sound device.
    std::vector<short> ToPcm16() const;
};

} // namespace Rillway
