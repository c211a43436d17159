// The collection, its detail popups and the trophy detail in the running
// game: the start-up chain run in-process, the screens opened from the main
// menu by mouse clicks through SDL's queue.
#include <gtest/gtest.h>

#include <cstdlib>

#include <tuple>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include "Engine/Window/Window.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/UI/UI.h"
#include "Game/buildings/placement/DecorationPlacement.h"
#include "Game/config/FeatureRows.h"
#include "Game/config/ProgressionRows.h"
#include "Game/events/screens/ScreenReportEvents.h"
#include "Game/events/buildings/MascotPlacementEvents.h"
#include "Game/events/buildings/TrophyPlacementEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/events/economy/MascotEvents.h"
#include "Game/economy/popups/OfferPopup.h"
#include "Game/screens/collection/CollectionBadges.h"
#include "Game/screens/collection/CollectionCards.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "Game/ui/widgets/Relays.h"
#include "Game/screens/collection/CollectionPopup.h"
#include "Game/screens/trophies/TrophyCards.h"
#include "Game/screens/shop/ShopPopup.h"
#include "Game/visitors/accessories/AccessoryVisuals.h"
#include "Game/types/TrophyProgressionData.h"
#include "Engine/UI/UI.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"

using namespace Bustlefield;
using Collection::CollectionPopup;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

// Keeps a copy of each event of type E raised during its own lifetime. Create it before the action
// under test, since events raised earlier are not recorded; the copies can still be read after the
// raising code has returned.
template <class E>
struct Heard {
    std::vector<E> events;
    // The delegate holds this object's address, so a Heard must stay where it was built: a copy of
    // it would hold the recorded events but would not be registered itself.
    Heard() { EventManager::Instance().AddListener(EventDelegate<E>(this, &Heard::On)); }
    // The listener is found again by an equal delegate, the same object and the same method as in
    // the constructor. Without the removal the manager would go on calling into an object that has
    // left its scope.
    ~Heard() { EventManager::Instance().RemoveListener(EventDelegate<E>(this, &Heard::On)); }
    void On(const E& e) { events.push_back(e); }
};

// Shared steps for the tests below: each launches the game, waits for the park, then opens the
// collection from the menu. State written by OwnMascot goes straight into the running game's
// player progress.
class CollectionChain : public TestSupport::InProcessGame {
protected:
    CollectionChain() : InProcessGame("collection") {}

    bool Started() {
        // The order matters: Level() is tested for null before IsStarted() is called on it. The
        // limit is far above the other waits here because it spans the whole start-up.
        return RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 20000);
    }
    // A control of the main menu page, once the HUD's menu button has opened it.
    Engine::GameObject* MenuControl(const char* name) {
        // Gives null when the menu button is missing or the wanted control does not become active
        // in time, so callers can assert on the result. Each call clicks the menu button again, so
        // a test that needs the control twice keeps the pointer.
        auto* menuButton = Engine::GameObject::Find("MenuButton");
        if (!menuButton) return nullptr;
        ClickUI(menuButton);
        Engine::GameObject* found = nullptr;
        // Being found is not enough: an object can exist while its page is still inactive, and a
        // click needs it active in the hierarchy.
        RunUntil([&] {
            found = Engine::GameObject::Find(name);
            return found && found->activeInHierarchy();
        }, 500);
        // The wait may have run out with the object found but inactive, so the condition is tested
        // once more instead of handing out a control that can't be clicked.
        return found && found->activeInHierarchy() ? found : nullptr;
    }
    // Turns a list into comparable text in list order: a card gives its element id, such as
    // "mascot_panda", and anything without a card component gives its object name, such as "Header
    // RARITY_COMMON".
    static std::vector<std::string> Names(const std::vector<Engine::GameObject*>& objects) {
        std::vector<std::string> names;
        for (auto* o : objects) {
            if (auto* card = o->GetComponent<Collection::BaseCollectionItem>()) names.push_back(card->ElementId());
            else names.push_back(o->name());
        }
        return names;
    }
    // Gives the player shards of a mascot as its reward would, and the level they reach.
    void OwnMascot(const std::string& id, int32_t shards, int32_t level) {
        // Writes the record directly and raises no event, so whatever reacts to a level change has
        // to be told separately. The level is stored as given, not worked out from the shards, and
        // a record already held under the id is replaced.
        auto* player = Project<Progress::IPlayerService>();
        auto& progression = player->Progress().mascotProgression;
        // The progression is optional and may be empty for a new player; it has to exist before
        // the record can be put in it.
        if (!progression) progression.emplace();
        auto record = std::make_shared<Mascot::MascotProgressionData>();
        record->totalShards = shards;
        record->level = level;
        (*progression)[id] = record;
    }
};

}  // namespace

