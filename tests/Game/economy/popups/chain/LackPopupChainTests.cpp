// A purchase the player cannot afford, in the running game: the start-up
// chain run in-process, the player's own road to the purchase (a ride's
// preview in a free slot and its confirm button; the fireworks festival's
// unlock; one more money vault), the lack popup it opens, and what its buy
// button pays and finishes.
#include <gtest/gtest.h>

#include "Engine/Core/Ref.h"

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <string>
#include <vector>

#include "Game/boot/startup/Scenes.h"
#include "Game/buildings/attractions/Attraction.h"
#include "Game/buildings/attractions/RideStepButtons.h"
#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/buildings/placement/DecorationPlacement.h"
#include "Game/config/Config.h"
#include "Game/events/buildings/PlacementEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/economy/RewardEvents.h"
#include "Game/core/faces/IPlayerActions.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/session/ParkSession.h"
#include "Game/economy/popups/CurrencyPopups.h"
#include "Game/parks/slots/Slot.h"
#include "Game/parks/slots/SlotsManager.h"
#include "Game/park_features/fireworks/FireworksFestival.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"

using namespace Bustlefield;
using Currencies::Currency;
using Currencies::CurrencyReason;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

// Gathers a copy of each event of type E raised between its construction and its destruction, so a
// test can check how many came, in what order and with what values. It registers its own address
// as the listener, so an instance has to stay where it was built, as a local variable does.
template <class E>
struct Heard {
    std::vector<E> events;
    Heard() { EventManager::Instance().AddListener(EventDelegate<E>(this, &Heard::On)); }
    // The delegate is built again from the same object and method, so the removal relies on it
    // comparing equal to the one added. Without the removal the event manager would keep calling
    // into a dead object.
    ~Heard() { EventManager::Instance().RemoveListener(EventDelegate<E>(this, &Heard::On)); }
    void On(const E& e) { events.push_back(e); }
};

// Starts the game without a window and hands the tests a started main park and its ledger. The
// tests share the way they force a shortage: they set the balances themselves, then let the game
// ask for the purchase.
class LackPopupChain : public TestSupport::InProcessGame {
protected:
    LackPopupChain() : InProcessGame("lackpopup") {}
    void SetUp() override {
        InProcessGame::SetUp();
        Launch(/*window=*/false);
        // The checks run left to right: the slots manager is asked for its park after its instance
        // has been found, so the early frames do not go through a null pointer.
        ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && ParksSystem::SlotsManager::Instance() &&
                                          ParksSystem::SlotsManager::Instance()->IsParkInitialized(); }, 20000));
        Engine::World::Instance().RunFrames(5);
        ledger = Project<Currencies::IPlayerCurrencyManager>();
        ASSERT_NE(ledger, nullptr);
    }
    // Leaves exactly `amount` of that currency (the park keeps earning beside the test, so it is set just before use).
    void SetBalance(Currency currency, int64_t amount) {
        // The ledger takes a change, not a value, so the difference is passed: with 1200 held and
        // 500 wanted it is -700. The Cheat reason keeps these changes apart from real payments.
        ledger->ChangeCurrencyValue(currency, amount - ledger->GetCurrency(currency), CurrencyReason::Cheat);
    }
    // How much Gold one gem converts to. It is an integer, so the gem prices below are rounded up
    // by adding Rate() - 1 before the division.
    int64_t Rate() const { return Config::Instance()->SettingsConfig()->gemsToCoinsExchangeRate; }

    // Borrowed from the project's services in SetUp and null until then; the fixture does not
    // delete it.
    Currencies::IPlayerCurrencyManager* ledger = nullptr;
};

}  // namespace

