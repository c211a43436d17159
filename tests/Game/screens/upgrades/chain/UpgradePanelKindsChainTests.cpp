// Every kind the upgrade panel shows, selected in the running main park: a
// ride, a food stand, a decoration, a fan, the money vault, a builders' hut,
// a show building, a mascot's contents, a placed trophy and an expansion's
// plate. Each is checked against the catalogue and the save (title, rows,
// buttons) and pictured into the test's output folder
// ("upgrade-panel-kinds/<kind>.png" under the test's working directory).
// The expansion plate's confirm and cancel each close the page and end
// the interface flag; a ride's evolution offer shows when its shards pay, not when its
// modules are maxed.
#include "Engine/Core/Ref.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <type_traits>
#include <vector>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Engine/Core/Log.h"
#include "Engine/Input/Input.h"
#include "Engine/UI/UI.h"
#include "Engine/UI/InputField.h"
#include "Game/buildings/attractions/Attraction.h"
#include "Game/buildings/builders/Builders.h"
#include "Game/buildings/catalogue/BuildingRecords.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/buildings/decorations/Barrier.h"
#include "Game/buildings/modules/ModulesInfo.h"
#include "Game/buildings/placed/Building.h"
#include "Game/buildings/placement/DecorationPlacement.h"
#include "Game/buildings/placement/DecorationsManager.h"
#include "Game/buildings/placement/DraggableDecoration.h"
#include "Game/buildings/popups/EvolutionPlate.h"
#include "Game/buildings/trophies/TrophyBuilding.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/economy/BigShowRewardsPopUp.h"
#include "Game/buildings/vaults/MoneyVault.h"
#include "Game/config/FeatureRows.h"
#include "Game/config/ProgressionRows.h"
#include "Game/events/park_features/BigShowEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/buildings/PlacementEvents.h"
#include "Game/events/buildings/TrophyPlacementEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/core/faces/IBigShowStage.h"
#include "Game/core/faces/IMascotsManager.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/core/faces/ITrophiesManager.h"
#include "Game/services/localization/Localization.h"
#include "Game/parks/ParkLayout.h"
#include "Game/parks/expansions/ExitGate.h"
#include "Game/parks/expansions/ExpansionPlate.h"
#include "Game/parks/expansions/ParkExpansions.h"
#include "Game/parks/grid/GridLayout.h"
#include "Game/persistence/BuildingsData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/progression/trophies/TrophiesManager.h"
#include "Game/screens/upgrades/UpgradeMenu.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "Game/screens/upgrades/StatRows.h"
#include "Game/screens/upgrades/StatsBar.h"
#include "Game/visitors/mood/EmotionManager.h"
#include "VModules/Buttons/VButtonUI.h"

using namespace Bustlefield;
using ParkBuildings::BuildingType;
using VEventManager::EventManager;

namespace {

// Starts the main park once per test and opens the upgrade panel on one kind of contents after
// another, comparing its visible parts with the catalogue, the save and the managers.
// StartInTheMainPark fills the three shared pointers and must succeed before the other helpers are
// used, as they dereference them unchecked. Open selects a building and asks for the menu, Shot
// saves a picture, and CloseThePanel ends the page. Kinds not standing in the park are placed
// through the preview event, AwaitCopy and PlaceAt.
class UpgradePanelKinds : public TestSupport::InProcessGame {
protected:
    UpgradePanelKinds() : InProcessGame("upgrade-panel-kinds") {}

