// Side menus: one page at a time, pages that give way and pages that hold the
// screen, the sounds of opening, switching and closing, and the world map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Game/core/session/ParkSession.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/parks/TouchEvents.h"
#include "Game/events/parks/DraggableEvents.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/ui/Modal.h"
#include "Game/ui/PopupSounds.h"
#include "Game/ui/menus/MenuController.h"
#include "Game/ui/menus/MenuOpeners.h"
#include "Game/ui/menus/SideMenuPage.h"

using namespace Bustlefield::Menu;
using Engine::GameObject;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

struct TestPage : AMenuItem {
    int opened = 0, closed = 0;
    void OnOpen() override { ++opened; }
    void Close(bool switching) override {
        // The count comes first, then the call goes on to the base class, so the real closing
        // still happens and the tests can expect the page's object to be inactive afterwards.
        ++closed;
        AMenuItem::Close(switching);
    }
};

// What the menus tell the rest of the game, in order.
struct Heard {
    // One entry per status change, built from the element's name and its new state, for example
    // "Upgrades:open".
    std::vector<std::string> lines;
    void OnStatus(const GameEvents::MenuStatusChanged& e) {
        lines.push_back(std::string(ToString(e.type)) + (e.active ? ":open" : ":closed"));
    }
    void OnModal(const Bustlefield::Popups::ModalManagerChangeMenuStatusEvent& e) { modal.push_back(e.menuActive); }
    // Kept apart from the lines above, so the order within each list is checked but not the order
    // between the two kinds of event.
    std::vector<bool> modal;
    // As a fixture member this object is built before SetUp runs, so it is already listening when
    // the controller is created and activated.
    Heard() {
        auto& bus = EventManager::Instance();
        bus.AddListener(EventDelegate<GameEvents::MenuStatusChanged>(this, &Heard::OnStatus));
        bus.AddListener(EventDelegate<Bustlefield::Popups::ModalManagerChangeMenuStatusEvent>(this, &Heard::OnModal));
    }
    // The bus is a singleton and outlives each test. Without the removal it would keep delegates
    // pointing at a destroyed recorder. The delegates are built afresh here from the same object
    // and method, which is what identifies the ones to remove.
    ~Heard() {
        auto& bus = EventManager::Instance();
        bus.RemoveListener(EventDelegate<GameEvents::MenuStatusChanged>(this, &Heard::OnStatus));
        bus.RemoveListener(EventDelegate<Bustlefield::Popups::ModalManagerChangeMenuStatusEvent>(this, &Heard::OnModal));
    }
};

// Lives outside the fixture so that the sound player lambda, which captures nothing, can reach it.
// SetUp empties it for each test.
std::vector<std::string> g_sounds;

class Menus : public ::testing::Test {
protected:
    // The controller's object stays inactive while its fields are filled in, so it first becomes
    // active with its container, its list of pages that give way and its pages all in place.
    void SetUp() override {
        Engine::World::Instance().Reset();
        g_sounds.clear();
        Bustlefield::Popups::SetPopupSoundPlayer([](const std::string& id) { g_sounds.push_back(id); });
        auto* go = GameObject::Create("MenuController");
        go->SetActive(false);
        controller = go->AddComponent<MenuController>();
        container = GameObject::Create("SideMenus");
        controller->m_mainContainerRoot = container;
        // Only Upgrades gives way to another request. Visitor is left out on purpose, so the two
        // pages cover both behaviours.
        controller->m_shouldCloseBeforeOther = {MenuElement::Upgrades};
        upgrades = Page(MenuElement::Upgrades);
        visitor = Page(MenuElement::Visitor);
        controller->m_elements = {Engine::Ref<AMenuItem>(upgrades), Engine::Ref<AMenuItem>(visitor)};
        go->SetActive(true);
        Engine::World::Instance().RunFrame();  // the controller hands its pages their close callback
    }
    // The sound player is global and is taken back here so that it does not carry over into other
    // tests. The world is emptied while the recorder and the session still exist, since fixture
    // members are destroyed only after TearDown.
    void TearDown() override {
        Bustlefield::Popups::SetPopupSoundPlayer(nullptr);
        Engine::World::Instance().Reset();
    }
    // Builds an inactive page under the container, so it stays out of sight until it is opened and
    // is hidden along with the container. It does not register the page: the caller has to put it
    // in the controller's list or call AddMenuElement.
    TestPage* Page(MenuElement id) {
        auto* go = GameObject::Create(std::string(ToString(id)), container->transform());
        go->SetActive(false);
        auto* page = go->AddComponent<TestPage>();
        page->m_id = id;
        return page;
    }
    // Goes through the event bus, as the game's own buttons do, and not through the controller.
    // The tests check the result straight after this call without running a frame, so they rely on
    // the request being handled before Raise returns.
    static void Open(MenuElement id, bool switching = false) {
        EventManager::Instance().Raise(GameEvents::OpenMenuRequest{.id = id, .switchingMenu = switching});
    }
    static void Close(MenuElement id) {
        EventManager::Instance().Raise(GameEvents::CloseMenuRequest{.id = id, .switchingMenu = false});
    }

