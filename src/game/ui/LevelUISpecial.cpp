// The HUD's special-level screens.
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/classic/GameRule.h"
#include "game/shooting/PlayController.h"
#include "game/ui/LevelUI.h"

#include <set>
#include <string>

namespace zantrope {
namespace {

// Said once per operation, so a run through a special level stays readable.
void NotBuilt(const char* operation) {
    // The set is a static local, so it lasts for the whole process: a second level or a second
    // LevelUI stays quiet about names already reported.
    static std::set<std::string> said;
    // insert() returns a pair whose second is true only if the name was new. The first "StartTime"
    // logs, and later ones find it in the set and skip the warning.
    if (said.insert(operation).second)
        engine::Log::Warning("LevelUI.{}: special-level screens are not built yet", operation);
}

}  // namespace

void LevelUI::ShowSpecialAnim(int type) {
    time = 3;
    // SetSpecialBullNum reads this value: after type 0 it writes its count, and after any other
    // type it returns at once.
    SpeciclType = type;
    NotBuilt("ShowSpecialAnim");
}

void LevelUI::SpecialAnimEnd() {
    NotBuilt("SpecialAnimEnd");
}

void LevelUI::ShowHappleyAnim() {
    NotBuilt("ShowHappleyAnim");
}

void LevelUI::ShowCrazyAnim() {
    NotBuilt("ShowCrazyAnim");
}

void LevelUI::ShowDoubleGunAnim() {
    NotBuilt("ShowDoubleGunAnim");
}

void LevelUI::ChangeTime() {
    NotBuilt("ChangeTime");
}

void LevelUI::CrazyAnimEnd() {
    NotBuilt("CrazyAnimEnd");
}

void LevelUI::DoubleGunAnimEnd() {
    NotBuilt("DoubleGunAnimEnd");
}

void LevelUI::StartTime() {
    NotBuilt("StartTime");
}

engine::Routine LevelUI::StartBowiTime() {
    NotBuilt("StartBowiTime");
    // This makes the function a coroutine, which is how it can return an engine::Routine. With
    // nothing awaited before it, the routine finishes as soon as it runs.
    co_return;
}

void LevelUI::ChangeValue(float) {
    NotBuilt("ChangeValue");
}

void LevelUI::SetSpecialBullNum(int num) {
    // The count belongs to type 0 alone. In the other types the label keeps the text it had.
    if (SpeciclType != 0) return;
    // The reference is resolved on each call, and an unset label is skipped. A num of 7 reads "x
    // 7".
    if (engine::Text* t = HapplyGunNum.Get()) t->text = "x " + std::to_string(num);
}

void LevelUI::HappyLevelMissBottle(int) {
    NotBuilt("HappyLevelMissBottle");
}

void LevelUI::MissAnim(engine::Image*) {
    NotBuilt("MissAnim");
}

// Writes the bare number with no "x " before it and, unlike SetSpecialBullNum, does not look at
// SpeciclType.
void LevelUI::SetCrazyScord(int num) {
    if (engine::Text* t = CrazyScord.Get()) t->text = std::to_string(num);
}

void LevelUI::SetDoubleGunScord(int num) {
    if (engine::Text* t = DoubleGunScord.Get()) t->text = std::to_string(num);
}

void LevelUI::SetSpecicalContinuouNum(int) {
    NotBuilt("SetSpecicalContinuouNum");
}

void LevelUI::DoSpecialContinuouAnim(engine::Text*, engine::Image*, engine::GameObject*) {
    NotBuilt("DoSpecialContinuouAnim");
}

// Turns two amounts into a fraction: 30 left of 120 gives 0.25. A total of 0 gives an empty bar
// instead of a division by zero. Nothing is clamped here, so 150 of 120 passes on 1.25.
void LevelUI::ChangeLifeSilder(float havelife, float life) {
    DoubleGunLifeSlider(life != 0 ? havelife / life : 0);
}

// Takes a ready fraction, either from ChangeLifeSilder or from a caller that uses the registered
// name.
void LevelUI::DoubleGunLifeSlider(float fill) {
    if (engine::Image* bar = DoubleGunLifeSliderImage.Get()) bar->SetFillAmount(fill);
}

void LevelUI::SetHitLife(float hitLife) {
    if (hitLife == 0)
        if (engine::Text* t = lifeText.Get()) t->text.clear();
}

void LevelUI::ShowScoreAnim() {
    NotBuilt("ShowScoreAnim");
}

void LevelUI::SetSpecialSecord(int, int, int, int) {
    NotBuilt("SetSpecialSecord");
}

void LevelUI::DoAddScordAnim(int) {
    NotBuilt("DoAddScordAnim");
}

engine::Routine LevelUI::AddSecordAnim(int) {
    NotBuilt("AddSecordAnim");
    co_return;
}

void LevelUI::FixAnim() {
    NotBuilt("FixAnim");
}

void LevelUI::ScoreAnimEnd() {
    NotBuilt("ScoreAnimEnd");
}

void LevelUI::Continue() {
    NotBuilt("Continue");
}

void LevelUI::SpecialLevelOverAnim() {
    NotBuilt("SpecialLevelOverAnim");
}

// Each button is looked up on its own, so a missing one does not keep the other from appearing.
void LevelUI::ShowDoubleGunButtons() {
    if (engine::GameObject* left = LeftButton.Get()) left->SetActive(true);
    if (engine::GameObject* right = RightButton.Get()) right->SetActive(true);
}

// The shot itself is the controller's work. A press while there is no rule, or the rule has no
// control yet, is dropped and not kept for later.
void LevelUI::LeftShoot() {
    GameRule* rule = Rule();
    if (rule && rule->control) rule->control->LeftGunShot();
}

void LevelUI::RightShoot() {
    GameRule* rule = Rule();
    if (rule && rule->control) rule->control->RightGunShot();
}

// The names are plain strings, so renaming a C++ method does not change the name it is found by.
// ChangeLifeSilder is not in the list, but DoubleGunLifeSlider is, so a call by name has to supply
// the fraction itself.
void LevelUI::RegisterSpecial(engine::TypeBuilder<LevelUI>& type) {
    type.Method("ShowSpecialAnim", &LevelUI::ShowSpecialAnim);
    type.Method("SpecialAnimEnd", &LevelUI::SpecialAnimEnd);
    type.Method("ShowHappleyAnim", &LevelUI::ShowHappleyAnim);
    type.Method("ShowCrazyAnim", &LevelUI::ShowCrazyAnim);
    type.Method("ShowDoubleGunAnim", &LevelUI::ShowDoubleGunAnim);
    type.Method("ChangeTime", &LevelUI::ChangeTime);
    type.Method("CrazyAnimEnd", &LevelUI::CrazyAnimEnd);
    type.Method("DoubleGunAnimEnd", &LevelUI::DoubleGunAnimEnd);
    type.Method("StartTime", &LevelUI::StartTime);
    type.Method("StartBowiTime", &LevelUI::StartBowiTime);
    type.Method("ChangeValue", &LevelUI::ChangeValue);
    type.Method("SetSpecialBullNum", &LevelUI::SetSpecialBullNum);
    type.Method("HappyLevelMissBottle", &LevelUI::HappyLevelMissBottle);
    type.Method("SetCrazyScord", &LevelUI::SetCrazyScord);
    type.Method("SetDoubleGunScord", &LevelUI::SetDoubleGunScord);
    type.Method("SetSpecicalContinuouNum", &LevelUI::SetSpecicalContinuouNum);
    type.Method("DoubleGunLifeSlider", &LevelUI::DoubleGunLifeSlider);
    type.Method("SetHitLife", &LevelUI::SetHitLife);
    type.Method("ShowScoreAnim", &LevelUI::ShowScoreAnim);
    type.Method("DoAddScordAnim", &LevelUI::DoAddScordAnim);
    type.Method("FixAnim", &LevelUI::FixAnim);
    type.Method("ScoreAnimEnd", &LevelUI::ScoreAnimEnd);
    type.Method("Continue", &LevelUI::Continue);
    type.Method("SpecialLevelOverAnim", &LevelUI::SpecialLevelOverAnim);
    type.Method("ShowDoubleGunButtons", &LevelUI::ShowDoubleGunButtons);
    type.Method("LeftShoot", &LevelUI::LeftShoot);
    type.Method("RightShoot", &LevelUI::RightShoot);
}

}  // namespace zantrope
