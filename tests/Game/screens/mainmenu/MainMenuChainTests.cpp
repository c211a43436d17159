// The main menu in the running game: the start-up chain run in-process with a
// window, then the build button's badge and can-build mark as the balance and
// the build menu's cards change what is new, and the tab the build button opens.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"
#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/economy/GachaChestEvents.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/parks/slots/SlotsManager.h"
#include "Game/persistence/ParkData.h"
#include "Game/screens/buildmenu/MenuTabs.h"
#include "Game/screens/mainmenu/MainMenuController.h"
#include "Game/screens/mainmenu/MenuButtons.h"
#include "Game/screens/mainmenu/NotificationIconController.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/ui/PopupParts.h"
#include "VModules/Localization/Localization.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"

using namespace Bustlefield;
using Currencies::Currency;
using ParkBuildings::BuildingState;
using VEventManager::EventManager;

namespace {

class MainMenuChain : public TestSupport::InProcessGame {
protected:
    MainMenuChain() : InProcessGame("mainmenu") {}

    void LaunchPark() {
        Launch(true);
        ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && ParksSystem::SlotsManager::Instance() &&
                                          ParksSystem::SlotsManager::Instance()->IsParkInitialized(); }, 20000));
        Engine::World::Instance().RunFrames(5);
        // The page is inactive until opened: looked up among every object.
        for (auto* go : Engine::World::Instance().AllObjects())
            if (auto* page = go->GetComponent<Menu::MainMenuController>()) m_menu = page;
        auto* tabs = Engine::GameObject::Find("MenuTabsBuildingController");
        m_tabs = tabs ? tabs->GetComponent<Menu::Tabs::MenuTabsBuildingController>() : nullptr;
        ASSERT_NE(m_menu, nullptr);
        ASSERT_NE(m_tabs, nullptr);
        ASSERT_NE(m_menu->m_notificationIconController, nullptr);
    }
    void OpenMainMenu() {
        EventManager::Instance().Raise(
            GameEvents::OpenMenuRequest{.id = Menu::MenuElement::Main, .switchingMenu = false});
        Engine::World::Instance().RunFrames(2);
        ASSERT_TRUE(m_menu->gameObject()->activeInHierarchy());
    }
    bool Badge() const { return m_menu->m_notificationIconController->m_notificationIcon->activeSelf(); }
    bool CanBuild() const { return m_menu->m_notificationIconController->m_canBuild->activeSelf(); }
    // The main park's buildings of the catalogue: these keep their state, the others are locked.
    void OnlyUnlocked(const std::vector<std::string>& ids) {
        for (const auto& b : *m_tabs->BuildingsManager()->BuildingsByPark()->TryGet("main"))
            b->SetState(std::find(ids.begin(), ids.end(), b->id()) != ids.end() ? BuildingState::Unlocked : BuildingState::Locked);
    }
    // Seconds of game time until the condition holds (a large figure when it never does).
    double SecondsUntil(const std::function<bool()>& done) {
        const double start = Engine::Time::unscaledTime();
        if (!RunUntil(done, 600)) return 1e9;
        return Engine::Time::unscaledTime() - start;
    }

    Menu::MainMenuController* m_menu = nullptr;
    Menu::Tabs::MenuTabsBuildingController* m_tabs = nullptr;
};

}  // namespace

TEST_F(MainMenuChain, ARideTheBalanceNowAffordsMarksTheBuildButtonWithinASecond) {
    ASSERT_NO_FATAL_FAILURE(LaunchPark());
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    ASSERT_NE(ledger, nullptr);
    // The roller coaster (3,000 coins, not yet placed) is the one ride on offer.
    OnlyUnlocked({"ride_rollercoaster"});
    ASSERT_FALSE(m_tabs->Rules().CurrentParkData()->IsAttractionPlaced("ride_rollercoaster"));
    ledger->ChangeCurrencyValue(Currency::Gold, 2999 - ledger->GetCurrency(Currency::Gold), Currencies::CurrencyReason::Purchase);
    OpenMainMenu();
    EXPECT_FALSE(CanBuild()) << "2,999 coins do not buy the roller coaster";

    // No event of its own: the balance alone, seen within a second.
    ledger->ChangeCurrencyValue(Currency::Gold, 1, Currencies::CurrencyReason::Purchase);
    EXPECT_LE(SecondsUntil([&] { return CanBuild(); }), 1.05);
    ledger->ChangeCurrencyValue(Currency::Gold, -1, Currencies::CurrencyReason::Purchase);
    EXPECT_LE(SecondsUntil([&] { return !CanBuild(); }), 1.05);
}

TEST_F(MainMenuChain, ANewBuildingLightsTheBadgeUntilItsCardWasSeenInTheOpenedTab) {
    ASSERT_NO_FATAL_FAILURE(LaunchPark());
    auto* park = m_tabs->Rules().CurrentParkData();
    ASSERT_NE(park, nullptr);
    auto& progress = m_tabs->PlayerService()->Progress();
    // Every building seen already but the oak tree, a decoration: the badge shows for it alone.
    OnlyUnlocked({"deco_tree_oak", "deco_fence"});
    if (!progress.notifiedBuildingsButtons) progress.notifiedBuildingsButtons.emplace();
    for (const auto& b : *m_tabs->BuildingsManager()->BuildingsByPark()->TryGet("main"))
        if (b->id() != "deco_tree_oak") progress.notifiedBuildingsButtons->push_back(b->id());
    OpenMainMenu();
    EXPECT_TRUE(Badge());

    // The build button opens the decorations first; the card shows on screen and is recorded.
    ClickUI(m_menu->m_buildButton->gameObject());
    ASSERT_TRUE(RunUntil([&] { return m_tabs->ActiveMenuElement() == Menu::MenuElement::Decorations; }, 200));
    EXPECT_EQ(m_menu->LastElement(), Menu::MenuElement::Decorations);
    auto& seen = progress.notifiedBuildingsButtons;
    ASSERT_TRUE(RunUntil([&] { return std::find(seen->begin(), seen->end(), "deco_tree_oak") != seen->end(); }, 600));

    // Back in the main menu the badge is gone.
    EventManager::Instance().Raise(
        GameEvents::CloseMenuRequest{.id = Menu::MenuElement::Decorations, .switchingMenu = false});
    OpenMainMenu();
    EXPECT_FALSE(Badge());
}