    MenuController* controller = nullptr;
    GameObject* container = nullptr;
    TestPage* upgrades = nullptr;
    TestPage* visitor = nullptr;
    Heard heard;
    Bustlefield::Session::ParkSession session;  // the park's run, which hears the pages open and close
};

}  // namespace

TEST_F(Menus, AGivingWayPageClosesForTheNextRequest) {
    Open(MenuElement::Upgrades);
    EXPECT_TRUE(upgrades->gameObject()->activeSelf());
    EXPECT_TRUE(session.InterfaceActive()) << "the park session heard the page open";
    Open(MenuElement::Visitor);
    // The old page is closed before the new one is announced; the two never overlap.
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"Upgrades:open", "Upgrades:closed", "Visitor:open"}));
    EXPECT_EQ(g_sounds, (std::vector<std::string>{"UIopen", "UIclose", "UIopen"}));
    EXPECT_FALSE(upgrades->gameObject()->activeSelf());
    EXPECT_TRUE(visitor->gameObject()->activeSelf());
    EXPECT_EQ(controller->ActiveElement(), visitor);
    // The status drops to false between the two pages instead of staying true, giving one entry
    // for each line checked above.
    EXPECT_EQ(heard.modal, (std::vector<bool>{true, false, true}));
}

TEST_F(Menus, SwitchingSelectsWithoutTheCloseSound) {
    Open(MenuElement::Upgrades);
    // Drops the sound of the first opening, so what remains comes from the switching request
    // alone. That request plays one select sound in place of the close and open pair in the test
    // above.
    g_sounds.clear();
    Open(MenuElement::Visitor, true);
    EXPECT_EQ(g_sounds, (std::vector<std::string>{"UIselect"}));
    EXPECT_EQ(controller->ActiveElement(), visitor);
}

TEST_F(Menus, APageOutsideTheListHoldsTheScreen) {
    Open(MenuElement::Visitor);
    // Visitor is not in the list of pages that give way, so this request is dropped: no status
    // event, no OnOpen, and the open page stays active.
    Open(MenuElement::Upgrades);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"Visitor:open"}));
    EXPECT_EQ(controller->ActiveElement(), visitor);
    EXPECT_EQ(upgrades->opened, 0);

    // Asked again, it only sounds; a giving-way page is closed and opened again.
    Open(MenuElement::Visitor);
    EXPECT_EQ(visitor->opened, 1);
    Close(MenuElement::Visitor);
    Open(MenuElement::Upgrades);
    Open(MenuElement::Upgrades);
    // Upgrades gives way even to a request for itself. The first request brings the count to 1,
    // the second closes the page and opens it again, which makes 2.
    EXPECT_EQ(upgrades->opened, 2);
    EXPECT_EQ(heard.lines.back(), "Upgrades:open");
    // The last three entries are Upgrades open, closed, open. The closed entry in the middle shows
    // that the page was really closed and not just opened twice.
    EXPECT_EQ(heard.lines[heard.lines.size() - 2], "Upgrades:closed");
}

TEST_F(Menus, ClosingRequests) {
    Open(MenuElement::Upgrades);
    Close(MenuElement::Visitor);  // not the open page
    EXPECT_TRUE(controller->MenuActive());

    // Each entry is a different event that must end in the same closed state. The drag is raised
    // with a null draggable, so it is the event itself that closes the menu, not anything read
    // from the dragged object.
    const std::vector<std::pair<const char*, std::function<void()>>> closers = {
        {"close request", [] { Close(MenuElement::Upgrades); }},
        {"close all", [] { EventManager::Instance().Raise(GameEvents::CloseAllMenuRequest()); }},
        {"close the interface", [] { EventManager::Instance().Raise(GameEvents::CloseUI()); }},
        {"a drag starts",
         [] { EventManager::Instance().Raise(GameEvents::DraggableDragStarted{.draggable = nullptr}); }},
    };
    for (auto& [name, close] : closers) {
        SCOPED_TRACE(name);
        // In the first round the page is still open from above. Since Upgrades gives way to its
        // own request it is closed and reopened, so every round starts from an open page.
        Open(MenuElement::Upgrades);
        ASSERT_TRUE(controller->MenuActive());
        close();
        EXPECT_FALSE(controller->MenuActive());
        EXPECT_FALSE(upgrades->gameObject()->activeSelf());
        // The session has to hear the closing as well, or it would go on reporting an active
        // interface with no page on screen.
        EXPECT_FALSE(session.InterfaceActive());
        EXPECT_EQ(heard.lines.back(), "Upgrades:closed");
    }
}