// Follows one purchase from preview to saved record. The shortage is set just before the confirm,
// the popup must hold the build back, and its buy button must convert the gems, pay the price and
// place the ride in a single tap.
TEST_F(LackPopupChain, ARideShortOfGoldIsBoughtWithTheGemsOfTheMissingGoldAndBuiltOnce) {
    auto* slots = ParksSystem::SlotsManager::Instance();
    // The test stays with slot 3 to its end: the slot must start empty, and the saved record must
    // name the same index.
    auto* free = ParksSystem::SlotsManager::GetSlotByIndex(3);
    ASSERT_NE(free, nullptr);
    ASSERT_FALSE(slots->HoldsBuilding(free));
    auto* catalogue = Level()->TryResolve<ParkBuildings::IBuildingsManager>();
    ASSERT_NE(catalogue, nullptr);
    // The ride is unlocked by hand, so the test does not depend on how far a new player has come.
    for (const auto& b : *catalogue->BuildingsByPark()->TryGet("main"))
        if (b->id() == "ride_bumpers") b->SetState(ParkBuildings::BuildingState::Unlocked);
    auto* actions = Level()->TryResolve<Actions::IPlayerActions>();
    ASSERT_NE(actions, nullptr);
    // The price comes from an action built just to be queried. It is not executed here, so asking
    // costs nothing and places nothing.
    const int64_t price = actions->PlaceAttraction("ride_bumpers", free->Index())->Query().price;
    // Keeps price - missing above zero further down, where 850 is taken off the price.
    ASSERT_GT(price, 1000);

    // The player taps the free slot and the ride's card: its preview stands in the slot.
    RunSession()->SelectSlot(free);
    EventManager::Instance().Raise(
        GameEvents::PreviewBuilding{.building = catalogue->GetBuilding("ride_bumpers"), .previewFromCheat = false});
    // The preview is not expected at once, so frames run until the slots manager holds it; the
    // components below are looked up on that object.
    ASSERT_TRUE(RunUntil([&] { return slots->PreviewObject() != nullptr; }, 2000));
    Engine::World::Instance().RunFrames(2);
    auto* ride = slots->PreviewObject()->GetComponentInChildren<ParkBuildings::Attraction>(true);
    ASSERT_NE(ride, nullptr);
    auto* steps = slots->PreviewObject()->GetComponentInChildren<ParkBuildings::RideStepButtons>(true);
    ASSERT_TRUE(steps && steps->placement && steps->placement->confirmButton);

    // 850 Gold short: the popup asks the gems of the missing Gold, rounded up so they cover it.
    const int64_t missing = 850;
    // Division rounded up. With a rate of 100, for example, (850 + 99) / 100 gives 9 gems, worth
    // 900 Gold: the 850 missing and 50 over. Plain division would give 8 gems and leave the
    // purchase 50 short.
    const int64_t gems = (missing + Rate() - 1) / Rate();
    SetBalance(Currency::Gold, price - missing);
    // Seven gems more than the price, so the balance afterwards shows that exactly the asked
    // amount went and not all the player had.
    SetBalance(Currency::Gems, gems + 7);
    // The listeners start after the balances are set and before the confirm, so they hear the
    // purchase from its first step.
    Heard<GameEvents::BuildingPlaced> placed;
    Heard<GameEvents::CurrencyChanged> changes;
    steps->placement->confirmButton->OnTap().Invoke();
    auto* lack = Shown<Currencies::LackSoftCurrencyPopup>();
    ASSERT_NE(lack, nullptr) << "the confirm opens the lack popup";
    // The paid popup may be gone at once: it is watched through a handle that reads empty then.
    Engine::Ref<Engine::GameObject> lackObject(lack->gameObject());
    EXPECT_TRUE(placed.events.empty()) << "nothing is built before the Gold is there";
    // The price is checked as a number and then in the label, which has to begin with it: a find
    // result of 0 means the text starts with the gem count, whatever follows.
    EXPECT_EQ(lack->GemPrice(), gems);
    EXPECT_EQ(lack->m_actionLabel->text().find(std::to_string(gems)), 0u) << lack->m_actionLabel->text();
    ASSERT_TRUE(lack->m_actionButton->gameObject()->activeSelf()) << "the buy button converts, it does not only close";

    // Buying: the gems go, their Gold comes, the ride's price goes and the ride is placed in slot 3, once.
    const int64_t goldBefore = ledger->GetCurrency(Currency::Gold);
    // No frame runs between this tap and the checks on gems, Gold and the placed event, so
    // conversion, payment and placement must all be done before Invoke returns.
    lack->m_actionButton->OnTap().Invoke();
    EXPECT_EQ(ledger->GetCurrency(Currency::Gems), 7);
    // The rounding surplus stays with the player. With a price of 2000 and a rate of 100, 1150
    // Gold + 900 converted - 2000 leaves 50.
    EXPECT_EQ(ledger->GetCurrency(Currency::Gold), goldBefore + gems * Rate() - price);
    ASSERT_EQ(placed.events.size(), 1u);
    EXPECT_EQ(placed.events[0].building->id, "ride_bumpers");
    // Keeps just the conversion and the ride's payment, in the order they were raised. Other
    // changes, such as what the park earns meanwhile, would make the comparison below unsteady.
    std::vector<std::pair<CurrencyReason, int64_t>> paid;
    for (const auto& c : changes.events)
        if (c.reason != CurrencyReason::Cheat && c.delta != 0 && (c.reason == CurrencyReason::SoftConvertion || c.reason == CurrencyReason::AttractionUnlock))
            paid.push_back({c.reason, c.delta});
    // The order is part of the check: gems out, Gold in, then the price. Paying before the Gold
    // had come would need a balance the player does not have.
    EXPECT_EQ(paid, (std::vector<std::pair<CurrencyReason, int64_t>>{
                        {CurrencyReason::SoftConvertion, -gems}, {CurrencyReason::SoftConvertion, gems * Rate()}, {CurrencyReason::AttractionUnlock, -price}}));
    // The placed event comes at the tap, but the slot holds the building only after the ride has
    // loaded, so this one needs frames.
    ASSERT_TRUE(RunUntil([&] { return slots->HoldsBuilding(free); }, 2000)) << "the ride loads into slot 3";
    EXPECT_TRUE(RunUntil([&] { return !lackObject || !lackObject->activeSelf(); }, 200));
    auto* player = Project<Progress::IPlayerService>();
    // The purchase must also reach the player's saved progress: the ride is no longer locked there
    // and carries its slot.
    auto record = player->Progress().currentParkData->GetBuildingData("ride_bumpers");
    EXPECT_FALSE(record->locked);
    EXPECT_EQ(record->slotIndex, 3);

    // Nothing more happens later: one build, one payment.
    Engine::World::Instance().RunFrames(30);
    EXPECT_EQ(placed.events.size(), 1u);
}