TEST_F(CollectionChain, TheMenuOpensEachListAndTheTabsSwitchBetweenThem) {
    Launch(true);
    ASSERT_TRUE(Started());
    auto* opener = MenuControl("CollectionButton");
    ASSERT_NE(opener, nullptr);
    // Listening starts before the click so that a report raised by the opening itself is counted
    // too.
    Heard<GameEvents::CollectionScreenChanged> changed;
    ClickUI(opener);
    auto* popup = Shown<CollectionPopup>();
    ASSERT_NE(popup, nullptr) << "the collection did not open";
    Engine::World::Instance().RunFrames(30);

    // The main park shows its two mascots, Common (the panda) before Rare (the robot).
    ASSERT_TRUE(popup->m_tabController->gameObject()->activeSelf());
    EXPECT_TRUE(popup->ShowingMascot());
    EXPECT_EQ(Names(popup->Elements()),
              (std::vector<std::string>{"Header RARITY_COMMON", "mascot_panda", "Header RARITY_RARE", "mascot_robot"}));
    // The pivot stands at 1 for the mascots and at 0 for the attractions, which is checked again
    // after the switch below.
    EXPECT_FLOAT_EQ(popup->BackgroundPivotX(), 1.f);
    // Each header takes the designers' look of its rarity: the rarity's bar picture and name.
    auto* common = popup->Elements().front()->GetComponent<Collection::CollectionHeaderView>();
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(common->m_background->sprite, "Sprites/Collection/HeaderCommon");
    EXPECT_EQ(common->m_title->text(), "普通");
    EXPECT_EQ(common->m_background->GetComponent<Engine::UI::RectTransform>()->sizeDelta, (Engine::Vector2{800, 56}));
    EXPECT_TRUE(popup->m_getMoreMascotsButton->gameObject()->activeSelf());
    EXPECT_FALSE(popup->m_getMoreBuildingsButton->gameObject()->activeSelf());

    // Attractions: one header per rarity the park's buildings hold, the pivot glides in 0.33 s.
    ClickUI(popup->m_tabController->m_btnBuildings->gameObject());
    EXPECT_FALSE(popup->ShowingMascot());
    const auto buildings = Names(popup->Elements());
    ASSERT_FALSE(buildings.empty());
    EXPECT_EQ(buildings.front(), "Header RARITY_COMMON");
    // Searched for instead of comparing the whole list: the test fixes the first header and this
    // one card, so other buildings may join the park without breaking it.
    EXPECT_NE(std::find(buildings.begin(), buildings.end(), "panda_slide"), buildings.end()) << ::testing::PrintToString(buildings);
    EXPECT_TRUE(popup->m_getMoreBuildingsButton->gameObject()->activeSelf());
    // Lets the glide finish; read straight after the click, the pivot would still be on its way
    // from 1 to 0.
    Engine::World::Instance().RunFrames(60);
    EXPECT_FLOAT_EQ(popup->BackgroundPivotX(), 0.f);

    // Trophies: the list goes, the tab shows a card per trophy of the park.
    ClickUI(popup->m_tabController->m_btnTrophies->gameObject());
    // The trophies live in their own tab object with its own cards, so the list shared by mascots
    // and attractions has to be empty meanwhile.
    EXPECT_TRUE(popup->Elements().empty());
    ASSERT_TRUE(popup->m_trophiesTab->gameObject()->activeSelf());
    EXPECT_EQ(popup->m_trophiesTab->Cards().size(), 19u);
    // A card's marks are pictures: the padlock of a locked trophy, the tick of a placed one.
    for (auto* card : popup->m_trophiesTab->Cards()) {
        EXPECT_EQ(card->m_locked->GetComponent<Engine::UI::Image>()->sprite, "UI/Badges/Lock");
        EXPECT_EQ(card->m_notificationIconController->m_placedNotification->GetComponent<Engine::UI::Image>()->sprite, "UI/Badges/Placed");
    }
    // Optional picture for a person to look at: it is saved when the variable holds a path, and no
    // check depends on it.
    if (const char* shot = std::getenv("BF_TROPHIES_SHOT")) {
        Engine::World::Instance().RunFrames(30);
        Engine::Window::Main()->SaveScreenshot(shot);
    }
    // The rides' header of the trophies takes its category's picture and title.
    const auto& tabElements = popup->m_trophiesTab->Elements();
    // The tab's elements are searched by object name, and the result is compared with end() before
    // it is dereferenced.
    auto rides = std::find_if(tabElements.begin(), tabElements.end(), [](Engine::GameObject* go) { return go->name() == "Header 1"; });
    ASSERT_NE(rides, tabElements.end());
    auto* ridesHeader = (*rides)->GetComponent<UIWidgets::TrophyCollectionHeaderView>();
    ASSERT_NE(ridesHeader, nullptr);
    EXPECT_EQ(ridesHeader->m_background->sprite, "Sprites/Trophies/HeaderRides");
    EXPECT_EQ(ridesHeader->m_title->text(), "游乐设施");
    EXPECT_FALSE(popup->ShowingMascot()) << "the last list choice stays";

    // Back to the mascots: the list is built again.
    ClickUI(popup->m_tabController->m_btnMascots->gameObject());
    EXPECT_FALSE(popup->m_trophiesTab->gameObject()->activeSelf());
    // Two rarity headers and two mascots, the same four entries as when the screen opened.
    EXPECT_EQ(Names(popup->Elements()).size(), 4u);
    // A lower bound, so extra reports do not fail the test; it also makes sure back() has an event
    // to read.
    ASSERT_GE(changed.events.size(), 3u);
    EXPECT_TRUE(changed.events.back().collectionMascot);

    // Get more mascots: told once, and the shop opens over the screen on the mascots' boxes.
    {
        // The inner block limits both listeners to this one click, so the counts of exactly one
        // are not disturbed by later events.
        Heard<GameEvents::GetMoreMascotsTapped> getMore;
        Heard<Popups::OpenPopupRequest> requests;
        ClickUI(popup->m_getMoreMascotsButton->gameObject());
        EXPECT_EQ(getMore.events.size(), 1u);
        auto* shop = Shown<Screens::ShopPopup>();
        ASSERT_NE(shop, nullptr) << "get more opened nothing";
        ASSERT_EQ(requests.events.size(), 1u);
        const auto& metadata = requests.events[0].metadata;
        // Both the metadata and its key are checked first, because at() throws on a missing key.
        // The any_cast below likewise throws unless the value was stored as exactly
        // Shops::ShopCategory.
        ASSERT_TRUE(metadata && metadata->count("shopCategory"));
        EXPECT_EQ(std::any_cast<Shops::ShopCategory>(metadata->at("shopCategory")), Shops::ShopCategory::MascotGacha);
        EXPECT_TRUE(popup->IsShown()) << "the collection stays open under the shop";
        // A Ref turns false once its object is destroyed, while the raw pointer would dangle. It
        // is taken before hiding, while the shop surely still exists.
        Engine::Ref<Screens::ShopPopup> shopAlive(shop);
        shop->HidePopup();
        // Accepts either end, destroyed or merely hidden; the null test comes first so that
        // IsShown() is not called on a destroyed popup.
        ASSERT_TRUE(RunUntil([&] { return !shopAlive || !shopAlive->IsShown(); }, 600));
        Engine::World::Instance().RunFrames(30);
    }

    // Has to listen before the close button is clicked, or the single closing event would be
    // missed.
    Heard<GameEvents::CollectionScreenClosed> closed;
    Engine::Ref<CollectionPopup> alive(popup);
    ClickUI(popup->m_closeButton->gameObject());
    // Stricter than the wait for the shop: here the popup has to be destroyed, not just hidden.
    EXPECT_TRUE(RunUntil([&] { return !alive; }, 600)) << "the collection closes";
    ASSERT_EQ(closed.events.size(), 1u);
    // The mascots were the last list chosen, so the closing event reports them.
    EXPECT_TRUE(closed.events.front().mascot);
}

