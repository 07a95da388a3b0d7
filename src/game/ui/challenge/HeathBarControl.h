#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class GameObject;
class HorizontalLayoutGroup;
class Image;
}  // namespace engine

namespace zantrope {

// The fort bottle's health bar: one segment per hit it can take; a hit fades one out.
class HeathBarControl : public engine::Component {
public:
    engine::Ref<engine::GameObject> itemBar;         // one segment, copied for each hit
    std::vector<engine::Ref<engine::Image>> images;  // the segments, in creation order
    engine::Ref<engine::HorizontalLayoutGroup> layoutGroup;

    static constexpr float FadeSeconds = 0.5f;

    void CreatHeathBar(int num);
    void Reduc(int item);
};

}  // namespace zantrope
