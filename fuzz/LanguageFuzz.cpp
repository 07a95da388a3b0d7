// Language files, through both loaders: the game's (keys to texts, as a phone reads
// them) and the toolkit's (aliases replaced in a text). The first byte picks the loader.
// Neither may fail other than by logging.
#include "engine/base/SystemLanguage.h"
#include "game/state/Localisation.h"
#include "kestrix/localization/Localization.h"

#include "FuzzAssets.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::MakeAssets("language", false);
    engine::SetSystemLanguageOverride(engine::SystemLanguage::English);
    Kestrix::Localization::systemLanguage = [] { return Kestrix::Language::English; };
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) {
        fuzz::Write("Localisation/English.xml", text);
        zantrope::Localisation::Unload();
        (void)zantrope::Localisation::GetString("Level");
        (void)zantrope::Localisation::GetString("GAME_OVER");
    } else {
        fuzz::Write("Localization/English.xml", text);
        Kestrix::Localization::Unload();
        Kestrix::Localization::LoadLanguage(Kestrix::Language::English);
        (void)Kestrix::Localization::GetLocalizedString("Level HI SCORE", data[0] & 2, nullptr);
    }
    return 0;
}
