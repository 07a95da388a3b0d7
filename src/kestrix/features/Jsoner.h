#pragma once

#include "kestrix/features/ArrayWrapper.h"
#include "kestrix/features/Scrambler.h"
#include "kestrix/helpers/ToolkitSettings.h"

#include "engine/base/Log.h"
#include "engine/prefs/Prefs.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace Kestrix {

// JSON for any type with nlohmann's to_json / from_json, and whole objects saved
// under one preference key, optionally scrambled (obfuscated, not encrypted).
class Jsoner {
public:
    template <typename T>
    static std::string ToJson(const T& object, bool prettyPrint = false) {
        return nlohmann::json(object).dump(prettyPrint ? 4 : -1);
    }

    template <typename T>
    static T FromJson(std::string_view json) {
        return Parse<T>(json, [](const nlohmann::json& j) { return j.template get<T>(); });
    }

    // Fields the text names are overwritten; the others keep their values.
    template <typename T>
    static void FromJsonOverwrite(std::string_view json, T& objectToOverwrite) {
        objectToOverwrite = Parse<T>(json, [&](const nlohmann::json& j) {
            nlohmann::json merged = objectToOverwrite;
            if (!merged.is_object()) return j.template get<T>();
            merged.update(j, true);
            return merged.template get<T>();
        });
    }

    template <typename T>
    static bool SaveData(const T& object, std::string_view key, bool encrypt) {
        if (!ValidKey(key, "SaveData")) return false;
        // The whole text is made before anything is stored: a failure stores nothing.
        std::string text = ToJson(object);
        if (encrypt) text = Scrambler::Scramble(text, ToolkitSettings::scrambleSeed);
        return Store(key, std::move(text));
    }

    // Throws when the stored text is not Base64 (with decrypt) or not the type's JSON.
    template <typename T>
    static bool LoadData(T& objectToOverwrite, std::string_view key, bool decrypt) {
        if (!ValidKey(key, "LoadData")) return false;
        auto& prefs = engine::Prefs::Current();
        if (!prefs.HasKey(key)) {
            engine::Log::Warning("[LoadData] Key \"{}\" not found!", key);
            return false;
        }
        std::string text = prefs.GetString(key);
        try {
            if (decrypt) text = Scrambler::Unscramble(text, ToolkitSettings::scrambleSeed);
            FromJsonOverwrite(text, objectToOverwrite);
        } catch (const std::exception& e) {
            throw JsonShapeError("LoadData key \"" + std::string(key) + "\": " + e.what());
        }
        engine::Log::Info("Data has been loaded!");
        return true;
    }

private:
    static bool ValidKey(std::string_view key, const char* tag);
    static bool Store(std::string_view key, std::string text);

    template <typename T, typename F>
    static T Parse(std::string_view json, F&& read) {
        try {
            nlohmann::json j = nlohmann::json::parse(json);
            return read(j);
        } catch (const nlohmann::json::exception& e) {
            throw JsonShapeError("cannot read " + DemangledName(typeid(T)) + " from JSON: " + e.what());
        }
    }
};

}  // namespace Kestrix
