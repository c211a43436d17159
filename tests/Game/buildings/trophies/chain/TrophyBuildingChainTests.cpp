// Placed trophies in the running game: a restored show's trophy is placed
// from its row as the collection does it, its park-wide boost raises the big
// show's notes through the level's payments face and follows its tier; an
// aura trophy placed beside the carousel boosts its ticket and keeps doing so
// after a restart; a removed trophy takes its boost back and leaves the save.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Render/Renderer.h"
#include "Game/buildings/attractions/Attraction.h"
#include "Game/buildings/modules/ModulesInfo.h"
#include "Game/buildings/placement/DecorationPlacement.h"
#include "Game/buildings/placement/DecorationsManager.h"
#include "Game/buildings/placement/DraggableDecoration.h"
#include "Game/buildings/trophies/TrophyBuilding.h"
#include "Game/config/ProgressionRows.h"
#include "Game/events/park_features/BigShowEvents.h"
#include "Game/events/buildings/TrophyPlacementEvents.h"
#include "Game/core/faces/IncomeBoosts.h"
#include "Game/parks/ParkLayout.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/progression/trophies/TrophiesManager.h"
#include "tests/Game/boot/startup/chain/InProcessGame.h"
#include "VModules/Buttons/VButtonUI.h"

using namespace Bustlefield;
using Bustlefield::ParkBuildings::TrophyBuilding;
using VEventManager::EventManager;

namespace {

class TrophyBuildingChain : public TestSupport::InProcessGame {
protected:
    TrophyBuildingChain() : InProcessGame("trophy-building") {}

    bool StartInTheMainPark() {
        if (!RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 6000))
            return false;
        layout = Level()->Resolve<ParksSystem::ParkLayout>();
        auto* holder = Engine::GameObject::Find("Decorations");
        manager = holder ? holder->GetComponent<ParksSystem::DecorationsManager>() : nullptr;
        return layout && manager && Trophies() &&
               RunUntil([&] { return Carousel() && Carousel()->IsInitialized() && !manager->IsRestoring(); }, 3000);
    }
    static ParkTrophies::TrophiesManager* Trophies() {
        auto* c = BaseParks();
        return c ? c->TryResolve<ParkTrophies::TrophiesManager>() : nullptr;
    }
    ParkBuildings::Attraction* Carousel() const {
        for (auto* ride : layout->gameObject()->GetComponentsInChildren<ParkBuildings::Attraction>())
            if (ride->GetBuildingId() == "ride_carousel") return ride;
        return nullptr;
    }
    Progress::ParkData* Park() {
        auto* player = Project<Progress::IPlayerService>();
        return player ? player->Progress().currentParkData.get() : nullptr;
    }
    static const ParkBuildings::BoostInfo* BoostFrom(ParkBuildings::IBoostable* target, const std::string& applier) {
        if (!target) return nullptr;
        for (const auto& b : target->GetBoostsInfo())
            if (b.boostApplierId == applier) return &b;
        return nullptr;
    }
    // Starts the placement of a trophy as the collection's place button does, drags it to the
    // first good spot of the list and confirms it.
    TrophyBuilding* Place(const std::string& trophyId, const std::vector<Engine::Vector3>& spots) {
        const auto* row = Trophies()->GetTrophyWithId(trophyId);
        if (!row) return nullptr;
        const int before = manager->transform()->childCount();
        EventManager::Instance().Raise(GameEvents::PreviewTrophyEvent{.trophy = row});
        ParksSystem::DecorationPlacement* placement = nullptr;
        RunUntil([&] {
            if (manager->transform()->childCount() <= before) return false;
            placement = manager->transform()->children().back()->gameObject()->GetComponent<ParksSystem::DecorationPlacement>();
            return placement && placement->IsActive && placement->m_confirmation;
        }, 600);
        if (!placement || !placement->Draggable()) return nullptr;
        auto* trophy = placement->GetComponent<TrophyBuilding>();
        auto* d = placement->Draggable();
        d->OnDragStarted();
        bool good = false;
        for (const auto& spot : spots) {
            d->OnDrag(spot);
            if ((good = d->IsPlacedCorrectly())) break;
        }
        d->OnDragStopped();
        if (!good) return nullptr;
        RunUntil([&] { return placement->m_confirmation->IsConfirmEnabled(); }, 120);
        placement->m_confirmation->confirmButton->OnTap().Invoke();
        return placement->IsActive ? nullptr : trophy;
    }
    // Spots in rings around a point, nearest first.
    static std::vector<Engine::Vector3> Around(Engine::Vector3 c, float from, float to) {
        std::vector<Engine::Vector3> spots;
        for (float r = from; r <= to; r += 0.5f)
            for (int k = 0; k < 16; ++k) {
                const float a = static_cast<float>(k) * 6.2831853f / 16.f;
                spots.push_back({std::round(c.x + r * std::cos(a)) + 0.2f, std::round(c.y + r * std::sin(a)) + 0.2f, 0});
            }
        return spots;
    }

