#pragma once

#include "engine/core/Component.h"
#include "engine/tween/ColorTarget.h"

namespace engine {

class GameObject;

// Fades, locks and lets clicks through a whole subtree. Values multiply (alpha) or
// combine (both flags must hold) down through nested groups. Its tween colour is
// white with the group's alpha, so fades reach groups like graphics.
class CanvasGroup : public Component, public ColorTarget {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    Color GetTweenColor() const override { return {1, 1, 1, alpha}; }
    void SetTweenColor(Color c) override { alpha = c.a; }

    // The combined values for `object`, from every enabled group at or above it.
    static float AlphaFor(const GameObject& object);
    static bool InteractableFor(const GameObject& object);
    static bool BlocksRaycastsFor(const GameObject& object);
};

}  // namespace engine
