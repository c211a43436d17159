// The tutorial's feature steps in the running game: a player past the opening
// meets a feature of the park for the first time, and the step of that feature
// starts by itself, frames it (the camera brought over it, or following the
// visitor it is about, with the arrow over that visitor), shows its popup's
// first page and is in the save once the player has closed the popup. Each
// case is a player who has done every other step, so that the step at hand is
// the one that answers its feature.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Renderer.h"
#include "Game/buildings/catalogue/IBuildingsManager.h"
#include "Game/buildings/entrance/Entrance.h"
#include "Game/buildings/services/PiggyBank.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/park_features/FireworksEvents.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/screens/buildmenu/BuildingButton.h"
#include "Game/screens/buildmenu/MenuTabs.h"
#include "Game/ui/touch/TouchControls.h"
#include "Game/core/faces/IWorldMapIslandsManager.h"
#include "Game/parks/worldmap/WorldMapObjects.h"
#include "Game/parks/worldmap/WorldMapPopups.h"
#include "Game/buildings/placement/DecorationPlacement.h"
#include "Game/buildings/placement/DecorationsManager.h"
#include "Game/buildings/placement/DraggableDecoration.h"
#include "Game/core/faces/IPlayerActions.h"
#include "Game/parks/grid/GridLayout.h"
#include "Game/parks/ParkLayout.h"
#include "Game/types/MascotProgressionData.h"
#include "Game/buildings/services/EventParkBuildings.h"
#include "Game/buildings/services/PhotoBooth.h"
#include "Game/buildings/queues/QueueController.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/economy/gacha/chests/ParkChests.h"
#include "Game/core/faces/IPlayerCurrencyManager.h"
#include "Game/types/Currency.h"
#include "Game/core/session/ParkSession.h"
#include "Game/actions/ActionContext.h"
#include "Game/actions/ExpandArea.h"
#include "Game/parks/ParksServices.h"
#include "Game/buildings/services/ServiceBuildings.h"
#include "Game/events/economy/RewardEffectEvents.h"
#include "Game/park_features/bigshow/BigShow.h"
#include "Game/park_features/fireworks/FireworksFestival.h"
#include "Game/park_features/fireworks/FireworksPopups.h"
#include "Game/persistence/service/LocalSaveHelper.h"
#include "Game/tutorial/director/TutorialController.h"
#include "Game/tutorial/popups/EmotionTutorialPopup.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/mood/VisitorMood.h"
#include "VModules/Buttons/VButtonUI.h"
#include "tests/support/EventRecorder.h"

namespace {

using namespace Bustlefield;
using Tutorial::TutorialController;
using S = Tutorial::TutorialStep;
template <class E>
using Recorder = TestSupport::EventRecorder<E>;

class FeatureStepsChain : public TestSupport::InProcessGame {
protected:
    FeatureStepsChain() : InProcessGame("feature_steps") {}
    // A failed case tells what the tutorial and the popups said meanwhile.
    void TearDown() override {
        if (HasFailure())
            for (const auto& line : m_log.Lines())
                if (line.text.find("Tutorial") != std::string::npos || line.text.find("Popup") != std::string::npos)
                    std::printf("  game: %s\n", line.text.c_str());
        InProcessGame::TearDown();
    }
    Engine::Log::Capture m_log;

    bool LevelStarted() const { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }

    // A player who has played before and done every step of the list but `open`: the save is
    // written by a first run, and the second run plays the tutorial from it.
    void StartWithOnly(std::vector<S> open, const std::function<void(Progress::ProgressData&)>& earlier = {}) {
        // A save folder of its own for each player.
        Stop();
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        m_playTutorial = false;
        Launch();
        ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
        auto* player = Project<Progress::IPlayerService>();
        ASSERT_NE(player, nullptr);
        auto& done = player->Progress().completedTutorials;
        done.emplace();
        for (S step : TutorialController::TutorialSteps())
            if (std::find(open.begin(), open.end(), step) == open.end()) done->push_back(step);
        player->Progress().currentParkData->welcomePopupShown = true;
        // The world map's notice was seen when it came (it holds every other popup back until then).
        player->Progress().parkAvailableToBuySignShowed = true;
        if (earlier) earlier(player->Progress());
        // Its live offers popped up in earlier runs: none opens over the step under test.
        MarkOffersShown();
        Stop();
        m_playTutorial = true;
        Launch();
        ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
        ASSERT_NE(TutorialController::Instance(), nullptr);
    }

    // The emotion tutorial popup once it is on screen for that step.
    Tutorial::EmotionTutorialPopup* PopupOf(S step) {
        Tutorial::EmotionTutorialPopup* popup = nullptr;
        RunUntil([&] {
            CloseOtherPopups();  // the player closes what came first
            auto* c = BaseParks();
            auto* popups = c ? c->TryResolve<Popups::PopupController>() : nullptr;
            popup = popups && popups->m_root ? popups->m_root->GetComponentInChildren<Tutorial::EmotionTutorialPopup>(true) : nullptr;
            return popup && popup->gameObject()->activeSelf() && popup->CurrentStep() == step;
        }, 600);
        return popup && popup->gameObject()->activeSelf() && popup->CurrentStep() == step ? popup : nullptr;
    }
    bool TutorialStepPopupShown() {
        auto* c = BaseParks();
        auto* popups = c ? c->TryResolve<Popups::PopupController>() : nullptr;
        auto* popup = popups && popups->m_root ? popups->m_root->GetComponentInChildren<Tutorial::EmotionTutorialPopup>(true) : nullptr;
        return popup && popup->gameObject()->activeSelf();
    }
    // The player reads the pages through and closes the popup with its button.
    bool ReadThrough(Tutorial::EmotionTutorialPopup* popup) {
        Engine::Ref<Engine::GameObject> object(popup->gameObject());
        for (int presses = 0; presses < 10 && object && object->activeSelf(); ++presses) {
            popup->m_nextButton->OnTap().Invoke();
            RunUntil([] { return false; }, 5);
        }
        return RunUntil([&] { return !object || !object->activeSelf(); }, 600);
    }
    // The step is in the save on the disk, read back as the next start reads it.
    static bool Saved(S step) {
        auto data = Progress::LocalSaveHelper::LoadPlayerData();
        return data && data->progress && Progress::ListContains(data->progress->completedTutorials, step);
    }

