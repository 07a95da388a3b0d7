#include "kestrix/tween/ColorWrapper.h"

#include <stdexcept>

namespace Kestrix {

IColorTarget* ColorWrapper::Bind() {
    if (bound) return dynamic_cast<IColorTarget*>(bound.Get());
    if (!target) return nullptr;
    for (auto& c : target->Components())
        if (auto* t = dynamic_cast<IColorTarget*>(c.get()); t && !c->IsDestroying()) {
            bound.Reset(c.get());
            return t;
        }
    return nullptr;
}

bool ColorWrapper::IsValid() {
    return Bind() != nullptr;
}

engine::Color ColorWrapper::GetColor() {
    IColorTarget* t = Bind();
    if (!t) throw std::runtime_error("Graphic/Renderer component not found!");
    return t->GetColor();
}

void ColorWrapper::SetColor(engine::Color color) {
    IColorTarget* t = Bind();
    if (!t) throw std::runtime_error("Graphic/Renderer component not found!");
    t->SetColor(color);
}

}  // namespace Kestrix
