#pragma once

namespace zantrope {

// Starts the game in the current world: creates the game state object from
// "Prefab/GameInstance" (once; later scenes never hold one), then loads "Main".
// False, with the reason logged, when either is missing.
bool Boot();

}  // namespace zantrope
