#pragma once

#include <string>

namespace zantrope {

// Starts the game in the current world: creates the game state object from
// "Prefab/GameInstance" and the host bridge from "Prefab/PlexaCallAndroid" (once each;
// later scenes never hold them), has the host's messages delivered each frame, then
// loads `scene` ("Main" unless a developer asks for another). False, with the reason
// logged, when any of them is missing.
bool Boot(const std::string& scene = "Main");

}  // namespace zantrope
