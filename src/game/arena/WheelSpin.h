#pragma once

namespace zantrope {

// The varied turning both wheel families share: phases of a random target turn and a
// random length, eased towards once a frame. Turns are in degrees a frame, so a wheel
// turns with the frame rate, as the levels were tuned.
struct WheelSpin {
    float minRotationSpeed = 0, maxRotationSpeed = 0;  // degrees a frame; negative turns the other way
    float minRotationTime = 0, maxRotationTime = 0;    // seconds a phase
    float maxAcceleration = 0;                         // lerp factor a frame, 0..1
    float actualRotationTime = 0;                      // length of this phase
    float thisRotationTime = 0;                        // time spent in it
    float rotationSpeed = 0;
    float targetRotationSpeed = 0;
    float speedchang = 1;  // props: scales each newly picked phase speed

    // One frame: the degrees to turn now. The frame that ends a phase picks the next one
    // and does not turn; nothing turns while the game is paused.
    float Step(float dt);
    void PickPhase();
    float GetRotationSpeed() const;
    float GetRotationTime() const;
    // The turn over the next frames without random draws: once this phase ends the
    // wheel is taken to keep the speed it reached (the bot's aim).
    float PredictTurn(int frames, float dt) const;
};

}  // namespace zantrope
