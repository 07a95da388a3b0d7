#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/base/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class RecordingAudioBackend;

enum class AudioDeviceChange { Added, Removed };

// The process-wide audio backend. Until one is set, sounds go to a recorder.
class Audio {
public:
    static AudioBackend& Backend();
    // Replaces the backend; null puts a fresh recorder in its place. Voices of the
    // old backend end with it.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    // Installs a fresh recorder and returns it (tests, headless runs).
    static RecordingAudioBackend& UseRecording();
    // The current backend if it is a recorder, else null.
    static RecordingAudioBackend* Recording();
    // The audio device; with none, a recorder and one info line saying why. The device
    // is then followed: see DeviceChanged. Any other backend set stops the following.
    static void UseDeviceOrRecording();
    // An output device went away or appeared (SDL's audio device events). The device
    // closes and opens again on the default output, or falls back to a recorder while
    // there is none; a new device brings it back. Sources carry their looping sounds
    // over; one-shots in flight are dropped.
    static void DeviceChanged(AudioDeviceChange change);
    // How the device is opened while following; null: the SDL_mixer device.
    using DeviceOpener = std::function<std::unique_ptr<AudioBackend>(std::string& error)>;
    static void SetDeviceOpener(DeviceOpener opener);
    // Changes whenever the backend is replaced, so voices of the old one are known stale.
    static uint64_t BackendGeneration();

    // Stereo pan (-1..1) of a sound at a world point. The default maps the reference
    // camera's view, x from -5.4 to +5.4, across the screen; drawing may install the
    // real camera's mapping.
    static float PanAt(Vec3 worldPoint);
    static void SetPanMapping(std::function<float(Vec3)> mapping);  // empty: the default
    static float ReferencePan(Vec3 worldPoint);
};

}  // namespace engine
