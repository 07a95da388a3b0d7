#include "Music.h"

#include <array>

namespace sounds {
namespace {

struct Chord {
    int root;  // semitones above the key
    bool minor;
};

struct Song {
    double bpm;
    int key;                         // MIDI note of the key's root, in the bass octave
    std::vector<Chord> progression;  // one chord a bar, repeated over the song
    std::string form;                // one letter a phrase of four bars: same letter, same tune
    bool fourOnTheFloor;
    bool sixteenthHats;
    uint64_t seed;
};

// Renders into a buffer with room for tails; the tails fold onto the start later.
class Track {
public:
    Track(double seconds, double tail) : left(Samples(seconds + tail)), right(left.size()) {}

    void Add(const Buffer& b, double at, float gain, float pan) {
        size_t start = Samples(at);
        float l = gain * std::sqrt(0.5f * (1 - pan)), r = gain * std::sqrt(0.5f * (1 + pan));
        for (size_t i = 0; i < b.size() && start + i < left.size(); ++i) {
            left[start + i] += l * b[i];
            right[start + i] += r * b[i];
        }
    }

    // The loop point: what rings past the end joins the beginning.
    Stereo Fold(double seconds) {
        size_t n = Samples(seconds);
        for (size_t i = n; i < left.size(); ++i) {
            left[i - n] += left[i];
            right[i - n] += right[i];
        }
        left.resize(n);
        right.resize(n);
        return {left, right};
    }

    Buffer left, right;
};

Buffer Kick() {
    Buffer b = Tone(0.3, 160, 48, 0.025, 0.001, 0.13);
    Noise rng(7);
    Mix(b, NoiseBurst(rng, 0.01, 1000, 6000, 0.0002, 0.002), 0, 0.3f);
    return b;
}

Buffer Snare(Noise& rng) {
    Buffer b = NoiseBurst(rng, 0.2, 1200, 9000, 0.001, 0.055);
    Mix(b, Tone(0.1, 240, 180, 0.02, 0.001, 0.03), 0, 0.5f);
    return b;
}

Buffer Hat(Noise& rng, double tau) {
    return NoiseBurst(rng, 0.06, 7000, 16000, 0.0005, tau);
}

Buffer Pluck(double f, double seconds, double brightness) {
    // A plucked saw through a closing low-pass.
    Buffer b(Samples(seconds));
    Biquad lp = Biquad::LowPass(f * brightness, 0.9);
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        if (i % 32 == 0) lp.Retune(f * (1.5 + brightness * std::exp(-t / 0.08)), 0.9);
        phase += f / kRate;
        double saw = 2 * (phase - std::floor(phase)) - 1;
        b[i] = lp(static_cast<float>(saw)) * Hit(t, 0.002, seconds / 2.5);
    }
    FadeOut(b, 0.01);
    return b;
}

Buffer Marimba(double f, double seconds) {
    return Ring(seconds, {{f, 1.0, seconds / 3}, {f * 4, 0.25, seconds / 10}, {f * 10, 0.05, 0.01}}, 0.001);
}

Buffer Lead(double f, double seconds, bool square) {
    Buffer b(Samples(seconds));
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double vib = 1 + 0.006 * std::sin(2 * kPi * 5.5 * t) * std::min(1.0, t / 0.15);
        phase += 2 * kPi * f * vib / kRate;
        double tone = square ? std::tanh(2.2 * std::sin(phase)) * 0.7 + 0.3 * std::sin(2 * phase)
                             : std::sin(phase) + 0.25 * std::sin(2 * phase) + 0.1 * std::sin(3 * phase);
        double env = std::min(1.0, t / 0.01) * (0.75 + 0.25 * std::exp(-t / 0.06));
        double release = std::min(1.0, (seconds - t) / 0.03);
        b[i] = static_cast<float>(tone * env * std::max(0.0, release));
    }
    return b;
}

std::array<int, 3> Triad(const Chord& c) {
    return {c.root, c.root + (c.minor ? 3 : 4), c.root + 7};
}

// A phrase's tune: per eighth note, a rest (-1) or a step in the chord-and-scale ladder.
std::vector<int> Phrase(Noise& rng) {
    std::vector<int> steps;
    int level = 4;
    for (int slot = 0; slot < 32; ++slot) {
        bool strong = slot % 2 == 0;
        bool lastOfBar = slot % 8 == 7;
        double rest = strong ? 0.12 : 0.4;
        if (slot % 16 == 15 || lastOfBar) rest = 0.7;
        if (rng.Uniform(0, 1) < rest) {
            steps.push_back(-1);
            continue;
        }
        level += static_cast<int>(std::lround(rng.Uniform(-2.4, 2.4)));
        level = std::clamp(level, 1, 8);
        steps.push_back(level);
    }
    steps[0] = 4;  // every phrase starts on the chord's root, an octave up
    return steps;
}

