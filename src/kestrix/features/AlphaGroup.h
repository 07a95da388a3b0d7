#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"

#include <memory>
#include <string>

namespace engine {
class SpriteRenderer;
}

namespace Kestrix {

// Fades every sprite below its object together through one shared material.
// Nested groups multiply their alphas unless the inner one ignores its parents.
class AlphaGroup : public engine::Component {
public:
    float editorAlpha = 1;
    bool ignoreParentGroups = false;

    float alpha() const { return editorAlpha; }
    void SetAlpha(float value);

    // The group's material, made on first use ("Alpha Material - " + object name).
    const std::shared_ptr<engine::Material>& AlphaMaterial();
    const std::string& AlphaMaterialName() const { return materialName; }
    // The plain sprite material that ignored sprites get back.
    static const std::shared_ptr<engine::Material>& DefaultMaterial();

    // editorAlpha times that of the groups above, as far as the first that ignores its own parents.
    float CombinedAlpha() const;

    // Re-assigns the materials and the alpha of this group and the groups below it.
    void UpdateGroup();

    void Update() override;

private:
    void AssignMaterials(engine::GameObject& node);
    void UpdateChildren(engine::GameObject& node);
    bool Ignored(const engine::GameObject& rendererObject) const;

    std::shared_ptr<engine::Material> m_AlphaMaterial;
    std::string materialName;
    // The values last applied; the first frame always applies.
    bool applied = false;
    float lastAlpha = 0;
    bool lastIgnore = false;
};

}  // namespace Kestrix