TEST_F(CollectionChain, AnOwnedMascotsDetailPlacesItAndALockedOneOffersNoPlace) {
    Launch(true);
    ASSERT_TRUE(Started());
    // Given before the collection opens, so that the cards are built for a player who already owns
    // the panda and has nothing of the robot.
    OwnMascot("mascot_panda", 5, 1);
    ClickUI(MenuControl("CollectionButton"));
    auto* collection = Shown<CollectionPopup>();
    ASSERT_NE(collection, nullptr);
    Engine::World::Instance().RunFrames(30);
    // Looks the card up afresh at each use instead of keeping pointers, so it does not rely on the
    // list staying the same objects while details open and close. Headers have no card component
    // and are skipped; an unknown id gives null.
    auto card = [&](const std::string& id) -> Collection::BaseCollectionItem* {
        for (auto* o : collection->Elements())
            if (auto* c = o->GetComponent<Collection::BaseCollectionItem>(); c && c->ElementId() == id) return c;
        return nullptr;
    };
    ASSERT_NE(card("mascot_robot"), nullptr);
    EXPECT_TRUE(card("mascot_robot")->Locked());
    EXPECT_FALSE(card("mascot_panda")->Locked());
    // Each card's level wears its rarity tag.
    for (const auto& [id, level, rarity] : std::vector<std::tuple<std::string, std::string, UIWidgets::Rarity>>{
             {"mascot_panda", "Lv 1", UIWidgets::Rarity::Common}, {"mascot_robot", "Lv 0", UIWidgets::Rarity::Rare}}) {
        auto* tag = card(id)->m_rarityLevel;
        ASSERT_NE(tag, nullptr) << id;
        EXPECT_EQ(card(id)->m_levelText->text(), level) << id;
        EXPECT_EQ(tag->GetRarity(), rarity) << id;
    }

    // The robot has no shards: its detail says how to unlock it and offers no place.
    ClickUI(card("mascot_robot")->m_button->gameObject());
    auto* detail = Shown<Collection::CollectionItemPopup>();
    ASSERT_NE(detail, nullptr) << "a tap on the card opens the mascot's detail";
    EXPECT_EQ(detail->MascotId(), "mascot_robot");
    EXPECT_FALSE(detail->PlaceShown());
    EXPECT_TRUE(detail->m_lockedMessage->activeSelf());
    // Its looks: the pictures of the hat and the hand item it hands out, and no other.
    auto looks = [](Collection::CollectionItemPopup* popup) {
        // Hats are collected before hand items, so the expected lists name the hat first, as in
        // "Cosmonaut", "Microphone". Entries without a visual are skipped.
        std::vector<std::string> shown;
        for (const auto& e : popup->m_hatVisuals->m_elements)
            if (e.visual && e.visual->activeSelf()) shown.push_back(e.visual->name());
        for (const auto& e : popup->m_handVisuals->m_elements)
            if (e.visual && e.visual->activeSelf()) shown.push_back(e.visual->name());
        return shown;
    };
    EXPECT_TRUE(detail->m_visitorContainer->activeSelf());
    EXPECT_EQ(looks(detail), (std::vector<std::string>{"Cosmonaut", "Microphone"}));
    // Stays alive through both details: one event is expected after the robot's is closed, and a
    // second after the panda's Place.
    Heard<GameEvents::CollectionItemPopupStatusEvent> status;
    Engine::Ref<Collection::CollectionItemPopup> first(detail);
    ClickUI(detail->m_closeButton->gameObject());
    // The robot's detail has to be gone before the next card is tapped, otherwise the search for a
    // shown detail could return the old one.
    ASSERT_TRUE(RunUntil([&] { return !first; }, 600));
    ASSERT_EQ(status.events.size(), 1u);
    EXPECT_EQ(status.events.front().result, "close");

    // The panda at level 1: Place starts its placement in the park and closes both screens.
    ClickUI(card("mascot_panda")->m_button->gameObject());
    detail = Shown<Collection::CollectionItemPopup>();
    ASSERT_NE(detail, nullptr);
    // The detail shows the bare number, where the card in the list shows "Lv 1" for the same
    // level.
    EXPECT_EQ(detail->m_levelText->text(), "1");
    EXPECT_EQ(looks(detail), (std::vector<std::string>{"Panda", "Balloon"}));
    ASSERT_TRUE(detail->PlaceShown());
    Heard<GameEvents::PreviewMascot> previews;
    // Both screens are about to be destroyed by one click, so their Refs are taken first and the
    // raw pointers are not used after it.
    Engine::Ref<CollectionPopup> screen(collection);
    Engine::Ref<Collection::CollectionItemPopup> second(detail);
    ClickUI(detail->m_placeButton->gameObject());
    // Checked with no wait of its own, so the preview has to be raised by the time ClickUI
    // returns; the screens may take longer to close.
    ASSERT_EQ(previews.events.size(), 1u);
    EXPECT_EQ(previews.events.front().mascot->id, "mascot_panda");
    EXPECT_TRUE(RunUntil([&] { return !screen && !second; }, 600)) << "both the detail and the collection close";
    ASSERT_EQ(status.events.size(), 2u);
    EXPECT_EQ(status.events.back().mascotId, "mascot_panda");
    EXPECT_EQ(status.events.back().result, "place");
    // The park shows the mascot's object with its placement confirmation.
    Engine::GameObject* placed = nullptr;
    // The park object's name is the mascot's id with "deco_" in front. It is polled for because it
    // may appear some time after the screens have closed.
    EXPECT_TRUE(RunUntil([&] {
        placed = Engine::GameObject::Find("deco_mascot_panda");
        return placed != nullptr;
    }, 120)) << "the placement of deco_mascot_panda did not start";
    // The wait above is an EXPECT, which lets the test run on after a failure, so the pointer may
    // still be null here.
    if (placed) {
        EXPECT_NE(placed->GetComponent<ParksSystem::DecorationPlacement>(), nullptr);
    }
}

