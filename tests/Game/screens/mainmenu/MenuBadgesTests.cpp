// The menu's badges and offer buttons on small fixtures: the shop badge's
// caption, the collection button's badge of levelled mascots and unlocked
// trophies, and the revenue-booster button that special parks alone show.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/UI/UI.h"
#include "Game/config/FeatureRows.h"
#include "Game/config/OffersRows.h"
#include "Game/config/ProgressionRows.h"
#include "Game/events/economy/GachaChestEvents.h"
#include "Game/events/buildings/MascotPlacementEvents.h"
#include "Game/events/buildings/TrophyPlacementEvents.h"
#include "Game/events/economy/MascotEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/events/progression/TrophyEvents.h"
#include "Game/core/faces/IOffersService.h"
#include "Game/persistence/ParkData.h"
#include "Game/screens/collection/CollectionBadges.h"
#include "Game/screens/mainmenu/MenuButtons.h"
#include "Game/ui/PopupParts.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"
#include "tests/Game/visitors/body/VisitorFakes.h"

using namespace Bustlefield;
using VEventManager::EventManager;

namespace {

// Builds whichever free-box event the caller names. The mascot and the attraction notice are
// separate types that share the field hasFreeGachaBoxInShop, so one template fills both and an
// event without that field does not compile.
template <class E>
E FreeBox(bool waiting) {
    E e;
    e.hasFreeGachaBoxInShop = waiting;
    return e;
}

// Records the events of one type raised during its lifetime, as copies, so a test can read them
// after Raise has returned. The subscription holds this object's address, so it must stay where it
// was built. subs is declared last and therefore destroyed first, while the events vector still
// exists.
template <class E>
struct Heard {
    Heard() { subs.Listen<E>(this, &Heard::On); }
    void On(const E& e) { events.push_back(e); }
    std::vector<E> events;
    VEventManager::Subscriptions subs;
};

// Offers as far as the shop badge asks: whether some active offer is unseen.
class FakeOffers : public Shops::IOffersService {
public:
    // The callback getters hand out references to members, so the list a badge subscribes to is
    // the very one a test invokes later.
    Progression::CallbackList<const std::string&>& OnOffersUpdated() override { return m_updated; }
    Progression::CallbackList<const std::vector<const Shops::OffersRow*>&>& OnAutoTriggerOffersAvailable() override { return m_auto; }
    Progression::CallbackList<const Shops::OffersRow&>& OnOfferBecomesAvailable() override { return available; }
    Progression::CallbackList<const Shops::OffersRow&, bool>& OnOfferBecomesUnavailable() override { return m_gone; }
    Progression::CallbackList<const Shops::OffersRow&>& OnAutoTriggerOfferShown() override { return m_shown; }
    // Returned by reference, hence the member m_none; a temporary vector would leave the caller
    // with a dangling reference.
    const std::vector<const Shops::OffersRow*>& GetActiveOffers() const override { return m_none; }
    const std::vector<const Shops::OffersRow*>& GetPendingOffers() const override { return m_none; }
    const Shops::OffersRow* GetOfferConfigById(const std::string&) const override { return nullptr; }
    std::vector<const Shops::OffersRow*> GetOfferConfigByPurchaseId(Shops::Purchase) const override { return {}; }
    std::vector<const Shops::OffersRow*> GetOffersByPurchaseId(Shops::Purchase) const override { return {}; }
    void CheckIfCanTriggerOffers() override {}
    void RemoveAutoTriggeredOfferForever(const std::string&) override {}
    void OnOfferPurchased(const std::string&) override {}
    Engine::DateTime GetOfferEndTime(const Shops::OffersRow&) const override { return {}; }
    double GetOfferDuration(const Shops::OffersRow&) const override { return 0; }
    void OnOfferSeenInStore(const Shops::OffersRow&) override {}
    // Answers from a plain flag. Setting the flag invokes no callback, so a badge learns of it at
    // its next look.
    bool HaveUnseenActiveOffers() const override { return unseen; }
    int32_t TimesOfferPurchased(const std::string&) const override { return 0; }
    bool WasOfferExpired(const std::string&) const override { return false; }
    void ResetStarterAppearences(const std::string&) override {}
    bool IsOfferTimed(const Shops::OffersRow&) const override { return false; }

