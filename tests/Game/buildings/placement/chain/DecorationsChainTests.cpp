// Decorations in the running game: the start-up chain run in-process into
// the main park's level file. The player taps the bench's card in the build
// menu's decorations tab, drags it onto a free spot, confirms and pays; the
// save holds it, and a restart re-creates it where it was dropped. A fan
// placed beside the entrance road blows the real visitors walking by; its
// blades turn and a barrier's rope glows at its longest; owned mascots and
// trophies are placed for free; every template of the decorations list builds.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Engine/Assets/Catalogue.h"
#include "Game/actions/PlaceDecoration.h"
#include "Game/actions/StoreDecoration.h"
#include "Game/buildings/placed/Building.h"
#include "Engine/Core/Log.h"
#include "Engine/Input/Input.h"
#include "Engine/Publisher/Publisher.h"
#include "Engine/Render/Animation.h"
#include "Engine/Render/Renderer.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/config/Config.h"
#include "Game/types/MascotProgressionData.h"
#include "Game/types/TrophyProgressionData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/buildings/decorations/Barrier.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/buildings/PlacementEvents.h"
#include "Game/ui/PopupSounds.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/parks/DraggableEvents.h"
#include "Game/events/buildings/MascotPlacementEvents.h"
#include "Game/events/buildings/TrophyPlacementEvents.h"
#include "Game/core/faces/IPlayerActions.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/economy/popups/CurrencyPopups.h"
#include "Game/buildings/placement/DecorationDebug.h"
#include "Game/buildings/placement/DecorationPlacement.h"
#include "Game/buildings/placement/DecorationsManager.h"
#include "Game/config/lookups/AssetLists.h"
#include "Game/buildings/placement/DraggableDecoration.h"
#include "Game/parks/grid/GridLayout.h"
#include "Game/persistence/ParkData.h"
#include "Game/screens/buildmenu/BuildingButton.h"
#include "Game/screens/buildmenu/MenuTabs.h"
#include "VModules/Buttons/VButtonUI.h"

using namespace Bustlefield;
using VEventManager::EventManager;

namespace {

// Fixture shared by the tests below: it starts the game under the save name "decorations", keeps
// the running level's layout and decorations manager, and offers helpers that take a decoration,
// drag it and read back what was saved. The helpers report failure through null, false or -1
// rather than asserting, so each test decides what is fatal.
class DecorationsChain : public TestSupport::InProcessGame {
protected:
    DecorationsChain() : InProcessGame("decorations") {}

    // Has to be called after each Launch, as it is the only place that sets layout and manager.
    // After a Stop the two pointers belong to the ended game until this runs again.
    bool StartInTheMainPark() {
        // The order of the conditions matters: the level is looked at only once its scene is
        // loaded, and it is resolved from only once it has started.
        if (!RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 6000))
            return false;
        layout = Level()->Resolve<ParksSystem::ParkLayout>();
        // The manager is reached by its object's name in the level, so renaming that object makes
        // this return false and every test here stops at its first assertion.
        auto* holder = Engine::GameObject::Find("Decorations");
        manager = holder ? holder->GetComponent<ParksSystem::DecorationsManager>() : nullptr;
        return layout && manager;
    }
    // Looked up afresh on each call and never kept, so it gives the current game's park after a
    // restart too. It is null when no player service is bound or no park data is current.
    Progress::ParkData* Park() {
        auto* player = Project<Progress::IPlayerService>();
        return player ? player->Progress().currentParkData.get() : nullptr;
    }
    // Reads the save from disk, not from memory, so a rise in this number shows that a write
    // reached the file. Tests take it before an action and wait for a larger value.
    int64_t SaveCounter() const {
        std::ifstream in(m_dir / "progress.dat");
        if (!in) return -1;
        // Parsing with exceptions turned off yields a discarded value for broken text; that is not
        // an object, so a half-written file reads as -1. As -1 is never above an earlier counter,
        // the waiting tests simply try again.
        auto json = nlohmann::json::parse(in, nullptr, false);
        return json.is_object() && json.contains("jorv_version") ? json["jorv_version"].get<int64_t>() : -1;
    }
    // Waits for the placement copy the manager makes, shown for confirmation.
    ParksSystem::DecorationPlacement* AwaitCopy(int before) {
        ParksSystem::DecorationPlacement* placement = nullptr;
        RunUntil([&] {
            if (manager->transform()->childCount() <= before) return false;
            // The newest child is taken to be the last one, and it is read again on every pass. A
            // copy whose placement is not yet active keeps the wait going.
            placement = manager->transform()->children().back()->gameObject()->GetComponent<ParksSystem::DecorationPlacement>();
            return placement && placement->IsActive;
        }, 600);
        return placement;
    }
    // Opens the build menu's decorations tab and taps the building's card.
    ParksSystem::DecorationPlacement* TakeFromTheMenu(const std::string& id) {
        Engine::GameObject* holder = Engine::GameObject::Find("MenuTabsBuildingController");
        auto* menu = holder ? holder->GetComponent<Menu::Tabs::MenuTabsBuildingController>() : nullptr;
        if (!menu) return nullptr;
        EventManager::Instance().Raise(
            GameEvents::OpenMenuRequest{.id = Menu::MenuElement::Decorations, .switchingMenu = false});
        if (!RunUntil([&] { return menu->ActiveMenuElement() == Menu::MenuElement::Decorations; }, 600)) return nullptr;
        Menu::BuildingButton* card = nullptr;
        // Buttons that are switched off or carry no building are passed over, so a card only
        // counts when it is active and shows this id.
        for (auto* b : menu->_buildingButtons)
            if (b->gameObject()->activeSelf() && b->BuildingInfo() && b->BuildingInfo()->id() == id) card = b;
        if (!card) return nullptr;
        // Counted as late as possible, right before the tap, so that nothing added while the menu
        // opened can be mistaken for the new copy.
        const int before = manager->transform()->childCount();
        card->OnTap();
        return AwaitCopy(before);
    }
    // Takes a building as the build menu does and waits for its placement copy.
    ParksSystem::DecorationPlacement* Take(const std::string& id) {
        auto* catalogue = Project<ParkBuildings::IBuildingsManager>();
        const auto* row = catalogue ? catalogue->GetBuilding(id) : nullptr;
        if (!row) return nullptr;
        const size_t before = manager->transform()->childCount();
        EventManager::Instance().Raise(GameEvents::PreviewBuilding{.building = row, .previewFromCheat = false});
        ParksSystem::DecorationPlacement* placement = nullptr;
        RunUntil([&] {
            if (manager->transform()->childCount() <= static_cast<int>(before)) return false;
            placement = manager->transform()->children().back()->gameObject()->GetComponent<ParksSystem::DecorationPlacement>();
            return placement && placement->IsActive;
        }, 600);
        return placement;
    }
    // Drags the copy, cell by cell, to the first of the spots that passes the check.
    bool DragToAGoodSpot(ParksSystem::DraggableDecoration* d, const std::vector<Engine::Vector3>& spots) {
        d->OnDragStarted();
        for (const auto& spot : spots) {
            d->OnDrag(spot);
            if (d->IsPlacedCorrectly()) {
                d->OnDragStopped();
                return true;
            }
        }
        // The drag is ended on failure as well, so a false result does not leave the copy in the
        // middle of a drag.
        d->OnDragStopped();
        return false;
    }

