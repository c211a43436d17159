// The event bridge on real bus events and frames: which mappings run, in what
// order, after how many ends of frame, and what its conditions answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Scenes/SceneFile.h"
#include "Game/events/economy/CurrencyEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/screens/bridge/EventConditions.h"
#include "Game/screens/bridge/GameEventsActions.h"
#include "Game/core/session/ParkSession.h"
#include "VEventManager/EventManager.h"

using namespace Bustlefield;
using Bustlefield::Logic::GameEventsActions;
using Bustlefield::Logic::LifecycleEvents;
using Kind = Bustlefield::Logic::GameEvents;
using Engine::GameObject;
using VEventManager::EventManager;

namespace {

// A condition with a fixed answer that records being asked. It writes to the same list as the
// mapped actions, so one comparison shows which conditions were asked, which were skipped and
// where the actions fell between them. The list is borrowed and must outlive the condition.
class Counted : public Logic::IGameEventCondition {
public:
    Counted(bool answer, std::vector<std::string>* trace, std::string name) : m_answer(answer), m_trace(trace), m_name(std::move(name)) {}
    bool CheckCondition() override {
        m_trace->push_back("asked " + m_name);
        return m_answer;
    }

private:
    bool m_answer;
    std::vector<std::string>* m_trace;
    std::string m_name;
};

class Bridge : public ::testing::Test {
protected:
    void SetUp() override { Engine::World::Instance().Reset(); }
    void TearDown() override { Engine::World::Instance().Reset(); }
    // A bridge that listens while enabled, as its own lifecycle mappings ask.
    GameEventsActions* MakeBridge(GameObject* go = nullptr) {
        if (!go) go = GameObject::Create("Bridge");
        // The object stays off while it is set up. The caller adds its mappings and then activates
        // it; that activation fires the Enabled moment, which is what calls AddListeners.
        go->SetActive(false);
        auto* bridge = go->AddComponent<GameEventsActions>();
        bridge->m_lifecycleEventActions.push_back({{[bridge] { bridge->AddListeners(); }}, {LifecycleEvents::Enabled}});
        bridge->m_lifecycleEventActions.push_back({{[bridge] { bridge->RemoveListeners(); }}, {LifecycleEvents::Disabled}});
        return bridge;
    }
    // Adds a mapping that writes its name to the trace when it runs. Mappings are kept in the
    // order of the Map calls, and an empty condition list means the action runs unconditionally.
    // The bridge stores plain condition pointers, so the conditions must live for as long as
    // events can reach it.
    void Map(GameEventsActions* bridge, std::vector<Kind> kinds, std::string name, std::vector<Logic::IGameEventCondition*> conditions = {}) {
        bridge->m_gameEventActions.push_back({{[this, name](const VEventManager::AnyEvent&) { trace.push_back(name); }},
                                              std::move(kinds),
                                              std::move(conditions)});
    }
    // The tests using this event look only at its kind, so the field values are arbitrary.
    static void Currency() {
        EventManager::Instance().Raise(GameEvents::CurrencyChanged{.parkId = "main",
                                                                   .currency = Currencies::Currency::Gold,
                                                                   .delta = 5,
                                                                   .reason = Currencies::CurrencyReason::Purchase,
                                                                   .metadata = nullptr});
    }
    std::vector<std::string> trace;
};

}  // namespace

// The wait is the frame count rounded up, with at least one frame: 2.5 gives 3, 2 stays 2, and
// both 0 and -1 give 1.
TEST_F(Bridge, TheRoutineDispatchesAfterTheRoundedUpNumberOfEndsOfFrame) {
    struct Case {
        float framesCount;
        int frames;
    };
    for (const Case c : {Case{2.5f, 3}, Case{0, 1}, Case{-1, 1}, Case{2, 2}}) {
        trace.clear();
        auto* bridge = MakeBridge();
        bridge->m_shouldUseRoutine = true;
        bridge->m_shouldWaitForEndOfFrame = true;
        bridge->m_framesCount = c.framesCount;
        Map(bridge, {Kind::CurrencyChanged}, "dispatched");
        bridge->gameObject()->SetActive(true);
        Currency();
        // Checks every frame before the expected one. For 2.5 this covers frames 1 and 2, and the
        // RunFrame after the loop is the third; where one frame is expected the body never runs.
        for (int frame = 1; frame < c.frames; ++frame) {
            Engine::World::Instance().RunFrame();
            EXPECT_TRUE(trace.empty()) << c.framesCount << " after " << frame << " frames";
        }
        Engine::World::Instance().RunFrame();
        EXPECT_EQ(trace, (std::vector<std::string>{"dispatched"})) << c.framesCount;
        // Destroyed before the next case, otherwise this bridge would hear the next currency event
        // as well and put a second "dispatched" in the trace.
        GameObject::DestroyImmediate(bridge->gameObject());
    }
}

