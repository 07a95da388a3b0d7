#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "game/state/DateManager.h"

#include <vector>

namespace zantrope {

// One page of the challenge list: an item per row of its chapter.
class GroupChallenge : public engine::Component {
public:
    std::vector<Specailmodeconfig> configlist;
    engine::TemplateRef itemTemplate{"Prefab/UI/ItemChallenge"};

    void Start() override;
};

}  // namespace zantrope
