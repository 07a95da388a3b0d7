#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "game/state/DateManager.h"

#include <memory>
#include <utility>
#include <vector>

namespace engine {
class HorizontalLayoutGroup;
}

namespace zantrope {

class ChallengeUI;
class PageView;

// Builds the challenge list: one page per chapter, in the catalogue's order, and one page
// toggle each. Pages are rebuilt whenever the list is shown and removed when it is hidden.
class CreateChallenge : public engine::Component {
public:
    engine::Ref<engine::GameObject> ViewParent;
    engine::Ref<engine::GameObject> ToggleParent;
    std::shared_ptr<const DateManager> data;
    std::vector<Specailmodeconfig> configs;
    // Chapters in order of first appearance, rows in catalogue order.
    std::vector<std::pair<int, std::vector<Specailmodeconfig>>> typeConfig;
    engine::Ref<PageView> page;
    engine::Ref<engine::HorizontalLayoutGroup> layoutGroup, TogglelayoutGroup;
    engine::Ref<ChallengeUI> UI;
    engine::TemplateRef groupTemplate{"Prefab/UI/GroupChallenge"};
    engine::TemplateRef toggleTemplate{"Prefab/UI/Toggle"};

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void CreatChallengeGroup();
    // Every row of chapter `index` (1-based, in page order) passed; no rows: false.
    bool isPassed(int index) const;
    // Groups rows by chapter: chapters in order of first appearance, rows in their order.
    static std::vector<std::pair<int, std::vector<Specailmodeconfig>>> GroupByChapter(
        const std::vector<Specailmodeconfig>& rows);

private:
    void RemovePages();
    bool started = false;
};

}  // namespace zantrope
