#pragma once
// One record of the unit catalog (UnitsRegistry): where the kind's template lives and what the enemy
// builder pays for it. Immutable once made.
#include <string>
#include <utility>

namespace kestrune {

class UnitInfo {
public:
    UnitInfo(std::string templatePath, int price, int buildTime, bool isStrong, bool isHuman)
        : _templatePath(std::move(templatePath)),
          _price(price),
          _buildTime(buildTime),
          _isStrong(isStrong),
          _isHuman(isHuman) {}

    // Resource path of the unit's template: "Units/" followed by the UnitType's name.
    const std::string& TemplatePath() const { return _templatePath; }
    // Gold the enemy builder spends on the unit (the player's prices come from Troop::troopCosts).
    int Price() const { return _price; }
    // Seconds the enemy builder waits after building the unit.
    int BuildTime() const { return _buildTime; }
    // Counted in GameModel::PlayerStrongTroops.
    bool IsStrong() const { return _isStrong; }
    // Counted in GameModel::PlayerHumanTroops, otherwise in PlayerNonHumanTroops.
    bool IsHuman() const { return _isHuman; }

private:
    std::string _templatePath;
    int _price;
    int _buildTime;
    bool _isStrong;
    bool _isHuman;
};

}  // namespace kestrune