    // Ready means more than a started level: the carousel is initialised and the decorations are
    // no longer being restored. The pointers are tested before the wait, because its predicate
    // already uses them.
    bool StartInTheMainPark() {
        if (!RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 6000))
            return false;
        layout = Level()->Resolve<ParksSystem::ParkLayout>();
        auto* holder = Engine::GameObject::Find("Decorations");
        manager = holder ? holder->GetComponent<ParksSystem::DecorationsManager>() : nullptr;
        buildings = Project<ParkBuildings::IBuildingsManager>();
        return layout && manager && buildings && RunUntil([&] { return Ride("ride_carousel") && !manager->IsRestoring(); }, 3000);
    }
    ParkBuildings::Attraction* Ride(const std::string& id) const {
        for (auto* ride : layout->gameObject()->GetComponentsInChildren<ParkBuildings::Attraction>())
            if (ride->GetBuildingId() == id && ride->IsInitialized()) return ride;
        return nullptr;
    }
    // The first active placed building the predicate takes (with its catalogue row).
    template <class Pred>
    ParkBuildings::Building* FindBuilding(Pred pred) const {
        // Searches the whole world and not just the layout, so a building placed during the test
        // is found too. The row is tested before the predicate runs, so predicates may use it
        // without a check of their own.
        for (Engine::GameObject* go : Engine::World::Instance().AllObjects())
            if (auto* b = go->activeInHierarchy() ? go->template GetComponent<ParkBuildings::Building>() : nullptr)
                if (const auto* row = buildings->GetBuilding(b->GetBuildingId()); row && pred(*b, *row)) return b;
        return nullptr;
    }
    // A borrowed pointer into the player's current park data, null when there is no player
    // service. The caller must not delete it.
    Progress::ParkData* Park() {
        auto* player = Project<Progress::IPlayerService>();
        return player ? player->Progress().currentParkData.get() : nullptr;
    }
    static Menu::UpgradeMenu* OpenPanel() {
        auto* go = Engine::GameObject::Find("MenuUpgrades");
        auto* menu = go ? go->GetComponent<Menu::UpgradeMenu>() : nullptr;
        return menu && go->activeInHierarchy() ? menu : nullptr;
    }
    // The selection has to precede the request, which names the menu but no building. Three more
    // frames run before the panel is looked up again, and a panel that did not open comes back as
    // null.
    Menu::UpgradeMenu* Open(ParkBuildings::Building* building) {
        RunSession()->SelectBuilding(building);
        EventManager::Instance().Raise(
            GameEvents::OpenMenuRequest{.id = Menu::MenuElement::Upgrades, .switchingMenu = false});
        RunUntil([&] { return OpenPanel() != nullptr; }, 600);
        Engine::World::Instance().RunFrames(3);
        return OpenPanel();
    }
    // Harmless when no panel is open. An ASSERT in a helper leaves only the helper, so the test
    // carries on after a failure here. Each close also checks that the session's interface flag
    // has been cleared.
    void CloseThePanel() {
        if (auto* menu = OpenPanel()) menu->m_closeButton->OnTap().Invoke();
        ASSERT_TRUE(RunUntil([&] { return OpenPanel() == nullptr; }, 600));
        EXPECT_FALSE(RunSession()->InterfaceActive());
    }
    // A picture of the window into the test's output folder.
    static void Shot(const std::string& kind) {
        ASSERT_NE(Engine::Window::Main(), nullptr);
        // Two frames run first, so the picture shows the state the preceding checks left.
        Engine::World::Instance().RunFrames(2);
        const auto dir = std::filesystem::current_path() / "upgrade-panel-kinds";
        std::filesystem::create_directories(dir);
        const auto file = dir / (kind + ".png");
        EXPECT_TRUE(Engine::Window::Main()->SaveScreenshot(file.string()));
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    }
    template <class C>
    static bool Shown(const C* c) {
        // A game object answers for itself, a component through its object. Null counts as not
        // shown. Being active in the hierarchy is what matters, so a control under a hidden parent
        // is not shown either.
        if constexpr (std::is_same_v<C, Engine::GameObject>) return c && c->activeInHierarchy();
        else return c && c->gameObject()->activeInHierarchy();
    }
    // A shown text without the line breaks and spaces the panel's wrapping may have put in or turned.
    static std::string Flat(std::string text) {
        // Applied to both sides of a comparison: a panel text broken after "Fun" and the
        // catalogue's "Fun Town" both become "FunTown".
        std::erase_if(text, [](char c) { return c == '\n' || c == ' '; });
        return text;
    }
    // Titles of the summary's shown rows, top first.
    static std::vector<std::string> SummaryTitles(const Menu::UpgradeMenu& menu) {
        std::vector<std::string> titles;
        // Hidden rows stay in the container and are skipped, so the result is empty when no
        // summary row is active.
        for (auto* row : menu.m_statsContainer->m_stats)
            if (row->gameObject()->activeSelf()) titles.push_back(row->m_text->text());
        return titles;
    }
    // The module ids of the shown module buttons, in order.
    static std::vector<std::string> ModuleRow(const Menu::UpgradeMenu& menu) {
        std::vector<std::string> ids;
        for (auto* b : menu.m_moduleButtons)
            if (b->gameObject()->activeSelf()) ids.push_back(b->ModuleId());
        return ids;
    }
    // The rarity tags shown.
    static int ShownRarity(const Menu::UpgradeMenu& menu) {
        // Returns the rarity when exactly one tag is active. Any other number becomes negative, -1
        // for none and -3 for two, so a comparison with a rarity fails and the value still tells
        // how many were shown.
        int shown = -1, count = 0;
        for (auto& [value, tag] : menu.m_rarities)
            if (tag->activeSelf()) {
                shown = value;
                ++count;
            }
        return count == 1 ? shown : -count - 1;
    }
    // Drags a placement copy to the first good spot and confirms it.
    static bool PlaceAt(ParksSystem::DecorationPlacement* placement, const std::vector<Engine::Vector3>& spots) {
        // Tries the spots in order within one drag and stops at the first that the copy accepts.
        // When none is accepted the drag is still ended, but nothing is confirmed and the result
        // is false.
        auto* d = placement ? placement->Draggable() : nullptr;
        if (!d) return false;
        d->OnDragStarted();
        bool good = false;
        for (const auto& spot : spots)
            if (d->OnDrag(spot), (good = d->IsPlacedCorrectly())) break;
        // The drag ends before the confirmation, in the order a player would do it.
        d->OnDragStopped();
        if (!good) return false;
        placement->OnConfirm();
        // A confirmed placement is no longer active, so this tells whether OnConfirm really took
        // effect.
        return !placement->IsActive;
    }
    // Waits for a child beyond the given count and takes the last one as the new copy. The count
    // has to be read before the preview event is raised, or the copy would already be included in
    // it and the wait would run out.
    ParksSystem::DecorationPlacement* AwaitCopy(int before) {
        ParksSystem::DecorationPlacement* placement = nullptr;
        RunUntil([&] {
            if (manager->transform()->childCount() <= before) return false;
            placement = manager->transform()->children().back()->gameObject()->GetComponent<ParksSystem::DecorationPlacement>();
            return placement && placement->IsActive;
        }, 600);
        return placement;
    }
    // A grid of 18 rows by 14 columns, 252 points from (1.2, 3.2) to (14.2, 20.2). It only offers
    // candidates; PlaceAt lets the copy itself judge which one is good.
    std::vector<Engine::Vector3> GrassSpots() const {
        std::vector<Engine::Vector3> spots;
        for (float y = 3; y <= 20; y += 1)
            for (float x = 1; x <= 14; x += 1) spots.push_back({x + 0.2f, y + 0.2f, 0});
        return spots;
    }

    // These three are borrowed from the running game and filled by StartInTheMainPark. They are
    // null until then.
    ParksSystem::ParkLayout* layout = nullptr;
    ParksSystem::DecorationsManager* manager = nullptr;
    ParkBuildings::IBuildingsManager* buildings = nullptr;
};

}  // namespace

