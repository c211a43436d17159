// The skip popup opened by its real opener in the running game: the start-up
// chain run in-process into the main park. The bumper cars are placed and
// confirmed, so their build takes the only builder; the multi-cart coaster is
// then previewed in the next free slot and confirmed. Every builder is busy,
// so the coaster opens the skip popup; paying it finishes the bumpers' build,
// and as the popup closes the coaster's construction starts in the slot that
// was confirmed, even when the player's selection moved while the popup was up.
#include <gtest/gtest.h>

#include <map>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Game/buildings/attractions/Attraction.h"
#include "Game/buildings/attractions/RideStepButtons.h"
#include "Game/buildings/placement/DecorationPlacement.h"
#include "Game/buildings/queues/BuildingModule.h"
#include "VModules/Buttons/VButtonUI.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/buildings/multicart/MultiCart.h"
#include "Game/buildings/popups/SkipTimerPopup.h"
#include "VModules/Localization/Localization.h"
#include "Game/core/clock/ServerTimerManager.h"
#include "Game/events/buildings/PlacementEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/parks/slots/Slot.h"
#include "Game/parks/slots/SlotsManager.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/ParkData.h"

using namespace Bustlefield;
using VEventManager::EventManager;

namespace {

template <class E>
struct Heard {
    std::vector<E> events;
    void On(const E& e) { events.push_back(e); }
    Heard() { VEventManager::Listen(this, &Heard::On); }
    ~Heard() { VEventManager::Unlisten(this, &Heard::On); }
};

// A tap on the confirm button of the placement panel shown over the ride.
void Confirm(ParkBuildings::Attraction* ride) {
    auto* buttons = ride->m_buildingModule->gameObject()->GetComponentInChildren<ParkBuildings::RideStepButtons>(true);
    ASSERT_TRUE(buttons && buttons->placement);
    ASSERT_TRUE(buttons->placement->IsShown());
    buttons->placement->confirmButton->OnTap().Invoke();
}

class SkipOnConfirmChain : public TestSupport::InProcessGame {
protected:
    SkipOnConfirmChain() : InProcessGame("skip-on-confirm") {}

    // The ride of the catalogue previewed in the first free slot, once it is set up there.
    ParkBuildings::Attraction* Preview(const std::string& id) {
        auto* slots = ParksSystem::SlotsManager::Instance();
        auto* catalogue = Project<ParkBuildings::IBuildingsManager>();
        auto* slot = slots ? slots->FindFirstEmptySlot() : nullptr;
        const auto* row = catalogue ? catalogue->GetBuilding(id) : nullptr;
        EXPECT_TRUE(slot && row) << id;
        if (!slot || !row) return nullptr;
        ParksSystem::SlotsManager::SelectSlot(RunSession(), slot);
        EventManager::Instance().Raise(GameEvents::PreviewBuilding{.building = row, .previewFromCheat = false});
        ParkBuildings::Attraction* ride = nullptr;
        EXPECT_TRUE(RunUntil([&] {
            auto* preview = slots->PreviewObject();
            ride = preview ? preview->GetComponentInChildren<ParkBuildings::Attraction>(true) : nullptr;
            return ride && ride->IsInitialized() && ride->GetBuildingId() == id;
        }, 3000)) << id << " was never previewed";
        return ride;
    }
};

}  // namespace

