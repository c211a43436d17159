// The visitor panel in the running game: the player taps a visitor in the
// main park and the side page opens on it with its name, its face and one
// emotion dial per shown emotion, moving towards the visitor's values; the
// visitor leaving the park closes it.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/Core/Window.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/UI.h"
#include "Game/core/events/EconomyEvents.h"
#include "Game/core/events/BuildingEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/parks/ParkLayout.h"
#include "Game/parks/ParkLevelManager.h"
#include "Game/persistence/IPlayerService.h"
#include "Game/persistence/ParkData.h"
#include "Game/persistence/ProgressData.h"
#include "Game/screens/visitorpanel/VisitorInfoMenu.h"
#include "Game/ui/menus/MenuController.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/mood/VisitorMood.h"
#include "Game/visitors/visuals/EmotionVisuals.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;
using VEventManager::EventManager;

namespace {

class VisitorPanelChain : public TestSupport::InProcessGame {
protected:
    VisitorPanelChain() : InProcessGame("visitorpanel") {}

    std::vector<Visitors::VisitorGeneric*> Crowd() const {
        std::vector<Visitors::VisitorGeneric*> out;
        for (auto* child : m_crowd->children())
            if (auto* v = child->gameObject()->GetComponent<Visitors::VisitorGeneric>(); v && v->gameObject()->activeInHierarchy())
                out.push_back(v);
        return out;
    }
    static Menu::MenuController* Controller() {
        auto* holder = Engine::GameObject::Find("MenuController");
        return holder ? holder->GetComponent<Menu::MenuController>() : nullptr;
    }
    static Menu::VisitorInfoMenu* OpenPanel() {
        auto* controller = Controller();
        auto* open = controller ? controller->ActiveElement() : nullptr;
        return open && open->Id() == Menu::MenuElement::Visitor ? dynamic_cast<Menu::VisitorInfoMenu*>(open) : nullptr;
    }

    Engine::Transform* m_crowd = nullptr;
};

}  // namespace

TEST_F(VisitorPanelChain, ATapOnAVisitorOpensItsPanelWithItsEmotionDialsAndItsLeavingClosesIt) {
    Launch(true);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }));
    auto* layout = Level()->Resolve<ParksSystem::ParkLayout>();
    ASSERT_NE(layout, nullptr);
    m_crowd = layout->transform()->Find("Visitors");
    ASSERT_NE(m_crowd, nullptr);
    ASSERT_TRUE(OpenTheEntrance(layout));
    ASSERT_TRUE(RunUntil([&] { return !Crowd().empty(); }, 60 * 60));
    auto* visitor = Crowd().front();
    auto* mood = visitor->GetMood();
    ASSERT_NE(mood, nullptr);

    // The visitor stands still in the middle of the view; the player taps it.
    auto* cam = Engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    const auto centre = cam->transform()->position();
    visitor->SetQueued("hold");  // kinematic: it stays where it is put
    visitor->transform()->SetPosition({centre.x, centre.y, 0});
    Engine::World::Instance().RunFrames(2);
    const auto screen = cam->WorldToScreenPoint(visitor->Position());
    Click(static_cast<int>(screen.x), cam->pixelHeight() - static_cast<int>(screen.y));
    ASSERT_TRUE(RunUntil([&] { return OpenPanel() != nullptr; }, 600));
    auto* panel = OpenPanel();
    ASSERT_EQ(panel->Visitor(), visitor);
    EXPECT_TRUE(visitor->IsSelected());
    ASSERT_NE(panel->SelectionFrame(), nullptr);
    EXPECT_EQ(panel->SelectionFrame()->transform()->parent(), visitor->transform());
    EXPECT_EQ(panel->m_visitorName->text(), visitor->GetName());
    EXPECT_FALSE(visitor->GetName().empty());
    EXPECT_FALSE(panel->m_visitorIcon->sprite.empty());

    // One dial per emotion the park shows for visitors, on screen, positive ones first.
    const auto shown = panel->GetEmotionsToShow();
    ASSERT_FALSE(shown.empty());
    ASSERT_EQ(panel->Dials().size(), shown.size());
    for (auto component : shown) {
        auto* dial = panel->Dial(component);
        ASSERT_NE(dial, nullptr) << ToString(component);
        EXPECT_TRUE(dial->gameObject()->activeInHierarchy()) << ToString(component);
        EXPECT_EQ(dial->m_emotionIcon->sprite, dial->Icon());
        EXPECT_FALSE(dial->m_emotionText->text().empty());
    }

    // The dial of the first unlocked emotion moves towards a new value a step each frame.
    Visitors::EmotionVisual* moving = nullptr;
    for (auto component : shown)
        if (panel->Dial(component)->Unlocked() && mood->GetValue(component) >= 0) {
            moving = panel->Dial(component);
            break;
        }
    ASSERT_NE(moving, nullptr);
    const auto component = moving->Component();
    const float before = mood->GetValue(component);
    mood->AddValue(component, 30.f);
    const float target = mood->GetValue(component);
    ASSERT_NE(target, before);
    Engine::World::Instance().RunFrames(3);
    EXPECT_EQ(moving->TargetValue(), target);
    EXPECT_NE(moving->CurrentValue(), target);  // still on its way at half a point a frame
    ASSERT_TRUE(RunUntil([&] { return moving->CurrentValue() == mood->GetValue(component); }, 1200));
    EXPECT_NEAR(moving->m_mainFill->fillAmount, moving->FillAmount(), 1e-6);
    EXPECT_GT(moving->m_mainFill->fillAmount, 0.f);
    Engine::World::Instance().RunFrames(2);
    if (const char* shot = std::getenv("BF_VISITOR_PANEL_SHOT")) Engine::Window::Main()->SaveScreenshot(shot);

    // Another visitor leaving changes nothing; the shown one leaving closes the panel.
    for (auto* other : Crowd())
        if (other != visitor) {
            GameEvents::VisitorExitedPark leaving;
            leaving.visitor = other;
            EventManager::Instance().Raise(leaving);
            break;
        }
    ASSERT_EQ(OpenPanel(), panel);
    GameEvents::VisitorExitedPark leaving;
    leaving.visitor = visitor;
    EventManager::Instance().Raise(leaving);
    EXPECT_EQ(OpenPanel(), nullptr);
    EXPECT_FALSE(visitor->IsSelected());
    EXPECT_EQ(panel->SelectionFrame(), nullptr);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
}

