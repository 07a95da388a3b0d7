#pragma once

#include "engine/base/SystemLanguage.h"
#include "engine/ui/TextTarget.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zantrope {

// Text keys to the player's words. The first lookup loads "Localisation/<Language>"
// (the --lang flag's language, else the player's pick, else the device's; English when
// there is no such file): XML whose `string` elements, at any depth, map their `name` to
// their inner text. Later lookups only read the table, until the player picks another
// language: then the table is loaded again and Revision() moves on, so every screen can
// put its words in the new language at once.
class Localisation {
public:
    static inline engine::SystemLanguage CurrentLanguage = engine::SystemLanguage::English;
    static inline bool IsLanguageLoaded = false;

    // A language the game ships words for, with its name as its speakers write it.
    struct Shipped {
        engine::SystemLanguage language;
        const char* ownName;
    };
    static std::span<const Shipped> ShippedLanguages();

    // The --lang flag: this run's language, above the player's pick; never stored.
    static void SetRunLanguage(std::optional<engine::SystemLanguage> language);
    // The player's pick, stored; none follows the device. It takes over from the run's flag
    // and the words change at once.
    static void PickLanguage(std::optional<engine::SystemLanguage> language);
    // What the settings show as chosen: the run's flag, else the stored pick; none follows
    // the device.
    static std::optional<engine::SystemLanguage> ChosenLanguage() {
        return runLanguage ? runLanguage : PickedLanguage();
    }
    // The stored pick, if it names a shipped language (anything else is reported once and
    // followed as the device).
    static std::optional<engine::SystemLanguage> PickedLanguage();
    // Moves on each time the table is loaded again with other words.
    static int Revision() { return revision; }

    static void DetectLanguage();
    // Loads the table. A failure is logged and leaves IsLanguageLoaded false, so the
    // next lookup tries again.
    static void LoadLanguage();
    // The text of the key, or "^" + key when there is none (the caret shows on screen).
    static std::string GetString(std::string_view SearchString);
    // Replaces a text that holds a key by the key's text; an unknown key stays as it is.
    static void SetStringToUIText(engine::TextTarget& sourceText);
    static void SetStringTo3DText(engine::TextTarget& sourceText);

    // Forgets the table so that the next lookup loads again (tests; a new assets root).
    static void Unload();

private:
    static inline std::optional<engine::SystemLanguage> runLanguage;
    static inline int revision = 0;
};

// Whether the words have changed language since the owner last put them on screen.
class LanguageWatch {
public:
    bool Pending() const { return seen != Localisation::Revision(); }
    bool Changed() {
        if (!Pending()) return false;
        seen = Localisation::Revision();
        return true;
    }

private:
    int seen = Localisation::Revision();
};

// A layout text translated in place, kept in the language: it remembers its key and puts
// the new words in after a change, unless code has written something else there since.
class InPlaceWords {
public:
    void Start(engine::TextTarget& text);
    // Cheap enough for every frame.
    bool Stale() const { return started && watch.Pending(); }
    void Update(engine::TextTarget& text);

private:
    std::string key, shown;
    LanguageWatch watch;
    bool started = false;
};

}  // namespace zantrope
