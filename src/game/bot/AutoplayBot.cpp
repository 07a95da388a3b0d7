#include "game/bot/AutoplayBot.h"

#include "engine/app/RunReport.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/Time.h"
#include "engine/core/GameObject.h"
#include "engine/data/DataError.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/arena/Target.h"
#include "game/bot/ShotPredictor.h"
#include "game/challenge/AccurateRule.h"
#include "game/challenge/ChaosRule.h"
#include "game/challenge/ChoseHitRule.h"
#include "game/challenge/ContinueRule.h"
#include "game/challenge/Controller.h"
#include "game/challenge/FortRule.h"
#include "game/classic/GameRule.h"
#include "game/shooting/GunBase.h"
#include "game/shooting/PlayController.h"
#include "game/state/GameInstance.h"
#include "game/state/Names.h"
#include "game/ui/Pause.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace zantrope {
namespace {

// Real seconds a button the bot gave up on is left alone.
constexpr float kRestSeconds = 10;
// Real seconds a wanted prop's button may stay out of reach before the wish is dropped.
constexpr float kPropPatience = 3;
// A button that moves more than this (reference pixels) is still sliding in.
constexpr float kStillPixels = 4;
// A classic miss only costs a bullet: a shot whose middle meets a piece will do, as the
// bullet's own width covers the aim's error. A wider aim let a fast wheel's last bottle
// pass over the gun for turn after turn unshot.
constexpr float kClassicAim = 0;
// How far to each side, in aim margins, a shot that misses must find no forbidden piece
// where a miss can lose the level.
constexpr float kCarefulAim = 3;

// Maps between window pixels, which the UI raycast uses, and the reference points that input
// events carry. It is fitted afresh on each call, so a resized window is followed; without a UI
// system the reference size stands in.
engine::Letterbox Screen() {
    engine::UiSystem* ui = engine::UiSystem::Current();
    engine::Vec2 size =
        ui ? ui->ScreenSize() : engine::Vec2{engine::kReferenceWidth, engine::kReferenceHeight};
    return engine::Letterbox::Fit(static_cast<int>(size.x), static_cast<int>(size.y));
}

// Seen: no group above fades it out.
bool Visible(const engine::GameObject& go) {
    // Alphas multiply up the tree, so two groups at 0.7 give 0.49 and the object counts as hidden.
    // Disabled groups are passed over.
    float alpha = 1;
    for (const engine::GameObject* p = &go; p; p = p->Parent())
        if (auto* g = p->GetComponent<engine::CanvasGroup>(); g && g->enabled()) alpha *= g->alpha;
    return alpha > 0.5f;
}

// What takes a press on this object: the first pointer handler on it or above it.
const engine::Component* NearestHandler(const engine::GameObject& go) {
    // Disabled handlers are skipped and the walk goes on upwards. A label inside a button
    // therefore leads to the button; null means that nothing takes the press.
    for (const engine::GameObject* p = &go; p; p = p->Parent())
        for (auto& c : p->Components())
            if (dynamic_cast<const engine::PointerHandler*>(c.get()) && c->enabled()) return c.get();
    return nullptr;
}

// Hits still needed by the pieces on the wheels.
int HitsLeft() {
    int hits = 0;
    // TargetType serves as the number of hits a piece still takes; negative values add nothing.
    for (Target* t : engine::FindObjectsOfType<Target>())
        if (t->gameObject().activeInHierarchy() && !t->IsDestroying()) hits += std::max(t->TargetType, 0);
    return hits;
}

template <typename T>
T* Named(engine::Ref<T>& cache, std::string_view name) {
    if (!cache)
        if (engine::GameObject* go = engine::GameObject::Find(name)) cache.Reset(go->GetComponent<T>());
    return cache.Get();
}

}  // namespace

