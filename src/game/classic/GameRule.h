#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/classic/ComboCounter.h"
#include "game/classic/PropStock.h"
#include "game/classic/ShotCounter.h"
#include "game/shooting/ShotRule.h"
#include "game/state/PlayTally.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace zantrope {

class DateManager;
class GunBase;
class ILevelUI;
class PlayController;
class Roulette;
namespace Events {
class BoomEvent;
class BottleBreakEvent;
class LifeEvent;
class MissEvent;
class PropEvent;
class ShotEvent;
}  // namespace Events

// The referee of the classic run: sets each level up from the level table,
// counts bullets and pieces, ends levels, slots a special level in after every
// fifth, scores hits and combos, runs the props and the gift and gun draws, and
// keeps a snapshot of the run so it can be continued. The counting lives in plain parts
// the challenge rules share; the named fields below are views into them.
class GameRule : public ShotRule {
public:
    // The HUD as the rule holds it: reads as absent once the HUD's object is gone.
    class HudRef {
    public:
        HudRef& operator=(ILevelUI* hud) {
            ui = hud;
            life.reset();
            return *this;
        }
        void Watch(std::shared_ptr<engine::LifeToken> token) { life = std::move(token); }
        explicit operator bool() const { return ui && (!life || life->alive); }
        ILevelUI* operator->() const { return ui; }

    private:
        ILevelUI* ui = nullptr;
        std::shared_ptr<engine::LifeToken> life;
    };

    ShotCounter shot;
    ComboCounter combo;
    PropStock props;

    int& BullNum = shot.BullNum;  // negative: unlimited, shown as "∞"
    engine::Ref<Roulette> roulette;
    engine::Ref<PlayController> control;
    // The level HUD; one given before the rule starts is kept.
    HudRef UI;
    int BottleNum = 0;
    int& ContinuouNum = combo.ContinuouNum;
    int MissBottleNum = 0;
    bool& isShootOn = combo.isShootOn;
    std::string canvasPath = "Prefab/UICanvas";
    bool isGameing = true;
    bool isSpaiclLevel = false;
    std::shared_ptr<const DateManager> date;
    int SpecialAllButtleNum = 0;
    int& SpecialBullnum = shot.SpecialBullnum;
    int& SpecialContinuou = combo.SpecialContinuou;
    int SpecialBottleNum = 0;
    int SpecialBowiNum = 0;
    int SpecialScord = 0;
    int SpecialTagScord = 0;
    int BeforeBowiNum = 0;
    int& SpeicaGunlBull = shot.SpeicaGunlBull;
    bool canShowGunExpired = false;
    bool& isGameOver = shot.isGameOver;
    bool WaitPopClose = false;
    engine::Ref<engine::GameObject> leftGunPositon;
    engine::Ref<engine::GameObject> rightGunPositon;
    int testGuntype = 0;

    static constexpr int SnapshotEveryFrames = 200;
    static constexpr float PropSeconds = 10;
    static constexpr float MissEndDelay = 0.5f;

    GameRule() = default;
    GameRule(const GameRule& other);
    GameRule& operator=(const GameRule&) = delete;
    ~GameRule() override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Level set-up and flow.
    void init();
    void NextLevel();
    void ToNextLevel();
    bool CheckIsGameOver() override;
    bool IsBottleEmpty();
    bool IsBullEmpty();
    void GameOver();
    void initSpaicLevel();
    void InitDoubleGun() override;
    bool IsGameing() const override { return isGameing; }
    void StartHapplyLevel();
    void Shoot() override;
    void Shoot(const Events::ShotEvent& e);

    // Scoring and combos.
    void isShootOnBottle() override;
    void AddSecord(int s) override;
    void AddContinuouNum();
    void AddSpecialContinuouNum();
    void resetCountinuo(const Events::MissEvent& e);
    void ReportContinue();
    void isBreakOneBottle(const Events::BottleBreakEvent& e);
    void MissSpecialLevelGameOver();
    void SetBowiBeforeBullNum();
    void BreakBowi();
    void HitDoubleGunTag(const Events::LifeEvent& e);

    // Props, gifts and guns.
    void BoomBottles(const Events::BoomEvent& e);
    void RunProp(const Events::PropEvent& e);
    void ResetProp();
    void SetUnuseButtle();
    void StopInfiniteBull();
    void UseLaser();
    void SetGift();
    void GetGun();
    static int ChooseRandom(const std::vector<float>& probs);
    void SetGun(GunBase* gun);
    void getTestGun();
    void AddBull(int num);
    void AddBullet();
    void ShowUnuseButtle();
    void ShowBombUI();
    void ShowLaserUI();
    void GetChallenge();

    // The resume snapshot in the preference store.
    void SaveSnapshot() const;

private:
    void Listen(bool on);
    void StopWheels();
    // Any bullet of the player's still flying.
    static bool BulletsInFlight();
    void ShowNextLevelCard(int row);
    void Report();
    static void Publish(const PlayTally& tally, const PlayTally::Counts& all);
    // This scene's counts, as the tally adds them up.
    PlayTally::Counts Counts() const;
    // The program's tally: the game state's, or the rule's own without one.
    PlayTally& Tally();

    bool listening = false;
    // A level of this scene has been set up: before that the stored snapshot is still the
    // run's, and the opening card must not overwrite it with the level before the saved one.
    bool levelSetUp = false;
    // The level's row gives unlimited bullets: infinite bullets ending must not limit it.
    bool unlimitedRow = false;
    // The last bottle's hit was counted with its break, before the level ended; its own
    // hit report, which follows, is not counted again.
    bool lastHitCounted = false;
    // Run figures for --report.
    int hits = 0, levelsCleared = 0, gameOvers = 0;
    int doubleGunTargets = 0;            // targets destroyed in this double-gun level
    std::array<int, 3> specialLevels{};  // special levels begun, by kind: throw, crazy, double gun
    PlayTally ownTally;
    int runIndex = -1;  // this scene's entry in the tally's runs
    bool lost = false;  // the last end check lost the level (a relive plays on)
};

}  // namespace zantrope
