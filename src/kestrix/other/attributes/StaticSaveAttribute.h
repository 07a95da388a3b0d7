#pragma once

#include "kestrix/game/GamePrefs.h"

#include <functional>
#include <string>
#include <vector>

namespace Kestrix {

// Marks a static variable that is loaded from the preference store when the app
// starts and saved when it quits. Declare it next to the variable:
//   KESTRIX_STATIC_SAVE(Kestrix::Demo, bestTime);
// Its key is the owner's name as written, ".", and the variable's name.
struct StaticSaveVariable;

class StaticSaveAttribute {
public:
    using Variable = StaticSaveVariable;

    std::string saveKey;

    static std::vector<Variable>& variables();

    template <typename T>
    static bool Register(std::string ownerName, std::string fieldName, T* field);

    // Once when the app starts, after the preference store is open: names every
    // marker's key, loads the stored values and arranges the save at quit.
    static void Startup();
    static void Load();
    static void Save();
};

// One marked variable: how to load and save it, and its marker.
struct StaticSaveVariable {
    std::string ownerName;
    std::string fieldName;
    std::function<void(const std::string& key)> load;
    std::function<void(const std::string& key)> save;
    StaticSaveAttribute marker;
};

template <typename T>
bool StaticSaveAttribute::Register(std::string ownerName, std::string fieldName, T* field) {
    Variable v;
    v.ownerName = std::move(ownerName);
    v.fieldName = std::move(fieldName);
    v.load = [field](const std::string& key) { *field = GamePrefs::GetObject<T>(key, *field); };
    v.save = [field](const std::string& key) { GamePrefs::SetObject(key, *field); };
    variables().push_back(std::move(v));
    return true;
}

}  // namespace Kestrix

#define KESTRIX_STATIC_SAVE_JOIN2(a, b) a##b
#define KESTRIX_STATIC_SAVE_JOIN(a, b) KESTRIX_STATIC_SAVE_JOIN2(a, b)
#define KESTRIX_STATIC_SAVE(Owner, field)                                                   \
    namespace {                                                                             \
    [[maybe_unused]] const bool KESTRIX_STATIC_SAVE_JOIN(kestrixStaticSave_, __COUNTER__) = \
        ::Kestrix::StaticSaveAttribute::Register(#Owner, #field, &Owner::field);            \
    }