AutoplayBot::AutoplayBot(engine::InputSystem& input, AutoplayConfig config, float skill)
    : input(input), config(std::move(config)), skill(std::clamp(skill, 0.0f, 1.0f)) {
    // From the run's seed, so a seeded bot plays the same every time.
    uint64_t x = ~engine::Random::SeedValue();
    for (auto& s : dice) {
        uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        s = z ^ (z >> 31);
    }
    Publish();
}

float AutoplayBot::Roll(float min, float max) {
    const engine::Random::Snapshot game = engine::Random::CurrentState();
    engine::Random::Restore(dice);
    const float value = engine::Random::Range(min, max);
    dice = engine::Random::CurrentState();
    engine::Random::Restore(game);
    return value;
}

int AutoplayBot::Frames(AutoplayConfig::Range r) {
    return std::max(1, static_cast<int>(std::lround(Roll(r.min, r.max))));
}

AutoplayBot* AutoplayBot::Install(engine::World& world, float skill) {
    // The bot keeps a reference to this system, so the system has to outlive it.
    auto* input = world.GetSystem<engine::InputSystem>();
    if (!input) {
        engine::Log::Error("autoplay: the world has no input system to play through");
        return nullptr;
    }
    AutoplayConfig config;
    // Settings are read before the bot is added, so a bad file leaves the world unchanged.
    try {
        config = AutoplayConfig::Load();
    } catch (const engine::DataError& e) {
        engine::Log::Error("autoplay: {}", e.what());
        return nullptr;
    }
    if (skill < 0) skill = config.defaultSkill;
    return static_cast<AutoplayBot*>(&world.AddSystem(std::make_unique<AutoplayBot>(*input, config, skill)));
}

void AutoplayBot::SetSkill(float s) {
    skill = std::clamp(s, 0.0f, 1.0f);
    Publish();
}

int AutoplayBot::Presses(const std::string& button) const {
    // Uses find because indexing the map would add an entry; a button not yet pressed counts 0.
    auto it = pressedButtons.find(button);
    return it == pressedButtons.end() ? 0 : it->second;
}

// Writes the point only on success. The button's middle is turned into a window pixel, tested with
// a raycast, and turned back into a reference point for the input event.
bool AutoplayBot::PressPoint(const engine::Button& button, engine::Vec2& out) {
    if (!button.IsActiveAndEnabled() || !button.IsInteractable() || button.IsDestroying()) return false;
    const engine::GameObject& go = button.gameObject();
    auto* rect = go.GetComponent<engine::RectTransform>();
    engine::Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    engine::UiSystem* ui = engine::UiSystem::Current();
    if (!canvas || !ui || !Visible(go)) return false;
    const engine::Vec2 middle = rect->CanvasRect().Center();
    const engine::Letterbox box = Screen();
    engine::Vec2 pixel;
    // An overlay canvas maps straight to window pixels. Other canvases go through the world and
    // the main camera, whose result is in reference units, so without a camera they cannot be
    // pressed.
    if (canvas->IsOverlay()) {
        pixel = canvas->CanvasToScreen(middle);
    } else {
        const engine::Camera* camera = engine::Camera::main();
        if (!camera) return false;
        pixel = box.ReferenceToWindow(
            camera->WorldToScreenPoint(engine::Vec3(canvas->CanvasToWorld(middle))).XY());
    }
    // A finger there must reach this button, not whatever lies over it.
    engine::Graphic* top = ui->Raycast(pixel);
    if (!top || NearestHandler(top->gameObject()) != &button) return false;
    out = box.WindowToReference(pixel);
    return true;
}

// Stricter than a search for buttons: whatever graphic the raycast returns makes the point taken,
// with or without a handler. With no UI system every point is free.
bool AutoplayBot::FreeOfControls(engine::Vec2 at) {
    engine::UiSystem* ui = engine::UiSystem::Current();
    return !ui || !ui->Raycast(Screen().ReferenceToWindow(at));
}

// The frame count is run down by AfterLateUpdate, which then calls Up. Both events use pointer 0,
// so they belong to one finger.
void AutoplayBot::Down(engine::Vec2 at, FingerUse use, int frames) {
    input.Push({engine::InputEventType::Down, 0, at, {}});
    finger = use;
    fingerAt = at;
    fingerFrames = frames;
}