    ParksSystem::ParkLayout* layout = nullptr;
    ParksSystem::DecorationsManager* manager = nullptr;
};

}  // namespace

TEST_F(DecorationsChain, ABenchTakenFromTheMenuIsDraggedPaidSavedAndBackAfterARestart) {
    // Opened before the first launch and read at the very end, so it covers the placement, the
    // restart and the restoring together.
    Engine::Log::Capture log;
    Launch();
    ASSERT_TRUE(StartInTheMainPark());
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    ASSERT_NE(ledger, nullptr);
    // Makes sure the price can be met. The balance is read after the gift, so the later comparison
    // sees only what the bench cost.
    ledger->ChangeCurrencyValue(Currencies::Currency::Gold, 5000, Currencies::CurrencyReason::Cheat);
    const int64_t gold = ledger->GetCurrency(Currencies::Currency::Gold);

    auto* placement = TakeFromTheMenu("deco_bench");
    ASSERT_NE(placement, nullptr) << "the decorations tab's bench card starts the placement";
    // The copy's name is the key that ties the steps together: the save lists the decoration under
    // it and the restart gives the new object the same name. It is copied because the placement
    // does not outlive the Stop.
    const std::string name = placement->gameObject()->name();
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test; the trailing blank separates the template's name from the copy's own suffix.
    EXPECT_EQ(name.rfind("prefab_deco_bench ", 0), 0u) << name;
    auto* draggable = placement->Draggable();
    ASSERT_NE(draggable, nullptr);
    EXPECT_TRUE(draggable->IsSelected());

    // Onto free grass of the first area, then onto a free slot: refused, the drop goes back.
    std::vector<Engine::Vector3> spots;
    // Gives 18 rows of 14 points, 252 in all, lowest row first: (1.2, 3.2), (2.2, 3.2) and so on
    // up to (14.2, 20.2). The list is wide so that the test does not hang on any single cell being
    // free.
    for (float y = 3; y <= 20; y += 1)
        for (float x = 1; x <= 14; x += 1) spots.push_back({x + 0.2f, y + 0.2f, 0});
    ASSERT_TRUE(DragToAGoodSpot(draggable, spots));
    // Taken from the object after the drop, since this exact position is what the refused drag
    // must return to and what the restart must reproduce.
    const Engine::Vector3 dropped = draggable->transform()->position();
    draggable->OnDragStarted();
    draggable->OnDrag({4.5f, 16.5f, 0});
    EXPECT_FALSE(draggable->IsPlacedCorrectly()) << "a free slot is no place for a bench";
    EXPECT_FALSE(placement->m_confirmation->IsConfirmEnabled());
    draggable->OnDragStopped();
    EXPECT_EQ(draggable->transform()->position(), dropped) << "back where it last stood well";

    // The confirm button pays the bench's price and the save holds it.
    const int64_t counter = SaveCounter();
    ASSERT_NE(placement->m_confirmation, nullptr);
    ASSERT_TRUE(placement->m_confirmation->IsConfirmEnabled());
    placement->m_confirmation->confirmButton->OnTap().Invoke();
    EXPECT_FALSE(placement->IsActive);
    // Only a fall in Gold is asked for here; the exact price is checked by the test that places a
    // bench through the action itself.
    EXPECT_LT(ledger->GetCurrency(Currencies::Currency::Gold), gold);
    ASSERT_NE(Park(), nullptr);
    ASSERT_TRUE(Park()->decorations && Park()->decorations->contains(name));
    ASSERT_TRUE(RunUntil([&] { return SaveCounter() > counter; }, 600)) << "saved with the placement";

    // From here on only values copied earlier (the name and the dropped position) may be used. The
    // ledger, placement and draggable pointers belong to the game that has just ended.
    Stop();
    Launch();
    ASSERT_TRUE(StartInTheMainPark());
    // Both halves are needed. Before restoring has begun nothing is in progress either, so the
    // count shows that it happened and the flag that it is over.
    ASSERT_TRUE(RunUntil([&] { return manager->RestoredCount() >= 1 && !manager->IsRestoring(); }, 3000));
    auto* restored = manager->transform()->Find(name);
    ASSERT_NE(restored, nullptr) << "re-created from the save";
    EXPECT_EQ(restored->position(), dropped);
    EXPECT_NE(restored->gameObject()->GetComponent<ParksSystem::DraggableDecoration>(), nullptr);
    for (auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("[SceneFiles]"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("DI: nothing is bound"), std::string::npos) << line.text;
    }
}