TEST_F(Bridge, ARoutineOnAnInactiveObjectDropsTheEventAndNoRoutineDispatchesAtOnce) {
    auto* parent = GameObject::Create("Parent");
    // The bridge hangs under a parent so that it can become inactive in the hierarchy while its
    // own active flag stays on.
    auto* go = GameObject::Create("Bridge", parent->transform());
    auto* bridge = MakeBridge(go);
    bridge->m_shouldUseRoutine = true;  // no end-of-frame wait: at once, inside the routine
    Map(bridge, {Kind::CurrencyChanged}, "dispatched");
    go->SetActive(true);
    Currency();
    // No frame has been run, so the entry was written during Raise.
    EXPECT_EQ(trace.size(), 1u);
    // Listening without being active in the hierarchy: the event is dropped.
    parent->SetActive(false);
    // Switching the parent off fired the Disabled mapping, which removed the listeners. They are
    // added back by hand to reach the case of a bridge that hears an event but cannot start a
    // routine.
    bridge->AddListeners();
    Currency();
    Engine::World::Instance().RunFrames(3);
    // Still the one entry from before: the event was dropped, not held until some later frame.
    EXPECT_EQ(trace.size(), 1u);
}

TEST_F(Bridge, MappingsRunInOrderAndAFalseConditionStopsTheRestOfItsMapping) {
    auto* bridge = MakeBridge();
    // All three share the trace with the actions, so the order of questions and actions can be
    // read from one list.
    Counted no(false, &trace, "first"), yes(true, &trace, "second"), also(true, &trace, "third");
    Map(bridge, {Kind::CurrencyChanged}, "gated", {&no, &yes});
    Map(bridge, {Kind::PopupStatusChanged}, "other kind");
    // A mapping may name several kinds and runs when the event matches one of them, here the
    // second.
    Map(bridge, {Kind::ParkInitialised, Kind::CurrencyChanged}, "passed", {&also});
    bridge->gameObject()->SetActive(true);
    Currency();
    // "second" is missing because the false answer of "first" ended the gated mapping. That stops
    // neither the later mappings nor their conditions, and "other kind" was not considered for a
    // currency event.
    EXPECT_EQ(trace, (std::vector<std::string>{"asked first", "asked third", "passed"}));

    // Disabled, the bridge stops listening (its own lifecycle mapping).
    trace.clear();
    bridge->gameObject()->SetActive(false);
    Currency();
    EXPECT_TRUE(trace.empty());
}

TEST_F(Bridge, WithoutAnActionListCallingAddListenersOnlyLifecycleMomentsReact) {
    auto* go = GameObject::Create("Bridge");
    // Built by hand, since MakeBridge would add the very mapping that calls AddListeners.
    go->SetActive(false);
    auto* bridge = go->AddComponent<GameEventsActions>();
    bridge->m_lifecycleEventActions.push_back({{[this] { trace.push_back("created"); }}, {LifecycleEvents::Created}});
    // One mapping listed for two moments runs once for each, which is why "shown" appears twice in
    // the result.
    bridge->m_lifecycleEventActions.push_back({{[this] { trace.push_back("shown"); }}, {LifecycleEvents::Enabled, LifecycleEvents::Started}});
    Map(bridge, {Kind::CurrencyChanged}, "event");
    go->SetActive(true);
    Engine::World::Instance().RunFrame();
    Currency();
    // "event" is absent: the currency mapping exists, but without AddListeners nothing brings the
    // bus event to it.
    EXPECT_EQ(trace, (std::vector<std::string>{"created", "shown", "shown"}));
}

