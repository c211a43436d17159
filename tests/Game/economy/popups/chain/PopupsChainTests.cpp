// The purchase popups in the running game: the start-up chain run in-process
// as the executable runs it, then each popup opened on the game layer as its
// opener asks for it, answered, and what it paid, granted, raised and saved.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"
#include "tests/Game/actions/PricedAction.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/World.h"
#include "Engine/DI/Context.h"
#include "Engine/Net/WebServices.h"
#include "Engine/Publisher/Publisher.h"
#include "Engine/Scenes/SceneManager.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "VModules/ProceduralPolygons/Styles.h"
#include "VModules/ProceduralPolygons/ProceduralPolygon.h"
#include "Game/screens/QuitGamePopup.h"
#include "Game/buildings/placed/Building.h"
#include "Game/config/Config.h"
#include "Game/boot/startup/Scenes.h"
#include "Game/boot/startup/Startup.h"
#include "Game/boot/startup/scenes/GameScenes.h"
#include "Game/events/economy/PurchaseEvents.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/buildings/MascotPlacementEvents.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/economy/PurchaseManagerService.h"
#include "Game/economy/popups/CurrencyPopups.h"
#include "Game/buildings/removal/RemoveAttractionPopup.h"
#include "Game/economy/popups/SoftCurrencyPackConfirmationPopup.h"
#include "Game/parks/ParkLayout.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/persistence/PurchaseData.h"
#include "Game/ui/PopupControllers.h"
#include "Game/ui/widgets/CurrencyWidgets.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;
using Currencies::Currency;
using Currencies::CurrencyReason;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {


constexpr int64_t kT0 = 1773144000000LL;  // 2026-03-10 12:00 UTC

// Every event of one type raised while it lives.
template <class E>
struct Heard {
    // Copies in the order they were raised, so they stay readable after the raiser has gone.
    // Pointers inside an event are copied as they are and keep nothing alive.
    std::vector<E> events;
    // The listener is bound to this object's address, so an instance must not be copied or moved
    // while it listens.
    Heard() { EventManager::Instance().AddListener(EventDelegate<E>(this, &Heard::On)); }
    // Takes off the delegate for the same object and method, so events raised later do not reach a
    // destroyed listener.
    ~Heard() { EventManager::Instance().RemoveListener(EventDelegate<E>(this, &Heard::On)); }
    void On(const E& e) { events.push_back(e); }
};

// Brings the game to a started main park and keeps the ledger and the player's save at hand. A
// test opens a popup with Open, answers it through its buttons and waits with Gone, then compares
// balances, events and the save.
class PopupsChain : public TestSupport::InProcessGame {
protected:
    PopupsChain() : InProcessGame("popups") {}
    void SetUp() override {
        InProcessGame::SetUp();
        Launch(/*window=*/false, kT0);
        // Level() is tested before it is asked whether it has started, as it may still be null
        // while the start-up runs.
        ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }));
        ledger = Project<Currencies::IPlayerCurrencyManager>();
        players = Project<Progress::IPlayerService>();
        ASSERT_NE(ledger, nullptr);
        ASSERT_NE(players, nullptr);
    }
    // Waits until the popup is destroyed or switched off. The handle is made from the raw pointer
    // at the start, so the call should come before further frames run; false means the wait ended
    // with the popup still showing.
    template <class P>
    bool Gone(P* popup) {
        Engine::Ref<P> ref(popup);
        return RunUntil([&] { return !ref || !ref->gameObject()->activeSelf(); });
    }
    // Turns a wanted balance into the change the ledger expects: from 400 to 150 it passes -250.
    void SetBalance(Currency currency, int64_t value) {
        ledger->ChangeCurrencyValue(currency, value - ledger->GetCurrency(currency), CurrencyReason::Purchase);
    }
    // Raises the request that the game's own openers raise. Metadata is optional and null by
    // default, which the hut and vault popups are opened with; a popup that needs to know what was
    // blocked gets it here.
    static void Open(Popups::Popup popup, Popups::PopupMetadataPtr metadata = nullptr) {
        EventManager::Instance().Raise(Popups::OpenPopupRequest{
            .popup = popup, .force = true, .reason = Popups::PopupReason::Shop, .metadata = std::move(metadata)});
    }

    Currencies::IPlayerCurrencyManager* ledger = nullptr;
    Progress::IPlayerService* players = nullptr;
};

}  // namespace

