/*
 * Enters each renderer in the current world's render system as it wakes, and handles its sorting
 * layer name, material tint and registered fields.
 */
#include "engine/render/Renderer.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// A subclass overriding Awake must still call this one to be drawn and get visibility notices.
void Renderer::Awake() {
    RenderSystem::Of(World::Current()).Add(*this);
}

void Renderer::SetSortingLayer(const std::string& name) {
    sortingLayer.name = name;
    if (SortingLayers::IndexOf(name) < 0)
        Log::Error("{}: unknown sorting layer \"{}\" on \"{}\" (drawn as a placeholder)",
                   SortingLayers::kFile, name, gameObject().name);
}

// Alpha multiplies too: 0.5 under a tint alpha of 0.5 gives 0.25.
Color Renderer::Tinted(Color c) const {
    if (!material.Get() || !material.Get()->HasColor("_Color")) return c;
    Color t = material.Get()->Tint();
    return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
}

}  // namespace engine

namespace engine {
ZAN_REGISTER_COMPONENT(Renderer) {
    type.Field("sortingLayer", &Renderer::sortingLayer);
    type.Field("sortingOrder", &Renderer::sortingOrder);
    type.Field("material", &Renderer::material);
}
}  // namespace engine
