/*
 * Keeps a list of static variables, each with functions that load and save it through GamePrefs.
 * Startup builds the keys first, because Load and Save skip a variable whose key is empty.
 */
#include "kestrix/other/attributes/StaticSaveAttribute.h"

#include "engine/app/App.h"
#include "engine/base/Log.h"

namespace Kestrix {

// The list is built on first use, so Register can add to it while statics of other files are still
// being initialised.
std::vector<StaticSaveAttribute::Variable>& StaticSaveAttribute::variables() {
    static std::vector<Variable> list;
    return list;
}

void StaticSaveAttribute::Startup() {
    static bool started = false;
    for (auto& v : variables()) v.marker.saveKey = v.ownerName + "." + v.fieldName;
    Load();
    // A repeated Startup loads again but must not arrange a second save at quit.
    if (!started) engine::App::AtQuit([] { Save(); });
    started = true;
}

void StaticSaveAttribute::Load() {
    for (auto& v : variables()) {
        if (v.marker.saveKey.empty() || !GamePrefs::HasKey(v.marker.saveKey)) continue;
        // A damaged value must not stop the app from starting: the variable keeps its
        // built-in value.
        try {
            v.load(v.marker.saveKey);
        } catch (const std::exception& e) {
            engine::Log::Error("{}; {} keeps its value", e.what(), v.marker.saveKey);
        }
    }
}

void StaticSaveAttribute::Save() {
    for (auto& v : variables())
        if (!v.marker.saveKey.empty()) v.save(v.marker.saveKey);
    GamePrefs::Save();
}

}  // namespace Kestrix
