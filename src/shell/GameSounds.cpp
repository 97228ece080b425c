/*
 * Synthesises the game's sounds instead of playing recordings. A table maps each clip name to a
 * recipe, which fills a buffer of a given length from sine partials, filtered noise or both. Make
 * finds the recipe, turns seconds into samples and finishes the result with filter, reverb, fades
 * and a common peak, while Lengths checks that the data file has a length for each listed sound.
 * Looping clips wrap what runs past their end round to the start, so the finishing steps must know
 * whether a clip loops.
 */
#include "shell/GameSounds.h"

#include "platform/Biquad.h"
#include "platform/ClipLengths.h"
#include "platform/Resources.h"
#include "platform/Reverb.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <numbers>
#include <stdexcept>

namespace Rillway {

namespace {

constexpr int kRate = SoundClip::kRate;
constexpr float kTau = 2 * std::numbers::pi_v<float>;
// Effects sit 6 dB under the music's peak.
constexpr float kMusicPeak = 0.6f;
constexpr float kEffectPeak = 0.3f;

using Samples = std::vector<float>;

// The same noise on every machine and every run.
class Noise {
public:
    // A state of zero would stay zero through the shifts and exclusive-ors for ever, so seed 0 is
    // replaced by 1.
    explicit Noise(std::uint32_t seed) : m_state(seed ? seed : 1) {}
    float Next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        // The 32-bit state divided by 2^31 lies between 0 and 2, so the result runs from -1 to 1;
        // a state of 2^30 gives -0.5.
        return static_cast<float>(m_state) / 2147483648.0f - 1;
    }
    // Takes one draw and maps -1 to lo and 1 to hi: a draw of 0 between 250 and 420 gives 335. An
    // added call shifts the values of all later draws from the same generator.
    float Between(float lo, float hi) { return lo + (Next() + 1) / 2 * (hi - lo); }

private:
    std::uint32_t m_state;
};

// Twelve semitones double the frequency; 3 gives about 523 Hz, which is C5.
float Note(float semitonesFromA4) { return 440 * std::pow(2.0f, semitonesFromA4 / 12); }

// A sine wave by rotation, far cheaper than a sine a sample over long clips.
class Oscillator {
public:
    Oscillator(float frequency, float phase)
        : m_c(std::cos(phase)), m_s(std::sin(phase)), m_dc(std::cos(kTau * frequency / kRate)),
          m_ds(std::sin(kTau * frequency / kRate))
    {
    }
    float Sine() const { return static_cast<float>(m_s); }
    // The octave above, from the same turn.
    float Octave() const { return static_cast<float>(2 * m_s * m_c); }
    void Step()
    {
        // Turns the point (cosine, sine) by one sample's angle with the addition formulas. The new
        // cosine waits in c because the sine below still needs the old one.
        double c = m_c * m_dc - m_s * m_ds;
        m_s = m_s * m_dc + m_c * m_ds;
        m_c = c;
    }

private:
    // Doubles, because each step multiplies the last result and rounding errors add up over a long
    // clip.
    double m_c, m_s, m_dc, m_ds;
};

// A bell or pluck: partials at `ratios` of the pitch, each fading at its own rate.
void Ping(Samples& out, float at, float frequency, float gain, float decay,
          std::initializer_list<std::pair<float, float>> partials, bool wrap = false)
{
    auto start = static_cast<long>(at * kRate);
    long n = static_cast<long>(out.size());
    // Five of its time constants: by then a note has faded below hearing under the rest.
    long length = std::min(n, static_cast<long>(decay * 5 * kRate));
    for (const auto& [ratio, weight] : partials) {
        // The pitch limit applies to each partial by itself: a bell at 1976 Hz keeps its partial
        // at 5.45 kHz and loses the one at 10.7 kHz.
        float f = frequency * ratio;
        if (f > 7500)
            continue; // nothing harsh at the top
        Oscillator osc(f, 0);
        // The factor is applied once a sample, and higher partials die sooner: ratio 1 fades at
        // 1.6 / decay a second and ratio 4 at 3.4 / decay. At the cut after five decays, ratio 1
        // is down to e^-8.
        float fade = std::exp(-(1 + ratio * 0.6f) / (decay * kRate)), level = gain * weight;
        for (long i = 0; i < length; ++i, osc.Step(), level *= fade) {
            long j = start + i;
            if (j >= n) {
                if (!wrap)
                    break;
                // One subtraction is enough, since start lies inside the clip and i stays below n:
                // with n = 1000 and start = 900, i = 250 lands on 150.
                j -= n;
            }
            // A linear rise over 3 ms, so that a note does not begin with a click.
            float attack = std::min(1.0f, static_cast<float>(i) / (0.003f * kRate));
            out[static_cast<std::size_t>(j)] += level * attack * osc.Sine();
        }
    }
}

void FadeEnds(Samples& s, float inSeconds, float outSeconds)
{
    // Each fade is limited to the clip's length. An empty clip gives counts of zero, so neither
    // loop runs and nothing is divided by zero. In a very short clip the fades overlap and both
    // apply.
    auto in = std::min(s.size(), static_cast<std::size_t>(inSeconds * kRate));
    auto out = std::min(s.size(), static_cast<std::size_t>(outSeconds * kRate));
    for (std::size_t i = 0; i < in; ++i)
        s[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i)
        s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

// A gentle low-pass; a loop is run through twice, so that the filter has settled
// into the loop's own end when its start comes round.
void Soften(Samples& s, float corner, bool looped)
{
    Biquad low(Biquad::Kind::LowPass, corner, 0.707f, kRate);
    if (looped)
        for (float x : s)
            low.Process(x);
    for (float& x : s)
        x = low.Process(x);
}

// Pairs of pitch ratio and weight for Ping. The bell's uneven ratios give a metallic ring, while
// the whole multiples of the pluck sound like a string.
const std::initializer_list<std::pair<float, float>> kBell = {{1, 1}, {2.76f, 0.4f}, {5.4f, 0.15f}};
const std::initializer_list<std::pair<float, float>> kPluck = {{1, 1}, {2, 0.35f}, {3, 0.12f}};
const std::initializer_list<std::pair<float, float>> kMarimba = {{1, 1}, {4, 0.2f}, {9.8f, 0.05f}};

// A gentle loop in C major: pads that move through C, A minor, F and G, and a slow
// plucked arpeggio over them; every note and echo that runs past the end comes back at the start.
Samples Music(std::size_t n, int up)
{
    Samples s(n);
    const float seconds = static_cast<float>(n) / kRate;
    // Chords as semitones from A4, four seconds each.
    const std::vector<std::vector<float>> chords = {
        {-21, -17, -14, -9}, {-24, -20, -17, -12}, {-28, -24, -21, -16}, {-26, -22, -19, -14}};
    const float chordSeconds = 4;
    // Whole chords only: 18 seconds give four, and the remaining two seconds hold just tails and
    // echoes.
    auto chordCount = static_cast<int>(seconds / chordSeconds);
    Noise drift(41);
    for (int c = 0; c < chordCount; ++c) {
        const auto& chord = chords[static_cast<std::size_t>(c % 4)];
        float start = c * chordSeconds;
        // The pad: two slightly detuned voices a note, swelling in and out, the swells overlapping.
        long from = static_cast<long>((start - 1) * kRate);
        Samples pad(static_cast<std::size_t>((chordSeconds + 2) * kRate));
        for (float semis : chord)
            for (float detune : {-0.06f, 0.06f}) {
                // The two voices of a note lie 0.12 semitones apart and beat slowly, about 0.9
                // times a second at 131 Hz. The random starting phases keep the voices from all
                // rising together.
                Oscillator osc(Note(semis + static_cast<float>(up) + detune), drift.Between(0, kTau));
                for (float& v : pad) {
                    v += osc.Sine() + 0.25f * osc.Octave();
                    osc.Step();
                }
            }
        for (std::size_t i = 0; i < pad.size(); ++i) {
            float t = static_cast<float>(i) / kRate - 1;
            // In seconds from the chord's start, the envelope rises from -1 to 0 and falls from 4
            // to 5. At the change of chord both pads are therefore at full level and no gap is
            // heard.
            float env = std::clamp(std::min(t + 1, chordSeconds + 1 - t), 0.0f, 1.0f);
            long j = from + static_cast<long>(i);
            // One turn either way suffices: a pad begins at most a second before the clip and ends
            // at most a second after it, and a clip with a chord in it lasts at least four
            // seconds. The first pad's opening second lands at the clip's end.
            j = j < 0 ? j + static_cast<long>(n) : j >= static_cast<long>(n) ? j - static_cast<long>(n) : j;
            // The cubic rounds the straight ramp off at both ends; 0 and 1 stay as they are, and
            // 0.5 stays 0.5.
            s[static_cast<std::size_t>(j)] += 0.05f * env * env * (3 - 2 * env) * pad[i];
        }
        // The arpeggio: eighth notes up and down the chord, an octave and more above the pad.
        const int pattern[8] = {0, 1, 2, 3, 2, 1, 2, 1};
        for (int k = 0; k < 8; ++k) {
            float semis = chord[static_cast<std::size_t>(pattern[k])] + 24 + static_cast<float>(up);
            float at = start + static_cast<float>(k) * 0.5f;
            // The first of the eight notes is louder, which marks the change of chord.
            float gain = k == 0 ? 0.22f : 0.15f;
            Ping(s, at, Note(semis), gain, 0.45f, kPluck, true);
        }
    }
    Reverb::Apply(s, kRate, 1.6f, 0.82f, 0.45f, true);
    return s;
}

Samples Tick(std::size_t n, float pitch, float gain, std::uint32_t seed)
{
    Samples s(n);
    Noise noise(seed);
    Biquad band(Biquad::Kind::BandPass, pitch, 4, kRate);
    // Only 25 ms are filled and the rest stays silent. By then the envelope is at e^-6.25, about
    // 0.002, so the cut is not heard.
    auto length = std::min(n, static_cast<std::size_t>(0.025f * kRate));
    for (std::size_t i = 0; i < length; ++i) {
        float t = static_cast<float>(i) / kRate;
        float env = std::exp(-t / 0.004f);
        s[i] = gain * env * (band.Process(noise.Next()) * 3 + 0.6f * std::sin(kTau * pitch * 0.5f * t));
    }
    return s;
}

Samples Gurgle(std::size_t n, std::uint32_t seed)
{
    // Filtered noise whose colour wobbles slowly, and a few bubbles; the wobble makes
    // whole turns over the clip, and the bubbles wrap, so that it loops without a seam.
    Samples s(n);
    Noise noise(seed);
    Biquad band(Biquad::Kind::BandPass, 500, 1.2f, kRate);
    const float seconds = static_cast<float>(n) / kRate;
    // Rounded to whole turns over the clip: 2.1 seconds would hold 6.3 turns, so 6 are made, at
    // about 2.86 Hz. The second sine in the tuning runs at twice this rate and so closes as well.
    const float wobble = std::round(3 * seconds) / seconds;
    // The filter settles over a second turn of the loop, which is the one kept.
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < n; ++i) {
            float t = static_cast<float>(i) / kRate;
            band.Tune(420 + 260 * std::sin(kTau * wobble * t) + 90 * std::sin(kTau * 2 * wobble * t + 1));
            float v = band.Process(noise.Next());
            if (pass == 1)
                s[i] = 0.8f * v;
        }
    // A generator of its own, so that the bubbles' places and pitches do not depend on how many
    // noise samples were drawn above.
    Noise where(seed + 1);
    for (int b = 0; b < static_cast<int>(seconds * 6); ++b) {
        float at = where.Between(0, seconds), f0 = where.Between(250, 420);
        auto start = static_cast<std::size_t>(at * kRate);
        for (std::size_t i = 0; i < static_cast<std::size_t>(0.06f * kRate); ++i) {
            float t = static_cast<float>(i) / kRate;
            // Since f is multiplied by t in the sine, the pitch heard is f0 * (1 + 12t): a bubble
            // starting at 300 Hz ends its 60 ms near 516 Hz.
            float f = f0 * (1 + 6 * t);
            s[(start + i) % n] += 0.25f * std::exp(-t / 0.02f) * std::sin(kTau * f * t);
        }
    }
    return s;
}

Samples Thump(std::size_t n)
{
    Samples s(n);
    Noise noise(9);
    Biquad low(Biquad::Kind::LowPass, 900, 0.7f, kRate);
    float phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        float t = static_cast<float>(i) / kRate;
        float f = 40 + 50 * std::exp(-t / 0.05f);
        // The pitch drops from 90 towards 40 Hz, so the phase is summed sample by sample;
        // multiplying the changing f by t would bend the pitch wrongly.
        phase += kTau * f / kRate;
        low.Tune(200 + 2400 * std::exp(-t / 0.08f));
        s[i] = 0.9f * std::exp(-t / 0.18f) * std::sin(phase) + 0.7f * std::exp(-t / 0.09f) * low.Process(noise.Next());
    }
    return s;
}

