/*
 * Combines nested groups by walking from an object up through its parents. Nothing is cached, so a
 * changed flag or alpha counts at the next query, and each query costs a climb of the tree.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

float CanvasGroup::AlphaFor(const GameObject& object) {
    float a = 1;
    // The object's own groups count too, and disabled ones are skipped. An alpha of 0.5 inside
    // another 0.5 gives 0.25.
    for (const GameObject* go = &object; go; go = go->Parent())
        for (auto* g : go->GetComponents<CanvasGroup>())
            if (g->enabled()) a *= g->alpha;
    return a;
}

bool CanvasGroup::InteractableFor(const GameObject& object) {
    for (const GameObject* go = &object; go; go = go->Parent())
        for (auto* g : go->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

bool CanvasGroup::BlocksRaycastsFor(const GameObject& object) {
    for (const GameObject* go = &object; go; go = go->Parent())
        for (auto* g : go->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->blocksRaycasts) return false;
    return true;
}

ZAN_REGISTER_COMPONENT(CanvasGroup) {
    type.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace engine
