// A small room: four feedback delays in parallel and two all-passes after them (Schroeder's reverb).
#pragma once

#include <vector>

namespace Rillway {

class Reverb {
public:
    // `size` stretches the delays (1 is a small room), `decay` is the feedback (below 1).
    Reverb(int sampleRate, float size, float decay);
    // The reverberation of one sample (the wet part only).
    float Process(float x);
    // Mixes `wet` of the reverberation into a clip; with `looped`, the tail of the
    // end runs on into the start, so the clip joins itself without a seam.
    static void Apply(std::vector<float>& samples, int sampleRate, float size, float decay, float wet, bool looped);

private:
    struct Line {
        std::vector<float> buffer;
        std::size_t at = 0;
        float gain = 0;
    };
    std::vector<Line> m_combs;
    std::vector<Line> m_allpasses;
};

} // namespace Rillway
