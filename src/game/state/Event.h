#pragma once

#include "engine/base/Math.h"

#include <string>
#include <string_view>

// The records that travel on the game's event bus. Each class keys its events by its
// own name (TYPE); payload fields are public and keep 0 or false unless a constructor
// sets them. `Type` is a view: the keys are the classes' constants, and a key made at
// run time (HitTargetEvent's) must outlive the event, which lives for one dispatch.
namespace zantrope::Events {

class Event {
public:
    explicit Event(std::string_view type) : Type(type) {}
    virtual ~Event() = default;

    const std::string_view Type;
};

// The bomb went off.
class BoomEvent : public Event {
public:
    static constexpr std::string_view TYPE = "BoomEvent";
    BoomEvent() : Event(TYPE) {}
};

// A bottle, thrown piece or target is gone: broken, or out of the screen unbroken.
class BottleBreakEvent : public Event {
public:
    static constexpr std::string_view TYPE = "BottleBreakEvent";

    bool isBottleBreak = false;  // no raiser sets it
    bool isHit = false;
    int SpeccialNum = 0;
    int type = 0;

    BottleBreakEvent() : Event(TYPE) {}
    explicit BottleBreakEvent(bool isHit) : Event(TYPE), isHit(isHit) {}
    BottleBreakEvent(int type, bool isHit) : Event(TYPE), isHit(isHit), type(type) {}
    BottleBreakEvent(bool isHit, int SpeccialNum) : Event(TYPE), isHit(isHit), SpeccialNum(SpeccialNum) {}
};

class GameOverEvent : public Event {
public:
    static constexpr std::string_view TYPE = "GameOverEvent";
    GameOverEvent() : Event(TYPE) {}
};

class GameStartEvent : public Event {
public:
    static constexpr std::string_view TYPE = "GameStartEvent";
    GameStartEvent() : Event(TYPE) {}
};

class GameStopEvent : public Event {
public:
    static constexpr std::string_view TYPE = "GameStopEvent";
    GameStopEvent() : Event(TYPE) {}
};

class GunShootEvent : public Event {
public:
    static constexpr std::string_view TYPE = "GunShootEvent";
    GunShootEvent() : Event(TYPE) {}
};

// A bullet hit something: `score` is the hit code (0 wheel, 1 break, 2 crack).
class HitTargetEvent : public Event {
public:
    static constexpr std::string_view TYPE = "HitTargetEvent";

    int score = 0;
    int type = 0;
    // Where the piece that was hit stood, when the sender knows (the HUD shows the first hit there).
    bool hasPosition = false;
    engine::Vec3 position;

    explicit HitTargetEvent(std::string_view type) : Event(type) {}
    explicit HitTargetEvent(int score) : Event(TYPE), score(score) {}
    HitTargetEvent(int score, int type) : Event(TYPE), score(score), type(type) {}
    HitTargetEvent(int score, int type, engine::Vec3 at)
        : Event(TYPE), score(score), type(type), hasPosition(true), position(at) {}
};

// A double-gun target appeared or was hit.
class LifeEvent : public Event {
public:
    static constexpr std::string_view TYPE = "LifeEvent";

    float life = 0;
    float havelife = 0;
    float hitLife = 0;
    int SpeccialNum = 0;
    engine::Vec3 position;

    LifeEvent(float life, float havelife, float hitLife, int SpeccialNum, engine::Vec3 position)
        : Event(TYPE),
          life(life),
          havelife(havelife),
          hitLife(hitLife),
          SpeccialNum(SpeccialNum),
          position(position) {}
};

// A volley's last bullet touched something while none of its bullets hit a breakable piece.
class MissEvent : public Event {
public:
    static constexpr std::string_view TYPE = "MissEvent";
    MissEvent() : Event(TYPE) {}
};

// A speed-up or slow-down bottle broke.
class PropEvent : public Event {
public:
    static constexpr std::string_view TYPE = "PropEvent";
    static constexpr int FAST = 0;
    static constexpr int SLOW = 1;

    int type = 0;

    PropEvent() : Event(TYPE) {}
    explicit PropEvent(int type) : Event(TYPE), type(type) {}
};

// One bullet of the Gatling gun.
class ShotEvent : public Event {
public:
    static constexpr std::string_view TYPE = "ShotEvent";
    static constexpr int FAST = 0;
    static constexpr int SLOW = 1;

    int type = 0;  // no raiser sets it

    ShotEvent() : Event(TYPE) {}
};

class ShowGiftEvent : public Event {
public:
    static constexpr std::string_view TYPE = "ShowGiftEvent";
    ShowGiftEvent() : Event(TYPE) {}
};

// A step of the player's progress that no other event carries, for the achievements:
// `stat` names what moved and `value` is its new figure (a peak such as the combo) or,
// for a running total, how much was added.
class ProgressEvent : public Event {
public:
    static constexpr std::string_view TYPE = "ProgressEvent";

    static constexpr std::string_view Combo = "combo";                        // the combo just reached
    static constexpr std::string_view BoomBreaks = "boomBreaks";              // pieces one bomb broke
    static constexpr std::string_view Level = "level";                        // the level begun, as shown
    static constexpr std::string_view LevelsCleared = "levelsCleared";        // total
    static constexpr std::string_view ThrowCleared = "throwCleared";          // total
    static constexpr std::string_view CrazyCleared = "crazyCleared";          // total
    static constexpr std::string_view DoubleGunTargets = "doubleGunTargets";  // in this level
    static constexpr std::string_view Score = "score";                        // a finished run's score
    static constexpr std::string_view ChallengeWins = "challengeWins";        // total
    static constexpr std::string_view ChallengePassed = "challengePassed";    // a level won or skipped
    static constexpr std::string_view DailyStreak = "dailyStreak";            // days in a row
    static constexpr std::string_view DailyRuns = "dailyRuns";                // total

    std::string stat;
    int value = 0;

    ProgressEvent(std::string_view stat, int value) : Event(TYPE), stat(stat), value(value) {}
};

// Kept for layouts and tools that name it; nothing raises it.
class UpdateUIScoreEvent : public Event {
public:
    static constexpr std::string_view TYPE = "UpdateUIScoreEvent";
    UpdateUIScoreEvent() : Event(TYPE) {}
};

}  // namespace zantrope::Events