void AutoplayBot::Swipe(engine::Vec2 from, engine::Vec2 to, int frames) {
    frames = std::max(1, frames);
    Down(from, FingerUse::Swipe, frames);
    swipeStep = (to - from) * (1.0f / static_cast<float>(frames));
}

void AutoplayBot::Back() {
    input.Push({engine::InputEventType::Back, 0, {}, {}});
}

void AutoplayBot::Up() {
    // Lifted where it went down, so the press does not turn into a drag.
    input.Push({engine::InputEventType::Up, 0, fingerAt, {}});
    finger = FingerUse::None;
}

void AutoplayBot::AfterLateUpdate() {
    clock += engine::Time::unscaledDeltaTime;
    frame += 1;
    WatchLevel();
    if (!enabled) {
        if (finger != FingerUse::None) Up();
        return;
    }
    sinceShot += engine::Time::deltaTime;
    if (finger == FingerUse::Tap) {
        if (--fingerFrames <= 0) Up();
        return;
    }
    if (finger == FingerUse::Swipe) {
        fingerAt = fingerAt + swipeStep;
        input.Push({engine::InputEventType::Move, 0, fingerAt, {}});
        if (--fingerFrames <= 0) Up();
        return;
    }
    if (finger == FingerUse::Hold) {
        // The stream goes on while the aim meets pieces.
        Hand hand = CurrentHand();
        if (--fingerFrames <= 0 &&
            (!hand.gun || !hand.playing ||
             !ShotPredictor::Predict(*hand.gun, 0, engine::Time::deltaTime, hand.wanted).meets))
            Up();
        return;
    }
    if (goal && goal->Steer(*this)) return;
    if (PressButtons()) return;
    ChooseProps();
    Shoot();
}

bool AutoplayBot::PressButtons() {
    engine::Button* found = nullptr;
    engine::Vec2 at;
    std::vector<engine::Button*> shown = engine::FindObjectsOfType<engine::Button>();
    auto look = [&](const std::string& name) {
        if (auto rest = restUntil.find(name); rest != restUntil.end() && rest->second > clock) return false;
        for (engine::Button* b : shown)
            if (b->gameObject().name == name && PressPoint(*b, at)) {
                found = b;
                return true;
            }
        return false;
    };
    // A prop wanted as a level opens waits for the level card to clear off its button.
    if (!wantedProp.empty() && !look(wantedProp) && clock - wantedAt > kPropPatience) wantedProp.clear();
    if (!found && goal)
        for (const std::string& name : goal->Buttons())
            if (look(name)) break;
    if (!found)
        for (const std::string& name : config.buttons)
            if (look(name)) break;
    if (!found) {
        watching.Reset();
        return false;
    }
    if (watching.Get() != found || (at - watchedAt).Length() > kStillPixels) {
        // Looked at first, as a player reads a screen before pressing on.
        watching.Reset(found);
        watchedAt = at;
        watched = 0;
        watchFor = Roll(config.buttonDelay.min, config.buttonDelay.max);
        return true;
    }
    watched += engine::Time::unscaledDeltaTime;
    if (watched < watchFor) return true;
    const std::string& name = found->gameObject().name;
    pressedInARow = lastPressed.Get() == found ? pressedInARow + 1 : 1;
    lastPressed.Reset(found);
    if (pressedInARow > config.stuckPresses) {
        // It does nothing when pressed: leave it and play on.
        engine::Log::Warning("autoplay: \"{}\" stays after {} presses; leaving it for a while", name,
                             config.stuckPresses);
        restUntil[name] = clock + kRestSeconds;
        pressedInARow = 0;
        watching.Reset();
        return false;
    }
    const engine::Vec2 jitter{Roll(-6.0f, 6.0f), Roll(-6.0f, 6.0f)};
    Down(at + jitter, FingerUse::Tap, Frames(config.holdFrames));
    if (name == wantedProp) wantedProp.clear();
    presses += 1;
    pressedButtons[name] += 1;
    watching.Reset();
    Publish();
    return true;
}