    static bool Near(Engine::Vector3 a, Engine::Vector3 b) {
        return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f;
    }
    static std::vector<Visitors::VisitorGeneric*> Crowd() {
        std::vector<Visitors::VisitorGeneric*> out;
        for (Engine::GameObject* go : Engine::World::Instance().AllObjects())
            if (go->activeInHierarchy())
                if (auto* v = go->GetComponent<Visitors::VisitorGeneric>(); v && v->VisitorType() == VisitorGenericType::Visitor)
                    out.push_back(v);
        return out;
    }
    // The park's other popups (a first visit's goals, the tournament's leaderboard) closed as a player closes them.
    void CloseOtherPopups() {
        // A popup closing plays its hide: it is asked once, not again while it goes.
        std::erase_if(m_closing, [](const Engine::Ref<Engine::GameObject>& go) { return !go || !go->activeSelf(); });
        for (Engine::GameObject* go : Engine::World::Instance().AllObjects()) {
            auto* popup = go->activeInHierarchy() ? go->GetComponent<Popups::BasePopup>() : nullptr;
            if (!popup || dynamic_cast<Tutorial::EmotionTutorialPopup*>(popup)) continue;
            if (std::any_of(m_closing.begin(), m_closing.end(), [&](const auto& c) { return c.Get() == go; })) continue;
            m_closing.emplace_back(go);
            popup->HidePopup();
        }
    }
    std::vector<Engine::Ref<Engine::GameObject>> m_closing;
    // The player goes into another park; its level is set up and its popups closed.
    bool EnterPark(const std::string& parkId, const char* scene) {
        if (parkId == "spooky") {
            // The main park's third area announces the spooky park; two days later it is open.
            auto* player = Project<Progress::IPlayerService>();
            player->Progress().currentParkData->UnlockArea("main_area_3");
            VEventManager::EventManager::Instance().Raise(GameEvents::ParkExpanded{
                .level = 3, .id = "main_area_3", .isDefaultExpansion = false, .actionTarget = nullptr});
            MoveGameClockTo(kServerTimeMs + 2 * 24 * 3600 * 1000LL + 2 * 60 * 1000);
        }
        auto* loader = BaseParks()->Resolve<ParksSystem::ParksLoader>();
        loader->LoadPark(parkId);
        if (!RunUntil([&] {
                auto* parks = Project<ParksSystem::IParksManager>();
                return SceneLoaded(scene) && !loader->SwitchRunning() && parks && parks->CurrentParkId().value_or("") == parkId;
            }, 6000))
            return false;
        for (int i = 0; i < 20; ++i) {
            RunUntil([] { return false; }, 10);
            CloseOtherPopups();
        }
        return true;
    }
    static Engine::GameObject* ArrowOver(Visitors::VisitorGeneric* visitor) { return ArrowUnder(visitor->transform()); }
    static Engine::GameObject* ArrowUnder(Engine::Transform* target) {
        for (auto* child : target->children())
            if (child->gameObject()->name() == "VisitorArrow") return child->gameObject();
        return nullptr;
    }
    // A finger's tap on the park at a world point, offered to the level's touch chain as the
    // camera's controls offer a press: the first control that takes it owns it until it lifts.
    static bool TapPark(Engine::Vector3 at) {
        auto* camera = Engine::Camera::main();
        auto* controls = camera ? camera->GetComponent<Touch::TouchControls>() : nullptr;
        if (!controls) return false;
        Touch::BFTouch touch;
        touch.fingerId = 0;
        const Engine::Vector3 screen = camera->WorldToScreenPoint(at);
        touch.position = {screen.x, screen.y};
        touch.worldPosition = {at.x, at.y};
        touch.phase = Touch::TouchPhase::Started;
        for (const auto& control : controls->Controls())
            if (control->TouchStarted(touch)) {
                touch.phase = Touch::TouchPhase::Ended;
                control->TouchEnded(touch);
                return true;
            }
        return false;
    }
    // A building taken from the build menu as the player does (the menu opened, its card tapped),
    // dragged beside the roads near the entrance and confirmed there.
    bool Build(const std::string& id) {
        auto* manager = Engine::GameObject::Find("Decorations");
        Engine::GameObject* holder = Engine::GameObject::Find("MenuTabsBuildingController");
        auto* menu = holder ? holder->GetComponent<Menu::Tabs::MenuTabsBuildingController>() : nullptr;
        if (!manager || !menu) return false;
        // Its card is on the tab its row names (a stand among the services, a crystal among the decorations).
        Menu::BuildingButton* card = nullptr;
        for (auto tab : {Menu::MenuElement::Services, Menu::MenuElement::Decorations}) {
            VEventManager::EventManager::Instance().Raise(GameEvents::OpenMenuRequest{.id = tab, .switchingMenu = false});
            if (!RunUntil([&] { return menu->ActiveMenuElement() == tab; }, 600)) continue;
            for (auto* b : menu->_buildingButtons)
                if (b->gameObject()->activeSelf() && b->BuildingInfo() && b->BuildingInfo()->id() == id) card = b;
            if (card) break;
        }
        if (!card) return false;
        const int before = manager->transform()->childCount();
        card->OnTap();
        ParksSystem::DecorationPlacement* placement = nullptr;
        RunUntil([&] {
            if (manager->transform()->childCount() <= before) return false;
            placement = manager->transform()->children().back()->gameObject()->GetComponent<ParksSystem::DecorationPlacement>();
            return placement && placement->IsActive;
        }, 600);
        if (!placement) return false;
        auto* grid = Engine::GameObject::Find("ParkLayout")->GetComponent<GridLayout>();
        auto* drag = placement->Draggable();
        if (!grid || !drag) return false;
        drag->OnDragStarted();
        bool placed = false;
        for (const auto& road : grid->ValidPositions()) {
            if (road.y > 10 || placed) continue;
            for (float dx : {2.f, -2.f, 3.f, -3.f}) {
                drag->OnDrag({road.x + dx + 0.2f, road.y + 0.2f, 0});
                if ((placed = drag->IsPlacedCorrectly())) break;
            }
        }
        drag->OnDragStopped();
        if (!placed) return false;
        placement->OnConfirm();
        return !placement->IsActive;
    }
};

// The features that stand in the main park from the first day: each step waits for the interface
// to be free, blocks the park's touches for its pause, then asks for its popup and brings the
// camera over its feature (the photo booth's step, waiting for the booth's event, has no pause).
TEST_F(FeatureStepsChain, EachFeatureOfTheMainParkStartsItsStepWithItsPopupAndTheCameraOverIt) {
    struct Case {
        S step;
        std::string firstPage;
        bool pauses;                                  // touches blocked before the popup
        std::function<bool(Engine::Vector3&)> target;  // where the camera goes; false: nowhere
        float zoom;
        bool zoomsBack;  // the camera's own size back once the popup closes
    };
    auto level = [] { return TutorialController::Instance()->LevelObjects(); };
    const std::vector<Case> cases{
        {S::WishingWell, "许愿池来了！游客路过时会往池里投下金币。", true,
         [&](Engine::Vector3& at) {
             auto* well = level().wishingWell;
             if (well) at = well->transform()->position();
             return well != nullptr;
         },
         5.0f, true},
        {S::FoodStand, "你的游客开始饿了！", true, [](Engine::Vector3&) { return false; }, 0.0f, false},
        {S::Fireworks, "烟花节来啦！发射烟花，乐园里的每笔收入都会增加。", true,
         [&](Engine::Vector3& at) {
             auto* festival = level().fireworksFestival;
             if (festival) at = festival->transform()->position();
             return festival != nullptr;
         },
         5.0f, true},
        {S::PhotoBooth, "这个设备现在有拍照亭了！", false,
         [](Engine::Vector3& at) {
             for (Engine::GameObject* go : Engine::World::Instance().AllObjects())
                 if (auto* booth = go->activeInHierarchy() ? go->GetComponent<ParkBuildings::PhotoBooth>() : nullptr) {
                     at = booth->GetPhotoBoothPosition();
                     return true;
                 }
             return false;
         },
         5.0f, true},
        {S::BigShow, "这是一场大型演出！", true,
         [&](Engine::Vector3& at) {
             auto* show = level().bigShow;
             if (show) at = show->transform()->position() - Engine::Vector3{0, 10, 0};
             return show != nullptr;
         },
         40.0f, true},  // framed wide, the show gives the camera its own size back too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Tutorial::ToString(c.step)));
        std::vector<std::string> order;
        Recorder<GameEvents::TutorialStarted> started;
        Recorder<GameEvents::BlockUITouches> blocks(&order, "block");
        Recorder<GameEvents::RequestTutorialPopup> asked(&order, "popup");
        Recorder<GameEvents::CameraMove> moves(&order, "move");
        Recorder<GameEvents::CameraZoom> zooms(&order, "zoom");
        ASSERT_NO_FATAL_FAILURE(StartWithOnly({c.step}));
        const float sizeBefore = Engine::Camera::main() ? Engine::Camera::main()->orthographicSize() : 0.f;
        ASSERT_TRUE(RunUntil([&] { return TutorialController::IsStepActive(c.step); }, 3000));
        ASSERT_EQ(started.size(), 1u);
        EXPECT_EQ(started.events[0].step, c.step);

        auto* popup = PopupOf(c.step);
        ASSERT_NE(popup, nullptr) << "no popup for the step";
        EXPECT_EQ(popup->ShownText(), c.firstPage);
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_TRUE(asked.events[0].emotionsTutorial);
        Engine::Vector3 at;
        if (c.target(at)) {
            ASSERT_EQ(moves.size(), 1u);
            EXPECT_TRUE(Near(moves.events[0].pos, at)) << moves.events[0].pos.x << "," << moves.events[0].pos.y;
            ASSERT_GE(zooms.size(), 1u);
            EXPECT_EQ(zooms.events[0].cameraSize, c.zoom);
        } else {
            EXPECT_EQ(moves.size(), 0u);
        }
        if (c.pauses) {
            // Blocked for the pause, then the popup, and the park's touches free again under it.
            ASSERT_GE(order.size(), 2u);
            EXPECT_EQ(order.front(), "block");
            ASSERT_EQ(blocks.size(), 2u);
            EXPECT_TRUE(blocks.events[0].block);
            EXPECT_FALSE(blocks.events[1].block);
            EXPECT_EQ(order.back(), "block");
        } else {
            EXPECT_EQ(blocks.size(), 0u);
        }
        EXPECT_FALSE(TutorialController::IsStepCompleted(c.step));

        ASSERT_TRUE(ReadThrough(popup));
        ASSERT_TRUE(RunUntil([&] { return TutorialController::IsStepCompleted(c.step); }, 60));
        EXPECT_FALSE(TutorialController::IsStepActive(c.step));
        EXPECT_TRUE(Saved(c.step));
        // The camera goes back to its own size once the popup has closed.
        if (c.zoomsBack) {
            EXPECT_EQ(zooms.events.back().cameraSize, 0.0f);
            ASSERT_NE(Engine::Camera::main(), nullptr);
            EXPECT_TRUE(RunUntil([&] { return std::abs(Engine::Camera::main()->orthographicSize() - sizeBefore) < 0.01f; }, 600))
                << "the camera stays at " << Engine::Camera::main()->orthographicSize() << ", it had " << sizeBefore;
        }
    }
}

// The visitor steps of the main park: a visitor reaching an emotion (or a critical state) is
// picked by the level's tracker; its step follows it with the camera and marks it with the arrow,
// and lets it go when the popup closes.
TEST_F(FeatureStepsChain, AVisitorReachingAnEmotionIsFollowedWithTheArrowUntilItsPopupCloses) {
    struct Case {
        S step;
        Visitors::MoodComponent mood;
        float value;
        std::string firstPage;
        // The park's own rides may bring the first visitor there (the teacups thrill); the test
        // gives one visitor the emotion as well, as a ride or a long queue would.
        bool byItself;
    };
    const std::vector<Case> cases{
        {S::MadEmotion, Visitors::MoodComponent::Anger, 70, "这位游客生气了！排队太久、人太多都会让游客发火。", false},
        {S::SuperExcitedEmotion, Visitors::MoodComponent::Fun, 90, "这位游客超级兴奋！好玩的设备会让游客开怀大笑。", false},
        {S::SickEmotion, Visitors::MoodComponent::Nausea, 100, "糟糕，这位游客不舒服了！刺激的设备会让游客反胃。", false},
        {S::ThrillEmotion, Visitors::MoodComponent::Thrill, 50, "这位游客感到非常刺激！", true},
        {S::StarvingEmotion, Visitors::MoodComponent::Hunger, 100, "这位游客饿坏了！", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Tutorial::ToString(c.step)));
        Recorder<GameEvents::CameraFollow> follows;
        Recorder<GameEvents::CameraZoom> zooms;
        ASSERT_NO_FATAL_FAILURE(StartWithOnly({c.step}));
        std::vector<Visitors::VisitorGeneric*> crowd;
        ASSERT_TRUE(RunUntil([&] { return !(crowd = Crowd()).empty(); }, 60 * 60)) << "no visitor came";
        Visitors::VisitorGeneric* visitor = nullptr;
        if (!c.byItself) {
            // Nobody in the park feels it yet: the step waits.
            RunUntil([] { return false; }, 30);
            EXPECT_FALSE(TutorialController::IsStepActive(c.step));
        }
        // Held in that emotion until the tracker sees it, as a ride or a queue would keep it (a
        // visitor's mood drifts back meanwhile, and one that leaves gives way to the next). The
        // teacups may thrill a rider first: that rider is the candidate, out of sight until the
        // ride ends, and the step waits for it to step off (a minute of frames, as a ride takes).
        ASSERT_TRUE(RunUntil([&] {
            if (TutorialController::IsStepActive(c.step)) return true;
            crowd = Crowd();
            if (crowd.empty()) return false;
            if (std::find(crowd.begin(), crowd.end(), visitor) == crowd.end()) visitor = crowd.front();
            visitor->GetMood()->SetValue(c.mood, c.value);
            return false;
        }, 60 * 60));
        if (c.byItself) visitor = nullptr;  // who was followed first is the park's own choice
        auto* popup = PopupOf(c.step);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->ShownText(), c.firstPage);
        // The camera follows the visitor in that emotion.
        ASSERT_GE(follows.size(), 1u);
        ASSERT_NE(follows.events[0].transform, nullptr);
        auto* followed = follows.events[0].transform->gameObject()->GetComponent<Visitors::VisitorGeneric>();
        ASSERT_NE(followed, nullptr);
        if (visitor) { EXPECT_EQ(followed, visitor); }
        EXPECT_GE(followed->GetMood()->GetValue(c.mood), 50.0f) << "below the tracker's trigger";
        Engine::Ref<Engine::GameObject> alive(followed->gameObject());
        ASSERT_GE(zooms.size(), 1u);
        EXPECT_EQ(zooms.events[0].cameraSize, 5.0f);
        EXPECT_NE(ArrowOver(followed), nullptr) << "no arrow over the visitor";

