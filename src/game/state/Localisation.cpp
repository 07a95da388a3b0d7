/*
 * Turns text keys into words of the current language, from an XML file read into a table that the
 * current run holds. A lookup that finds nothing loaded calls LoadLanguage, which settles the
 * language, checks and parses its file, and falls back to English. The table is replaced only once
 * a whole file has been read. IsLanguageLoaded vouches for the table, so code that drops one must
 * drop the other. The revision counter tells texts already on screen to translate again from the
 * keys they remember.
 */
#include "game/state/Localisation.h"

#include "engine/base/Log.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RunState.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"
#include "game/state/GameOption.h"

#include <pugixml.hpp>

#include <algorithm>
#include <functional>
#include <optional>
#include <unordered_map>

namespace zantrope {
namespace {

// Together with std::equal_to<> this lets the table be searched with a string_view, without
// building a std::string for each lookup.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using Dictionary = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;

// The loaded language, kept by the run.
struct LanguageSlot : engine::RunSlot {
    Dictionary stringsDict;
    pugi::xml_document languageXMLFile;
    // The file's raw bytes. ReadLanguageFile works on a view into this string, so it must not be
    // reassigned while that function runs.
    std::string languageAsset;
};

LanguageSlot& Loaded() {
    return engine::RunState::Current().Slot<LanguageSlot>();
}

// A world starts with no language loaded: its first lookup reads the one it runs in.
void ForgetLanguage() {
    // These two are class statics and outlive the slot. Left true beside a new, empty slot, the
    // flag would make lookups miss instead of loading.
    Localisation::IsLanguageLoaded = false;
    Localisation::CurrentLanguage = engine::SystemLanguage::English;
}
// The comma expression registers the hook while this constant is being initialised; its value is
// not read.
[[maybe_unused]] const bool kLanguageEndsWithTheWorld = (engine::AddRunResetHook(ForgetLanguage), true);

// Holds the last bad name, so a different bad name is still reported. Unload clears it.
std::string reportedPick;  // a stored pick the game has no words for, already reported

constexpr std::string_view kFolder = "Localisation/";
constexpr std::string_view kFallback = "Localisation/English";

// Line of a byte, from 1. An error at the very end belongs to the file's last line.
int LineAt(std::string_view text, ptrdiff_t offset) {
    offset =
        std::clamp<ptrdiff_t>(offset, 0, std::max<ptrdiff_t>(0, static_cast<ptrdiff_t>(text.size()) - 1));
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
}

// Offset of the first byte that is not well-formed UTF-8, if any.
std::optional<size_t> FirstBadUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the sequence length: 0xC3 shifted by 5 is 0x6, so two
        // bytes. A stray continuation byte, or one from 0xF8 up, gives 0 and is refused.
        size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (length == 0 || i + length > s.size()) return i;
        // Drops the length bits and keeps the payload. For C3 A9 the mask is 0x1F, leaving 3; the
        // next byte adds its six low bits, 0x29, which makes 0xE9.
        unsigned cp = length == 1 ? c : c & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(s[i + k]);
            if ((next & 0xC0) != 0x80) return i;
            cp = (cp << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not text.
        static constexpr unsigned kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        // kMin is indexed by length and holds the smallest value that needs that many bytes. C0 80
        // decodes to 0, below 0x80, so it is refused as overlong.
        if (cp < kMin[length] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return i;
        i += length;
    }
    return std::nullopt;
}

// Expects a real character up to 0x10FFFF; AndroidText swaps out lone surrogates before calling.
// For example 0x20AC takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The four hex digits of a \uXXXX at `s[at]`, or -1.
int Hex4(std::string_view s, size_t at) {
    if (at + 4 > s.size()) return -1;
    int v = 0;
    for (size_t k = at; k < at + 4; ++k) {
        char c = s[k];
        int d = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
        if (d < 0) return -1;
        v = v * 16 + d;
    }
    return v;
}

// Files written for phones are read as the phone's resource compiler reads them: runs of
// white space become one space (none at either end) outside double quotes, which are
// dropped; a backslash escapes quotes, itself, \n, \t and \uXXXX.
std::string AndroidText(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    // `space` remembers white space that has been seen but not yet written.
    bool quoted = false, space = false;
    auto put = [&](std::string_view text) {
        // The pending space is written only when more text follows something already written,
        // which drops it at both ends and shrinks a run to one: "  a  b " becomes "a b".
        if (space && !out.empty()) out += ' ';
        space = false;
        out += text;
    };
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        // A final backslash, or one before a character not handled here, falls through and is kept
        // as ordinary text.
        if (c == '\\' && i + 1 < s.size()) {
            char e = s[i + 1];
            if (e == '\'' || e == '"' || e == '\\') {
                put(std::string_view(&s[i + 1], 1));
                ++i;
                continue;
            }
            // Escaped breaks go through `put` as text, so they are not folded into a space the way
            // a real line break in the file is.
            if (e == 'n' || e == 't') {
                put(e == 'n' ? "\n" : "\t");
                ++i;
                continue;
            }
            // Bad or missing digits give -1, and the backslash then stays in the text.
            if (int cp = e == 'u' ? Hex4(s, i + 2) : -1; cp >= 0) {
                // Moves to the last hex digit; the loop's own step passes it. Since Hex4 found
                // four digits, i + 1 is at most the length, which the substr below needs in order
                // not to throw.
                i += 5;
                unsigned code = static_cast<unsigned>(cp);
                if (code >= 0xD800 && code <= 0xDBFF && s.substr(i + 1, 2) == "\\u") {
                    int low = Hex4(s, i + 3);
                    if (low >= 0xDC00 && low <= 0xDFFF) {
                        // Joins a surrogate pair: D83D and DE00 give 0x10000 + (0x3D << 10) +
                        // 0x200, which is 0x1F600.
                        code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<unsigned>(low) - 0xDC00);
                        i += 6;
                    }
                }
                if (code >= 0xD800 && code <= 0xDFFF) code = 0xFFFD;  // half a pair is no character
                std::string utf8;
                AppendUtf8(utf8, code);
                put(utf8);
                continue;
            }
        }
        // The quote only flips the mode and leaves a pending space waiting, so white space before
        // an opening quote still counts.
        if (c == '"') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && (c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
            space = true;
            continue;
        }
        // Copying byte by byte keeps longer characters whole, because their bytes are all 0x80 or
        // above and match none of the tests before this.
        put(std::string_view(&s[i], 1));
    }
    return out;
}