// Ladder of notes over a chord: root, third, fifth, octave, then the same an octave up.
int Rung(const Chord& c, int key, int level) {
    auto t = Triad(c);
    std::array<int, 4> tones = {t[0], t[1], t[2], t[0] + 12};
    int octave = level / 4;
    int note = tones[static_cast<size_t>(level % 4)] + 12 * octave;
    return key + 12 + note;
}

Stereo Render(const Song& s) {
    double beat = 60.0 / s.bpm;
    int bars = static_cast<int>(s.form.size()) * 4;
    double seconds = bars * 4 * beat;
    Track track(seconds, 2.0);
    Noise rng(s.seed);
    Buffer kick = Kick();
    std::vector<std::vector<int>> phrases(26);
    std::vector<bool> made(26, false);

    for (int bar = 0; bar < bars; ++bar) {
        const Chord& chord = s.progression[static_cast<size_t>(bar) % s.progression.size()];
        double t0 = bar * 4 * beat;
        auto triad = Triad(chord);
        // Drums.
        for (int b = 0; b < 4; ++b) {
            if (s.fourOnTheFloor || b % 2 == 0) track.Add(kick, t0 + b * beat, 0.9f, 0);
            if (b % 2 == 1) track.Add(Snare(rng), t0 + b * beat, 0.45f, 0.05f);
            int hats = s.sixteenthHats ? 4 : 2;
            for (int h = 0; h < hats; ++h) {
                bool off = h % 2 == 1;
                track.Add(Hat(rng, off ? 0.02 : 0.012), t0 + (b + h / static_cast<double>(hats)) * beat,
                          off ? 0.22f : 0.13f, 0.35f);
            }
        }
        // Bass: root, root, fifth, octave in eighths, with a walk into the next bar.
        int bassPattern[8] = {0, 0, 7, 0, 12, 0, 7, 5};
        for (int e = 0; e < 8; ++e) {
            int note = s.key - 12 + chord.root + bassPattern[e];
            track.Add(Pluck(NoteHz(note), beat * 0.45, 3.0), t0 + e * beat / 2, 0.55f, 0);
        }
        // Harmony: a bright arpeggio (or off-beat stabs) over the chord.
        for (int e = 0; e < 8; ++e) {
            int note = s.key + 12 + triad[static_cast<size_t>(e % 3)] + (e >= 6 ? 12 : 0);
            if (s.fourOnTheFloor) {
                if (e % 2 == 1)
                    for (int v = 0; v < 3; ++v)
                        track.Add(Pluck(NoteHz(s.key + 12 + triad[static_cast<size_t>(v)]), beat * 0.3, 5.0),
                                  t0 + e * beat / 2, 0.16f, v - 1.0f);
            } else {
                track.Add(Marimba(NoteHz(note), beat * 0.9), t0 + e * beat / 2, 0.28f, e % 2 ? 0.4f : -0.4f);
            }
        }
        // Melody: the phrase of this bar's letter.
        int letter = s.form[static_cast<size_t>(bar / 4)] - 'A';
        if (!made[static_cast<size_t>(letter)]) {
            Noise phraseRng(s.seed * 31 + static_cast<uint64_t>(letter));
            phrases[static_cast<size_t>(letter)] = Phrase(phraseRng);
            made[static_cast<size_t>(letter)] = true;
        }
        const auto& phrase = phrases[static_cast<size_t>(letter)];
        for (int e = 0; e < 8; ++e) {
            int level = phrase[static_cast<size_t>((bar % 4) * 8 + e)];
            if (level < 0) continue;
            int held = 1;
            while (e + held < 8 && phrase[static_cast<size_t>((bar % 4) * 8 + e + held)] < 0 && held < 3)
                ++held;
            int note = Rung(chord, s.key, level);
            track.Add(Lead(NoteHz(note), held * beat / 2 * 0.95, s.fourOnTheFloor), t0 + e * beat / 2,
                      s.fourOnTheFloor ? 0.16f : 0.22f, 0.1f);
        }
    }
    return track.Fold(seconds);
}

Stereo Bgm() {
    // A fairground skip in C: I V vi IV.
    // Four phrases, each with its own tune: 32 s with no stretch heard twice.
    Song s{120, 48, {{0, false}, {7, false}, {9, true}, {5, false}}, "ABCD", false, false, 2024};
    return Render(s);
}

Stereo Challenge() {
    // Brisker, in D, with a driving kick: I IV vi V.
    Song s{132, 50, {{0, false}, {5, false}, {9, true}, {7, false}}, "ABCDE", true, true, 7331};
    return Render(s);
}

}  // namespace

std::vector<MusicRecipe> Music() {
    return {{"Bgm", Bgm}, {"Challenge", Challenge}};
}

}  // namespace sounds
