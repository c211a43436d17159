// A mascot in the running game: the start-up chain run in-process into the
// main park. The panda the player owns is placed from the collection's road
// (the place-mascot intent), dragged beside the entrance road and confirmed;
// the real visitors walking by are served by it: they wear its hat, carry its
// hand object and are happier, each once. Removing it saves and lets it be
// placed again. The panda plays its idle clip and its action clip while
// visitors stand in its aura. The ghost, which makes visitors wait and serves
// one a turn, draws them from its whole influence area and serves each as it
// touches it, with its effect landing on the next action cycle. Dragged, a
// mascot is refused where it would hold visitors at a ride's queue mouth: over
// it, or for the ghost anywhere its attraction covers it.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "Engine/Core/World.h"
#include "Engine/Input/MouseEvents.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Window/Window.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Animation.h"
#include "Game/actions/ActionContext.h"
#include "Game/buildings/attractions/Attraction.h"
#include "Game/buildings/mascots/Mascot.h"
#include "Game/buildings/Boosts.h"
#include "Game/services/sceneutils/EffectAura.h"
#include "Game/buildings/removal/RemoveAttractionPopup.h"
#include "Game/buildings/placement/DecorationPlacement.h"
#include "Game/buildings/placement/DecorationsManager.h"
#include "Game/buildings/placement/DraggableDecoration.h"
#include "Game/buildings/queues/QueueController.h"
#include "Game/events/buildings/ConstructionEvents.h"
#include "Game/events/buildings/MascotPlacementEvents.h"
#include "Game/events/parks/DraggableEvents.h"
#include "Game/events/economy/MascotEvents.h"
#include "Game/core/faces/IPlayerActions.h"
#include "Game/parks/grid/GridLayout.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/screens/upgrades/StatsBar.h"
#include "Game/screens/upgrades/UpgradeMenu.h"
#include "Game/types/MoodComponent.h"
#include "Game/types/MascotProgressionData.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/mood/VisitorMood.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;
using VEventManager::EventManager;

namespace {

class MascotChain : public TestSupport::InProcessGame {
protected:
    MascotChain() : InProcessGame("mascot") {}

    bool StartInTheMainPark() {
        if (!RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 6000))
            return false;
        layout = Level()->Resolve<ParksSystem::ParkLayout>();
        auto* holder = Engine::GameObject::Find("Decorations");
        manager = holder ? holder->GetComponent<ParksSystem::DecorationsManager>() : nullptr;
        return layout && manager;
    }
    Progress::ParkData* Park() {
        auto* player = Project<Progress::IPlayerService>();
        return player ? player->Progress().currentParkData.get() : nullptr;
    }
    // A mascot as a box's shards leave it: level 1.
    void Own(const std::string& mascotId) {
        auto& progress = Project<Progress::IPlayerService>()->Progress();
        if (!progress.mascotProgression) progress.mascotProgression.emplace();
        auto mascot = std::make_shared<Mascot::MascotProgressionData>();
        mascot->level = 1;
        mascot->totalShards = 5;
        progress.mascotProgression->insert_or_assign(mascotId, mascot);
    }
    // The collection's place button: the intent, then the copy it starts.
    ParksSystem::DecorationPlacement* PlaceFromTheCollection(Actions::ActionRefusal& refusal) {
        auto* actions = BaseParks() ? BaseParks()->TryResolve<Actions::IPlayerActions>() : nullptr;
        if (!actions) return nullptr;
        const int before = manager->transform()->childCount();
        refusal = actions->PlaceMascot("mascot_panda")->Execute().refusal;
        ParksSystem::DecorationPlacement* placement = nullptr;
        RunUntil([&] {
            if (manager->transform()->childCount() <= before) return false;
            placement = manager->transform()->children().back()->gameObject()->GetComponent<ParksSystem::DecorationPlacement>();
            return placement && placement->IsActive;
        }, 600);
        return placement;
    }
    bool DragBesideTheEntranceRoad(ParksSystem::DraggableDecoration* d) {
        auto* grid = layout->GetComponent<GridLayout>();
        if (!grid) return false;
        d->OnDragStarted();
        for (const auto& road : grid->ValidPositions()) {
            if (road.y > 8) continue;
            for (float dx : {2.f, -2.f}) {
                d->OnDrag({road.x + dx + 0.2f, road.y + 0.2f, 0});
                if (d->IsPlacedCorrectly()) {
                    d->OnDragStopped();
                    return true;
                }
            }
        }
        d->OnDragStopped();
        return false;
    }
    static std::vector<Visitors::VisitorGeneric*> AllVisitors() {
        std::vector<Visitors::VisitorGeneric*> all;
        for (Engine::GameObject* go : Engine::World::Instance().AllObjects())
            if (go->activeInHierarchy())
                if (auto* v = go->GetComponent<Visitors::VisitorGeneric>()) all.push_back(v);
        return all;
    }

