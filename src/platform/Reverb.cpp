/*
 * Runs each sample through the comb lines side by side, then passes their mean through the
 * all-passes in turn. Lines keep their state between calls, so samples must come in order and each
 * clip gets a Reverb of its own.
 */
#include "platform/Reverb.h"

#include <cstddef>

namespace Rillway {

namespace {
std::size_t DelaySamples(float ms, int rate, float size)
{
    // The extra sample keeps a buffer from being empty: 29.7 ms at 44100 Hz and size 1 gives 1309
    // + 1 = 1310.
    return static_cast<std::size_t>(ms * size * static_cast<float>(rate) / 1000) + 1;
}
} // namespace

Reverb::Reverb(int sampleRate, float size, float decay)
{
    // Delays of no common measure, so that the echoes do not ring together.
    for (float ms : {29.7f, 37.1f, 41.1f, 43.7f})
        m_combs.push_back({std::vector<float>(DelaySamples(ms, sampleRate, size)), 0, decay});
    for (float ms : {5.0f, 1.7f})
        m_allpasses.push_back({std::vector<float>(DelaySamples(ms, sampleRate, 1)), 0, 0.7f});
}

float Reverb::Process(float x)
{
    float sum = 0;
    for (Line& c : m_combs) {
        float out = c.buffer[c.at];
        // The slot is read before it is overwritten, so an echo returns after buffer.size()
        // samples, scaled by the gain each round.
        c.buffer[c.at] = x + out * c.gain;
        if (++c.at == c.buffer.size())
            c.at = 0;
        sum += out;
    }
    float y = sum / static_cast<float>(m_combs.size());
    for (Line& a : m_allpasses) {
        float delayed = a.buffer[a.at];
        float in = y + delayed * a.gain;
        a.buffer[a.at] = in;
        if (++a.at == a.buffer.size())
            a.at = 0;
        y = delayed - in * a.gain;
    }
    return y;
}

void Reverb::Apply(std::vector<float>& samples, int sampleRate, float size, float decay, float wet, bool looped)
{
    Reverb room(sampleRate, size, decay);
    if (looped)
        for (float s : samples)
            room.Process(s); // a first pass fills the room with the loop's end
    for (float& s : samples)
        s += wet * room.Process(s);
}

} // namespace Rillway
