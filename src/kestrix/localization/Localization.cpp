/*
 * Loads the alias-to-text table of one language from XML files and replaces aliases in strings
 * with their texts. LoadLanguage merges the files named after the language into a new dictionary
 * and key list, then installs both together with currentLanguage. GetLocalizedString loads the
 * system language if none is loaded, then repeats replacement passes until the text stops changing
 * or a limit is met. This state is static, so one language serves the whole program.
 */
#include "kestrix/localization/Localization.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Kestrix {

std::unordered_map<std::string, std::string> Localization::aliasDictionary;
// Holds the same aliases as aliasDictionary, longest first; GetLocalizedString relies on that
// order.
std::vector<std::string> Localization::aliasKeys;
Language Localization::currentLanguage = Language::Unknown;
std::function<Language()> Localization::systemLanguage = [] { return LanguageNames::System(); };

namespace {

namespace fs = std::filesystem;

std::string On(const engine::GameObject* context) {
    return context ? " (on \"" + context->name + "\")" : std::string();
}

// Every language file under the folder, in path order.
std::vector<fs::path> LanguageFiles() {
    std::vector<fs::path> files;
    fs::path folder = engine::Resources::Root() / "Localization";
    std::error_code ec;
    // A missing folder gives an empty list, which LoadLanguage reports. The error_code overloads
    // keep file system errors from throwing.
    if (!fs::is_directory(folder, ec)) return files;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".xml") files.push_back(it->path());
    // Directory order is unspecified; sorting fixes which file wins when two define the same
    // alias.
    std::sort(files.begin(), files.end());
    return files;
}

// Joins the text at all depths and drops the tags: "Press <b>Start</b> now" becomes "Press Start
// now".
void InnerText(const pugi::xml_node& node, std::string& out) {
    for (auto child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            out += child.value();
        else if (child.type() == pugi::node_element)
            InnerText(child, out);
    }
}

// Inserted text is not searched again within one call, so replacing "x" by "xx" ends. An empty
// search string would never advance; LoadLanguage keeps that out by refusing empty names.
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
    std::string out;
    size_t start = 0;
    while (true) {
        size_t at = text.find(from, start);
        if (at == std::string::npos) break;
        out.append(text, start, at - start);
        out += to;
        start = at + from.size();
    }
    // A match moves start forward by at least one character, so zero means that nothing was found.
    if (start == 0) return text;
    out.append(text, start, std::string::npos);
    return out;
}

std::string SpecialCharacters(std::string text) {
    static const std::pair<const char*, char> kEscapes[] = {{"\\a", '\a'}, {"\\b", '\b'}, {"\\f", '\f'},
                                                            {"\\n", '\n'}, {"\\r", '\r'}, {"\\t", '\t'},
                                                            {"\\v", '\v'}, {"\\0", '\0'}};
    // The replacement is built by length because a null character passed as a C string would come
    // out empty.
    for (auto& [from, to] : kEscapes) text = ReplaceAll(text, from, std::string(1, to));
    return text;
}

// Code points in reverse order, for a renderer that only draws left to right.
std::string ReverseCodePoints(const std::string& s) {
    std::vector<std::string> points;
    for (size_t i = 0; i < s.size();) {
        // UTF-8 continuation bytes have the form 10xxxxxx and stay with their lead byte, so a
        // two-byte letter moves as one unit and is not torn apart.
        size_t n = 1;
        while (i + n < s.size() && (static_cast<unsigned char>(s[i + n]) & 0xC0) == 0x80) ++n;
        points.push_back(s.substr(i, n));
        i += n;
    }
    std::string out;
    for (auto it = points.rbegin(); it != points.rend(); ++it) out += *it;
    return out;
}

bool Blank(const std::string& s) {
    // True for an empty string too. The cast matters because isspace is undefined for negative
    // char values, which UTF-8 bytes can be.
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

}  // namespace

