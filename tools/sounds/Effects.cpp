/*
 * Synthesises the short game sounds from sines, filtered noise and envelopes, and lists them as
 * named recipes for a caller to render. A recipe builds its layers as separate buffers, adds them
 * with Mix, which lengthens the result as needed, and ends on a FadeOut. That fade must follow the
 * last Mix or resize, because it scales whatever samples are last at that moment. Noise seeds are
 * fixed and no state is shared between recipes, so they can run in any order. Within one recipe
 * the draws from its Noise are sequential, so reordering layers changes the sound.
 */
#include "Effects.h"

namespace sounds {
namespace {

// One shot: a bright transient, a noise blast and a falling low body.
struct Gun {
    // Cuts and pitches are in Hz, times in seconds. Callers fill this struct by position, so
    // reordering fields silently changes every gun.
    double crackLow, crackHigh, crackTau;  // the transient's band and length
    double blastHigh, blastTau;            // the noise body
    double bodyFrom, bodyTo, bodyTau;      // the thump's pitch glide and length
    double tail;                           // seconds of the whole shot
    // Passed to SoftClip: higher values flatten the peaks more, while an input of 1 still comes
    // out as 1.
    float drive;
};

// Layers the three parts from time zero, then clips the sum so that they squash together as one
// sound. Both noise bursts draw from the same generator, crack first. The result lasts `tail`
// seconds, provided that is at least the crack's 0.03.
Buffer Shot(const Gun& g, uint64_t seed) {
    Noise rng(seed);
    Buffer out;
    Mix(out, NoiseBurst(rng, 0.03, g.crackLow, g.crackHigh, 0.0003, g.crackTau), 0, 1.0f);
    Mix(out, NoiseBurst(rng, g.tail, 80, g.blastHigh, 0.001, g.blastTau), 0, 0.8f);
    Mix(out, Tone(g.tail, g.bodyFrom, g.bodyTo, 0.03, 0.001, g.bodyTau), 0, 0.9f);
    SoftClip(out, g.drive);
    FadeOut(out, 0.02);
    return out;
}

// Renders every shot with its own seed, so repeats are not identical copies. Gains alternate
// between 0.85 and 0.90 until the last shot, which takes `lastBoost`. Shots longer than `interval`
// overlap and add up: three 0.16 s shots 0.075 s apart start at 0, 0.075 and 0.15 and last 0.31 s
// in all.
Buffer Burst(const Gun& g, int shots, double interval, uint64_t seed, float lastBoost = 1.0f) {
    Buffer out;
    for (int i = 0; i < shots; ++i)
        Mix(out, Shot(g, seed + static_cast<uint64_t>(i)), i * interval,
            i == shots - 1 ? lastBoost : 0.85f + 0.05f * (i % 2));
    FadeOut(out, 0.03);
    return out;
}

Buffer Handgun() {
    return Shot({1500, 9000, 0.006, 3000, 0.03, 220, 90, 0.05, 0.26, 2.0f}, 11);
}

Buffer ShotGun() {
    // Wide, low and long, with a pump rack at the end.
    Buffer out = Shot({700, 6000, 0.012, 1800, 0.12, 120, 45, 0.16, 0.45, 2.5f}, 21);
    // A second generator keeps the rack's noise independent of how many draws the shot makes. The
    // second rack sound starts at 0.45, just as the shot ends, and stretches the buffer to 0.49 s,
    // hence the new fade.
    Noise rng(22);
    Mix(out, NoiseBurst(rng, 0.04, 1200, 5000, 0.001, 0.008), 0.38, 0.25f);
    Mix(out, NoiseBurst(rng, 0.04, 1500, 6000, 0.001, 0.006), 0.45, 0.3f);
    FadeOut(out, 0.01);
    return out;
}

// A rifle: its crack, its thump, a pitched body of its own (the barrel's ring, its note and
// length set each rifle apart) and the report rolling away in its own band.
struct RifleVoice {
    // Also filled by position. The crack's upper cut, the decay times and the drive are not here:
    // Rifle fixes them for all rifles.
    double bodyFrom, bodyTo, crackLow, blastHigh, tail;
    double ringHz, ringTau;      // the pitched body
    double rollLow, rollHigh;    // the report's band
    uint64_t seed;
};

// Adds the ring and the roll after Shot has clipped, so they stay undistorted on top of it. The
// ring's upper partials sit at 2.76 and 5.4 times the base and die two and four times faster. The
// roll starts 0.03 s late, so a 0.55 s tail gives a 0.58 s sound.
Buffer Rifle(const RifleVoice& v) {
    Buffer out =
        Shot({v.crackLow, 12000, 0.004, v.blastHigh, 0.07, v.bodyFrom, v.bodyTo, 0.12, v.tail, 2.2f}, v.seed);
    Mix(out, Ring(v.tail, {{v.ringHz, 0.8, v.ringTau}, {v.ringHz * 2.76, 0.35, v.ringTau / 2},
                           {v.ringHz * 5.4, 0.15, v.ringTau / 4}}, 0.002),
        0.004, 1.3f);
    Noise rng(v.seed + 100);
    Buffer roll = NoiseBurst(rng, v.tail, v.rollLow, v.rollHigh, 0.02, v.tail / 4);
    Mix(out, roll, 0.03, 0.35f);
    FadeOut(out, 0.05);
    return out;
}

Buffer Win94() {
    Buffer out = Rifle({260, 150, 3200, 7000, 0.45, 420, 0.05, 300, 2400, 41});
    // The lever working: two light clacks.
    Noise rng(42);
    // Both clacks end by 0.43 s, inside the rifle's 0.48 s, so they do not lengthen it.
    Mix(out, Ring(0.05, {{2300, 0.4, 0.01}, {4100, 0.3, 0.006}}), 0.30, 0.5f);
    Mix(out, NoiseBurst(rng, 0.03, 2000, 7000, 0.0005, 0.005), 0.30, 0.3f);
    Mix(out, Ring(0.05, {{2600, 0.4, 0.01}, {4700, 0.3, 0.006}}), 0.38, 0.5f);
    FadeOut(out, 0.01);
    return out;
}

Buffer M16() {
    return Burst({2000, 10000, 0.005, 3500, 0.035, 200, 100, 0.045, 0.16, 2.0f}, 3, 0.075, 51);
}

Buffer Submachine() {
    return Burst({1200, 7000, 0.006, 2500, 0.04, 150, 75, 0.05, 0.15, 2.2f}, 5, 0.06, 61);
}

Buffer Gatling() {
    // Shots too fast to tell apart, over a spinning barrel's whine.
    Buffer out = Burst({1500, 8000, 0.004, 3000, 0.02, 170, 110, 0.025, 0.08, 1.8f}, 14, 0.034, 71, 1.0f);
    // Sized from the finished burst, so the whine covers exactly the shots: 14 of them 0.034 s
    // apart, each 0.08 s long, make about 0.52 s.
    Buffer whine(out.size());
    double phase = 0;
    for (size_t i = 0; i < whine.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // The pitch rises by 40 Hz a second, so the phase is accumulated sample by sample to keep
        // the wave continuous.
        phase += 2 * kPi * (330 + 40 * t) / kRate;
        whine[i] = static_cast<float>(0.12 * std::sin(phase) + 0.05 * std::sin(3 * phase));
    }
    Mix(out, whine, 0);
    FadeOut(out, 0.04);
    return out;
}

// Glass: a bright burst through high resonances, then tinkling pieces.
Buffer GlassBurst(Noise& rng, double seconds, double tau) {
    Buffer raw = NoiseBurst(rng, seconds, 2500, 16000, 0.0005, tau);
    Buffer out(raw.size());
    double freqs[] = {3150, 4480, 5920, 7730, 9350};
    for (double f : freqs) {
        // A fresh filter for each resonance, so all five run in parallel on the same raw burst and
        // none inherits another's state. At Q 18 the 3150 Hz band is about 175 Hz wide, narrow
        // enough to ring.
        Biquad bp = Biquad::BandPass(f, 18);
        for (size_t i = 0; i < raw.size(); ++i) out[i] += 2.2f * bp(raw[i]);
    }
    Mix(out, raw, 0, 0.6f);
    FadeOut(out, seconds * 0.4);
    return out;
}

// Scatters `count` short pings over `spread` seconds, which must be above zero because the gain
// divides by it. The result can last up to `spread` + 0.15 s; its exact length depends on the
// draws.
Buffer Tinkles(Noise& rng, int count, double spread, double from, double to) {
    Buffer out;
    for (int i = 0; i < count; ++i) {
        double f = rng.Uniform(from, to);
        // The power crowds pings towards the start: a draw of 0.5 lands at about 0.33 of the
        // spread. Later pings are also quieter, down to 40% at the far end.
        double at = spread * std::pow(rng.Uniform(0, 1), 1.6);
        double tau = rng.Uniform(0.015, 0.04);
        // The upper partial only where it stays well inside the audible band.
        Buffer ping = f * 2.71 < 16000 ? Ring(0.15, {{f, 1.0, tau}, {f * 2.71, 0.4, 0.012}})
                                       : Ring(0.15, {{f, 1.0, tau}});
        Mix(out, ping, at, static_cast<float>(rng.Uniform(0.12, 0.35) * (1 - 0.6 * at / spread)));
    }
    return out;
}

Buffer GlassCrack() {
    Noise rng(81);
    Buffer out = GlassBurst(rng, 0.12, 0.018);
    // The crack running: a few dry ticks.
    for (int i = 0; i < 4; ++i)
        Mix(out, NoiseBurst(rng, 0.01, 3000, 12000, 0.0002, 0.0015), 0.015 + 0.018 * i, 0.5f - 0.08f * i);
    // Added after the four ticks, which start at 0.015, 0.033, 0.051 and 0.069 s with falling
    // gain.
    Mix(out, Tinkles(rng, 5, 0.12, 3500, 7500), 0.03, 0.6f);
    FadeOut(out, 0.03);
    return out;
}

Buffer GlassSmash() {
    Noise rng(91);
    Buffer out = GlassBurst(rng, 0.25, 0.05);
    Mix(out, Tone(0.15, 140, 70, 0.04, 0.001, 0.04), 0, 0.5f);  // the thud of the bottle giving
    Mix(out, Tinkles(rng, 28, 0.45, 2500, 9000), 0.02, 0.9f);
    FadeOut(out, 0.06);
    return out;
}

// Reuses one rendered hit at falling gains. Each copy starts before the previous one's ring or the
// one before it has been silent for long, giving 0.33 s in total.
Buffer ShellClink() {
    // A brass case: inharmonic ring, then a smaller bounce.
    Buffer hit = Ring(0.16, {{2930, 1.0, 0.045}, {5480, 0.6, 0.03}, {8120, 0.35, 0.02}, {11700, 0.2, 0.012}});
    Buffer out;
    Mix(out, hit, 0, 1.0f);
    Mix(out, hit, 0.11, 0.45f);
    Mix(out, hit, 0.17, 0.2f);
    FadeOut(out, 0.02);
    return out;
}

Buffer OpenBox() {
    Noise rng(101);
    Buffer out;
    // Lid pop, then a bright rising sparkle.
    Mix(out, NoiseBurst(rng, 0.06, 400, 3000, 0.002, 0.015), 0, 0.6f);
    Mix(out, Tone(0.08, 300, 700, 0.03, 0.002, 0.03), 0, 0.5f);
    int notes[] = {84, 88, 91, 96};
    for (int i = 0; i < 4; ++i) {
        double f = NoteHz(notes[i]);
        // Notes start 0.07 s apart, at 0.05 to 0.26 s, and ring for 0.35 s, so they overlap into a
        // chord. The last ends at 0.61 s and sets the sound's length.
        Mix(out, Ring(0.35, {{f, 1.0, 0.12}, {f * 2, 0.3, 0.06}, {f * 3.01, 0.15, 0.03}}, 0.002),
            0.05 + 0.07 * i, 0.45f);
    }
    Mix(out, Tinkles(rng, 10, 0.25, 5000, 10000), 0.2, 0.4f);
    FadeOut(out, 0.08);
    return out;
}

Buffer ChangeGun() {
    Noise rng(111);
    Buffer out;
    // Captures `out` and `rng` by reference: each call adds to the shared buffer and advances the
    // noise, so the order of the calls matters.
    auto clack = [&](double at, double f) {
        Mix(out, NoiseBurst(rng, 0.03, 1500, 9000, 0.0003, 0.004), at, 0.7f);
        Mix(out, Ring(0.06, {{f, 0.8, 0.012}, {f * 1.93, 0.5, 0.008}}), at, 0.6f);
    };
    clack(0, 1650);
    Mix(out, NoiseBurst(rng, 0.1, 2000, 6000, 0.03, 0.03), 0.02, 0.25f);  // the slide
    clack(0.13, 2100);
    FadeOut(out, 0.02);
    return out;
}

Buffer Laser() {
    Buffer out(Samples(0.42));
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // Starts at 2550 Hz and falls towards 350, with a 60 Hz wobble 28 times a second. Near
        // 0.09 s the sweep has dropped to roughly 1160 Hz before the wobble.
        double f = 350 + 2200 * std::exp(-t / 0.09) + 60 * std::sin(2 * kPi * 28 * t);
        phase += 2 * kPi * f / kRate;
        double square = std::tanh(3 * std::sin(phase));
        out[i] = static_cast<float>((0.6 * std::sin(phase) + 0.4 * square) * Hit(t, 0.003, 0.16));
    }
    FadeOut(out, 0.05);
    return out;
}

// Noise through a closing low-pass, over a tone falling from twice `thump` to `thump`. `brightTau`
// sets how quickly the top end goes; both decays scale with `seconds`.
Buffer Explosion(uint64_t seed, double seconds, double thump, double brightTau) {
    Noise rng(seed);
    Buffer out(Samples(seconds));
    Biquad lp = Biquad::LowPass(4000, 0.8);
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // Retuning every 64 samples, about 1.5 ms, saves recomputing the coefficients each time.
        // Retune keeps the filter's history, so the noise runs on unbroken. Sample 0 retunes too,
        // so the constructor's 4000 Hz is never heard.
        if (i % 64 == 0) lp.Retune(150 + 4500 * std::exp(-t / brightTau), 0.8);
        out[i] = lp(rng.White()) * Hit(t, 0.003, seconds / 3.5) * 1.4f;
    }
    Mix(out, Tone(seconds, thump * 2, thump, 0.05, 0.002, seconds / 3), 0, 1.0f);
    SoftClip(out, 2.5f);
    FadeOut(out, 0.08);
    return out;
}