    bool unseen = false;
    // Public so that a test can announce an offer itself with Invoke; the other lists are there to
    // be subscribed to and stay silent.
    Progression::CallbackList<const Shops::OffersRow&> available;

private:
    Progression::CallbackList<const std::string&> m_updated;
    Progression::CallbackList<const std::vector<const Shops::OffersRow*>&> m_auto;
    Progression::CallbackList<const Shops::OffersRow&, bool> m_gone;
    Progression::CallbackList<const Shops::OffersRow&> m_shown;
    std::vector<const Shops::OffersRow*> m_none;
};

// Holds the fakes the badges read and the canvas they hang on. A test writes progress through
// Level and Tier, which raise no event, and then raises the event or calls the update that makes
// the badge look. googletest builds a new fixture for each test, so progress never carries over
// from one to the next.
class MenuBadges : public ::testing::Test {
protected:
    void SetUp() override {
        // The world is a singleton shared by the tests, so it is emptied before the canvas is
        // made; the other way round, hud would point into a world already reset.
        Engine::World::Instance().Reset();
        hud = Engine::UI::CreateCanvas("HUD", 10)->transform();
        player.progress.currentParkId = std::string("main");
        player.progress.currentParkData = std::make_shared<Progress::ParkData>();
    }
    // googletest calls this before it destroys the fixture's members, so the world is reset while
    // player, parks and offers still exist for components that point to them.
    void TearDown() override { Engine::World::Instance().Reset(); }

    // Puts a new record in place of the mascot's old one, so a pointer taken earlier keeps the old
    // level. The map is optional in the progress and is created on first use; calling emplace each
    // time would drop the mascots already entered.
    void Level(const std::string& mascot, int level) {
        auto& map = player.progress.mascotProgression;
        if (!map) map.emplace();
        auto record = std::make_shared<Mascot::MascotProgressionData>();
        record->level = level;
        map->insert_or_assign(mascot, record);
    }
    // The trophy counterpart of Level, with the same rules: map made on first use, record
    // replaced, no event raised.
    void Tier(const std::string& trophy, Progression::TrophyTier tier) {
        auto& map = player.progress.trophiesProgression;
        if (!map) map.emplace();
        auto record = std::make_shared<Mascot::TrophyProgressionData>();
        record->tier = tier;
        map->insert_or_assign(trophy, record);
    }
    // Builds the badge in its role as the main menu's collection button. Progress that it should
    // find at start has to be written before this call, because the badge has already run for a
    // frame when it is returned.
    Menu::MascotNotificationIconController* MainCollectionButton() {
        auto* button = Engine::UI::CreateUIObject("CollectionButton", hud);
        // Kept inactive while the flag, the dot and the player are set, so that the component
        // first becomes active fully wired.
        button->SetActive(false);
        auto* badge = button->AddComponent<Menu::MascotNotificationIconController>();
        badge->m_isMainCollectionUIButton = true;
        badge->m_notificationIcon = Popups::AddDot(button->transform(), {0, 0});
        badge->Construct(&player);
        button->SetActive(true);
        Engine::World::Instance().RunFrame();
        return badge;
    }
    // A list that was never created counts as not notified; the test of the optional comes first
    // because dereferencing an empty one is undefined.
    static bool Notified(const std::optional<std::vector<std::string>>& list, const std::string& id) {
        return list && std::find(list->begin(), list->end(), id) != list->end();
    }

    Engine::Transform* hud = nullptr;
    Visitors::Testing::FakePlayer player;
    Visitors::Testing::FakeParks parks;
    FakeOffers offers;  // outlives the badges, as the project's services do
};

}  // namespace

