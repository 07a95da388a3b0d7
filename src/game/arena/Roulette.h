#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "game/arena/Target.h"
#include "game/arena/TargetCell.h"
#include "game/arena/WheelHits.h"
#include "game/arena/WheelSpin.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class CircleCollider2D;
class Light2D;
class LineRenderer;
class SpriteRenderer;
}  // namespace engine

namespace zantrope {

class DateManager;
class PlayController;
struct Specialstagetable;
class ShotRule;
namespace Events {
class Event;
}

// The classic wheel. The big wheel ("Roulette") lays out both wheels from the
// level table and drives the small one ("RouletteSmall") through `smallRou`.
// Varied turning and wheel hits are the parts the challenge wheels share.
class Roulette : public engine::Component, public WheelSpin, public WheelHits {
public:
    enum class BottleType { Bottle1, Bottle2, Bottle3, Bottle4, Bottle5 };

    // Told just before the last piece of a throw level is launched.
    class BeforeBowiBullNum {
    public:
        void Add(std::function<void()> listener) { listeners.push_back(std::move(listener)); }
        void Invoke() const {
            for (auto& l : listeners) l();
        }

    private:
        std::vector<std::function<void()>> listeners;
    };

    float radius = 5;
    float smallradius = 1.5f;
    bool HappyLevel = false;
    engine::TemplateRef targetPrefab;
    engine::TemplateRef BottleControl;  // layout marker for MakeCircle
    engine::Ref<engine::GameObject> RouletteSmall;
    bool complexRotation = false;
    float angularVelocity = 15;  // steady mode, degrees a second
    // The relaxed assist turns every classic wheel at this share of its speed.
    static constexpr float RelaxedPace = 0.8f;
    // The share of its speed the wheel turns at now (the setting applies at once).
    static float Pace();
    std::vector<TargetData> TargetDatas;
    int bottleNum = 0;
    std::shared_ptr<const DateManager> date;
    bool GameIsStart = false;
    int SpaceCount = 12;
    int CrazyBottleNum = 0;
    bool isMoveToTop = false;
    engine::Ref<Roulette> smallRou;
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Ref<engine::SpriteRenderer> IceBgsprite;
    BeforeBowiBullNum beforeBowi;
    engine::Ref<PlayController> controller;
    engine::Ref<ShotRule> gameRule;  // the classic rule
    engine::SpriteRef normeBigRou, normeSmallRou;
    engine::SpriteRef iceBigRou, iceSmallRou;
    int nextIndex = 0;
    engine::Ref<engine::GameObject> Bowi;
    BottleType m_type = BottleType::Bottle1;
    int Circleradius = 0;
    // Draws the twelve slots and the rim while set (a design aid).
    bool showSlots = false;

    static constexpr float RestingHeight = 4.2f;
    static constexpr float ParkedHeight = 15;
    static constexpr const char* ThrownBottlePath = "Prefab/Bottle/Bottle_center";
    static constexpr const char* BowiPath = "Prefab/Bowi";
    static constexpr float ThrowFromX = 7;
    static constexpr float DoubleGunTagDelay = 0.5f;
    static constexpr float DoubleGunTagStartY = -11;
    static constexpr float ThrownSpin = 300;  // degrees a second

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const engine::Collision2D& hit) override;

    void InitGameStart(int level);
    void initSpeed(int level);
    void initLevelType(int leveltype, int level);
    void InitNormolLevel(int level);
    void InitBossLevel(int level);
    void InitCrazyLevel(int level);
    // Special levels: `level` is the Specialstagetable row.
    void initSpactiLevel(int level);
    void InitHappyLevel(int level);
    void InitDoubleGunLevel(int level);
    // Throw level: the next bottle, then the final piece, then nothing.
    void ThrowBottle();
    // Double-gun level: the next target half a second from now.
    void SetDoubleGunTag();
    void DoubleGunTag();
    // The next double-gun target kind: 1 .. n-1 over and over, n being the list's length.
    int ItemPostion(const std::string& targetJson);
    static const char* DoubleTagPath(int item);
    const engine::GameObject* SwitchDoubleTag(int item);
    void BowiBreak();

    static std::vector<TargetGroup> TargesList(const std::string& targetJson);
    // A random permutation of minValue .. maxValue-1.
    static std::vector<int> GetIndexRandomNum(int minValue, int maxValue);
    engine::GameObject* SwitchBottle(int type);
    static const char* BottlePath(int type);

    int TargetCount() const;
    void CleanAllChild();
    void MoveToTopAnim();
    void MoveBackAnim();
    void PropFast();
    void PropSlow();
    void ResetProp();
    void bounce();
    void targetHit(const Events::Event& e);

    void MakeCircle(int Length);
    void Clean();
    void AddTarget(int type);
    void Init() {}

private:
    // Finds the tables and the small wheel once the scene runs (or at first use).
    void Link();
    const DateManager* Tables();
    void RandomSlotLayout(Roulette& wheel, const TargetGroup& group, float r, bool small);
    void EvenLayout(Roulette& wheel, const TargetGroup& group, float r, bool small);
    engine::GameObject* PlaceBottle(Roulette& wheel, int kind, float angle, float r, bool small);
    void NormalOrBoss(int level, size_t bigGroup, size_t smallGroup, bool moveSmall);
    void SetCollider(bool on);
    // The wheel is neither hit nor seen while pieces fly in front of it.
    void HideForSpecialLevel();
    // The special row of the level being played (GameInstance.Level / 5), or null, logged.
    const Specialstagetable* CurrentSpecialRow(const char* use, int& index);
    ShotRule* Rule();
    PlayController* Controller();
    Roulette& SmallForLayout();
    void DrawSlots();

    engine::Ref<engine::GameObject> slotDrawing;
};

}  // namespace zantrope
