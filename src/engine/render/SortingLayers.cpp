/*
 * Keeps one process-wide list of layer names and reads it again whenever the assets root differs
 * from the one last read. Lookups go through Current, which makes that check, so callers need no
 * set-up call. Reading a SortingLayer field looks its name up in the same list and only logs when
 * it is not there.
 */
#include "engine/render/SortingLayers.h"

#include "engine/base/Log.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace engine {
namespace {

struct LayerState {
    std::string root;  // the assets root the names were read from
    std::vector<std::string> names;
};

LayerState& Layers() {
    static LayerState state;
    return state;
}

void Load(LayerState& state) {
    // The root is recorded before the file is read, so a bad file is logged once and not at each
    // lookup. The list then stays at "Default" until the root changes or Reload is called.
    state.root = Resources::Root().string();
    state.names = {"Default"};
    try {
        auto json = Resources::LoadJson(SortingLayers::kFile);
        const auto& layers = json->contains("layers") ? (*json)["layers"] : nlohmann::json();
        if (!layers.is_array()) {
            Log::Error("{}: /layers: expected a list of layer names", SortingLayers::kFile);
            return;
        }
        // Names gather in a local list, so a bad entry at index 2 also drops entries 0 and 1.
        std::vector<std::string> names;
        for (size_t i = 0; i < layers.size(); ++i) {
            if (!layers[i].is_string()) {
                Log::Error("{}: /layers/{}: expected a layer name", SortingLayers::kFile, i);
                return;
            }
            names.push_back(layers[i].get<std::string>());
        }
        state.names = std::move(names);
    } catch (const DataError& e) {
        Log::Error("{} (only the layer \"Default\" exists)", e.what());
    }
}

const LayerState& Current() {
    LayerState& state = Layers();
    if (state.root != Resources::Root().string()) Load(state);
    return state;
}

}  // namespace

int SortingLayers::IndexOf(std::string_view name) {
    const auto& names = Current().names;
    // A name listed twice gets its first place.
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<int>(i);
    return -1;
}

const std::vector<std::string>& SortingLayers::Names() {
    return Current().names;
}

void SortingLayers::Reload() {
    Load(Layers());
}

void FieldCodec<SortingLayer>::Read(const nlohmann::json& j, SortingLayer& out, ReadContext& ctx) {
    if (!j.is_string()) ctx.Fail("expected a sorting layer name");
    out.name = j.get<std::string>();
    // An unknown name stays in `out`, for the renderer to find it unknown too.
    if (SortingLayers::IndexOf(out.name) >= 0) return;
    // The context only reports by throwing; catch it to log the same located text.
    try {
        ctx.Fail("unknown sorting layer \"" + out.name + "\" (drawn as a placeholder)");
    } catch (const DataError& e) {
        Log::Error("{}", e.what());
    }
}

}  // namespace engine
