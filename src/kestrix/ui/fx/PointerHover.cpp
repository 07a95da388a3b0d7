/*
 * Turns the held pointer's position into enter and exit changes for one object. PointerOver
 * answers for this moment and keeps nothing, Poll compares that answer with the last one, and
 * Track stores a change in the caller's field. Poll uses up the change it reports, so each
 * instance should follow one object and have one caller per frame.
 */
#include "kestrix/ui/fx/PointerHover.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace Kestrix {

bool PointerHover::PointerOver(const engine::GameObject& object) {
    engine::UiSystem* ui = engine::UiSystem::Current();
    if (!ui || !engine::Input::GetMouseButton(0)) return false;
    engine::Vec2 screen = ui->ScreenSize();
    engine::Letterbox box = engine::Letterbox::Fit(static_cast<int>(screen.x), static_cast<int>(screen.y));
    engine::Graphic* hit = ui->Raycast(box.ReferenceToWindow(engine::Input::MousePosition()));
    // Climbing from the hit graphic lets a child count for its parent. A graphic of an unrelated
    // object on top ends the climb without a match.
    for (const engine::GameObject* go = hit ? &hit->gameObject() : nullptr; go; go = go->Parent())
        if (go == &object) return true;
    return false;
}

PointerHover::Change PointerHover::Poll(const engine::GameObject& object) {
    bool now = PointerOver(object);
    if (now == over) return Change::None;
    over = now;
    return now ? Change::Enter : Change::Exit;
}

void PointerHover::Track(const engine::GameObject& object, PointerType& pointer) {
    Change change = Poll(object);
    if (change != Change::None) pointer = change == Change::Enter ? PointerType::Enter : PointerType::Exit;
}

}  // namespace Kestrix