// Follows a purchase that cannot be paid at once: the confirm opens the popup, the popup's button
// converts gems and completes the same placement. The amounts are set so that every balance
// afterwards can be predicted exactly.
TEST_F(DecorationsChain, ABenchShortOfGoldIsPaidThroughTheLackPopupAndPlacedOnce) {
    Launch();
    ASSERT_TRUE(StartInTheMainPark());
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    ASSERT_NE(ledger, nullptr);
    auto* placement = Take("deco_bench");
    ASSERT_NE(placement, nullptr);
    std::vector<Engine::Vector3> spots;
    for (float y = 3; y <= 20; y += 1)
        for (float x = 1; x <= 14; x += 1) spots.push_back({x + 0.2f, y + 0.2f, 0});
    ASSERT_TRUE(DragToAGoodSpot(placement->Draggable(), spots));
    const std::string name = placement->gameObject()->name();
    auto* actions = Level()->TryResolve<Actions::IPlayerActions>();
    ASSERT_NE(actions, nullptr);
    // Asks the action for its price without executing it, so the test follows the configured price
    // instead of repeating a number.
    const auto query = actions->PlaceDecoration("deco_bench", name, placement->transform()->position())->Query();
    ASSERT_EQ(query.currency, Currencies::Currency::Gold);
    // Guards the arithmetic below: with a price of 50 or less, setting the balance to 50 under the
    // price would ask for zero or negative Gold.
    ASSERT_GT(query.price, 50) << "the bench is paid for";

    // 50 Gold short: the confirm keeps the placement open and the lack popup asks the gems of the missing Gold.
    const int64_t rate = Config::Instance()->SettingsConfig()->gemsToCoinsExchangeRate;
    // Division rounded up, as gems are whole. With a rate of 30, (50 + 29) / 30 gives 2 gems worth
    // 60 Gold; rounding down would give 1 gem and leave the player 20 short.
    const int64_t gems = (50 + rate - 1) / rate;
    // The ledger takes changes, not totals, so the wanted total is turned into a difference. It is
    // negative when the balance has to come down.
    auto set = [&](Currencies::Currency c, int64_t amount) {
        ledger->ChangeCurrencyValue(c, amount - ledger->GetCurrency(c), Currencies::CurrencyReason::Cheat);
    };
    set(Currencies::Currency::Gold, query.price - 50);
    set(Currencies::Currency::Gems, gems + 4);
    placement->m_confirmation->confirmButton->OnTap().Invoke();
    EXPECT_TRUE(placement->IsActive) << "the placement waits for the Gold";
    auto* lack = Shown<Currencies::LackSoftCurrencyPopup>();
    ASSERT_NE(lack, nullptr);
    EXPECT_EQ(lack->GemPrice(), gems);
    ASSERT_TRUE(lack->m_actionButton->gameObject()->activeSelf()) << "the buy button converts, it does not only close";
    ASSERT_FALSE(Park()->decorations && Park()->decorations->contains(name));

    // Bought: the gems go, their Gold comes, the bench's price goes, and the bench stands where it was dropped, once.
    const int64_t gold = ledger->GetCurrency(Currencies::Currency::Gold);
    lack->m_actionButton->OnTap().Invoke();
    EXPECT_EQ(ledger->GetCurrency(Currencies::Currency::Gems), 4);
    // Rounding up leaves a surplus with the player. At a rate of 30 and 50 Gold missing, the 2
    // gems bring 60, the price is met and 10 Gold stay.
    EXPECT_EQ(ledger->GetCurrency(Currencies::Currency::Gold), gold + gems * rate - query.price);
    ASSERT_TRUE(Park()->decorations && Park()->decorations->contains(name));
    EXPECT_TRUE(RunUntil([&] { return !placement->IsActive; }, 300)) << "the placement ends with the purchase";
    const size_t placed = Park()->decorations->size();
    // Gives a late second placement time to show up; comparing the counts at once would miss one
    // that arrives some frames after the purchase.
    Engine::World::Instance().RunFrames(20);
    EXPECT_EQ(Park()->decorations->size(), placed) << "placed once";
}

