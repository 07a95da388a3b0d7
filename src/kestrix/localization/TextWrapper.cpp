#include "kestrix/localization/TextWrapper.h"

#include <stdexcept>

namespace Kestrix {

bool TextWrapper::isValid() {
    if (!target) return false;
    if (textComponent) return true;
    for (auto& c : target->Components())
        if (dynamic_cast<ITextTarget*>(c.get()) && !c->IsDestroying()) {
            textComponent.Reset(c.get());
            return true;
        }
    return false;
}

std::string TextWrapper::text() {
    if (!isValid()) throw std::runtime_error("Text component not found!");
    return dynamic_cast<ITextTarget*>(textComponent.Get())->GetText();
}

void TextWrapper::SetText(std::string value) {
    if (!isValid()) throw std::runtime_error("Text component not found!");
    dynamic_cast<ITextTarget*>(textComponent.Get())->SetText(std::move(value));
}

}  // namespace Kestrix
