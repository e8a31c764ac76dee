#pragma once
// One campaign location (mission). Immutable after construction; MapModel owns every record for the whole
// process and hands out pointers. Progress lives in the key-value store, under keys built from Key():
//   Key() + "COMPLETE"      the location has been won (one star of its zone)
//   "LOG_COMPLETE" + Key()  the completion event has been logged
#include <string>

namespace kestrune {

class LocationInfo {
public:
    static constexpr const char* kComplete = "COMPLETE";
    static constexpr const char* kLogComplete = "LOG_COMPLETE";

    LocationInfo(std::string key, int backgroundIndex, int playerCastleIndex, int enemyCastleIndex, int starsRequired,
                 std::string title, int troopsCount, bool showUnitActions);

    // Zone and location index joined by an underscore ("0_0" … "3_6").
    const std::string& Key() const { return _key; }
    // The mission text of the objectives panel.
    const std::string& Title() const { return _title; }
    // Template numbers: "Backgrounds/Background" + n, "PlayerCastles/PlayerCastle" + n,
    // "EnemyCastles/EnemyCastle" + n.
    int BackgroundIndex() const { return _backgroundIndex; }
    int PlayerCastleIndex() const { return _playerCastleIndex; }
    int EnemyCastleIndex() const { return _enemyCastleIndex; }
    // Stars of the location's own zone needed before it opens.
    int StarsRequired() const { return _starsRequired; }
    // How many of the battle scene's first troop kinds the deployment offers.
    int TroopsCount() const { return _troopsCount; }
    // Whether the battle shows the attack / defend panel.
    bool ShowUnitActions() const { return _showUnitActions; }

    bool IsCompleted() const;
    void SetCompleted(bool completed) const;
    // Logs the event "Completed <key>" the first time it is called for this location in an installation.
    void LogCompletedOnce() const;

private:
    int _backgroundIndex;
    int _playerCastleIndex;
    int _enemyCastleIndex;
    int _starsRequired;
    std::string _key;
    std::string _title;
    int _troopsCount;
    bool _showUnitActions;
};

}  // namespace kestrune