    ParksSystem::ParkLayout* layout = nullptr;
    ParksSystem::DecorationsManager* manager = nullptr;
};

}  // namespace

// Seeds whose visitors walk out of the panda's aura after being served and back into it: a served
// visitor must neither wait in its list again nor take a turn from one not served yet.
class MascotChainSeeds : public MascotChain, public ::testing::WithParamInterface<uint64_t> {};
INSTANTIATE_TEST_SUITE_P(VisitorsWalkingBackIn, MascotChainSeeds, ::testing::Values(20261231u, 1229654u, 1546414u));

TEST_P(MascotChainSeeds, APlacedPandaServesTheVisitorsWalkingByOnceEachAndGoesBackWhenRemoved) {
    SeedAtLaunch(GetParam());
    Launch();
    ASSERT_TRUE(StartInTheMainPark());
    Actions::ActionRefusal refusal{};
    EXPECT_EQ(PlaceFromTheCollection(refusal), nullptr) << "a mascot not yet won is not placed";
    EXPECT_EQ(refusal, Actions::ActionRefusal::Unavailable);

    Own("mascot_panda");
    auto* placement = PlaceFromTheCollection(refusal);
    ASSERT_EQ(refusal, Actions::ActionRefusal::None);
    ASSERT_NE(placement, nullptr) << "the intent starts the panda's placement";
    auto* panda = placement->gameObject()->GetComponent<Mascot::Mascot>();
    ASSERT_NE(panda, nullptr) << "the panda's template carries the placed mascot";
    ASSERT_TRUE(DragBesideTheEntranceRoad(placement->Draggable()));
    placement->OnConfirm();
    ASSERT_FALSE(placement->IsActive);
    ASSERT_TRUE(Park()->decorations && Park()->decorations->contains("deco_mascot_panda"));
    ASSERT_NE(panda->Info(), nullptr);
    EXPECT_EQ(panda->Info()->InfluenceArea(), 3) << "level 1 reads the first entry";
    EXPECT_EQ(panda->Info()->ItemsServedPerTurn(), 1);
    EXPECT_EQ(BaseParks()->TryResolve<Actions::IPlayerActions>()->PlaceMascot("mascot_panda")->Query().refusal,
              Actions::ActionRefusal::AlreadyDone);

    ASSERT_TRUE(OpenTheEntrance(layout));
    const std::string servedBy = panda->GetUniqueId();
    ASSERT_FALSE(servedBy.empty());
    auto served = [&] {
        std::vector<Visitors::VisitorGeneric*> out;
        for (auto* v : AllVisitors())
            if (v->HasVisited(servedBy)) out.push_back(v);
        return out;
    };
    // The panda's mood effect ("Cute:5:10"): a visitor's Cute rises in the step it is served.
    std::map<const Visitors::VisitorGeneric*, float> cuteBefore, cuteGain;
    auto cute = [](Visitors::VisitorGeneric* v) { return v->GetMood() ? v->GetMood()->GetValue(Visitors::MoodComponent::Cute) : 0.f; };
    ASSERT_TRUE(RunUntil([&] {
        for (auto* v : AllVisitors()) {
            if (!v->HasVisited(servedBy)) cuteBefore[v] = cute(v);
            else if (!cuteGain.count(v) && cuteBefore.count(v)) cuteGain[v] = cute(v) - cuteBefore[v];
        }
        // Served visitors and a played action clip: a visitor the panda touches is served without waiting for it.
        return cuteGain.size() >= 2 && panda->ActionCyclesPlayed() > 0;
    }, 60 * 300)) << "no visitor walking by was served, or the panda never played its action" << " (served " << cuteGain.size() << ", action cycles " << panda->ActionCyclesPlayed() << ")";
    for (const auto& [v, gain] : cuteGain) EXPECT_GT(gain, 0.f) << "the aura made the served visitor cuter";
    for (auto* v : served()) {
        EXPECT_EQ(v->Hat(), Visitors::HatType(8)) << "the panda's hat";
        EXPECT_EQ(v->HandObject(), Visitors::HandObjectType(1)) << "the panda's hand object";
    }
    // The panda worked: its action clip played while visitors stood in its aura.
    EXPECT_GT(panda->ActionCyclesPlayed(), 0);
    ASSERT_NE(panda->m_animation, nullptr) << "the template's picture carries the clips' player";
    ASSERT_NE(panda->m_idleAnimationClip, nullptr);
    ASSERT_NE(panda->m_actionAnimationClip, nullptr);
    EXPECT_TRUE(panda->m_animation->IsPlaying(panda->m_idleAnimationClip->name()) ||
                panda->m_animation->IsPlaying(panda->m_actionAnimationClip->name()));
    // A served visitor stays in the aura's list no more: it is never served twice.
    for (auto* waiting : panda->WaitingVisitors()) EXPECT_FALSE(waiting->HasVisited(servedBy));
    EXPECT_FALSE(panda->VisitorCanEnter(served().front(), false));

    // A level-up reads the next entries and announces the new service boost (e = 10: 100 / 90).
    {
        Project<Progress::IPlayerService>()->Progress().mascotProgression->TryGet("mascot_panda")->get()->level = 2;
        struct Boosts {
            std::vector<float> values;
            void On(const GameEvents::MascotBoostUpdated& e) { if (e.boostApplierId == "mascot_panda") values.push_back(e.value); }
        } boosts;
        EventManager::Instance().AddListener(VEventManager::EventDelegate<GameEvents::MascotBoostUpdated>(&boosts, &Boosts::On));
        EventManager::Instance().Raise(Mascot::UpdateMascotLevelEvent{
            .mascotId = "mascot_panda", .previousLevel = 1, .newLevel = 2, .mascotRarity = Gacha::Rarity::Common});
        EventManager::Instance().RemoveListener(VEventManager::EventDelegate<GameEvents::MascotBoostUpdated>(&boosts, &Boosts::On));
        EXPECT_FLOAT_EQ(panda->Info()->InfluenceRateSeconds(), 9.f);
        EXPECT_EQ(panda->Info()->InfluenceEfficiency(), 10);
        ASSERT_EQ(boosts.values.size(), 1u);
        EXPECT_FLOAT_EQ(boosts.values[0], 100.f / 90.f);
        EXPECT_FLOAT_EQ(panda->InfluenceTimer(), 9.f) << "the next turn waits the new rate";
    }

    // A tap on the placed panda opens the upgrade panel on its contents: its level, and in the
    // stats bar its own mood effect (Cute) before its figures.
    Engine::World::Instance().RunFrames(2);
    EventManager::Instance().Raise(GameEvents::DraggableTapped{.draggable = placement->Draggable()});
    Menu::UpgradeMenu* menu = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        auto* go = Engine::GameObject::Find("MenuUpgrades");
        menu = go && go->activeInHierarchy() ? go->GetComponent<Menu::UpgradeMenu>() : nullptr;
        return menu != nullptr;
    }, 600)) << "the tap opened no upgrade panel";
    Engine::World::Instance().RunFrames(2);
    EXPECT_EQ(menu->Shows(), Menu::UpgradeMenu::Showing::Mascot);
    EXPECT_EQ(menu->ShownMascotId(), "mascot_panda");
    EXPECT_EQ(menu->m_levelText->text(), "Lv.2");
    ASSERT_TRUE(menu->m_mascotStats && menu->m_mascotStats->gameObject()->activeInHierarchy());
    ASSERT_GE(menu->m_mascotStats->ItemCount(), 3);
    EXPECT_EQ(menu->m_mascotStats->m_items[0]->m_item.component, Visitors::MoodComponent::Cute);
    EXPECT_EQ(menu->m_mascotStats->m_items[1]->m_iconAddress, "Sprites/ModuleStats/BoostSpeed");
    EXPECT_EQ(menu->m_mascotStats->m_items[2]->m_iconAddress, "Sprites/ModuleStats/QueueLength");

    // Its remove button stores it back into the collection through the removal popup.
    const auto saves = Park()->decorations->size();
    menu->OnRemove();
    Popups::BasePopup* removal = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        auto* go = Engine::GameObject::Find("RemoveAttractionPopup");
        removal = go ? go->GetComponent<Popups::BasePopup>() : nullptr;
        return removal && removal->IsShown();
    }, 600)) << "the remove button opened no removal popup";
    static_cast<ParkBuildings::RemoveAttractionPopup*>(removal)->OnConfirm();
    ASSERT_TRUE(RunUntil([&] { return Engine::GameObject::Find("deco_mascot_panda") == nullptr; }, 60));
    EXPECT_EQ(Park()->decorations->size(), saves - 1);
    EXPECT_FALSE(Park()->decorations->contains("deco_mascot_panda"));
    EXPECT_EQ(Project<Progress::IPlayerService>()->Progress().GetMascotLevel("mascot_panda"), 2) << "its progress stays";
    EXPECT_EQ(BaseParks()->TryResolve<Actions::IPlayerActions>()->PlaceMascot("mascot_panda")->Query().refusal,
              Actions::ActionRefusal::None)
        << "it can be placed again";
}