Buffer Bomb() {
    return Explosion(121, 0.6, 50, 0.06);
}

Buffer FinalPieceExplosion() {
    Buffer out = Explosion(131, 0.6, 42, 0.1);
    Noise rng(132);
    // Mixed in after Explosion has clipped, so the pings stay clear.
    Mix(out, Tinkles(rng, 16, 0.4, 2500, 8000), 0.04, 0.5f);
    FadeOut(out, 0.05);
    return out;
}

Buffer SpecialBoom() {
    // A boom with a rising whoosh into it and a sparkle after.
    Noise rng(141);
    Buffer out;
    Buffer whoosh(Samples(0.12));
    Biquad bp = Biquad::BandPass(800, 2);
    for (size_t i = 0; i < whoosh.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // The band's centre climbs from 600 to about 3000 Hz over the 0.12 s while the gain grows
        // from 0.3 to about 1. The boom enters at 0.1 s, overlapping the whoosh's end.
        if (i % 64 == 0) bp.Retune(600 + 20000 * t, 2);
        whoosh[i] = bp(rng.White()) * static_cast<float>(0.3 + 6 * t);
    }
    Mix(out, whoosh, 0, 0.8f);
    Mix(out, Explosion(142, 0.42, 60, 0.05), 0.1, 1.0f);
    Mix(out, Tinkles(rng, 8, 0.25, 4000, 9000), 0.2, 0.35f);
    FadeOut(out, 0.05);
    return out;
}

