#pragma once
// What the ride tests share: a saved park whose buildings carry an evolution
// level, and a placed building that only answers its id.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Game/core/faces/IBuildingIdentity.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "tests/support/FakePlayerService.h"

namespace RideTests {

namespace P = Bustlefield::Progress;

class TestBuilding : public Engine::Behaviour, public Bustlefield::ParkBuildings::IBuildingIdentity {
public:
    std::string id;
    std::string CatalogueBuildingId() const override { return id; }
};

class SavedPark : public TestSupport::FakePlayerService {
public:
    SavedPark() {
        progress.currentParkData = std::make_shared<P::ParkData>();
        progress.currentParkData->buildingsData.emplace();
    }
    void Add(const std::string& id, int32_t evolutionLevel) {
        auto record = std::make_shared<P::BuildingsData>();
        record->id = id;
        record->evolutionLevel = evolutionLevel;
        (*progress.currentParkData->buildingsData)[id] = record;
    }
};

}  // namespace RideTests
