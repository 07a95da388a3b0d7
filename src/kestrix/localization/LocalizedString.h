#pragma once

#include "kestrix/localization/Language.h"
#include "kestrix/localization/TextWrapper.h"

#include "engine/core/Component.h"

#include <string>

namespace Kestrix {

// Keeps the text on its object localized, again whenever rawString or the language
// changes.
class LocalizedString : public engine::Component {
public:
    std::string rawString;
    bool useSpecialCharacters = true;
    bool localizeInEditor = true;  // kept for layout tools; play mode always localizes
    TextWrapper textWrapper;

    void Start() override;
    void Update() override;

private:
    void Localize();
    std::string lastRaw;
    Language lastLanguage = Language::Unknown;
};

}  // namespace Kestrix
