/*
 * Finds the component that carries an object's colour and reads or writes through it. Each access
 * goes through Bind, which returns at once while bound holds a component, so a graphic added later
 * is not picked up until that reference is empty.
 */
#include "kestrix/tween/ColorWrapper.h"

#include "engine/tween/ColorTarget.h"
#include "engine/ui/Graphic.h"

#include <stdexcept>

namespace Kestrix {

namespace {

bool Colourable(engine::Component* c) {
    return dynamic_cast<IColorTarget*>(c) || dynamic_cast<engine::ColorTarget*>(c);
}

}  // namespace

bool ColorWrapper::Bind() {
    if (bound) return true;
    if (!target) return false;
    engine::Component* found = nullptr;
    for (auto& c : target->Components()) {
        if (c->IsDestroying() || !Colourable(c.get())) continue;
        // A graphic ends the search at once; otherwise the first colour target in component order
        // stays chosen.
        if (dynamic_cast<engine::Graphic*>(c.get())) {
            found = c.get();
            break;
        }
        if (!found) found = c.get();
    }
    if (!found) return false;
    bound.Reset(found);
    return true;
}

bool ColorWrapper::IsValid() {
    return Bind();
}

engine::Color ColorWrapper::GetColor() {
    if (!Bind()) throw std::runtime_error("Graphic/Renderer component not found!");
    if (auto* t = dynamic_cast<IColorTarget*>(bound.Get())) return t->GetColor();
    // Bind accepts only components that pass Colourable, so one of the two casts succeeds.
    return dynamic_cast<engine::ColorTarget*>(bound.Get())->GetTweenColor();
}

void ColorWrapper::SetColor(engine::Color color) {
    if (!Bind()) throw std::runtime_error("Graphic/Renderer component not found!");
    if (auto* t = dynamic_cast<IColorTarget*>(bound.Get()))
        t->SetColor(color);
    else
        dynamic_cast<engine::ColorTarget*>(bound.Get())->SetTweenColor(color);
}

}  // namespace Kestrix
