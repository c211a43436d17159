// The handbook in the running game: the start-up chain run in-process, the
// handbook opened from the main menu (mouse clicks through SDL's queue), a
// paid entry bought through the emulated publisher and a currency entry
// unlocked by its ride's shards, saved, and recruited by the entrance's spawner.
#include <gtest/gtest.h>

#include "Engine/Core/Ref.h"

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Engine/UI/UI.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/screens/HandBookEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/buildings/MascotPlacementEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/IMascotsManager.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/economy/RewardsManager.h"
#include "Game/types/ShardsProgressionInLevelData.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/ui/PopupControllers.h"
#include "Game/screens/handbook/HandBookPopup.h"
#include "Game/screens/handbook/VisitorAndStaffManager.h"
#include "Game/visitors/spawning/VisitorSpawner.h"
#include "VEventManager/EventManager.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/Localization/Localization.h"

using namespace Bustlefield;
using Visitors::HandBookItem;
using Visitors::HandBookPopup;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

template <class E>
struct Heard {
    std::vector<E> events;
    Heard() { EventManager::Instance().AddListener(EventDelegate<E>(this, &Heard::On)); }
    ~Heard() { EventManager::Instance().RemoveListener(EventDelegate<E>(this, &Heard::On)); }
    void On(const E& e) { events.push_back(e); }
};

class HandbookChain : public TestSupport::InProcessGame {
protected:
    HandbookChain() : InProcessGame("handbook") {}

    // The started park with its handbook records built.
    Visitors::IVisitorAndStaffManager* StartThePark(bool window) {
        Launch(window);
        Visitors::IVisitorAndStaffManager* manager = nullptr;
        const bool ready = RunUntil([&] {
            manager = SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted()
                          ? Project<Visitors::IVisitorAndStaffManager>() : nullptr;
            return manager && !manager->GetStaffInfos().empty();
        }, 20000);
        return ready ? manager : nullptr;
    }
    static Engine::DI::Container* BaseParks() {
        auto* context = Engine::DI::SceneContext::ForScene(Engine::SceneManager::GetSceneByName(k::Scenes::BASE_PARKS).handle);
        return context ? context->container() : nullptr;
    }
    HandBookPopup* ShownHandbook() {
        HandBookPopup* found = nullptr;
        RunUntil([&] {
            auto* c = BaseParks();
            auto* popups = c ? c->TryResolve<Popups::PopupController>() : nullptr;
            found = popups && popups->m_root ? popups->m_root->GetComponentInChildren<HandBookPopup>(true) : nullptr;
            return found && found->IsShown();
        }, 2000);
        return found && found->IsShown() ? found : nullptr;
    }
    static HandBookItem* ItemOf(const std::vector<HandBookItem*>& items, const std::string& id) {
        for (auto* item : items)
            if (item->info && item->info->m_id == id) return item;
        return nullptr;
    }
    static std::vector<std::string> Ids(const std::vector<HandBookItem*>& items) {
        std::vector<std::string> ids;
        for (auto* item : items) ids.push_back(item->info ? item->info->m_id : "?");
        return ids;
    }
    static bool Holds(const Progress::List<std::string>& list, const std::string& id) {
        return list && std::find(list->begin(), list->end(), id) != list->end();
    }
    static bool Spawns(const Visitors::VisitorSpawner* spawner, const std::string& address) {
        return std::any_of(spawner->m_objects.begin(), spawner->m_objects.end(),
                           [&](const auto& t) { return t.address() == address; });
    }
    Visitors::VisitorSpawner* OpenTheEntrance() {
        auto* layout = Level()->Resolve<ParksSystem::ParkLayout>();
        if (!layout || !InProcessGame::OpenTheEntrance(layout)) return nullptr;
        auto* spawner = layout->transform()->Find("Spawner");
        return spawner ? spawner->gameObject()->GetComponent<Visitors::VisitorSpawner>() : nullptr;
    }
};

}  // namespace