// The same popup is closed in two ways. A purchase closes it quietly, while the close button must
// put the placement back and report the closing, so the event counts matter as much as the
// balances.
TEST_F(PopupsChain, AGemPackTileIsPaidThroughThePublisherDeliveredAndClosesThePopupDirectly) {
    // Listening begins before the popup opens, because opening it already raises the placement and
    // the show event.
    Heard<GameEvents::SetPurchasePlacementEvent> placements;
    Heard<GameEvents::ShowLackGemsPopupEvent> lackGems;
    const int64_t gems = ledger->GetCurrency(Currency::Gems);
    Open(Popups::Popup::LackHardCurrency,
         Popups::MakeMetadata({{"name", std::string("buy_builders")}, {"elementPrice", int64_t{200}}}));
    auto* lack = Shown<Currencies::LackHardCurrencyPopup>();
    ASSERT_NE(lack, nullptr);
    ASSERT_EQ(lack->PackTiles().size(), 2u);
    ASSERT_FALSE(placements.events.empty());
    EXPECT_EQ(placements.events.back().placement, GameEvents::PurchasePlacement::gems_instant_purchase);
    // The first tile is the 500-gem pack (product "Gems2"): tapped, it is ordered and paid.
    lack->PackTiles()[0]->OnTap().Invoke();
    // The order is delivered over some frames, so the balance is what is waited for. It must reach
    // exactly 500 more.
    ASSERT_TRUE(RunUntil([&] { return ledger->GetCurrency(Currency::Gems) == gems + 500; }));
    EXPECT_TRUE(Gone(lack));
    const auto bought = players->Purchases().consumablePurchases.value_or(std::vector<std::string>{});
    EXPECT_EQ(std::count(bought.begin(), bought.end(), std::string("Gems2")), 1);
    // Closed by the purchase: no placement reset and no closing report.
    EXPECT_EQ(placements.events.size(), 1u);
    ASSERT_EQ(lackGems.events.size(), 1u);
    EXPECT_TRUE(lackGems.events[0].show);

    // Closed by the player: the placement goes back to the screen and the closing is reported.
    ledger->ChangeCurrencyValue(Currency::Gems, 1500 - ledger->GetCurrency(Currency::Gems), CurrencyReason::Cheat);
    // Opened without a price this time: the name is enough, and it comes back as the reason in the
    // closing report.
    Open(Popups::Popup::LackHardCurrency, Popups::MakeMetadata({{"name", std::string("buy_builders")}}));
    lack = Shown<Currencies::LackHardCurrencyPopup>();
    ASSERT_NE(lack, nullptr);
    // Above the packs the gems the player holds, kept live.
    ASSERT_NE(lack->m_balance, nullptr);
    // Thousands are shortened: 1500 reads as 1.5 with a K outside the bold part, and 2000 below as
    // 2, without a decimal.
    EXPECT_EQ(lack->m_balance->m_text->text(), "<b>1.5</b>K");
    ledger->ChangeCurrencyValue(Currency::Gems, 500, CurrencyReason::Cheat);
    // No frame runs between the change and this check, so the label has to follow the ledger's
    // change itself and not a later update.
    EXPECT_EQ(lack->m_balance->m_text->text(), "<b>2</b>K");
    lack->m_closeButton->OnTap().Invoke();
    EXPECT_TRUE(Gone(lack));
    EXPECT_EQ(placements.events.back().placement, GameEvents::PurchasePlacement::screen_feature);
    // Guards the back() calls below, which are undefined on an empty list.
    ASSERT_FALSE(lackGems.events.empty());
    EXPECT_FALSE(lackGems.events.back().show);
    EXPECT_EQ(lackGems.events.back().reason, "buy_builders");
    // 1500 set plus 500 added: closing the popup has neither paid nor granted anything.
    EXPECT_EQ(ledger->GetCurrency(Currency::Gems), 2000);
}

