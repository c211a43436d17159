// A ride's evolution offer in the running game: the start-up chain run
// in-process into the main park. A tap on the carousel (its modules at their
// limit, the shards of its next evolution held) opens its upgrade panel with
// the evolution plate; while another
// ride's construction keeps every builder busy, the plate's button opens the
// skip popup through the game's popup layer; paying the skip finishes that
// construction, and as the popup closes the carousel's evolution starts and
// its upgrade panel closes. Short of Gold, the plate's button opens the lack
// popup, whose gems pay the missing Gold and start that very evolution once.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Game/services/localization/Localization.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "Game/buildings/attractions/Attraction.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/buildings/popups/EvolutionPlate.h"
#include "Game/buildings/popups/SkipTimerPopup.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/config/Config.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/economy/popups/CurrencyPopups.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/ParkData.h"
#include "Game/platform_bridge/GlobalDate.h"

using namespace Bustlefield;
using VEventManager::EventManager;

namespace {

class EvolutionOfferChain : public TestSupport::InProcessGame {
protected:
    EvolutionOfferChain() : InProcessGame("evolution-offer") {}

    // The main park started with its entrance open and its carousel placed;
    // null when the park never gets there.
    ParkBuildings::Attraction* StartWithTheCarousel() {
        Launch();
        if (!RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 3000))
            return nullptr;
        m_layout = Level()->Resolve<ParksSystem::ParkLayout>();
        if (!m_layout) return nullptr;
        ParkBuildings::Attraction* carousel = nullptr;
        if (!RunUntil([&] {
                for (auto* ride : m_layout->gameObject()->GetComponentsInChildren<ParkBuildings::Attraction>())
                    if (ride->GetBuildingId() == "ride_carousel" && ride->IsInitialized()) carousel = ride;
                return carousel != nullptr;
            }, 600))
            return nullptr;
        return OpenTheEntrance(m_layout) ? carousel : nullptr;
    }

private:
    ParksSystem::ParkLayout* m_layout = nullptr;
};

template <class E>
struct Heard {
    std::vector<E> events;
    std::function<void(const E&)> then;
    void On(const E& e) {
        events.push_back(e);
        if (then) then(e);
    }
    Heard() { VEventManager::Listen(this, &Heard::On); }
    ~Heard() { VEventManager::Unlisten(this, &Heard::On); }
};

}  // namespace

