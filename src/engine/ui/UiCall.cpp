/*
 * Carries out the method calls that controls hold as data, and reads them from JSON. Reading
 * checks the shape and the method name at once, but leaves a target reference to a deferred step
 * that looks at the object itself. Invoke later picks the object, by reference or by name, and
 * sends it the method. The reported flag is shared by both kinds of failure, so one call logs at
 * most one of them.
 */
#include "engine/ui/UiCall.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"

#include <nlohmann/json.hpp>

namespace engine {

void UiCall::Invoke(const MethodArg& fallback) {
    GameObject* go = target.Get();
    // The name is looked up again on each call and not stored in the target, so an object that
    // appears later is still found.
    if (!go && !objectName.empty()) go = GameObject::Find(objectName);
    if (!go) {
        if (!reported)
            Log::Error("a control's call of \"{}\" finds no object {}", method,
                       objectName.empty() ? std::string("(its target is gone)") : "\"" + objectName + "\"");
        reported = true;
        return;
    }
    // The message is sent whatever the flag says; a call that failed before is still tried, just
    // not logged again.
    if (!go->SendMessage(method, hasArg ? arg : fallback) && !reported) {
        Log::Error("a control calls \"{}\" on \"{}\", which has no such method", method, go->name);
        reported = true;
    }
}

void InvokeAll(std::vector<UiCall>& calls, const MethodArg& fallback) {
    // A call may destroy the control that holds the list: walk a copy.
    std::vector<UiCall> copy = calls;
    for (size_t i = 0; i < copy.size(); ++i) {
        copy[i].Invoke(fallback);
        // The flag was set on the copy, so it is carried back to the list; otherwise the next
        // firing would log the same failure again.
        if (i < calls.size() && copy[i].reported) calls[i].reported = true;
    }
}

void FieldCodec<UiCall>::Read(const nlohmann::json& j, UiCall& out, ReadContext& ctx) {
    out = UiCall{};
    if (!j.is_object()) ctx.Fail("expected {\"target\" or \"object\", \"method\"}");
    // Unknown keys are refused, so a misspelt "arg" is reported and not silently dropped.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "target" && it.key() != "object" && it.key() != "method" && it.key() != "arg") {
            PathScope s(ctx, it.key());
            ctx.Fail("unknown member");
        }
    if (!j.contains("method") || !j["method"].is_string()) {
        PathScope s(ctx, "method");
        ctx.Fail("expected a method name");
    }
    out.method = j["method"].get<std::string>();
    {
        // Asks whether some component type has the method, which catches a wrong name even for an
        // object known by name alone. Whether the target itself has it is checked in the deferred
        // step below.
        bool known = false;
        for (auto& [name, info] : TypeRegistry::Get().All())
            if (info->FindMethod(out.method)) known = true;
        PathScope s(ctx, "method");
        if (!known) ctx.Fail("no component type has a method \"" + out.method + "\"");
    }
    if (j.contains("arg")) {
        PathScope s(ctx, "arg");
        const auto& a = j["arg"];
        // A boolean becomes a number, true as 1.0 and false as 0.0, matching the form in which a
        // toggle passes its state.
        if (a.is_string())
            out.arg = a.get<std::string>();
        else if (a.is_number() || a.is_boolean())
            out.arg = a.is_boolean() ? (a.get<bool>() ? 1.0 : 0.0) : a.get<double>();
        else
            ctx.Fail("expected a text or a number");
        out.hasArg = true;
    }
    bool hasTarget = j.contains("target"), hasName = j.contains("object");
    // Equal flags mean that both were given or neither was.
    if (hasTarget == hasName) ctx.Fail("give either \"target\" (a reference) or \"object\" (a name)");
    if (hasName) {
        PathScope s(ctx, "object");
        if (!j["object"].is_string() || j["object"].get<std::string>().empty())
            ctx.Fail("expected an object name");
        out.objectName = j["object"].get<std::string>();
        return;
    }
    PathScope s(ctx, "target");
    std::string path = ReadRefPath(j["target"], nullptr, ctx);
    std::string method = out.method;
    // The lambda writes through a reference to `out`, so `out` must stay at its address until the
    // deferred step has run. The method name is captured by value. An empty result means the
    // target was accepted; other results are the error text.
    ctx.DeferRef(path, [&out, method](GameObject* go) -> std::string {
        for (auto& c : go->Components())
            if (const TypeInfo* t = c->Type(); t && t->FindMethod(method)) {
                out.target.Reset(go);
                return {};
            }
        return "object \"" + go->name + "\" has no method \"" + method + "\"";
    });
}

}  // namespace engine
