/*
 * Builds the challenge list, one page and one toggle per chapter, from the level rows. Start loads
 * and groups the rows once; after that, enabling builds the pages from the kept groups and
 * disabling removes them. ChallengeUI is told which chapter to check for its badge, and asks back
 * through isPassed.
 */
#include "game/ui/challenge/CreateChallenge.h"

#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/ui/LayoutGroup.h"
#include "game/challenge/ChallengeProgress.h"
#include "game/state/GameInstance.h"
#include "game/ui/PageView.h"
#include "game/ui/challenge/ChallengeUI.h"
#include "game/ui/challenge/GroupChallenge.h"

#include <algorithm>

namespace zantrope {
namespace {

void RemoveChildren(engine::GameObject* parent) {
    if (!parent) return;
    // Children already on their way out are skipped, as they can still be listed after Destroy was
    // called on them.
    for (const auto& child : parent->Children()) {
        if (child->IsDestroying()) continue;
        // Hidden at once, so a rebuild in the same frame counts only the new ones.
        child->SetActive(false);
        engine::Destroy(child.get());
    }
}

// Gives null for an empty template, a missing parent or a failed load; the caller then leaves out
// that page or toggle and goes on.
engine::GameObject* Create(const engine::TemplateRef& ref, engine::GameObject* parent) {
    if (ref.Empty() || !parent) return nullptr;
    const engine::GameObject* prototype = engine::Resources::Load(ref.path);
    if (!prototype) return nullptr;
    engine::GameObject* made = engine::Instantiate(prototype, parent);
    made->transform().localScale = {1, 1, 1};
    return made;
}

}  // namespace

void CreateChallenge::Awake() {
    // Climbs from this object towards the root and stops at the first ChallengeUI. A reference
    // that is already set skips the walk.
    for (engine::Transform* t = &transform(); !UI && t; t = t->Parent())
        UI.Reset(t->gameObject().GetComponent<ChallengeUI>());
}

void CreateChallenge::Start() {
    data = DateManager::Load();
    // Without data the list is empty, so no level is unlocked and no page is built.
    configs = data ? data->specailmodeconfigs : std::vector<Specailmodeconfig>{};
    typeConfig = GroupByChapter(configs);
    // The first level is always open.
    if (!configs.empty()) ChallengeProgress::MarkUnlocked(configs.front().ID);
    // Until this is set OnEnable builds nothing, because the groups do not exist yet; the first
    // build is the one below.
    started = true;
    CreatChallengeGroup();
    // The page number counts from 0 and isPassed from 1, so page 0 asks for index 1. With no
    // GameInstance page 1 is assumed, which asks for index 2.
    if (UI) UI->CheckIsShowPassed((GameInstance::instance ? GameInstance::instance->PageNum : 1) + 1);
}

void CreateChallenge::OnEnable() {
    if (started) CreatChallengeGroup();
}

void CreateChallenge::OnDisable() {
    RemovePages();
}

void CreateChallenge::RemovePages() {
    RemoveChildren(ViewParent.Get());
    RemoveChildren(ToggleParent.Get());
}

void CreateChallenge::CreatChallengeGroup() {
    // Clearing first lets this be called at any time without doubling the pages.
    RemovePages();
    for (const auto& [chapter, rows] : typeConfig) {
        if (engine::GameObject* group = Create(groupTemplate, ViewParent.Get())) {
            group->name = "Chapter" + std::to_string(chapter);
            if (auto* g = group->GetComponent<GroupChallenge>()) g->configlist = rows;
        }
        if (engine::GameObject* toggle = Create(toggleTemplate, ToggleParent.Get()))
            toggle->name = "Toggle" + std::to_string(chapter);
    }
    // Both layouts are applied before SetScroll, so the page view starts from pages already in
    // place.
    if (layoutGroup) layoutGroup->Apply();
    if (TogglelayoutGroup) TogglelayoutGroup->Apply();
    if (page) page->SetScroll();
}

bool CreateChallenge::isPassed(int index) const {
    // The index is a position in typeConfig, not a chapter number: with chapters 3 and 5, index 2
    // checks chapter 5. Before Start the list is empty and the answer is false.
    if (index < 1 || static_cast<size_t>(index) > typeConfig.size()) return false;
    const auto& rows = typeConfig[static_cast<size_t>(index - 1)].second;
    return !rows.empty() &&
           std::all_of(rows.begin(), rows.end(), [](const auto& row) { return ChallengeProgress::IsPassed(row.ID); });
}

std::vector<std::pair<int, std::vector<Specailmodeconfig>>> CreateChallenge::GroupByChapter(
    const std::vector<Specailmodeconfig>& rows) {
    std::vector<std::pair<int, std::vector<Specailmodeconfig>>> chapters;
    for (const Specailmodeconfig& row : rows) {
        // Chapters keep the order in which they first appear, and their rows need not be adjacent:
        // rows of chapters 1, 2, 1 give chapter 1 with two rows, then chapter 2 with one.
        auto it = std::find_if(chapters.begin(), chapters.end(), [&](const auto& c) { return c.first == row.chapter; });
        if (it == chapters.end()) it = chapters.insert(chapters.end(), {row.chapter, {}});
        it->second.push_back(row);
    }
    return chapters;
}

ZAN_REGISTER_COMPONENT(CreateChallenge) {
    type.Field("ViewParent", &CreateChallenge::ViewParent)
        .Field("ToggleParent", &CreateChallenge::ToggleParent)
        .Field("page", &CreateChallenge::page)
        .Field("layoutGroup", &CreateChallenge::layoutGroup)
        .Field("TogglelayoutGroup", &CreateChallenge::TogglelayoutGroup)
        .Field("UI", &CreateChallenge::UI)
        .Field("groupTemplate", &CreateChallenge::groupTemplate)
        .Field("toggleTemplate", &CreateChallenge::toggleTemplate)
        .Method("CreatChallengeGroup", &CreateChallenge::CreatChallengeGroup);
}

}  // namespace zantrope