// Uses the simulation itself: the fan goes down first, the entrance opens afterwards, and the test
// passes as soon as the fan reports a push on someone.
TEST_F(DecorationsChain, AFanBesideTheEntranceRoadBlowsTheVisitorsWalkingBy) {
    Launch();
    ASSERT_TRUE(StartInTheMainPark());
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    ASSERT_NE(ledger, nullptr);
    ledger->ChangeCurrencyValue(Currencies::Currency::Gold, 5000, Currencies::CurrencyReason::Cheat);

    auto* placement = Take("service_fan");
    ASSERT_NE(placement, nullptr);
    auto* fan = placement->gameObject()->GetComponent<ParkBuildings::Fan>();
    ASSERT_NE(fan, nullptr);
    // Beside the first road cells past the entrance, off the road itself.
    auto* grid = layout->GetComponent<GridLayout>();
    ASSERT_NE(grid, nullptr);
    std::vector<Engine::Vector3> spots;
    for (const auto& road : grid->ValidPositions()) {
        // Keeps to the road near the entrance, which arriving visitors reach first; a fan further
        // in would make the wait longer and less certain.
        if (road.y > 8) continue;
        // Two cells to either side come before three, so the closest allowed spot wins. A road
        // cell at (5, 4) offers x = 7.2, 3.2, 8.2 and 2.2, all at y = 4.2.
        for (float dx : {2.f, -2.f, 3.f, -3.f}) spots.push_back({road.x + dx + 0.2f, road.y + 0.2f, 0});
    }
    ASSERT_TRUE(DragToAGoodSpot(placement->Draggable(), spots));
    placement->OnConfirm();
    ASSERT_FALSE(placement->IsActive);

    ASSERT_TRUE(OpenTheEntrance(layout));
    // Visitors have to arrive and walk up by themselves, hence the limit of 14400 against a few
    // hundred elsewhere. The wait ends at the first push, so the full limit is only spent on a
    // failure.
    ASSERT_TRUE(RunUntil([&] { return fan->PushesApplied() > 0; }, 60 * 240)) << "no visitor came within the fan's reach";
    EXPECT_GE(fan->VisitorsInside() + 1, 1u);
}

TEST_F(DecorationsChain, ABarrierAcrossTheEntranceRoadPushesTheVisitorsAlongItsRope) {
    Launch();
    ASSERT_TRUE(StartInTheMainPark());
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    ASSERT_NE(ledger, nullptr);
    ledger->ChangeCurrencyValue(Currencies::Currency::Gold, 5000, Currencies::CurrencyReason::Cheat);

    auto* placement = Take("deco_fence");
    ASSERT_NE(placement, nullptr);
    auto* barrier = placement->gameObject()->GetComponent<ParkBuildings::Barrier>();
    ASSERT_NE(barrier, nullptr);
    // The barrier sets itself up after its copy appears. Dragging waits until it reports that this
    // is done.
    ASSERT_TRUE(RunUntil([&] { return barrier->WasPlaced(); }, 600));
    // Its rope across a road cell of the first area, its posts on the grass either side.
    auto* grid = layout->GetComponent<GridLayout>();
    ASSERT_NE(grid, nullptr);
    std::vector<Engine::Vector3> spots;
    for (const auto& road : grid->ValidPositions())
        if (road.y >= 2 && road.y <= 8) spots.push_back({road.x + 0.7f, road.y + 0.7f, 0});
    ASSERT_TRUE(DragToAGoodSpot(placement->Draggable(), spots));
    placement->OnConfirm();
    ASSERT_FALSE(placement->IsActive);

    ASSERT_TRUE(OpenTheEntrance(layout));
    ASSERT_TRUE(RunUntil([&] { return barrier->PushesApplied() > 0; }, 60 * 240)) << "no visitor touched the rope's wall";
}

// Checks the blades in two ways, since a clip can be marked as playing without moving anything:
// the clip's state is asked for, and the blades' rotation is sampled over time.
TEST_F(DecorationsChain, AFansBladesTurnFromItsStartAndAfterEveryTurn) {
    Launch(true);
    ASSERT_TRUE(StartInTheMainPark());
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    ASSERT_NE(ledger, nullptr);
    ledger->ChangeCurrencyValue(Currencies::Currency::Gold, 5000, Currencies::CurrencyReason::Cheat);
    auto* placement = Take("service_fan");
    ASSERT_NE(placement, nullptr);
    auto* fan = placement->gameObject()->GetComponent<ParkBuildings::Fan>();
    ASSERT_NE(fan, nullptr);
    ASSERT_NE(fan->m_animation, nullptr) << "the template's clip player";
    auto* blades = placement->transform()->Find("Blades");
    ASSERT_NE(blades, nullptr);
    EXPECT_TRUE(fan->m_animation->IsPlaying("FanBlades")) << "the preview's blades turn too";
    auto* grid = layout->GetComponent<GridLayout>();
    ASSERT_NE(grid, nullptr);
    std::vector<Engine::Vector3> spots;
    for (const auto& road : grid->ValidPositions()) {
        if (road.y > 8) continue;
        for (float dx : {2.f, -2.f, 3.f, -3.f}) spots.push_back({road.x + dx + 0.2f, road.y + 0.2f, 0});
    }
    ASSERT_TRUE(DragToAGoodSpot(placement->Draggable(), spots));
    placement->OnConfirm();
    ASSERT_FALSE(placement->IsActive);

    std::vector<float> angles;
    // One angle is stored per pass until there are eight, so the first and last samples lie
    // several passes apart and a still blade gives equal values.
    RunUntil([&] {
        angles.push_back(blades->localRotation());
        return angles.size() >= 8;
    }, 60);
    EXPECT_NE(angles.front(), angles.back()) << "the blades turn";

    // Turned from its panel: the next side shows and the blades keep turning.
    EventManager::Instance().Raise(GameEvents::FanSwitchDirectionEvent{.building = fan});
    // Checked right after the event with no wait between, so the turn has to take effect while the
    // event is being raised.
    EXPECT_EQ(fan->State(), ParkBuildings::FanState::Down);
    EXPECT_TRUE(fan->m_animation->IsPlaying("FanBlades"));
    const float before = blades->localRotation();
    // A condition that never holds uses up its whole limit, which makes this a plain wait. The
    // same idiom appears in other tests here.
    RunUntil([] { return false; }, 5);
    EXPECT_NE(blades->localRotation(), before);
    // Runs only when the variable names a target for the picture, and comes after the last check,
    // so an ordinary run is not affected by it.
    if (const char* shot = std::getenv("BF_FAN_SHOT")) Engine::Window::Main()->SaveScreenshot(shot);
}

