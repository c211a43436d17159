// The HUD's live offer buttons over a real offer engine: at most
// `maxOffersHud` in the offer column in the engine's order, top-right buttons
// beyond that limit, a countdown only on timed offers, none without a button
// template, buttons gone with their offer, and the offer column stepping
// aside while an offer popup shows.
#include <gtest/gtest.h>

#include "tests/Game/economy/offers/OffersFixtures.h"

#include "Engine/Core/World.h"
#include "Engine/UI/UI.h"
#include "Game/config/ConfigEvents.h"
#include "Game/config/OffersRows.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/economy/PlayerCurrencyManager.h"
#include "Game/economy/offers/OfferViews.h"
#include "Game/economy/offers/OffersService.h"
#include "Game/screens/hud/OfferHUDController.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;
using namespace Bustlefield::OffersTests;

namespace {

// Builds one offer row as JSON text. Extra members are given without a leading comma and come
// last, so one that repeats an earlier key, such as an empty buttonTemplate, relies on the later
// value being the one read.
std::string Offer(const std::string& id, int priority, const std::string& members = "") {
    return R"({"id": ")" + id + R"(", "buttonTemplate": "button_offer_starter_pack", "title": "OFFER_STARTER_PACK_TITLE",
              "priceIngame": 16, "availableForPayers": true, "starterAppearances": -1, "repurchaseMax": 1, "priority": )" +
           std::to_string(priority) + (members.empty() ? "" : ", " + members) + "}";
}

class OfferHUD : public ::testing::Test {
protected:
    void SetUp() override { Engine::World::Instance().Reset(); }
    void TearDown() override { Engine::World::Instance().Reset(); }

    // Each test calls this first, since until then the controller and the services are null. The
    // rows become both the offer list and the main park's offer ids, in the order given.
    void Build(const std::vector<std::string>& rows) {
        std::string list, ids;
        for (const auto& row : rows) {
            list += (list.empty() ? "" : ",") + row;
            // The 7 is the length of the searched text, so start lands on the id's first
            // character. In a row beginning {"id": "a" the text is found at 1, start is 8 and the
            // closing quote is at 9, which leaves "a". The spacing must match what Offer writes.
            const auto start = row.find("\"id\": \"") + 7;
            ids += std::string(ids.empty() ? "" : ",") + "\"" + row.substr(start, row.find('"', start) - start) + "\"";
        }
        config = ConfigOf(R"("settings": [{"id": "settings", "maxOffersHud": 3}], "parksContent": [{"id": "main", "offerIds": [)" +
                          ids + R"(]}], "parkActions": [], "offerConditions": [], "offers": [)" + list + "]");
        // Each object is given plain pointers to those made before it, so this order cannot be
        // changed freely.
        ledger = std::make_unique<Currencies::PlayerCurrencyManager>(&player, &parks, config.get());
        offers = std::make_unique<Shops::OffersService>(config.get(), &clock, nullptr, &player, &actions, &parks, ledger.get());
        views = std::make_unique<Shops::OffersViewFactory>(offers.get());
        auto* hud = Engine::UI::CreateCanvas("HUD", 10);
        controller = Screens::OfferHUDController::Build(hud->transform());
        controller->Construct(config.get(), offers.get(), views.get(), &clock);
        // The controller is already in place when the service is told of the config, and then of
        // the park that names its offers.
        offers->OnConfigLoaded(Configs::ConfigLoadedEvent{});
        offers->OnPlayerCurrentParkDataLoaded("main");
    }
    // The ids follow the iteration order of Buttons(), so the expected lists in the tests fix that
    // order too.
    std::vector<std::string> Ids() const {
        std::vector<std::string> ids;
        for (const auto& [id, button] : controller->Buttons()) ids.push_back(id);
        return ids;
    }

    // The order of these members matters: player takes the clock when it is built, and destruction
    // runs backwards, so the views go before the offers they point to, and the config goes after
    // both.
    FakeClock clock;
    FakePlayer player{clock};
    FakeParks parks;
    FakeParkActions actions;
    std::shared_ptr<Config> config;
    std::unique_ptr<Currencies::PlayerCurrencyManager> ledger;
    std::unique_ptr<Shops::OffersService> offers;
    std::unique_ptr<Shops::OffersViewFactory> views;
    Screens::OfferHUDController* controller = nullptr;
};

TEST_F(OfferHUD, TheFirstOffersInTheEnginesOrderFillTheColumnAndTopRightButtonsStandBeyondIt) {
    // By priority "plain" comes first with 9, but it has no button and must not use up one of the
    // three places. They go to a, b and c with 5, 4 and 3.
    Build({Offer("a", 5, R"("relativeTimer": 3600)"), Offer("b", 4), Offer("c", 3), Offer("d", 2), Offer("e", 1),
           Offer("plain", 9, R"("buttonTemplate": "")"), Offer("corner", 0, R"("buttonTopRightPosition": true)")});
    offers->CheckIfCanTriggerOffers();
    EXPECT_EQ(Ids(), (std::vector<std::string>{"a", "b", "c"})) << "the offer without a button is skipped, the rest wait";
    EXPECT_TRUE(controller->Buttons().at("a")->m_timerObject->activeSelf()) << "a timed offer counts down";
    // Only "a" has a relativeTimer, so only its countdown object is switched on.
    EXPECT_FALSE(controller->Buttons().at("b")->m_timerObject->activeSelf());
    EXPECT_EQ(controller->Buttons().at("a")->transform()->parent(), controller->m_offerButtonContainer->transform());

    // Coming on sale later: a top-right button is not held to the column's limit, a column one is.
    controller->AddOfferButton(*offers->GetOfferConfigById("corner"));
    // The column already holds a, b and c, its limit of 3, so this call must add nothing, though
    // "corner" was accepted just before.
    controller->AddOfferButton(*offers->GetOfferConfigById("d"));
    EXPECT_EQ(Ids(), (std::vector<std::string>{"a", "b", "c", "corner"}));
    EXPECT_EQ(controller->Buttons().at("corner")->transform()->parent(), controller->m_topRightVerticalContainer->transform());

    // An offer leaving the sale (here withdrawn for good) takes its button at once.
    offers->RemoveAutoTriggeredOfferForever("b");
    Engine::World::Instance().RunFrame();
    EXPECT_EQ(Ids(), (std::vector<std::string>{"a", "c", "corner"}));
    // The two children are a and c; "corner" hangs under the top-right container and is not
    // counted. The frame before it lets the removal finish.
    EXPECT_EQ(controller->m_offerButtonContainer->transform()->children().size(), 2u) << "the bought offer's button is destroyed";

    // Leaving the park removes them all.
    VEventManager::EventManager::Instance().Raise(
        GameEvents::ParkUninitialised{.parkId = "main", .goingToWorldMap = false});
    EXPECT_TRUE(controller->Buttons().empty());
}

