/*
 * Computes second-order filter coefficients from a frequency and q, then filters one sample per
 * call. Tune replaces only the coefficients and Process alone moves the stored samples, so a sweep
 * carries on from the signal so far.
 */
#include "platform/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Rillway {

Biquad::Biquad(Kind kind, float frequency, float q, int sampleRate) : m_kind(kind), m_q(q), m_rate(sampleRate)
{
    Tune(frequency);
}

void Biquad::Tune(float frequency)
{
    // Staying below half the sample rate keeps sin(w) above zero; at 48000 Hz the ceiling is
    // 21600.
    float f = std::clamp(frequency, 10.0f, m_rate * 0.45f);
    float w = 2 * std::numbers::pi_v<float> * f / static_cast<float>(m_rate);
    float cs = std::cos(w), alpha = std::sin(w) / (2 * m_q);
    float a0 = 1 + alpha;
    switch (m_kind) {
    case Kind::LowPass:
        b0 = (1 - cs) / 2;
        b1 = 1 - cs;
        b2 = (1 - cs) / 2;
        break;
    case Kind::HighPass:
        b0 = (1 + cs) / 2;
        b1 = -(1 + cs);
        b2 = (1 + cs) / 2;
        break;
    case Kind::BandPass:
        b0 = alpha;
        b1 = 0;
        b2 = -alpha;
        break;
    }
    b0 /= a0;
    b1 /= a0;
    b2 /= a0;
    a1 = -2 * cs / a0;
    a2 = (1 - alpha) / a0;
}

float Biquad::Process(float x)
{
    float y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    // The older sample is saved before the newer one overwrites it.
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return y;
}

} // namespace Rillway