TEST_F(MascotChain, TheGhostDrawsVisitorsFromItsAreaAndServesEachOnTouchWithItsActionClip) {
    Launch();
    ASSERT_TRUE(StartInTheMainPark());
    Own("mascot_ghost");
    // The ghost's own template, placed as the collection's place button starts it (its park is the
    // spooky one; its template and rules are the same in the main park's level).
    const VModules::GameConfiguration::ConfigLoader::Mascots* row = nullptr;
    for (const auto& r : Project<Config>()->Mascots())
        if (r.id == "mascot_ghost") row = &r;
    ASSERT_NE(row, nullptr);
    const int before = manager->transform()->childCount();
    EventManager::Instance().Raise(GameEvents::PreviewMascot{.mascot = row});
    ParksSystem::DecorationPlacement* placement = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        if (manager->transform()->childCount() <= before) return false;
        placement = manager->transform()->children().back()->gameObject()->GetComponent<ParksSystem::DecorationPlacement>();
        return placement && placement->IsActive;
    }, 600));
    auto* ghost = placement->gameObject()->GetComponent<Mascot::Mascot>();
    ASSERT_NE(ghost, nullptr);
    ASSERT_TRUE(DragBesideTheEntranceRoad(placement->Draggable()));
    placement->OnConfirm();
    ASSERT_NE(ghost->Info(), nullptr);
    EXPECT_TRUE(ghost->AttractVisitorsByConfig()) << "the ghost makes its visitors wait";
    EXPECT_TRUE(ghost->OnlyAffectsSingleVisitor()) << "one visitor a turn at level 1";
    ASSERT_NE(ghost->m_visitorsAttractionAura, nullptr);
    EXPECT_FLOAT_EQ(ghost->m_visitorsAttractionAura->radius(), 3.f) << "the attraction reaches the influence area";
    EXPECT_TRUE(ghost->m_syncAnimationAndVisitorEffect);
    EXPECT_EQ(ghost->RequestedClip(), ghost->m_idleAnimationClip) << "it waits with its idle clip";

    struct Clones {
        std::vector<Visitors::VisitorGeneric*> of;
        void On(const GameEvents::CloneVisitor& e) { of.push_back(e.visitor); }
    } clones;
    EventManager::Instance().AddListener(VEventManager::EventDelegate<GameEvents::CloneVisitor>(&clones, &Clones::On));
    ASSERT_TRUE(OpenTheEntrance(layout));
    const std::string servedBy = ghost->GetUniqueId();
    Visitors::VisitorGeneric* first = nullptr;
    const int cyclesBefore = ghost->ActionCyclesPlayed();
    ASSERT_TRUE(RunUntil([&] {
        for (auto* v : AllVisitors())
            if (v->HasVisited(servedBy)) first = v;
        return first != nullptr;
    }, 60 * 400)) << "no visitor reached the ghost";
    EventManager::Instance().RemoveListener(VEventManager::EventDelegate<GameEvents::CloneVisitor>(&clones, &Clones::On));
    // Served on the action cycle that took the queued request: the clip of that cycle is the action clip.
    EXPECT_GT(ghost->ActionCyclesPlayed(), cyclesBefore);
    EXPECT_EQ(ghost->QueuedSynchronizedEffects(), 0u) << "the request was taken";
    EXPECT_EQ(ghost->RequestedClip(), ghost->m_idleAnimationClip) << "the next cycle is idle again";
    ASSERT_EQ(clones.of.size(), 1u) << "the ghost's effect clones the visitor it served, once";
    EXPECT_EQ(clones.of[0], first);
    EXPECT_TRUE(first->GetMood() && !first->GetMood()->CanModify(Visitors::MoodComponent::Anger)) << "its blocked mood";
    // The next turn waits its full rate: a touch now serves nobody.
    EXPECT_GT(ghost->InfluenceTimer(), 9.f);
    for (auto* v : AllVisitors())
        if (!v->HasVisited(servedBy)) {
            EXPECT_FALSE(ghost->ServeOnContact(v)) << "a touch before the turn is due does nothing";
            break;
        }
    EXPECT_FALSE(ghost->ServeOnContact(first)) << "a served visitor is never served again";
}