TEST_F(CollectionChain, AnAttractionCardOpensItsDetailWithTheLockMark) {
    Launch(true);
    ASSERT_TRUE(Started());
    ClickUI(MenuControl("CollectionButton"));
    auto* collection = Shown<CollectionPopup>();
    ASSERT_NE(collection, nullptr);
    ClickUI(collection->m_tabController->m_btnBuildings->gameObject());
    Collection::BaseCollectionItem* slide = nullptr;
    for (auto* o : collection->Elements())
        if (auto* c = o->GetComponent<Collection::BaseCollectionItem>(); c && c->ElementId() == "panda_slide") slide = c;
    // Checked before the paging loop, which dereferences the card in its first condition.
    ASSERT_NE(slide, nullptr);
    // It may sit on a later page.
    while (!slide->gameObject()->activeInHierarchy() && collection->Flow().Page() + 1 < collection->Flow().PageCount())
        ClickUI(collection->m_nextPage->gameObject());
    // The loop also ends on the last page, whether or not the card is there: with three pages,
    // page 2 gives 2 + 1 < 3, which is false. This tells a visible card from exhausted pages
    // before the click.
    ASSERT_TRUE(slide->gameObject()->activeInHierarchy());
    ClickUI(slide->m_button->gameObject());
    auto* detail = Shown<Collection::CollectionBuildItemPopup>();
    ASSERT_NE(detail, nullptr) << "a tap on the attraction opens its detail";
    EXPECT_EQ(detail->BuildingId(), "panda_slide");
    EXPECT_EQ(detail->m_title->text(), "熊猫滑梯");  // the edition starts in Chinese
    EXPECT_EQ(detail->m_description->text(), "跟着幸运熊猫一起滑下来。");
    EXPECT_TRUE(detail->m_lock->activeSelf()) << "the slide is not unlocked";
}