Samples Crackle(std::size_t n)
{
    Samples s(n);
    // Separate generators for the sound and its timing, so that the length of a burst does not
    // change when the next one comes.
    Noise noise(23), when(24);
    Biquad high(Biquad::Kind::HighPass, 1800, 0.7f, kRate);
    const float seconds = static_cast<float>(n) / kRate;
    float t = 0;
    // Each round moves t on by at least 10 ms, so the loop ends. No burst starts in the last fifth
    // of the clip.
    while (t < seconds * 0.8f) {
        float length = when.Between(0.005f, 0.03f), gain = std::exp(-t / 0.35f) * when.Between(0.4f, 1);
        auto start = static_cast<std::size_t>(t * kRate);
        for (std::size_t i = 0; i < static_cast<std::size_t>(length * kRate) && start + i < n; ++i)
            s[start + i] += gain * std::sin(std::numbers::pi_v<float> * static_cast<float>(i) / (length * kRate)) * noise.Next();
        t += length + when.Between(0.005f, 0.06f);
    }
    // A crackle, not a hiss: the bursts keep between 1.8 and about 5 kHz.
    Biquad low1(Biquad::Kind::LowPass, 5000, 0.707f, kRate), low2(Biquad::Kind::LowPass, 5000, 0.707f, kRate);
    for (float& x : s)
        x = low2.Process(low1.Process(high.Process(x)));
    return s;
}