TEST_F(EvolutionOfferChain, TheCarouselsPlateOpensTheSkipPopupAndEvolvesOnceThePaidSkipFreesTheBuilder) {
    Engine::Log::Capture log;
    auto* carousel = StartWithTheCarousel();
    ASSERT_NE(carousel, nullptr);

    auto* player = Project<Progress::IPlayerService>();
    auto* buildings = Project<ParkBuildings::IBuildingsManager>();
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    auto* clock = Project<Clock::IServerTimerManager>();
    ASSERT_TRUE(player && buildings && ledger && clock);
    auto park = player->Progress().currentParkData;
    // The teacups are being rebuilt for an hour and take the only builder.
    auto teacups = park->GetBuildingData("ride_teacups");
    ASSERT_NE(teacups, nullptr);
    teacups->building = true;
    teacups->buildDate = clock->GetCurrentDateTimeUtc().AddSeconds(3600);
    player->Progress().buildersBuildingsBought = 0;
    ASSERT_TRUE(buildings->AreBuildersBusy());
    auto carouselRecord = park->GetBuildingData("ride_carousel");
    // The offer follows the shards: the player holds what the next evolution asks.
    const auto* shardRoad = buildings->BuildingLevelShardsProgression();
    ASSERT_TRUE(shardRoad && shardRoad->TryGet("ride_carousel"));
    const auto& needs = *shardRoad->TryGet("ride_carousel");
    ASSERT_LT(static_cast<size_t>(carouselRecord->evolutionLevel), needs.size());
    buildings->SetShards("ride_carousel", needs[static_cast<size_t>(carouselRecord->evolutionLevel)], true);
    // The modules come first: with the shards but not every module at its limit nothing is offered,
    // since the evolve action would refuse the plate's button.
    ASSERT_FALSE(buildings->AreAllModulesMaximized("ride_carousel"));
    EXPECT_FALSE(ParkBuildings::UpgradePanelEvolution::ShouldShowEvolution(*buildings, *park, "ride_carousel"));
    for (const auto& [moduleId, saved] : *carouselRecord->modules) buildings->MaximizeModule("ride_carousel", moduleId);
    ASSERT_TRUE(buildings->AreAllModulesMaximized("ride_carousel"));
    EXPECT_TRUE(ParkBuildings::UpgradePanelEvolution::ShouldShowEvolution(*buildings, *park, "ride_carousel"));
    const auto soft = ledger->CurrentPark().SoftCurrency();
    const auto hard = ledger->CurrentPark().HardCurrency();
    ledger->ChangeCurrencyValue(soft, 20000, Currencies::CurrencyReason::Cheat);
    ledger->ChangeCurrencyValue(hard, 100, Currencies::CurrencyReason::Cheat);

    // A tap on the ride opens its upgrade panel with the offer of evolution 2.
    if (auto* session = RunSession()) session->SetInterfaceActive(false);
    carousel->OnTap();
    ParkBuildings::EvolutionPlate* plate = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        auto* go = Engine::GameObject::Find("EvolutionPlate");
        plate = go ? go->GetComponent<ParkBuildings::EvolutionPlate>() : nullptr;
        return plate && plate->OfferedEvolution();
    }, 600)) << "the upgrade panel showed no evolution";
    EXPECT_EQ(plate->OfferedEvolution()->evolutionStep(), 2);
    EXPECT_TRUE(plate->HasEnoughCurrency());
    int tiles = 0;
    for (auto* tile : plate->m_rewards) tiles += tile->gameObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(tiles, 3) << "an improved stat, a new module and the gems";
    // The panel's shard bar holds the carousel's cards within its evolution level; with the offer on
    // screen the plate stands in its place.
    auto* panel = Engine::GameObject::Find("MenuUpgrades");
    ASSERT_NE(panel, nullptr);
    UIWidgets::ShardsProgressElement* shards = nullptr;
    for (auto* bar : panel->GetComponentsInChildren<UIWidgets::ShardsProgressElement>(true))
        if (bar->gameObject()->name() == "EvolutionShards") shards = bar;
    ASSERT_NE(shards, nullptr);
    EXPECT_FALSE(shards->gameObject()->activeSelf()) << "the offer takes the bar's place";
    const auto inLevel = buildings->GetShardsProgressionInLevel("ride_carousel", buildings->GetShards("ride_carousel"), std::nullopt);
    if (inLevel.isMaxLevel) {
        EXPECT_EQ(shards->m_shards->text(), Localization::GetText("EVOLUTION_BAR_MAX"));
    } else {
        EXPECT_EQ(shards->m_shards->text(),
                  std::to_string(inLevel.currentShardsInLevel) + "/" + std::to_string(inLevel.shardsNextLevel));
    }
    if (inLevel.shardsNextLevel > 0) {
        EXPECT_FLOAT_EQ(shards->FillShare(), std::clamp(static_cast<float>(inLevel.currentShardsInLevel) /
                                                            static_cast<float>(inLevel.shardsNextLevel), 0.f, 1.f));
    }
    EXPECT_FALSE(shards->m_progressIcon->sprite.empty());

    // Every builder is busy: the button opens the skip popup on the game's popup layer.
    Heard<GameEvents::BuildingTimerSkipped> skipped;
    // As the ride under construction does when its timer is skipped: its construction ends.
    skipped.then = [&](const GameEvents::BuildingTimerSkipped& e) {
        if (auto record = park->GetBuildingData(e.buildingId)) record->building = false;
    };
    Heard<GameEvents::EvolutionStarted> started;
    plate->m_evolveButton->OnTap().Invoke();
    ParkBuildings::SkipTimerPopup* popup = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        auto* go = Engine::GameObject::Find("SkipTimerPopup");
        popup = go ? go->GetComponent<ParkBuildings::SkipTimerPopup>() : nullptr;
        return popup && popup->IsShown();
    }, 600)) << "the skip popup never showed";
    ASSERT_NE(popup->BuildingData(), nullptr);
    EXPECT_EQ(popup->BuildingData()->id.value_or(""), "ride_teacups");
    const int64_t price = popup->SkipPrice();
    EXPECT_EQ(price, buildings->GetSkipPrice(teacups->buildDate));
    ASSERT_GT(price, 0);
    EXPECT_TRUE(started.events.empty());

    const int64_t gems = ledger->GetCurrency(hard);
    const int64_t coins = ledger->GetCurrency(soft);
    popup->m_skipButton->OnTap().Invoke();
    ASSERT_EQ(skipped.events.size(), 1u);
    EXPECT_EQ(skipped.events[0].buildingId, "ride_teacups");
    EXPECT_EQ(ledger->GetCurrency(hard), gems - price);
    ASSERT_EQ(started.events.size(), 1u) << "the builder was free as the popup closed";
    EXPECT_EQ(started.events[0].buildingId, "ride_carousel");
    EXPECT_EQ(started.events[0].actionTarget, plate);
    EXPECT_EQ(ledger->GetCurrency(soft), coins - plate->OfferedEvolution()->evolutionCost());
    EXPECT_TRUE(RunUntil([&] { return !Engine::GameObject::Find("SkipTimerPopup"); }, 600));
    EXPECT_TRUE(RunUntil([&] { return !Engine::GameObject::Find("EvolutionPlate"); }, 600))
        << "the evolving ride takes over: its upgrade panel closes";
    EXPECT_EQ(carousel->State(), ParkBuildings::AttractionState::Inactive);
}

