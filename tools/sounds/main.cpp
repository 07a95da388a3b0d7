// Writes every sound of the game: synthesised effects and music, and the spoken
// combo words (recorded by the speech script beforehand), mastered and encoded.
#include "AudioFiles.h"
#include "Effects.h"
#include "Mastering.h"
#include "Music.h"

#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace sounds;
namespace fs = std::filesystem;

// Loudness targets in LUFS. Master aims for them, and main compares the decoded result with them
// again.
constexpr double kEffectLufs = -16;
constexpr double kMusicLufs = -22;  // under the effects by about 6 dB
constexpr double kCeilingDb = -2;   // the encoder may overshoot by a fraction of a dB
// With 3 either side, an effect or word passes from -19 to -13 LUFS and a tune from -25 to -19.
constexpr double kSpread = 3;       // loudness allowed either side of the target
// Each word is both the stem of the WAV to read and the name of the clip written.
const char* const kWords[] = {"Good", "Cool", "Great", "Unbelievable", "Godlike"};

// One finished clip: figures measured from its file, beside the limits that main checks them
// against once everything is written.
struct Made {
    std::string name;
    double seconds, peakDb, lufs, target, minSeconds, maxSeconds;
    uintmax_t bytes;
};

// What the game will hear: the encoded file decoded again.
bool Measure(const fs::path& file, Made& m) {
    OggVorbis_File vf;
    if (ov_fopen(file.c_str(), &vf) != 0) return false;
    // -1 asks for the current bitstream; one buffer is kept per channel.
    int count = ov_info(&vf, -1)->channels;
    std::vector<Buffer> ch(static_cast<size_t>(count));
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        // Returns samples per channel, 0 at the end and a negative value on error, so either of
        // the last two ends the loop. The library owns pcm and reuses it, hence the copy below.
        long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n <= 0) break;
        for (int c = 0; c < count; ++c)
            ch[static_cast<size_t>(c)].insert(ch[static_cast<size_t>(c)].end(), pcm[c], pcm[c] + n);
    }
    ov_clear(&vf);
    m.seconds = static_cast<double>(ch[0].size()) / kRate;
    m.peakDb = PeakDb(ch);
    m.lufs = Loudness(ch);
    m.bytes = fs::file_size(file);
    return true;
}

// Drops the inaudible tail, and fades out what runs past the longest length allowed.
void Fit(std::vector<Buffer>& channels, double maxSeconds) {
    // The threshold lies 60 dB under the clip's own peak: a peak of -6 dB gives -66 dB, an
    // amplitude of about 0.0005.
    double quiet = std::pow(10.0, (PeakDb(channels) - 60) / 20);
    // Shared by all channels, so the cut falls after the last audible sample of any of them. Each
    // scan runs backwards and stops at the end found so far: if one channel gives 100 and the next
    // is audible up to index 149, end becomes 150.
    size_t end = 0;
    for (auto& ch : channels)
        for (size_t i = ch.size(); i > end; --i)
            if (std::abs(ch[i - 1]) > quiet) {
                end = i;
                break;
            }
    end = std::min(end, Samples(maxSeconds));
    for (auto& ch : channels) {
        ch.resize(end);
        FadeOut(ch, 0.03);
    }
}

// Takes the channels by value, as they are changed in place. False means a file could not be
// written or decoded; level and length are judged later, in main.
bool Emit(std::vector<Buffer> channels, const std::string& name, double target, bool trim, float quality,
          double minSeconds, double maxSeconds, const fs::path& out, const fs::path& wavDir, int serial,
          std::vector<Made>& made) {
    // Cut before mastering, so that the loudness is set on the samples that stay.
    if (trim) Fit(channels, maxSeconds);
    Master(channels, target, kCeilingDb, trim);
    // Effects and words start on a fade; the music's start is its seamless loop point.
    if (trim)
        for (auto& ch : channels) FadeIn(ch, 0.004);
    fs::path file = out / (name + ".ogg");
    if (!WriteOgg(file.string(), channels, quality, serial)) {
        std::fprintf(stderr, "sounds: cannot write %s\n", file.c_str());
        return false;
    }
    if (!wavDir.empty()) WriteWav((wavDir / (name + ".wav")).string(), channels);
    // The zeros are filled in by Measure.
    Made m{name, 0, 0, 0, target, minSeconds, maxSeconds, 0};
    if (!Measure(file, m)) {
        std::fprintf(stderr, "sounds: %s does not decode\n", file.c_str());
        return false;
    }
    made.push_back(m);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path out, words, wavDir;
    // Options come in pairs, so argv[i + 1] always exists inside the loop.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--out"))
            out = argv[i + 1];
        else if (!std::strcmp(argv[i], "--words"))
            words = argv[i + 1];
        else if (!std::strcmp(argv[i], "--wav"))
            wavDir = argv[i + 1];
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: sounds --out DIR [--words DIR-of-WAVs] [--wav DIR-for-listening]\n");
        return 2;
    }
    fs::create_directories(out);
    if (!wavDir.empty()) fs::create_directories(wavDir);

    std::vector<Made> made;
    // Goes up with each call of Emit, giving every stream of a run its own number.
    int serial = 1;
    bool ok = true;
    // &= still calls Emit after a failure, so one bad clip does not stop the rest.
    for (auto& e : Effects())
        ok &= Emit({e.make()}, e.name, kEffectLufs, true, 0.4f, 0.05, 0.6, out, wavDir, serial++, made);
    if (!words.empty())
        for (const char* w : kWords) {
            std::vector<Buffer> ch;
            std::string error;
            fs::path file = words / (std::string(w) + ".wav");
            if (!ReadWav(file.string(), ch, error)) {
                std::fprintf(stderr, "sounds: %s: %s\n", file.c_str(), error.c_str());
                ok = false;
                continue;
            }
            // Keeps only the first channel, making the word mono like the effects.
            ch.resize(1);
            // An announcer takes his time: words may run longer than the effects.
            ok &= Emit(ch, w, kEffectLufs, true, 0.4f, 0.35, 0.95, out, wavDir, serial++, made);
        }
    for (auto& m : Music()) {
        Stereo s = m.make();
        // Untrimmed, since a cut or fade would break the loop; 30 and 60 seconds are therefore
        // only checked in the report.
        ok &= Emit({s.left, s.right}, m.name, kMusicLufs, false, 0.1f, 30, 60, out, wavDir, serial++, made);
    }

    std::printf("%-22s %8s %9s %8s %8s\n", "clip", "length s", "peak dBFS", "LUFS", "KiB");
    uintmax_t total = 0;
    for (auto& m : made) {
        std::printf("%-22s %8.3f %9.2f %8.2f %8.1f\n", m.name.c_str(), m.seconds, m.peakDb, m.lufs,
                    m.bytes / 1024.0);
        total += m.bytes;
        // Holds the first fault found. The peak limit is 1 dB above the mastering ceiling, leaving
        // room for the encoder. A faulty clip stays on disk and in the total, but makes the exit
        // status 1.
        const char* fault = nullptr;
        if (m.peakDb > -1)
            fault = "peaks above -1 dBFS";
        else if (std::abs(m.lufs - m.target) > kSpread)
            fault = "loudness off target";
        else if (m.seconds < m.minSeconds || m.seconds > m.maxSeconds)
            fault = "length out of range";
        if (fault) {
            std::fprintf(stderr, "sounds: %s: %s\n", m.name.c_str(), fault);
            ok = false;
        }
    }
    std::printf("%zu clips, %.1f KiB\n", made.size(), total / 1024.0);
    return ok ? 0 : 1;
}