TEST_F(CollectionChain, ATrophyCardShowsItsTierAndBadgeAndItsDetailPlacesTheTrophy) {
    Launch(true);
    ASSERT_TRUE(Started());
    auto* player = Project<Progress::IPlayerService>();
    auto& trophies = player->Progress().trophiesProgression;
    // As with the mascots, the optional map may be empty and is created before the record is
    // added. The reference above makes this change the player's own progress, not a copy.
    if (!trophies) trophies.emplace();
    auto record = std::make_shared<Mascot::TrophyProgressionData>();
    // Tier and value are both set by hand and have to agree: 4 lies between Silver's 3 and Gold's
    // 7.
    record->tier = Progression::TrophyTier::Silver;
    record->progressionValue = 4;  // days open: Silver from 3, Gold at 7
    (*trophies)["days_open"] = record;
    ClickUI(MenuControl("CollectionButton"));
    auto* collection = Shown<CollectionPopup>();
    ASSERT_NE(collection, nullptr);
    ClickUI(collection->m_tabController->m_btnTrophies->gameObject());
    ParkTrophies::TrophyCollectionItem* days = nullptr;
    for (auto* c : collection->m_trophiesTab->Cards())
        if (c->ElementId() == "days_open") days = c;
    ASSERT_NE(days, nullptr);
    EXPECT_EQ(days->Tier(), Progression::TrophyTier::Silver);
    EXPECT_EQ(days->m_tierElement->m_tierText->text(), "白银");
    // Progress counts towards the next tier, not the one held: 4 days of Gold's 7. The milestone
    // text below names the same 7 days.
    EXPECT_EQ(days->m_tierElement->m_text->text(), "4/7");
    EXPECT_EQ(days->m_descriptionMilestone->text(), "乐园营业 7 天。");
    EXPECT_FALSE(days->m_locked->activeSelf());
    EXPECT_TRUE(days->m_notificationIconController->Showing()) << "unlocked and never placed";

    // The trophies tab pages on its own, so its own flow and next button are used here, not the
    // collection's as for attractions.
    while (!days->gameObject()->activeInHierarchy() &&
           collection->m_trophiesTab->Flow().Page() + 1 < collection->m_trophiesTab->Flow().PageCount())
        ClickUI(collection->m_trophiesTab->m_nextPage->gameObject());
    ClickUI(days->m_button->gameObject());
    auto* detail = Shown<ParkTrophies::TrophyCollectionItemPopup>();
    ASSERT_NE(detail, nullptr) << "a tap on the trophy opens its detail";
    // From the current tier up: Silver to God.
    std::vector<Progression::TrophyTier> tiers;
    // The order of the plates is part of the check, since the test below takes the first one as
    // the current tier.
    for (auto* plate : detail->Plates()) tiers.push_back(plate->Tier());
    using T = Progression::TrophyTier;
    EXPECT_EQ(tiers, (std::vector<T>{T::Silver, T::Gold, T::Ruby, T::Diamond, T::Master, T::GrandMaster, T::God}));
    auto* current = detail->Plates().front();
    // Just the tier already reached can be placed; the loop below expects the reverse on the
    // plates above it, a locked message and no place button.
    EXPECT_TRUE(current->m_placeButton->gameObject()->activeSelf());
    EXPECT_FALSE(current->m_lockedMessage->activeSelf());
    // Starts at 1 because plate 0, the current tier, has been checked above.
    for (size_t i = 1; i < detail->Plates().size(); ++i) {
        EXPECT_FALSE(detail->Plates()[i]->m_placeButton->gameObject()->activeSelf()) << i;
        EXPECT_TRUE(detail->Plates()[i]->m_lockedMessage->activeSelf()) << i;
    }
    Heard<GameEvents::PreviewTrophyEvent> previews;
    // Taken before Place is clicked, since that click ends both screens and the wait below must
    // not touch freed objects.
    Engine::Ref<ParkTrophies::TrophyCollectionItemPopup> alive(detail);
    Engine::Ref<CollectionPopup> screen(collection);
    ClickUI(current->m_placeButton->gameObject());
    ASSERT_EQ(previews.events.size(), 1u);
    EXPECT_EQ(previews.events.front().trophy->id, "days_open");
    EXPECT_TRUE(RunUntil([&] { return !alive && !screen; }, 600)) << "the detail and the collection close";
}