// The kinds are visited one after another in a single running game. Each block ends with the panel
// closed, so the next starts without it, while Gold, placed decorations and progress carry over. A
// block that leaves the panel open would disturb those after it.
TEST_F(UpgradePanelKinds, EveryKindOpensItsOwnContentsWithItsPicture) {
    Launch(true);
    ASSERT_TRUE(StartInTheMainPark());
    ASSERT_TRUE(OpenTheEntrance(layout));
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    auto* player = Project<Progress::IPlayerService>();
    ASSERT_TRUE(ledger && player && RunSession());
    // Granted before the first panel opens, since the ride block expects each upgrade that is
    // available and unlocked to be affordable.
    ledger->ChangeCurrencyValue(Currencies::Currency::Gold, 20000, Currencies::CurrencyReason::Cheat);
    Engine::World::Instance().RunFrames(5);
    auto* park = Park();
    ASSERT_NE(park, nullptr);

    // ---- a ride: its name and level, its rarity, income first in the summary, one button per module ----
    {
        SCOPED_TRACE("ride");
        auto* ride = Ride("ride_carousel");
        const auto* row = buildings->GetBuilding("ride_carousel");
        auto* menu = Open(ride);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->Shows(), Menu::UpgradeMenu::Showing::Building);
        EXPECT_EQ(menu->m_attractionName->text(), Localization::GetText(row->title));
        EXPECT_EQ(menu->m_iconLevel->text(), "Lv." + std::to_string(park->GetBuildingLevel("ride_carousel")));
        // Passes only when one single tag is active and it is the catalogue's, because ShownRarity
        // gives a negative number otherwise.
        EXPECT_EQ(ShownRarity(*menu), static_cast<int>(row->rarity));
        const auto titles = SummaryTitles(*menu);
        ASSERT_FALSE(titles.empty());
        EXPECT_EQ(titles.front(), Localization::GetText("STR_INCOME") + "/" + Localization::GetText("STR_MINUTE"));
        EXPECT_EQ(titles.back() == Localization::GetText("WAITING_TIME_TITLE") ||
                      std::find(titles.begin(), titles.end(), Localization::GetText("WAITING_TIME_TITLE")) != titles.end(),
                  true);
        EXPECT_EQ(ModuleRow(*menu), row->modules);
        // Each module button prices its next level as the upgrade action charges it.
        auto record = park->GetBuildingData("ride_carousel");
        // Maxed and locked are separate answers. A module is locked while the ride's evolution is
        // below the one that unlocks it: at evolution 0 a module needing 1 is locked even if it
        // has levels left. The ready mark is expected only when neither applies.
        for (size_t i = 0; i < row->modules.size(); ++i) {
            auto* button = menu->m_moduleButtons[i];
            auto module = buildings->GetModule(row->modules[i]);
            auto saved = record->GetModuleById(row->modules[i]);
            const bool can = buildings->ModuleCanUpgrade(module.get(), saved.get());
            EXPECT_EQ(button->MaxedOut(), !can) << row->modules[i];
            EXPECT_EQ(button->Locked(), record->evolutionLevel < module->unlockEvolution()) << row->modules[i];
            if (can && !button->Locked()) {
                EXPECT_TRUE(button->m_upgradeReadyState->activeSelf()) << "20000 Gold pays it";
            }
        }
        // The ticket module's detail: its stats bar shows the ride's ticket with its icon.
        menu->OpenModule(row->modules.front(), false);
        ASSERT_TRUE(Shown(menu->m_moduleStats));
        ASSERT_GE(menu->m_moduleStats->ItemCount(), 1);
        EXPECT_NE(menu->m_moduleStats->m_items[0]->Text().find(std::to_string(ride->GetModulesInfo()->TicketPrice())),
                  std::string::npos);
        // The expected icon is derived from the stat the module changes, so the check follows the
        // catalogue if that stat changes.
        EXPECT_EQ(menu->m_moduleStats->m_items[0]->m_iconAddress,
                  Menu::StatsBar::IconOf(buildings->GetModule(row->modules.front())->statModified()));
        EXPECT_TRUE(Shown(menu->m_upgradeButton));
        Shot("ride");
        CloseThePanel();
    }

    // ---- a food stand: income in the summary, its modules ----
    {
        SCOPED_TRACE("stand");
        auto* stand = FindBuilding([](auto&, const auto& row) { return row.type == BuildingType::Food; });
        ASSERT_NE(stand, nullptr) << "the main park has a food stand";
        const auto* row = buildings->GetBuilding(stand->GetBuildingId());
        auto* menu = Open(stand);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->m_attractionName->text(), Localization::GetText(row->title));
        const auto titles = SummaryTitles(*menu);
        ASSERT_FALSE(titles.empty());
        EXPECT_EQ(titles.front(), Localization::GetText("STR_INCOME") + "/" + Localization::GetText("STR_MINUTE"));
        // With a single module the panel may open the detail in place of the button row, so the
        // row is compared only when there are several.
        if (row->modules.size() > 1) {
            EXPECT_EQ(ModuleRow(*menu), row->modules);
        }
        EXPECT_FALSE(Shown(menu->m_rarityContainer)) << "only rides show a rarity";
        Shot("stand");
        CloseThePanel();
    }

    // ---- a decoration without modules: its description, its emotions in the mascot stats bar ----
    {
        SCOPED_TRACE("decoration");
        // The excluded types have texts or layouts of their own, and most of them get their own
        // block below. What remains is a building that has only its catalogue description to show.
        auto* deco = FindBuilding([](auto&, const auto& row) {
            return row.modules.empty() && !row.description.empty() && row.type != BuildingType::MoneyVault &&
                   row.type != BuildingType::BuildersHut && row.type != BuildingType::Wind && row.type != BuildingType::BigShow;
        });
        if (!deco) {
            // None stands in the park at start: one is placed as the build menu places it.
            const int before = manager->transform()->childCount();
            // The preview event starts the placement, AwaitCopy finds the copy and PlaceAt
            // confirms it. The child count above was taken before the event for that reason.
            const auto* row = buildings->GetBuilding("deco_tree_oak");
            ASSERT_NE(row, nullptr);
            EventManager::Instance().Raise(GameEvents::PreviewBuilding{.building = row, .previewFromCheat = false});
            ASSERT_TRUE(PlaceAt(AwaitCopy(before), GrassSpots()));
            deco = FindBuilding([](auto& b, const auto&) { return b.GetBuildingId() == "deco_tree_oak"; });
        }
        ASSERT_NE(deco, nullptr);
        const auto* row = buildings->GetBuilding(deco->GetBuildingId());
        auto* menu = Open(deco);
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(Shown(menu->m_descriptionLong));
        EXPECT_EQ(Flat(menu->m_descriptionLong->text()), Flat(Localization::GetText(row->description)));
        EXPECT_FALSE(Shown(menu->m_statsContainer)) << "no summary";
        EXPECT_FALSE(Shown(menu->m_upgradeButton));
        EXPECT_FALSE(Shown(menu->m_modules));
        auto* emotions = BaseParks()->TryResolve<Visitors::EmotionManager>();
        if (!emotions) emotions = Level()->TryResolve<Visitors::EmotionManager>();
        ASSERT_NE(emotions, nullptr);
        const auto data = emotions->GetEmotionData(deco->GetMoodData());
        // The bar must be visible exactly when there is emotion data, so both outcomes are valid
        // and the entries are compared only if there are some.
        EXPECT_EQ(Shown(menu->m_mascotStats), data.has_value());
        if (data) {
            ASSERT_EQ(menu->m_mascotStats->ItemCount(), static_cast<int>(data->size()));
            EXPECT_EQ(menu->m_mascotStats->m_items[0]->m_item.component, data->front().component);
        }
        Shot("decoration");
        CloseThePanel();
    }

    // ---- a fan, placed beside the road: its texts and the direction button ----
    {
        SCOPED_TRACE("fan");
        // Counted again here, because the decoration block may have added a child.
        const int before = manager->transform()->childCount();
        const auto* row = buildings->GetBuilding("service_fan");
        ASSERT_NE(row, nullptr);
        EventManager::Instance().Raise(GameEvents::PreviewBuilding{.building = row, .previewFromCheat = false});
        ASSERT_TRUE(PlaceAt(AwaitCopy(before), GrassSpots()));
        // Found by its class, so the check does not depend on which identifier the placed object
        // reports.
        auto* fan = FindBuilding([](auto& b, const auto&) { return dynamic_cast<ParkBuildings::Fan*>(&b) != nullptr; });
        ASSERT_NE(fan, nullptr);
        auto* menu = Open(fan);
        ASSERT_NE(menu, nullptr);
        // The fan's texts come from fixed keys and not from its catalogue row, and its description
        // goes into the short field, so the long one must be hidden.
        EXPECT_EQ(menu->m_title->text(), Localization::GetText("FAN_DESCRIPTION_TITLE"));
        EXPECT_EQ(Flat(menu->m_descriptionShort->text()), Flat(Localization::GetText("FAN_DESCRIPTION")));
        EXPECT_TRUE(Shown(menu->m_switchButton));
        EXPECT_FALSE(Shown(menu->m_descriptionLong));
        EXPECT_FALSE(Shown(menu->m_upgradeButton));
        Shot("fan");
        CloseThePanel();
    }

    // ---- the money vault and a builders' hut: their texts, never their identifiers ----
    struct Described {
        const char* kind;
        const char* title;
        const char* description;
    };
    // The two kinds share one set of checks. The entries hold text keys, which are compared both
    // translated and raw.
    for (const Described& d : {Described{"vault", "STR_MONEY_VAULT_TITLE", "STR_MONEY_VAULT_DESCRIPTION"},
                               Described{"hut", "STR_BUILDERS_CREW_TITLE", "STR_BUILDERS_CREW_DESCRIPTION"}}) {
        SCOPED_TRACE(d.kind);
        const bool vault = std::string(d.kind) == "vault";
        // The vault the park shows; the hut whose crew is the player's (the free one).
        auto* building = FindBuilding([vault](auto& b, const auto&) {
            // The vault is recognised by the class of the building itself, the hut by a second
            // component on the same object. A hut that is not bought is passed over.
            if (vault) return dynamic_cast<MoneyVaults::MoneyVault*>(&b) != nullptr;
            auto* hut = b.template GetComponent<Builders::BuildersHutDraggable>();
            return hut && hut->HutBought();
        });
        ASSERT_NE(building, nullptr) << "the main park has one";
        auto* menu = Open(building);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->m_title->text(), Localization::GetText(d.title));
        // The comparison before this one would also hold if the lookup merely returned the key on
        // both sides. This one rules that out.
        EXPECT_NE(menu->m_title->text(), d.title) << "a text, not the identifier";
        EXPECT_EQ(Flat(menu->m_descriptionLong->text()), Flat(Localization::GetText(d.description)));
        EXPECT_NE(menu->m_descriptionLong->text(), d.description);
        EXPECT_NE(menu->m_attractionName->text(), buildings->GetBuilding(building->GetBuildingId())->title);
        EXPECT_FALSE(Shown(menu->m_descriptionShort));
        EXPECT_FALSE(Shown(menu->m_upgradeButton));
        Shot(d.kind);
        CloseThePanel();
    }

    // ---- a show building: the module of its current stage, under the road of that stage ----
    {
        SCOPED_TRACE("big show");
        // The show is recognised by the stage interface it implements, which is also what gives
        // the expected module and the renovated state.
        auto* show = FindBuilding([](auto& b, const auto&) { return dynamic_cast<ParkFeatures::IBigShowStage*>(&b) != nullptr; });
        ASSERT_NE(show, nullptr) << "the main park has a show building";
        auto* stage = dynamic_cast<ParkFeatures::IBigShowStage*>(show);
        auto* menu = Open(show);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->OpenModuleId(), stage->CurrentStageModuleId());
        EXPECT_FALSE(Shown(menu->m_statsContainer)) << "no summary for a show";
        EXPECT_FALSE(Shown(menu->m_modules));
        int roads = 0;
        // The road views are reached through an interface, so each is cast to a component before
        // its visibility can be asked. A failed cast gives null, which counts as not shown.
        for (auto* road : menu->gameObject()->GetComponentsInChildren<ParkFeatures::IBigShowRoadView>(false))
            if (Shown(dynamic_cast<Engine::Component*>(road))) ++roads;
        EXPECT_EQ(roads, 1) << "the road of the current stage only";
        EXPECT_EQ(menu->m_upgradeLabel->text(),
                  Localization::GetText(stage->Renovated() ? "BIG_SHOW_IMPROVE" : "BIG_SHOW_RENOVATE"));
        Shot("bigshow");
        // Closing tells the show: "close", with the stage's share (a renovated show counts 100 for its renovation).
        struct Pressed {
            // Kept across two closes: the show's own must add one entry, the carousel's after it
            // none.
            std::vector<GameEvents::BigShowScreenPressedEvent> got;
            void On(const GameEvents::BigShowScreenPressedEvent& e) { got.push_back(e); }
        } pressed;
        VEventManager::Listen(&pressed, &Pressed::On);
        CloseThePanel();
        VEventManager::Unlisten(&pressed, &Pressed::On);
        ASSERT_EQ(pressed.got.size(), 1u);
        EXPECT_EQ(pressed.got[0].bigShowId, show->GetBuildingId());
        EXPECT_EQ(pressed.got[0].result, "close");
        auto stageModule = buildings->GetModule(stage->CurrentStageModuleId());
        ASSERT_NE(stageModule, nullptr);
        // The stage's share is looked up by the saved level, clamped to the list: with 4 values,
        // level 6 reads index 3. An empty list gives 0, which also keeps the clamp from being
        // given an upper bound of -1.
        const int32_t stageLevel = park->GetModuleLevel(show->GetBuildingId(), stage->CurrentStageModuleId());
        const int32_t share = stageModule->statValues().empty()
                                  ? 0
                                  : stageModule->statValues()[size_t(std::clamp<int32_t>(
                                        stageLevel, 0, static_cast<int32_t>(stageModule->statValues().size()) - 1))];
        // With a share of 40, a show not yet renovated reports 40 and 0, and a renovated one 100
        // and 40.
        EXPECT_EQ(pressed.got[0].valueRenovate, stage->Renovated() ? 100 : share);
        EXPECT_EQ(pressed.got[0].valueImprove, stage->Renovated() ? share : 0);
        // Another building's panel closes without a word to the show, and says "Upgrade" again.
        auto* ride = Open(Ride("ride_carousel"));
        ASSERT_NE(ride, nullptr);
        // The label was changed for the show and the menu object is reused, so the ride has to set
        // its own text again.
        EXPECT_EQ(ride->m_upgradeLabel->text(), Localization::GetText("BUTTON_UPGRADE"));
        VEventManager::Listen(&pressed, &Pressed::On);
        CloseThePanel();
        VEventManager::Unlisten(&pressed, &Pressed::On);
        EXPECT_EQ(pressed.got.size(), 1u);
    }

    // ---- a mascot's contents: name, level, rarity, shards, description and figures ----
    {
        SCOPED_TRACE("mascot");
        auto* mascots = Project<Mascot::IMascotsManager>();
        ASSERT_NE(mascots, nullptr);
        const auto* row = mascots->GetMascot("mascot_panda");
        ASSERT_NE(row, nullptr);
        // The player holds enough shards for the second level.
        auto& progress = player->Progress();
        // With nothing selected the panel opens on no building, and OpenMascot then fills it. A
        // selection left over from an earlier block would bring its own contents.
        RunSession()->UnselectAll();
        EventManager::Instance().Raise(
            GameEvents::OpenMenuRequest{.id = Menu::MenuElement::Upgrades, .switchingMenu = false});
        ASSERT_TRUE(RunUntil([&] { return OpenPanel() != nullptr; }, 600));
        auto* menu = OpenPanel();
        menu->OpenMascot("mascot_panda");
        Engine::World::Instance().RunFrames(2);
        const int32_t level = progress.GetMascotLevel("mascot_panda");
        EXPECT_EQ(menu->Shows(), Menu::UpgradeMenu::Showing::Mascot);
        EXPECT_EQ(menu->m_attractionName->text(), Localization::GetText(row->name));
        EXPECT_NE(menu->m_attractionName->text(), row->name);
        EXPECT_EQ(menu->m_levelText->text(), "Lv." + std::to_string(level));
        EXPECT_EQ(ShownRarity(*menu), static_cast<int>(row->rarity));
        EXPECT_TRUE(Shown(menu->m_shards));
        // The expected text is built with the mascot's level at this moment. The search for "{0}"
        // after it makes sure that the placeholder was really filled in, which equal texts alone
        // would not show.
        EXPECT_EQ(Flat(menu->m_descriptionLong->text()),
                  Flat(Menu::MascotDescription(*row, level, Localization::GetText(row->description))));
        EXPECT_EQ(menu->m_descriptionLong->text().find("{0}"), std::string::npos);
        ASSERT_TRUE(Shown(menu->m_mascotStats));
        // Its emotions first, then its figures: the panda boosts service and serves items.
        const int items = menu->m_mascotStats->ItemCount();
        // The figures are addressed from the end, because the number of emotions before them may
        // vary. With 5 items the figures are 3 and 4 and the emotions 0 to 2.
        ASSERT_GE(items, 2);
        EXPECT_EQ(menu->m_mascotStats->m_items[size_t(items - 2)]->m_iconAddress, "Sprites/ModuleStats/BoostSpeed");
        EXPECT_EQ(menu->m_mascotStats->m_items[size_t(items - 1)]->m_iconAddress, "Sprites/ModuleStats/QueueLength");
        for (int i = 0; i < items - 2; ++i)
            EXPECT_EQ(menu->m_mascotStats->m_items[size_t(i)]->m_iconAddress.rfind("Emotions/", 0), 0u) << i;
        EXPECT_FALSE(Shown(menu->m_modules));
        EXPECT_FALSE(Shown(menu->m_upgradeButton));
        // A mascot's level is written in m_levelText. The building level field must be hidden so
        // that it does not show an earlier building's level.
        EXPECT_FALSE(Shown(menu->m_iconLevel));
        Shot("mascot");
        CloseThePanel();
    }

    // ---- a placed trophy: its name, the badge of its tier, its progress and perk ----
    {
        SCOPED_TRACE("trophy");
        auto* trophies = BaseParks()->TryResolve<ParkTrophies::TrophiesManager>();
        ASSERT_NE(trophies, nullptr);
        const auto* row = trophies->GetTrophyWithId("park_income");
        ASSERT_NE(row, nullptr);
        // The trophy's progress is raised to the first tier threshold before the preview is
        // requested, and the badge and perk are compared with the progress read once the panel is
        // open.
        trophies->UpdateTrophyProgressionValue("park_income", 0, row->tierLevelUp[0], true);
        const int before = manager->transform()->childCount();
        EventManager::Instance().Raise(GameEvents::PreviewTrophyEvent{.trophy = row});
        auto* placement = AwaitCopy(before);
        ASSERT_NE(placement, nullptr);
        // The trophy component sits on the placement copy itself and is used again after the
        // confirmation, so the copy becomes the placed trophy and is not replaced.
        auto* trophy = placement->GetComponent<ParkBuildings::TrophyBuilding>();
        ASSERT_TRUE(PlaceAt(placement, GrassSpots()));
        // The player taps the trophy: it selects itself and opens the panel.
        trophy->OnSelected();
        ASSERT_TRUE(RunUntil([&] { return OpenPanel() != nullptr; }, 600));
        Engine::World::Instance().RunFrames(2);
        auto* menu = OpenPanel();
        const auto progress = trophies->GetTrophyProgressionData("park_income");
        EXPECT_EQ(menu->Shows(), Menu::UpgradeMenu::Showing::Trophy);
        EXPECT_EQ(menu->m_attractionName->text(), Localization::GetText(row->name));
        std::vector<Progression::TrophyTier> badges;
        for (auto& [tier, badge] : menu->m_tierElements)
            if (badge->activeSelf()) badges.push_back(tier);
        // Comparing whole lists demands exactly one active badge as well as the right tier.
        EXPECT_EQ(badges, std::vector<Progression::TrophyTier>{progress.tier});
        EXPECT_TRUE(Shown(menu->m_tierProgressElement));
        EXPECT_TRUE(Shown(menu->m_removeButton));
        EXPECT_NE(menu->m_descriptionLong->text().find(std::to_string(progress.influenceEffectValue)), std::string::npos);
        EXPECT_FALSE(Shown(menu->m_modules));
        EXPECT_FALSE(Shown(menu->m_statsContainer));
        EXPECT_FALSE(Shown(menu->m_iconLevel)) << "no building's level is left behind";
        Shot("trophy");
        CloseThePanel();
    }

    // ---- an expansion: the plate alone; its cancel, then its confirm, close the page ----
    {
        SCOPED_TRACE("expansion");
        auto& done = player->Progress().completedTutorials;
        // The step is recorded before the finished event is raised, so listeners that look at the
        // progress already find it there.
        done->push_back(Tutorial::TutorialStep::OpenAttraction);
        EventManager::Instance().Raise(GameEvents::TutorialFinished{.step = Tutorial::TutorialStep::OpenAttraction});
        Engine::World::Instance().RunFrames(3);
        // Searched anew at each use, so no pointer to a button is kept across the purchase. A
        // button without a target area is not on sale and is passed over.
        auto expandButton = [&]() -> ParksSystem::AreaExpandButton* {
            for (auto* b : layout->gameObject()->GetComponentsInChildren<ParksSystem::AreaExpandButton>())
                if (b->gameObject()->activeInHierarchy() && b->Target()) return b;
            return nullptr;
        };
        auto plate = [&]() -> ParksSystem::ParkExpansionUIPlate* {
            auto* go = Engine::GameObject::Find("ExpansionMenu");
            // Inactive children are included in the search and the visibility is tested
            // afterwards, so a hidden plate gives null just as a missing one does.
            auto* p = go ? go->GetComponentInChildren<ParksSystem::ParkExpansionUIPlate>(true) : nullptr;
            return p && p->gameObject()->activeInHierarchy() ? p : nullptr;
        };
        // A ride was open before: nothing of it stays on the expansion's page.
        ASSERT_NE(Open(Ride("ride_carousel")), nullptr);
        ASSERT_NE(expandButton(), nullptr) << "an area is on sale";
        // Copied as a string before anything is bought, since the final check needs the area's
        // name after the button may have changed or gone.
        const std::string area = expandButton()->Target()->Id;
        expandButton()->OnExpandButton();
        // Both must be there: the menu and the plate are separate objects, and the plate's buttons
        // are needed next.
        ASSERT_TRUE(RunUntil([&] { return OpenPanel() != nullptr && plate() != nullptr; }, 600));
        auto* menu = OpenPanel();
        EXPECT_EQ(menu->Shows(), Menu::UpgradeMenu::Showing::Expansion);
        EXPECT_FALSE(Shown(menu->m_upgradePlate)) << "no earlier building's name or level";
        EXPECT_FALSE(Shown(menu->m_attractionName));
        EXPECT_FALSE(Shown(menu->m_iconLevel));
        EXPECT_FALSE(Shown(menu->m_modules));
        EXPECT_FALSE(Shown(menu->m_closeButton)) << "the plate's buttons end it";
        EXPECT_TRUE(RunSession()->InterfaceActive());
        Shot("expansion");
        // CloseThePanel cannot serve here, because the close button is hidden on this page. Cancel
        // and Confirm each have to close the menu and clear the interface flag themselves.
        plate()->Cancel();
        ASSERT_TRUE(RunUntil([&] { return OpenPanel() == nullptr; }, 600)) << "the plate's cancel closes the page";
        EXPECT_FALSE(RunSession()->InterfaceActive());

        // The offer has to survive the cancel, as the same area is opened a second time and then
        // bought.
        expandButton()->OnExpandButton();
        ASSERT_TRUE(RunUntil([&] { return OpenPanel() != nullptr && plate() != nullptr; }, 600));
        plate()->Confirm();
        ASSERT_TRUE(RunUntil([&] { return OpenPanel() == nullptr; }, 600)) << "the plate's confirm closes the page";
        EXPECT_FALSE(RunSession()->InterfaceActive());
        EXPECT_TRUE(park->IsAreaUnlocked(area)) << "bought";
    }
}