TEST_F(HandbookChain, TheMainMenuOpensTheHandbookWhoseDogOfferPutsTheDogTeamToUseForGood) {
    auto* manager = StartThePark(true);
    ASSERT_NE(manager, nullptr);
    auto* player = Project<Progress::IPlayerService>();
    // Free entries join the save list at the first build; paid ones wait.
    EXPECT_TRUE(Holds(player->Progress().unlockVisitor, "Normal"));
    EXPECT_FALSE(Holds(player->Progress().unlockStaff, "DogTeam"));

    // The HUD's menu button opens the main menu page, whose handbook button opens the handbook.
    auto* menuButton = Engine::GameObject::Find("MenuButton");
    ASSERT_NE(menuButton, nullptr);
    ClickUI(menuButton);
    Engine::GameObject* opener = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        opener = Engine::GameObject::Find("HandBookButton");
        return opener && opener->activeInHierarchy();
    }, 500));
    ClickUI(opener);
    auto* popup = ShownHandbook();
    ASSERT_NE(popup, nullptr);
    Engine::World::Instance().RunFrames(30);  // the show animation
    if (const char* shot = std::getenv("BF_HANDBOOK_SHOT")) Engine::Window::Main()->SaveScreenshot(shot);

    // In use first, then unlocked, then locked; a locked entry hides its name.
    const auto visitors = Ids(popup->m_visitorItem);
    ASSERT_FALSE(visitors.empty());
    EXPECT_EQ(visitors.front(), "Normal") << ::testing::PrintToString(visitors);
    auto* alien = ItemOf(popup->m_visitorItem, "Alien");
    ASSERT_NE(alien, nullptr);
    ASSERT_FALSE(alien->info->m_isUnlock);
    EXPECT_EQ(alien->m_text->text(), "???");
    EXPECT_EQ(visitors.back(), "Alien");
    // The VIP comes with the helipad offer, which the shop sells: its entry shows the pay button.
    auto* vip = ItemOf(popup->m_visitorItem, "VipVisitor");
    ASSERT_NE(vip, nullptr);
    EXPECT_TRUE(vip->m_payButton->gameObject()->activeSelf());
    EXPECT_TRUE(ItemOf(popup->m_visitorItem, "Leopard")->m_payButton->gameObject()->activeSelf());
    ClickUI(alien->m_button->gameObject());
    ASSERT_TRUE(popup->m_message->activeSelf());
    EXPECT_EQ(popup->m_messageName->text(), "神秘人");
    EXPECT_EQ(popup->m_messageSkill->text(), "需解锁游乐设备:");
    EXPECT_TRUE(popup->m_unlockObjectButton->gameObject()->activeSelf());
    EXPECT_EQ(popup->m_unlockObjectName->text(), VModules::Localization::Localization::GetTranslation("STR_SPACE_CANNON"));
    {
        // Before the chest step the object button tells where ride cards come from.
        Heard<GameEvents::ShowFloatingMessage> toasts;
        popup->m_unlockObjectButton->OnTap().Invoke();
        ASSERT_EQ(toasts.events.size(), 1u);
        EXPECT_EQ(toasts.events[0].key, "FLOATING_GET_MORE_ATTRACTION_CARDS_TO_BUILD");
    }
    popup->m_messageClose->OnTap().Invoke();
    EXPECT_FALSE(popup->m_message->activeSelf());

    // The staff page sells the dog team for money.
    ClickUI(popup->m_staffToggle->gameObject());
    ASSERT_TRUE(popup->m_staffPage->activeSelf());
    auto* dogs = ItemOf(popup->m_staffItem, "DogTeam");
    ASSERT_NE(dogs, nullptr);
    ASSERT_TRUE(dogs->m_payButton->gameObject()->activeInHierarchy());
    EXPECT_EQ(dogs->m_payText->text(), "\xEF\xBF\xA5" "30");
    Heard<GameEvents::RecruitmentNewStaffEvent> recruits;
    Heard<GameEvents::UnlockStaffCameraMoveEvent> cameraMoves;
    ClickUI(dogs->m_payButton->gameObject());
    ASSERT_TRUE(RunUntil([&] { return Holds(player->Progress().unlockStaff, "DogTeam"); }, 500));
    ASSERT_EQ(recruits.events.size(), 1u);
    EXPECT_EQ(recruits.events[0].staffId, "DogTeam");

    // The unlock page announces the new staff member; the refreshed page shows it in use.
    ASSERT_TRUE(popup->m_unlock->activeSelf());
    EXPECT_EQ(popup->m_unlockTitle->text(), "新员工");
    EXPECT_EQ(popup->m_unlockName->text(), VModules::Localization::Localization::GetTranslation("STAFF_DOGTEAM_NAME"));
    dogs = ItemOf(popup->m_staffItem, "DogTeam");
    ASSERT_NE(dogs, nullptr);
    EXPECT_TRUE(dogs->m_icon->gameObject()->activeSelf());
    EXPECT_FALSE(dogs->m_payButton->gameObject()->activeSelf());
    const auto staff = Ids(popup->m_staffItem);
    EXPECT_LT(std::find(staff.begin(), staff.end(), "DogTeam"), std::find(staff.begin(), staff.end(), "Engineer"))
        << "in use before locked: " << ::testing::PrintToString(staff);
    // Closing it closes the handbook and sends the camera to the new staff member.
    Engine::World::Instance().RunFrames(30);
    if (const char* shot = std::getenv("BF_HANDBOOK_UNLOCK_SHOT")) Engine::Window::Main()->SaveScreenshot(shot);
    // The handbook may be gone once closed: it is watched through a handle that reads empty then.
    Engine::Ref<HandBookPopup> handbook(popup);
    ClickUI(popup->m_unlockClose->gameObject());
    ASSERT_EQ(cameraMoves.events.size(), 1u);
    EXPECT_EQ(cameraMoves.events[0].m_staffId, "DogTeam");
    ASSERT_NE(RunSession(), nullptr);
    // The main park's dog team heard it and took the camera to itself, once.
    EXPECT_FALSE(RunSession()->staffCameraMovePending);
    EXPECT_TRUE(RunUntil([&] { return !handbook || !handbook->IsShown(); }, 500));

    // Saved: the next start has the dog team in use.
    Stop();
    manager = StartThePark(false);
    ASSERT_NE(manager, nullptr);
    const auto* again = manager->GetStaffInfos().TryGet("DogTeam");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE((*again)->m_isUse);
}

