/*
 * Measures the loudness and peak of a clip held as one buffer per channel, and rescales the clip
 * in place to reach a wanted loudness under a peak limit. Master drives the work: each pass
 * measures, applies the missing gain, then limits, and the next pass judges the result. Sizes come
 * from the first channel, so there must be at least one and all must be equally long.
 */
#include "Mastering.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace sounds {
namespace {

// The two K-weighting stages at 44.1 kHz: a high shelf, then a high pass.
struct KFilter {
    // The history starts at zero and carries over between calls, so each channel needs a fresh
    // filter.
    double b0, b1, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double operator()(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// Lets low frequencies through unchanged and lifts the highest by vh: 4 dB gives 10^(4/20), about
// 1.585.
KFilter Shelf() {
    double f0 = 1681.974450955533, g = 3.999843853973347, q = 0.7071752369554196;
    double k = std::tan(kPi * f0 / kRate), vh = std::pow(10.0, g / 20), vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

// The numerator 1, -2, 1 sums to zero, so a constant offset leaves no lasting output.
KFilter HighPass() {
    double f0 = 38.13547087602444, q = 0.5003270373238773;
    double k = std::tan(kPi * f0 / kRate);
    double a0 = 1 + k / q + k * k;
    return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

double Gain(double db) {
    return std::pow(10.0, db / 20);
}

}  // namespace

// Squared filtered samples are summed over the channels before averaging, so the same signal in
// two channels reads 3 dB above one. Blocks overlap by three quarters: a 0.65 s clip gives blocks
// starting at 0, 0.1 and 0.2 s, while one under 0.4 s is a single block.
double Loudness(const std::vector<Buffer>& channels) {
    size_t n = channels[0].size();
    std::vector<double> power(n, 0.0);
    for (auto& ch : channels) {
        KFilter a = Shelf(), b = HighPass();
        for (size_t i = 0; i < n; ++i) {
            double y = b(a(ch[i]));
            power[i] += y * y;
        }
    }
    size_t block = std::min(n, Samples(0.4)), hop = std::max<size_t>(1, block / 4);
    std::vector<double> blocks;
    for (size_t start = 0; start + block <= n; start += hop) {
        double sum = 0;
        for (size_t i = start; i < start + block; ++i) sum += power[i];
        blocks.push_back(sum / block);
    }
    // The 1e-20 keeps the logarithm finite for silent blocks; if no block passes, the answer is
    // -120.
    auto gated = [&](double threshold) {
        double sum = 0;
        int count = 0;
        for (double z : blocks)
            if (-0.691 + 10 * std::log10(z + 1e-20) > threshold) sum += z, ++count;
        return count ? -0.691 + 10 * std::log10(sum / count) : -120.0;
    };
    double absolute = gated(-70);
    return gated(absolute - 10);
}

// The floor of 1e-9 makes silence read -180 dB instead of minus infinity.
double PeakDb(const std::vector<Buffer>& channels) {
    float peak = 0;
    for (auto& ch : channels)
        for (float x : ch) peak = std::max(peak, std::abs(x));
    return 20 * std::log10(std::max(peak, 1e-9f));
}

void Master(std::vector<Buffer>& channels, double targetLufs, double ceilingDb, bool trimStart) {
    size_t n = channels[0].size();
    if (trimStart) {
        double threshold = Gain(PeakDb(channels) - 40);
        size_t first = n;
        for (auto& ch : channels)
            for (size_t i = 0; i < n && i < first; ++i)
                if (std::abs(ch[i]) > threshold) first = i;
        // Keeps half a millisecond before the onset, and cuts all channels equally so they stay
        // aligned.
        size_t cut = first > Samples(0.0005) ? first - Samples(0.0005) : 0;
        for (auto& ch : channels) ch.erase(ch.begin(), ch.begin() + static_cast<long>(cut));
        n = channels[0].size();
    }
    double ceiling = Gain(ceilingDb);
    size_t look = Samples(0.002), release = Samples(0.06);
    for (int pass = 0; pass < 12; ++pass) {
        double error = targetLufs - Loudness(channels);
        // Limiting takes loudness away, so one gain is rarely enough. A clip at -20 with target
        // -16 is multiplied by 1.585, limited, and measured again.
        if (std::abs(error) < 0.2 && PeakDb(channels) <= ceilingDb + 0.01) break;
        double g = Gain(error);
        for (auto& ch : channels)
            for (float& x : ch) x = static_cast<float>(x * g);
        // Look-ahead limiter: the gain a sample needs, held over the look-ahead and released slowly.
        std::vector<double> need(n, 1.0);
        for (size_t i = 0; i < n; ++i) {
            double peak = 0;
            // The loudest channel sets one gain for all, which preserves the stereo balance.
            for (auto& ch : channels) peak = std::max(peak, static_cast<double>(std::abs(ch[i])));
            need[i] = peak > ceiling ? ceiling / peak : 1.0;
        }
        std::vector<double> held(n, 1.0);
        std::deque<size_t> window;  // indices of a sliding minimum
        // Values in the window rise from front to back, so the front is the minimum. It spans 2 *
        // look samples back from i and is stored at i - look, hence held covers look samples
        // either side. Running past n fills the last entries.
        for (size_t i = 0; i < n + look; ++i) {
            if (i < n) {
                while (!window.empty() && need[window.back()] >= need[i]) window.pop_back();
                window.push_back(i);
            }
            while (!window.empty() && window.front() + 2 * look < i) window.pop_front();
            if (i >= look && !window.empty()) held[i - look] = need[window.front()];
        }
        double env = 1.0, up = 1.0 / static_cast<double>(release);
        for (size_t i = 0; i < n; ++i) {
            // Falls at once but recovers by a fraction of the remaining distance per sample; 1e-6
            // lets it actually reach 1. It never exceeds held, so peaks stay under the ceiling
            // while recovering.
            env = held[i] < env ? held[i] : std::min(held[i], env + up * (1 - env) + 1e-6);
            for (auto& ch : channels) ch[i] = static_cast<float>(ch[i] * env);
        }
    }
    // Never past the ceiling, even where the target could not be met.
    if (double over = PeakDb(channels) - ceilingDb; over > 0)
        for (auto& ch : channels)
            for (float& x : ch) x = static_cast<float>(x * Gain(-over));
}

}  // namespace sounds
