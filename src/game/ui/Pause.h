#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace zantrope {

// The pause screen: the back key toggles it, losing the app's focus pauses at once,
// and its panel resumes or returns to the menu. While paused time stands still and
// the wheels read `isPause` to stop turning.
class Pause : public engine::Component {
public:
    // One for the whole program; a scene without this component keeps the last value.
    static inline bool isPause = false;

    engine::Ref<engine::GameObject> pausePanel;

    ~Pause() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPause();
    // Gives back the time scale pausing found, so a pop-up that froze the level stays frozen.
    void NotPause();
    // Leaves the flag set: the next scene with a pause screen clears it as it starts.
    void toMenu();
    void OnApplicationFocus(bool focus);

private:
    void StopListening();
    int focusListener = 0;
    bool paused = false;
    float resumeTimeScale = 1;
};

}  // namespace zantrope
