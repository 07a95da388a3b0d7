#pragma once

#include "game/classic/GiftCells.h"
#include "game/shooting/GunBase.h"

#include <array>
#include <string_view>

// The seven prize guns a gift or the gun choice hands out, and their one list.
namespace zantrope {

// Three pellets fanned at 7, 0 and -7 degrees.
class Shotgun : public GunBase {
public:
    void Shoot() override;
    void StopShoot() override;
};

// The heaviest rifle: four heavy bullets at once.
class AwmGun : public GunBase {
public:
    void Shoot() override;
    void StopShoot() override;
};

// Bolt-action rifle: three heavy bullets at once.
class Kar98Gun : public GunBase {
public:
    void Shoot() override;
    void StopShoot() override;
};

// Lever-action rifle: two heavy bullets at once, straight along the gun.
class Win94Gun : public GunBase {
public:
    void Shoot() override;
    void StopShoot() override;
};

// Assault rifle: a burst of three, 0.1 s apart.
class Mi6Gun : public GunBase {
public:
    void Shoot() override;
    void StopShoot() override;
};

// Drum-fed submachine gun: a burst of two, 0.1 s apart.
class ThomsonSubmachineGun : public GunBase {
public:
    void Shoot() override;
    void StopShoot() override;
};

// Six-barrel rotary gun: a bullet every 0.1 s from press to release.
class GatlingGun : public GunBase {
public:
    void Shoot() override;
    void StopShoot() override;

private:
    engine::Routine Stream();
};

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
