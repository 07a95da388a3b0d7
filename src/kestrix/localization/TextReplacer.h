#pragma once

#include "kestrix/localization/TextWrapper.h"

#include "engine/core/Component.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Kestrix {

// Refreshes the text on its object from live values every 0.05 s of game time:
// each marker's identifier in the starting text is replaced by a value's text.
class TextReplacer : public engine::Component {
public:
    struct Marker {
        std::string identifier;
        // The value's text; empty function: no value.
        std::function<std::string()> staticVariable;
        // Formats the value (or nothing when there is no value).
        std::function<std::string(const std::optional<std::string>&)> formatter;

        void Formatted(std::string& raw) const;
    };

    std::vector<Marker> markers;
    TextWrapper textWrapper;
    std::string startString;

    void Start() override;
    void Update() override;

private:
    bool refreshed = false;
    double nextRefresh = 0;
};

}  // namespace Kestrix
