#pragma once

#include "Dsp.h"

#include <string>
#include <vector>

namespace sounds {

// 16-bit PCM WAV at 44.1 kHz, any channel count; false with `error` set otherwise.
bool ReadWav(const std::string& path, std::vector<Buffer>& channels, std::string& error);
bool WriteWav(const std::string& path, const std::vector<Buffer>& channels);
// Ogg Vorbis at a VBR quality (-0.1..1); the same input always makes the same file.
bool WriteOgg(const std::string& path, const std::vector<Buffer>& channels, float quality, int serial);

}  // namespace sounds
