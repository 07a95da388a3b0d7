/*
 * Writes the localized text to its own object at Start, and in Update only when rawString or the
 * current language differs from what was last seen.
 */
#include "kestrix/localization/LocalizedString.h"

#include "kestrix/localization/Localization.h"

#include "engine/core/TypeRegistry.h"

namespace Kestrix {

void LocalizedString::Localize() {
    textWrapper.SetText(Localization::GetLocalizedString(rawString, useSpecialCharacters, &gameObject()));
}

void LocalizedString::Start() {
    textWrapper = TextWrapper(&gameObject());
    Localize();
    lastRaw = rawString;
    // Read after Localize, which may itself load a language; an earlier reading would make the
    // first Update localize again.
    lastLanguage = Localization::currentLanguage;
}

void LocalizedString::Update() {
    if (rawString != lastRaw || Localization::currentLanguage != lastLanguage) Localize();
    lastRaw = rawString;
    lastLanguage = Localization::currentLanguage;
}

}  // namespace Kestrix

using Kestrix::LocalizedString;
ZAN_REGISTER_COMPONENT(LocalizedString) {
    type.Field("rawString", &LocalizedString::rawString);
    type.Field("useSpecialCharacters", &LocalizedString::useSpecialCharacters);
    type.Field("localizeInEditor", &LocalizedString::localizeInEditor);
}