// The text of every descendant, in document order.
void AppendInnerText(const pugi::xml_node& node, std::string& out) {
    // An inline element inside a string loses its tag but keeps its words, through the recursion.
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            out += child.value();
        else if (child.type() == pugi::node_element)
            AppendInnerText(child, out);
    }
}

// Reads one language file into the table; false with `error` set when it cannot be used.
bool ReadLanguageFile(std::string_view path, std::string& error) {
    // The document and raw text are overwritten along the way, but stringsDict is assigned only at
    // the end. After a failure the caller has to reset the document or read another file.
    std::string file;
    try {
        file = engine::Resources::DisplayName(engine::Resources::Resolve(path));
        Loaded().languageAsset = engine::Resources::LoadText(path);
    } catch (const engine::DataError& e) {
        error = e.what();
        return false;
    }
    std::string_view text = Loaded().languageAsset;
    // Drops the byte order mark. It holds no newline, so the reported line numbers still match the
    // file.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    auto fail = [&](ptrdiff_t offset, std::string_view what) {
        error = fmt::format("{}: line {}: {}", file, LineAt(text, offset), what);
        return false;
    };

    // Checked before parsing because the parser is told the text is UTF-8 and does not verify it.
    if (auto bad = FirstBadUtf8(text))
        return fail(static_cast<ptrdiff_t>(*bad), "the file is not UTF-8 text");
    // load_buffer parses a copy of its own, so `text` stays intact for counting lines in later
    // errors.
    pugi::xml_parse_result parsed = Loaded().languageXMLFile.load_buffer(
        text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) return fail(parsed.offset, fmt::format("malformed XML ({})", parsed.description()));

    Dictionary table;
    // The leading slashes search from the document root, so strings at any depth are found.
    // Sorting puts them in document order, which decides the winner among duplicates and the
    // number in the log.
    pugi::xpath_node_set nodes = Loaded().languageXMLFile.document_element().select_nodes("//string");
    nodes.sort();
    size_t number = 0;
    for (const pugi::xpath_node& selected : nodes) {
        ++number;
        pugi::xml_node node = selected.node();
        pugi::xml_attribute name = node.attribute("name");
        // One nameless element rejects the whole file, unlike a duplicate key, which is logged and
        // leaves the first text in place.
        if (!name) return fail(node.offset_debug(), "a string element has no name attribute");
        if (table.contains(std::string_view(name.value()))) {
            engine::Log::Error(
                "An element with '{}' key already exists in the localisation dictionary. Node number {}",
                name.value(), number);
            continue;
        }
        std::string inner;
        AppendInnerText(node, inner);
        table.emplace(name.value(), AndroidText(inner));
    }
    Loaded().stringsDict = std::move(table);
    return true;
}

