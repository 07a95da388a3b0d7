#pragma once

#include "kestrix/localization/ITextTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>

namespace Kestrix {

// The text element on an object, found on first use.
class TextWrapper {
public:
    TextWrapper() = default;
    explicit TextWrapper(engine::GameObject* target_) : target(target_) {}

    engine::Ref<engine::GameObject> target;

    bool isValid();
    // Both throw "Text component not found!" without a text element.
    std::string text();
    void SetText(std::string value);

private:
    engine::Ref<engine::Component> textComponent;
};

}  // namespace Kestrix
