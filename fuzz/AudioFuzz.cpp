// Sound clips: WAV and Ogg Vorbis bytes decoded to the clip format. A refused clip
// is a null with a reason; nothing else may happen.
#include "engine/audio/AudioClip.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// The Vorbis file library keeps a few bytes of some Ogg streams it refuses to open, inside
// the system library where we cannot mend it; every other leak is still reported. Full
// stacks on allocation, so the suppression sees the library's frame.
extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}
extern "C" const char* __lsan_default_suppressions() {
    return "leak:ov_open_callbacks\n";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> bytes(data, data + size);
    std::string error;
    auto clip = engine::AudioClip::Decode(bytes, "Sound/Fuzz", error);
    if (!clip && error.empty()) std::abort();  // a refusal always says why
    if (clip && clip->samples().size() % engine::AudioClip::kChannels != 0) std::abort();
    return 0;
}
