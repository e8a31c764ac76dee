#pragma once
// The weapon sound groups of the sound board (GameSounds keeps one pool per value, in this order). Content
// names them ("AK47") once RegisterUnitsClasses has run.
namespace kestrune {

enum class WeaponType {
    PistolA = 0,
    PistolB,
    AK47,
    ASKU,
    M249,
    MAC10,
    MP5K,
    ShotgunA,
    ShotgunB,
    SVD,
    M4,
};

inline constexpr int kWeaponTypeCount = 11;

}  // namespace kestrune