Samples Whoosh(std::size_t n)
{
    Samples s(n);
    Noise noise(31);
    Biquad band(Biquad::Kind::BandPass, 300, 1.5f, kRate);
    for (std::size_t i = 0; i < n; ++i) {
        float u = static_cast<float>(i) / static_cast<float>(n);
        // Equal times cover equal musical intervals: halfway through, the filter stands at about
        // 949 Hz, not at 1650.
        band.Tune(300 * std::pow(10.0f, u)); // 300 Hz up to 3 kHz
        s[i] = std::sin(std::numbers::pi_v<float> * u) * band.Process(noise.Next());
    }
    return s;
}

Samples Shimmer(std::size_t n, float from, float to, int count, std::uint32_t seed)
{
    Samples s(n);
    Noise pick(seed);
    for (int i = 0; i < count; ++i) {
        // The exponent crowds the pings towards the start: of 22 spread to 0.55 s, number 11 falls
        // at about 0.21 s instead of 0.275.
        float at = from + (to - from) * std::pow(static_cast<float>(i) / static_cast<float>(count), 1.4f);
        // The gain follows the time in the clip and not the time since from, so a shimmer that
        // begins at 0.5 s starts at e^-1 of the full level.
        Ping(s, at, pick.Between(2000, 4200), 0.3f * std::exp(-at / 0.5f), 0.06f, kBell);
    }
    return s;
}