// A refusal has to be complete: the call returns false, the callback hears false, and the service
// is left free for the next order.
TEST_F(PopupsChain, ProductsThatCannotBeOrderedAreRefusedAtOnceAndGrantNothing) {
    auto* purchases = Project<Shop::PurchaseManagerService>();
    ASSERT_NE(purchases, nullptr);
    const int64_t gems = ledger->GetCurrency(Currency::Gems);
    // Unknown and absent products are not ordered at all.
    for (auto purchase : {Shops::Purchase::None, Shops::Purchase::SpookyOffer1}) {
        // Starts as true, so the check below passes only if the callback ran with false before
        // BuyProduct returned. A callback that was not called would leave it true.
        bool answer = true;
        EXPECT_FALSE(purchases->BuyProduct(purchase, [&](bool delivered) { answer = delivered; }));
        EXPECT_FALSE(answer);
    }
    // If a refused order left this set, the service would still count a purchase as running.
    EXPECT_FALSE(purchases->m_purchaseInProgress);
    EXPECT_EQ(ledger->GetCurrency(Currency::Gems), gems);
}

// The product is bought past the popup, through the service, while the popup waits on a blocked
// action. The popup must close without finishing that action.
TEST_F(PopupsChain, TheCoinsPopupClosesWhenAPaidProductArrivesWhileItShows) {
    // The typed pointer stays with the test so it can read how often the action ran; the copy
    // below has the base type under which the metadata's value is looked up.
    auto action = std::make_shared<TestSupport::PricedAction>(ledger, Currency::Gold, ledger->GetCurrency(Currency::Gold) + 500);
    Actions::PlayerActionPtr blocked = action;
    Open(Popups::Popup::LackSoftCurrency,
         Popups::MakeMetadata({{"name", std::string("upgrade_module")}, {Actions::kBlockedActionKey, blocked}}));
    auto* soft = Shown<Currencies::LackSoftCurrencyPopup>();
    ASSERT_NE(soft, nullptr);
    const int64_t gold = ledger->GetCurrency(Currency::Gold);
    const int64_t gems = ledger->GetCurrency(Currency::Gems);
    // The order comes straight from the service, so the popup can learn of it just by the
    // delivery.
    ASSERT_TRUE(Project<Shop::PurchaseManagerService>()->BuyProduct(Shops::Purchase::Gems1));
    EXPECT_TRUE(Gone(soft));
    // Only the product is delivered: nothing converted, nothing completed.
    EXPECT_EQ(ledger->GetCurrency(Currency::Gems), gems + 80);
    EXPECT_EQ(ledger->GetCurrency(Currency::Gold), gold);
    // The action must not have run: a delivery closes the popup but is not the player's consent to
    // the blocked purchase.
    EXPECT_EQ(action->executed, 0);
}

// One screen is closed and the other answered with its buy button, and each must report its own
// screen id and result to its own listener.
TEST_F(PopupsChain, HutAndVaultScreensReportHowThePlayerAnswered) {
    Heard<GameEvents::BuilderScreenPressedEvent> huts;
    Heard<GameEvents::MoneyVaultScreenPressedEvent> vaults;
    Open(Popups::Popup::BuildersHutNew);
    auto* hut = Shown<Currencies::BuildersHutNewPopup>();
    ASSERT_NE(hut, nullptr);
    hut->m_closeButton->OnTap().Invoke();
    EXPECT_TRUE(Gone(hut));
    // Closing by the button gives one report, not one for the tap and another for the popup going
    // away.
    ASSERT_EQ(huts.events.size(), 1u);
    EXPECT_EQ(huts.events[0].screenId, "buy_builders_hut");
    EXPECT_EQ(huts.events[0].result, "close");

    // Set before the popup opens, so it is a further vault that is offered; the large Gold balance
    // below lets the purchase go through without a lack popup.
    players->Progress().parksData->at("main")->moneyVaultsBuildingBought = 1;
    SetBalance(Currency::Gold, 100000);
    Open(Popups::Popup::MoneyVaultNew);
    auto* vault = Shown<Currencies::MoneyVaultNewPopup>();
    ASSERT_NE(vault, nullptr);
    vault->m_actionButton->OnTap().Invoke();
    EXPECT_TRUE(Gone(vault));
    ASSERT_EQ(vaults.events.size(), 1u);
    EXPECT_EQ(vaults.events[0].screenId, "buy_money_vault");
    EXPECT_EQ(vaults.events[0].result, "spend_gems");
    // The vault's answer must not be heard as a second one from the hut screen.
    EXPECT_TRUE(huts.events.size() == 1u);
}

