// What a player pays for at a ride in the running game: the main park's
// carousel, reached through the start-up chain. A speed module bought through
// the player's intent shortens the ride's service as the frames measure it and
// raises the income the park report counts for it; a boost (a mascot's or
// trophy's effect, a revenue booster) shows the marker over the ride and, for
// the ride's own boosts, multiplies its ticket; a rider's figure wears its face.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Game/buildings/attractions/Attraction.h"
#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/buildings/modules/ModulesInfo.h"
#include "Game/buildings/modules/ParkReportFormulaProviderUtil.h"
#include "Game/buildings/queues/BuildingModule.h"
#include "Game/boot/startup/Scenes.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/core/faces/IPlayerActions.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/faces/IncomeBoosts.h"
#include "Game/parks/ParkLayout.h"
#include "Game/persistence/ParkRevenueBooster.h"
#include "Game/types/CurrencyReason.h"
#include "Game/types/EmotionCriticalState.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/mood/VisitorMood.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Sprite.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;
using ParkBuildings::AttractionState;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class RideUpgradesChain : public TestSupport::InProcessGame {
protected:
    RideUpgradesChain() : InProcessGame("ride-upgrades") {}

    // The main park's carousel once it has set itself up (a starting ride of a new player).
    ParkBuildings::Attraction* Carousel() {
        ParkBuildings::Attraction* found = nullptr;
        RunUntil([&] {
            if (!SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) || !Level() || !Level()->IsStarted()) return false;
            auto* layout = Level()->Resolve<ParksSystem::ParkLayout>();
            if (!layout) return false;
            for (auto* r : layout->gameObject()->GetComponentsInChildren<ParkBuildings::Attraction>())
                if (r->GetBuildingId() == "ride_carousel" && r->IsInitialized()) found = r;
            return found != nullptr;
        }, 3000);
        return found;
    }

    static float ServiceSetting(const ParkBuildings::Attraction& ride) {
        for (const auto& s : ride.m_stateSettings)
            if (s.state == AttractionState::Service) return s.time;
        return -1;
    }

    // Seconds of frames from the start of a run to its end.
    static float MeasuredService(ParkBuildings::Attraction& ride) {
        ride.SetState(AttractionState::Service);
        int frames = 0;
        while (ride.State() == AttractionState::Service && frames < 60 * 60) {
            Engine::World::Instance().RunFrame();
            ++frames;
        }
        return static_cast<float>(frames) * kFrame;
    }

    float ReportedIncome() {
        auto* catalogue = Project<ParkBuildings::IBuildingsManager>();
        const auto* buildings = catalogue ? catalogue->BuildingsCurrentPark() : nullptr;
        if (!buildings) return -1;
        for (const auto& info : *buildings)
            if (info && info->id() == "ride_carousel")
                return ParkReport::ParkReportFormulaProviderUtil::GetAttractionIncomePerMinute(*info, 0.0f);
        return -1;
    }
};

}  // namespace

TEST_F(RideUpgradesChain, ABoughtSpeedModuleShortensTheMeasuredRunAndRaisesTheReportedIncome) {
    Launch();
    auto* ride = Carousel();
    ASSERT_NE(ride, nullptr);
    ASSERT_TRUE(OpenTheEntrance(Level()->Resolve<ParksSystem::ParkLayout>()));
    // 2 laps in 20 s at the speed module's first level.
    EXPECT_NEAR(ServiceSetting(*ride), 20.0f, 1e-3);
    EXPECT_NEAR(MeasuredService(*ride), 20.0f, 2 * kFrame);
    const float incomeBefore = ReportedIncome();
    ASSERT_GT(incomeBefore, 0);

    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    auto* actions = Level()->TryResolve<Actions::IPlayerActions>();
    ASSERT_NE(ledger, nullptr);
    ASSERT_NE(actions, nullptr);
    ledger->ChangeCurrencyValue(Currencies::Currency::Gold, 10000, Currencies::CurrencyReason::Cheat);
    auto upgrade = actions->UpgradeModule("ride_carousel", "ride_carousel_speed");
    ASSERT_NE(upgrade, nullptr);
    ASSERT_TRUE(upgrade->Execute().Done()) << upgrade->Query().refusalTextId;
    Engine::World::Instance().RunFrame();

    // The next level adds 18 % to the ride's speed: its run lasts 20 / 1.18 s and it earns 18 % more a minute.
    EXPECT_NEAR(ride->GetModulesInfo()->BoostSpeed(), 1.18f, 1e-4);
    EXPECT_NEAR(ServiceSetting(*ride), 20.0f / 1.18f, 1e-3);
    EXPECT_NEAR(MeasuredService(*ride), 20.0f / 1.18f, 2 * kFrame);
    EXPECT_NEAR(ReportedIncome(), incomeBefore * 1.18f, incomeBefore * 1e-3);
}

