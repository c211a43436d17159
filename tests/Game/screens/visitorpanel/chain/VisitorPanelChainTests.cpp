// The visitor panel in the running game: the player taps a visitor in the
// main park and the side page opens on it with its name, its face and one
// emotion dial per shown emotion, moving towards the visitor's values; the
// visitor leaving the park closes it.
#include <gtest/gtest.h>

#include "tests/Game/boot/startup/chain/InProcessGame.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/Window/Window.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Renderer.h"
#include "Engine/UI/UI.h"
#include "Game/events/visitors/VisitorEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/services/sceneutils/SceneObjectBehaviours.h"
#include "Game/services/vfx/VFXPool.h"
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
#include "Game/visitors/accessories/AccessoryVisuals.h"
#include "Game/parks/ParksServices.h"
#include "Engine/DI/Context.h"
#include "Engine/Scenes/SceneManager.h"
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

    // This is a development build: the unlocked dial shows the developers' nudges,
    // and a tap on "+" raises the visitor's value by 5, on "-" lowers it by 5.
    ASSERT_NE(moving->m_debugAdd, nullptr);
    ASSERT_NE(moving->m_debugRm, nullptr);
    auto* nudges = moving->m_debugAdd->transform()->parent()->gameObject();
    auto* gate = nudges->GetComponent<Utilities::ObjectDeactivator>();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->m_configurations, Configuration::Development);
    EXPECT_TRUE(moving->m_debugAdd->activeInHierarchy());
    EXPECT_TRUE(moving->m_debugRm->activeInHierarchy());
    const float nudged = mood->GetValue(component);
    ClickUI(moving->m_debugRm);
    Engine::World::Instance().RunFrames(2);
    EXPECT_FLOAT_EQ(mood->GetValue(component), std::max(0.f, nudged - 5.f));
    const float lowered = mood->GetValue(component);
    ClickUI(moving->m_debugAdd);
    Engine::World::Instance().RunFrames(2);
    EXPECT_FLOAT_EQ(mood->GetValue(component), std::min(100.f, lowered + 5.f));
    // A locked emotion's dial has none.
    for (auto c : shown) {
        if (!panel->Dial(c)->Unlocked()) {
            EXPECT_FALSE(panel->Dial(c)->m_debugAdd->activeSelf()) << ToString(c);
        }
    }
    // What a production or QA build does with the same holder: the nudges are gone.
    gate->Apply(Configuration::QA);
    EXPECT_FALSE(nudges->activeSelf());
    EXPECT_FALSE(moving->m_debugAdd->activeInHierarchy());
    nudges->SetActive(true);
    gate->Apply(Configuration::Production);
    EXPECT_FALSE(nudges->activeSelf());
    nudges->SetActive(true);
    gate->Apply(Configuration::Development);
    EXPECT_TRUE(nudges->activeSelf());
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
        EventManager::Instance().Raise(
            GameEvents::OpenMenuRequest{.id = Menu::MenuElement::Visitor, .switchingMenu = false});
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

    EventManager::Instance().Raise(Popups::OpenPopupRequest{
        .popup = Popups::Popup::Settings, .force = false, .reason = Popups::PopupReason::None});
    EXPECT_EQ(OpenPanel(), nullptr);
    EXPECT_EQ(panel->SelectionFrame(), nullptr);
    EXPECT_FALSE(visitor->IsSelected());
    RunUntil([] { return false; }, 30);
    ASSERT_TRUE(open());
    std::vector<Visitors::EmotionVisual*> second;
    for (auto& [c, dial] : OpenPanel()->Dials()) second.push_back(dial);
    EXPECT_EQ(first, second);
}