void AutoplayBot::ChooseProps() {
    GameRule* r = Named(rule, ObjectNames::GameRule);
    GameInstance* game = GameInstance::instance;
    if (!r || !game || !r->isGameing || r->isSpaiclLevel || config.props.empty()) return;
    if (game->Level != levelSeen) {
        levelSeen = game->Level;
        propTried.clear();
    }
    for (size_t i = 0; i < config.props.size(); ++i) {
        const AutoplayConfig::PropRule& prop = config.props[i];
        if (propTried[i]) continue;
        bool moment = false;
        switch (prop.when) {
            case AutoplayConfig::PropRule::When::LevelStart:
                moment = r->BottleNum > 0;
                break;
            case AutoplayConfig::PropRule::When::FewBullets:
                moment = r->BullNum > 0 && r->BullNum < HitsLeft();
                break;
            case AutoplayConfig::PropRule::When::LastBullets:
                moment = r->BullNum > 0 && r->BullNum <= 2 && r->BottleNum > 0;
                break;
        }
        if (!moment) continue;
        propTried[i] = true;
        if (Roll() < prop.chance) {
            wantedProp = prop.button;
            wantedAt = clock;
            return;
        }
    }
}

AutoplayBot::Hand AutoplayBot::CurrentHand() {
    Hand hand;
    if (PlayController* pc = Named(controller, ObjectNames::PlayController)) {
        hand.gun = pc->gunShoot.Get();
        GameRule* r = Named(rule, ObjectNames::GameRule);
        hand.playing = pc->_gameStatus == PlayController::GameStatus::Playing && (!r || r->isGameing);
        hand.aimMargin = kClassicAim;
        return hand;
    }
    if (!challenge) challenge.Reset(engine::FindObjectOfType<Controller>());
    Controller* c = challenge.Get();
    if (!c) return hand;
    BaseRule* rule = c->gameRule.Get();
    if (!rule) {
        GameInstance* game = GameInstance::instance;
        if (!saidIdle && game && game->ChallengeType) {
            saidIdle = true;
            engine::Log::Info("autoplay: stageID {} has no mode the bot can play; it leaves the level alone",
                              game->ChallengeType->stageID);
        }
        return hand;
    }
    hand.gun = c->gunShoot.Get();
    hand.playing = c->_gameStatus == Controller::GameStatus::Playing && rule->isGameing;
    // Every mode punishes a miss (a wrong bottle, a wheel hit, a lost shot): well-centred
    // shots only, and a miss must not fly on into a piece the mode forbids.
    hand.safeMargin = kCarefulAim * config.aimMargin;
    if (auto* choseHit = dynamic_cast<ChoseHitRule*>(rule)) {
        // Only a goal bottle still needed: any other bottle in the bullet's way loses.
        engine::Ref<ChoseHitRule> judge = choseHit;
        hand.wanted = [judge](const engine::GameObject& piece) {
            const Target* t = piece.GetComponent<Target>();
            return judge && t && judge->CheckIsHitBottle(t->TargetSoundType);
        };
    } else if (dynamic_cast<AccurateRule*>(rule)) {
        // Green bottles only: a death bottle hit loses.
        hand.wanted = [](const engine::GameObject& piece) {
            const Target* t = piece.GetComponent<Target>();
            return t && t->TargetSoundType == AccurateRule::Green;
        };
    } else if (auto* chaos = dynamic_cast<ChaosRule*>(rule); chaos && chaos->BullNum <= 0) {
        hand.playing = false;  // no ammunition left: a shot could only lose
    } else if (dynamic_cast<ContinueRule*>(rule) || chaos) {
        // A bullet that misses strikes the wheel (Continue loses) or is a shot lost (Chaos):
        // only shots whose whole width meets a bottle. Naming the wanted pieces makes the
        // aim fit the turn to the bullet's flight: a bottle that reaches the line only after
        // the bullet has passed is no shot. No bottle is forbidden, so no safe margin.
        hand.aimMargin = 1.5f * config.aimMargin;
        hand.wanted = [](const engine::GameObject& piece) { return piece.GetComponent<Target>() != nullptr; };
        hand.safeMargin = 0;
    } else if (dynamic_cast<FortRule*>(rule)) {
        // Against the clock: a speed-up bottle only shortens the fort's stretches in the line
        // of fire. A miss costs nothing but time.
        hand.wanted = [](const engine::GameObject& piece) {
            const Target* t = piece.GetComponent<Target>();
            return t && !t->isFastSpeed;
        };
        hand.safeMargin = 0;
    }
    return hand;
}