Buffer Bell(double f, double seconds) {
    return Ring(seconds, {{f, 1.0, 0.25}, {f * 2, 0.45, 0.12}, {f * 3, 0.2, 0.06}, {f * 4.2, 0.1, 0.03}},
                0.002);
}

Buffer ScoreJingle() {
    Buffer out;
    int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) Mix(out, Bell(NoteHz(notes[i]), 0.4), 0.07 * i, i == 3 ? 0.8f : 0.55f);
    Mix(out, Bell(NoteHz(88), 0.3), 0.28, 0.35f);
    // The fourth bell would ring until 0.61 s; this cuts it to 0.6, and the fade below hides the
    // cut.
    out.resize(Samples(0.6), 0.0f);
    FadeOut(out, 0.1);
    return out;
}

Buffer BulletPickup() {
    Noise rng(151);
    Buffer out;
    Mix(out, ShellClink(), 0, 0.35f);
    double f1 = NoteHz(81), f2 = NoteHz(88);
    auto blip = [&](double f, double at) {
        Buffer b(Samples(0.09));
        double phase = 0;
        for (size_t i = 0; i < b.size(); ++i) {
            double t = static_cast<double>(i) / kRate;
            phase += 2 * kPi * f * (1 + 0.02 * t) / kRate;
            b[i] = static_cast<float>(std::tanh(2.5 * std::sin(phase)) * Hit(t, 0.002, 0.05));
        }
        Mix(out, b, at, 0.45f);
    };
    blip(f1, 0.01);
    blip(f2, 0.08);
    // Cuts off the shell's last bounce, since ShellClink lasts 0.33 s.
    out.resize(Samples(0.25), 0.0f);
    FadeOut(out, 0.03);
    return out;
}

