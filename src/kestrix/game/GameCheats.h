#pragma once

#include "kestrix/helpers/Singleton.h"

#include "engine/core/Ref.h"

#include <string>

namespace Kestrix {

// The hidden developer panel. It opens when the code of ToolkitSettings::cheatCode
// is typed (desktop) or three fingers stay down for a second (phones), and never
// while that setting is empty.
class GameCheats : public Singleton<GameCheats> {
public:
    static inline const std::string kTypeName = "GameCheats";

    engine::Ref<engine::GameObject> canvas;
    engine::Ref<engine::GameObject> menuButtons;
    engine::Ref<engine::GameObject> languageButtons;
    engine::Ref<engine::GameObject> levelButtons;
    engine::Ref<engine::GameObject> levelButtonsContent;
    engine::Ref<engine::GameObject> levelButtonPrefab;
    int levelCount = 0;
    // Opens the panel as the scene starts (still only while the code setting is set).
    bool openOnStart = false;

    // Readable by anyone; only the panel changes it.
    bool isImmortal() const { return immortal; }

    // Touch screens open the panel with the gesture, others with the typed code.
    static bool touchPlatform;

    void Start() override;
    void Update() override;

    void ShowMenu();
    void HideMenu();
    void SetImmortal(engine::GameObject* text);
    void SetLanguage(engine::GameObject* button);
    void LoadLevel(int level);
    void UnlockLevels(engine::GameObject* image);
    void AddMoney();
    void ShowLanguageButtons();
    void ShowLevelButtons();
    // The same for buttons in a layout file: the object is named by its path
    // below the panel's canvas ("Menu/Immortal/Text").
    void SetImmortalAt(std::string path);
    void SetLanguageAt(std::string path);
    void UnlockLevelsAt(std::string path);

    bool MenuShown() const;

private:
    void HideGroups();
    engine::GameObject* PanelObject(const std::string& path) const;
    bool immortal = false;
};

}  // namespace Kestrix
