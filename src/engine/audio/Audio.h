#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/core/Math.h"

#include <functional>
#include <memory>

namespace engine {

class RecordingAudioBackend;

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
    // The audio device; with none, a recorder and one info line saying why.
    static void UseDeviceOrRecording();

    // Stereo pan (-1..1) of a sound at a world point. The default maps the reference
    // camera's view, x from -5.4 to +5.4, across the screen; drawing may install the
    // real camera's mapping.
    static float PanAt(Vec3 worldPoint);
    static void SetPanMapping(std::function<float(Vec3)> mapping);  // empty: the default
    static float ReferencePan(Vec3 worldPoint);
};

}  // namespace engine