namespace {

// A mascot being placed dragged as a player drags it: the mouse pressed on it in the window,
// moved a frame at a time and released, through the engine's input and the park's touch controls.
class MascotDragChain : public MascotChain {
protected:
    // As the executable starts: a window, its interface and input, the game.
    void Launch() {
        InProcessGame::Launch(/*window=*/true);
        window = Engine::Window::Main();
    }
    // The window pixel (y down) over a park point.
    Engine::Vector2 Pixel(Engine::Vector3 at) const {
        const Engine::Vector3 s = Engine::Camera::main()->WorldToScreenPoint(at);
        return {s.x, static_cast<float>(window->height()) - s.y};
    }
    // A park point the player can put a finger on: inside the window, clear of its edges' HUD.
    bool Reachable(Engine::Vector3 at) const {
        const Engine::Vector2 p = Pixel(at);
        return p.x > 60 && p.x < window->width() - 60 && p.y > 260 && p.y < window->height() - 200;
    }
    void Mouse(Uint32 type, Engine::Vector2 at) {
        const int x = static_cast<int>(std::lround(at.x)), y = static_cast<int>(std::lround(at.y));
        SDL_Event e = Engine::MouseEvent(type, x, y, m_down);
        if (type != SDL_MOUSEMOTION) m_down = type == SDL_MOUSEBUTTONDOWN;
        SDL_PushEvent(&e);
        Engine::World::Instance().RunFrame();
        m_pointer = at;
    }
    // Pressed on the mascot (when the finger is not down yet) and moved to `to` over eight frames, still down.
    void DragTo(ParksSystem::DecorationPlacement* placement, Engine::Vector3 to) {
        if (!m_down) {
            Mouse(SDL_MOUSEMOTION, Pixel(placement->transform()->position()));
            Mouse(SDL_MOUSEBUTTONDOWN, m_pointer);
        }
        const Engine::Vector2 from = m_pointer, target = Pixel(to);
        for (int i = 1; i <= 8; ++i) Mouse(SDL_MOUSEMOTION, from + (target - from) * (static_cast<float>(i) / 8));
    }
    // The finger lifted where it is.
    void Lift() {
        Mouse(SDL_MOUSEBUTTONUP, m_pointer);
        Engine::World::Instance().RunFrames(2);
    }
    // Dragged along the entrance's road, two units beside it, until it stands on a good spot; then dropped.
    bool DragBesideTheEntranceRoad(ParksSystem::DecorationPlacement* placement) {
        auto* grid = layout->GetComponent<GridLayout>();
        if (!grid) return false;
        for (const auto& road : grid->ValidPositions()) {
            if (road.y > 8) continue;
            for (float dx : {2.f, -2.f}) {
                const Engine::Vector3 spot{road.x + dx + 0.2f, road.y + 0.2f, 0};
                if (!Reachable(spot)) continue;
                DragTo(placement, spot);
                if (placement->Draggable()->IsPlacedCorrectly()) {
                    Lift();
                    return placement->Draggable()->IsPlacedCorrectly();
                }
            }
        }
        if (m_down) Lift();
        return false;
    }
    void Own(const std::string& id) {
        auto& progress = Project<Progress::IPlayerService>()->Progress();
        if (!progress.mascotProgression) progress.mascotProgression.emplace();
        auto record = std::make_shared<Mascot::MascotProgressionData>();
        record->level = 1;
        record->totalShards = 5;
        progress.mascotProgression->insert_or_assign(id, record);
    }
    // The mascot's placement as the collection starts it, selected for the drag.
    ParksSystem::DecorationPlacement* Preview(const std::string& id) {
        const VModules::GameConfiguration::ConfigLoader::Mascots* row = nullptr;
        for (const auto& r : Project<Config>()->Mascots())
            if (r.id == id) row = &r;
        if (!row) return nullptr;
        const int before = manager->transform()->childCount();
        EventManager::Instance().Raise(GameEvents::PreviewMascot{.mascot = row});
        ParksSystem::DecorationPlacement* placement = nullptr;
        RunUntil([&] {
            if (manager->transform()->childCount() <= before) return false;
            placement = manager->transform()->children().back()->gameObject()->GetComponent<ParksSystem::DecorationPlacement>();
            return placement && placement->IsActive;
        }, 600);
        return placement;
    }
    // The centre of the carousel's queue trigger: where its visitors join.
    static std::optional<Engine::Vector3> CarouselQueueMouth() {
        for (Engine::GameObject* go : Engine::World::Instance().AllObjects()) {
            auto* queue = go->activeInHierarchy() ? go->GetComponent<ParkBuildings::QueueController>() : nullptr;
            auto* trigger = queue ? go->GetComponent<Engine::Collider2D>() : nullptr;
            auto* ride = go->transform()->parent();
            if (!trigger || !ride || ride->gameObject()->name().rfind("prefab_ride_carousel", 0) != 0) continue;
            const Engine::Vector2 c = trigger->bounds().center();
            return Engine::Vector3{c.x, c.y, 0};
        }
        return std::nullopt;
    }