// Where an in-place translation happened, for the unknown-key message.
std::string ContextOf(const engine::TextTarget& text) {
    // A cross-cast: the text may or may not also be a component, and without one there is no
    // object to name.
    if (auto* component = dynamic_cast<const engine::Component*>(&text))
        return fmt::format(" (text on object \"{}\")", component->gameObject().name);
    return {};
}

// The text must hold a key when this is called. If loading fails or the key is unknown it is left
// untouched, without the caret that GetString adds.
void TranslateInPlace(engine::TextTarget& text) {
    std::string key = text.GetText();
    if (!Localisation::IsLanguageLoaded) Localisation::LoadLanguage();
    if (!Localisation::IsLanguageLoaded) return;
    auto it = Loaded().stringsDict.find(key);
    if (it == Loaded().stringsDict.end()) {
        engine::Log::Error("Unknown string: '{}'{}", key, ContextOf(text));
        return;
    }
    text.SetText(it->second);
}

}  // namespace

std::span<const Localisation::Shipped> Localisation::ShippedLanguages() {
    using engine::SystemLanguage;
    // Static storage keeps the returned span valid after the call.
    static constexpr Shipped kShipped[] = {
        {SystemLanguage::English, "English"},
        {SystemLanguage::French, "Français"},
        {SystemLanguage::German, "Deutsch"},
        {SystemLanguage::Spanish, "Español"},
        {SystemLanguage::Portuguese, "Português"},
        {SystemLanguage::Russian, "Русский"},
        {SystemLanguage::ChineseSimplified, "简体中文"},
    };
    return kShipped;
}

// Only records the choice; the words change at the next LoadLanguage.
void Localisation::SetRunLanguage(std::optional<engine::SystemLanguage> language) {
    runLanguage = language;
}

std::optional<engine::SystemLanguage> Localisation::PickedLanguage() {
    const std::string name = GameOption::Language();
    if (name.empty()) return std::nullopt;
    for (const Shipped& shipped : ShippedLanguages())
        if (engine::LanguageName(shipped.language) == name) return shipped.language;
    // Said once: the store is read again at every load.
    if (reportedPick != name) {
        reportedPick = name;
        engine::Log::Warning(
            "setting \"language\" holds \"{}\", not a language the game has words for; "
            "following the device's language",
            name);
    }
    return std::nullopt;
}

// The order matters. DetectLanguage reads both the stored pick and the run's flag, so both are
// settled before the load, and the revision moves last so that texts reacting to it find the new
// table. No pick is stored as an empty string, which PickedLanguage reads as none.
void Localisation::PickLanguage(std::optional<engine::SystemLanguage> language) {
    GameOption::SetLanguage(language ? std::string(engine::LanguageName(*language)) : std::string());
    runLanguage.reset();
    LoadLanguage();
    ++revision;
}

void Localisation::DetectLanguage() {
    if (runLanguage)
        CurrentLanguage = *runLanguage;
    else if (std::optional<engine::SystemLanguage> picked = PickedLanguage())
        CurrentLanguage = *picked;
    else
        CurrentLanguage = engine::GetSystemLanguage();
}