TEST_F(HandbookChain, ShardsOfItsRideUnlockTheAlienWhichTheParkCurrencyBuysAndTheSpawnerRecruits) {
    auto* manager = StartThePark(false);
    ASSERT_NE(manager, nullptr);
    auto* spawner = OpenTheEntrance();
    ASSERT_NE(spawner, nullptr);
    ASSERT_TRUE(RunUntil([&] { return spawner->Population() > 0; }, 3000));
    EXPECT_FALSE(Spawns(spawner, "Visitors/Alien"));

    // The rocket ride's first shards unlock the entry.
    auto* buildings = Project<ParkBuildings::IBuildingsManager>();
    ASSERT_NE(buildings, nullptr);
    const int needed = buildings->GetShardsForLevel("space_rocket_ride", 0);
    ASSERT_GT(needed, 0);
    buildings->SetShards("space_rocket_ride", needed, true);
    EventManager::Instance().Raise(GameEvents::UnlockNewAttractionEvent{.buildId = "space_rocket_ride"});
    const auto& alienRecord = **manager->GetVisitorInfos().TryGet("Alien");
    ASSERT_TRUE(alienRecord.m_isUnlock);
    EXPECT_FALSE(alienRecord.m_isUse);

    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    const auto gold = ledger->GetCurrencyWithType(Currencies::CurrencyType::Soft);
    auto setGold = [&](int64_t value) {
        ledger->ChangeCurrencyValue(gold, value - ledger->GetCurrency(gold), Currencies::CurrencyReason::Purchase);
    };
    setGold(100);
    EXPECT_FALSE(manager->CheckCanUseVisitorAndStaff());

    // The main menu's handbook button shows a dot once the coins cover the entry.
    EventManager::Instance().Raise(GameEvents::OpenMenuRequest{.id = Menu::MenuElement::Main, .switchingMenu = false});
    Engine::GameObject* opener = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        opener = Engine::GameObject::Find("HandBookButton");
        return opener && opener->activeInHierarchy();
    }, 500));
    auto* dot = opener->transform()->Find("Notification");
    ASSERT_NE(dot, nullptr);
    Engine::World::Instance().RunFrames(2);
    EXPECT_FALSE(dot->gameObject()->activeSelf());
    setGold(1000);
    EXPECT_TRUE(dot->gameObject()->activeSelf()) << "the balance change lights the dot";
    setGold(100);
    EXPECT_FALSE(dot->gameObject()->activeSelf());
    // A balance change while the menu is closed shows when it opens again.
    EventManager::Instance().Raise(GameEvents::CloseMenuRequest{.id = Menu::MenuElement::Main, .switchingMenu = false});
    ASSERT_TRUE(RunUntil([&] { return !opener->activeInHierarchy(); }, 500));
    setGold(1000);
    EventManager::Instance().Raise(GameEvents::OpenMenuRequest{.id = Menu::MenuElement::Main, .switchingMenu = false});
    ASSERT_TRUE(RunUntil([&] { return opener->activeInHierarchy(); }, 500));
    EXPECT_TRUE(dot->gameObject()->activeSelf());
    setGold(100);
    EXPECT_FALSE(dot->gameObject()->activeSelf());
    EventManager::Instance().Raise(Popups::OpenPopupRequest{
        .popup = Popups::Popup::HandBook, .force = false, .reason = Popups::PopupReason::Screen});
    auto* popup = ShownHandbook();
    ASSERT_NE(popup, nullptr);
    auto* alien = ItemOf(popup->m_visitorItem, "Alien");
    ASSERT_NE(alien, nullptr);
    EXPECT_EQ(alien->m_text->text(), VModules::Localization::Localization::GetTranslation("VISITOR_ALIEN_NAME"));
    ASSERT_TRUE(alien->m_currencyButton->gameObject()->activeSelf());
    EXPECT_EQ(alien->m_currencyItemText->color, alien->m_notSufficientColor);
    EXPECT_FALSE(popup->m_visitorNotification->activeSelf());

    // Short of coins: the shortage popup is asked for and nothing changes.
    {
        Heard<Popups::OpenPopupRequest> requests;
        alien->m_currencyButton->OnTap().Invoke();
        ASSERT_EQ(requests.events.size(), 1u);
        EXPECT_EQ(requests.events[0].popup, ledger->GetCurrencyPopupWithType(Currencies::CurrencyType::Soft));
        ASSERT_NE(requests.events[0].metadata, nullptr);
        EXPECT_EQ(std::any_cast<int64_t>(requests.events[0].metadata->at("elementPrice")), 200);
        EXPECT_FALSE(alienRecord.m_isUse);
        EXPECT_EQ(ledger->GetCurrency(gold), 100);
    }

    // Enough coins light the dots; the purchase recruits the alien.
    setGold(600);  // the alien's 200, not the kid's 500 after it
    EXPECT_TRUE(manager->CheckCanUseVisitorAndStaff());
    EXPECT_TRUE(popup->m_visitorNotification->activeSelf());
    EXPECT_TRUE(alien->m_notification->activeSelf());
    EXPECT_EQ(alien->m_currencyItemText->color, alien->m_sufficientColor);
    alien->m_currencyButton->OnTap().Invoke();
    EXPECT_TRUE(alienRecord.m_isUse);
    EXPECT_EQ(ledger->GetCurrency(gold), 400);
    EXPECT_TRUE(Holds(Project<Progress::IPlayerService>()->Progress().unlockVisitor, "Alien"));
    EXPECT_TRUE(Spawns(spawner, "Visitors/Alien"));
    // The next special visitor of the entrance is an alien.
    auto* crowd = Level()->Resolve<ParksSystem::ParkLayout>()->transform()->Find("Visitors");
    ASSERT_NE(crowd, nullptr);
    EXPECT_TRUE(RunUntil([&] {
        for (auto* child : crowd->children())
            if (child->gameObject()->activeSelf() && child->gameObject()->name().find("Alien") != std::string::npos) return true;
        return false;
    }, 6000));
    EXPECT_EQ(popup->m_unlockTitle->text(), "新游客");
    EXPECT_FALSE(popup->m_visitorNotification->activeSelf());
    // Bought: nothing left to buy, the menu's dot goes out (the spend announced the balance while the
    // alien was still for sale; its recruitment refreshes the dot).
    EXPECT_FALSE(dot->gameObject()->activeSelf());

    // The refreshed page keeps one item per listed record, matched by id, in the new order.
    auto listed = [&](const std::vector<std::shared_ptr<Visitors::HandBookVisitorInfo>>& records) {
        std::vector<std::string> ids;
        for (const auto& r : records)
            if (popup->Listed(*r)) ids.push_back(r->m_id);
        return ids;
    };
    EXPECT_EQ(Ids(popup->m_visitorItem), listed(popup->m_visitorInfos));
    for (auto* item : popup->m_visitorItem)
        EXPECT_EQ(item->m_text->text(), item->info->m_isUnlock ? VModules::Localization::Localization::GetTranslation(item->info->m_name) : "???");

    // Without purchases, paid entries not in use leave the pages on the next refresh.
    popup->m_purchasesOffered = [] { return false; };
    EventManager::Instance().Raise(GameEvents::UpdatehandbookUIEvent());
    const auto visitors = Ids(popup->m_visitorItem);
    EXPECT_EQ(std::count(visitors.begin(), visitors.end(), "Leopard"), 0) << ::testing::PrintToString(visitors);
    EXPECT_EQ(std::count(visitors.begin(), visitors.end(), "VipVisitor"), 0) << ::testing::PrintToString(visitors);
    EXPECT_EQ(std::count(visitors.begin(), visitors.end(), "Alien"), 1);
    EXPECT_EQ(visitors, listed(popup->m_visitorInfos));
    EXPECT_EQ(ItemOf(popup->m_staffItem, "DogTeam"), nullptr);
    EXPECT_EQ(Ids(popup->m_staffItem), listed(popup->m_staffInfos));
}

