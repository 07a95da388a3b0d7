#pragma once

#include <string_view>

// The names the game's code and its data agree on: tags the templates give, scene objects
// found by name, the scenes, and the hit codes of HitTargetEvent. A rename in the data
// is made here once.
namespace zantrope {

namespace Tags {
inline constexpr std::string_view Bullet = "Bullet";
// A spent bullet: it touched a piece and must not count again.
inline constexpr std::string_view Untagged = "Untagged";
// A piece a bullet's touch counts as a hit for the volley's miss test.
inline constexpr std::string_view Destroyable = "Destroyable";
// A layout marker under "ControlPartent".
inline constexpr std::string_view BottleControl = "BottleControl";
}  // namespace Tags

namespace ObjectNames {
inline constexpr std::string_view Roulette = "Roulette";  // the big wheel, in both play scenes
inline constexpr std::string_view RouletteSmall = "RouletteSmall";
inline constexpr std::string_view PlayController = "PlayController";
inline constexpr std::string_view GameRule = "GameRule";
inline constexpr std::string_view Canvas = "Canvas";                // the challenge scene's HUD parent
inline constexpr std::string_view LevelCanvas = "UICanvas(Clone)";  // the classic HUD, made from its template
inline constexpr std::string_view ControlPartent = "ControlPartent";  // the layout markers' parent
}  // namespace ObjectNames

// C strings: the scene loader takes a std::string.
namespace Scenes {
inline constexpr const char* Main = "Main";  // the main menu and the challenge list
inline constexpr const char* Menu = "Menu";  // the classic play scene
inline constexpr const char* Challenge = "Challenge";
}  // namespace Scenes

// HitTargetEvent::score: what the bullet hit.
namespace HitCodes {
inline constexpr int Wheel = 0;
inline constexpr int Break = 1;
// A crack, or a hit on the throw level's final piece.
inline constexpr int Crack = 2;
}  // namespace HitCodes

}  // namespace zantrope
