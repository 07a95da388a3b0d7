#pragma once

#include "kestrix/localization/ITextTarget.h"

#include "engine/core/Component.h"

#include <string>

// A text element for tests: it only holds its text.
class TextLabel : public engine::Component, public Kestrix::ITextTarget {
public:
    std::string value;
    std::string GetText() const override { return value; }
    void SetText(std::string t) override { value = std::move(t); }
};