    Engine::Window* window = nullptr;
    bool m_down = false;
    Engine::Vector2 m_pointer{};
};

}  // namespace

TEST_F(MascotDragChain, AMascotIsNotPutDownWhereItWouldHoldVisitorsAtARidesQueueMouth) {
    Launch();
    ASSERT_TRUE(StartInTheMainPark());
    Own("mascot_panda");
    Own("mascot_ghost");
    std::optional<Engine::Vector3> mouth;
    ASSERT_TRUE(RunUntil([&] { return (mouth = CarouselQueueMouth()).has_value(); }, 1200))
        << "the carousel the level starts with has a queue trigger";

    // Over the mouth itself: neither mascot may stand there; the lifted finger puts it back.
    for (const char* id : {"mascot_panda", "mascot_ghost"}) {
        SCOPED_TRACE(id);
        auto* placement = Preview(id);
        ASSERT_NE(placement, nullptr);
        auto* mascot = placement->transform();
        auto* draggable = placement->Draggable();
        ASSERT_TRUE(DragBesideTheEntranceRoad(placement)) << "it starts on a good spot";
        DragTo(placement, *mouth);
        EXPECT_LT(std::hypot(mascot->position().x - mouth->x, mascot->position().y - mouth->y), 1.f) << "the finger moved it there";
        EXPECT_FALSE(draggable->IsPlacedCorrectly()) << "its circle covers the queue's mouth";
        ASSERT_NE(placement->m_confirmation, nullptr);
        EXPECT_FALSE(placement->m_confirmation->IsConfirmEnabled()) << "the confirm button is off";
        // A ride ready meanwhile has the placed objects checked again: not the one under the finger.
        EventManager::Instance().Raise(GameEvents::BuildingReadyToCheckCollider{.buildingId = "ride_carousel"});
        Engine::World::Instance().RunFrames(2);
        ASSERT_NE(Engine::GameObject::Find(std::string("deco_") + id), nullptr) << "the mascot being placed was taken away";
        Lift();
        // Dropped on a bad spot, it goes back to the last good one it passed.
        EXPECT_GT(std::hypot(mascot->position().x - mouth->x, mascot->position().y - mouth->y), 1.f);
        EXPECT_TRUE(draggable->IsPlacedCorrectly());
        EXPECT_TRUE(placement->m_confirmation->IsConfirmEnabled());
        placement->OnCancel();
        ASSERT_TRUE(RunUntil([&] { return Engine::GameObject::Find(std::string("deco_") + id) == nullptr; }, 60));
    }

    // Two units from the mouth: the panda holds nobody there, the ghost draws visitors from three.
    auto* panda = Preview("mascot_panda");
    ASSERT_NE(panda, nullptr);
    ASSERT_TRUE(DragBesideTheEntranceRoad(panda));
    std::optional<Engine::Vector3> spot;
    for (auto [dx, dy] : std::vector<std::pair<float, float>>{{0, 2}, {2, 0}, {0, -2}, {-2, 0}, {1.5f, 1.5f}, {-1.5f, 1.5f}}) {
        DragTo(panda, {mouth->x + dx, mouth->y + dy, 0});
        const Engine::Vector3 at = panda->transform()->position();
        const float d = std::hypot(at.x - mouth->x, at.y - mouth->y);
        const bool good = panda->Draggable()->IsPlacedCorrectly();
        Lift();
        if (good && d > 1.5f && d < 2.9f) {
            spot = at;
            break;
        }
    }
    ASSERT_TRUE(spot) << "a free spot two units from the carousel's queue";
    EXPECT_EQ(panda->transform()->position().x, spot->x) << "the panda stays where it was dropped";
    panda->OnCancel();
    ASSERT_TRUE(RunUntil([&] { return Engine::GameObject::Find("deco_mascot_panda") == nullptr; }, 60));

    auto* ghost = Preview("mascot_ghost");
    ASSERT_NE(ghost, nullptr);
    auto* mascot = ghost->gameObject()->GetComponent<Mascot::Mascot>();
    ASSERT_NE(mascot, nullptr);
    EXPECT_FLOAT_EQ(mascot->HoldingReach(), 3.f) << "its attraction reaches its influence area";
    ASSERT_TRUE(DragBesideTheEntranceRoad(ghost));
    DragTo(ghost, *spot);
    EXPECT_LT(std::hypot(ghost->transform()->position().x - spot->x, ghost->transform()->position().y - spot->y), 0.5f);
    EXPECT_FALSE(ghost->Draggable()->IsPlacedCorrectly()) << "the ghost would draw the queue's visitors away";
    Lift();
    EXPECT_GT(std::hypot(ghost->transform()->position().x - spot->x, ghost->transform()->position().y - spot->y), 0.5f)
        << "dropped there, it goes back";
    EXPECT_TRUE(ghost->Draggable()->IsPlacedCorrectly());
}