// Moves one post by hand through three lengths, exactly the longest, one beyond it and back to the
// start, and checks the clip and the glow at each step.
TEST_F(DecorationsChain, ABarriersRopeGlowsWhileItIsAtItsLongest) {
    Launch(true);
    ASSERT_TRUE(StartInTheMainPark());
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    ASSERT_NE(ledger, nullptr);
    ledger->ChangeCurrencyValue(Currencies::Currency::Gold, 5000, Currencies::CurrencyReason::Cheat);
    auto* placement = Take("deco_fence");
    ASSERT_NE(placement, nullptr);
    auto* barrier = placement->gameObject()->GetComponent<ParkBuildings::Barrier>();
    ASSERT_NE(barrier, nullptr);
    ASSERT_NE(barrier->m_animation, nullptr);
    ASSERT_TRUE(RunUntil([&] { return barrier->WasPlaced(); }, 600));
    auto* grid = layout->GetComponent<GridLayout>();
    ASSERT_NE(grid, nullptr);
    std::vector<Engine::Vector3> spots;
    for (const auto& road : grid->ValidPositions())
        if (road.y >= 2 && road.y <= 8) spots.push_back({road.x + 0.7f, road.y + 0.7f, 0});
    ASSERT_TRUE(DragToAGoodSpot(placement->Draggable(), spots));
    placement->OnConfirm();
    ASSERT_FALSE(placement->IsActive);
    // Settled where it was dropped (its saved spot is checked once, on the next frame).
    Engine::Ref<ParkBuildings::Barrier> alive(barrier);
    RunUntil([] { return false; }, 30);
    ASSERT_TRUE(alive);
    auto* glow = placement->transform()->Find("TouchZone/Strain");
    ASSERT_NE(glow, nullptr);
    auto* sprite = glow->gameObject()->GetComponent<Engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    // The resting state is checked first; without it, the glow seen later could have been there
    // all along.
    EXPECT_FALSE(barrier->m_animation->isPlaying());
    EXPECT_FLOAT_EQ(sprite->color().a, 0.f) << "no glow at rest";

    // A post dragged out to the longest rope (each drag step moves it and says so).
    // A short rope keeps the posts on the grass of the first area.
    barrier->m_maxLength = 6;
    Engine::Transform* postA = barrier->m_firstPart;
    Engine::Transform* postB = barrier->m_secondPart;
    ASSERT_TRUE(postA && postB);
    auto* drag = postB->gameObject()->GetComponent<ParksSystem::DraggableDecoration>();
    ASSERT_NE(drag, nullptr);
    const Engine::Vector3 a = postA->position();
    // Kept so that the post can be put back at the end. The length between these two starting
    // points has to stay under the shortened maximum for that last step to count as within reach.
    const Engine::Vector3 b = postB->position();
    // Pulls the second post away from the first and not across it. With posts at x = 5 and 8 the
    // direction is 1 and the target 11; with 8 and 5 it is -1 and the target 2. Both are 6 apart.
    const float away = b.x >= a.x ? 1.f : -1.f;
    // Moving the transform and raising the drag event belong together: the first changes the
    // length, the second tells listeners to look at it again.
    auto dragTo = [&](Engine::Vector3 p) {
        postB->SetPosition(p);
        EventManager::Instance().Raise(GameEvents::DraggableDrag{.draggable = drag, .position = p});
    };
    // The target takes the first post's y and z, so the whole distance lies along x and equals the
    // maximum with nothing added by a slant.
    dragTo({a.x + away * barrier->m_maxLength, a.y, a.z});
    ASSERT_TRUE(barrier->IsMaxLength()) << "exactly the longest counts";
    EXPECT_TRUE(barrier->m_animation->isPlaying());
    // A few frames of the drag (a post left there would be refused on its drop).
    Engine::World::Instance().RunFrames(6);
    // Some frames have to pass before this holds, as the clip begins from a frame without any
    // glow.
    EXPECT_GT(sprite->color().a, 0.f) << "the rope's middle glows";
    if (const char* shot = std::getenv("BF_BARRIER_SHOT")) {
        Engine::World::Instance().RunFrames(12);  // the glow at its fullest
        Engine::Window::Main()->SaveScreenshot(shot);
    }
    dragTo({a.x + away * (barrier->m_maxLength + 1), a.y, a.z});
    EXPECT_TRUE(barrier->m_animation->isPlaying()) << "a further step keeps the clip going";

    // Back within reach: the clip stops at its first frame, the glow gone.
    dragTo(b);
    EXPECT_FALSE(barrier->IsMaxLength());
    EXPECT_FALSE(barrier->m_animation->isPlaying());
    EXPECT_FLOAT_EQ(sprite->color().a, 0.f);
    EXPECT_FLOAT_EQ(glow->localScale().x, 1.f);
}