TEST_F(Bridge, AShopRequestFiresTheShopMappingsBeforeThePopupOnes) {
    auto* bridge = MakeBridge();
    // The popup mapping is added first on purpose. The result still has the shop first, so for a
    // shop request the kind decides the order before the position in the list does.
    Map(bridge, {Kind::OpenPopupRequest}, "popup");
    Map(bridge, {Kind::OpenShopRequest}, "shop");
    bridge->gameObject()->SetActive(true);
    EventManager::Instance().Raise(
        Popups::OpenPopupRequest{.popup = Popups::Popup::Shop, .force = false, .reason = Popups::PopupReason::Screen});
    EXPECT_EQ(trace, (std::vector<std::string>{"shop", "popup"}));
    trace.clear();
    EventManager::Instance().Raise(Popups::OpenPopupRequest{
        .popup = Popups::Popup::HandBook, .force = false, .reason = Popups::PopupReason::Screen});
    // A request for another popup counts only as OpenPopupRequest, so the shop mapping stays
    // silent.
    EXPECT_EQ(trace, (std::vector<std::string>{"popup"}));
}

// Checks the state each condition starts with, how its own event changes the answer, and that a
// disabled condition no longer follows the bus.
TEST_F(Bridge, ConditionsFollowTheirOwnEventsOnlyWhileEnabled) {
    auto* go = GameObject::Create("Conditions");
    auto* menuStatus = go->AddComponent<Logic::MenuStatusCondition>();
    auto* popupStatus = go->AddComponent<Logic::PopupStatusCondition>();
    auto* menu = go->AddComponent<Menu::MenuCondition>();
    // Before any event: the buildings menu, closed.
    menuStatus->m_menuElements = {Menu::MenuElement::Buildings};
    // The condition is true when the menu last heard of is in its list and that menu's state
    // equals m_active. With the starting state closed and m_active still false, the two agree;
    // asking for an open menu below makes them differ.
    EXPECT_TRUE(menuStatus->CheckCondition());
    menuStatus->m_active = true;
    EXPECT_FALSE(menuStatus->CheckCondition());
    menu->m_menuElements = {Menu::MenuElement::Buildings};
    EXPECT_TRUE(menu->CheckCondition());

    auto& bus = EventManager::Instance();
    bus.Raise(GameEvents::MenuStatusChanged{.type = Menu::MenuElement::Buildings, .active = true, .m_rect = nullptr});
    EXPECT_TRUE(menuStatus->CheckCondition());
    // The two menu conditions listen to different events: the status event above served
    // MenuStatusCondition, and this open request moves MenuCondition from Buildings to Main, which
    // is not in its list.
    bus.Raise(GameEvents::OpenMenuRequest{.id = Menu::MenuElement::Main, .switchingMenu = false});
    EXPECT_FALSE(menu->CheckCondition());

    popupStatus->m_popup = Popups::Popup::HandBook;
    // Here m_active asks for an open popup, so the HandBook event with active true satisfies it.
    popupStatus->m_active = true;
    bus.Raise(Popups::PopupStatusChanged{
        .type = Popups::Popup::HandBook, .active = true, .reason = Popups::PopupReason::Screen, .metadata = nullptr});
    EXPECT_TRUE(popupStatus->CheckCondition());
    // Another popup's status is not this one's.
    bus.Raise(Popups::PopupStatusChanged{
        .type = Popups::Popup::Shop, .active = false, .reason = Popups::PopupReason::Screen, .metadata = nullptr});
    EXPECT_TRUE(popupStatus->CheckCondition());
    // Disabled, they keep what they last saw.
    go->SetActive(false);
    bus.Raise(Popups::PopupStatusChanged{
        .type = Popups::Popup::HandBook, .active = false, .reason = Popups::PopupReason::Screen, .metadata = nullptr});
    bus.Raise(GameEvents::MenuStatusChanged{.type = Menu::MenuElement::Buildings, .active = false, .m_rect = nullptr});
    // Both conditions ask for an active state, so had either one heard its closing event, its
    // answer would have turned false.
    EXPECT_TRUE(popupStatus->CheckCondition());
    EXPECT_TRUE(menuStatus->CheckCondition());
}