void Localization::LoadLanguage(Language language) {
    std::vector<fs::path> all = LanguageFiles();
    if (all.empty()) {
        engine::Log::Error("Localization files not found!");
        return;
    }
    std::string name(LanguageNames::Name(language));
    std::vector<fs::path> files;
    // The folder plays no part in the match: "French.xml" files in two subfolders both load and
    // are merged.
    for (auto& f : all)
        if (f.stem().string() == name) files.push_back(f);
    if (files.empty()) {
        if (language != defaultLanguage) {
            engine::Log::Error("Localization file '{}.xml' not found!\nDefault language will be loaded -> {}",
                               name, LanguageNames::Name(defaultLanguage));
            // Recurses at most once, since the default language takes the other branch. If its
            // file is missing too, the language loaded before stays in place.
            LoadLanguage(defaultLanguage);
        } else {
            engine::Log::Error("Default localization file '{}.xml' not found!", name);
        }
        return;
    }

    // Filled aside and moved into the static members only at the end, so the early returns above
    // leave the current texts untouched.
    std::unordered_map<std::string, std::string> dictionary;
    std::vector<std::string> keys;
    for (auto& file : files) {
        std::string shown = engine::Resources::DisplayName(file);
        // Read as a resource, so a link that leads out of the assets is refused as it is there.
        std::string content;
        try {
            // LoadText gets the path relative to the resource root, with forward slashes on every
            // platform.
            content = engine::Resources::LoadText(
                file.lexically_relative(engine::Resources::Root()).generic_string());
        } catch (const engine::DataError& e) {
            engine::Log::Error("{}: {}", shown, e.what());
            continue;
        }
        pugi::xml_document doc;
        pugi::xml_parse_result parsed = doc.load_buffer(content.data(), content.size());
        if (!parsed) {
            // A broken file is reported and skipped; the others still load.
            engine::Log::Error("{}: at byte {}: {}", shown, parsed.offset, parsed.description());
            continue;
        }
        for (auto& found : doc.document_element().select_nodes("//string")) {
            pugi::xml_node node = found.node();
            pugi::xml_attribute attribute = node.attribute("name");
            if (!attribute || std::string(attribute.value()).empty()) {
                engine::Log::Error("{}: a string element at byte {} has no name", shown, node.offset_debug());
                continue;
            }
            std::string alias = attribute.value();
            // The first definition wins, in path order between files and in document order within
            // one.
            if (dictionary.count(alias)) {
                engine::Log::Error("Alias '{}' already exists in file '{}.xml'. ({})", alias, name, shown);
                continue;
            }
            std::string text;
            InnerText(node, text);
            dictionary.emplace(alias, std::move(text));
            keys.push_back(alias);
        }
    }
    // Longer aliases must be replaced first: with "menu" before "menu_play", the start of
    // "menu_play" would be swapped for the text of "menu". Equal lengths keep their load order.
    std::stable_sort(keys.begin(), keys.end(), [](auto& a, auto& b) { return a.size() > b.size(); });
    aliasDictionary = std::move(dictionary);
    aliasKeys = std::move(keys);
    currentLanguage = language;
    engine::Log::Info("{} has been loaded successfully!", name);
}

bool Localization::LoadLanguage(std::string_view name) {
    auto language = LanguageNames::FromName(name);
    if (!language || *language == Language::Unknown) {
        engine::Log::Error("Localization: no language is called \"{}\"", name);
        return false;
    }
    LoadLanguage(*language);
    // True says that the name is a known language; the load may still have fallen back to the
    // default or logged an error.
    return true;
}

void Localization::LoadLanguageSystem() {
    // Unknown goes through the same path as a language without a file, which normally ends in the
    // default language.
    LoadLanguage(systemLanguage ? systemLanguage() : Language::Unknown);
}

void Localization::Unload() {
    aliasDictionary.clear();
    aliasKeys.clear();
    currentLanguage = Language::Unknown;
}

std::string Localization::GetLocalizedString(const std::string& rawString, bool useSpecialCharacters,
                                             const engine::GameObject* context) {
    if (Blank(rawString)) {
        engine::Log::Warning("Empty string!{}", On(context));
        return rawString;
    }
    if (!isLanguageLoaded()) LoadLanguageSystem();

    // Runs parallel to aliasKeys, index by index, so that escapes are converted once and not again
    // in each pass.
    std::vector<std::string> texts;
    texts.reserve(aliasKeys.size());
    for (auto& alias : aliasKeys) {
        const std::string& text = aliasDictionary[alias];
        texts.push_back(useSpecialCharacters ? SpecialCharacters(text) : text);
    }

    // An alias whose text holds itself twice doubles the text on every pass: stop
    // long before that runs out of memory.
    constexpr size_t kMaxLength = 1 << 20;
    std::string result = rawString;
    int passes = 0;
    bool settled = false, tooLong = false;
    // Texts may hold other aliases. With "app_name" as "Demo" and "title" as "Play app_name", the
    // string "title" becomes "Play app_name" in pass one and "Play Demo" in pass two; pass three
    // changes nothing and settles it.
    while (passes < maxNumberOfIterations) {
        ++passes;
        std::string before = result;
        for (size_t i = 0; i < aliasKeys.size() && !tooLong; ++i) {
            result = ReplaceAll(result, aliasKeys[i], texts[i]);
            // Checked after each replacement, not each pass, because one pass over many aliases
            // can multiply the length many times. The text is not cut back, so it can end above
            // the limit.
            tooLong = result.size() > kMaxLength;
        }
        if (tooLong) break;
        if (result == before) {
            settled = true;
            break;
        }
    }
    if (result == rawString)
        engine::Log::Warning("Without changes!\nrawString -> '{}'{}", rawString, On(context));
    else if (tooLong)
        engine::Log::Warning("The localized text passed {} bytes after {} passes; it stops there.{}",
                             kMaxLength, passes, On(context));
    else if (!settled)
        engine::Log::Warning("Maximum number of iterations ({}) has been reached.{}", maxNumberOfIterations,
                             On(context));
    // Reversal comes last, since aliases would no longer match in reversed text.
    return currentLanguage == Language::Arabic ? ReverseCodePoints(result) : result;
}

}  // namespace Kestrix
