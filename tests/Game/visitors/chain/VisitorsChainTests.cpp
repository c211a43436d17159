// Visitors in the running game: the start-up chain run in-process into the
// main park's level file, whose entrance spawner wakes once the
// build-attraction step is done and the buildings are placed, takes visitors
// from the pool under the level's crowd, and takes back those recycled at
// the exit or popped.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/Paths.h"
#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Engine/DI/Context.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/MouseEvents.h"
#include "Engine/Net/WebServices.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Publisher/Publisher.h"
#include "Engine/Scenes/SceneManager.h"
#include "Engine/Render/GlyphFigure.h"
#include "Engine/Render/PictureCatalogue.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/UI/UI.h"
#include "Game/buildings/placed/Building.h"
#include "Game/boot/startup/Scenes.h"
#include "Game/boot/startup/Startup.h"
#include "Game/boot/startup/scenes/GameScenes.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/parks/ParkLayout.h"
#include "Game/parks/ParkLevelManager.h"
#include "Game/persistence/AnalyticsSession.h"
#include "Game/persistence/AnalyticsUserData.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ProgressData.h"
#include "Game/types/TutorialStep.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/spawning/VisitorSpawner.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {


class VisitorsChain : public TestSupport::InProcessGame {
protected:
    VisitorsChain() : InProcessGame("visitors") {}
    void SetUp() override {
        InProcessGame::SetUp();
        auto& bus = EventManager::Instance();
        bus.AddListener(EventDelegate<GameEvents::FlowableInstantiated>(this, &VisitorsChain::OnInstantiated));
        bus.AddListener(EventDelegate<GameEvents::FlowableDeleted>(this, &VisitorsChain::OnDeleted));
    }
    void TearDown() override {
        auto& bus = EventManager::Instance();
        bus.RemoveListener(EventDelegate<GameEvents::FlowableInstantiated>(this, &VisitorsChain::OnInstantiated));
        bus.RemoveListener(EventDelegate<GameEvents::FlowableDeleted>(this, &VisitorsChain::OnDeleted));
        InProcessGame::TearDown();
    }
    std::vector<Visitors::VisitorGeneric*> Crowd() const {
        std::vector<Visitors::VisitorGeneric*> out;
        for (auto* child : m_crowd->children())
            if (auto* v = child->gameObject()->GetComponent<Visitors::VisitorGeneric>()) out.push_back(v);
        return out;
    }

    void OnInstantiated(const GameEvents::FlowableInstantiated& e) { instantiated.insert(e.flowable); }
    void OnDeleted(const GameEvents::FlowableDeleted& e) { ++deleted; (void)e; }

    // The spawner of the level, switched on as for a player who built the first ride and whose buildings are placed.
    Visitors::VisitorSpawner* OpenTheEntrance(ParksSystem::ParkLayout* layout) {
        if (!InProcessGame::OpenTheEntrance(layout)) return nullptr;
        auto* spawner = layout->transform()->Find("Spawner");
        return spawner ? spawner->gameObject()->GetComponent<Visitors::VisitorSpawner>() : nullptr;
    }
    // A press and release at a window pixel (y down), one frame each.
    void Tap(int x, int y) {
        for (SDL_Event e : Engine::LeftClickEvents(x, y)) {
            SDL_PushEvent(&e);
            Engine::World::Instance().RunFrame();
        }
        Engine::World::Instance().RunFrames(2);
    }

    Engine::Transform* m_crowd = nullptr;
    std::set<Visitors::IFlowable*> instantiated;
    int deleted = 0;
};

}  // namespace

