/*
 * Waits each frame for the typed code or the touch gesture and then shows a panel whose button
 * groups take turns on one canvas. ShowMenu is the common way in for Start, Update and outside
 * callers, and it checks the code setting itself. The panel's buttons call the public methods by
 * registered name; the variants ending in At first turn a path into an object through PanelObject
 * and then run the same method. The level buttons are built when their group is first shown, and
 * the immortal flag is the state that other code can read.
 */
#include "kestrix/game/GameCheats.h"

#include "kestrix/extensions/EX_Helpers.h"
#include "kestrix/helpers/ToolkitSettings.h"
#include "kestrix/localization/Localization.h"
#include "kestrix/localization/TextWrapper.h"
#include "kestrix/tween/ColorWrapper.h"

#include "engine/base/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace Kestrix {

using engine::GameObject;
using Extensions::EX_Helpers;

#ifdef __ANDROID__
bool GameCheats::touchPlatform = true;
#else
bool GameCheats::touchPlatform = false;
#endif

namespace {

// An unassigned or vanished object is skipped, so a panel may leave out groups it does not need.
void Show(const engine::Ref<GameObject>& go, bool shown) {
    if (go) go->SetActive(shown);
}

// The first text element on the object or below it.
TextWrapper FindText(GameObject* root) {
    // Searches depth first: the object itself, then each child with everything below it before the
    // next child. The root must not be null; an invalid wrapper means nothing was found.
    TextWrapper w(root);
    if (w.isValid()) return w;
    for (auto& child : root->Children()) {
        TextWrapper found = FindText(child.get());
        if (found.isValid()) return found;
    }
    return TextWrapper();
}

}  // namespace

bool GameCheats::MenuShown() const {
    return canvas && canvas->activeSelf();
}

void GameCheats::Update() {
    // While the panel is up neither the code nor the gesture is looked for, so typing cannot
    // trigger it again.
    if (MenuShown() || ToolkitSettings::cheatCode.empty()) return;
    if (touchPlatform) {
        // Asked only while more than two fingers are down: they must stay for a second.
        if (engine::Input::TouchCount() > 2 &&
            EX_Helpers::CheckIntervalNonstop(this, 1, true, TimeMode::UnscaledTime))
            ShowMenu();
    } else if (EX_Helpers::CheckInputString(this, ToolkitSettings::cheatCode)) {
        ShowMenu();
    }
}

void GameCheats::HideGroups() {
    Show(menuButtons, false);
    Show(languageButtons, false);
    Show(levelButtons, false);
}

void GameCheats::Start() {
    if (openOnStart) ShowMenu();
}

void GameCheats::ShowMenu() {
    // Repeated here because openOnStart and registered calls do not pass through the check in
    // Update.
    if (ToolkitSettings::cheatCode.empty()) return;
    // The panel's buttons need the world's event system; make sure there is one.
    engine::UiSystem::Of(engine::World::Current());
    // The groups are reset before the canvas appears, so a panel closed on the level list opens on
    // the main menu again.
    HideGroups();
    Show(menuButtons, true);
    Show(canvas, true);
}

void GameCheats::HideMenu() {
    Show(canvas, false);
}

void GameCheats::SetImmortal(GameObject* text) {
    // Flipped before the label is built, so the label shows the new state. A null text still flips
    // it and merely leaves no label to update.
    immortal = !immortal;
    const char* plain = immortal ? "On" : "Off";
    engine::Color colour = immortal ? engine::Color{0, 0.5f, 0, 1} : engine::Color{1, 0, 0, 1};
    if (auto* uiText = text ? text->GetComponent<engine::Text>() : nullptr) {
        // The engine's texts draw no markup: the whole label takes the word's colour.
        uiText->text = std::string("Immortal [") + plain + "]";
        uiText->color = colour;
    } else if (text) {
        // Other kinds of text get markup around the word alone, so "Immortal [" and the closing
        // bracket keep their own colour.
        TextWrapper w(text);
        if (w.isValid()) w.SetText("Immortal [" + EX_Helpers::Colored(plain, colour) + "]");
    }
    engine::Log::Info("set immortal {}", immortal ? "True" : "False");
}

void GameCheats::SetLanguage(GameObject* button) {
    HideGroups();
    Show(menuButtons, true);
    // The button's object name is the language key, so renaming the object changes which language
    // is asked for. With a null button the panel returns to the main menu and the language stays.
    if (button) Localization::LoadLanguage(button->name);
}

