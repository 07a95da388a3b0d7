/*
 * Fills a page with one item for each row of configlist, after clearing the children it already
 * has. The list is read once, in Start, so it has to be in place before then.
 */
#include "game/ui/challenge/GroupChallenge.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "game/ui/challenge/ItemChallenge.h"

namespace zantrope {

void GroupChallenge::Start() {
    for (const auto& child : gameObject().Children())
        if (!child->IsDestroying()) engine::Destroy(child.get());
    const engine::GameObject* prototype = itemTemplate.Empty() ? nullptr : engine::Resources::Load(itemTemplate.path);
    if (!prototype) return;
    int number = 0;
    for (const Specailmodeconfig& row : configlist) {
        engine::GameObject* made = engine::Instantiate(prototype, &gameObject());
        made->name = "Item" + std::to_string(row.ID);
        made->transform().localScale = {1, 1, 1};
        made->transform().localPosition = {0, 0, 0};
        // ItemChallenge reads both fields in its own Start, so they are handed over right after
        // creation. Numbers run from 1 in row order.
        if (auto* item = made->GetComponent<ItemChallenge>()) {
            item->config = row;
            item->number = ++number;
        }
    }
}

ZAN_REGISTER_COMPONENT(GroupChallenge) {
    type.Field("itemTemplate", &GroupChallenge::itemTemplate);
}

}  // namespace zantrope
