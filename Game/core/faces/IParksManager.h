#pragma once
// The parks registry as the rest of the game sees it: the park definitions,
// the current park, the special park on offer and the notices of park changes.
#include <optional>
#include <string>

#include "Game/core/clock/CallbackChain.h"
#include "Game/types/OrderedMap.h"

namespace VModules::GameConfiguration::ConfigLoader { class ParksContent; }

namespace Bustlefield::ParksSystem {

class ParkInfo;

// Which park is current (none before the first park is made current).
class ICurrentParkProvider {
public:
    virtual ~ICurrentParkProvider() = default;
    virtual std::optional<std::string> CurrentParkId() const = 0;
};

class IParksManager : public ICurrentParkProvider {
public:
    using Notice = Clock::CallbackChain<>;
    using ParkNotice = Clock::CallbackChain<const std::string&>;
    template <class V>
    using ById = Progress::OrderedMap<std::string, V>;

    // A park was made current (also after a debug reschedule).
    virtual Notice& CurrentParkUpdated() = 0;
    // UpdateCurrentPark refused the id.
    virtual ParkNotice& ErrorUpdatingPark() = 0;
    // A special park was triggered.
    virtual ParkNotice& ParkAvailable() = 0;
    // An area preview starts for the first special park's expansion.
    virtual Notice& ParkPortalPreview() = 0;
    // The available special park reached its start date (it opens).
    virtual ParkNotice& ParkAnnouncementCountdownFinished() = 0;
    // The available special park reached its finish date (it closes).
    virtual ParkNotice& ParkCountdownFinished() = 0;
    // A special park was cleared.
    virtual ParkNotice& ParkCleared() = 0;

    // The definitions in configuration order; null before the configuration is processed.
    virtual const ById<ParkInfo>* Parks() const = 0;
    virtual const ById<VModules::GameConfiguration::ConfigLoader::ParksContent>* ParksContent() const = 0;
    virtual const ParkInfo* CurrentPark() const = 0;
    // The one triggered special park not yet cleared; empty when none.
    virtual const std::string& SpecialParkAvailable() const = 0;
    // The world map is the loaded scene.
    virtual bool InWorldMap() const = 0;
    virtual void SetInWorldMap(bool value) = 0;

    virtual bool IsParkCloseConditionAccomplished(const std::string& parkId) const = 0;
    virtual bool IsParkOpened(const std::string& parkId) const = 0;
    // `entrySource` is the way the player came in (the welcome's metadata), empty for a plain load.
    virtual void UpdateCurrentPark(const std::string& parkId, const std::string& entrySource) = 0;
    void UpdateCurrentPark(const std::string& parkId) { UpdateCurrentPark(parkId, {}); }
    virtual void ClearPark(const std::string& parkId) = 0;
    virtual bool FirstSpecialParkExpansionReached() const = 0;
    virtual std::string GetFirstSpecialParkExpansion() const = 0;
    virtual std::string GetFirstSpecialParkId() const = 0;
    virtual void DebugReschedulePark(double seconds) = 0;
    virtual std::string GetParkByTournamentId(const std::string& tournamentId) const = 0;
    virtual void AddNewPersistentPark(const std::string& parkId) = 0;
    // The world map is about to open by itself; other popups wait for it.
    virtual bool IsWorldMapPendingToPopUp() const = 0;
};

}  // namespace Bustlefield::ParksSystem