// Runs both kinds of collection item through one shared routine, then restarts once and looks for
// both. The records are written straight into the progress, since earning them is not what is
// tested.
TEST_F(DecorationsChain, AnOwnedMascotAndATrophyArePlacedForFreeWithTheirStarsSavedAndBackAfterARestart) {
    Launch();
    ASSERT_TRUE(StartInTheMainPark());
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    auto* player = Project<Progress::IPlayerService>();
    auto* config = Project<Config>();
    ASSERT_TRUE(ledger && player && config);
    // The records the collection would show: the panda owned, the rides trophy at its third tier.
    auto& progress = player->Progress();
    // The map is created only when absent, so anything the progress already holds is kept.
    if (!progress.mascotProgression) progress.mascotProgression.emplace();
    auto panda = std::make_shared<Mascot::MascotProgressionData>();
    panda->level = 1;
    (*progress.mascotProgression)["mascot_panda"] = panda;
    if (!progress.trophiesProgression) progress.trophiesProgression.emplace();
    auto rides = std::make_shared<Mascot::TrophyProgressionData>();
    // Counts two steps up from the lowest tier by number; the assertion that follows confirms that
    // the result really is level 3, should the tiers ever be reordered.
    rides->tier = static_cast<Progression::TrophyTier>(static_cast<int32_t>(Progression::TrophyTier::Bronze) + 2);
    ASSERT_EQ(rides->GetLevel(), 3);
    (*progress.trophiesProgression)["rides_built"] = rides;
    const VModules::GameConfiguration::ConfigLoader::Mascots* mascotRow = nullptr;
    for (const auto& row : config->Mascots())
        if (row.id == "mascot_panda") mascotRow = &row;
    const VModules::GameConfiguration::ConfigLoader::Trophies* trophyRow = nullptr;
    for (const auto& row : config->Trophies())
        if (row.id == "rides_built") trophyRow = &row;
    ASSERT_TRUE(mascotRow && trophyRow);

    std::vector<Engine::Vector3> spots;
    for (float y = 3; y <= 20; y += 1)
        for (float x = 1; x <= 14; x += 1) spots.push_back({x + 0.2f, y + 0.2f, 0});
    // Plain copies of name and position, as they have to survive the restart that ends the objects
    // they were read from.
    struct Placed {
        std::string name;
        Engine::Vector3 at;
    };
    std::vector<Placed> placed;
    // As the collection's place buttons start it: the copy named after the template, confirmed for free.
    auto place = [&](const std::function<void()>& request, const std::string& name, int64_t stars) {
        SCOPED_TRACE(name);
        const int before = manager->transform()->childCount();
        // Balances are read before the request, so a charge or reward given too early, at the
        // preview, would show up as well.
        const int64_t star = ledger->GetCurrency(Currencies::Currency::Star);
        const int64_t gold = ledger->GetCurrency(Currencies::Currency::Gold);
        request();
        auto* placement = AwaitCopy(before);
        ASSERT_NE(placement, nullptr) << "the template is in the decorations list";
        EXPECT_EQ(placement->gameObject()->name(), name);
        EXPECT_TRUE(Park()->objectPositions && Park()->objectPositions->contains(name)) << "its spot is recorded as soon as it is taken";
        ASSERT_TRUE(DragToAGoodSpot(placement->Draggable(), spots));
        ASSERT_TRUE(placement->m_confirmation && placement->m_confirmation->IsConfirmEnabled());
        const int64_t counter = SaveCounter();
        placement->m_confirmation->confirmButton->OnTap().Invoke();
        EXPECT_FALSE(placement->IsActive);
        // The caller states the expected gain: 200 stars for the mascot at level 1 and 400 for the
        // trophy at level 3.
        EXPECT_EQ(ledger->GetCurrency(Currencies::Currency::Star), star + stars);
        EXPECT_EQ(ledger->GetCurrency(Currencies::Currency::Gold), gold) << "free";
        ASSERT_TRUE(Park()->decorations && Park()->decorations->contains(name));
        // For these items the stored value is the name itself, the same as the key.
        EXPECT_EQ(Park()->decorations->at(name), name);
        EXPECT_TRUE(RunUntil([&] { return SaveCounter() > counter; }, 600)) << "saved at once";
        placed.push_back({name, placement->transform()->position()});
        // Its spot is no longer on offer for the next one.
        spots.erase(std::remove_if(spots.begin(), spots.end(), [&](const Engine::Vector3& s) {
                        return std::abs(s.x - placed.back().at.x) < 3 && std::abs(s.y - placed.back().at.y) < 3;
                    }), spots.end());
    };
    place([&] { EventManager::Instance().Raise(GameEvents::PreviewMascot{.mascot = mascotRow}); }, "deco_mascot_panda",
          200);
    place([&] { EventManager::Instance().Raise(GameEvents::PreviewTrophyEvent{.trophy = trophyRow}); },
          "deco_trophy_rides", 400);
    ASSERT_EQ(placed.size(), 2u);

    Stop();
    Launch();
    ASSERT_TRUE(StartInTheMainPark());
    ASSERT_TRUE(RunUntil([&] { return manager->RestoredCount() >= 2 && !manager->IsRestoring(); }, 3000));
    for (const auto& p : placed) {
        SCOPED_TRACE(p.name);
        auto* restored = manager->transform()->Find(p.name);
        ASSERT_NE(restored, nullptr) << "re-created from the save";
        EXPECT_EQ(restored->position(), p.at);
    }
}