// The same shortage met through the festival's unlock. Here the request for the popup is checked
// too, since its name and price tell the popup what was blocked and what it costs.
TEST_F(LackPopupChain, TheFestivalsUnlockShortOfGoldIsFinishedByTheLackPopup) {
    auto* festival = Level()->TryResolve<ParkFeatures::FireworksFestival>();
    ASSERT_NE(festival, nullptr);
    // The festival's state may take some frames to settle after the start; its price is read once
    // it is Locked.
    ASSERT_TRUE(RunUntil([&] { return festival->State() == ParkFeatures::FireworksState::Locked; }, 3000));
    const int64_t price = festival->UnlockPrice();
    ASSERT_GT(price, 0);
    // 20 Gold short with three gems held: one gem covers it, and the two left show that no more
    // was taken.
    SetBalance(Currency::Gold, price - 20);
    SetBalance(Currency::Gems, 3);
    Heard<Popups::OpenPopupRequest> requests;
    festival->Unlock();
    ASSERT_EQ(requests.events.size(), 1u);
    EXPECT_EQ(requests.events[0].popup, Popups::Popup::LackSoftCurrency);
    // The metadata is read with exact types: any_cast throws when the price is stored as anything
    // other than int64_t, and at() throws when the key is absent.
    EXPECT_EQ(std::any_cast<std::string>(requests.events[0].metadata->at("name")), "fireworks_unlock");
    EXPECT_EQ(std::any_cast<int64_t>(requests.events[0].metadata->at("elementPrice")), price);
    auto* lack = Shown<Currencies::LackSoftCurrencyPopup>();
    ASSERT_NE(lack, nullptr);
    EXPECT_EQ(lack->GemPrice(), 1) << "20 Gold short is one gem";
    ASSERT_TRUE(lack->m_actionButton->gameObject()->activeSelf());
    lack->m_actionButton->OnTap().Invoke();
    EXPECT_EQ(ledger->GetCurrency(Currency::Gems), 2);
    auto* player = Project<Progress::IPlayerService>();
    // The record must be unlocked right at the tap, while the festival's own state is given frames
    // to follow.
    EXPECT_FALSE(player->Progress().currentParkData->GetBuildingData(festival->BuildingId())->locked);
    EXPECT_TRUE(RunUntil([&] { return festival->State() != ParkFeatures::FireworksState::Locked; }, 600));
    // Unlocked once: a second unlock asks nothing.
    requests.events.clear();
    const int64_t gold = ledger->GetCurrency(Currency::Gold);
    // With the festival already unlocked the call must neither open a popup nor pay. The Gold is
    // compared with "at least" because earnings may raise it, while a second payment would lower
    // it.
    festival->Unlock();
    EXPECT_TRUE(requests.events.empty());
    EXPECT_GE(ledger->GetCurrency(Currency::Gold), gold) << "nothing is paid twice";
}