using Recipe = std::function<Samples(std::size_t, int)>;

const std::map<std::string, Recipe>& Recipes()
{
    // Built once, at the first call. Recipes that leave their second parameter unnamed ignore the
    // transposition.
    static const std::map<std::string, Recipe> recipes = {
        {"bg", Music},
        {"pumpclick", [](std::size_t n, int) { return Tick(n, 1500, 0.9f, 3); }},
        {"other", [](std::size_t n, int) { return Tick(n, 2600, 0.5f, 5); }},
        {"waterflow", [](std::size_t n, int) { return Gurgle(n, 7); }},
        {"coin",
         [](std::size_t n, int up) {
             Samples s(n);
             Ping(s, 0, Note(19 + up), 0.6f, 0.12f, kBell); // E6
             Ping(s, 0.09f, Note(26 + up), 0.6f, 0.18f, kBell); // B6
             return s;
         }},
        {"currency", [](std::size_t n, int) { return Shimmer(n, 0, 0.55f, 22, 13); }},
        {"stars",
         [](std::size_t n, int up) {
             Samples s(n);
             Ping(s, 0, Note(15 + up), 0.6f, 0.2f, kBell); // C6 and what the stars add
             Ping(s, 0.02f, Note(27 + up), 0.15f, 0.1f, kBell);
             return s;
         }},
        {"explode", [](std::size_t n, int) { return Thump(n); }},
        {"lightning", [](std::size_t n, int) { return Crackle(n); }},
        {"chapters", [](std::size_t n, int) { return Whoosh(n); }},
        {"rate",
         [](std::size_t n, int up) {
             Samples s(n);
             Ping(s, 0, Note(10 + up), 0.6f, 0.25f, kMarimba); // G5
             Ping(s, 0.18f, Note(15 + up), 0.6f, 0.35f, kMarimba); // C6
             return s;
         }},
        {"robot",
         [](std::size_t n, int up) {
             Samples s(n);
             const float notes[3] = {3, 7, 10}; // C5 E5 G5
             for (int i = 0; i < 3; ++i)
                 Ping(s, 0.14f * static_cast<float>(i), Note(notes[i] + up), 0.5f, 0.2f + 0.12f * static_cast<float>(i), kPluck);
             Ping(s, 0.42f, Note(15 + up), 0.5f, 0.35f, kBell);
             // Made in a buffer of its own, so that it can be mixed in at 0.6 without touching the
             // notes already there.
             Samples sparkle = Shimmer(n, 0.5f, 1.1f, 12, 17);
             for (std::size_t i = 0; i < n; ++i)
                 s[i] += 0.6f * sparkle[i];
             return s;
         }},
    };
    return recipes;
}

} // namespace