void Localisation::LoadLanguage() {
    DetectLanguage();
    Loaded().languageXMLFile.reset();
    Loaded().stringsDict.clear();
    std::string_view name = engine::LanguageName(CurrentLanguage);
    engine::Log::Info("LoadLanguage: {}", name);

    std::string path = std::string(kFolder) + std::string(name);
    bool found = true;
    // Resolve serves as an existence test here, so a missing file is told apart from one that
    // exists but cannot be read.
    try {
        engine::Resources::Resolve(path);
    } catch (const engine::DataError&) {
        found = false;
    }
    if (!found) {
        engine::Log::Error("Language is not found, load English by default!");
        path = kFallback;
    }

    std::string error;
    // Also true when the language had no file, since the path was then replaced.
    bool english = path == kFallback;
    if (!ReadLanguageFile(path, error)) {
        // The file that failed was the English one, so there is nothing left to fall back to.
        if (path == kFallback) {
            engine::Log::Error("{}", error);
            Loaded().languageXMLFile.reset();
            Loaded().stringsDict.clear();
            return;
        }
        // A broken translation still leaves the player the English words.
        engine::Log::Error("{}; loading English instead", error);
        if (!ReadLanguageFile(kFallback, error)) {
            engine::Log::Error("{}", error);
            Loaded().languageXMLFile.reset();
            Loaded().stringsDict.clear();
            return;
        }
        english = true;
    }
    // CurrentLanguage keeps the language asked for even when English words stand in; only the
    // value handed to the fonts tells the two apart.
    IsLanguageLoaded = true;
    // The fonts follow the words, which a pick may set apart from the device's language.
    engine::SetShownLanguage(english ? engine::SystemLanguage::English : CurrentLanguage);
}

std::string Localisation::GetString(std::string_view SearchString) {
    if (!IsLanguageLoaded) LoadLanguage();
    // A failed load has said why already; the caret still marks the gap on screen.
    if (!IsLanguageLoaded) return "^" + std::string(SearchString);
    // Returns a copy, so the caller's string outlives a later reload of the table.
    if (auto it = Loaded().stringsDict.find(SearchString); it != Loaded().stringsDict.end())
        return it->second;
    engine::Log::Error("Unknown string: '{}'", SearchString);
    return "^" + std::string(SearchString);
}

void Localisation::SetStringToUIText(engine::TextTarget& sourceText) {
    TranslateInPlace(sourceText);
}

void Localisation::SetStringTo3DText(engine::TextTarget& sourceText) {
    TranslateInPlace(sourceText);
}

// Without the test against `shown`, a copied object would use its translated words as a key and
// find nothing.
void InPlaceWords::Start(engine::TextTarget& text) {
    // A copy of a text already translated keeps the key it was translated from.
    if (started && text.GetText() == shown)
        text.SetText(key);
    else
        key = text.GetText();
    // Called for its effect: it marks the current revision as seen, so Update does not repeat this
    // translation.
    watch.Changed();
    TranslateInPlace(text);
    // Read back rather than assumed, because an unknown key leaves the text as it was.
    shown = text.GetText();
    started = true;
}

void InPlaceWords::Update(engine::TextTarget& text) {
    // Changed() uses up the revision even when the last test then fails, so a text that code has
    // overwritten is left alone and stops being stale.
    if (!started || !watch.Changed() || text.GetText() != shown) return;
    // TranslateInPlace reads its key from the text, so the key has to go back in first.
    text.SetText(key);
    TranslateInPlace(text);
    shown = text.GetText();
}

void Localisation::Unload() {
    IsLanguageLoaded = false;
    reportedPick.clear();
    engine::SetShownLanguage(std::nullopt);
    // Makes watched texts stale, so their next Update loads a table again. The run's own language
    // flag is kept.
    ++revision;
    CurrentLanguage = engine::SystemLanguage::English;
    Loaded().stringsDict.clear();
    Loaded().languageXMLFile.reset();
    Loaded().languageAsset.clear();
}

}  // namespace zantrope