TEST_F(Menus, AnIdWithoutAPageOnlyClosesAGivingWayPage) {
    Open(MenuElement::Upgrades);
    // Main has no page registered here. The open page is closed because it gives way, then nothing
    // is found to take its place, so no second open is announced and no element stays active.
    Open(MenuElement::Main);
    EXPECT_FALSE(controller->MenuActive());
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"Upgrades:open", "Upgrades:closed"}));
}

TEST_F(Menus, TheWorldMapHidesThePagesAndIgnoresRequests) {
    Open(MenuElement::Upgrades);
    // Leaving for the world map closes the open page and also deactivates the container that holds
    // the pages.
    EventManager::Instance().Raise(GameEvents::ParkUninitialised{.parkId = "main", .goingToWorldMap = true});
    EXPECT_FALSE(controller->MenuActive());
    EXPECT_FALSE(container->activeSelf());
    Open(MenuElement::Visitor);
    EXPECT_FALSE(controller->MenuActive());

    // The same event with the flag off is the way back: the container becomes active and requests
    // are answered again.
    EventManager::Instance().Raise(GameEvents::ParkUninitialised{.parkId = "world", .goingToWorldMap = false});
    EXPECT_TRUE(container->activeSelf());
    Open(MenuElement::Visitor);
    EXPECT_TRUE(controller->MenuActive());
}

TEST_F(Menus, TheTutorialRuleHoldsBackItsRequest) {
    // The predicate is asked with the requested id, and true means the request is not carried out.
    // It holds back only the id it names, so the Visitor request below still opens its page.
    controller->m_shouldIgnore = [](MenuElement id) { return id == MenuElement::Upgrades; };
    Open(MenuElement::Upgrades);
    EXPECT_FALSE(controller->MenuActive());
    Open(MenuElement::Visitor);
    EXPECT_TRUE(controller->MenuActive());
}

TEST_F(Menus, PagesRegisteredAtRunTime) {
    auto* main = Page(MenuElement::Main);
    controller->AddMenuElement(main);
    controller->AddMenuElement(main);  // once
    // Two pages come from SetUp and one is Main; the second AddMenuElement call for the same page
    // adds nothing.
    EXPECT_EQ(controller->m_elements.size(), 3u);
    Open(MenuElement::Main);
    EXPECT_EQ(main->opened, 1);
    Close(MenuElement::Main);
    EXPECT_FALSE(controller->MenuActive());

    // Removal also takes the close callback off the page. From then on Main is an id without a
    // page, so a request for it opens nothing.
    controller->RemoveMenuElement(main);
    EXPECT_FALSE(main->HasOnCloseAction());
    Open(MenuElement::Main);
    EXPECT_FALSE(controller->MenuActive());
}

// The game layer counts as busy while a page is open, so tutorial steps wait.
TEST_F(Menus, AnOpenPageKeepsTheGameLayerBusy) {
    // Created before the page opens, so the manager is already there when the menu status changes.
    auto* modal = GameObject::Create("Modal")->AddComponent<Bustlefield::Popups::ModalManager>();
    Open(MenuElement::Upgrades);
    EXPECT_TRUE(modal->Busy());
    Close(MenuElement::Upgrades);
    EXPECT_FALSE(modal->Busy());
}

