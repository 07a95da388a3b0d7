#pragma once

#include "engine/core/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// A scene file read into detached prototype roots, copied into the world on load.
struct ScenePrototype {
    std::string name;
    std::vector<std::unique_ptr<GameObject>> roots;
};

}  // namespace engine