Buffer Button() {
    Noise rng(161);
    Buffer out;
    Mix(out, NoiseBurst(rng, 0.01, 2000, 10000, 0.0002, 0.0012), 0, 0.6f);
    Mix(out, Tone(0.06, 1500, 1100, 0.01, 0.0005, 0.012), 0, 0.7f);
    out.resize(Samples(0.06), 0.0f);
    FadeOut(out, 0.01);
    return out;
}

Buffer GameOverSting() {
    // Three falling notes on one voice that glides from each to the next (no cut, so no
    // click where they change), the last one wobbling down.
    const int notes[] = {67, 66, 65};
    const double starts[] = {0, 0.13, 0.26}, glide = 0.025;
    Buffer out(Samples(0.6));
    // Starting on the first note's pitch avoids a glide into it.
    double phase = 0, f = NoteHz(notes[0]);
    for (size_t k = 0; k < out.size(); ++k) {
        double t = static_cast<double>(k) / kRate;
        int i = t >= starts[2] ? 2 : t >= starts[1] ? 1 : 0;
        double target = NoteHz(notes[i]);
        const double since = t - starts[i];
        // The last note sinks 1.5 semitones a second, with a 7 Hz wobble whose depth grows from
        // zero, so the pitch does not jump as the note begins.
        if (i == 2) target *= std::pow(2.0, (-1.5 * since + 0.25 * std::sin(2 * kPi * 7 * since) * since) / 12.0);
        // Moves a fixed fraction of the remaining distance per sample, about 0.0036, which covers
        // some 98% of a step within `glide` seconds.
        f += (target - f) * std::min(1.0, 1.0 / (glide * kRate) * 4);
        phase += 2 * kPi * f / kRate;
        double saw = 0;
        for (int h = 1; h <= 6; ++h) saw += std::sin(h * phase) / h;
        // Each note dips and swells back as it comes, on a raised cosine: the voice never
        // stops between them and its loudness never steps, as a step clicks.
        const double swell = 1 - 0.1 * (1 - std::cos(2 * kPi * std::min(1.0, since / 0.05)));
        // Each factor is 1 or continuous where the notes change: the last note's decay starts at
        // exp(0) = 1, and the swell dips to 0.8 at 25 ms and is back to 1 at 50 ms.
        const double env = std::min(1.0, t / 0.01) * swell * (i == 2 ? std::exp(-since / 0.25) : 1.0) *
                           std::exp(-t / 0.9);
        out[k] = static_cast<float>(0.5 * saw * env);
    }
    Biquad lp = Biquad::LowPass(2500, 0.7);
    for (float& x : out) x = lp(x);
    FadeOut(out, 0.08);
    return out;
}

}  // namespace

// Building the list renders nothing; a sound is computed when its `make` is called. The two plain
// rifles need lambdas because `make` takes no arguments.
std::vector<EffectRecipe> Effects() {
    return {
        {"handgun", Handgun},
        {"ShotGun", ShotGun},
        {"Awm", [] { return Rifle({120, 50, 2000, 3000, 0.55, 82, 0.2, 60, 500, 31}); }},
        {"Kar98", [] { return Rifle({200, 110, 2600, 5000, 0.5, 196, 0.1, 150, 1300, 35}); }},
        {"win94", Win94},
        {"M16", M16},
        {"Thomsonsubmachinegun", Submachine},
        {"GatlingGun", Gatling},
        {"wornhit", GlassCrack},
        {"endSmash_new", GlassSmash},
        {"BullDown", ShellClink},
        {"OpenBox", OpenBox},
        {"changeGun", ChangeGun},
        {"UseLaser", Laser},
        {"useBoom", Bomb},
        {"usBull", BulletPickup},
        {"BowiExpole", FinalPieceExplosion},
        {"TargetBurst", SpecialBoom},
        {"ScoreTally", ScoreJingle},
        {"button", Button},
        {"GameOver", GameOverSting},
    };
}

}  // namespace sounds