TEST_F(CollectionChain, ALevelledMascotLightsTheCollectionButtonUntilTheCollectionIsOpened) {
    Launch(true);
    ASSERT_TRUE(Started());
    auto* opener = MenuControl("CollectionButton");
    ASSERT_NE(opener, nullptr);
    auto* badge = opener->GetComponent<Menu::MascotNotificationIconController>();
    ASSERT_NE(badge, nullptr);
    // A reference to the live optional, so seen() reads the player's current state each time it is
    // called.
    auto& notified = Project<Progress::IPlayerService>()->Progress().notifiedMascots;
    // An optional that is still empty counts as not seen, and is tested before its contents are
    // searched.
    const auto seen = [&] { return notified && std::find(notified->begin(), notified->end(), "mascot_panda") != notified->end(); };
    // Sets the starting point: the panda is not marked yet, so the mark found at the end has to
    // come from within this test.
    ASSERT_FALSE(seen());

    // A shard reward takes the panda to level 1.
    OwnMascot("mascot_panda", 5, 1);
    // OwnMascot changed the record silently; this event is what announces the new level to the
    // listeners.
    EventManager::Instance().Raise(Mascot::UpdateMascotLevelEvent{
        .mascotId = "mascot_panda", .previousLevel = 0, .newLevel = 1, .mascotRarity = Gacha::Rarity::Epic});
    // No frame is run in between, so the badge has to light up while the event is being raised.
    EXPECT_TRUE(badge->Showing());

    // The control found earlier is clicked again directly; a second MenuControl call would click
    // the menu button once more.
    ClickUI(opener);
    ASSERT_NE(Shown<CollectionPopup>(), nullptr);
    EXPECT_FALSE(badge->Showing());
    EXPECT_TRUE(seen()) << "the opened collection marks the levelled panda as seen";
}