// Here the popup that asked for the purchase closes while the lack popup is still open, so the
// purchase must be finished without relying on the vault popup.
TEST_F(LackPopupChain, AVaultShortOfGoldIsFinishedByTheLackPopupAfterItsOwnPopupHasGone) {
    auto* player = Project<Progress::IPlayerService>();
    auto& main = player->Progress().parksData->at("main");
    // The count is set before the popup opens, because the checks below need a vault priced in
    // Gold. It is also the start value for the count of 2 at the end.
    main->moneyVaultsBuildingBought = 1;
    EventManager::Instance().Raise(Popups::OpenPopupRequest{
        .popup = Popups::Popup::MoneyVaultNew, .force = true, .reason = Popups::PopupReason::Screen});
    auto* vault = Shown<Currencies::MoneyVaultNewPopup>();
    ASSERT_NE(vault, nullptr);
    const int64_t price = vault->Price();
    ASSERT_EQ(vault->PayingCurrency(), Currency::Gold);
    ASSERT_GT(price, 100);

    // 100 Gold short: the lack popup asks one gem and its buy button converts.
    SetBalance(Currency::Gold, price - 100);
    SetBalance(Currency::Gems, 5);
    Heard<Popups::OpenPopupRequest> requests;
    Heard<Rewards::MoneyVaultBought> bought;
    // The handle is made while the popup still lives. After the tap the raw pointer may dangle, so
    // the wait below asks the handle alone.
    Engine::Ref<Currencies::MoneyVaultNewPopup> shownVault(vault);
    vault->m_actionButton->OnTap().Invoke();
    ASSERT_EQ(requests.events.size(), 1u);
    EXPECT_EQ(requests.events[0].popup, Popups::Popup::LackSoftCurrency);
    EXPECT_EQ(std::any_cast<std::string>(requests.events[0].metadata->at("name")), "buy_money_vault");
    EXPECT_EQ(std::any_cast<int64_t>(requests.events[0].metadata->at("elementPrice")), price);
    EXPECT_TRUE(bought.events.empty());
    auto* lack = Shown<Currencies::LackSoftCurrencyPopup>();
    ASSERT_NE(lack, nullptr);
    EXPECT_EQ(lack->GemPrice(), (100 + Rate() - 1) / Rate());
    ASSERT_TRUE(lack->m_actionButton->gameObject()->activeSelf()) << "the buy button converts, it does not only close";
    // This wait has to come before the buy tap; without it the purchase could be finished while
    // the vault popup still exists, and the case in the test's name would not be covered.
    ASSERT_TRUE(RunUntil([&] { return !shownVault; }, 200)) << "the vault's own popup is gone before the lack is answered";

    // The gem price is read before the tap, as the popup may close with it, and the Gold is read
    // again because the park may have earned during the wait.
    const int64_t gems = lack->GemPrice();
    const int64_t gold = ledger->GetCurrency(Currency::Gold);
    lack->m_actionButton->OnTap().Invoke();
    EXPECT_EQ(ledger->GetCurrency(Currency::Gems), 5 - gems);
    EXPECT_EQ(ledger->GetCurrency(Currency::Gold), gold + gems * Rate() - price);
    // One bought event and a count going from 1 to 2 at the tap itself; the frames after it give a
    // late second purchase the chance to show.
    EXPECT_EQ(bought.events.size(), 1u);
    EXPECT_EQ(main->moneyVaultsBuildingBought, 2);
    Engine::World::Instance().RunFrames(10);
    EXPECT_EQ(bought.events.size(), 1u) << "bought once";
}