TEST_F(SkipOnConfirmChain, AConfirmWithEveryBuilderBusyOpensTheSkipPopupAndBuildsOnceThePaidSkipFreesTheBuilder) {
    Engine::Log::Capture log;
    Heard<GameEvents::AllParkBuildingsPlaced> placedAll;
    Launch();
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 3000));
    ASSERT_TRUE(RunUntil([&] { return !placedAll.events.empty(); }, 3000));
    auto* layout = Level()->Resolve<ParksSystem::ParkLayout>();
    auto* catalogue = Project<ParkBuildings::IBuildingsManager>();
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    auto* players = Project<Progress::IPlayerService>();
    ASSERT_TRUE(layout && catalogue && ledger && players);
    ASSERT_TRUE(OpenTheEntrance(layout));
    ledger->ChangeCurrencyValue(ledger->CurrentPark().SoftCurrency(), 100000, Currencies::CurrencyReason::Cheat);
    ledger->ChangeCurrencyValue(ledger->CurrentPark().HardCurrency(), 1000, Currencies::CurrencyReason::Cheat);
    auto park = players->Progress().currentParkData;

    // The bumpers' build takes the only builder.
    auto* bumpers = Preview("ride_bumpers");
    ASSERT_NE(bumpers, nullptr);
    // The slot's selection let go while the preview still shows its confirmation:
    // the confirmation builds in the preview's slot.
    RunSession()->ClearSlot();
    ASSERT_EQ(RunSession()->SelectedSlot(), nullptr);
    ASSERT_NO_FATAL_FAILURE(Confirm(bumpers));
    auto bumpersRecord = park->GetBuildingData("ride_bumpers");
    ASSERT_TRUE(bumpersRecord && bumpersRecord->building);
    ASSERT_TRUE(catalogue->AreBuildersBusy());

    // The coaster's confirm finds no builder: the skip popup for the bumpers' build.
    auto* coaster = Preview("ride_rollercoaster");
    ASSERT_NE(coaster, nullptr);
    ASSERT_NE(RunSession()->SelectedSlot(), nullptr);
    const int confirmedSlot = RunSession()->SelectedSlot()->Index();
    EXPECT_NE(dynamic_cast<MultiCart::MultiCartAttraction*>(coaster), nullptr);
    ASSERT_NO_FATAL_FAILURE(Confirm(coaster));
    auto coasterRecord = park->GetBuildingData("ride_rollercoaster");
    ASSERT_NE(coasterRecord, nullptr);
    EXPECT_FALSE(coasterRecord->building) << "no builder: nothing is built yet";
    ParkBuildings::SkipTimerPopup* popup = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        auto* go = Engine::GameObject::Find("SkipTimerPopup");
        popup = go ? go->GetComponent<ParkBuildings::SkipTimerPopup>() : nullptr;
        return popup && popup->IsShown();
    }, 600)) << "the coaster opened no skip popup";
    ASSERT_NE(popup->BuildingData(), nullptr);
    EXPECT_EQ(popup->BuildingData()->id.value_or(""), "ride_bumpers");
    const int64_t price = popup->SkipPrice();
    EXPECT_EQ(price, catalogue->GetSkipPrice(bumpersRecord->buildDate));
    ASSERT_GT(price, 0);
    // Its time plate: the bumpers' ten minutes as the whole, the time left over a bar of what is left.
    ASSERT_NE(popup->m_timePlate, nullptr);
    EXPECT_TRUE(popup->m_timePlate->gameObject()->activeInHierarchy());
    const std::map<std::string, std::string> whole{{"English", "of <b>10</b>m"}, {"Chinese Simplified", "共<b>10</b>分"}};
    const auto language = VModules::Localization::Localization::language();
    ASSERT_TRUE(language && whole.count(language->name)) << "a language this test does not know";
    EXPECT_EQ(popup->m_timePlate->m_maxTime->text(), whole.at(language->name));
    const auto clock = Project<Clock::IServerTimerManager>();
    ASSERT_NE(clock, nullptr);
    const double left = (bumpersRecord->buildDate - clock->GetCurrentDateTimeUtc()).TotalSeconds();
    EXPECT_NEAR(popup->m_timePlate->m_progress->Progress(), left / 600.0, 0.01);
    EXPECT_GT(popup->m_timePlate->m_progress->Progress(), 0.9f) << "the build has only just begun";
    EXPECT_NE(popup->m_timePlate->m_currentTime->text().find("</b>"), std::string::npos);

    // A tap elsewhere in the park while the popup is up clears the selection.
    ParksSystem::SlotsManager::SelectSlot(RunSession(), nullptr);
    ASSERT_EQ(RunSession()->SelectedSlot(), nullptr);

    // Paid: the bumpers are built at once, and the coaster's build starts as the popup closes.
    const auto hard = ledger->CurrentPark().HardCurrency();
    const int64_t gems = ledger->GetCurrency(hard);
    Heard<GameEvents::BuildingBuilt> built;
    popup->m_skipButton->OnTap().Invoke();
    EXPECT_EQ(ledger->GetCurrency(hard), gems - price);
    ASSERT_FALSE(built.events.empty());
    EXPECT_EQ(built.events.front().buildingId, "ride_bumpers");
    EXPECT_FALSE(bumpersRecord->building);
    EXPECT_TRUE(coasterRecord->building) << "the builder was free as the popup closed";
    EXPECT_EQ(coasterRecord->slotIndex, confirmedSlot);
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("without a selected slot"), std::string::npos) << line.text;
    EXPECT_TRUE(RunUntil([&] { return !Engine::GameObject::Find("SkipTimerPopup"); }, 600));
}