TEST_F(MainMenuChain, TheBuildButtonReopensTheTabOpenedLastAndFallsBackWhereTheParkHasNone) {
    ASSERT_NO_FATAL_FAILURE(LaunchPark());
    EXPECT_EQ(m_menu->LastElement(), Menu::MenuElement::Decorations);
    ParksSystem::SlotsManager::SelectSlot(RunSession(), nullptr);
    EventManager::Instance().Raise(
        GameEvents::OpenMenuRequest{.id = Menu::MenuElement::Services, .switchingMenu = false});
    ASSERT_TRUE(RunUntil([&] { return m_tabs->ActiveMenuElement() == Menu::MenuElement::Services; }, 200));
    EXPECT_EQ(m_menu->LastElement(), Menu::MenuElement::Services);
    EventManager::Instance().Raise(
        GameEvents::CloseMenuRequest{.id = Menu::MenuElement::Services, .switchingMenu = false});
    Engine::World::Instance().RunFrames(2);
    OpenMainMenu();
    m_menu->m_buildButton->OnTap().Invoke();
    EXPECT_TRUE(RunUntil([&] { return m_tabs->ActiveMenuElement() == Menu::MenuElement::Services; }, 200));

    // A tab the park does not have (the main menu's own id) opens the attractions instead.
    EventManager::Instance().Raise(
        GameEvents::CloseMenuRequest{.id = Menu::MenuElement::Services, .switchingMenu = false});
    Engine::World::Instance().RunFrames(2);
    m_tabs->OpenBuildMenu(Menu::MenuElement::Main);
    EXPECT_TRUE(RunUntil([&] { return m_tabs->ActiveMenuElement() == Menu::MenuElement::Buildings; }, 200));
}

TEST_F(MainMenuChain, AFreeBoxInTheShopMarksTheShopButtonWithItsCaption) {
    ASSERT_NO_FATAL_FAILURE(LaunchPark());
    OpenMainMenu();
    auto* shop = Engine::GameObject::Find("ShopButton");
    ASSERT_NE(shop, nullptr);
    auto* badge = shop->GetComponent<Menu::ShopButtonNotificationIcon>();
    ASSERT_NE(badge, nullptr) << "the shop button carries its badge";
    Shops::UpdateFreeMascotGachaBoxInShopEvent free;
    free.hasFreeGachaBoxInShop = true;
    EventManager::Instance().Raise(free);
    // The badge looks again at the next popup status change.
    EventManager::Instance().Raise(Popups::PopupStatusChanged{
        .type = Popups::Popup::Shop, .active = false, .reason = Popups::PopupReason::Shop, .metadata = nullptr});
    ASSERT_TRUE(badge->m_notificationIcon->activeSelf());
    const std::string caption = badge->m_notificationLocalizeText->m_text->text();
    EXPECT_TRUE(caption == VModules::Localization::Localization::GetTranslation("MENU_SHOP_BADGE_FREE") ||
                caption == VModules::Localization::Localization::GetTranslation("MENU_SHOP_BADGE_OFFER"))
        << caption;
    EXPECT_NE(caption, "MENU_SHOP_BADGE_FREE") << "the caption has its text";
}

TEST_F(MainMenuChain, EachButtonOfTheMenuTakesAClickAtItsOwnCentreAndTheReferralsOpensItsPopup) {
    ASSERT_NO_FATAL_FAILURE(LaunchPark());
    OpenMainMenu();
    // No two of the page's buttons share a row: a button under another would never be tapped.
    const std::vector<std::string> names{"BuildButton", "HandBookButton", "CollectionButton", "SettingsButton",
                                         "ShopButton", "HowToPlayButton", "FriendReferralButton"};
    std::vector<Engine::Rect> rects;
    for (const auto& name : names) {
        auto* go = Engine::GameObject::Find(name);
        ASSERT_NE(go, nullptr) << name;
        ASSERT_TRUE(go->activeInHierarchy()) << name;
        rects.push_back(go->GetComponent<Engine::UI::RectTransform>()->ScreenRect());
    }
    for (size_t i = 0; i < rects.size(); ++i)
        for (size_t j = i + 1; j < rects.size(); ++j)
            EXPECT_FALSE(rects[i].Contains(rects[j].center()) || rects[j].Contains(rects[i].center()))
                << names[i] << " and " << names[j] << " lie on one another";

    // A click at the referral button's centre opens the referral popup.
    ClickUI(Engine::GameObject::Find("FriendReferralButton"));
    EXPECT_TRUE(RunUntil(
        [] {
            auto* popup = Engine::GameObject::Find("FriendReferralPopup");
            return popup && popup->activeInHierarchy();
        },
        300))
        << "the referral popup did not open";
}
