#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/ScenePrototype.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Levels of objects in one template or scene, its root and nested templates
// included. Deeper trees are refused: the loader and the tree walks recurse.
inline constexpr int MaxObjectDepth = 100;

// Reads "Scenes/<name>" (cached). Throws DataError naming the file and JSON path. It is the
// world's scene source (World::SetSceneSource).
std::shared_ptr<const ScenePrototype> LoadScenePrototype(const std::string& name);

// Reads a template file (cached as a prototype tree). Throws DataError.
const GameObject& LoadTemplatePrototype(std::string_view path);

// Drops the cached scenes and templates.
void ClearPrototypeCache();

}  // namespace engine
