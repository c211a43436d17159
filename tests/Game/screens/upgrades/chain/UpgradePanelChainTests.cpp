// The upgrade panel in the running game: the start-up chain run in-process
// with a window into the main park. A click on the carousel opens its panel
// with the module buttons; a click on a module's button opens its detail; the
// upgrade button pays the price, raises BuildingUpgraded once, and the
// module's level and the ride's ticket rise while the panel shows the next
// price. With too little Gold the soft-currency lack popup opens with the
// blocked upgrade and, paid in gems there, finishes it. A restart keeps the levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <functional>
#include <vector>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include "Engine/Core/World.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/UI.h"
#include "Game/core/formatting/NumbersFormatter.h"
#include "Game/services/localization/Localization.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Engine/Window/Window.h"
#include "Game/buildings/attractions/Attraction.h"
#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/buildings/modules/ModulesInfo.h"
#include "Game/buildings/placed/Building.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/actions/UpgradeModule.h"
#include "Game/core/faces/IPlayerAction.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/economy/CurrencyViewFactory.h"
#include "Game/economy/popups/CurrencyPopups.h"
#include "Game/parks/ParkLayout.h"
#include "Game/parks/ParkLevelManager.h"
#include "Game/persistence/ParkData.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "Game/screens/shop/ShopPopup.h"
#include "Game/screens/upgrades/UpgradeMenu.h"
#include "Game/screens/upgrades/StatRows.h"
#include "Game/screens/upgrades/StatsBar.h"
#include "Game/visitors/mood/EmotionManager.h"
#include "VModules/Buttons/VButtonUI.h"

using namespace Bustlefield;
using VEventManager::EventManager;

namespace {

// Boots the game into the main park and drives the upgrade panel with clicks, bus events and the
// upgrade action itself. The helpers look up the carousel and the open menu afresh at each call
// and return null while there is none, so they serve as wait conditions. What the panel shows is
// compared with the catalogue row, the park's saved levels and the currency ledger. A building has
// to be selected in the session before a menu request is raised, because the request itself names
// no building.
class UpgradePanelChain : public TestSupport::InProcessGame {
protected:
    UpgradePanelChain() : InProcessGame("upgrade-panel") {}

    // Null while the level, its layout or an initialised carousel is still missing. StartPark
    // polls this during loading, so each of those steps has to be tolerated here.
    ParkBuildings::Attraction* Carousel() {
        auto* layout = Level() ? Level()->Resolve<ParksSystem::ParkLayout>() : nullptr;
        if (!layout) return nullptr;
        for (auto* ride : layout->gameObject()->GetComponentsInChildren<ParkBuildings::Attraction>())
            if (ride->GetBuildingId() == "ride_carousel" && ride->IsInitialized()) return ride;
        return nullptr;
    }
    // Waits in two stages, because the level can report itself started before its rides are
    // initialised. Returns null when either limit runs out, so callers assert the result before
    // using it.
    ParkBuildings::Attraction* StartPark() {
        if (!RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 6000))
            return nullptr;
        ParkBuildings::Attraction* carousel = nullptr;
        // The predicate assigns the captured pointer on each poll, so a timeout leaves it null and
        // the return value needs no separate check.
        RunUntil([&] { return (carousel = Carousel()) != nullptr; }, 3000);
        return carousel;
    }
    // A menu object that is missing, lacks the component or is inactive gives null alike. Tests
    // therefore wait for non-null after opening and for null after closing.
    static Menu::UpgradeMenu* OpenPanel() {
        auto* go = Engine::GameObject::Find("MenuUpgrades");
        auto* menu = go ? go->GetComponent<Menu::UpgradeMenu>() : nullptr;
        return menu && go->activeInHierarchy() ? menu : nullptr;
    }
};

// Collects BuildingUpgraded events for as long as it lives. The bus is given this object's address
// in the constructor and the same address in the destructor, so an instance must not be copied or
// moved.
struct Upgrades {
    std::vector<GameEvents::BuildingUpgraded> events;
    void On(const GameEvents::BuildingUpgraded& e) { events.push_back(e); }
    Upgrades() { VEventManager::Listen(this, &Upgrades::On); }
    ~Upgrades() { VEventManager::Unlisten(this, &Upgrades::On); }
};

}  // namespace