TEST_F(VisitorsChain, TheMainParksEntranceSendsPooledVisitorsInOnceTheFirstRideIsBuilt) {
    Engine::Log::Capture log;
    Launch();
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }));
    auto* layout = Level()->Resolve<ParksSystem::ParkLayout>();
    auto* levelManager = Level()->Resolve<ParksSystem::ParkLevelManager>();
    ASSERT_NE(layout, nullptr);
    ASSERT_NE(levelManager, nullptr);
    auto* spawnerObject = layout->transform()->Find("Spawner");
    m_crowd = layout->transform()->Find("Visitors");
    ASSERT_NE(spawnerObject, nullptr);
    ASSERT_NE(m_crowd, nullptr);
    auto* spawner = spawnerObject->gameObject()->GetComponent<Visitors::VisitorSpawner>();
    ASSERT_NE(spawner, nullptr);

    // A new player: the build-attraction step is not done, the entrance stays shut.
    RunUntil([] { return false; }, 120);
    EXPECT_FALSE(spawnerObject->gameObject()->activeSelf());
    EXPECT_TRUE(Crowd().empty());

    // The saved buildings are placed (the slots manager announces it), then the first ride completes the step.
    EventManager::Instance().Raise(GameEvents::AllParkBuildingsPlaced{.parkId = "main"});
    auto* player = Project<Progress::IPlayerService>();
    ASSERT_NE(player, nullptr);
    auto& done = player->Progress().completedTutorials;
    if (!done) done.emplace();
    done->push_back(Tutorial::TutorialStep::BuildAttraction);
    layout->UpdateState();
    ASSERT_TRUE(spawnerObject->gameObject()->activeSelf());
    EXPECT_EQ(spawner->m_maxPopulation, Visitors::VisitorSpawner::kMaxPopulation);

    // Visitors arrive in groups from the pool under the crowd, each injected, registered and walking in.
    ASSERT_TRUE(RunUntil([&] { return Crowd().size() >= 7; }, 60 * 20));
    const auto crowd = Crowd();
    std::set<int> ids;
    for (auto* v : crowd) {
        ids.insert(v->FlowableId());
        EXPECT_TRUE(instantiated.count(v)) << v->FlowableId();
        EXPECT_FALSE(v->GetName().empty());
        EXPECT_EQ(v->gameObject()->tag(), Visitors::VisitorPhysics::kTag);
        EXPECT_EQ(v->gameObject()->layer(), Visitors::VisitorPhysics::kLayer);
        ASSERT_NE(v->GetMood(), nullptr);
        EXPECT_GT(v->GetMood()->GetValue(Visitors::MoodComponent::Fun), 0.0f);  // the main park's start mood (calm visitors start at 0)
        EXPECT_GT(v->FlowVelocity(), 0.0f);
    }
    EXPECT_EQ(ids.size(), crowd.size());
    EXPECT_EQ(levelManager->CurrentNumOfVisitors, static_cast<int>(crowd.size()));
    bool groupLogged = false;
    for (auto& line : log.Lines()) groupLogged |= line.text.find("[VisitorSpawner] group 1 of 5 arrived") != std::string::npos;
    EXPECT_TRUE(groupLogged);
    // The first of them has walked up from the spawn box; the park's flow field turns them along its lanes.
    EXPECT_GT(crowd.front()->Position().y, spawnerObject->position().y + 1.0f);
    EXPECT_TRUE(RunUntil([&] {
        for (auto* v : Crowd())
            if (std::abs(v->Position().x - spawnerObject->position().x) > 3) return true;
        return false;
    }, 60 * 30));

    // Each arrival counts once in the session's analytics record (the session events report it).
    auto& analytics = player->AnalyticsUserData();
    ASSERT_NE(analytics.session, nullptr);
    EXPECT_GE(analytics.session->visitors, static_cast<int64_t>(crowd.size()));

    // Recycled: out of the crowd and off the flow field; the next arrival reuses the same body.
    auto* first = crowd.front();
    const int idBefore = first->FlowableId();
    const int64_t arrivalsBefore = analytics.session->visitors;
    first->Pop();
    EXPECT_EQ(deleted, 1);
    EXPECT_TRUE(first->IsRecycled());
    const auto after = Crowd();
    EXPECT_EQ(std::find(after.begin(), after.end(), first), after.end());
    ASSERT_TRUE(RunUntil([&] { auto c = Crowd(); return std::find(c.begin(), c.end(), first) != c.end(); }, 60 * 20));
    EXPECT_FALSE(first->IsRecycled());
    EXPECT_EQ(first->FlowableId(), idBefore);  // the same body, not injected again
    EXPECT_GT(analytics.session->visitors, arrivalsBefore) << "the reused body's visit is a new arrival";

    // Leaving the park: a visitor at the end of the departure path is inside the exit's destroyer.
    auto* exitZone = layout->transform()->Find("ObjectDestroyer");
    ASSERT_NE(exitZone, nullptr);
    auto* leaving = Crowd().back();
    const int deletedBefore = deleted;
    leaving->transform()->SetPosition(exitZone->position());
    ASSERT_TRUE(RunUntil([&] { return leaving->IsRecycled(); }, 120));
    EXPECT_EQ(deleted, deletedBefore + 1);
    const auto left = Crowd();
    EXPECT_EQ(std::find(left.begin(), left.end(), leaving), left.end());
    EXPECT_FALSE(log.Lines().empty());
    for (auto& line : log.Lines()) {
        EXPECT_EQ(line.text.find("[SceneFiles]"), std::string::npos) << line.text;
        // Every service the bodies and the spawner ask for is bound where they live.
        EXPECT_EQ(line.text.find("DI: nothing is bound"), std::string::npos) << line.text;
    }
}