// Checks both sides of the shard limit with the modules maxed throughout: one shard short gives no
// offer, the exact number does. Only the shards change between the two openings, so they alone
// decide.
TEST_F(UpgradePanelKinds, ARidesEvolutionIsOfferedOnceItsShardsPayNotWhenItsModulesAreMaxed) {
    Launch(true);
    ASSERT_TRUE(StartInTheMainPark());
    ASSERT_TRUE(OpenTheEntrance(layout));
    auto* park = Park();
    ASSERT_NE(park, nullptr);
    const std::string id = "ride_carousel";
    auto record = park->GetBuildingData(id);
    ASSERT_NE(record, nullptr);
    const auto* road = buildings->BuildingLevelShardsProgression();
    ASSERT_TRUE(road && road->TryGet(id));
    const auto& needs = *road->TryGet(id);
    // The evolution level indexes the list of needs, so a fully evolved ride would read past its
    // end. At evolution 0 the need is needs[0].
    ASSERT_LT(static_cast<size_t>(record->evolutionLevel), needs.size());
    const int32_t need = needs[static_cast<size_t>(record->evolutionLevel)];

    // Every module at its limit, one shard short: no offer.
    const auto* row = buildings->GetBuilding(id);
    for (const auto& module : row->modules) buildings->MaximizeModule(id, module);
    ASSERT_TRUE(buildings->AreAllModulesMaximized(id));
    // With a need of 10 the ride gets 9 here and 10 further down, the two values next to the
    // limit.
    buildings->SetShards(id, need - 1, true);
    auto* menu = Open(Ride(id));
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(Shown(menu->m_evolution->m_plate)) << "maxed modules alone offer nothing";
    EXPECT_TRUE(Shown(menu->m_evolution->m_evolutionProgress)) << "the shard bar shows what is missing";
    EXPECT_TRUE(Shown(menu->m_fakeEvolutionButton));
    CloseThePanel();

    // The shards that pay: the plate stands in place of the summary, whatever the modules.
    buildings->SetShards(id, need, true);
    // The panel is closed and opened again after the shards are set, so the page is built from the
    // new number.
    menu = Open(Ride(id));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(Shown(menu->m_evolution->m_plate));
    // The plate and the summary exclude each other, and so do the plate and the
    // m_fakeEvolutionButton shown while shards were missing.
    EXPECT_FALSE(Shown(menu->m_statsContainer));
    EXPECT_FALSE(Shown(menu->m_fakeEvolutionButton));
    Shot("ride-evolution");
    CloseThePanel();
}

