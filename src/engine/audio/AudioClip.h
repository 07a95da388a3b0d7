#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A decoded sound: 16-bit stereo at 44.1 kHz, the one format every backend takes,
// so a clip decodes the same with or without an audio device.
class AudioClip {
public:
    static constexpr int kRate = 44100;
    static constexpr int kChannels = 2;

    // The clip at a resource path ("Sound/handgun" finds Sound/handgun.ogg or .wav).
    // A missing, unreadable or undecodable file logs one error naming the path and
    // yields null.
    static std::shared_ptr<const AudioClip> Load(std::string_view path);

    // Decodes WAV or OGG Vorbis bytes (told apart by their contents). `path` names the
    // clip; on failure returns null and sets `error` to the reason.
    static std::shared_ptr<const AudioClip> Decode(const std::vector<uint8_t>& bytes, std::string path,
                                                   std::string& error);

    // The resource path it was loaded from, and its last part ("Sound/Bgm" -> "Bgm").
    const std::string& path() const { return pathText; }
    const std::string& name() const { return nameText; }

    // Interleaved left/right samples. An Ogg clip keeps its file and decodes them on
    // first use: a headless run only needs the length, and long music streams instead.
    // Empty if the sound data turns out damaged (logged once).
    const std::vector<int16_t>& samples() const;
    size_t frames() const { return frameCount; }
    double length() const { return static_cast<double>(frames()) / kRate; }
    // Largest absolute sample, 0..1.
    float Peak() const;

    // The Ogg file as loaded; empty for a clip decoded at load.
    const std::vector<uint8_t>& encoded() const { return oggBytes; }
    // Long enough that a device should stream it from `encoded()` rather than decode it.
    bool Streams() const { return !oggBytes.empty() && length() >= kStreamSeconds; }
    static constexpr double kStreamSeconds = 8;

private:
    AudioClip(std::string path, std::vector<int16_t> samples);
    AudioClip(std::string path, std::vector<uint8_t> ogg, size_t frames);

    std::string pathText;
    std::string nameText;
    std::vector<uint8_t> oggBytes;
    size_t frameCount = 0;
    mutable std::once_flag decodeOnce;
    mutable std::vector<int16_t> pcm;
};

}  // namespace engine