TEST_F(Bridge, ABuildingConditionWithoutASelectedBuildingIsFalse) {
    auto* condition = GameObject::Create("Condition")->AddComponent<Menu::BuildingCondition>();
    condition->m_categories = {ParkBuildings::BuildingCategory::Attraction};
    // Asks for a building outside the listed categories. Having no building at all could pass as
    // "not in the list", so the false answers below show that a missing session or selection is
    // ruled out before the categories are compared.
    condition->m_contains = false;
    EXPECT_FALSE(condition->CheckCondition()) << "no session";
    Session::ParkSession session;
    condition->m_session = &session;
    EXPECT_FALSE(condition->CheckCondition()) << "nothing chosen in the build menu";
}

TEST_F(Bridge, ASceneFileBridgeShowsItsHintWhileTheBuildMenuIsOpen) {
    // The static initializer registers the component kinds once per process, even when the test is
    // repeated in the same run.
    static const bool registered = [] {
        Logic::RegisterBridgeKinds();
        return true;
    }();
    (void)registered;
    // Showing and hiding are mapped to the same event, so the event alone decides nothing: the two
    // condition objects, found by their scene paths, ask for the buildings menu open and closed
    // respectively. NoSuchEvent is a deliberate unknown name that has to be reported without
    // spoiling the valid entry beside it.
    const char* text = R"({"format": 1, "objects": [
        {"name": "Hud", "children": [{"name": "Hint", "active": false}]},
        {"name": "Bridge", "components": [{"kind": "GameEventsActions", "target": "Hud/Hint",
            "shouldUseRoutine": true, "shouldWaitForEndOfFrame": true,
            "showOn": ["MenuStatusChanged"], "hideOn": ["MenuStatusChanged", "NoSuchEvent"],
            "showIf": ["Bridge/WhenOpen"], "hideIf": ["Bridge/WhenClosed"]}],
         "children": [
            {"name": "WhenOpen", "components": [{"kind": "MenuStatusCondition", "menuElements": ["Buildings"], "active": true}]},
            {"name": "WhenClosed", "components": [{"kind": "MenuStatusCondition", "menuElements": ["Buildings"], "active": false}]}]}]})";
    auto doc = Engine::SceneFiles::ParseDocument(text, Engine::SceneFiles::DocumentKind::Scene, "bridge scene");
    ASSERT_NE(doc, nullptr);
    // The capture has to exist before the scene is built, because the unknown event name is
    // reported during the build.
    Engine::Log::Capture log;
    Engine::SceneFiles::BuildScene(*doc);
    EXPECT_TRUE(log.Contains(Engine::Log::Level::Error, "NoSuchEvent"));
    auto* hud = GameObject::Find("Hud");
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->transform()->Find("Hint"), nullptr);
    auto* hint = hud->transform()->Find("Hint")->gameObject();

    auto& bus = EventManager::Instance();
    // The routine waits for the end of the frame: the conditions have heard the event by then.
    auto& world = Engine::World::Instance();
    bus.Raise(GameEvents::MenuStatusChanged{.type = Menu::MenuElement::Buildings, .active = true, .m_rect = nullptr});
    // Still hidden: the event has been heard, but the routine dispatches only at the end of the
    // frame run next.
    EXPECT_FALSE(hint->activeSelf());
    world.RunFrame();
    EXPECT_TRUE(hint->activeSelf());
    // Both conditions name only Buildings, so after this event neither the show nor the hide
    // mapping passes, although both are triggered by it.
    bus.Raise(GameEvents::MenuStatusChanged{.type = Menu::MenuElement::Main, .active = true, .m_rect = nullptr});
    world.RunFrame();
    EXPECT_TRUE(hint->activeSelf()) << "another menu neither shows nor hides it";
    // Now WhenClosed matches and WhenOpen does not, so the same event kind that showed the hint
    // hides it.
    bus.Raise(GameEvents::MenuStatusChanged{.type = Menu::MenuElement::Buildings, .active = false, .m_rect = nullptr});
    world.RunFrame();
    EXPECT_FALSE(hint->activeSelf());
}