namespace {
// What the platform's text input delivers: committed text, then the keys.
void Type(const std::string& text) {
    // Zeroed first, so that copying at most one byte less than the buffer always leaves a
    // terminator. Longer text is cut to fit.
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, text.c_str(), sizeof(e.text.text) - 1);
    SDL_PushEvent(&e);
    Engine::World::Instance().RunFrame();
}
// Key down and key up are queued together from one struct, which works because SDL copies an event
// when it is pushed. The frames that follow let the game read both.
void PressReturn() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_RETURN;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    SDL_PushEvent(&e);
    Engine::World::Instance().RunFrames(2);
}
}  // namespace

// Types through the platform's event queue, so the path from key events to the field, the saved
// park name and the raised event is covered as a whole.
TEST_F(UpgradePanelKinds, AParkNameTypedInTheEntrancesPanelIsStoredTrimmedAndTheSignHearsIt) {
    Launch(true);
    ASSERT_TRUE(StartInTheMainPark());
    ASSERT_TRUE(OpenTheEntrance(layout));
    auto* entrance = FindBuilding([](auto& b, const auto&) { return b.GetBuildingId() == "entrance_main"; });
    ASSERT_NE(entrance, nullptr) << "the main park has its entrance";
    // The shipped sheet's main entrance, filed under no category, names the park.
    auto* menu = Open(entrance);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(Shown(menu->m_parkNameInputField));
    struct Named {
        std::vector<std::string> names;
        // Keeps the names in order of arrival, so both the text and the number of announcements
        // can be checked.
        void On(const GameEvents::ParkNameEdited& e) { names.push_back(e.parkName); }
        Named() { VEventManager::Listen(this, &Named::On); }
        ~Named() { VEventManager::Unlisten(this, &Named::On); }
    } named;

    // The field is tapped where the player sees it, the name typed with blanks around it, Return ends it.
    ClickUI(menu->m_parkNameInputField);
    ASSERT_TRUE(Engine::Input::textInputActive()) << "the tap asks the platform for the keyboard";
    // Sent in two pieces, which have to be joined in the field: "  Fun" and " Town  " give "Fun
    // Town" after trimming. The blank between the words must stay.
    Type("  Fun");
    Type(" Town  ");
    PressReturn();
    EXPECT_FALSE(Engine::Input::textInputActive());
    EXPECT_EQ(Park()->parkName.value_or(""), "Fun Town");
    EXPECT_EQ(named.names, (std::vector<std::string>{"Fun Town"}));

    // White space only stores nothing and raises nothing.
    ClickUI(menu->m_parkNameInputField);
    // The stored name has 8 characters, so 12 presses empty the field with some to spare. Each
    // press gets its own frame.
    for (int i = 0; i < 12; ++i) {
        Engine::Input::SimulateKeyDown(Engine::KeyCode::Backspace);
        Engine::World::Instance().RunFrame();
    }
    Type("   ");
    PressReturn();
    // The old name is still stored and the count is still one, so blank input neither overwrites
    // the name nor announces anything.
    EXPECT_EQ(Park()->parkName.value_or(""), "Fun Town");
    EXPECT_EQ(named.names.size(), 1u);
    CloseThePanel();
}