        ASSERT_TRUE(ReadThrough(popup));
        ASSERT_TRUE(RunUntil([&] { return TutorialController::IsStepCompleted(c.step); }, 60));
        EXPECT_TRUE(Saved(c.step));
        EXPECT_EQ(follows.events.back().transform, nullptr) << "the camera still follows the visitor";
        EXPECT_EQ(zooms.events.back().cameraSize, 0.0f);
        if (alive) { EXPECT_EQ(ArrowOver(followed), nullptr) << "the arrow stays over the visitor"; }
    }
}

// The steps met away from the main park's first day: a visitor turned away from a queue for
// the food it still carries; in the spooky park its tournament on the entry, its first ghost, a
// visitor walking into its graveyard and a spooked visitor; in the space park the space
// decoration the player finds unlocked there. The steps about a visitor follow it with the
// arrow over it; the others only show their popup.
TEST_F(FeatureStepsChain, TheSpecialParksStepsStartThereWhenTheirFeatureFirstShows) {
    struct Case {
        S step;
        std::string park;
        const char* scene;
        std::string firstPage;
        // What brings the feature; the visitor the step is about (null: none to follow).
        std::function<Visitors::VisitorGeneric*()> bring;
    };
    auto session = [] { return BaseParks()->Resolve<Session::ParkSession>(); };
    const std::vector<Case> cases{
        {S::NoFood, "main", k::Scenes::MAIN_PARK_LEVEL, "这位游客被拒绝了：他手里还拿着食物。",
         [this]() -> Visitors::VisitorGeneric* {
             std::vector<Visitors::VisitorGeneric*> crowd;
             if (!RunUntil([&] { return !(crowd = Crowd()).empty(); }, 60 * 60)) return nullptr;
             ParkBuildings::QueueController* queue = nullptr;
             for (Engine::GameObject* go : Engine::World::Instance().AllObjects())
                 if (auto* q = go->activeInHierarchy() ? go->GetComponent<ParkBuildings::QueueController>() : nullptr) queue = q;
             if (!queue) return nullptr;
             // A visitor still holding a burger comes to a queue: it is turned away.
             crowd.front()->SetFood(Visitors::Food::Burger);
             EXPECT_FALSE(queue->AddVisitor(crowd.front()));
             return crowd.front();
         }},
        {S::Tournament, "spooky", k::Scenes::SPOOKY_PARK_LEVEL, "锦标赛开始了！和其他乐园比一比谁赚得最多。",
         // It waits for the park's second area, opened as the area's plate opens it.
         [this]() -> Visitors::VisitorGeneric* {
             RunUntil([] { return false; }, 120);
             EXPECT_FALSE(TutorialController::IsStepActive(S::Tournament)) << "started before the second area";
             auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
             ledger->ChangeCurrencyValue(ledger->CurrentPark().SoftCurrency(), 1000000, Currencies::CurrencyReason::Cheat);
             Actions::ExpandArea expand(Actions::ActionContext::From(*BaseParks()), "spooky_area_2");
             EXPECT_TRUE(expand.Execute().Done());
             return nullptr;
         }},
        {S::Ghost, "spooky", k::Scenes::SPOOKY_PARK_LEVEL, "乐园里出现了一个幽灵！",
         [&]() -> Visitors::VisitorGeneric* {
             RunUntil([&] { return session()->GhostVisitor() != nullptr; }, 60 * 120);
             return session()->GhostVisitor();
         }},
        {S::Graveyard, "spooky", k::Scenes::SPOOKY_PARK_LEVEL, "有游客走进了墓地！",
         [this]() -> Visitors::VisitorGeneric* {
             std::vector<Visitors::VisitorGeneric*> crowd;
             if (!RunUntil([&] { return !(crowd = Crowd()).empty(); }, 60 * 60)) return nullptr;
             ParkBuildings::GraveyardTriggerCollider* graveyard = nullptr;
             for (Engine::GameObject* go : Engine::World::Instance().AllObjects())
                 if (auto* g = go->activeInHierarchy() ? go->GetComponent<ParkBuildings::GraveyardTriggerCollider>() : nullptr) graveyard = g;
             if (!graveyard) return nullptr;
             // A visitor steps into the graveyard's trigger.
             crowd.front()->transform()->SetPosition(graveyard->transform()->position());
             return crowd.front();
         }},
        {S::SpookedEmotion, "spooky", k::Scenes::SPOOKY_PARK_LEVEL, "这位游客被吓坏了！",
         [this]() -> Visitors::VisitorGeneric* {
             std::vector<Visitors::VisitorGeneric*> crowd;
             if (!RunUntil([&] { return !(crowd = Crowd()).empty(); }, 60 * 60)) return nullptr;
             crowd.front()->GetMood()->SetValue(Visitors::MoodComponent::Fear, 100);
             return crowd.front();
         }},
        {S::SpaceDecorations, "space", k::Scenes::SPACE_PARK_LEVEL, "你解锁了一个太空装饰！",
         // The crystal is among the space park's unlocked buildings from the first visit on.
         []() -> Visitors::VisitorGeneric* { return nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Tutorial::ToString(c.step)));
        Recorder<GameEvents::CameraFollow> follows;
        ASSERT_NO_FATAL_FAILURE(StartWithOnly({c.step}));
        if (c.park != "main") { ASSERT_TRUE(EnterPark(c.park, c.scene)) << "the park did not load"; }
        // The space decoration is there on the entry; the rest come later.
        if (c.step != S::SpaceDecorations) {
            EXPECT_FALSE(TutorialController::IsStepActive(c.step)) << "started before its feature";
        }
        Visitors::VisitorGeneric* visitor = c.bring();
        Engine::Ref<Engine::GameObject> alive(visitor ? visitor->gameObject() : nullptr);
        ASSERT_TRUE(RunUntil([&] {
            CloseOtherPopups();
            return TutorialController::IsStepActive(c.step);
        }, 600));
        auto* popup = PopupOf(c.step);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->ShownText(), c.firstPage);
        if (visitor) {
            ASSERT_TRUE(alive);
            ASSERT_GE(follows.size(), 1u);
            EXPECT_EQ(follows.events[0].transform, visitor->transform());
            EXPECT_NE(ArrowOver(visitor), nullptr) << "no arrow over the visitor";
        } else {
            EXPECT_EQ(follows.size(), 0u);
        }
        ASSERT_TRUE(ReadThrough(popup));
        ASSERT_TRUE(RunUntil([&] { return TutorialController::IsStepCompleted(c.step); }, 60));
        EXPECT_TRUE(Saved(c.step));
        if (visitor && alive) { EXPECT_EQ(ArrowOver(visitor), nullptr); }
    }
}