TEST_F(RideUpgradesChain, BoostsShowTheMarkerOverTheRideAndTheRidesOwnMultiplyItsTicket) {
    Launch();
    auto* ride = Carousel();
    ASSERT_NE(ride, nullptr);
    ASSERT_TRUE(OpenTheEntrance(Level()->Resolve<ParksSystem::ParkLayout>()));
    Engine::World::Instance().RunFrame();
    auto* hub = ride->m_buildingModule;
    ASSERT_NE(hub, nullptr);
    auto* marker = hub->GetBoostEffect();
    ASSERT_NE(marker, nullptr) << "the shipped ride has a boost marker";
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_EQ(ride->TicketPrice(), 5);

    // A mascot's ride-income effect meant for every building: the ride takes it, not the entrance's kinds.
    auto& bus = VEventManager::EventManager::Instance();
    bus.Raise(GameEvents::BoostEffectUpdatedEvent{.effectApplierId = "mascot_test",
                                                  .effect = Gacha::MascotEffect::BoostIncomeRides,
                                                  .value = 1.5f,
                                                  .effectReceiverId = "",
                                                  .influenceType = Gacha::InfluenceType::Attraction});
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_EQ(ride->TicketPrice(), 8) << "ceil(1.5 x 5)";
    // An effect meant for another building is not this ride's.
    bus.Raise(GameEvents::BoostEffectUpdatedEvent{.effectApplierId = "trophy_test",
                                                  .effect = Gacha::MascotEffect::BoostIncomeRides,
                                                  .value = 2.0f,
                                                  .effectReceiverId = "ride_teacups",
                                                  .influenceType = Gacha::InfluenceType::Attraction});
    EXPECT_EQ(ride->TicketPrice(), 8);
    ride->RemoveBoost("mascot_test", ParkBuildings::BoostType::TicketPrice);
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_EQ(ride->TicketPrice(), 5);

    // A revenue booster multiplies every payment in the park: the marker follows it over the ride.
    auto* boosters = Level()->TryResolve<ParkFeatures::IParkRevenueBoosterService>();
    ASSERT_NE(boosters, nullptr);
    ParksSystem::ParkRevenueBooster booster;
    booster.id = "reward_test_booster";
    booster.duration = VModules::GameConfiguration::SpecialTypes::Duration(600.0f);
    booster.revenueMultiplier = 2.0f;
    boosters->AddRevenueBooster(booster);
    Engine::World::Instance().RunFrames(2);
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_TRUE(ride->ShowsBoostMarker());
}

TEST_F(RideUpgradesChain, ARiderFigureWearsTheFaceOfTheVisitorOnItsSeat) {
    Launch();
    auto* ride = Carousel();
    ASSERT_NE(ride, nullptr);
    ASSERT_TRUE(OpenTheEntrance(Level()->Resolve<ParksSystem::ParkLayout>()));
    ASSERT_TRUE(RunUntil([&] { return ride->Load() > 0; }, 60 * 180)) << "nobody boarded the carousel";
    auto* rider = ride->VisitorsOnAttraction().front().Get();
    ASSERT_NE(rider, nullptr);
    auto* mood = rider->GetMood();
    ASSERT_NE(mood, nullptr);
    // A calm rider's face is its mood stage's, a critical one's its state's.
    const std::string face = mood->GetCriticalState() == Visitors::EmotionCriticalState::None
                                 ? "VisitorFaces/Stage" + std::to_string(std::clamp(mood->GetMoodStage(), 0, 4))
                                 : "VisitorFaces/" + std::string(Visitors::ToString(mood->GetCriticalState()));
    auto* figure = ride->m_attractionVisitors.front();
    ASSERT_NE(figure, nullptr);
    EXPECT_TRUE(figure->gameObject()->activeSelf());
    ASSERT_NE(figure->sprite(), nullptr);
    EXPECT_EQ(figure->sprite()->name(), face);
}