TEST_F(VisitorPanelChain, APopupRequestClosesTheOpenPanelAndReopeningReusesItsDials) {
    Launch(true);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }));
    auto* layout = Level()->Resolve<ParksSystem::ParkLayout>();
    ASSERT_NE(layout, nullptr);
    m_crowd = layout->transform()->Find("Visitors");
    ASSERT_TRUE(OpenTheEntrance(layout));
    ASSERT_TRUE(RunUntil([&] { return !Crowd().empty(); }, 60 * 60));
    auto* visitor = Crowd().front();

    auto* session = RunSession();
    ASSERT_NE(session, nullptr);
    auto open = [&] {
        session->SelectVisitor(visitor);
        EventManager::Instance().Raise(GameEvents::OpenMenuRequest(Menu::MenuElement::Visitor, false));
        return RunUntil([&] { return OpenPanel() != nullptr; }, 300);
    };
    std::vector<Engine::Transform*> follows;
    struct Follows {
        std::vector<Engine::Transform*>* into;
        void On(const GameEvents::CameraFollow& e) { into->push_back(e.transform); }
    } listener{&follows};
    EventManager::Instance().AddListener(VEventManager::EventDelegate<GameEvents::CameraFollow>(&listener, &Follows::On));
    ASSERT_TRUE(open());
    auto* panel = OpenPanel();
    // The camera follows the visitor; the follow button turns that off for the park, in its save record.
    ASSERT_FALSE(follows.empty());
    EXPECT_EQ(follows.back(), visitor->transform());
    auto park = Project<Progress::IPlayerService>()->Progress().currentParkData;
    ASSERT_NE(park, nullptr);
    EXPECT_FALSE(park->shouldCameraNotFollowVisitors);
    panel->ToggleCameraFollow();
    EXPECT_TRUE(park->shouldCameraNotFollowVisitors);
    EXPECT_EQ(follows.back(), nullptr);
    EXPECT_FALSE(panel->ShouldFollow());
    panel->ToggleCameraFollow();
    EXPECT_EQ(follows.back(), visitor->transform());
    EventManager::Instance().RemoveListener(VEventManager::EventDelegate<GameEvents::CameraFollow>(&listener, &Follows::On));
    std::vector<Visitors::EmotionVisual*> first;
    for (auto& [c, dial] : panel->Dials()) first.push_back(dial);

    EventManager::Instance().Raise(Popups::OpenPopupRequest(Popups::Popup::Settings, false, Popups::PopupReason::None));
    EXPECT_EQ(OpenPanel(), nullptr);
    EXPECT_EQ(panel->SelectionFrame(), nullptr);
    EXPECT_FALSE(visitor->IsSelected());
    RunUntil([] { return false; }, 30);
    ASSERT_TRUE(open());
    std::vector<Visitors::EmotionVisual*> second;
    for (auto& [c, dial] : OpenPanel()->Dials()) second.push_back(dial);
    EXPECT_EQ(first, second);
}