TEST_F(MenuBadges, TheShopBadgeNamesAnUnseenOfferBeforeAFreeBox) {
    auto* button = Engine::UI::CreateUIObject("ShopButton", hud);
    auto* badge = Menu::ShopButtonNotificationIcon::Build(button);
    badge->Construct(&offers);
    // Reads the label anew at each call, so it gives the caption after the latest look.
    auto caption = [&] { return badge->m_notificationLocalizeText->m_text->text(); };
    using VModules::Localization::Localization;
    struct Case {
        bool freeMascotBox, freeAttractionBox, unseenOffer;
        bool shows;
        // Null in the row where the badge stays hidden; the caption is not checked there.
        const char* key;  // the caption when it shows
    };
    const Case cases[] = {
        {false, false, false, false, nullptr},
        {true, false, false, true, "MENU_SHOP_BADGE_FREE"},
        {false, true, false, true, "MENU_SHOP_BADGE_FREE"},
        {false, false, true, true, "MENU_SHOP_BADGE_OFFER"},
        {true, true, true, true, "MENU_SHOP_BADGE_OFFER"},
    };
    // The rows share one badge, which remembers the last notices, so each row sends both flags,
    // the false ones too. The second row, for example, has to clear the mascot box of the first,
    // or its badge could be lit by the wrong box. In the last row all three are true and the
    // offer's caption wins.
    for (const auto& c : cases) {
        EventManager::Instance().Raise(FreeBox<Shops::UpdateFreeMascotGachaBoxInShopEvent>(c.freeMascotBox));
        EventManager::Instance().Raise(FreeBox<Shops::UpdateFreeAttractionGachaBoxInShopEvent>(c.freeAttractionBox));
        offers.unseen = c.unseenOffer;
        // The free-box notices alone change nothing on screen; a popup status change looks again.
        EventManager::Instance().Raise(Popups::PopupStatusChanged{
            .type = Popups::Popup::Shop, .active = false, .reason = Popups::PopupReason::Shop, .metadata = nullptr});
        // On a failure the three inputs are printed run together in the order mascot box,
        // attraction box, offer, such as "falsetruefalse" for the second row.
        EXPECT_EQ(badge->m_notificationIcon->activeSelf(), c.shows) << c.freeMascotBox << c.freeAttractionBox << c.unseenOffer;
        if (c.key) {
            EXPECT_EQ(caption(), Localization::GetTranslation(c.key));
        }
    }

    // A free box noticed between looks waits for the next one; an offer made available looks at once.
    EventManager::Instance().Raise(FreeBox<Shops::UpdateFreeMascotGachaBoxInShopEvent>(false));
    EventManager::Instance().Raise(FreeBox<Shops::UpdateFreeAttractionGachaBoxInShopEvent>(false));
    offers.unseen = false;
    // Looks directly, without an event. The last row left the badge lit, so it has to be put out
    // before the steps below can show what lights it.
    badge->UpdateNotificationIcon();
    ASSERT_FALSE(badge->m_notificationIcon->activeSelf());
    EventManager::Instance().Raise(FreeBox<Shops::UpdateFreeMascotGachaBoxInShopEvent>(true));
    EXPECT_FALSE(badge->m_notificationIcon->activeSelf());
    // Set before Invoke, because the badge looks during that call and no later look follows. The
    // mascot box is waiting as well by now, so the offer caption expected below again shows the
    // order of the two.
    offers.unseen = true;
    Shops::OffersRow row;
    offers.available.Invoke(row);
    EXPECT_TRUE(badge->m_notificationIcon->activeSelf());
    EXPECT_EQ(caption(), Localization::GetTranslation("MENU_SHOP_BADGE_OFFER"));
}

TEST_F(MenuBadges, ALevelledMascotLightsTheCollectionButtonUntilTheCollectionOpens) {
    Level("mascot_bear", 0);
    auto* badge = MainCollectionButton();
    EXPECT_FALSE(badge->Showing()) << "a mascot without a level is nothing new";

    // A shard raises the bear to level 1: the badge waits for the collection.
    Level("mascot_bear", 1);
    // No event is raised for the owl. It is still expected among the notified mascots below, which
    // shows that opening the collection records the levelled mascots from the progress and not
    // just the one an event named.
    Level("mascot_owl", 2);
    EventManager::Instance().Raise(Mascot::UpdateMascotLevelEvent{
        .mascotId = "mascot_bear", .previousLevel = 0, .newLevel = 1, .mascotRarity = Gacha::Rarity::Common});
    EXPECT_TRUE(badge->Showing());
    EventManager::Instance().Raise(Popups::PopupStatusChanged{
        .type = Popups::Popup::Settings, .active = true, .reason = Popups::PopupReason::Screen, .metadata = nullptr});
    EXPECT_TRUE(badge->Showing()) << "another screen leaves it";

    EventManager::Instance().Raise(Popups::PopupStatusChanged{.type = Popups::Popup::CollectionScreen,
                                                              .active = true,
                                                              .reason = Popups::PopupReason::Screen,
                                                              .metadata = nullptr});
    EXPECT_FALSE(badge->Showing());
    // The pending state has to go along with the dot, or a later refresh could light the button
    // again for mascots already seen.
    EXPECT_FALSE(badge->WaitingShowMascotProgression());
    EXPECT_TRUE(Notified(player.progress.notifiedMascots, "mascot_bear"));
    EXPECT_TRUE(Notified(player.progress.notifiedMascots, "mascot_owl"));
    // An exact count, since Notified would also accept a list that holds an id twice.
    ASSERT_EQ(player.progress.notifiedMascots->size(), 2u) << "each once";

    // A second opening adds nobody twice.
    EventManager::Instance().Raise(Mascot::UpdateMascotLevelEvent{
        .mascotId = "mascot_owl", .previousLevel = 2, .newLevel = 3, .mascotRarity = Gacha::Rarity::Rare});
    // The event above reported level 3 for an owl already in the list, and both ids were recorded
    // at the first opening, so this one finds nobody to add and the size stays 2.
    EventManager::Instance().Raise(Popups::PopupStatusChanged{.type = Popups::Popup::CollectionScreen,
                                                              .active = true,
                                                              .reason = Popups::PopupReason::Screen,
                                                              .metadata = nullptr});
    EXPECT_EQ(player.progress.notifiedMascots->size(), 2u);
}

