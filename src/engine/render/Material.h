#pragma once

#include "engine/base/Math.h"
#include "engine/core/TypeRegistry.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A shader name and its named parameters. Renderers read the parameters they
// know: "_Color" tints the picture; the shader "Sprites/Additive" (or a float
// "_Additive" above 0.5) adds light instead of covering. Other names are kept
// for the code that sets and reads them.
class Material {
public:
    Material() = default;
    explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}

    std::string shader = "Sprites/Default";

    void SetFloat(std::string_view name, float value) { floats[std::string(name)] = value; }
    float GetFloat(std::string_view name, float fallback = 0) const;
    bool HasFloat(std::string_view name) const { return floats.find(name) != floats.end(); }
    void SetColor(std::string_view name, Color value) { colors[std::string(name)] = value; }
    Color GetColor(std::string_view name, Color fallback = {}) const;
    bool HasColor(std::string_view name) const { return colors.find(name) != colors.end(); }
    void SetVector(std::string_view name, Vec3 value) { vectors[std::string(name)] = value; }
    Vec3 GetVector(std::string_view name, Vec3 fallback = {}) const;
    void SetTexture(std::string_view name, std::string spritePath) {
        textures[std::string(name)] = spritePath;
    }
    std::string GetTexture(std::string_view name) const;

    Color Tint() const { return GetColor("_Color", Color{}); }
    bool Additive() const { return shader == "Sprites/Additive" || GetFloat("_Additive") > 0.5f; }

    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, Vec3, std::less<>> vectors;
    std::map<std::string, std::string, std::less<>> textures;
};

// A renderer's material. Copies of a renderer share it until one of them asks
// to change it (Edit), so a template's material is not changed by its clones.
class MaterialSlot {
public:
    const Material* Get() const { return material.get(); }
    Material& Edit();
    void Set(std::shared_ptr<Material> m) { material = std::move(m); }
    std::shared_ptr<Material> Shared() const { return material; }
    // The same material, not an equal one: copies share it until one edits it.
    bool operator==(const MaterialSlot&) const = default;

private:
    std::shared_ptr<Material> material;
};

// {"shader": "...", "floats": {"_Name": 1}, "colors": {"_Color": "#FFFFFF"},
//  "vectors": {"_Tiling": [1, 1]}, "textures": {"_FlowTex": "Sprites/x"}}
template <>
struct FieldCodec<MaterialSlot> {
    static void Read(const nlohmann::json& j, MaterialSlot& out, ReadContext& ctx);
    static void Remap(MaterialSlot&, const RemapTable&) {}
};

}  // namespace engine
