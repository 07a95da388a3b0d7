/*
 * Puts a classic bottle on the wheel at a marker's own local position and rotation, replacing the
 * one that marker placed before, and hides the marker once play starts.
 */
#include "game/arena/BottleControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "game/arena/BottleKinds.h"
#include "game/state/Names.h"

namespace zantrope {

void BottleControl::Start() {
    // Markers only help while laying out; play never sees them.
    gameObject().SetActive(false);
}

const char* BottleControl::MarkerPath(int type) {
    // A marker's type counts from 0; only the first five kinds have one.
    const BottleKind* kind = type >= 0 && type <= 4 ? ClassicKind(type + 1) : nullptr;
    return kind ? kind->templatePath : nullptr;
}

void BottleControl::AddTarget(int type) {
    // Type 5 passes although it has no template: the old bottle is removed and the slot stays
    // empty. Types outside 0 to 5 change nothing.
    if (type < 0 || type > 5) return;
    if (o) engine::Destroy(o.Get());
    o = nullptr;
    const char* path = MarkerPath(type);
    if (!path) return;
    engine::GameObject* wheel = engine::GameObject::Find(ObjectNames::Roulette);
    engine::GameObject* bottle = engine::Instantiate(engine::Resources::Load(path), wheel);
    if (!bottle) return;
    // The local values carry over unchanged, so they match only if the marker's parent shares the
    // wheel's frame.
    bottle->transform().localPosition = transform().localPosition;
    bottle->transform().localRotation = transform().localRotation;
    o = bottle;
}

ZAN_REGISTER_COMPONENT(BottleControl) {
    type.Field("o", &BottleControl::o)
        .Field("m_type", &BottleControl::m_type)
        .Method("AddTarget", &BottleControl::AddTarget);
}

}  // namespace zantrope