// The ride chest on its pedestal: the step points the arrow at it and brings the camera over it;
// the park's touches stay blocked while its popup shows, closing the popup opens the chest for the
// player, and the step is done once the chest's opening show starts.
TEST_F(FeatureStepsChain, TheRideChestsStepPointsAtTheChestAndEndsWhenItsOpeningStarts) {
    std::vector<std::string> order;
    Recorder<GameEvents::BlockUITouches> blocks(&order, "block");
    Recorder<GameEvents::CameraMove> moves(&order, "move");
    Recorder<GameEvents::GachaOpenSequenceStartedEvent> opened(&order, "opening");
    Recorder<GameEvents::TutorialFinished> finished(&order, "finished");
    ASSERT_NO_FATAL_FAILURE(StartWithOnly({S::AttractionChest}));
    auto* chest = TutorialController::Instance()->LevelObjects().pedestalBuildingGachaBox;
    ASSERT_NE(chest, nullptr) << "the level hands the tutorial no chest";
    // The chest stands in the second area: hidden, and its step waiting, until the player opens it.
    RunUntil([] { return false; }, 60);
    EXPECT_FALSE(chest->gameObject()->activeInHierarchy());
    EXPECT_FALSE(TutorialController::IsStepActive(S::AttractionChest));
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    ledger->ChangeCurrencyValue(ledger->CurrentPark().SoftCurrency(), 1000000, Currencies::CurrencyReason::Cheat);
    Actions::ExpandArea expand(Actions::ActionContext::From(*BaseParks()), "main_area_2");
    ASSERT_TRUE(expand.Execute().Done());
    // What the expansion itself moves and blocks is not the step's.
    order.clear();
    blocks.events.clear();
    moves.events.clear();
    ASSERT_TRUE(RunUntil([&] {
        CloseOtherPopups();
        return TutorialController::IsStepActive(S::AttractionChest);
    }, 3000));
    EXPECT_TRUE(chest->gameObject()->activeInHierarchy());
    auto* popup = PopupOf(S::AttractionChest);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ShownText(), "你的乐园里出现了一个设施宝箱！");
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_TRUE(Near(moves.events[0].pos, chest->transform()->position()));
    ASSERT_NE(chest->m_arrowObject, nullptr);
    EXPECT_TRUE(chest->m_arrowObject->activeSelf()) << "no arrow over the chest";
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_TRUE(blocks.events[0].block);

    ASSERT_TRUE(ReadThrough(popup));
    ASSERT_TRUE(RunUntil([] { return TutorialController::IsStepCompleted(S::AttractionChest); }, 600));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.events[0].gachaBoxId, "gacha_tutorial_attraction");
    // The opening first, the touches given back, the camera onto the chest, then the step's end.
    EXPECT_EQ(std::vector<std::string>(order.begin() + 2, order.end()),
              (std::vector<std::string>{"opening", "block", "move", "finished"}));
    EXPECT_FALSE(blocks.events.back().block);
    EXPECT_FALSE(chest->m_arrowObject->activeSelf());
    EXPECT_TRUE(Saved(S::AttractionChest));
}

