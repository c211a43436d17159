#pragma once
// A parks registry over records the test owns: the park definitions and
// content rows are maps the test fills (`AddPark`, `contents`), the current
// park is `current`, and each notice is a member the test invokes or a
// service under test hooks into. Making a park current (`Enter`, or
// UpdateCurrentPark) tells CurrentParkUpdated's listeners, as the registry
// does; ClearPark only records the park in `cleared`.
#include <optional>
#include <string>
#include <vector>

#include "Game/config/ParksRows.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/parks/ParkInfo.h"

namespace TestSupport {

class FakeParksManager : public Bustlefield::ParksSystem::IParksManager {
public:
    using ParkInfo = Bustlefield::ParksSystem::ParkInfo;
    using ParkType = Bustlefield::ParksSystem::ParkType;
    using Content = VModules::GameConfiguration::ConfigLoader::ParksContent;

    // Adds (or replaces) a park's definition and hands it back to be filled.
    ParkInfo& AddPark(const std::string& id, ParkType type = ParkType::Unknown) {
        ParkInfo info;
        info.id = id;
        info.parkType = type;
        parks.insert_or_assign(id, info);
        return *parks.TryGet(id);
    }
    ParkInfo& Park(const std::string& id) { return *parks.TryGet(id); }
    // Makes the park current and tells the listeners.
    void Enter(const std::string& id) {
        current = id;
        currentParkUpdated.Invoke();
    }

    std::optional<std::string> CurrentParkId() const override { return current; }
    Notice& CurrentParkUpdated() override { return currentParkUpdated; }
    ParkNotice& ErrorUpdatingPark() override { return errorUpdatingPark; }
    ParkNotice& ParkAvailable() override { return parkAvailable; }
    Notice& ParkPortalPreview() override { return parkPortalPreview; }
    ParkNotice& ParkAnnouncementCountdownFinished() override { return announcementFinished; }
    ParkNotice& ParkCountdownFinished() override { return countdownFinished; }
    ParkNotice& ParkCleared() override { return parkCleared; }
    const ById<ParkInfo>* Parks() const override { return &parks; }
    const ById<Content>* ParksContent() const override { return &contents; }
    const ParkInfo* CurrentPark() const override { return current ? parks.TryGet(*current) : nullptr; }
    const std::string& SpecialParkAvailable() const override { return available; }
    bool InWorldMap() const override { return inWorldMap; }
    void SetInWorldMap(bool value) override { inWorldMap = value; }
    bool IsParkCloseConditionAccomplished(const std::string&) const override { return false; }
    bool IsParkOpened(const std::string&) const override { return opened; }
    using IParksManager::UpdateCurrentPark;
    void UpdateCurrentPark(const std::string& id, const std::string&) override { Enter(id); }
    void ClearPark(const std::string& id) override { cleared.push_back(id); }
    bool FirstSpecialParkExpansionReached() const override { return false; }
    std::string GetFirstSpecialParkExpansion() const override { return ""; }
    std::string GetFirstSpecialParkId() const override { return firstSpecialParkId; }
    void DebugReschedulePark(double) override {}
    // The first park whose definition names the tournament, as the registry answers.
    std::string GetParkByTournamentId(const std::string& tournamentId) const override {
        for (const auto& [id, park] : parks)
            if (park.tournamentId == tournamentId) return id;
        return "";
    }
    void AddNewPersistentPark(const std::string&) override {}
    bool IsWorldMapPendingToPopUp() const override { return pending; }

    ById<ParkInfo> parks;
    ById<Content> contents;
    std::optional<std::string> current;
    std::string available;
    std::string firstSpecialParkId;
    std::vector<std::string> cleared;
    bool opened = true;
    bool inWorldMap = false;
    bool pending = false;  // the world map waits to open by itself

    Notice currentParkUpdated;
    Notice parkPortalPreview;
    ParkNotice errorUpdatingPark;
    ParkNotice parkAvailable;
    ParkNotice announcementFinished;
    ParkNotice countdownFinished;
    ParkNotice parkCleared;
};

}  // namespace TestSupport
