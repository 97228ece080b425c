// A two-pole filter of the usual audio kinds (the cookbook formulas), run sample by sample.
#pragma once

namespace Rillway {

class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };

    Biquad(Kind kind, float frequency, float q, int sampleRate);
    // Moves the corner (or the centre) while the filter runs, for sweeps.
    void Tune(float frequency);
    float Process(float x);

private:
    Kind m_kind;
    float m_q;
    int m_rate;
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

} // namespace Rillway