TEST_F(CollectionChain, EachPandaTilesInfoOpensItsOfferPopup) {
    Launch(true);
    ASSERT_TRUE(Started());
    // One row per offer: the popup asked for and the purchase it has to sell. The title labels the
    // failure trace and is not compared with the text on screen.
    struct Case {
        Popups::Popup popup;
        Shops::Purchase purchase;
        const char* title;
    };
    const Case cases[] = {
        {Popups::Popup::PandaMascotOffer, Shops::Purchase::Offer_Panda_GIGI, "OFFER_PANDA_MASCOT_TITLE"},
        {Popups::Popup::PandaCakeOffer, Shops::Purchase::Offer_Panda_Cake, "OFFER_PANDA_CAKE_TITLE"},
        {Popups::Popup::PandaSlideOffer, Shops::Purchase::Offer_Panda_Slide, "OFFER_PANDA_SLIDE_TITLE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        // As the shop tile's info button asks.
        auto metadata = Popups::MakeMetadata({{"purchase", c.purchase}, {"buildingId", std::string("serpent")},
                                              {"buildingId2", std::string("tower")}});
        // The three requests carry the same two building ids and differ in popup and purchase,
        // which are the two things checked below.
        EventManager::Instance().Raise(Popups::OpenPopupRequest{
            .popup = c.popup, .force = true, .reason = Popups::PopupReason::Shop, .metadata = metadata});
        auto* popup = Shown<Shops::OfferPopup>();
        ASSERT_NE(popup, nullptr) << "the popup layer builds it";
        // The offers share one popup class, so finding an OfferPopup proves little by itself; type
        // and purchase show that it was set up for this row.
        EXPECT_EQ(popup->Type(), c.popup);
        EXPECT_EQ(popup->Sold(), c.purchase);
        Engine::Ref<Shops::OfferPopup> alive(popup);
        ClickUI(popup->m_closeButton->gameObject());
        // Destroyed or deactivated both count as closed. The wait has to succeed before the next
        // row, or the search for a shown OfferPopup could return this one again.
        ASSERT_TRUE(RunUntil([&] { return !alive || !alive->gameObject()->activeSelf(); }, 600));
    }
}