void AutoplayBot::Shoot() {
    if (PlayController* pc = Named(controller, ObjectNames::PlayController)) {
        GameInstance* game = GameInstance::instance;
        if (game && game->isDoubleGunGame) {
            ShootTwoGuns(*pc);
            return;
        }
    }
    const Hand hand = CurrentHand();
    GunBase* gun = hand.gun;
    if (!gun || !hand.playing) return;
    if (engine::Time::timeScale <= 0 || Pause::isPause || sinceShot < config.shotGap) return;
    const engine::Vec2* point = nullptr;
    for (const engine::Vec2& p : config.firePoints)
        if (FreeOfControls(p)) {
            point = &p;
            break;
        }
    if (!point) return;

    const bool stream = gun->GunName == GunBase::GATLING_NAME;
    auto fire = [&] {
        Down(*point, stream ? FingerUse::Hold : FingerUse::Tap, Frames(config.holdFrames));
        sinceShot = 0;
        taps += 1;
        Publish();
    };
    const float margin = hand.aimMargin >= 0 ? hand.aimMargin : config.aimMargin;
    const ShotPredictor::Aim aim = ShotPredictor::Predict(*gun, margin, engine::Time::deltaTime, hand.wanted, hand.safeMargin);
    if (mistimedIn >= 0) {
        // Late, and past the moment: the shot goes where the piece has left.
        if (mistimedIn > 0) mistimedIn -= 1;
        if (mistimedIn == 0 &&
            !ShotPredictor::Predict(*gun, 4 * config.aimMargin, engine::Time::deltaTime, hand.wanted)
                 .grazes) {
            mistimedIn = -1;
            fire();
        }
        return;
    }
    std::erase_if(inFlight, [&](const InFlight& f) { return !f.piece || f.arrives < frame; });
    bool aligned = aim.meets;
    if (aligned && !stream) {
        // A piece with enough bullets already on their way to it needs no more.
        int coming = 0;
        for (const InFlight& f : inFlight) coming += f.piece.Get() == aim.piece ? 1 : 0;
        const Target* target = aim.piece->GetComponent<Target>();
        if (coming >= (target ? std::max(target->TargetType, 1) : 1)) aligned = false;
    }
    if (!aligned) {
        wasAligned = declined = false;
        return;
    }
    if (!wasAligned) {
        wasAligned = true;
        // A weaker player lets chances go and fires late; each chance is judged once.
        const float roll = Roll(), weakness = 1 - skill;
        if (roll < weakness * config.declineChance) {
            declined = true;
            declinedShots += 1;
        } else if (roll < weakness * (config.declineChance + config.mistimeChance)) {
            mistimedIn = Frames(config.mistimeFrames);
            mistimedShots += 1;
            Publish();
            return;
        }
    }
    if (declined) return;
    fire();
    const float speed = std::max(ShotPredictor::BulletSpeed(*gun), 1.0f);
    inFlight.push_back(
        {engine::Ref<engine::GameObject>(aim.piece),
         frame + ShotPredictor::LatencyFrames + 2 +
             static_cast<long long>(aim.distance / (speed * std::max<float>(engine::Time::deltaTime, 1e-4f)))});
}