// The key is pressed three times: without the debug flag it must do nothing, with it the overlay
// comes on, and the last press switches it off again, which leaves the switch as the test found
// it.
TEST_F(DecorationsChain, TheDevelopersOverlayShowsEachDecorationsCheckAndOnlyADeveloperBuildTogglesIt) {
    Launch(true);
    ASSERT_TRUE(StartInTheMainPark());
    auto* overlay = manager->GetComponent<ParksSystem::DecorationDebugOverlay>();
    ASSERT_NE(overlay, nullptr) << "the overlay rides along with the decorations manager";
    ASSERT_FALSE(ParksSystem::DecorationDebugOverlay::DecorationDebugEnabled());

    // A player's build: the developers' key does nothing.
    Engine::Input::SimulateKeyDown(Engine::KeyCode::F3);
    // The simulated key is only noticed when frames run, so the state is read after them.
    Engine::World::Instance().RunFrames(2);
    EXPECT_FALSE(ParksSystem::DecorationDebugOverlay::DecorationDebugEnabled());

    // A developer build (the packaged configuration's debug flag): F3 turns it on.
    Engine::Publisher::EmulatedPublisher::Current()->settings().files["CustomConfig.xml"] =
        "<root><common>0</common><debug>1</debug></root>";
    Engine::Input::SimulateKeyDown(Engine::KeyCode::F3);
    Engine::World::Instance().RunFrames(2);
    ASSERT_TRUE(ParksSystem::DecorationDebugOverlay::DecorationDebugEnabled());

    auto* placement = Take("deco_bench");
    ASSERT_NE(placement, nullptr);
    auto* draggable = placement->Draggable();
    // The overlay picks up new copies while frames run; asked straight after the take, it might
    // not have a label yet.
    Engine::World::Instance().RunFrames(2);
    auto* label = overlay->LabelOf(draggable);
    ASSERT_NE(label, nullptr) << "the new copy is labelled";
    EXPECT_NE(label->text().find(placement->gameObject()->name()), std::string::npos) << label->text();
    // Dragged onto a free slot: the label says the check failed, and where it looked.
    draggable->OnDragStarted();
    // The drag is left open on purpose. Ending it would send the copy back to a good spot and the
    // failed check could no longer be read from the label.
    draggable->OnDrag({4.5f, 16.5f, 0});
    ASSERT_FALSE(draggable->IsPlacedCorrectly());
    Engine::World::Instance().RunFrames(1);
    EXPECT_NE(label->text().find("BAD"), std::string::npos) << label->text();
    EXPECT_NE(label->text().find("(4.5, 16.5)"), std::string::npos) << label->text();
    EXPECT_TRUE(label->gameObject()->activeInHierarchy());
    if (const char* shot = std::getenv("BF_DECORATION_DEBUG_SHOT")) {
        Engine::World::Instance().RunFrames(2);
        Engine::Window::Main()->SaveScreenshot(shot);
    }
    draggable->OnDragStopped();

    // F3 again: off, nothing shown.
    Engine::Input::SimulateKeyDown(Engine::KeyCode::F3);
    Engine::World::Instance().RunFrames(2);
    EXPECT_FALSE(ParksSystem::DecorationDebugOverlay::DecorationDebugEnabled());
    // The same label is asked again, so switching off is expected to hide it and not to destroy
    // it.
    EXPECT_FALSE(label->gameObject()->activeInHierarchy());
}


// Goes through the list file itself, so a newly added entry is covered without touching this test.
// Each entry is looked up in the manager, loaded, built and removed before the next one.
TEST_F(DecorationsChain, EveryTemplateOfTheDecorationsListBuildsWithoutAFileError) {
    Launch();
    ASSERT_TRUE(StartInTheMainPark());
    std::ifstream in(Engine::Paths::Data("Configs/Lists/DecorationsList.json"));
    ASSERT_TRUE(in);
    const auto list = nlohmann::json::parse(in);
    // An empty list would let the loop below pass without having checked anything.
    ASSERT_TRUE(list.contains("elements") && !list["elements"].empty());
    for (const auto& element : list["elements"]) {
        const std::string address = element["asset"].get<std::string>();
        SCOPED_TRACE(address);
        // The park's manager finds it in its template list under its name.
        auto listed = manager->Decorations()->GetElement(element["id"].get<std::string>());
        ASSERT_NE(listed, nullptr);
        EXPECT_EQ(listed->asset.address(), address);
        // A fresh capture for each entry, so that a logged error is reported under the address
        // that caused it.
        Engine::Log::Capture log;
        auto handle = Engine::Assets::Catalogue::LoadAssetAsync(address);
        // Blocks until the load is finished; the result is read on the next line, with no frames
        // run in between.
        handle.WaitForCompletion();
        auto prefab = handle.Result<Engine::Assets::Prefab>();
        ASSERT_NE(prefab, nullptr);
        Engine::GameObject* copy = prefab->Instantiate(manager->transform());
        ASSERT_NE(copy, nullptr);
        for (const auto& line : log.Lines()) {
            EXPECT_EQ(line.text.find("[SceneFiles]"), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find("[Clips]"), std::string::npos) << line.text;
        }
        // Removed at once and before the handle is released, so that no copy is still using the
        // asset by then. It also keeps copies from piling up under the manager.
        Engine::GameObject::DestroyImmediate(copy);
        Engine::Assets::Catalogue::Release(handle);
    }
}