// The festival's first launch: its step waits beside the others (it blocks none) until the
// festival, bought, stands ready; the launch the player starts through the wheel finishes it and
// gives the camera back its own size.
TEST_F(FeatureStepsChain, TheFestivalsLaunchStepWaitsForTheReadyFestivalAndEndsWithItsFirstLaunch) {
    Recorder<GameEvents::CameraZoom> zooms;
    Recorder<GameEvents::FireworksLaunch> launches;
    ASSERT_NO_FATAL_FAILURE(StartWithOnly({S::LaunchFireworks}));
    auto* festival = TutorialController::Instance()->LevelObjects().fireworksFestival;
    ASSERT_NE(festival, nullptr);
    ASSERT_TRUE(RunUntil([&] { return festival->State() != ParkFeatures::FireworksState::Init; }, 3000));
    RunUntil([] { return false; }, 30);
    EXPECT_EQ(festival->State(), ParkFeatures::FireworksState::Locked);
    EXPECT_FALSE(TutorialController::IsStepActive(S::LaunchFireworks)) << "started before the festival was bought";

    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    ledger->ChangeCurrencyValue(ledger->CurrentPark().SoftCurrency(), festival->UnlockPrice(), Currencies::CurrencyReason::Cheat);
    festival->Unlock();
    ASSERT_TRUE(RunUntil([&] { return festival->State() == ParkFeatures::FireworksState::ReadyToLaunch; }, 600));
    ASSERT_TRUE(RunUntil([] { return TutorialController::IsStepActive(S::LaunchFireworks); }, 60));
    RunUntil([] { return false; }, 60);
    EXPECT_FALSE(TutorialStepPopupShown()) << "the launch step shows no popup of its own";

    ASSERT_TRUE(RunUntil([&] {
        festival->Launch();
        return festival->State() == ParkFeatures::FireworksState::SpinnerPopup;
    }, 3000));
    auto* result = Shown<ParkFeatures::FireworksSpinnerResultPopup>();
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(TutorialController::IsStepCompleted(S::LaunchFireworks)) << "done before the show was launched";
    result->OnTap();
    ASSERT_TRUE(RunUntil([] { return TutorialController::IsStepCompleted(S::LaunchFireworks); }, 600));
    ASSERT_GE(launches.size(), 1u);
    ASSERT_GE(zooms.size(), 1u);
    EXPECT_EQ(zooms.events.back().cameraSize, 0.0f);
    EXPECT_TRUE(Saved(S::LaunchFireworks));
}