// The same pack is opened twice. The first time the gems suffice; what is left is then too little,
// and the confirm must close the popup without any change.
TEST_F(PopupsChain, ASoftCurrencyPackIsPaidInGemsAndGrantedOnlyWhenTheGemsCoverIt) {
    auto* config = Project<Config>();
    ASSERT_NE(config, nullptr);
    // Points into the config's own shop rows, and the popup receives this pointer and not a copy.
    // The row must therefore outlive both popups.
    const Currencies::SoftCurrencyPackConfirmationPopup::ShopRow* pack = nullptr;
    for (const auto& row : config->Shop())
        if (row.id == "shop_gold_1") pack = &row;  // 10,000 coins for 100 gems
    ASSERT_NE(pack, nullptr);
    // Opens the popup for the same row on both occasions, so the balance is the one thing that
    // differs between them.
    auto open = [&] {
        Open(Popups::Popup::SoftCurrencyPackConfirmation,
             Popups::MakeMetadata({{Currencies::SoftCurrencyPackConfirmationPopup::SHOP_ITEM_ELEMENT, pack}}));
        return Shown<Currencies::SoftCurrencyPackConfirmationPopup>();
    };
    Heard<Rewards::RewardOpenSequenceStartProcessEvent> starts;
    Heard<Rewards::RewardOpenSequenceFinishProcessEvent> finishes;

    // 150 gems cover the price of 100 once and leave 50, which makes the second attempt fail
    // without setting the balance again.
    SetBalance(Currency::Gems, 150);
    const int64_t gold = ledger->GetCurrency(Currency::Gold);
    auto* popup = open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Price(), 100);
    EXPECT_EQ(popup->PriceCurrency(), Currency::Gems);
    popup->m_actionButton->OnTap().Invoke();
    EXPECT_TRUE(Gone(popup));
    EXPECT_EQ(ledger->GetCurrency(Currency::Gems), 50);
    EXPECT_EQ(ledger->GetCurrency(Currency::Gold), gold + 10000);
    ASSERT_EQ(starts.events.size(), 1u);
    // The reward is granted through the reward sequence, which must start and finish once, with
    // the reason naming a soft currency purchase.
    EXPECT_EQ(starts.events[0].currencyReason, CurrencyReason::SoftPurchase);
    ASSERT_EQ(finishes.events.size(), 1u);

    // 50 gems do not cover it: nothing is paid or granted, and no other popup opens.
    popup = open();
    ASSERT_NE(popup, nullptr);
    popup->m_actionButton->OnTap().Invoke();
    EXPECT_TRUE(Gone(popup));
    EXPECT_EQ(ledger->GetCurrency(Currency::Gems), 50);
    EXPECT_EQ(ledger->GetCurrency(Currency::Gold), gold + 10000);
    EXPECT_EQ(starts.events.size(), 1u);
    // A shortage here must not lead on to the popup that sells gems.
    auto* popups = BaseParks()->TryResolve<Popups::PopupController>();
    EXPECT_FALSE(popups->IsPopupActive(Popups::Popup::LackHardCurrency));
}

