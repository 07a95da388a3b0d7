#pragma once

#include <string>

namespace zantrope {

// Starts the game in the current world: creates the game state object from
// "Prefab/GameInstance" (once; later scenes never hold one), then loads
// `scene` ("Main" unless a developer asks for another).
// False, with the reason logged, when either is missing.
bool Boot(const std::string& scene = "Main");

}  // namespace zantrope