TEST_F(HandbookChain, AMascotsFirstLevelFromRewardedShardsUnlocksItsStaffEntryAndTheSaveKeepsIt) {
    auto* manager = StartThePark(false);
    ASSERT_NE(manager, nullptr);
    auto* mascots = Project<Mascot::IMascotsManager>();
    ASSERT_NE(mascots, nullptr) << "the mascot catalogue is bound in the project";
    auto* rewards = Project<Rewards::IRewardsManager>();
    ASSERT_NE(rewards, nullptr);
    auto* player = Project<Progress::IPlayerService>();
    // The engineer waits for the robot mascot, whose first level takes five shards.
    const auto& engineer = **manager->GetStaffInfos().TryGet("Engineer");
    ASSERT_EQ(engineer.m_unlockBuilds, "mascot_robot");
    ASSERT_FALSE(engineer.m_isUnlock);
    ASSERT_EQ(mascots->GetMascotLevelForShards("mascot_robot"), 0);
    EXPECT_EQ(mascots->GetMascotProgressionInLevel("mascot_robot", 0), (Gacha::ShardsProgressionInLevelData{0, 0, 5, false}));

    // Robot shard rewards (one to three shards each) until the mascot reaches its first level.
    Heard<GameEvents::UnlockNewMascotEvent> unlocks;
    int rewardsGiven = 0;
    while (mascots->GetMascotLevelForShards("mascot_robot") == 0 && rewardsGiven < 10) {
        EXPECT_FALSE(engineer.m_isUnlock);
        rewards->ApplyReward("reward_shards_robot", Currencies::CurrencyReason::Purchase);
        ++rewardsGiven;
    }
    ASSERT_EQ(mascots->GetMascotLevelForShards("mascot_robot"), 1) << rewardsGiven << " rewards";
    ASSERT_EQ(unlocks.events.size(), 1u);
    EXPECT_EQ(unlocks.events[0].mascotId, "mascot_robot");
    const auto& record = **player->Progress().mascotProgression->TryGet("mascot_robot");
    EXPECT_GE(record.totalShards, 5);
    EXPECT_EQ(record.level, 1);
    EXPECT_TRUE(engineer.m_isUnlock);
    EXPECT_FALSE(engineer.m_isUse);  // unlocked: the park currency now buys it

    // The handbook shows it with its name and price instead of the mystery look.
    EventManager::Instance().Raise(Popups::OpenPopupRequest{
        .popup = Popups::Popup::HandBook, .force = false, .reason = Popups::PopupReason::Screen});
    auto* popup = ShownHandbook();
    ASSERT_NE(popup, nullptr);
    auto* item = ItemOf(popup->m_staffItem, "Engineer");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->m_text->text(), VModules::Localization::Localization::GetTranslation("STAFF_ENGINEER_NAME"));
    EXPECT_TRUE(item->m_currencyButton->gameObject()->activeSelf());

    // Saved and started again: the entry is unlocked from the saved shards.
    player->Save("mascot shards", false);
    Stop();
    manager = StartThePark(false);
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE((**manager->GetStaffInfos().TryGet("Engineer")).m_isUnlock);
    EXPECT_EQ(Project<Mascot::IMascotsManager>()->GetMascotLevelForShards("mascot_robot"), 1);
}