    ParksSystem::ParkLayout* layout = nullptr;
    ParksSystem::DecorationsManager* manager = nullptr;
};

}  // namespace

TEST_F(TrophyBuildingChain, PlacedTrophiesBoostTheShowsNotesAndTheRidesInTheirAuraUntilRemoved) {
    Engine::Log::Capture log;
    Launch();
    ASSERT_TRUE(StartInTheMainPark());
    auto* trophies = Trophies();
    auto* notes = Level()->TryResolve<ParkFeatures::IBigShowTrophyBoost>();
    ASSERT_NE(notes, nullptr);
    // A restored pyramid show reaches its trophy's first tier.
    EventManager::Instance().Raise(
        GameEvents::BigShowBuildingUpgradedEvent{.buildingId = "big_show_pyramid", .isRenovated = true});
    ASSERT_TRUE(trophies->GetTrophyProgressionData("pyramid_restored").unlocked);
    const auto* pyramid = trophies->GetTrophyWithId("pyramid_restored");
    EXPECT_FLOAT_EQ(notes->GetBigShowBoost("big_show_pyramid"), 1.f);

    const Engine::Vector3 carouselAt = Carousel()->transform()->position();
    auto* placed = Place("pyramid_restored", Around(carouselAt + Engine::Vector3(0, 9, 0), 0, 8));
    ASSERT_NE(placed, nullptr) << "the pyramid trophy finds a free spot and is confirmed";
    const std::string name = placed->gameObject()->name();
    EXPECT_EQ(name, pyramid->decorationTemplate);
    ASSERT_TRUE(Park()->decorations && Park()->decorations->contains(name));
    const float bronze = 1.f + pyramid->influenceEffectEfficiency[0] / 100.f;
    EXPECT_FLOAT_EQ(notes->GetBigShowBoost("big_show_pyramid"), bronze);
    auto* picture = placed->transform()->Find("Sprite")->gameObject()->GetComponent<Engine::SpriteRenderer>();
    ASSERT_TRUE(picture && picture->sprite());
    EXPECT_EQ(picture->sprite()->name(), "Sprites/Trophies/pyramid_restored_Bronze");

    // The next restored upgrade: Silver, with its boost in place of Bronze's and its key art.
    EventManager::Instance().Raise(
        GameEvents::BigShowBuildingUpgradedEvent{.buildingId = "big_show_pyramid", .isRenovated = true});
    EXPECT_FLOAT_EQ(notes->GetBigShowBoost("big_show_pyramid"), 1.f + pyramid->influenceEffectEfficiency[1] / 100.f);
    EXPECT_EQ(picture->sprite()->name(), "Sprites/Trophies/pyramid_restored_Silver");

    // An aura trophy beside the carousel: its ticket carries the trophy's boost.
    const auto* income = trophies->GetTrophyWithId("park_income");
    trophies->UpdateTrophyProgressionValue("park_income", 0, income->tierLevelUp[0], true);
    auto* aura = Place("park_income", Around(carouselAt, 1.5f, 4.f));
    ASSERT_NE(aura, nullptr) << "a spot beside the carousel";
    auto* stats = Carousel()->GetModulesInfo();
    ASSERT_TRUE(RunUntil([&] { return BoostFrom(stats, "park_income") != nullptr; }, 300));
    EXPECT_EQ(BoostFrom(stats, "park_income")->boostType, ParkBuildings::BoostType::TicketPrice);
    EXPECT_FLOAT_EQ(BoostFrom(stats, "park_income")->value, 1.f + income->influenceEffectEfficiency[0] / 100.f);
    EXPECT_FALSE(placed->VisitorCanEnter(nullptr, false)) << "no visitor enters a trophy";
    // Up to Gold, whose row lists a wider aura: the placed trophy keeps the reach it was placed with.
    ASSERT_EQ(income->influenceArea[0], 3);
    ASSERT_EQ(income->influenceArea[2], 4);
    EXPECT_FLOAT_EQ(aura->AuraRadius(), 3.f);
    trophies->UpdateTrophyProgressionValue("park_income", 0, income->tierLevelUp[2], true);
    Engine::World::Instance().RunFrames(5);
    EXPECT_EQ(trophies->GetTrophyProgressionData("park_income").tier, Progression::TrophyTier::Gold);
    EXPECT_FLOAT_EQ(aura->AuraRadius(), 3.f);
    EXPECT_FLOAT_EQ(BoostFrom(stats, "park_income")->value, 1.f + income->influenceEffectEfficiency[2] / 100.f)
        << "the tier's boost follows";

    // The remove popup's confirmation: boost back to 1, the entries gone from the save.
    EventManager::Instance().Raise(GameEvents::TrophyRemovedEvent{.trophy = placed, .onConflict = false});
    EXPECT_FLOAT_EQ(notes->GetBigShowBoost("big_show_pyramid"), 1.f);
    EXPECT_FALSE(Park()->decorations->contains(name));
    EXPECT_FALSE(Park()->objectPositions && Park()->objectPositions->contains(name));
    ASSERT_TRUE(RunUntil([&] { return Engine::GameObject::Find(name) == nullptr; }, 60));
    EXPECT_TRUE(trophies->GetTrophyProgressionData("pyramid_restored").unlocked) << "its progress stays";

    // Placed again, at its Silver tier.
    const float silver = 1.f + pyramid->influenceEffectEfficiency[1] / 100.f;
    ASSERT_NE(Place("pyramid_restored", Around(carouselAt + Engine::Vector3(0, -9, 0), 0, 8)), nullptr);
    EXPECT_FLOAT_EQ(notes->GetBigShowBoost("big_show_pyramid"), silver);

    // After a restart both trophies are back where they were: the carousel's ticket and the notes are boosted again.
    Project<Progress::IPlayerService>()->Save("trophy chain");
    Stop();
    Launch();
    ASSERT_TRUE(StartInTheMainPark());
    ASSERT_TRUE(RunUntil([&] { return BoostFrom(Carousel()->GetModulesInfo(), "park_income") != nullptr; }, 600));
    auto* restarted = Level()->TryResolve<ParkFeatures::IBigShowTrophyBoost>();
    ASSERT_TRUE(RunUntil([&] { return restarted->GetBigShowBoost("big_show_pyramid") > 1.f; }, 600));
    EXPECT_FLOAT_EQ(restarted->GetBigShowBoost("big_show_pyramid"), silver);
    // Placing, boosting and removing trophies complains of nothing.
    for (const auto& line : log.Lines())
        if (line.level == Engine::Log::Level::Error) ADD_FAILURE() << line.text;
}