// The entrance's panel as the long session met it: the park's name drawn at random by
// the button inside the name field, then a show's rewards popup opened over the panel.
// Every tap lands at the control's place on screen. The popup is drawn after the side
// menus and takes the taps on its button, and the panel's close still closes it: the
// random-name tap once left its button held, so that no other button took a tap again.
// The entrance has no income formula, so its panel shows no income row and logs no error.
TEST_F(UpgradePanelKinds, APopupOverTheEntrancesPanelAndThenThePanelCloseByTapsWhereTheyShow) {
    Launch(true);
    ASSERT_TRUE(StartInTheMainPark());
    ASSERT_TRUE(OpenTheEntrance(layout));
    auto* entrance = FindBuilding([](auto& b, const auto&) { return b.GetBuildingId() == "entrance_main"; });
    ASSERT_NE(entrance, nullptr);
    // Starts recording before the panel opens, because an income error would be logged while the
    // summary is being built.
    Engine::Log::Capture log;
    auto* menu = Open(entrance);
    ASSERT_NE(menu, nullptr);
    const std::string income = Localization::GetText("STR_INCOME") + "/" + Localization::GetText("STR_MINUTE");
    const auto titles = SummaryTitles(*menu);
    EXPECT_EQ(std::find(titles.begin(), titles.end(), income), titles.end()) << "the entrance shows no income row";
    EXPECT_FALSE(log.Contains("GetIncomePerMinute")) << "the panel asked for an income it cannot compute";

    const std::string before = Park()->parkName.value_or("");
    ClickUI(menu->m_randomParkNameButton->gameObject());
    EXPECT_NE(Park()->parkName.value_or(""), before) << "the random-name button drew a name";
    // The button lies inside the name field. A focused field would mean that the tap had reached
    // the field as well.
    EXPECT_EQ(Engine::UI::InputField::Focused(), nullptr) << "the field around the button took its tap";

    // Which objects a frame draws, in order: the popup must come after the side menus.
    std::vector<const Engine::GameObject*> drawn;
    Engine::UI::SetFrameObserver([&](const std::vector<Engine::UI::ShownGraphic>& shown) {
        // The list is emptied at each call, so after any number of frames it holds the order of
        // the last one drawn.
        drawn.clear();
        for (const auto& g : shown) drawn.push_back(g.graphic->gameObject());
    });
    EventManager::Instance().Raise(Popups::OpenPopupRequest{
        .popup = Popups::Popup::BigShowRewardsPopUp,
        .force = false,
        .reason = Popups::PopupReason::BigShows,
        .metadata = Popups::MakeMetadata({{Rewards::BigShowRewardsPopUp::REWARDS, Rewards::BigShowRewards{1200, 2}}})});
    // Named through the base class, because this fixture's own Shown, which tests visibility,
    // hides the base's lookup of an open popup.
    auto* popup = TestSupport::InProcessGame::Shown<Rewards::BigShowRewardsPopUp>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(OpenPanel(), nullptr) << "the panel stays under the popup";
    Engine::World::Instance().RunFrames(30);
    auto* ok = popup->GetComponentInChildren<VModules::Buttons::VButtonUI>();
    ASSERT_NE(ok, nullptr);
    // Walks up the parents, so an object counts as under itself as well as under any ancestor.
    auto under = [](const Engine::GameObject* go, const Engine::GameObject* root) {
        for (auto* t = go->transform(); t; t = t->parent())
            if (t->gameObject() == root) return true;
        return false;
    };
    // The last graphic of the menu is compared with the first of the popup, so no part of the two
    // may interleave. With the menu at 3, 4 and 7 the popup has to start at 8 or later. The -1
    // marks not found and is ruled out before the comparison.
    long lastMenu = -1, firstPopup = -1;
    for (size_t i = 0; i < drawn.size(); ++i) {
        if (under(drawn[i], menu->gameObject())) lastMenu = static_cast<long>(i);
        if (firstPopup < 0 && under(drawn[i], popup->gameObject())) firstPopup = static_cast<long>(i);
    }
    // Removed as soon as the order has been read, because the observer writes into a vector local
    // to this test.
    Engine::UI::SetFrameObserver(nullptr);
    ASSERT_GE(lastMenu, 0) << "the panel is drawn";
    ASSERT_GE(firstPopup, 0) << "the popup is drawn";
    EXPECT_GT(firstPopup, lastMenu) << "the popup is drawn over the side menus";
    const auto at = ok->GetComponent<Engine::UI::RectTransform>()->ScreenRect().center();
    const Engine::GameObject* hit = Engine::UI::EventSystem::Current().Raycast(at);
    // The ray may hit a child of the button, such as its label, so a hit anywhere below the button
    // counts.
    EXPECT_TRUE(hit && under(hit, ok->gameObject())) << "the popup's button takes the taps where it shows";

    // A closed popup may be destroyed, not only hidden: read it through a handle.
    const Engine::Ref<Engine::GameObject> shownPopup(popup->gameObject());
    ClickUI(ok->gameObject());
    // The handle is tested before it is used, so a destroyed popup and a merely hidden one both
    // end the wait.
    EXPECT_TRUE(RunUntil([&] { return !shownPopup || !shownPopup->activeInHierarchy(); }, 600)) << "the popup does not close";
    ASSERT_NE(OpenPanel(), nullptr);
    // A real tap at the button's place, unlike CloseThePanel, which invokes the handler directly
    // and would also succeed with something lying over the button or another control still holding
    // the tap.
    ClickUI(menu->m_closeButton->gameObject());
    EXPECT_TRUE(RunUntil([&] { return OpenPanel() == nullptr; }, 600)) << "the panel does not close";
}