// The mascots' two steps, beside the others (they block none): the collection's step, once the
// player owns a mascot, waits for them to put it down from its card, and the placement's step, once the mascot
// stands in the park, brings the camera over it with its popup.
TEST_F(FeatureStepsChain, TheCollectionsStepEndsAtAMascotsPlaceButtonAndThePlacementStepFramesThePlacedMascot) {
    Recorder<GameEvents::CameraMove> moves;
    Recorder<GameEvents::CameraZoom> zooms;
    ASSERT_NO_FATAL_FAILURE(StartWithOnly({S::CollectionScreen, S::MascotPlacement}));
    // Without a mascot to put down, the collection's step asks nothing.
    RunUntil([] { return false; }, 60);
    EXPECT_FALSE(TutorialController::IsStepActive(S::CollectionScreen));

    // The panda won from a box's shards: the step starts, without a popup of its own.
    auto& progress = Project<Progress::IPlayerService>()->Progress();
    if (!progress.mascotProgression) progress.mascotProgression.emplace();
    auto panda = std::make_shared<Mascot::MascotProgressionData>();
    panda->level = 1;
    panda->totalShards = 5;
    progress.mascotProgression->insert_or_assign("mascot_panda", panda);
    ASSERT_TRUE(RunUntil([] { return TutorialController::IsStepActive(S::CollectionScreen); }, 600));
    RunUntil([] { return false; }, 30);
    EXPECT_FALSE(TutorialController::IsStepActive(S::MascotPlacement)) << "no mascot stands in the park yet";
    EXPECT_FALSE(TutorialStepPopupShown()) << "the collection's step shows no popup of its own";

    // The collection's place button starts the panda's placement.
    auto* manager = Engine::GameObject::Find("Decorations")->GetComponent<ParksSystem::DecorationsManager>();
    ASSERT_NE(manager, nullptr);
    const int before = manager->transform()->childCount();
    ASSERT_EQ(BaseParks()->Resolve<Actions::IPlayerActions>()->PlaceMascot("mascot_panda")->Execute().refusal,
              Actions::ActionRefusal::None);
    ASSERT_TRUE(RunUntil([] { return TutorialController::IsStepCompleted(S::CollectionScreen); }, 60));
    EXPECT_TRUE(Saved(S::CollectionScreen));

    ParksSystem::DecorationPlacement* placement = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        if (manager->transform()->childCount() <= before) return false;
        placement = manager->transform()->children().back()->gameObject()->GetComponent<ParksSystem::DecorationPlacement>();
        return placement && placement->IsActive;
    }, 600));
    // Dragged beside the entrance road and confirmed there.
    auto* grid = Level()->Resolve<ParksSystem::ParkLayout>()->GetComponent<GridLayout>();
    ASSERT_NE(grid, nullptr);
    auto* drag = placement->Draggable();
    drag->OnDragStarted();
    bool placed = false;
    for (const auto& road : grid->ValidPositions()) {
        if (road.y > 8 || placed) continue;
        for (float dx : {2.f, -2.f}) {
            drag->OnDrag({road.x + dx + 0.2f, road.y + 0.2f, 0});
            if ((placed = drag->IsPlacedCorrectly())) break;
        }
    }
    drag->OnDragStopped();
    ASSERT_TRUE(placed) << "no place for the panda beside the road";
    moves.events.clear();
    zooms.events.clear();
    Engine::Ref<Engine::GameObject> mascot(placement->gameObject());
    placement->OnConfirm();

    ASSERT_TRUE(RunUntil([] { return TutorialController::IsStepActive(S::MascotPlacement); }, 600));
    auto* popup = PopupOf(S::MascotPlacement);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ShownText(), "你的吉祥物来到乐园了！");
    ASSERT_TRUE(mascot);
    ASSERT_GE(moves.size(), 1u);
    EXPECT_TRUE(Near(moves.events[0].pos, mascot->transform()->position()));
    ASSERT_GE(zooms.size(), 1u);
    EXPECT_EQ(zooms.events[0].cameraSize, 5.0f);
    ASSERT_TRUE(ReadThrough(popup));
    ASSERT_TRUE(RunUntil([] { return TutorialController::IsStepCompleted(S::MascotPlacement); }, 60));
    EXPECT_EQ(zooms.events.back().cameraSize, 0.0f);
    EXPECT_TRUE(Saved(S::MascotPlacement));
}

// The space park's entrance stands at its gate: the visitors pay their ticket there, and the
// first alien walking through starts its step, which follows it with the arrow over it; the
// park's ordinary visitors never start it.
TEST_F(FeatureStepsChain, TheFirstAlienThroughTheSpaceParksEntranceIsFollowedWithTheArrowUntilItsPopupCloses) {
    Recorder<GameEvents::VisitorEnteredPark> entered;
    Recorder<GameEvents::CameraFollow> follows;
    Recorder<GameEvents::CameraZoom> zooms;
    // The alien was recruited in the handbook earlier: the space park's bus brings some among the others.
    ASSERT_NO_FATAL_FAILURE(StartWithOnly({S::SpaceVisitorEnter}, [](Progress::ProgressData& progress) {
        if (!progress.unlockVisitor) progress.unlockVisitor.emplace();
        progress.unlockVisitor->push_back("Alien");
    }));
    EXPECT_FALSE(TutorialController::IsStepActive(S::SpaceVisitorEnter)) << "no alien in the main park yet";
    ASSERT_TRUE(EnterPark("space", k::Scenes::SPACE_PARK_LEVEL));
    auto* entrance = TutorialController::Instance()->LevelObjects().entrance;
    ASSERT_NE(entrance, nullptr) << "the space park's level has no entrance";
    EXPECT_EQ(entrance->GetBuildingId(), "entrance_space");
    ASSERT_TRUE(RunUntil([&] {
        CloseOtherPopups();
        return TutorialController::IsStepActive(S::SpaceVisitorEnter);
    }, 60 * 300)) << entered.size() << " visitors came through the gate, none an alien";
    // Visitors came in through the entrance's ticket; the step's visitor is the last alien among them.
    ASSERT_GE(entered.size(), 1u);
    Visitors::VisitorGeneric* alien = nullptr;
    for (const auto& e : entered.events)
        if (e.visitor && e.visitor->VisitorType() == VisitorGenericType::Alien) alien = e.visitor;
    ASSERT_NE(alien, nullptr);
    auto* popup = PopupOf(S::SpaceVisitorEnter);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ShownText(), "外星人来参观了！它吃饱以后会一分为二。");
    ASSERT_GE(follows.size(), 1u);
    ASSERT_NE(follows.events[0].transform, nullptr);
    auto* followed = follows.events[0].transform->gameObject()->GetComponent<Visitors::VisitorGeneric>();
    ASSERT_NE(followed, nullptr);
    EXPECT_EQ(followed->VisitorType(), VisitorGenericType::Alien);
    Engine::Ref<Engine::GameObject> alive(followed->gameObject());
    EXPECT_NE(ArrowOver(followed), nullptr) << "no arrow over the alien";
    ASSERT_GE(zooms.size(), 1u);
    EXPECT_EQ(zooms.events[0].cameraSize, 5.0f);

    ASSERT_TRUE(ReadThrough(popup));
    ASSERT_TRUE(RunUntil([] { return TutorialController::IsStepCompleted(S::SpaceVisitorEnter); }, 60));
    EXPECT_TRUE(Saved(S::SpaceVisitorEnter));
    EXPECT_EQ(follows.events.back().transform, nullptr) << "the camera still follows the alien";
    EXPECT_EQ(zooms.events.back().cameraSize, 0.0f);
    if (alive) { EXPECT_EQ(ArrowOver(followed), nullptr); }
}