// Follows two mascots' worth of bookkeeping in one button: the notified lists, which both
// placements extend, and the dot, which changes when the button refreshes.
TEST_F(MenuBadges, PlacingAMascotMarksItSeenQuietlyWhilePlacingATrophyRefreshesTheButton) {
    Level("mascot_bear", 1);
    Tier("trophy_rides", Progression::TrophyTier::Bronze);
    Tier("trophy_food", Progression::TrophyTier::Locked);
    auto* badge = MainCollectionButton();
    EXPECT_EQ(badge->GetNumberOfTrophiesUnlocked(), 1) << "Locked never counts, Bronze does";
    EXPECT_TRUE(badge->Showing()) << "one levelled mascot and one unlocked trophy never shown";

    // The event carries a pointer to this record, so it has to live until Raise returns. The
    // handlers run inside Raise, which is why the result can be checked on the next line.
    VModules::GameConfiguration::ConfigLoader::Mascots bear;
    bear.id = "mascot_bear";
    EventManager::Instance().Raise(GameEvents::MascotPlaced{.mascot = &bear, .placedObject = nullptr});
    EXPECT_TRUE(Notified(player.progress.notifiedMascots, "mascot_bear"));
    EXPECT_TRUE(badge->Showing()) << "a placed mascot does not refresh the button";

    VModules::GameConfiguration::ConfigLoader::Trophies rides;
    rides.id = "trophy_rides";
    EventManager::Instance().Raise(
        GameEvents::TrophyPlacedEvent{.trophy = &rides, .placedObject = nullptr, .tierData = nullptr});
    EXPECT_TRUE(Notified(player.progress.notifiedTrophies, "trophy_rides"));
    // Bear and rides are both in their lists by now and the food trophy is Locked, so the refresh
    // made by the trophy's placement finds nothing new and puts the dot out.
    EXPECT_FALSE(badge->Showing());

    // The food trophy reaches Bronze: its tier-up lights the button again.
    Tier("trophy_food", Progression::TrophyTier::Bronze);
    VModules::GameConfiguration::ConfigLoader::Trophies food;
    food.id = "trophy_food";
    EventManager::Instance().Raise(
        GameEvents::TrophyTierUpdateEvent{.trophy = &food, .tierData = {}, .trophyUnlocked = true});
    // Food is now Bronze and missing from notifiedTrophies, while rides stays recorded, so food
    // alone lights the button.
    EXPECT_TRUE(badge->Showing());
}