// Removes a ride through the popup twice: first with a value of the wrong type, which must do
// nothing, then with the real building and a mascot beside it.
TEST_F(PopupsChain, StoringPutsAwayTheBuildingBeforeAMascotAndIgnoresValuesOfTheWrongType) {
    auto* layout = Level()->Resolve<ParksSystem::ParkLayout>();
    ASSERT_NE(layout, nullptr);
    // A ride standing in a slot of the park's record.
    auto& park = players->Progress().parksData->at("main");
    ParkBuildings::Building* building = nullptr;
    int32_t slot = -1;
    // Rides appear in the scene only after they have loaded, so the search is repeated over the
    // frames. It takes a building that has its config and is also listed in the park's record; if
    // several match, the last one stays.
    ASSERT_TRUE(RunUntil([&] {
        for (auto* b : layout->gameObject()->GetComponentsInChildren<ParkBuildings::Building>())
            if (b->Config() && park->placedBuildings)
                if (const auto* name = park->placedBuildings->TryGet(b->GetBuildingId())) {
                    building = b;
                    // The record stores the slot as a name such as "Slot 3", while the removal
                    // event carries an index, here 2.
                    slot = ParkBuildings::RemoveAttractionPopup::SlotIndexOf(*name);
                }
        return building != nullptr;
    }));
    // A -1 would mean that the saved name held no usable slot number, and the comparison with the
    // event below would prove nothing.
    ASSERT_GE(slot, 0);
    // A copy, taken while the building still stands, since the id is compared again after the
    // removal.
    const std::string id = building->GetBuildingId();
    Heard<GameEvents::BuildingRemoved> buildings;
    Heard<GameEvents::MascotRemoved> mascots;

    // A value of another type under the building's key counts as absent: nothing is removed.
    Open(Popups::Popup::RemoveAttraction, Popups::MakeMetadata({{ParkBuildings::RemoveAttractionPopup::BUILDING_KEY, id}}));
    auto* popup = Shown<ParkBuildings::RemoveAttractionPopup>();
    ASSERT_NE(popup, nullptr);
    popup->m_confirmButton->OnTap().Invoke();
    EXPECT_TRUE(Gone(popup));
    // The first popup got the id, a string, under a key whose value has to be a Building pointer.
    // The confirm still closes the popup, but there is nothing it could remove.
    EXPECT_TRUE(buildings.events.empty());

    // The building wins over the mascot handed with it (never touched, so any address will do).
    auto* mascot = reinterpret_cast<Mascot::Mascot*>(building);
    Open(Popups::Popup::RemoveAttraction,
         Popups::MakeMetadata({{ParkBuildings::RemoveAttractionPopup::BUILDING_KEY, building},
                               {ParkBuildings::RemoveAttractionPopup::MASCOT_KEY, mascot}}));
    popup = Shown<ParkBuildings::RemoveAttractionPopup>();
    ASSERT_NE(popup, nullptr);
    popup->m_confirmButton->OnTap().Invoke();
    EXPECT_TRUE(Gone(popup));
    ASSERT_EQ(buildings.events.size(), 1u);
    EXPECT_EQ(buildings.events[0].building, building);
    ASSERT_NE(buildings.events[0].buildings, nullptr);
    // The event must carry the building's data as well as the object, and the slot index found in
    // the record before.
    EXPECT_EQ(buildings.events[0].buildings->id, id);
    EXPECT_EQ(buildings.events[0].slotIndex, slot);
    EXPECT_FALSE(buildings.events[0].onConflict);
    // With both keys filled the building is the one removed, and no mascot event may follow.
    EXPECT_TRUE(mascots.events.empty());
}

// Works on names alone, without starting the game. The number in a name counts from one and the
// index from zero, and a name without a usable number gives -1.
TEST(RemoveAttractionSlot, TheSavedSlotNameGivesTheZeroBasedIndex) {
    struct Case { const char* name; int32_t index; };
    // "Slot 12" gives 11, so the whole number is read and not just one digit. 99999999999 is above
    // the int32_t limit of 2147483647 and must give -1, not a wrapped value.
    for (auto c : {Case{"Slot 3", 2}, Case{"Slot 1", 0}, Case{"Slot 12", 11}, Case{"Slot", -1}, Case{"", -1},
                   Case{"Slot 99999999999", -1}})
        EXPECT_EQ(ParkBuildings::RemoveAttractionPopup::SlotIndexOf(c.name), c.index) << c.name;
}