// The park's own emotion looks in the running game: in the spooky park the
// dials of the visitor panel, the arrow over a visitor whose emotion changed
// and the glow of a laughing visitor show the spooky icon set, while a
// visitor's glasses slot follows what it wears and the face it shows.
TEST_F(VisitorPanelChain, TheSpookyParksVisitorsShowItsEmotionIconsAndTheirGlassesFollowTheFace) {
    Launch(true);
    ASSERT_TRUE(RunUntil([&] { return SceneLoaded(k::Scenes::MAIN_PARK_LEVEL) && Level() && Level()->IsStarted(); }));
    auto* loader = BaseParks()->Resolve<ParksSystem::ParksLoader>();
    ASSERT_NE(loader, nullptr);
    loader->LoadPark("spooky");
    ParksSystem::ParkLayout* layout = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        if (!SceneLoaded(k::Scenes::SPOOKY_PARK_LEVEL) || loader->SwitchRunning()) return false;
        auto* context = Engine::DI::SceneContext::ForScene(Engine::SceneManager::GetSceneByName(k::Scenes::SPOOKY_PARK_LEVEL).handle);
        layout = context && context->container() ? context->container()->Resolve<ParksSystem::ParkLayout>() : nullptr;
        return layout != nullptr;
    }, 60 * 60));
    m_crowd = layout->transform()->Find("Visitors");
    ASSERT_NE(m_crowd, nullptr);
    ASSERT_TRUE(OpenTheEntrance(layout));
    EventManager::Instance().Raise(GameEvents::AllParkBuildingsPlaced{.parkId = "spooky"});
    Visitors::VisitorGeneric* visitor = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        for (auto* v : Crowd())
            if (v->VisitorType() == Visitors::VisitorGenericType::Visitor && v->GetMood() &&
                v->gameObject()->GetComponent<Visitors::VisitorAccessoryVisuals>()) {
                visitor = v;
                return true;
            }
        return false;
    }, 60 * 60));
    auto* mood = visitor->GetMood();
    auto* looks = visitor->gameObject()->GetComponent<Visitors::VisitorEmotionVisuals>();
    ASSERT_NE(looks, nullptr);

    // The arrow over a visitor whose fun rose shows the spooky park's fun icon, the jack-o'-lantern.
    mood->SetValue(Visitors::MoodComponent::Fun, 10, false, false);
    Engine::World::Instance().RunFrames(90);  // any earlier arrow has ended
    mood->AddValue(Visitors::MoodComponent::Fun, 5, false, true);
    ASSERT_NE(looks->ChangeEffect(), nullptr);
    EXPECT_TRUE(looks->ChangeEffect()->Playing());
    EXPECT_EQ(looks->ChangeEffect()->EmotionSprite(), "Glyphs/1F383@32");
    // The arrow is the shared emotion-change effect, taken from the effect pool under
    // the visitor; once its 1.1 s are over it is back on the pool's free list.
    auto* pool = VFX::VFXPool::Instance();
    ASSERT_FALSE(Visitors::VisitorEmotionVisuals::ChangeEffectAddress().empty());
    Engine::GameObject* arrow = looks->ChangeEffect()->gameObject();
    EXPECT_EQ(arrow->name(), "EmotionChangeEffect");
    EXPECT_EQ(arrow->transform()->parent(), visitor->transform());
    ASSERT_NE(arrow->transform()->Find("Arrow"), nullptr);
    Engine::World::Instance().RunFrames(90);
    if (auto* next = looks->ChangeEffect()) {
        EXPECT_NE(next->gameObject(), arrow) << "a later arrow is another use";
    }
    auto freeArrows = pool->FreeInstances(Visitors::VisitorEmotionVisuals::ChangeEffectAddress());
    EXPECT_NE(std::find(freeArrows.begin(), freeArrows.end(), arrow), freeArrows.end()) << "the ended arrow went back to the pool";

    // The panel's dials take the spooky icons: fun and fear in the spooky look once unlocked.
    auto* session = RunSession();
    ASSERT_NE(session, nullptr);
    session->SelectVisitor(visitor);
    EventManager::Instance().Raise(
        GameEvents::OpenMenuRequest{.id = Menu::MenuElement::Visitor, .switchingMenu = false});
    ASSERT_TRUE(RunUntil([&] { return OpenPanel() != nullptr; }, 300));
    auto* panel = OpenPanel();
    auto* fun = panel->Dial(Visitors::MoodComponent::Fun);
    ASSERT_NE(fun, nullptr);
    EXPECT_EQ(fun->Icon(), fun->Unlocked() ? "Glyphs/1F383@32" : "Emotions/Fun/Locked");
    EXPECT_EQ(fun->m_emotionIcon->sprite, fun->Icon());
    if (auto* fear = panel->Dial(Visitors::MoodComponent::Fear)) {
        EXPECT_EQ(fear->Icon(), fear->Unlocked() ? "Glyphs/1F47B@32" : "Emotions/Fear/Locked");
    }
    EXPECT_EQ(panel->Dial(Visitors::MoodComponent::Nausea), nullptr) << "the spooky park has no nausea";

    // Laughing: the glow takes the spooky fun colour.
    mood->SetValue(Visitors::MoodComponent::Fun, 100, false, false);
    Engine::World::Instance().RunFrames(2);
    ASSERT_TRUE(looks->GlowShown());
    EXPECT_EQ(looks->GlowColor(), Engine::Color(1.0f, 0.6f, 0.1f, 1));
    // The glow is the shared emotion animation from the effect pool, over the visitor.
    ASSERT_NE(looks->EmotionAnimation(), nullptr);
    Engine::GameObject* glow = looks->EmotionAnimation()->gameObject();
    EXPECT_EQ(glow->name(), "EmotionAnim");
    EXPECT_EQ(glow->transform()->parent(), visitor->transform());

    // The glasses: a regular visitor shows none of its own; a VR helmet goes on
    // where its laughing face puts it, and 3D glasses where its calm face does.
    auto* slot = visitor->gameObject()->GetComponentInChildren<Visitors::GlassesVisuals>(true);
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(slot->m_visual, nullptr);
    visitor->SetVRHelmet(true);
    Engine::World::Instance().RunFrames(2);
    ASSERT_TRUE(slot->m_visual->gameObject()->activeSelf());
    EXPECT_EQ(slot->m_visual->sprite(), Engine::Sprite::Load("Glyphs/1F97D"));
    EXPECT_EQ(slot->m_visual->transform()->localPosition(), (Engine::Vector3{0, 0.16f, 0}));
    visitor->SetVRHelmet(false);
    mood->SetValue(Visitors::MoodComponent::Fun, 0, false, false);
    visitor->Set3DGlassed(true);
    Engine::World::Instance().RunFrames(2);
    // No longer laughing: the glow is handed back to the pool.
    EXPECT_FALSE(looks->GlowShown());
    EXPECT_EQ(looks->EmotionAnimation(), nullptr);
    auto freeGlows = pool->FreeInstances(Visitors::VisitorEmotionVisuals::EmotionAnimAddress());
    EXPECT_NE(std::find(freeGlows.begin(), freeGlows.end(), glow), freeGlows.end());
    ASSERT_TRUE(slot->m_visual->gameObject()->activeSelf());
    EXPECT_EQ(slot->m_visual->sprite(), Engine::Sprite::Load("Glyphs/1F453"));
    const int stage = mood->GetMoodStage();
    const float calm[] = {0.06f, 0.08f, 0.1f, 0.11f, 0.12f};
    ASSERT_GE(stage, 0);
    ASSERT_LT(stage, 5);
    EXPECT_EQ(slot->m_visual->transform()->localPosition(), (Engine::Vector3{0, calm[stage], 0}));
    visitor->Remove3dGlassesOrVRHelmet();
    Engine::World::Instance().RunFrames(2);
    EXPECT_FALSE(slot->m_visual->gameObject()->activeSelf());
}