// Here m_isMainCollectionUIButton is left unset, so the badge speaks for the one mascot given to
// SetMascot instead of the whole collection.
TEST_F(MenuBadges, AMascotCardShowsItsBadgeUntilSeenAndItsPlacedMark) {
    auto* card = Engine::UI::CreateUIObject("MascotCard", hud);
    auto* badge = card->AddComponent<Menu::MascotNotificationIconController>();
    badge->m_notificationIcon = Popups::AddDot(card->transform(), {0, 0});
    badge->m_placedNotification = Popups::AddDot(card->transform(), {10, 0});
    badge->Construct(&player);
    VModules::GameConfiguration::ConfigLoader::Mascots bear;
    // The badge is handed the address of this record and UpdateNotification later takes no
    // argument, so the record has to outlive the last update.
    bear.id = "mascot_bear";
    bear.decoration = "deco_mascot_bear";

    badge->SetMascot(&bear);
    EXPECT_FALSE(badge->Showing()) << "no level yet";
    Level("mascot_bear", 1);
    // Level tells nobody about the change, so the mascot is set again to make the card read the
    // new record.
    badge->SetMascot(&bear);
    EXPECT_TRUE(badge->Showing());
    // The park data made in SetUp is empty, so the mascot's decoration stands nowhere and the
    // placed mark stays off.
    EXPECT_FALSE(badge->m_placedNotification->activeSelf());
    player.progress.notifiedMascots = std::vector<std::string>{"mascot_bear"};
    badge->UpdateNotification();
    EXPECT_FALSE(badge->Showing()) << "already shown to the player";
}

TEST_F(MenuBadges, TheRevenueBoosterButtonShowsInSpecialParksAndOpensTheShopOnItsPage) {
    auto* column = Menu::SideLeftButtonController::Build(hud);
    column->Construct(&parks);
    // Both parks have to be entered before TryGet can find them to set their types.
    parks.SetPark("main", {"A"}, {"B"});
    parks.SetPark("spooky", {"A"}, {"B"});
    parks.parks.TryGet("main")->parkType = ParksSystem::ParkType::Main;
    parks.parks.TryGet("spooky")->parkType = ParksSystem::ParkType::Special;
    EXPECT_FALSE(column->m_revenueBoosterButton->activeSelf()) << "nothing before the first park";

    // Goes to the special park, away and back, so the button is seen to turn on, off and on again.
    // The order matters further down: the last row leaves it shown.
    const std::pair<const char*, bool> cases[] = {{"spooky", true}, {"main", false}, {"spooky", true}};
    for (const auto& [park, shows] : cases) {
        // The park is changed before the callback runs, because the callback passes no park and
        // the column has to ask for the current one.
        parks.current = park;
        parks.CurrentParkUpdated().Invoke();
        EXPECT_EQ(column->m_revenueBoosterButton->activeSelf(), shows) << park;
    }

    // Starts listening after the park changes, so the count of one below belongs to the tap.
    Heard<Popups::OpenPopupRequest> opened;
    column->m_revenueBoosterButton->GetComponent<VModules::Buttons::VButtonUI>()->OnTap().Invoke();
    ASSERT_EQ(opened.events.size(), 1u);
    const auto& e = opened.events.front();
    EXPECT_EQ(e.popup, Popups::Popup::Shop);
    EXPECT_TRUE(e.force);
    EXPECT_EQ(e.reason, Popups::PopupReason::Shop);
    // Stops the test here if there is no metadata, since the next line dereferences it.
    ASSERT_TRUE(e.metadata);
    // any_cast needs the exact stored type: a category sent as an int or a string would throw, and
    // so would a missing key in at.
    EXPECT_EQ(std::any_cast<Shops::ShopCategory>(e.metadata->at("shopCategory")), Shops::ShopCategory::RevenueBoosters);

    // Disabled, the column no longer follows the parks.
    column->gameObject()->SetActive(false);
    parks.current = "main";
    parks.CurrentParkUpdated().Invoke();
    // Main would hide the button if the column still listened, so the state left by the last
    // spooky row proves it does not. activeSelf reads the button's own flag; activeInHierarchy
    // would be false here because the column above it is inactive.
    EXPECT_TRUE(column->m_revenueBoosterButton->activeSelf());
}

TEST_F(MenuBadges, TheHackEventButtonAsksForItsOfferForced) {
    auto* button = Menu::HackEventOffersButton::Build(hud);
    Heard<Popups::OpenPopupRequest> opened;
    button->m_tapButton->OnTap().Invoke();
    ASSERT_EQ(opened.events.size(), 1u);
    EXPECT_EQ(opened.events.front().popup, Popups::Popup::HackEventOffer);
    EXPECT_TRUE(opened.events.front().force);
    EXPECT_EQ(opened.events.front().reason, Popups::PopupReason::Screen);
    // This request goes out without metadata, unlike the revenue booster's, which names a shop
    // page.
    EXPECT_FALSE(opened.events.front().metadata);
}