// The game's dialogs wear shared looks through their stylizers: the panel's
// corners, body, outline and shadow; each button's rounding, its shine, and a
// label that sinks while the button is held and comes back when let go; a
// button switched off loses its shine and gets it back when switched on.
TEST_F(PopupsChain, TheDialogsWearTheirSharedLooksAndTheirButtonsAnswerPressAndSwitch) {
    // This popup has its own request type, so it does not go through Open.
    EventManager::Instance().Raise(
        Popups::DisplayQuitGameMenu{.force = true, .reason = Popups::PopupReason::None, .metadata = nullptr, .isSystemModal = false});
    auto* popup = Shown<Screens::QuitGamePopup>();
    ASSERT_NE(popup, nullptr);
    auto* panel = popup->transform()->Find("Panel");
    ASSERT_NE(panel, nullptr);
    auto* body = panel->gameObject()->GetComponent<VModules::ProceduralPolygons::ProceduralPolygon>();
    auto* look = panel->gameObject()->GetComponent<VModules::ProceduralPolygons::ProceduralPolygonStylizer>();
    auto* corners = panel->gameObject()->GetComponent<VModules::ProceduralPolygons::RoundingStylizer>();
    // The styles are checked along with the components: a stylizer without its style would have no
    // look to apply.
    ASSERT_TRUE(body && look && corners && look->style() && corners->style());
    // The stylizer has to be tied to the polygon on the same panel; the colour and outline checked
    // below are read from that polygon.
    EXPECT_EQ(look->m_proceduralPolygon, body);
    const Engine::Color cream{0.97f, 0.93f, 0.82f, 1};
    EXPECT_EQ(body->GetBodySettings().color(), cream);
    EXPECT_FLOAT_EQ(body->GetStrokeSettings().width(), 6);
    for (const auto& corner : body->corners()) EXPECT_FLOAT_EQ(corner.value, 36);

    auto* button = popup->m_confirmButton;
    ASSERT_NE(button, nullptr);
    auto* label = button->transform()->Find("Label");
    auto* flareObject = button->transform()->Find("Flare");
    ASSERT_TRUE(label && flareObject);
    // The button is made of two polygons: its background sits on the button itself, and its shine
    // on the child named Flare.
    auto* flare = flareObject->gameObject()->GetComponent<VModules::ProceduralPolygons::ProceduralPolygon>();
    auto* background = button->gameObject()->GetComponent<VModules::ProceduralPolygons::ProceduralPolygon>();
    ASSERT_TRUE(flare && background);
    for (const auto& corner : background->corners()) EXPECT_FLOAT_EQ(corner.value, 40);
    // The resting state, checked first so that the changes below are known to come from the press
    // and the switch.
    EXPECT_TRUE(flare->enabled());
    EXPECT_FLOAT_EQ(label->localScale().x, 1);

    // A pointer event made by hand, with the button both as the object pressed and as the one
    // under the finger, as in a real touch on it.
    Engine::UI::PointerEventData finger;
    finger.pointerPress = button->gameObject();
    finger.pointerCurrentRaycast = button->gameObject();
    button->OnPointerDown(finger);
    EXPECT_FLOAT_EQ(label->localScale().x, 0.92f) << "the held button's label sinks";
    const auto* rect = label->gameObject()->GetComponent<Engine::UI::RectTransform>();
    // The label's anchors widen as its scale shrinks: 1 / 0.92 is about 1.087, and 1.087 * 0.92 is
    // 1 again, so the drawn label keeps the button's full width.
    EXPECT_NEAR(rect->anchorMax.x - rect->anchorMin.x, 1 / 0.92f, 1e-4f) << "and still covers the button";
    finger.dragging = true;  // the finger slid off: let go without a tap
    // A release during a drag must restore the label without counting as a tap; a confirm here
    // would answer the popup, which is still needed for the checks below.
    button->OnPointerUp(finger);
    EXPECT_FLOAT_EQ(label->localScale().x, 1);

    // Switching off and on is checked on the same flare, since the shine must come back and not
    // just disappear.
    button->SetEnabled(false);
    EXPECT_FALSE(flare->enabled()) << "a switched-off button loses its shine";
    button->SetEnabled(true);
    EXPECT_TRUE(flare->enabled());
    popup->m_closeButton->OnTap().Invoke();
    EXPECT_TRUE(Gone(popup));
}
