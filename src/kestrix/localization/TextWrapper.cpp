/*
 * Gives one way to read and write the text on an object, whether the component is an ITextTarget
 * or the engine's TextTarget. Both accessors call isValid first, which searches the components
 * only while no reference is held.
 */
#include "kestrix/localization/TextWrapper.h"

#include "engine/ui/TextTarget.h"

#include <stdexcept>

namespace Kestrix {

namespace {

// A UI text before a text in the world, as the object carries them.
engine::Component* FindText(engine::GameObject& go) {
    engine::Component* world = nullptr;
    for (auto& c : go.Components()) {
        if (c->IsDestroying()) continue;
        if (dynamic_cast<ITextTarget*>(c.get())) return c.get();
        if (auto* t = dynamic_cast<engine::TextTarget*>(c.get())) {
            if (t->Space() == engine::TextSpace::Screen) return c.get();
            // Only the first world text is kept, and the loop goes on because a screen text later
            // in the list still wins.
            if (!world) world = c.get();
        }
    }
    return world;
}

}  // namespace

bool TextWrapper::isValid() {
    if (!target) return false;
    if (textComponent) return true;
    engine::Component* found = FindText(*target);
    if (!found) return false;
    textComponent.Reset(found);
    return true;
}

std::string TextWrapper::text() {
    if (!isValid()) throw std::runtime_error("Text component not found!");
    if (auto* t = dynamic_cast<ITextTarget*>(textComponent.Get())) return t->GetText();
    // FindText returns only these two kinds, so this cast succeeds when the first one fails.
    return dynamic_cast<engine::TextTarget*>(textComponent.Get())->GetText();
}

void TextWrapper::SetText(std::string value) {
    if (!isValid()) throw std::runtime_error("Text component not found!");
    if (auto* t = dynamic_cast<ITextTarget*>(textComponent.Get()))
        t->SetText(std::move(value));
    else
        dynamic_cast<engine::TextTarget*>(textComponent.Get())->SetText(std::move(value));
}

}  // namespace Kestrix