// The space entrance's upgrades: a tap on the entrance asks for its panel, which stays closed
// while its step is not done; once a food stand stands in the park the same tap starts the step,
// whose first page points at the entrance and second at the food stand; closing the popup
// records the step and the entrance's panel opens.
TEST_F(FeatureStepsChain, ATapOnTheSpaceEntranceStartsItsUpgradesStepWhichPointsAtItAndAtTheFoodStandThenOpensItsPanel) {
    Recorder<GameEvents::OpenMenuRequest> menus;
    Recorder<GameEvents::MenuStatusChanged> panels;
    ASSERT_NO_FATAL_FAILURE(StartWithOnly({S::SpaceEntranceUpgrades}));
    ASSERT_TRUE(EnterPark("space", k::Scenes::SPACE_PARK_LEVEL));
    auto* entrance = TutorialController::Instance()->LevelObjects().entrance;
    ASSERT_NE(entrance, nullptr) << "the space park's level has no entrance";
    ASSERT_EQ(entrance->GetBuildingId(), "entrance_space");
    auto* session = RunSession();
    ASSERT_NE(session, nullptr);
    auto panelOpen = [&] {
        return std::any_of(panels.events.begin(), panels.events.end(), [](const GameEvents::MenuStatusChanged& e) {
            return e.active && e.type == Menu::MenuElement::Upgrades;
        });
    };

    // No food stand yet: the tap selects the entrance and asks for its panel; the step waits and nothing opens.
    ASSERT_TRUE(TapPark(entrance->transform()->position())) << "the entrance takes no tap";
    EXPECT_EQ(session->SelectedBuilding(), entrance);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus.events[0].id, Menu::MenuElement::Upgrades);
    RunUntil([] { return false; }, 60);
    EXPECT_FALSE(TutorialController::IsStepActive(S::SpaceEntranceUpgrades));
    EXPECT_FALSE(panelOpen()) << "the entrance's panel opened before its step";

    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    ledger->ChangeCurrencyValue(ledger->CurrentPark().SoftCurrency(), 1000000, Currencies::CurrencyReason::Cheat);
    ASSERT_TRUE(Build("space_food_stand")) << "no place for the food stand";
    ParkBuildings::Building* stand = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        for (Engine::GameObject* go : Engine::World::Instance().AllObjects())
            if (auto* b = go->activeInHierarchy() ? go->GetComponent<ParkBuildings::Building>() : nullptr)
                if (b->GetBuildingId() == "space_food_stand") stand = b;
        return stand != nullptr;
    }, 600));
    // The build menu's request since then was not the entrance's: the step still waits for its tap.
    RunUntil([] { return false; }, 30);
    EXPECT_FALSE(TutorialController::IsStepActive(S::SpaceEntranceUpgrades)) << "started without the entrance's tap";

    Recorder<GameEvents::CameraMove> moves;
    ASSERT_TRUE(TapPark(entrance->transform()->position()));
    ASSERT_TRUE(RunUntil([] { return TutorialController::IsStepActive(S::SpaceEntranceUpgrades); }, 600));
    auto* popup = PopupOf(S::SpaceEntranceUpgrades);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ShownText(), "升级入口，一次迎来更多游客。");
    EXPECT_NE(ArrowUnder(entrance->transform()), nullptr) << "no arrow over the entrance";
    ASSERT_GE(moves.size(), 1u);
    EXPECT_TRUE(Near(moves.events[0].pos, entrance->transform()->position()));

    // The second page: the arrow goes over the food stand.
    popup->m_nextButton->OnTap().Invoke();
    ASSERT_TRUE(RunUntil([&] { return ArrowUnder(stand->transform()) != nullptr; }, 60)) << "no arrow over the food stand";
    EXPECT_EQ(popup->ShownText(), "游客越多，需要的食物越多：准备好你的小吃摊！");
    EXPECT_TRUE(RunUntil([&] { return ArrowUnder(entrance->transform()) == nullptr; }, 5)) << "the entrance keeps its arrow";
    EXPECT_TRUE(Near(moves.events.back().pos, stand->transform()->position()));

    const size_t asked = menus.size();
    ASSERT_TRUE(ReadThrough(popup));
    ASSERT_TRUE(RunUntil([] { return TutorialController::IsStepCompleted(S::SpaceEntranceUpgrades); }, 60));
    EXPECT_TRUE(Saved(S::SpaceEntranceUpgrades));
    EXPECT_TRUE(RunUntil([&] { return ArrowUnder(stand->transform()) == nullptr; }, 5)) << "the food stand keeps its arrow";
    // Recorded: the entrance's panel is asked for again and opens.
    ASSERT_GT(menus.size(), asked);
    EXPECT_EQ(menus.events.back().id, Menu::MenuElement::Upgrades);
    EXPECT_EQ(session->SelectedBuilding(), entrance);
    ASSERT_TRUE(RunUntil(panelOpen, 120)) << "the entrance's panel did not open";
}

// The piggy bank stands at the edge of the main park's second area, in view from the first day
// (that area shows before it is bought): its step frames the bank after its pause, the camera
// going past its usual bounds to reach it, and closing the popup opens the bank's own popup.
TEST_F(FeatureStepsChain, ThePiggyBanksStepFramesTheBankInViewAndOpensItsPopupOnceClosed) {
    std::vector<std::string> order;
    Recorder<GameEvents::BlockUITouches> blocks(&order, "block");
    Recorder<GameEvents::RequestTutorialPopup> asked(&order, "popup");
    Recorder<GameEvents::CameraMove> moves(&order, "move");
    Recorder<GameEvents::CameraZoom> zooms(&order, "zoom");
    Recorder<Popups::OpenPopupRequest> opened;
    ASSERT_NO_FATAL_FAILURE(StartWithOnly({S::PiggyBank}));
    auto* bank = TutorialController::Instance()->LevelObjects().piggyBank;
    ASSERT_NE(bank, nullptr) << "the level hands the tutorial no piggy bank";
    ASSERT_TRUE(RunUntil([&] {
        CloseOtherPopups();
        return TutorialController::IsStepActive(S::PiggyBank);
    }, 3000));
    EXPECT_TRUE(bank->gameObject()->activeInHierarchy());
    EXPECT_EQ(bank->GetBuildingId(), "piggy_bank");
    auto* popup = PopupOf(S::PiggyBank);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ShownText(), "认识一下存钱罐！");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked.events[0].emotionsTutorial);
    // Blocked for the pause; then the popup, the camera over the bank (past its usual bounds) and the touches free.
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_TRUE(blocks.events[0].block);
    EXPECT_FALSE(blocks.events[1].block);
    EXPECT_EQ(order, (std::vector<std::string>{"block", "popup", "move", "zoom", "block"}));
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_TRUE(Near(moves.events[0].pos, bank->transform()->position()));
    EXPECT_TRUE(moves.events[0].tempUnlockBounds);
    EXPECT_EQ(zooms.events[0].cameraSize, 5.0f);

    opened.events.clear();
    ASSERT_TRUE(ReadThrough(popup));
    ASSERT_TRUE(RunUntil([] { return TutorialController::IsStepCompleted(S::PiggyBank); }, 60));
    EXPECT_TRUE(Saved(S::PiggyBank));
    EXPECT_EQ(zooms.events.back().cameraSize, 0.0f);
    ASSERT_GE(opened.size(), 1u);
    EXPECT_EQ(opened.events[0].popup, Popups::Popup::PiggyPankPopUp);
    EXPECT_EQ(opened.events[0].reason, Popups::PopupReason::PiggyBank);
}

