#pragma once

#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SortingLayers.h"

namespace engine {

struct DrawContext;

// Base of everything drawn in the world: sorting, material and visibility.
// When one enters or leaves the main camera's view, every component of its
// object hears OnBecameVisible / OnBecameInvisible.
class Renderer : public Component {
public:
    SortingLayer sortingLayer;
    int sortingOrder = 0;
    MaterialSlot material;

    // Seen by the main camera as of the last visibility pass (after LateUpdate).
    bool isVisible() const { return visible; }
    // This renderer's own material, made on first use (copies stop sharing).
    Material& GetMaterial() { return material.Edit(); }
    const Material* sharedMaterial() const { return material.Get(); }

    // Sets the layer by name; an unknown name is logged and drawn as a placeholder.
    void SetSortingLayer(const std::string& name);
    // The layer's place in the order; -1 for a name the layer file lacks.
    int SortingLayerIndex() const { return SortingLayers::IndexOf(sortingLayer.name); }

    // The world rectangle the renderer covers now; false if it shows nothing.
    virtual bool WorldBounds(Bounds2D& out) const = 0;
    virtual void Draw(DrawContext& ctx) = 0;

    void Awake() override;

protected:
    Renderer() = default;
    Renderer(const Renderer& other)
        : Component(other),
          sortingLayer(other.sortingLayer),
          sortingOrder(other.sortingOrder),
          material(other.material) {}

    // The material's tint times `c`.
    Color Tinted(Color c) const;
    bool Additive() const { return material.Get() && material.Get()->Additive(); }

private:
    friend class RenderSystem;
    bool visible = false;
};

// Renderer types register with Base<Renderer>() to share its fields
// (sortingLayer, sortingOrder, material).
template <typename T>
void RegisterRendererFields(TypeBuilder<T>& type) {
    type.template Base<Renderer>();
}

}  // namespace engine