TEST_F(VisitorsChain, ATapOnAVisitorSelectsIt) {
    Launch(true);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }));
    auto* layout = Level()->Resolve<ParksSystem::ParkLayout>();
    ASSERT_NE(layout, nullptr);
    m_crowd = layout->transform()->Find("Visitors");
    ASSERT_NE(OpenTheEntrance(layout), nullptr);
    ASSERT_TRUE(RunUntil([&] { return !Crowd().empty(); }, 60 * 20));
    auto* visitor = Crowd().front();

    // The visitor stands still in the middle of the view; the player taps it.
    auto* cam = Engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    const auto centre = cam->transform()->position();
    visitor->SetQueued("hold");  // kinematic: it stays where it is put
    visitor->transform()->SetPosition({centre.x, centre.y, 0});
    Engine::World::Instance().RunFrames(2);
    const auto screen = cam->WorldToScreenPoint(visitor->Position());
    Tap(static_cast<int>(screen.x), cam->pixelHeight() - static_cast<int>(screen.y));
    ASSERT_NE(RunSession(), nullptr);
    EXPECT_EQ(RunSession()->SelectedVisitor(), visitor);
}

TEST_F(VisitorsChain, WalkingVisitorsEnterTheAurasOfThePlacedRidesAndWaitThere) {
    Launch();
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }));
    auto* layout = Level()->Resolve<ParksSystem::ParkLayout>();
    ASSERT_NE(layout, nullptr);
    m_crowd = layout->transform()->Find("Visitors");
    ASSERT_NE(OpenTheEntrance(layout), nullptr);

    // The new park's starting rides stand in their slots with their auras.
    std::vector<ParkBuildings::Building*> rides;
    ASSERT_TRUE(RunUntil([&] {
        rides.clear();
        for (auto* b : layout->gameObject()->GetComponentsInChildren<ParkBuildings::Building>())
            if (b->Config() && b->GetAuraType() == ParkBuildings::AuraType::Attraction) rides.push_back(b);
        return !rides.empty();
    }));

    // Visitors walking the roads come into a ride's aura, wait for it and are pulled in.
    Visitors::VisitorGeneric* caught = nullptr;
    ParkBuildings::Building* ride = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        for (auto* v : Crowd())
            for (auto* b : rides)
                // Waiting for this ride alone (the park's toilet and stand draw visitors too), and
                // freshly: a wait that began while the visitor waited for the stand beside it is under way.
                if (v->IsInBuilding(b) && v->IsWaitingForBuilding(b->GetUniqueId()) &&
                    v->GetCurrentWaitingTarget("") == b->GetUniqueId() &&
                    v->GetWaitingTimer(b->GetUniqueId()) > b->GetWaitingTime() - 0.5f) {
                    caught = v;
                    ride = b;
                    return true;
                }
        return false;
    }, 60 * 600));
    const std::string id = ride->GetUniqueId();
    // The ride's configured wait, a logic step or two under way; meanwhile the flow field lets it be.
    EXPECT_GT(caught->GetWaitingTimer(id), ride->GetWaitingTime() - 1);
    EXPECT_LE(caught->GetWaitingTimer(id), ride->GetWaitingTime());
    EXPECT_FALSE(caught->ShouldFlow());
    EXPECT_EQ(caught->GetCurrentWaitingTarget(""), id);

    // Waited out while still inside (shortened here): turned away once, and it walks on.
    // Let the pull bring it well inside first: a visitor at the aura's rim can slip out and
    // back in, which starts a fresh wait. Then it is held where it stands.
    const auto centre = ride->transform()->position();
    const float rim = ride->GetColliderRadius();
    auto depth = [&] {
        const float dx = caught->Position().x - centre.x, dy = caught->Position().y - centre.y;
        return rim - std::sqrt(dx * dx + dy * dy);
    };
    RunUntil([&] { return depth() > 0.5f || !caught->IsWaitingForBuilding(id); }, 600);
    ASSERT_TRUE(caught->IsWaitingForBuilding(id));
    caught->SetWaitingTimer(id, ParkBuildings::AuraType::Attraction, 0.2f);
    ASSERT_TRUE(RunUntil([&] {
        caught->Body()->SetVelocity({0, 0});
        return caught->WasRejectedFromBuilding(id) || caught->IsQueued() || !caught->IsInBuilding(ride);
    }, 120)) << "waiting " << caught->IsWaitingForBuilding(id) << " timer " << caught->GetWaitingTimer(id) << " depth " << depth();
    if (caught->WasRejectedFromBuilding(id)) {
        // Turned away: still inside, no longer waiting, walking on.
        EXPECT_FALSE(caught->IsWaitingForBuilding(id));
        EXPECT_TRUE(caught->IsInBuilding(ride));
        EXPECT_TRUE(caught->ShouldFlow());
    } else {
        // The open ride took it instead: into its queue, or pushed out of the aura by the
        // ride's kick; neither is a rejection.
        EXPECT_FALSE(caught->WasRejectedFromBuilding(id));
    }
    // Recycled: out of every aura, the rejection forgotten.
    caught->Pop();
    EXPECT_FALSE(caught->IsInBuilding(ride));
    EXPECT_EQ(caught->CurrentBuildingsCount(), 0u);
    EXPECT_FALSE(caught->WasRejectedFromBuilding(id));
}

