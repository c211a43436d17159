/*
 * Builds a player record in memory from loop counters and constants, with no random values or
 * files, so its size is set by the counts passed in. MakePlayer fills the missing records,
 * initialises progress with a clock fixed at the Unix epoch, and then stores two MakePark results
 * under their park ids. Shared pointers own the whole tree, so it lives as long as the returned
 * player.
 */
#pragma once
// A grown-up player record for the save benchmarks: two parks with their
// rides, modules and decorations, and a long list of unlocked buildings.
#include <memory>
#include <string>

#include "Game/persistence/FixedServerClock.h"
#include "Game/persistence/PlayerData.h"

namespace Bustlefield::Progress::BenchFixtures {

// Ids restart at ride_0 in every park, so two parks share ids but not records.
inline std::shared_ptr<ParkData> MakePark(int buildings, int decorations) {
    auto park = std::make_shared<ParkData>();
    for (int b = 0; b < buildings; ++b) {
        const std::string id = "ride_" + std::to_string(b);
        auto record = std::make_shared<BuildingsData>();
        record->id = id;
        record->locked = false;
        record->opened = true;
        // Cycles through 1 to 4: ride_6 gets 1 + 6 % 4 = 3.
        record->evolutionLevel = 1 + b % 4;
        record->buildDate = Time(Engine::DateTime::UnixEpochTicks + b * 10'000'000LL);
        // The module map is optional and must exist before the inserts below.
        record->modules.emplace();
        for (int m = 0; m < 4; ++m) {
            auto module = std::make_shared<ModulesData>();
            module->id = id + "_module_" + std::to_string(m);
            // Levels 0, 3, 6 and 9, all under the limit of 20.
            module->level = m * 3;
            module->levelLimit = 20;
            module->maxLevelByStats = 40;
            record->modules->insert_or_assign(*module->id, module);
        }
        park->buildingsData->insert_or_assign(id, record);
        park->placedBuildings->insert_or_assign(id, "Slot " + std::to_string(b + 1));
        auto row = std::make_shared<BuildingsRow>();
        row->id = id;
        row->title = "TITLE_" + id;
        // The row names only the first two of the four modules recorded above.
        row->modules = {id + "_module_0", id + "_module_1"};
        row->buildTime.secondsValue = 3600;
        park->attractionBuildings->push_back(row);
    }
    for (int d = 0; d < decorations; ++d) {
        const std::string name = "tree " + std::to_string(d);
        park->decorations->insert_or_assign(name, "TreeTemplate");
        park->objectPositions->insert_or_assign(name, std::make_shared<ObjectPosition>(d * 0.5f, d * 0.25f, 0));
    }
    for (int a = 0; a < 12; ++a) park->unlockedAreas->push_back("area_" + std::to_string(a));
    return park;
}

inline std::shared_ptr<Data::PlayerData> MakePlayer() {
    auto player = std::make_shared<Data::PlayerData>();
    // Must run before progress is dereferenced on the next line.
    player->FillMissingRecords();
    auto& p = *player->progress;
    p.OnInit(FixedServerClock(Engine::DateTime(Engine::DateTime::UnixEpochTicks)));
    p.parksData->insert_or_assign("main", MakePark(40, 150));
    p.parksData->insert_or_assign("winter", MakePark(25, 60));
    for (int i = 0; i < 80; ++i) {
        // ride_0 to ride_79, more than the 40 placed in the larger park.
        p.unlockedBuildings->push_back("ride_" + std::to_string(i));
        p.buildingShards->insert_or_assign("ride_" + std::to_string(i), i * 10);
    }
    p.obscuredCurrencies.emplace();
    // Walks the enum's numbers from 0 up to and including Star, so a currency numbered above Star
    // would be left out. Amounts differ per currency: number 2 gets 3 * 1,000,000 + 4321 =
    // 3,004,321.
    for (int c = 0; c <= static_cast<int>(Currencies::Currency::Star); ++c)
        p.obscuredCurrencies->insert_or_assign(static_cast<Currencies::Currency>(c), 1'000'000LL * (c + 1) + 4321);
    player->jorv_version = 123456;
    return player;
}

}  // namespace Bustlefield::Progress::BenchFixtures