// ---- the opener buttons and the plain page -------------------------------------------------------
namespace {
// Writes the three kinds of request into a single list, so their order relative to each other can
// be checked as well as their content.
struct Requests {
    std::vector<std::string> lines;
    void OnOpenMenu(const GameEvents::OpenMenuRequest& e) { lines.push_back("open " + std::string(ToString(e.id))); }
    void OnCloseMenu(const GameEvents::CloseMenuRequest& e) { lines.push_back("close " + std::string(ToString(e.id))); }
    void OnPopup(const Bustlefield::Popups::OpenPopupRequest& e) {
        std::string line = "popup " + std::to_string(static_cast<int>(e.popup)) + (e.force ? " forced" : "");
        // The metadata pointer may be null. The category is read with the any_cast that throws on
        // a wrong type, while the loop further down uses the pointer form, which gives null for
        // anything but a string. The category is therefore not written twice, and a full line
        // reads "popup 8 forced category 2 event_source=gems".
        if (e.metadata)
            if (auto it = e.metadata->find("shopCategory"); it != e.metadata->end())
                line += " category " + std::to_string(static_cast<int>(std::any_cast<Bustlefield::Shops::ShopCategory>(it->second)));
        // The texts the request carries for the popup's report.
        if (e.metadata)
            for (const auto& [key, value] : *e.metadata)
                if (const auto* text = std::any_cast<std::string>(&value)) line += " " + key + "=" + *text;
        lines.push_back(line);
    }
    Requests() {
        auto& bus = EventManager::Instance();
        bus.AddListener(EventDelegate<GameEvents::OpenMenuRequest>(this, &Requests::OnOpenMenu));
        bus.AddListener(EventDelegate<GameEvents::CloseMenuRequest>(this, &Requests::OnCloseMenu));
        bus.AddListener(EventDelegate<Bustlefield::Popups::OpenPopupRequest>(this, &Requests::OnPopup));
    }
    ~Requests() {
        auto& bus = EventManager::Instance();
        bus.RemoveListener(EventDelegate<GameEvents::OpenMenuRequest>(this, &Requests::OnOpenMenu));
        bus.RemoveListener(EventDelegate<GameEvents::CloseMenuRequest>(this, &Requests::OnCloseMenu));
        bus.RemoveListener(EventDelegate<Bustlefield::Popups::OpenPopupRequest>(this, &Requests::OnPopup));
    }
};

// Adds the button before the opener, so the opener has a button on its own object from the moment
// it is added.
template <class T>
T* OnButton(const char* name) {
    auto* go = Engine::UI::CreateUIObject(name, nullptr);
    go->AddComponent<VModules::Buttons::VButtonUI>();
    return go->AddComponent<T>();
}
// Fires the tap event directly, with no touch input and no frame. The opener's object must carry a
// button, as OnButton provides, because the lookup is not checked.
void Tap(Engine::Behaviour* opener) { opener->GetComponent<VModules::Buttons::VButtonUI>()->OnTap().Invoke(); }
}  // namespace

TEST(MenuOpeners, EachKindRaisesItsRequest) {
    // These tests have no fixture, so they empty the world themselves at both ends.
    Engine::World::Instance().Reset();
    Requests heard;
    auto* menu = OnButton<VButtonMenuOpener>("menu");
    menu->m_element = MenuElement::Main;
    auto* closer = OnButton<VButtonMenuCloser>("closer");  // wired by the scene: not hooked by itself
    auto* popup = OnButton<VButtonPopupOpener>("popup");
    popup->m_popup = Bustlefield::Popups::Popup::Settings;
    auto* analytics = OnButton<VButtonAnalyticsPopupOpener>("analytics");
    analytics->m_popup = Bustlefield::Popups::Popup::TaskBoard;
    analytics->temporaryAnalyticKey = "event_source";
    analytics->temporaryAnalyticContent = "hud";
    auto* shop = OnButton<VButtonAnalyticsShopOpener>("shop");
    shop->m_shopCategory = Bustlefield::Shops::ShopCategory::Gems;
    shop->temporaryAnalyticKey = "event_source";
    shop->temporaryAnalyticContent = "gems";
    // All five buttons are tapped, but the closer adds no line at this point because nothing
    // connects it to its button. Its line appears last, from the direct CloseElement call below,
    // and names Buildings, the element it holds when none is set.
    for (Engine::Behaviour* b : std::vector<Engine::Behaviour*>{menu, closer, popup, analytics, shop}) Tap(b);
    closer->CloseElement();
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"open Main", "popup 2", "popup 62 event_source=hud",
                                                     "popup 8 forced category 2 event_source=gems", "close Buildings"}));

    // A disabled opener does not answer its button.
    heard.lines.clear();
    // The button itself still works and its tap still fires; only the disabled opener stays
    // silent.
    menu->SetEnabled(false);
    Tap(menu);
    EXPECT_TRUE(heard.lines.empty());
    Engine::World::Instance().Reset();
}

TEST(SideMenuPage, ItsCloseButtonClosesIt) {
    Engine::World::Instance().Reset();
    auto* go = GameObject::Create("MenuController");
    auto* controller = go->AddComponent<MenuController>();
    auto* page = SideMenuPage::Build(Engine::UI::CreateUIObject("hud", nullptr)->transform(), MenuElement::Main, "MENU_MAIN_TITLE");
    // This controller has no prepared list or container, so registering at run time is what lets
    // it find the page and learn of its closing.
    controller->AddMenuElement(page);
    EventManager::Instance().Raise(GameEvents::OpenMenuRequest{.id = MenuElement::Main, .switchingMenu = false});
    ASSERT_TRUE(page->gameObject()->activeSelf());
    EXPECT_EQ(page->OpenCount(), 1);
    EXPECT_FALSE(page->m_title->text().empty());
    auto* close = page->transform()->Find("Close")->gameObject()->GetComponent<VModules::Buttons::VButtonUI>();
    // No close request is raised here. The tap closes the page itself, and the controller must
    // still notice, or MenuActive would remain true with nothing on screen.
    close->OnTap().Invoke();
    EXPECT_FALSE(page->gameObject()->activeSelf());
    EXPECT_FALSE(controller->MenuActive());
    Engine::World::Instance().Reset();
}
