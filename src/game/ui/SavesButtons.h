#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/state/Names.h"

#include <string>

namespace engine {
class Image;
}

namespace zantrope {

class SettingsPanel;

// The settings panel's export and import buttons: the saves go to one file in a place the
// player can find (SavesFile::Place), and the toast says where. A good import reloads the
// menu so that every screen shows the carried saves; a refused one changes nothing.
class SavesButtons : public engine::Component {
public:
    engine::Ref<engine::Image> toast;
    engine::Ref<SettingsPanel> panel;  // opened again after the reload an import makes
    float hold = 3.0f;                 // seconds: the toast carries a path to read
    static constexpr const char* MenuScene = Scenes::Main;

    void Start() override;

    void ExportSaves();
    void ImportSaves();

private:
    void Say(const std::string& headline, const std::string& detail);
    // What the reloaded menu's buttons say first.
    static inline std::string afterReload;
};

}  // namespace zantrope
