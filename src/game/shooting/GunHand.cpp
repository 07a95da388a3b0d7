#include "game/shooting/GunHand.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/ui/PointerOverControl.h"
#include "game/shooting/GunBase.h"

namespace zantrope::GunHand {

const engine::GameObject* LoadGunTemplate(const std::string& path) {
    const engine::GameObject* prototype = engine::Resources::Load(path);
    if (!prototype) {
        engine::Log::Error("gun template \"{}\" cannot be loaded; the gun stays as it was", path);
        return nullptr;
    }
    if (!prototype->GetComponent<GunBase>()) {
        engine::Log::Error("gun template \"{}\" has no gun component; the gun stays as it was", path);
        return nullptr;
    }
    return prototype;
}

GunBase* PlaceGun(engine::GameObject& holder, const engine::GameObject& original, engine::Vec3 local) {
    engine::GameObject* copy = engine::World::Current().Instantiate(original, &holder);
    copy->transform().localPosition = local;
    return copy->GetComponent<GunBase>();
}

void DestroyHeldGuns(engine::GameObject& holder) {
    for (auto& child : holder.Children()) engine::Destroy(child.get());
}

Trigger ReadTrigger() {
    if (engine::Input::TouchCount() == 0) return Trigger::None;
    engine::Touch first = engine::Input::GetTouch(0);
    // Every release ends the press, wherever the finger lifts: over a control too, or a
    // held gun would fire on with no finger down.
    if (engine::Input::GetMouseButtonUp(0) || first.phase == engine::TouchPhase::Ended ||
        first.phase == engine::TouchPhase::Canceled)
        return Trigger::Release;
    if (engine::PointerOverControl::IsOver(first.fingerId, first.position)) return Trigger::None;
    if (engine::Input::GetMouseButtonDown(0) || first.phase == engine::TouchPhase::Began)
        return Trigger::Press;
    return Trigger::None;
}

}  // namespace zantrope::GunHand