const std::vector<GameSounds::Sound>& GameSounds::All()
{
    // The last string is the key into both the recipes and the length file, so a new sound needs
    // an entry in each.
    static const std::vector<Sound> sounds = {
        {AudioType::Bg, "Bg", "bg"},
        {AudioType::Rate, "Rate", "rate"},
        {AudioType::Coin, "Coin", "coin"},
        {AudioType::Stars, "Stars", "stars"},
        {AudioType::Robot, "Robot", "robot"},
        {AudioType::WaterFlow, "WaterFlow", "waterflow"},
        {AudioType::PumpClick, "PumpClick", "pumpclick"},
        {AudioType::Currency, "Currency", "currency"},
        {AudioType::Explode, "Explode", "explode"},
        {AudioType::Chapters, "Chapters", "chapters"},
        {AudioType::Lightning, "Lightning", "lightning"},
        {AudioType::Other, "Other", "other"},
    };
    return sounds;
}

std::map<std::string, float> GameSounds::Lengths()
{
    const std::string path = Resources::PathOf("audio");
    std::map<std::string, float> lengths = ClipLengths::Load(path);
    // Stops at the first listed sound without a length; extra entries in the file are let through.
    for (const Sound& sound : All())
        if (!lengths.count(sound.clip))
            throw std::runtime_error(path + ": clips." + sound.clip + ": missing");
    return lengths;
}

std::optional<SoundClip> GameSounds::Make(const std::string& clip, float seconds, int semitones)
{
    auto it = Recipes().find(clip);
    if (it == Recipes().end())
        return std::nullopt;
    // Negative lengths count as zero, because converting a negative float to an unsigned type is
    // undefined.
    auto n = static_cast<std::size_t>(std::max(0.0f, seconds) * kRate);
    SoundClip out{it->second(n, semitones)};
    bool music = clip == "bg", loops = music || clip == "waterflow";
    // The music is left out here because its recipe applies a longer reverb itself.
    if (!music) {
        Soften(out.samples, 7000, loops);
        Reverb::Apply(out.samples, kRate, 0.6f, 0.6f, 0.18f, loops);
    }
    // Comes after the reverb, whose tail would otherwise break off at the clip's end. A loop is
    // not faded, as that would put a dip at its seam.
    if (!loops)
        FadeEnds(out.samples, 0.0015f, 0.04f);
    // Last, since the filter, the reverb and the fades all change the peak.
    out.Normalise(music ? kMusicPeak : kEffectPeak);
    return out;
}

} // namespace Rillway
