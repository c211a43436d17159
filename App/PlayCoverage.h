#pragma once
// What a self-playing run reached of the game's catalogues, and what it never
// did: the screens the player's tables name (the HUD's and the sought ones),
// the popups (every popup id), the building rows of the configuration and its
// parks. The player tells it the screens it opened and the parks it played;
// the popups shown and the buildings placed, built or standing in a park played
// come from the game's own events. Logged once at the end of the run:
//   "[Player] frame N: reached 12 of 20 screens: …; never: …"
// Main thread only.
#include <set>
#include <string>
#include <vector>

#include "VEventManager/Subscriptions.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/core/events/PopupEvents.h"

namespace Bustlefield::Popups { struct PopupStatusChanged; }
namespace GameEvents { struct BuildingPlaced; struct BuildingBuilt; }
namespace Bustlefield::Rewards { struct RewardOpenSequenceStartProcessEvent; }

namespace Bustlefield::App {

class PlayCoverage {
public:
    // `screens`: the catalogue of screens the player's tables name.
    explicit PlayCoverage(std::vector<std::string> screens);
    PlayCoverage(const PlayCoverage&) = delete;
    PlayCoverage& operator=(const PlayCoverage&) = delete;

    void ScreenOpened(const std::string& screen) { m_screens.insert(screen); }
    void ParkPlayed(const std::string& park) { m_parks.insert(park); }
    void BuildingStands(const std::string& row) { m_buildings.insert(row); }
    void FeatureReached(const std::string& feature) { m_features.insert(feature); }

    // The features line's names.
    static constexpr const char* kMascotAnimations = "mascot animations";
    static constexpr const char* kFireworksSkipPanel = "fireworks skip panel";
    static constexpr const char* kSpecialParkGoalClaims = "special-park goal claims";
    static constexpr const char* kOfferButtons = "offer buttons";

    // One line a catalogue: "reached N of M <what>: …; never: …" (a reached name
    // outside the catalogue is listed among the reached ones all the same).
    static std::string Line(const std::string& what, const std::vector<std::string>& catalogue, const std::set<std::string>& reached);
    // The five lines, in the order screens, popups, building rows, parks, features.
    std::vector<std::string> Lines() const;

private:
    void OnPopupStatus(const Popups::PopupStatusChanged& e);
    void OnBuildingPlaced(const GameEvents::BuildingPlaced& e);
    void OnBuildingBuilt(const GameEvents::BuildingBuilt& e);
    void OnRewardSequence(const Rewards::RewardOpenSequenceStartProcessEvent& e);

    std::vector<std::string> m_screenCatalogue;
    std::set<std::string> m_screens, m_popups, m_buildings, m_parks, m_features;
    VEventManager::Subscriptions m_subscriptions;  // last: it lets go before the rest does
};

}  // namespace Bustlefield::App
