/*
 * Gives a UI image its own flow-light material, then writes the component's settings into it once
 * at start and again every frame. Because of that repeat, a field changed while the scene runs
 * shows up without a further call. Awake has to find the graphic first, since SetShader does
 * nothing without one.
 */
#include "game/arena/SetFlowTexMaterial.h"

#include "engine/render/Material.h"
#include "engine/ui/Image.h"

#include <memory>

namespace zantrope {

void SetFlowTexMaterial::Awake() {
    maskableGraphic = GetComponent<engine::Graphic>();
    auto* image = dynamic_cast<engine::Image*>(maskableGraphic.Get());
    // A graphic of another kind stays in maskableGraphic, so SetShader still writes these
    // properties into whatever material it already has.
    if (!image) return;
    image->material.Set(std::make_shared<engine::Material>(Shader));
    // Our pictures are whole textures, so the picture's rectangle is all of it.
    widthRate = heightRate = 1;
    xOffsetRate = yOffsetRate = 0;
}

void SetFlowTexMaterial::Start() {
    SetShader();
}

void SetFlowTexMaterial::Update() {
    SetShader();
}

void SetFlowTexMaterial::SetShader() {
    engine::Graphic* graphic = maskableGraphic.Get();
    // A graphic that is not an image keeps its own material; with none there is nothing to write.
    if (!graphic || !graphic->material.Get()) return;
    engine::Material& m = graphic->material.Edit();
    m.SetTexture("_FlowTex", flowTex.path);
    m.SetColor("_FlowlightColor", tintCol);
    m.SetFloat("_MoveSpeed", speed);
    m.SetVector("_Tiling", {tiling.x, tiling.y, 0});
    m.SetFloat("_AmScale", amScale);
    m.SetFloat("_WidthRate", widthRate);
    m.SetFloat("_HeightRate", heightRate);
    m.SetFloat("_XOffset", xOffsetRate);
    m.SetFloat("_YOffset", yOffsetRate);
    m.SetFloat("_ClipSoftX", 10);
    m.SetFloat("_ClipSoftY", 10);
    m.SetFloat("_Width", width);
}

// The rates and offsets are not registered here, because Awake sets them for an image and would
// overwrite loaded values. SetShader is callable by name to push the settings at once.
ZAN_REGISTER_COMPONENT(SetFlowTexMaterial) {
    type.Field("flowTex", &SetFlowTexMaterial::flowTex)
        .Field("tintCol", &SetFlowTexMaterial::tintCol)
        .Field("speed", &SetFlowTexMaterial::speed)
        .Field("tiling", &SetFlowTexMaterial::tiling)
        .Field("amScale", &SetFlowTexMaterial::amScale)
        .Field("width", &SetFlowTexMaterial::width)
        .Method("SetShader", &SetFlowTexMaterial::SetShader);
}

}  // namespace zantrope
