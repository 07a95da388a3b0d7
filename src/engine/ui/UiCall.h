#pragma once

#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <string>
#include <vector>

namespace engine {

// A registered method of an object, called when a control fires. In a layout file:
//   {"target": {"ref": "Panel/Rule"}, "method": "Restart"}   an object of the same tree
//   {"object": "GameRule", "method": "Shoot", "arg": 2}       an active object found by name
// The method must exist at load; the object by name is found when the call is made,
// and one that is missing then is logged once.
struct UiCall {
    Ref<GameObject> target;
    std::string objectName;
    std::string method;
    MethodArg arg;
    bool hasArg = false;
    bool reported = false;
    bool operator==(const UiCall&) const = default;

    // Calls it; `fallback` is the argument when the data gave none (a toggle's state).
    void Invoke(const MethodArg& fallback = {});
};

void InvokeAll(std::vector<UiCall>& calls, const MethodArg& fallback = {});

template <>
struct FieldCodec<UiCall> {
    static void Read(const nlohmann::json& j, UiCall& out, ReadContext& ctx);
    static void Remap(UiCall& c, const RemapTable& table) {
        FieldCodec<Ref<GameObject>>::Remap(c.target, table);
    }
};

}  // namespace engine
