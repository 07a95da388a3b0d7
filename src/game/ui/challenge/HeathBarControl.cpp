/*
 * Builds a health bar by copying a pattern segment, then fades single segments by their index.
 * CreatHeathBar appends to the images list that Reduc looks things up in, so the bar has to be
 * built before hits are shown on it.
 */
#include "game/ui/challenge/HeathBarControl.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiTweens.h"

namespace zantrope {

void HeathBarControl::CreatHeathBar(int num) {
    const engine::GameObject* segment = itemBar.Get();
    if (!segment) {
        engine::Log::Error("{}: HeathBarControl.itemBar is not set; the health bar stays empty",
                           gameObject().name);
        return;
    }
    // Without a layout group the segments become children of this object instead.
    engine::GameObject* bar = layoutGroup ? &layoutGroup->gameObject() : &gameObject();
    for (int i = 0; i < num; ++i) {
        engine::GameObject* made = engine::Instantiate(segment, bar);
        if (!made) continue;
        made->transform().localScale = {1, 1, 1};
        made->SetActive(true);  // the layout's segment is a hidden pattern
        // A copy without an Image still takes a place in the list, so the later indexes keep
        // matching the copies; Reduc skips the empty entry.
        images.emplace_back(made->GetComponent<engine::Image>());
    }
    if (engine::HorizontalLayoutGroup* row = layoutGroup.Get()) row->Apply();
}

void HeathBarControl::Reduc(int item) {
    // Indexes count from 0: with five segments, 0 to 4 fade, while -1 and 5 are ignored.
    if (item < 0 || static_cast<size_t>(item) >= images.size()) return;
    if (engine::Image* segment = images[static_cast<size_t>(item)].Get())
        engine::UiTweens::Fade(*segment, 0, FadeSeconds);
}

ZAN_REGISTER_COMPONENT(HeathBarControl) {
    type.Field("itemBar", &HeathBarControl::itemBar)
        .Field("images", &HeathBarControl::images)
        .Field("layoutGroup", &HeathBarControl::layoutGroup);
}

}  // namespace zantrope