// One continuous session whose state builds up: the module goes from level to level + 1 with Gold,
// then to level + 2 through the popup, and the event list from one entry to two. Later checks rest
// on the earlier steps, so the blocks cannot be reordered.
TEST_F(UpgradePanelChain, AClickOnTheCarouselOpensItsPanelWhereGoldUpgradesAModuleAndTheLackPopupFinishesOne) {
    Launch(true);
    auto* carousel = StartPark();
    ASSERT_NE(carousel, nullptr);
    ASSERT_TRUE(OpenTheEntrance(Level()->Resolve<ParksSystem::ParkLayout>()));
    ASSERT_TRUE(RunUntil([&] { return carousel->IsWorking(); }, 3000));
    auto* player = Project<Progress::IPlayerService>();
    auto* buildings = Project<ParkBuildings::IBuildingsManager>();
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    ASSERT_TRUE(player && buildings && ledger);
    auto park = player->Progress().currentParkData;
    // The park's own soft currency is asked for instead of naming Gold, and the same key is
    // compared later with the currency the refused action reports.
    const auto gold = ledger->CurrentPark().SoftCurrency();
    ledger->ChangeCurrencyValue(gold, 10000, Currencies::CurrencyReason::Cheat);

    // The player clicks the ride: its panel opens with one button per module.
    if (auto* session = RunSession()) session->SetInterfaceActive(false);
    auto* cam = Engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    const auto screen = cam->WorldToScreenPoint(carousel->transform()->position());
    // The vertical coordinate is turned over, since the camera's point counts from the bottom and
    // the click from the top. With a height of 1080 and screen.y of 300 the click goes to 780.
    Click(static_cast<int>(screen.x), cam->pixelHeight() - static_cast<int>(screen.y));
    ASSERT_TRUE(RunUntil([&] { return OpenPanel() != nullptr; }, 600)) << "the click opened no upgrade panel";
    auto* menu = OpenPanel();
    // The panel's own selection and the session's are checked separately: the first shows what the
    // menu displays, the second that the world click went through the session.
    EXPECT_EQ(menu->SelectedBuilding(), carousel);
    ASSERT_NE(RunSession(), nullptr);
    EXPECT_EQ(RunSession()->SelectedBuilding(), carousel) << "the click selected through the session";
    EXPECT_EQ(RunSession()->SelectedBuildingId(), "ride_carousel");
    const auto* row = buildings->GetBuilding("ride_carousel");
    ASSERT_NE(row, nullptr);
    // Pins the catalogue's five modules before the loop uses the same index for the module list
    // and the panel's buttons.
    ASSERT_EQ(row->modules.size(), 5u);
    ASSERT_TRUE(menu->m_modules->activeInHierarchy());
    // Buttons follow the catalogue order, which is what lets the test use button 0 as the ticket
    // module's further down.
    for (size_t i = 0; i < row->modules.size(); ++i) {
        EXPECT_TRUE(menu->m_moduleButtons[i]->gameObject()->activeSelf());
        EXPECT_EQ(menu->m_moduleButtons[i]->ModuleId(), row->modules[i]);
    }
    EXPECT_TRUE(menu->m_statsContainer->gameObject()->activeSelf()) << "it opens on the summary";
    EXPECT_FALSE(menu->m_infoContainer->activeSelf());
    EXPECT_EQ(menu->m_iconLevel->text(), "Lv." + std::to_string(park->GetBuildingLevel("ride_carousel")));
    // The summary: the income per minute first, the waiting time of a full queue among the rows.
    std::vector<std::string> titles;
    // Inactive rows stay in m_stats, so they are skipped; otherwise the text of a hidden row would
    // be taken for part of the summary.
    for (auto* statRow : menu->m_statsContainer->m_stats)
        if (statRow->gameObject()->activeSelf()) titles.push_back(statRow->m_text->text());
    // Has to stop the test when empty, because front() on an empty vector is undefined.
    ASSERT_FALSE(titles.empty());
    EXPECT_EQ(titles.front(), Localization::GetText("STR_INCOME") + "/" + Localization::GetText("STR_MINUTE"));
    EXPECT_NE(std::find(titles.begin(), titles.end(), Localization::GetText("WAITING_TIME_TITLE")), titles.end());

    // A click on the ticket module's button opens its detail with its price.
    const std::string ticket = "ride_carousel_ticket";
    ClickUI(menu->m_moduleButtons[0]->gameObject());
    ASSERT_EQ(menu->OpenModuleId(), ticket);
    EXPECT_TRUE(menu->m_infoContainer->activeInHierarchy());
    EXPECT_FALSE(menu->m_statsContainer->gameObject()->activeSelf());
    auto module = buildings->GetModule(ticket);
    ASSERT_NE(module, nullptr);
    // The saved level is also the index of the next price: at level 1 the upgrade costs
    // levelupCost()[1], and the one after it [2].
    const int32_t level = park->GetModuleLevel("ride_carousel", ticket);
    // Two purchases follow, and this bound leaves a cost entry even at level + 2. With 5 costs and
    // level 1 the check is 2 < 4. The size is cast to a signed type before the subtraction, so an
    // empty list gives -1 and fails instead of wrapping to a huge number.
    ASSERT_LT(level + 1, static_cast<int32_t>(module->levelupCost().size()) - 1) << "two upgrades must be left";
    const int64_t price = module->levelupCost()[size_t(level)];
    EXPECT_EQ(menu->GetPrice(), price);
    ASSERT_TRUE(menu->m_upgradeButton->activeInHierarchy());
    const int64_t ticketBefore = carousel->GetModulesInfo()->TicketPrice();

    // Closed and opened again a few times, the panel still answers a tap once.
    for (int i = 0; i < 3; ++i) {
        // The close button's tap is invoked directly, and both directions are awaited. Without the
        // wait for null, the next wait for an open panel could be met by the one still closing.
        menu->m_closeButton->OnTap().Invoke();
        ASSERT_TRUE(RunUntil([&] { return OpenPanel() == nullptr; }, 600));
        carousel->OnTap();
        ASSERT_TRUE(RunUntil([&] { return OpenPanel() != nullptr; }, 600));
    }
    // The menu pointer is used for the rest of this session, so reopening must bring back the same
    // component and not a new one.
    ASSERT_EQ(OpenPanel(), menu);
    // The module is picked again after the reopening, because the upgrade button belongs to the
    // module's detail.
    ClickUI(menu->m_moduleButtons[0]->gameObject());
    ASSERT_EQ(menu->OpenModuleId(), ticket);

    // Starts listening only now and stays until the test ends, so its list counts both purchases
    // from zero.
    Upgrades upgrades;

    // The upgrade with enough Gold.
    const int64_t before = ledger->GetCurrency(gold);
    ClickUI(menu->m_upgradeButton);
    // Exactly one event, already there when the click returns. If each of the three reopenings had
    // added another tap handler, one click would show up here as several events. The assertion
    // also guards the index below.
    ASSERT_EQ(upgrades.events.size(), 1u);
    EXPECT_EQ(upgrades.events[0].buildingId, "ride_carousel");
    EXPECT_EQ(upgrades.events[0].moduleId, ticket);
    // Compares addresses: the event carries the catalogue's own row, not a copy of it.
    EXPECT_EQ(upgrades.events[0].buildingConfig, row);
    EXPECT_EQ(ledger->GetCurrency(gold), before - price);
    EXPECT_EQ(park->GetModuleLevel("ride_carousel", ticket), level + 1);
    EXPECT_GT(carousel->GetModulesInfo()->TicketPrice(), ticketBefore) << "the ride recomputed its ticket";
    // The price at the new level. It is used for the panel's label, for the balance set one short
    // of it, and for the price the refused action reports.
    const int64_t nextPrice = module->levelupCost()[size_t(level + 1)];
    EXPECT_EQ(menu->GetPrice(), nextPrice);
    EXPECT_EQ(menu->m_currencyItem->m_currencyText->text(), NumbersFormatter::ToKMBBold(nextPrice));
    // The button's label and its price read apart: the label's lines, where its alignment puts them in
    // its box on the screen, end above the price's.
    {
        auto drawn = [](Engine::UI::Text* text) {
            const Engine::Rect box = text->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
            const Engine::UI::TextLayoutInfo info = text->LayoutIn({box.width, box.height});
            const int row = static_cast<int>(text->alignment) / 3;
            // Lines taller than their box are counted as filling it, so the offset in the middle
            // and bottom cases cannot become negative.
            const float h = std::min<float>(static_cast<float>(info.height), box.height);
            const float top = row == 0 ? box.y : row == 1 ? box.y + (box.height - h) / 2 : box.yMax() - h;
            return std::pair<float, float>{top, top + h};
        };
        const auto label = drawn(menu->m_upgradeLabel);
        // Inside this block price is the drawn span of the price text and hides the amount of the
        // same name outside.
        const auto price = drawn(menu->m_currencyItem->m_currencyText);
        // The label's bottom may touch the price's top, since equal values pass.
        EXPECT_LE(label.second, price.first) << "the label's lines run down onto its price";
    }
    ASSERT_GE(menu->m_moduleStats->ItemCount(), 1);
    // Searches for the number inside the text, so the wording around it may change. The ticket is
    // read again here, after the upgrade, so an old figure left in the bar would fail.
    EXPECT_NE(menu->m_moduleStats->m_items[0]->Text().find(std::to_string(carousel->GetModulesInfo()->TicketPrice())),
              std::string::npos);

    // Before the tutorial's upgrade step is done, tapping the open module again keeps its detail.
    ClickUI(menu->m_moduleButtons[0]->gameObject());
    EXPECT_EQ(menu->OpenModuleId(), ticket);
    EXPECT_TRUE(menu->m_infoContainer->activeSelf());

    // A picture is taken only when the environment variable is set, and its value is the path to
    // write to.
    if (const char* shot = std::getenv("BF_UPGRADE_PANEL_SHOT")) Engine::Window::Main()->SaveScreenshot(shot);

    // Too little Gold: nothing is paid, the lack popup opens with the blocked upgrade.
    ledger->ChangeCurrencyValue(gold, -ledger->GetCurrency(gold) + nextPrice - 1, Currencies::CurrencyReason::Cheat);
    ClickUI(menu->m_upgradeButton);
    EXPECT_TRUE(upgrades.events.size() == 1u);
    EXPECT_EQ(park->GetModuleLevel("ride_carousel", ticket), level + 1);
    EXPECT_EQ(ledger->GetCurrency(gold), nextPrice - 1);
    auto* lack = Shown<Currencies::LackSoftCurrencyPopup>();
    ASSERT_NE(lack, nullptr) << "no soft-currency lack popup";
    const auto* blocked = lack->MetadataValue<Actions::PlayerActionPtr>(Actions::kBlockedActionKey);
    ASSERT_NE(blocked, nullptr);
    // The action stays owned by the pointer in the popup's metadata, so this raw pointer may be
    // used only while the popup exists. The checks on it and on the name are done before the
    // popup's button is pressed.
    auto* upgrade = dynamic_cast<Actions::UpgradeModule*>(blocked->get());
    ASSERT_NE(upgrade, nullptr) << "the popup holds the panel's upgrade";
    EXPECT_EQ(upgrade->BuildingId(), "ride_carousel");
    EXPECT_EQ(upgrade->ModuleId(), ticket);
    // Query reports whether the upgrade could run now and at what price, without carrying it out.
    // The balance is still one short, so it has to give the same refusal that opened the popup.
    const auto refused = upgrade->Query();
    EXPECT_EQ(refused.refusal, Actions::ActionRefusal::NotEnoughCurrency);
    EXPECT_EQ(refused.price, nextPrice);
    EXPECT_EQ(refused.currency, gold);
    const auto* name = lack->MetadataValue<std::string>("name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(*name, "upgrade_module");
    EXPECT_TRUE(OpenPanel()) << "the panel stays open under the popup";

    // Paying the shortfall in gems there finishes this very upgrade.
    ledger->ChangeCurrencyValue(ledger->CurrentPark().HardCurrency(), 1000, Currencies::CurrencyReason::Cheat);
    const int64_t gems = lack->GemPrice();
    // A price of zero would let the later comparison of gems hold without anything having been
    // charged.
    ASSERT_GT(gems, 0);
    // Taken after the 1000 gems were granted, so only the popup's charge lies between this and the
    // check below.
    const int64_t gemsBefore = ledger->GetCurrency(ledger->CurrentPark().HardCurrency());
    // The popup is destroyed once hidden: watched through a handle that reads empty then.
    Engine::Ref<Currencies::LackSoftCurrencyPopup> heldLack(lack);
    lack->m_actionButton->OnTap().Invoke();
    ASSERT_EQ(upgrades.events.size(), 2u);
    EXPECT_EQ(park->GetModuleLevel("ride_carousel", ticket), level + 2);
    EXPECT_EQ(ledger->GetCurrency(ledger->CurrentPark().HardCurrency()), gemsBefore - gems);
    // Had the Gold been credited but not spent, the balance would be at least nextPrice. With 149
    // held and a price of 150, a single bought Gold would already reach it.
    EXPECT_LT(ledger->GetCurrency(gold), nextPrice) << "the upgrade was paid from the Gold the gems bought";

    // Close raises UpgradeMenuClosed for the ride.
    struct Closed {
        std::vector<std::string> ids;
        void On(const GameEvents::UpgradeMenuClosed& e) { ids.push_back(e.buildingId); }
    } closed;
    VEventManager::Listen(&closed, &Closed::On);
    // The popup has to be gone before the panel is closed. The handle is tested for empty before
    // it is dereferenced, as the popup may be either hidden or destroyed by then.
    ASSERT_TRUE(RunUntil([&] { return OpenPanel() != nullptr && (!heldLack || !heldLack->gameObject()->activeSelf()); }, 600));
    OpenPanel()->m_closeButton->OnTap().Invoke();
    // Removed right after the tap, so the list holds what this one close raised, and the event has
    // to arrive before Invoke returns.
    VEventManager::Unlisten(&closed, &Closed::On);
    ASSERT_EQ(closed.ids.size(), 1u);
    EXPECT_EQ(closed.ids[0], "ride_carousel");
    EXPECT_TRUE(RunUntil([&] { return OpenPanel() == nullptr; }, 600));

    // A restart keeps the module's level.
    Stop();
    // The pointers taken from the first run are not valid for the second. The carousel and the
    // player service are fetched again, and the level is read through the new progress instead of
    // the old park handle.
    Launch(true);
    carousel = StartPark();
    ASSERT_NE(carousel, nullptr);
    player = Project<Progress::IPlayerService>();
    EXPECT_EQ(player->Progress().currentParkData->GetModuleLevel("ride_carousel", ticket), level + 2);
}

// Runs the action itself with no menu involved, to show that the level, the payment, the event and
// the ride's new ticket do not depend on an open panel.
TEST_F(UpgradePanelChain, AnUpgradeBoughtWithThePanelClosedRaisesTheLevelAndBuildingUpgradedOnce) {
    Launch(true);
    auto* carousel = StartPark();
    ASSERT_NE(carousel, nullptr);
    ASSERT_TRUE(OpenTheEntrance(Level()->Resolve<ParksSystem::ParkLayout>()));
    ASSERT_TRUE(RunUntil([&] { return carousel->IsWorking(); }, 3000));
    // If a panel were already open, the closing check that none appeared would prove nothing about
    // the action.
    ASSERT_EQ(OpenPanel(), nullptr) << "no panel is open";
    auto* player = Project<Progress::IPlayerService>();
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    ASSERT_TRUE(player && ledger);
    auto park = player->Progress().currentParkData;
    const auto gold = ledger->CurrentPark().SoftCurrency();
    ledger->ChangeCurrencyValue(gold, 10000, Currencies::CurrencyReason::Cheat);
    const std::string ticket = "ride_carousel_ticket";
    const int32_t level = park->GetModuleLevel("ride_carousel", ticket);
    const int64_t ticketBefore = carousel->GetModulesInfo()->TicketPrice();
    const int64_t before = ledger->GetCurrency(gold);

    Upgrades upgrades;
    Actions::UpgradeModule upgrade(Actions::ActionContext::From(*Level()), "ride_carousel", ticket);
    // The quote is taken before Execute, and its price is later compared with what really left the
    // ledger, so the two cannot drift apart.
    const auto q = upgrade.Query();
    ASSERT_TRUE(q.Allowed()) << q.refusalTextId;
    ASSERT_TRUE(upgrade.Execute().Done());
    ASSERT_EQ(upgrades.events.size(), 1u);
    EXPECT_EQ(upgrades.events[0].buildingId, "ride_carousel");
    EXPECT_EQ(upgrades.events[0].moduleId, ticket);
    EXPECT_EQ(park->GetModuleLevel("ride_carousel", ticket), level + 1);
    EXPECT_EQ(ledger->GetCurrency(gold), before - q.price);
    EXPECT_GT(carousel->GetModulesInfo()->TicketPrice(), ticketBefore) << "the placed ride recomputed with no panel open";
    EXPECT_EQ(OpenPanel(), nullptr);
}

// Walks over the placed buildings and sorts each by its number of modules: several, one or none.
// Each case has its own expected layout, and the panel is closed again before the next building is
// selected.
TEST_F(UpgradePanelChain, EveryPlacedBuildingOpensTheLayoutOfItsKind) {
    Launch(true);
    ASSERT_NE(StartPark(), nullptr);
    auto* layout = Level()->Resolve<ParksSystem::ParkLayout>();
    ASSERT_TRUE(OpenTheEntrance(layout));
    auto* buildings = Project<ParkBuildings::IBuildingsManager>();
    ASSERT_NE(buildings, nullptr);
    Engine::World::Instance().RunFrames(5);
    // The emotion manager is looked for in the base parks' scope first and in the level's second.
    // It may stay null here, because only the case of a single module needs it and asserts it.
    auto* emotions = BaseParks() ? BaseParks()->TryResolve<Visitors::EmotionManager>() : nullptr;
    if (!emotions) emotions = Level()->TryResolve<Visitors::EmotionManager>();
    auto* session = RunSession();
    ASSERT_NE(session, nullptr);
    int opened = 0, described = 0, withModules = 0, oneModule = 0;
    for (auto* building : layout->gameObject()->GetComponentsInChildren<ParkBuildings::Building>()) {
        const auto* row = buildings->GetBuilding(building->GetBuildingId());
        // Buildings without a catalogue row or not active in the scene have no layout to compare,
        // so they are left out of the counts too.
        if (!row || !building->gameObject()->activeInHierarchy()) continue;
        SCOPED_TRACE(building->GetBuildingId());
        // Selection comes first: the request below names only the menu, and the panel takes its
        // building from the session.
        session->SelectBuilding(building);
        EventManager::Instance().Raise(
            GameEvents::OpenMenuRequest{.id = Menu::MenuElement::Upgrades, .switchingMenu = false});
        ASSERT_TRUE(RunUntil([&] { return OpenPanel() != nullptr; }, 600));
        auto* menu = OpenPanel();
        ++opened;
        EXPECT_EQ(menu->SelectedBuilding(), building);
        EXPECT_EQ(menu->m_removeButton->gameObject()->activeSelf(), row->removable);
        if (row->modules.size() > 1) {
            ++withModules;
            EXPECT_TRUE(menu->m_modules->activeSelf());
            // Runs over the buttons and not the modules, so surplus buttons are checked as hidden.
            // With 3 modules and 5 buttons, 0 to 2 must be active and 3 and 4 not.
            for (size_t i = 0; i < menu->m_moduleButtons.size(); ++i)
                EXPECT_EQ(menu->m_moduleButtons[i]->gameObject()->activeSelf(), i < row->modules.size());
        } else if (row->modules.size() == 1) {
            // One module: opened at once unless the building has emotions to show.
            ++oneModule;
            ASSERT_NE(emotions, nullptr);
            // This one answer decides all three checks. With emotions the module row is shown and
            // no detail is open; without them the detail is open and the row is hidden.
            const bool hasEmotions = emotions->HaveEmotionsToShow(building->GetMoodData());
            EXPECT_EQ(menu->OpenModuleId(), hasEmotions ? std::string() : row->modules.front());
            EXPECT_EQ(menu->m_modules->activeSelf(), hasEmotions);
            EXPECT_EQ(menu->m_infoContainer->activeSelf(), !hasEmotions);
        } else {
            // A building without modules shows its texts and nothing to buy.
            ++described;
            EXPECT_FALSE(menu->m_modules->activeSelf());
            EXPECT_TRUE(menu->m_infoContainer->activeSelf());
            EXPECT_FALSE(menu->m_upgradeButton->activeSelf());
            EXPECT_TRUE(menu->m_title->gameObject()->activeSelf() || menu->m_descriptionLong->gameObject()->activeSelf() ||
                        menu->m_descriptionShort->gameObject()->activeSelf());
        }
        menu->m_closeButton->OnTap().Invoke();
        // The panel must be gone before the next round, whose wait for an open panel would
        // otherwise be met at once by this one.
        ASSERT_TRUE(RunUntil([&] { return OpenPanel() == nullptr; }, 600));
    }
    // These floors keep the test from passing on an empty park, where the loop would check
    // nothing.
    EXPECT_GT(withModules, 1) << "the rides and the entrance";
    EXPECT_GT(oneModule, 0) << "the bench and the wishing well";
    EXPECT_EQ(opened, withModules + oneModule + described);
}

// The opening tutorial's module and upgrade steps frame the open panel's first module
// button and then its upgrade button, each only once the step before is recorded.
TEST_F(UpgradePanelChain, TheTutorialsModuleAndUpgradeStepsFrameThePanelsButtons) {
    Launch(true);
    auto* carousel = StartPark();
    ASSERT_NE(carousel, nullptr);
    ASSERT_TRUE(OpenTheEntrance(Level()->Resolve<ParksSystem::ParkLayout>()));
    auto* player = Project<Progress::IPlayerService>();
    ASSERT_NE(player, nullptr);
    if (auto* session = RunSession()) session->SetInterfaceActive(false);
    auto* cam = Engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    const auto screen = cam->WorldToScreenPoint(carousel->transform()->position());
    Click(static_cast<int>(screen.x), cam->pixelHeight() - static_cast<int>(screen.y));
    ASSERT_TRUE(RunUntil([&] { return OpenPanel() != nullptr; }, 600)) << "the click opened no upgrade panel";
    auto* menu = OpenPanel();

    struct Masks {
        // Each request to frame something is kept in order, so an empty list means the step asked
        // for no mask.
        std::vector<GameEvents::ShowTutorialMaskRequest> asked;
        void On(const GameEvents::ShowTutorialMaskRequest& e) { asked.push_back(e); }
        Masks() { VEventManager::Listen(this, &Masks::On); }
        ~Masks() { VEventManager::Unlisten(this, &Masks::On); }
    } masks;
    // A reference into the player's live progress: what is erased or recorded here is what the
    // panel reads when the next step starts.
    auto& done = player->Progress().completedTutorials;
    auto& bus = EventManager::Instance();
    auto record = [&](Tutorial::TutorialStep step) { done->push_back(step); };

    // Before the ride's upgrade step is recorded the module step frames nothing.
    std::erase(*done, Tutorial::TutorialStep::UpgradeAttraction);
    bus.Raise(GameEvents::TutorialStarted{.step = Tutorial::TutorialStep::UpgradeModule});
    EXPECT_TRUE(masks.asked.empty());
    record(Tutorial::TutorialStep::UpgradeAttraction);
    // The same event as before. Only the recorded step differs between the two, so the mask can
    // come from nothing else.
    bus.Raise(GameEvents::TutorialStarted{.step = Tutorial::TutorialStep::UpgradeModule});
    ASSERT_EQ(masks.asked.size(), 1u);
    // The target is a control of the panel, given as its transform; the world object therefore has
    // to be empty.
    EXPECT_EQ(masks.asked[0].m_rect, menu->m_moduleButtons[0]->transform());
    EXPECT_FALSE(masks.asked[0].m_worldObj);
    EXPECT_TRUE(masks.asked[0].m_showHand);
    EXPECT_TRUE(masks.asked[0].m_handtop);

    // The player picks the module: its detail shows the upgrade button, which the next step frames.
    ClickUI(menu->m_moduleButtons[0]->gameObject());
    ASSERT_FALSE(menu->OpenModuleId().empty());
    // Cleared so that the next count starts at zero and the module step's mask is not taken for
    // the upgrade step's.
    masks.asked.clear();
    bus.Raise(GameEvents::TutorialStarted{.step = Tutorial::TutorialStep::Upgrade});
    EXPECT_TRUE(masks.asked.empty()) << "the module step is not recorded yet";
    record(Tutorial::TutorialStep::UpgradeModule);
    bus.Raise(GameEvents::TutorialStarted{.step = Tutorial::TutorialStep::Upgrade});
    ASSERT_EQ(masks.asked.size(), 1u);
    // The frame goes on the transform of m_upgradeTap, a different member from the m_upgradeButton
    // that the other tests click.
    EXPECT_EQ(masks.asked[0].m_rect, menu->m_upgradeTap->transform());
    EXPECT_TRUE(masks.asked[0].m_showHand);
    EXPECT_FALSE(masks.asked[0].m_handtop);
    EXPECT_TRUE(masks.asked[0].m_tutorailText.empty());
}

// The park's name sign steps aside while the player works in a building's
// panel or in the shop: the level wires it through the event-to-action bridge
// and its menu, popup and building conditions.
TEST_F(UpgradePanelChain, TheParkSignStepsAsideWhileABuildingsPanelOrTheShopIsOpen) {
    Launch(true);
    auto* carousel = StartPark();
    ASSERT_NE(carousel, nullptr);
    auto* canvas = Engine::GameObject::Find("ParkNameCanvas");
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(canvas->transform()->Find("Sign"), nullptr);
    auto* sign = canvas->transform()->Find("Sign")->gameObject();
    Engine::World::Instance().RunFrames(3);
    // The sign must be visible to begin with, or the check that it hides would pass without
    // anything having happened.
    ASSERT_TRUE(sign->activeSelf());

    RunSession()->SelectBuilding(carousel);
    EventManager::Instance().Raise(
        GameEvents::OpenMenuRequest{.id = Menu::MenuElement::Upgrades, .switchingMenu = false});
    ASSERT_TRUE(RunUntil([&] { return OpenPanel() != nullptr; }, 600));
    // The panel is already open here, so the sign gets a much shorter limit than the panel's own
    // 600: it has to follow promptly.
    EXPECT_TRUE(RunUntil([&] { return !sign->activeSelf(); }, 10)) << "the carousel's panel is open";
    OpenPanel()->m_closeButton->OnTap().Invoke();
    ASSERT_TRUE(RunUntil([&] { return OpenPanel() == nullptr; }, 600));
    EXPECT_TRUE(RunUntil([&] { return sign->activeSelf(); }, 10)) << "the panel closed";

    EventManager::Instance().Raise(
        Popups::OpenPopupRequest{.popup = Popups::Popup::Shop, .force = false, .reason = Popups::PopupReason::Shop});
    auto* shop = Shown<Screens::ShopPopup>();
    ASSERT_NE(shop, nullptr);
    // The same sign is now hidden by a popup instead of a menu, so both kinds of condition are
    // covered in one run.
    EXPECT_TRUE(RunUntil([&] { return !sign->activeSelf(); }, 10)) << "the shop is open";
    shop->HidePopup();
    EXPECT_TRUE(RunUntil([&] { return sign->activeSelf(); }, 30)) << "the shop closed";
}
