/*
 * Looks up named material parameters, gives a slot its own material when it is edited, and reads a
 * material from JSON. Reading fills a new Material and puts it into the slot last, so other slots
 * that share the previous one are not changed.
 */
#include "engine/render/Material.h"

#include <nlohmann/json.hpp>

namespace engine {

float Material::GetFloat(std::string_view name, float fallback) const {
    auto it = floats.find(name);
    return it == floats.end() ? fallback : it->second;
}

Color Material::GetColor(std::string_view name, Color fallback) const {
    auto it = colors.find(name);
    return it == colors.end() ? fallback : it->second;
}

Vec3 Material::GetVector(std::string_view name, Vec3 fallback) const {
    auto it = vectors.find(name);
    return it == vectors.end() ? fallback : it->second;
}

std::string Material::GetTexture(std::string_view name) const {
    auto it = textures.find(name);
    return it == textures.end() ? std::string() : it->second;
}

// Copies on write: a sole owner is edited in place, while a count of 2 or more gives this slot its
// own copy first. Pointers from Shared count as owners too. A pointer taken from Get before such a
// copy still shows the former material.
Material& MaterialSlot::Edit() {
    if (!material)
        material = std::make_shared<Material>();
    else if (material.use_count() > 1)
        material = std::make_shared<Material>(*material);
    return *material;
}

void FieldCodec<MaterialSlot>::Read(const nlohmann::json& j, MaterialSlot& out, ReadContext& ctx) {
    if (j.is_null()) {
        out.Set(nullptr);
        return;
    }
    if (!j.is_object()) ctx.Fail("expected a material {\"shader\": ..., \"floats\": ..., \"colors\": ...}");
    auto m = std::make_shared<Material>();
    for (auto& [key, value] : j.items()) {
        PathScope scope(ctx, key);
        if (key == "shader") {
            FieldCodec<std::string>::Read(value, m->shader, ctx);
        } else if (key == "floats" || key == "colors" || key == "vectors" || key == "textures") {
            if (!value.is_object()) ctx.Fail("expected names and values");
            for (auto& [name, v] : value.items()) {
                PathScope inner(ctx, name);
                // The subscript creates the entry and the codec fills it in place. The outer test
                // admits four keys, so the last branch can only be "textures".
                if (key == "floats")
                    FieldCodec<float>::Read(v, m->floats[name], ctx);
                else if (key == "colors")
                    FieldCodec<Color>::Read(v, m->colors[name], ctx);
                else if (key == "vectors")
                    FieldCodec<Vec3>::Read(v, m->vectors[name], ctx);
                else
                    ReadAssetPath(v, "sprite", m->textures[name], ctx);
            }
        } else {
            ctx.Fail("a material has no member \"" + key + "\"");
        }
    }
    out.Set(std::move(m));
}

}  // namespace engine