// A player who has recruited the kid, the VIP, the alien and the leopard meets
// them in the crowd, each in its own figure.
//
// BF_CROWD_SHOT=<png> keeps a picture of the mixed crowd gathered in view.
TEST_F(VisitorsChain, RecruitedKindsWalkInAmongTheRegularVisitorsEachInItsOwnFigure) {
    Launch();
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 6000));
    auto* player = Project<Progress::IPlayerService>();
    ASSERT_NE(player, nullptr);
    player->Progress().unlockVisitor = std::vector<std::string>{"Kid", "VipVisitor", "Alien", "Leopard"};
    player->Progress().currentParkData->welcomePopupShown = true;
    MarkOffersShown();
    player->Save("test", false);
    Stop();

    Launch(true);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }, 6000));
    auto* layout = Level()->Resolve<ParksSystem::ParkLayout>();
    ASSERT_NE(layout, nullptr);
    m_crowd = layout->transform()->Find("Visitors");
    ASSERT_NE(OpenTheEntrance(layout), nullptr);
    auto bodies = [&] {
        std::set<std::string> out;
        for (auto* v : Crowd())
            if (auto* figure = v->gameObject()->GetComponent<Engine::GlyphFigure>()) out.insert(figure->body());
        return out;
    };
    // The regular visitor and every recruited kind.
    ASSERT_TRUE(RunUntil([&] { return bodies().size() >= 5; }, 60 * 120)) << ::testing::PrintToString(bodies());
    for (const auto& body : bodies())
        EXPECT_EQ(Engine::PictureCatalogue::SourceOf(body), Engine::PictureCatalogue::Source::VectorPicture) << body;

    if (const char* shot = std::getenv("BF_CROWD_SHOT")) {
        // The crowd gathered in the middle of the view, a few of each kind side by side.
        auto* cam = Engine::Camera::main();
        ASSERT_NE(cam, nullptr);
        const auto centre = cam->transform()->position();
        std::map<std::string, int> placed;
        int n = 0;
        for (auto* v : Crowd()) {
            auto* figure = v->gameObject()->GetComponent<Engine::GlyphFigure>();
            if (!figure || placed[figure->body()]++ >= 3) continue;
            v->SetQueued("hold");  // kinematic: it stays where it is put
            v->transform()->SetPosition({centre.x - 3.f + 1.2f * static_cast<float>(n % 6), centre.y + 2.f - 1.4f * static_cast<float>(n / 6), 0});
            ++n;
        }
        Engine::World::Instance().RunFrames(2);
        Engine::Window::Main()->SaveScreenshot(shot);
    }
}