// The director's end: a player whose last two steps are the chest's and the mascot box's, both
// boxes opened long ago, sees neither popup: each step finishes at its first free moment once
// its feature is there, as the steps' rules allow, and with the last one recorded the director
// marks the tutorial finished and puts itself away; the save holds every step of its list.
TEST_F(FeatureStepsChain, TheDirectorIsDoneOnceItsLastStepsFinishWithoutPopupsForBoxesOpenedBefore) {
    Recorder<GameEvents::RequestTutorialPopup> asked;
    ASSERT_NO_FATAL_FAILURE(StartWithOnly({S::AttractionChest, S::MascotBox}, [](Progress::ProgressData& progress) {
        const auto* settings = Config::Instance()->SettingsConfig();
        if (!progress.openedGachaBoxes) progress.openedGachaBoxes.emplace();
        progress.openedGachaBoxes->push_back(settings->gachaAttractionTutorialBox);
        progress.openedGachaBoxes->push_back(settings->gachaMascotTutorialBox);
    }));
    auto* director = TutorialController::Instance();
    auto* player = Project<Progress::IPlayerService>();
    EXPECT_FALSE(player->AnalyticsUserData().tutorial_finished);
    // The mascot box's step waits for the chest's, whose chest shows with the second area.
    RunUntil([] { return false; }, 60);
    EXPECT_FALSE(TutorialController::IsStepCompleted(S::MascotBox));
    ASSERT_TRUE(director->gameObject()->activeSelf());
    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    ledger->ChangeCurrencyValue(ledger->CurrentPark().SoftCurrency(), 1000000, Currencies::CurrencyReason::Cheat);
    Actions::ExpandArea expand(Actions::ActionContext::From(*BaseParks()), "main_area_2");
    ASSERT_TRUE(expand.Execute().Done());
    ASSERT_TRUE(RunUntil([&] {
        CloseOtherPopups();
        return TutorialController::IsStepCompleted(S::AttractionChest) && TutorialController::IsStepCompleted(S::MascotBox);
    }, 3000));
    EXPECT_EQ(asked.size(), 0u) << "a step showed a popup for a box already opened";
    EXPECT_FALSE(director->gameObject()->activeSelf()) << "the director runs on with nothing left";
    EXPECT_TRUE(player->AnalyticsUserData().tutorial_finished);
    for (S step : TutorialController::TutorialSteps()) {
        SCOPED_TRACE(std::string(Tutorial::ToString(step)));
        EXPECT_TRUE(Saved(step));
    }
    // The next start finds nothing to run.
    Stop();
    Engine::Log::Capture log;
    Launch();
    ASSERT_TRUE(RunUntil([&] { return LevelStarted(); }, 6000));
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Info, "[TutorialController] no tutorial step left to run"));
    EXPECT_FALSE(TutorialController::Instance()->gameObject()->activeSelf());
}

// The winter park: bought on the world map like any persistent park, it opens with its gate;
// its visitors feel the cold, which rises while they walk, and the first visitor through the
// gate starts the cold's step, which only shows its popup (no visitor is followed).
TEST_F(FeatureStepsChain, TheWinterParkBoughtOnTheWorldMapShowsTheColdsStepOnceItsFirstVisitorIsIn) {
    Recorder<GameEvents::VisitorEnteredPark> entered;
    Recorder<GameEvents::CameraFollow> follows;
    ASSERT_NO_FATAL_FAILURE(StartWithOnly({S::WinterParkColdEmotion}));
    // Visitors keep coming into the main park: the cold's step is not theirs.
    ASSERT_TRUE(RunUntil([&] { return !entered.events.empty(); }, 60 * 120)) << "nobody came into the main park";
    RunUntil([] { return false; }, 30);
    EXPECT_FALSE(TutorialController::IsStepActive(S::WinterParkColdEmotion));

    auto* ledger = Project<Currencies::IPlayerCurrencyManager>();
    ledger->ChangeCurrencyValue(Currencies::Currency::Gold, 10000, Currencies::CurrencyReason::Cheat);
    const int64_t before = ledger->GetCurrency(Currencies::Currency::Gold);
    BaseParks()->Resolve<ParksSystem::ParksLoader>()->LoadWorldMap();
    ASSERT_TRUE(RunUntil([] { return SceneLoaded(k::Scenes::WORLD_MAP); }, 3000));
    RunUntil([] { return false; }, 30);
    auto* islands = BaseParks()->TryResolve<ParksSystem::IWorldMapIslandsManager>();
    ASSERT_NE(islands, nullptr);
    ParksSystem::WorldMapIsland* island = nullptr;
    for (auto* go : Engine::World::Instance().AllObjects())
        if (auto* i = go->activeInHierarchy() ? go->GetComponent<ParksSystem::WorldMapIsland>() : nullptr; i && i->m_parkId == "winter") island = i;
    ASSERT_NE(island, nullptr) << "the world map has no winter island";
    ASSERT_EQ(islands->GetIslandState("winter"), ParksSystem::WorldMapIslandState::ForSale);
    islands->ParkIslandTapped("winter", islands->GetIslandState("winter"), island->transform()->position());
    auto* buy = Shown<ParksSystem::BuyPersistentParkConfirmationPopup>();
    ASSERT_NE(buy, nullptr);
    buy->OnConfirm();
    EXPECT_EQ(ledger->GetCurrency(Currencies::Currency::Gold), before - 8000);
    ASSERT_TRUE(RunUntil([] { return SceneLoaded(k::Scenes::WINTER_PARK_LEVEL); }, 6000)) << "the winter park did not load";
    auto* entrance = TutorialController::Instance()->LevelObjects().entrance;
    ASSERT_NE(entrance, nullptr) << "the winter park's level has no entrance";
    EXPECT_EQ(entrance->GetBuildingId(), "entrance_winter");
    EXPECT_EQ(Project<Progress::IPlayerService>()->Progress().currentParkId.value_or(""), "winter");

    entered.events.clear();
    ASSERT_TRUE(RunUntil([&] {
        CloseOtherPopups();
        return TutorialController::IsStepActive(S::WinterParkColdEmotion);
    }, 60 * 300)) << "nobody came through the winter gate";
    ASSERT_GE(entered.size(), 1u);
    auto* popup = PopupOf(S::WinterParkColdEmotion);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->ShownText(), "好冷！冬季乐园里寒风刺骨。");
    EXPECT_EQ(follows.size(), 0u) << "the cold's step follows nobody";
    ASSERT_TRUE(ReadThrough(popup));
    ASSERT_TRUE(RunUntil([] { return TutorialController::IsStepCompleted(S::WinterParkColdEmotion); }, 60));
    EXPECT_TRUE(Saved(S::WinterParkColdEmotion));

    // The cold rises on the visitors walking the winter park.
    std::vector<Visitors::VisitorGeneric*> crowd;
    ASSERT_TRUE(RunUntil([&] { return !(crowd = Crowd()).empty(); }, 600));
    Engine::Ref<Engine::GameObject> walker(crowd.front()->gameObject());
    const float cold = crowd.front()->GetMood()->GetValue(Visitors::MoodComponent::Cold);
    EXPECT_GE(cold, 0.0f) << "the winter park's visitors have no cold";
    ASSERT_TRUE(RunUntil([&] { return !walker || crowd.front()->GetMood()->GetValue(Visitors::MoodComponent::Cold) > cold; }, 600));
    EXPECT_TRUE(walker) << "the visitor left before the cold rose";
}

}  // namespace