// The robot works on rides: a ride standing in its aura is found through the marker its hub
// points back at it, gets the robot's ticket boost, and the robot plays its action clip for it.
TEST_F(MascotChain, TheRobotBoostsTheRideInItsAuraAndPlaysItsActionClip) {
    Launch();
    ASSERT_TRUE(StartInTheMainPark());
    Own("mascot_robot");
    // The carousel of the level: its hub's marker, on its collider, stands for it.
    ParkBuildings::Attraction* ride = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        for (auto* r : layout->gameObject()->GetComponentsInChildren<ParkBuildings::Attraction>())
            if (r->GetBuildingId() == "ride_carousel") ride = r;
        return ride && ride->IsInitialized() && !manager->IsRestoring();
    }, 3000));
    auto* detector = ride->gameObject()->GetComponent<ParksSystem::EffectAuraDetector>();
    ASSERT_NE(detector, nullptr) << "the ride's collider carries no marker for auras";
    EXPECT_EQ(detector->GetBehaviour(), ride) << "the marker stands for the ride";
    auto* boosted = dynamic_cast<ParkBuildings::IBoostable*>(ride);
    ASSERT_NE(boosted, nullptr);

    auto* actions = BaseParks()->TryResolve<Actions::IPlayerActions>();
    const int before = manager->transform()->childCount();
    ASSERT_TRUE(actions->PlaceMascot("mascot_robot")->Execute().Done());
    ParksSystem::DecorationPlacement* placement = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        if (manager->transform()->childCount() <= before) return false;
        placement = manager->transform()->children().back()->gameObject()->GetComponent<ParksSystem::DecorationPlacement>();
        return placement && placement->IsActive;
    }, 600));
    auto* robot = placement->gameObject()->GetComponent<Mascot::Mascot>();
    ASSERT_NE(robot, nullptr);
    // Somewhere free within its aura (3) of the ride's body (1.5).
    auto* d = placement->Draggable();
    const Engine::Vector3 at = ride->transform()->position();
    d->OnDragStarted();
    bool free = false;
    for (float r : {3.2f, 3.8f, 4.2f})
        for (int k = 0; k < 16 && !free; ++k) {
            const float a = 6.2831853f * static_cast<float>(k) / 16.f;
            d->OnDrag({at.x + r * std::cos(a), at.y + r * std::sin(a), 0});
            free = d->IsPlacedCorrectly();
        }
    d->OnDragStopped();
    ASSERT_TRUE(free) << "no free spot beside the ride";
    placement->OnConfirm();
    ASSERT_FALSE(placement->IsActive);

    auto holdsRobotBoost = [&] {
        for (const auto& b : boosted->GetBoostsInfo())
            if (b.boostApplierId == "mascot_robot") return true;
        return false;
    };
    ASSERT_TRUE(RunUntil([&] { return holdsRobotBoost() && robot->ActionCyclesPlayed() > 0; }, 60 * 10))
        << "boosted " << holdsRobotBoost() << ", action cycles " << robot->ActionCyclesPlayed();
    EXPECT_NE(std::find(robot->BoostedBuildings().begin(), robot->BoostedBuildings().end(), boosted), robot->BoostedBuildings().end());
    for (const auto& b : boosted->GetBoostsInfo()) {
        if (b.boostApplierId == "mascot_robot") {
            EXPECT_FLOAT_EQ(b.value, 1.05f) << "ticket boost (5 + 100) / 100";
        }
    }
    // The ride stays in its aura: the robot keeps working, cycle after cycle.
    const int cycles = robot->ActionCyclesPlayed();
    Engine::World::Instance().RunFrames(60 * 3);
    EXPECT_GT(robot->ActionCyclesPlayed(), cycles);
    EXPECT_EQ(robot->RequestedClip(), robot->m_actionAnimationClip);

    // Stored back from the removal popup: the ride's tickets lose the boost.
    EventManager::Instance().Raise(GameEvents::MascotRemoved{.mascot = robot, .onConflict = false});
    EXPECT_FALSE(holdsRobotBoost());
}