void AutoplayBot::ShootTwoGuns(PlayController& pc) {
    if (GameRule* r = Named(rule, ObjectNames::GameRule); r && !r->isGameing) return;
    if (engine::Time::timeScale <= 0 || Pause::isPause || sinceShot < config.shotGap) return;
    // A player mashes when nothing has come into the sights for a while.
    constexpr float kPatience = 1.5f;
    const std::vector<engine::Button*> buttons = engine::FindObjectsOfType<engine::Button>();
    for (int k = 0; k < 2; ++k) {
        const int side = (nextGun + k) % 2;
        GunBase* gun = side == 0 ? pc.LeftgunShoot.Get() : pc.RightgunShoot.Get();
        const char* name = side == 0 ? "LeftShootButton" : "RightShootButton";
        engine::Vec2 at;
        bool shown = false;
        for (engine::Button* b : buttons)
            if (b->gameObject().name == name && PressPoint(*b, at)) {
                shown = true;
                break;
            }
        if (!gun || !shown) continue;
        const bool sighted = ShotPredictor::Predict(*gun, 0, engine::Time::deltaTime).grazes;
        // A weaker player fires a gun whose sights are off now and then.
        const bool careless = Roll() < (1 - skill) * config.mistimeChance * 0.05f;
        if (!sighted && !careless && sinceShot < kPatience) continue;
        Down(at, FingerUse::Tap, Frames(config.holdFrames));
        nextGun = 1 - side;
        sinceShot = 0;
        taps += 1;
        pressedButtons[name] += 1;
        Publish();
        return;
    }
}

void AutoplayBot::WatchLevel() {
    GameRule* r = Named(rule, ObjectNames::GameRule);
    GameInstance* game = GameInstance::instance;
    const float now = engine::Time::time;
    const bool inPlay = r && game && r->isGameing && !r->isSpaiclLevel && r->BottleNum > 0;
    if (watch.level >= 0 && (!r || !r->isGameing || game->Level + 1 != watch.level)) {
        // Ended: cleared when no piece is left, otherwise lost or left.
        const bool cleared = r && r->BottleNum == 0;
        watch.longestWait = std::max(watch.longestWait, now - watch.lastChance);
        // Infinite bullets and unlimited levels show -1; the bullets kept meanwhile are the
        // run's.
        const int banked = !r ? 0 : r->BullNum >= 0 ? r->BullNum : game ? std::max(game->BullNum, 0) : 0;
        levels.push_back({watch.level, now - watch.start, watch.longestWait, banked, cleared});
        watch.level = -1;
        Publish();
    }
    if (!inPlay) return;
    if (watch.level < 0) watch = {game->Level + 1, now, now, 0};
    PlayController* pc = Named(controller, ObjectNames::PlayController);
    GunBase* gun = pc ? pc->gunShoot.Get() : nullptr;
    if (gun && ShotPredictor::Predict(*gun, kClassicAim, engine::Time::deltaTime).meets) {
        watch.longestWait = std::max(watch.longestWait, now - watch.lastChance);
        watch.lastChance = now;
    }
}

void AutoplayBot::Publish() const {
    engine::RunReport::Set("botSkill", std::round(static_cast<double>(skill) * 100) / 100);
    engine::RunReport::Set("botTaps", taps);
    engine::RunReport::Set("botPresses", presses);
    engine::RunReport::Set("botDeclinedShots", declinedShots);
    engine::RunReport::Set("botMistimedShots", mistimedShots);
    engine::RunReport::Set("botButtons", pressedButtons);
    nlohmann::json figures = nlohmann::json::array();
    auto tenth = [](float v) { return std::round(static_cast<double>(v) * 10) / 10; };
    for (const LevelFigures& f : levels)
        figures.push_back({{"level", f.level},
                           {"seconds", tenth(f.seconds)},
                           {"longestWait", tenth(f.longestWait)},
                           {"banked", f.banked},
                           {"cleared", f.cleared}});
    engine::RunReport::Set("botLevels", std::move(figures));
}

}  // namespace zantrope
