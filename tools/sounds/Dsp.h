#pragma once

// Small building blocks for the synthesiser: every sound is a float buffer at 44.1 kHz.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace sounds {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

inline size_t Samples(double seconds) {
    return static_cast<size_t>(std::lround(seconds * kRate));
}

// Repeatable noise: the same seed makes the same sound on every machine.
class Noise {
public:
    explicit Noise(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint64_t Next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    float White() { return static_cast<float>((Next() >> 11) * (2.0 / 9007199254740992.0) - 1.0); }
    double Uniform(double lo, double hi) { return lo + (hi - lo) * ((Next() >> 11) / 9007199254740992.0); }

private:
    uint64_t state;
};

// Direct-form biquad (RBJ cookbook shapes).
class Biquad {
public:
    static Biquad LowPass(double f, double q) { return Make(f, q, 0); }
    static Biquad HighPass(double f, double q) { return Make(f, q, 1); }
    static Biquad BandPass(double f, double q) { return Make(f, q, 2); }
    float operator()(float x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return static_cast<float>(y);
    }
    // Moves the corner while keeping the filter's state (sweeps).
    void Retune(double f, double q) {
        Biquad n = Make(f, q, kind);
        b0 = n.b0, b1 = n.b1, b2 = n.b2, a1 = n.a1, a2 = n.a2;
    }

private:
    static Biquad Make(double f, double q, int kind) {
        f = std::clamp(f, 10.0, kRate * 0.45);
        double w = 2 * kPi * f / kRate, c = std::cos(w), s = std::sin(w), alpha = s / (2 * q);
        double a0 = 1 + alpha;
        Biquad b;
        b.kind = kind;
        if (kind == 0) {
            b.b0 = (1 - c) / 2 / a0, b.b1 = (1 - c) / a0, b.b2 = (1 - c) / 2 / a0;
        } else if (kind == 1) {
            b.b0 = (1 + c) / 2 / a0, b.b1 = -(1 + c) / a0, b.b2 = (1 + c) / 2 / a0;
        } else {
            b.b0 = alpha / a0, b.b1 = 0, b.b2 = -alpha / a0;
        }
        b.a1 = -2 * c / a0, b.a2 = (1 - alpha) / a0;
        return b;
    }
    int kind = 0;
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
};

// Every generated sound ends on a short fade: a cut-off ring clicks.
inline void FadeOut(Buffer& b, double seconds) {
    size_t n = std::min(b.size(), Samples(seconds));
    for (size_t i = 0; i < n; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / n;
}

// And starts on one: a clip that opens at full swing clicks as it starts.
inline void FadeIn(Buffer& b, double seconds) {
    size_t n = std::min(b.size(), Samples(seconds));
    for (size_t i = 0; i < n; ++i) b[i] *= static_cast<float>(0.5 - 0.5 * std::cos(kPi * i / n));
}

inline float Decay(double t, double tau) {
    return static_cast<float>(std::exp(-t / tau));
}

// Attack then exponential fall; 0 before `start`.
inline float Hit(double t, double attack, double tau) {
    if (t < 0) return 0;
    if (t < attack) return static_cast<float>(t / attack);
    return Decay(t - attack, tau);
}

// Adds `src` into `dst` at `offset` seconds, scaled by `gain`, growing `dst` as needed.
inline void Mix(Buffer& dst, const Buffer& src, double offset, float gain = 1) {
    size_t at = Samples(offset);
    if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[at + i] += gain * src[i];
}

// A decaying sine whose frequency glides from f0 to f1 with time constant `glide`.
inline Buffer Tone(double seconds, double f0, double f1, double glide, double attack, double tau,
                   double phase = 0) {
    Buffer out(Samples(seconds));
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double f = f1 + (f0 - f1) * std::exp(-t / glide);
        phase += 2 * kPi * f / kRate;
        out[i] = static_cast<float>(std::sin(phase)) * Hit(t, attack, tau);
    }
    FadeOut(out, std::min(0.01, seconds / 4));
    return out;
}

// Band-limited-ish noise burst: white noise through a band, shaped by an envelope.
inline Buffer NoiseBurst(Noise& rng, double seconds, double lowCut, double highCut, double attack,
                         double tau) {
    Buffer out(Samples(seconds));
    Biquad hp = Biquad::HighPass(lowCut, 0.707), lp = Biquad::LowPass(highCut, 0.707);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        out[i] = lp(hp(rng.White())) * Hit(t, attack, tau);
    }
    FadeOut(out, std::min(0.01, seconds / 4));
    return out;
}

// Ringing partials (glass, metal): a sum of decaying sines.
struct Partial {
    double freq, gain, tau;
};
inline Buffer Ring(double seconds, const std::vector<Partial>& partials, double attack = 0.0005) {
    Buffer out(Samples(seconds));
    for (auto& p : partials)
        for (size_t i = 0; i < out.size(); ++i) {
            double t = static_cast<double>(i) / kRate;
            out[i] += static_cast<float>(p.gain * std::sin(2 * kPi * p.freq * t)) * Hit(t, attack, p.tau);
        }
    FadeOut(out, std::min(0.01, seconds / 4));
    return out;
}

inline void SoftClip(Buffer& b, float drive) {
    for (float& x : b) x = std::tanh(x * drive) / std::tanh(drive);
}

inline double NoteHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace sounds
