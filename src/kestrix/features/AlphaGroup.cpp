/*
 * Gives the sprites of a group one material and writes the group's combined alpha into it, so a
 * fade changes one colour instead of each sprite. Update starts a pass when the group's own values
 * change; UpdateGroup then assigns materials, sets the alpha and goes on to the nested groups,
 * whose results depend on this one.
 */
#include "kestrix/features/AlphaGroup.h"

#include "kestrix/features/AlphaGroupIgnore.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

namespace Kestrix {

using engine::GameObject;

void AlphaGroup::SetAlpha(float value) {
    editorAlpha = std::clamp(value, 0.0f, 1.0f);
}

const std::shared_ptr<engine::Material>& AlphaGroup::AlphaMaterial() {
    if (!m_AlphaMaterial) {
        m_AlphaMaterial = std::make_shared<engine::Material>("Sprites/Default");
        m_AlphaMaterial->SetColor("_Color", {1, 1, 1, 1});
        // The name is taken once, with the material; renaming the object later does not change it.
        materialName = "Alpha Material - " + gameObject().name;
    }
    return m_AlphaMaterial;
}

const std::shared_ptr<engine::Material>& AlphaGroup::DefaultMaterial() {
    static const std::shared_ptr<engine::Material> material =
        std::make_shared<engine::Material>("Sprites/Default");
    return material;
}

// Disabled groups above are passed over, including their ignoreParentGroups. An alpha of 0.5 under
// a group of 0.4 gives 0.2.
float AlphaGroup::CombinedAlpha() const {
    float a = editorAlpha;
    if (ignoreParentGroups) return a;
    for (GameObject* up = gameObject().Parent(); up; up = up->Parent()) {
        auto* group = up->GetComponent<AlphaGroup>();
        if (!group || !group->enabled()) continue;
        a *= group->editorAlpha;
        if (group->ignoreParentGroups) break;
    }
    return a;
}

bool AlphaGroup::Ignored(const GameObject& rendererObject) const {
    if (auto* own = rendererObject.GetComponent<AlphaGroupIgnore>(); own && own->includeSelf) return true;
    // An ignore above the sprite, up to the nearest group (this one or none).
    for (GameObject* up = rendererObject.Parent(); up; up = up->Parent()) {
        // The group is tested before the ignore, so an ignore on the group's own object does not
        // reach the sprites below it.
        if (up->GetComponent<AlphaGroup>()) break;
        if (auto* ignore = up->GetComponent<AlphaGroupIgnore>(); ignore && ignore->includeChildren)
            return true;
    }
    return false;
}

void AlphaGroup::AssignMaterials(GameObject& node) {
    // A nested group looks after its own sprites, so the walk stops there; only the starting
    // object may carry a group.
    if (&node != &gameObject() && node.GetComponent<AlphaGroup>()) return;
    for (auto& c : node.Components())
        if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(c.get()))
            sprite->material.Set(Ignored(node) ? DefaultMaterial() : AlphaMaterial());
    for (auto& child : node.Children()) AssignMaterials(*child);
}

void AlphaGroup::UpdateChildren(GameObject& node) {
    for (auto& child : node.Children()) {
        // The walk ends at each nested group, since UpdateGroup continues below it by itself.
        if (auto* group = child->GetComponent<AlphaGroup>()) {
            // A group that ignores its parents keeps its own alpha, and so do those below it.
            if (!group->ignoreParentGroups) group->UpdateGroup();
            continue;
        }
        UpdateChildren(*child);
    }
}

void AlphaGroup::UpdateGroup() {
    AssignMaterials(gameObject());
    engine::Material& m = *AlphaMaterial();
    engine::Color c = m.GetColor("_Color", {1, 1, 1, 1});
    // editorAlpha is a public field that can be set without SetAlpha's clamp, so the product is
    // limited here. Red, green and blue stay as they were.
    c.a = std::clamp(CombinedAlpha(), 0.0f, 1.0f);
    m.SetColor("_Color", c);
    UpdateChildren(gameObject());
}

void AlphaGroup::Update() {
    // Only this group's own values are compared. Sprites added in between get their material with
    // the next pass or a direct UpdateGroup.
    if (applied && lastAlpha == editorAlpha && lastIgnore == ignoreParentGroups) return;
    applied = true;
    lastAlpha = editorAlpha;
    lastIgnore = ignoreParentGroups;
    UpdateGroup();
}

}  // namespace Kestrix

using Kestrix::AlphaGroup;
ZAN_REGISTER_COMPONENT(AlphaGroup) {
    type.Field("editorAlpha", &AlphaGroup::editorAlpha);
    type.Field("ignoreParentGroups", &AlphaGroup::ignoreParentGroups);
}
