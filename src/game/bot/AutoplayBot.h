#pragma once

#include "engine/base/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/base/Random.h"
#include "game/bot/AutoplayConfig.h"
#include "game/bot/AutoplayGoal.h"
#include "game/bot/ShotPredictor.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Button;
class InputSystem;
}  // namespace engine

namespace zantrope {

class BaseRule;
class Controller;
class GameRule;
class GunBase;
class PlayController;

// The demo player, soak driver and difficulty meter: plays only as a finger would,
// by taps on the input system at screen points. It presses the screens' buttons to
// start and go on, fires when the gun's aim will meet a piece once the wheel has
// turned for the bullet's flight, reaches for props now and then, and otherwise
// waits. Every draw goes through the engine's seeded random source, so a seeded
// run repeats. Skill 1 plays as well as it can; lower skill lets good moments go
// and mistimes shots on purpose.
class AutoplayBot : public engine::WorldSystem {
public:
    int Order() const override { return engine::SystemOrder::Player; }
    AutoplayBot(engine::InputSystem& input, AutoplayConfig config, float skill);

    // Adds a bot to `world`, which must already have its input system; the skill is
    // the file's default when negative. Null, with the reason logged, when the
    // settings file cannot be read.
    static AutoplayBot* Install(engine::World& world, float skill = -1);

    void AfterLateUpdate() override;

    AutoplayConfig& Config() { return config; }
    float Skill() const { return skill; }
    void SetSkill(float s);
    // A bot set aside lifts its finger and leaves the screen alone.
    void SetEnabled(bool on) { enabled = on; }
    void SetGoal(std::unique_ptr<AutoplayGoal> g) { goal = std::move(g); }
    AutoplayGoal* Goal() const { return goal.get(); }
    // The finger goes down at `from`, moves to `to` over `frames` frames and lifts.
    void Swipe(engine::Vec2 from, engine::Vec2 to, int frames);
    // The phone's back button.
    void Back();
    int Taps() const { return taps; }
    int Presses() const { return presses; }
    int Presses(const std::string& button) const;

    // The reference-screen point a finger would tap to press `button`, if the button is
    // shown, takes presses and no other control covers its middle.
    static bool PressPoint(const engine::Button& button, engine::Vec2& out);
    // Whether a tap at this reference point reaches no control.
    static bool FreeOfControls(engine::Vec2 at);

private:
    // The bot's own dice: its draws must not move the game's, or a run it played would not
    // play the same again from its input and seed (a recording, the best run).
    float Roll(float min, float max);
    float Roll() { return Roll(0, 1); }
    int Frames(AutoplayConfig::Range r);
    engine::Random::Snapshot dice{};

    enum class FingerUse { None, Tap, Hold, Swipe };

    void Down(engine::Vec2 at, FingerUse use, int frames);
    void Up();
    bool PressButtons();
    void ChooseProps();
    // The gun the finger fires, in either scene, and which pieces a shot may strike.
    struct Hand {
        GunBase* gun = nullptr;
        bool playing = false;  // touches fire it now
        ShotPredictor::Wanted wanted;
        float safeMargin = 0;  // metres to each side a miss must find no unwanted piece
        float aimMargin = -1;  // metres the aim is widened by; below 0 the config's
    };
    Hand CurrentHand();
    void Shoot();
    // The double-gun level: its two fire buttons, whichever gun's aim will meet the target.
    void ShootTwoGuns(PlayController& pc);
    // Times each normal level from its start to its end, with the longest wait between
    // moments when a shot would meet a piece, for the difficulty report.
    void WatchLevel();
    void Publish() const;

    engine::InputSystem& input;
    AutoplayConfig config;
    float skill;
    bool enabled = true;

    // The one finger.
    FingerUse finger = FingerUse::None;
    engine::Vec2 fingerAt;
    int fingerFrames = 0;
    engine::Vec2 swipeStep;
    std::unique_ptr<AutoplayGoal> goal;

    // The button being looked at before its press.
    engine::Ref<engine::Button> watching;
    engine::Vec2 watchedAt;
    float watched = 0, watchFor = 0;
    engine::Ref<engine::Button> lastPressed;
    int pressedInARow = 0;
    std::map<std::string, float> restUntil;  // buttons given up on, until this real time
    float clock = 0;                         // real seconds the bot has run

    // Play.
    engine::Ref<GameRule> rule;
    engine::Ref<PlayController> controller;
    engine::Ref<Controller> challenge;
    bool saidIdle = false;  // a challenge mode the bot does not play yet, said once
    float sinceShot = 1e9f;
    bool wasAligned = false, declined = false;
    int mistimedIn = -1;  // frames to a mistimed shot; -1: none waiting
    struct InFlight {
        engine::Ref<engine::GameObject> piece;
        long long arrives;  // frame
    };
    std::vector<InFlight> inFlight;  // shots on their way, so a piece is not shot twice
    long long frame = 0;
    int levelSeen = -1;
    int nextGun = 0;                   // double-gun level: 0 left, 1 right
    std::map<size_t, bool> propTried;  // prop rule -> rolled this level
    std::string wantedProp;
    float wantedAt = 0;

    int taps = 0, presses = 0, declinedShots = 0, mistimedShots = 0;
    std::map<std::string, int> pressedButtons;

    // The normal level being watched.
    struct LevelWatch {
        int level = -1;  // as shown; -1: none
        float start = 0, lastChance = 0, longestWait = 0;
    } watch;
    struct LevelFigures {
        int level;
        float seconds, longestWait;
        int banked;  // bullets left when it ended
        bool cleared;
    };
    std::vector<LevelFigures> levels;
};

}  // namespace zantrope