TEST_F(EvolutionOfferChain, ShortOfGoldThePlateOpensTheLackPopupWhoseGemsStartTheEvolutionOnce) {
    auto* carousel = StartWithTheCarousel();
    ASSERT_NE(carousel, nullptr);
    auto* player = Project<Progress::IPlayerService>();
    auto* buildings = Project<ParkBuildings::IBuildingsManager>();
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    ASSERT_TRUE(player && buildings && ledger);
    auto park = player->Progress().currentParkData;
    auto record = park->GetBuildingData("ride_carousel");
    const auto& needs = *buildings->BuildingLevelShardsProgression()->TryGet("ride_carousel");
    buildings->SetShards("ride_carousel", needs[static_cast<size_t>(record->evolutionLevel)], true);
    for (const auto& [moduleId, saved] : *record->modules) buildings->MaximizeModule("ride_carousel", moduleId);
    ASSERT_FALSE(buildings->AreBuildersBusy());

    if (auto* session = RunSession()) session->SetInterfaceActive(false);
    carousel->OnTap();
    ParkBuildings::EvolutionPlate* plate = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        auto* go = Engine::GameObject::Find("EvolutionPlate");
        plate = go ? go->GetComponent<ParkBuildings::EvolutionPlate>() : nullptr;
        return plate && plate->OfferedEvolution();
    }, 600)) << "the upgrade panel showed no evolution";
    const int64_t cost = plate->OfferedEvolution()->evolutionCost();
    ASSERT_GT(cost, 300);

    // 300 Gold short: nothing starts, the lack popup asks the gems of the missing Gold.
    const auto soft = ledger->CurrentPark().SoftCurrency();
    const auto hard = ledger->CurrentPark().HardCurrency();
    const int64_t rate = Config::Instance()->SettingsConfig()->gemsToCoinsExchangeRate;
    const int64_t gems = (300 + rate - 1) / rate;
    auto set = [&](Currencies::Currency c, int64_t amount) {
        ledger->ChangeCurrencyValue(c, amount - ledger->GetCurrency(c), Currencies::CurrencyReason::Cheat);
    };
    set(soft, cost - 300);
    set(hard, gems + 2);
    Heard<GameEvents::EvolutionStarted> started;
    plate->m_evolveButton->OnTap().Invoke();
    EXPECT_TRUE(started.events.empty());
    auto* lack = Shown<Currencies::LackSoftCurrencyPopup>();
    ASSERT_NE(lack, nullptr) << "the plate's button opens the lack popup";
    const auto* name = lack->MetadataValue<std::string>("name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(*name, "missing_coins_evolution");
    EXPECT_EQ(lack->GemPrice(), gems);
    ASSERT_TRUE(lack->m_actionButton->gameObject()->activeSelf()) << "the buy button converts, it does not only close";

    // Bought: the gems go, their Gold pays the evolution, which starts once with the plate as its target.
    const int64_t coins = ledger->GetCurrency(soft);
    lack->m_actionButton->OnTap().Invoke();
    EXPECT_EQ(ledger->GetCurrency(hard), 2);
    ASSERT_EQ(started.events.size(), 1u);
    EXPECT_EQ(started.events[0].buildingId, "ride_carousel");
    EXPECT_EQ(started.events[0].actionTarget, plate);
    EXPECT_EQ(ledger->GetCurrency(soft), coins + gems * rate - cost);
    Engine::World::Instance().RunFrames(20);
    EXPECT_EQ(started.events.size(), 1u) << "started once";
}
