#pragma once

#include "game/classic/GiftCells.h"

#include <array>
#include <string_view>

namespace zantrope {

// A prize gun: the label the level table's gunRate cell gives it, and its template.
struct PrizeGun {
    std::string_view label;
    std::string_view path;
};

// The one list of prize guns, in the order of the gunRate entries, which is also
// the order of the HUDs' gun lists.
inline constexpr std::array<PrizeGun, PrizeGunCount> PrizeGuns{{
    {"Shotgun", "Prefab/gun/Shotgun"},
    {"AwmGun", "Prefab/gun/AwmGun"},
    {"Kar98Gun", "Prefab/gun/Kar98Gun"},
    {"Win94Gun", "Prefab/gun/Win94Gun"},
    {"Mi6Gun", "Prefab/gun/Mi6Gun"},
    {"ThomsonSubmachineGun", "Prefab/gun/ThomsonSubmachineGun"},
    {"GatlingGun", "Prefab/gun/GatlingGun"},
}};

}  // namespace zantrope
