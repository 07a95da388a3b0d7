#include "engine/audio/Audio.h"

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/platform/Log.h"

#include <algorithm>
#include <string>

namespace engine {
namespace {

std::unique_ptr<AudioBackend>& Current() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}

std::function<float(Vec3)>& PanMapping() {
    static std::function<float(Vec3)> mapping;
    return mapping;
}

// Half the width of the reference view (1080 px at 100 px per unit).
constexpr float kReferenceHalfWidth = 5.4f;

}  // namespace

AudioBackend& Audio::Backend() {
    if (!Current()) Current() = std::make_unique<RecordingAudioBackend>();
    return *Current();
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    Current().reset();  // a device closes before the next one opens
    Current() = std::move(backend);
}

RecordingAudioBackend& Audio::UseRecording() {
    auto recorder = std::make_unique<RecordingAudioBackend>();
    RecordingAudioBackend& ref = *recorder;
    SetBackend(std::move(recorder));
    return ref;
}

RecordingAudioBackend* Audio::Recording() {
    return dynamic_cast<RecordingAudioBackend*>(&Backend());
}

void Audio::UseDeviceOrRecording() {
    std::string error;
    if (auto device = MixerAudioBackend::Open(error)) {
        SetBackend(std::move(device));
        return;
    }
    Log::Info("no audio device ({}); sounds are recorded, not played", error);
    UseRecording();
}

float Audio::ReferencePan(Vec3 worldPoint) {
    return std::clamp(worldPoint.x / kReferenceHalfWidth, -1.0f, 1.0f);
}

float Audio::PanAt(Vec3 worldPoint) {
    return PanMapping() ? std::clamp(PanMapping()(worldPoint), -1.0f, 1.0f) : ReferencePan(worldPoint);
}

void Audio::SetPanMapping(std::function<float(Vec3)> mapping) {
    PanMapping() = std::move(mapping);
}

}  // namespace engine
