/*
 * Keeps a TypeInfo for each registered component class and finds it by name or by C++ type. Field,
 * method and IsA lookups start at the type itself and climb through Base(), so a derived field
 * hides a base field of the same name. A base that is not registered ends the climb.
 */
#include "engine/core/TypeRegistry.h"

namespace engine {

// Built on first use, so registrations that run during static initialisation find it in whatever
// order they run.
TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Add(std::string name, std::type_index type) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    TypeInfo* raw = info.get();
    if (byName.count(name)) {
        // Two classes under one name would make data files ambiguous.
        std::fprintf(stderr, "error: component type \"%s\" registered twice\n", name.c_str());
        std::abort();
    }
    // byName owns the TypeInfo; byType points at the same heap object, which stays put when the
    // maps rehash.
    byName[name] = std::move(info);
    byType[type] = raw;
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = byName.find(std::string(name));
    return it == byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType.find(type);
    return it == byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeInfo::Base() const {
    return baseType == std::type_index(typeid(void)) ? nullptr : TypeRegistry::Get().Find(baseType);
}

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        for (auto& f : t->fields)
            if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        for (auto& m : t->methods)
            if (m.name == n) return &m;
    return nullptr;
}

bool TypeInfo::IsA(const TypeInfo* other) const {
    for (const TypeInfo* t = this; t; t = t->Base())
        if (t == other) return true;
    return false;
}

}  // namespace engine
