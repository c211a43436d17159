// The quit prompt through the whole back-key chain: the key, the game popup
// layer finding nothing to close, the prompt's owner showing and hiding it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/Input/Input.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/screens/QuitGamePopup.h"
#include "Game/ui/BackButtonController.h"
#include "Game/ui/PopupControllers.h"

using namespace Bustlefield;
using Engine::GameObject;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

// Writes two kinds of event into one list, so a test can check their order relative to each other.
// The delegates hold this object's address, so it must stay in place from constructor to
// destructor. As a fixture member it is subscribed before SetUp runs.
struct Heard {
    std::vector<std::string> lines;
    void OnStatus(const Popups::PopupStatusChanged& e) {
        if (e.type == Popups::Popup::QuitGame) lines.push_back(e.active ? "prompt shown" : "prompt hiding");
    }
    void OnHide(const Popups::HideQuitGameMenu&) { lines.push_back("hide notice"); }
    Heard() {
        auto& bus = EventManager::Instance();
        bus.AddListener(EventDelegate<Popups::PopupStatusChanged>(this, &Heard::OnStatus));
        bus.AddListener(EventDelegate<Popups::HideQuitGameMenu>(this, &Heard::OnHide));
    }
    ~Heard() {
        auto& bus = EventManager::Instance();
        bus.RemoveListener(EventDelegate<Popups::PopupStatusChanged>(this, &Heard::OnStatus));
        bus.RemoveListener(EventDelegate<Popups::HideQuitGameMenu>(this, &Heard::OnHide));
    }
};

class QuitPrompt : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        Engine::Input::Reset();
        // The modal manager has to exist before the overlay event is raised, since the event is
        // how it receives its overlay.
        GameObject::Create("Modal")->AddComponent<Popups::ModalManager>();
        auto* overlay = GameObject::Create("Overlay")->AddComponent<Engine::UI::CanvasGroup>();
        EventManager::Instance().Raise(Popups::ModalManagerSetupOverlayEvent{.overlay = overlay});
        auto* holder = GameObject::Create("GamePopups");
        // Kept inactive while the controller is added, so that m_root is already set when the
        // controller wakes.
        holder->SetActive(false);
        layer = GameObject::Create("PopupsCanvas");
        holder->AddComponent<Popups::PopupController>()->m_root = layer;
        holder->SetActive(true);

        popup = Screens::QuitGamePopup::Build(layer->transform());
        popup->m_animate = false;
        // Counts instead of quitting, otherwise confirming would end the test process.
        popup->applicationExit = [this] { ++exits; };
        owner = GameObject::Create("QuitGameController")->AddComponent<Screens::QuitGameController>();
        // The owner needs its menu before Initialize.
        owner->m_menu = Engine::Ref<Screens::QuitGamePopup>(popup);
        owner->Initialize();
        backKey.Initialize();
    }
    void TearDown() override {
        // The back key controller is a plain member, not a world object, so resetting the world
        // does not end it; it is disposed by hand while the objects it deals with still exist.
        backKey.Dispose();
        Engine::World::Instance().Reset();
        Engine::Input::Reset();
    }
    // One press is one key-down seen by one Tick. Clearing the input afterwards keeps the next
    // Tick from seeing the same press again.
    void Press() {
        Engine::Input::SimulateKeyDown(Engine::KeyCode::Escape);
        backKey.Tick();
        Engine::Input::Reset();
    }
    Popups::BackButtonController backKey;
    Screens::QuitGamePopup* popup = nullptr;
    Screens::QuitGameController* owner = nullptr;
    GameObject* layer = nullptr;
    int exits = 0;
    Heard heard;
};

}  // namespace

TEST_F(QuitPrompt, TheBackKeyOpensItClosesItAndOpensItAgain) {
    layer->SetActive(false);  // the layer sleeps while it holds no popup of its own
    Press();
    EXPECT_TRUE(popup->gameObject()->activeInHierarchy());
    EXPECT_EQ(backKey.SourceId(), "Quit");
    Press();
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(backKey.SourceId(), "Popups");
    // The owner's notice, then the prompt's own when it hides.
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"prompt shown", "hide notice", "hide notice", "prompt hiding"}));
    EXPECT_FALSE(layer->activeSelf());
    // The layer went back to sleep with the prompt, so this press has to wake it once more:
    // activeInHierarchy below holds only if the parent layer is active too.
    Press();
    EXPECT_TRUE(popup->gameObject()->activeInHierarchy());
    EXPECT_EQ(exits, 0);
}

TEST_F(QuitPrompt, NothingHappensWhileASideMenuIsOpen) {
    EventManager::Instance().Raise(
        GameEvents::MenuStatusChanged{.type = Menu::MenuElement::Upgrades, .active = true, .m_rect = nullptr});
    Press();
    EXPECT_TRUE(heard.lines.empty());
    EventManager::Instance().Raise(
        GameEvents::MenuStatusChanged{.type = Menu::MenuElement::Upgrades, .active = false, .m_rect = nullptr});
    // Exactly one line is expected after this press, so the one made while the menu was open was
    // dropped, not saved up for later.
    Press();
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"prompt shown"}));
}

TEST_F(QuitPrompt, ItsButtons) {
    Press();
    popup->m_confirmButton->OnTap().Invoke();
    EXPECT_EQ(exits, 1);
    popup->m_closeButton->OnTap().Invoke();
    EXPECT_FALSE(popup->gameObject()->activeSelf());
    EXPECT_EQ(backKey.SourceId(), "Popups");
    // Hidden, its buttons are unhooked.
    popup->m_confirmButton->OnTap().Invoke();
    // Still 1: a handler left attached after hiding would have made it 2.
    EXPECT_EQ(exits, 1);
}