void GameCheats::ShowLanguageButtons() {
    HideGroups();
    Show(languageButtons, true);
}

void GameCheats::ShowLevelButtons() {
    HideGroups();
    Show(levelButtons, true);
    // Any child in the content counts as a finished list, so the buttons are made once and reused.
    // A later change of levelCount shows only after the content has been emptied.
    if (!levelButtonsContent || !levelButtonPrefab || !levelButtonsContent->Children().empty()) return;
    for (int n = 1; n <= levelCount; ++n) {
        GameObject* button = engine::Instantiate(levelButtonPrefab.Get(), levelButtonsContent.Get());
        if (!button) return;
        std::string number = std::to_string(n);
        button->name = number;
        TextWrapper text = FindText(button);
        if (text.isValid()) text.SetText(number);
        if (auto* press = button->GetComponentInChildren<engine::Button>(true)) {
            // The listener holds a Ref and tests it on each press, since the button can outlive
            // this component. The number n is captured by value, so button 3 keeps passing 3 after
            // the loop moves on.
            engine::Ref<GameCheats> self(this);
            press->listeners.push_back([self, n] {
                if (self) self->LoadLevel(n);
            });
        }
        button->SetActive(true);
    }
}

// Null means either no canvas, which is silent, or an unknown path, which is logged. The callers
// pass the null on, so SetImmortalAt with a wrong path still flips the flag.
GameObject* GameCheats::PanelObject(const std::string& path) const {
    if (!canvas) return nullptr;
    engine::Transform* t = canvas->transform().Find(path);
    if (!t) engine::Log::Warning("GameCheats: no object \"{}\" in the panel", path);
    return t ? &t->gameObject() : nullptr;
}

void GameCheats::SetImmortalAt(std::string path) {
    SetImmortal(PanelObject(path));
}

void GameCheats::SetLanguageAt(std::string path) {
    SetLanguage(PanelObject(path));
}

void GameCheats::UnlockLevelsAt(std::string path) {
    UnlockLevels(PanelObject(path));
}

void GameCheats::LoadLevel(int level) {
    engine::Log::Info("load level {}", level);
}

void GameCheats::UnlockLevels(GameObject* image) {
    if (image) {
        ColorWrapper w(image);
        if (w.IsValid()) w.SetColor({0, 1, 0, 1});
    }
    engine::Log::Info("unlock levels");
}

void GameCheats::AddMoney() {
    engine::Log::Info("add money");
}

}  // namespace Kestrix

using Kestrix::GameCheats;
// Callers find methods by these strings, so a renamed string must also be changed wherever a
// layout or saved scene uses it.
ZAN_REGISTER_COMPONENT(GameCheats) {
    type.Field("dontDestroyOnLoad", &GameCheats::dontDestroyOnLoad);
    type.Field("canvas", &GameCheats::canvas);
    type.Field("menuButtons", &GameCheats::menuButtons);
    type.Field("languageButtons", &GameCheats::languageButtons);
    type.Field("levelButtons", &GameCheats::levelButtons);
    type.Field("levelButtonsContent", &GameCheats::levelButtonsContent);
    type.Field("levelButtonPrefab", &GameCheats::levelButtonPrefab);
    type.Field("levelCount", &GameCheats::levelCount);
    type.Field("openOnStart", &GameCheats::openOnStart);
    type.Method("ShowMenu", &GameCheats::ShowMenu);
    type.Method("HideMenu", &GameCheats::HideMenu);
    type.Method("SetImmortal", &GameCheats::SetImmortal);
    type.Method("SetLanguage", &GameCheats::SetLanguage);
    type.Method("LoadLevel", &GameCheats::LoadLevel);
    type.Method("UnlockLevels", &GameCheats::UnlockLevels);
    type.Method("AddMoney", &GameCheats::AddMoney);
    type.Method("SetImmortalAt", &GameCheats::SetImmortalAt);
    type.Method("SetLanguageAt", &GameCheats::SetLanguageAt);
    type.Method("UnlockLevelsAt", &GameCheats::UnlockLevelsAt);
    type.Method("ShowLanguageButtons", &GameCheats::ShowLanguageButtons);
    type.Method("ShowLevelButtons", &GameCheats::ShowLevelButtons);
}
