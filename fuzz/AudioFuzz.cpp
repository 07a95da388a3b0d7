// Sound clips: WAV and Ogg Vorbis bytes decoded to the clip format. A refused clip
// is a null with a reason; nothing else may happen.
#include "engine/audio/AudioClip.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    std::string error;
    auto clip = engine::AudioClip::Decode(bytes, "Sound/Fuzz", error);
    if (!clip && error.empty()) std::abort();  // a refusal always says why
    if (clip && clip->samples().size() % engine::AudioClip::kChannels != 0) std::abort();
    return 0;
}
