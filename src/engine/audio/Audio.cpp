#include "engine/audio/Audio.h"

#include "engine/audio/private/MixerAudioBackend.h"
#include "engine/audio/private/RecordingAudioBackend.h"
#include "engine/base/Log.h"
#include "engine/core/RunState.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace engine {
namespace {

// The device being followed after UseDeviceOrRecording.
struct Following {
    bool on = false;
    // Holds the audio subsystem while on, so device events still come with no device open.
    bool watching = false;
    std::string defaultOutput;  // the default output when the device opened; empty: unknown
    Audio::DeviceOpener opener;
};

void StopFollowing(Following& f) {
    if (f.watching) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    f.watching = false;
    f.on = false;
}

// The run's sound: its backend, what it follows, and where sounds pan.
struct AudioSlot : RunSlot {
    std::unique_ptr<AudioBackend> backend;
    std::function<float(Vec3)> panMapping;
    Following follow;
    uint64_t generation = 1;
    ~AudioSlot() override {
        StopFollowing(follow);
        backend.reset();  // the device closes with the run
    }
};

AudioSlot& Sound() {
    return RunState::Current().Slot<AudioSlot>();
}

std::unique_ptr<AudioBackend>& Current() {
    return Sound().backend;
}

std::function<float(Vec3)>& PanMapping() {
    return Sound().panMapping;
}

Following& Follow() {
    return Sound().follow;
}

uint64_t& Generation() {
    return Sound().generation;
}

void Install(std::unique_ptr<AudioBackend> backend) {
    Current().reset();  // a device closes before the next one opens
    Current() = std::move(backend);
    ++Generation();
}

void StopFollowing() {
    StopFollowing(Follow());
}

// Empty where the driver cannot tell (dummy, disk, some older servers).
std::string DefaultOutputName() {
    char* name = nullptr;
    SDL_AudioSpec deviceFormat{};
    if (SDL_GetDefaultAudioInfo(&name, &deviceFormat, 0) != 0 || !name) return "";
    std::string out = name;
    SDL_free(name);
    return out;
}

// Closes whatever plays now and opens the default output; a recorder when there is none.
void OpenDevice() {
    bool silent = Current() && dynamic_cast<RecordingAudioBackend*>(Current().get());
    // A device closes before the next one opens; a recorder holds nothing and stays until one does.
    if (!silent) Current().reset();
    std::string error;
    std::unique_ptr<AudioBackend> device =
        Follow().opener ? Follow().opener(error) : MixerAudioBackend::Open(error);
    if (device) {
        Follow().defaultOutput = DefaultOutputName();
        if (silent) Log::Info("audio device back; sounds play again");
        Install(std::move(device));
        return;
    }
    // Still none: the recorder and its voices go on, and nothing more is said.
    if (silent) return;
    Log::Info("no audio device ({}); sounds are recorded, not played", error);
    Install(std::make_unique<RecordingAudioBackend>());
}

// Half the width of the reference view (1080 px at 100 px per unit).
constexpr float kReferenceHalfWidth = 5.4f;

}  // namespace

AudioBackend& Audio::Backend() {
    if (!Current()) Current() = std::make_unique<RecordingAudioBackend>();
    return *Current();
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    StopFollowing();
    Install(std::move(backend));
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
    StopFollowing();
    Current().reset();
    Follow().on = true;
    Follow().watching = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    OpenDevice();
}

void Audio::DeviceChanged(AudioDeviceChange change) {
    if (!Follow().on) return;
    bool onDevice = !Recording();
    if (change == AudioDeviceChange::Removed) {
        // SDL reports removals only of devices that are open, so this is ours.
        if (onDevice) OpenDevice();
        return;
    }
    if (!onDevice) {
        OpenDevice();
        return;
    }
    // Devices are announced as the subsystem starts too: move only for a new default.
    std::string now = DefaultOutputName();
    if (!now.empty() && now != Follow().defaultOutput) OpenDevice();
}

void Audio::SetDeviceOpener(DeviceOpener opener) {
    Follow().opener = std::move(opener);
}

uint64_t Audio::BackendGeneration() {
    return Generation();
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