TEST_F(OfferHUD, TheOfferColumnStepsAsideWhileAnOfferPopupShows) {
    Build({Offer("a", 1)});
    // Each status is sent with the Offer reason, even the one for the shop, so the column has to
    // decide by the popup's type.
    auto status = [](Popups::Popup type, bool active) {
        VEventManager::EventManager::Instance().Raise(Popups::PopupStatusChanged{
            .type = type, .active = active, .reason = Popups::PopupReason::Offer, .metadata = nullptr});
    };
    status(Popups::Popup::OfferOneTime, true);
    EXPECT_FALSE(controller->m_offerButtonContainer->activeSelf());
    // Only the offer column steps aside; the top-right buttons stay up during the same popup.
    EXPECT_TRUE(controller->m_topRightVerticalContainer->activeSelf());
    status(Popups::Popup::OfferOneTime, false);
    EXPECT_TRUE(controller->m_offerButtonContainer->activeSelf());
    status(Popups::Popup::Shop, true);
    EXPECT_TRUE(controller->m_offerButtonContainer->activeSelf()) << "other popups leave it";
}

}  // namespace

// The popup an offer opens is the template its row names in the shipped popup list; a name the
// list lacks, or a list that does not load, gives Unknown, and without the button list no button.
TEST_F(OfferHUD, AnOffersPopupIsTheTemplateItsRowNamesInTheShippedList) {
    // The "vip" row has no button but does name a popup: finding the popup must not depend on
    // having a button.
    Build({Offer("starter", 3, R"("offerTemplate": "popup_offer_starter_pack")"),
           Offer("vip", 2, R"("offerTemplate": "popup_offer_vip_club", "buttonTemplate": "")"),
           Offer("nameless", 1, R"("offerTemplate": "popup_offer_nobody_made")")});
    // Unknown is reached in two ways: "nameless" has a row whose template is not in the list, and
    // "no_such_offer" has no row at all.
    const std::vector<std::pair<std::string, Popups::Popup>> cases{
        {"starter", Popups::Popup::OfferStarterPack},
        {"vip", Popups::Popup::VIPPassesPopUp},
        {"nameless", Popups::Popup::Unknown},
        {"no_such_offer", Popups::Popup::Unknown},
    };
    for (const auto& [id, popup] : cases) EXPECT_EQ(views->GetPopupTypeByOfferId(id), popup) << id;
    ASSERT_NE(views->OfferTemplatesVisualSettings(), nullptr);
    // Pointers are compared, so a second call that loaded another copy would fail here.
    EXPECT_EQ(views->OfferTemplatesVisualSettings(), views->OfferTemplatesVisualSettings()) << "the list is loaded once";

    struct Requests {
        std::vector<Popups::OpenPopupRequest> seen;
        void On(const Popups::OpenPopupRequest& e) { seen.push_back(e); }
    } requests;
    auto& bus = VEventManager::EventManager::Instance();
    // The handler is bound to a local object, so it is removed straight after the one call under
    // test.
    bus.AddListener(VEventManager::EventDelegate<Popups::OpenPopupRequest>(&requests, &Requests::On));
    // The second argument must arrive as the request's force flag.
    views->CreateOfferPopup("starter", true);
    bus.RemoveListener(VEventManager::EventDelegate<Popups::OpenPopupRequest>(&requests, &Requests::On));
    ASSERT_EQ(requests.seen.size(), 1u);
    EXPECT_EQ(requests.seen[0].popup, Popups::Popup::OfferStarterPack);
    EXPECT_TRUE(requests.seen[0].force);
    EXPECT_EQ(requests.seen[0].reason, Popups::PopupReason::Offer);

    // It shares the working offers service and differs only in its list paths, so "starter" still
    // has a valid row and any failure comes from the lists.
    Shops::OffersViewFactory broken(offers.get(), "Configs/Lists/NoOfferTemplatesHere", "Configs/Lists/NoOfferButtonsHere");
    EXPECT_EQ(broken.GetPopupTypeByOfferId("starter"), Popups::Popup::Unknown);
    auto* canvas = Engine::UI::CreateCanvas("Spare", 11);
    EXPECT_EQ(broken.CreateOfferButtonElement("starter", canvas->transform()), nullptr);
    // The counterpart to the check above: the same offer and parent give a button once the list
    // loads.
    EXPECT_NE(views->CreateOfferButtonElement("starter", canvas->transform()), nullptr) << "the shipped button list builds it";
}