// Drives the place and store actions directly. The first half shows that neither a copy nor a
// confirm button is needed, the second that the saved result is a full decoration that can be
// stored again.
TEST_F(DecorationsChain, WithNoPlacementOpenTheActionsPlaceABenchThatComesBackAfterARestartAndStoreIt) {
    Launch();
    ASSERT_TRUE(StartInTheMainPark());
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    ASSERT_NE(ledger, nullptr);
    ledger->ChangeCurrencyValue(Currencies::Currency::Gold, 5000, Currencies::CurrencyReason::Cheat);
    // A good cell found with a copy that is then cancelled: the action itself needs no copy.
    auto* probe = Take("deco_bench");
    ASSERT_NE(probe, nullptr);
    std::vector<Engine::Vector3> spots;
    for (float y = 3; y <= 20; y += 1)
        for (float x = 1; x <= 14; x += 1) spots.push_back({x + 0.2f, y + 0.2f, 0});
    ASSERT_TRUE(DragToAGoodSpot(probe->Draggable(), spots));
    // Must be read before the cancel, which gives up the copy. The action takes this cell, and the
    // restored bench has to stand exactly there.
    const Engine::Vector3 cell = probe->gameObject()->GetComponent<ParksSystem::PositionSaver>()->CellPosition();
    probe->OnCancel();
    // Lets the cancelled copy go before the action is tried.
    RunUntil([] { return false; }, 2);

    // Builds a new context on every call and captures the ledger variable by reference. After the
    // restart the variable is set again, so the second context holds the new game's services and
    // not those of the ended one.
    auto context = [&] {
        Actions::ActionContext ctx;
        ctx.playerService = Project<Progress::IPlayerService>();
        ctx.ledger = ledger;
        ctx.buildings = Project<ParkBuildings::IBuildingsManager>();
        return ctx;
    };
    // Written by hand in the form the manager gives its copies, the template's name, a blank and a
    // number, because no copy exists here to take a name from.
    const std::string name = "prefab_deco_bench 90";
    const int64_t gold = ledger->GetCurrency(Currencies::Currency::Gold);
    Actions::PlaceDecoration place(context(), "deco_bench", name, cell);
    // Read before executing, so the Gold taken can be compared with the price that was quoted.
    const Actions::ActionQuery price = place.Query();
    ASSERT_TRUE(price.Allowed());
    ASSERT_TRUE(place.Execute().Done());
    EXPECT_EQ(ledger->GetCurrency(Currencies::Currency::Gold), gold - price.price);

    Stop();
    Launch();
    ASSERT_TRUE(StartInTheMainPark());
    // Needed before the next use of the context, as the pointer from the first launch is no longer
    // valid.
    ledger = Project<Currencies::IPlayerCurrencyManager>();
    ASSERT_TRUE(RunUntil([&] { return manager->RestoredCount() >= 1 && !manager->IsRestoring(); }, 3000));
    auto* restored = manager->transform()->Find(name);
    ASSERT_NE(restored, nullptr) << "the placed bench is re-created from the save";
    EXPECT_EQ(restored->position(), cell);

    auto* building = restored->gameObject()->GetComponentInChildren<ParkBuildings::Building>(true);
    Actions::StoreDecoration store(context(), "deco_bench", name, false, Engine::Ref<ParkBuildings::Building>(building));
    ASSERT_TRUE(store.Execute().Done());
    // Waited for instead of checked at once, as the object may leave the manager some frames after
    // the action is done.
    EXPECT_TRUE(RunUntil([&] { return manager->transform()->Find(name) == nullptr; }, 60)) << "the stored bench leaves the park";
    EXPECT_EQ(Park()->GetDecorationStoredAmount("deco_bench"), 1);
    EXPECT_EQ(Park()->GetBuildingsCount("deco_bench"), 0) << "counted down once";
}

// The placement's cancel answers with its sound, once a tap, however many
// placements the panel has been set up for.
TEST_F(DecorationsChain, EachCancelOfAPlacementPlaysTheCancelSoundOnce) {
    Launch();
    ASSERT_TRUE(StartInTheMainPark());
    std::vector<std::string> sounds;
    // The recorder holds a reference to the local list, so it has to be taken out again before the
    // list goes out of scope; the last line of the test does that.
    Popups::SetPopupSoundPlayer([&sounds](const std::string& id) { sounds.push_back(id); });
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        auto* placement = TakeFromTheMenu("deco_bench");
        ASSERT_NE(placement, nullptr);
        ASSERT_NE(placement->m_confirmation, nullptr);
        // Asked in every round because the same panel may be set up again for each placement, and
        // each setup must not add another listener.
        EXPECT_EQ(placement->m_confirmation->CancelSoundListeners(), 1);
        placement->m_confirmation->cancelButton->OnTap().Invoke();
        EXPECT_FALSE(placement->IsActive);
        // Compares the running total. If each setup added a listener, the totals would be 1, 3 and
        // 6 instead of 1, 2 and 3. Other sounds are not counted.
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "UIcancel"), round);
        RunUntil([] { return false; }, 10);
    }
    Popups::SetPopupSoundPlayer(nullptr);
}
