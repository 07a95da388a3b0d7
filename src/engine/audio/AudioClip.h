#pragma once

#include <cstdint>
#include <memory>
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

    // Interleaved left/right samples.
    const std::vector<int16_t>& samples() const { return pcm; }
    size_t frames() const { return pcm.size() / kChannels; }
    double length() const { return static_cast<double>(frames()) / kRate; }
    // Largest absolute sample, 0..1.
    float Peak() const;

private:
    AudioClip(std::string path, std::vector<int16_t> samples);

    std::string pathText;
    std::string nameText;
    std::vector<int16_t> pcm;
};

}  // namespace engine
