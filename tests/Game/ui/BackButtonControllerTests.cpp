// The back key: when it is off, who is asked to answer, and the platform's
// own exit dialog taking precedence.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Input/Input.h"
#include "Game/events/ui/MenuEvents.h"
#include "Game/events/tutorial/TutorialEvents.h"
#include "Game/events/economy/OfflineIncomeEvents.h"
#include "Game/events/buildings/PlacementEvents.h"
#include "Game/events/buildings/BuildingEvents.h"
#include "Game/events/economy/AdsEvents.h"
#include "Game/events/online/RetryConnectionEvent.h"
#include "Game/events/economy/RewardSequenceEvents.h"
#include "Game/ui/BackButtonController.h"

using namespace Bustlefield::Popups;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {

// Records the source of each press from construction to destruction. The listener holds this
// object's address, so a Presses has to stay where it was made; the destructor removes it with a
// delegate built from the same object and method.
struct Presses {
    std::vector<std::string> sources;
    void On(const BackButtonPressedEvent& e) { sources.push_back(e.sourceId); }
    Presses() { EventManager::Instance().AddListener(EventDelegate<BackButtonPressedEvent>(this, &Presses::On)); }
    ~Presses() { EventManager::Instance().RemoveListener(EventDelegate<BackButtonPressedEvent>(this, &Presses::On)); }
};

template <class E>
void Raise(E e) {
    EventManager::Instance().Raise(e);
}

// The key state is global, so it is reset on both sides of a test. The controller is driven
// between Initialize and Dispose, and `presses` records what it raises.
class BackKey : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Input::Reset();
        controller.Initialize();
    }
    void TearDown() override {
        controller.Dispose();
        Engine::Input::Reset();
    }
    // One frame with the key pressed; true when a press was raised.
    bool Press() {
        // Compares counts because `presses` keeps the presses of the whole test; a non-empty list
        // would say nothing about this frame.
        size_t before = presses.sources.size();
        Engine::Input::SimulateKeyDown(Engine::KeyCode::Escape);
        controller.Tick();
        Engine::Input::Reset();
        return presses.sources.size() > before;
    }
    BackButtonController controller;
    Presses presses;
};

const GameEvents::MenuStatusChanged kMenuOpen{
    .type = Bustlefield::Menu::MenuElement::Upgrades, .active = true, .m_rect = nullptr};
const GameEvents::MenuStatusChanged kMenuClosed{
    .type = Bustlefield::Menu::MenuElement::Upgrades, .active = false, .m_rect = nullptr};

}  // namespace

TEST_F(BackKey, NothingWithoutAKeyPressAndPopupsAnswerFirst) {
    controller.Tick();
    EXPECT_TRUE(presses.sources.empty());
    EXPECT_TRUE(Press());
    EXPECT_EQ(presses.sources.back(), "Popups");
}

// Each reason turns the key off while it lasts and back on when it ends.
TEST_F(BackKey, DisabledWhileAReasonLasts) {
    struct Case {
        const char* name;
        std::function<void()> start, end;
    };
    const std::vector<Case> cases = {
        {"menu", [] { Raise(kMenuOpen); }, [] { Raise(kMenuClosed); }},
        {"tutorial",
         [] {
             Raise(GameEvents::OnTutorialShown{.step = Bustlefield::Tutorial::TutorialStep::BuildAttraction,
                                               .analyticsId = "t"});
         },
         [] { Raise(GameEvents::OnTutorialHidden{.step = Bustlefield::Tutorial::TutorialStep::BuildAttraction}); }},
        {"offline income", [] { Raise(GameEvents::OfflineIncomeShown{.offlineInfo = nullptr}); },
         [] { Raise(GameEvents::OfflineIncomeCalculated()); }},
        {"reward sequence", [] { Raise(Bustlefield::Rewards::RewardOpenSequenceStartProcessEvent{}); },
         [] { Raise(Bustlefield::Rewards::RewardOpenSequenceFinishProcessEvent{.rewardOpenSequenceFinish = true}); }},
        {"reward effect",
         [] {
             Raise(
                 Bustlefield::Rewards::PlayRewardVFXEvent{.listRewardId = {"gold"}, .title = "", .secondsDelay = 0.f});
         },
         [] { Raise(Bustlefield::Rewards::RewardVFXFinishedEvent()); }},
    };
    // One controller serves all cases, so each has to leave it enabled: a reason left over would
    // make the next case's first check pass for the wrong cause and its second fail.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.start();
        EXPECT_FALSE(Press());
        c.end();
        EXPECT_TRUE(Press());
    }
}

TEST_F(BackKey, RewardSequenceAndEffectShareOneReason) {
    Raise(Bustlefield::Rewards::RewardOpenSequenceStartProcessEvent{});
    Raise(Bustlefield::Rewards::PlayRewardVFXEvent{.listRewardId = {"gold"}, .title = "", .secondsDelay = 0.f});
    // One entry for two events, so the end of the effect takes the reason away for both.
    EXPECT_EQ(controller.DisabledReasons().size(), 1u);
    Raise(Bustlefield::Rewards::RewardVFXFinishedEvent());  // the sequence still runs, yet the key is back
    EXPECT_TRUE(Press());
}

TEST_F(BackKey, ReasonsCountOnceAndAnAbsentOneChangesNothing) {
    // Reasons are kept once each, not counted: "tutorial" is added twice and gone after one
    // removal, which leaves "menu" as the one thing that holds the key off.
    controller.ManageDisabledReason("tutorial", true);
    controller.ManageDisabledReason("tutorial", true);
    controller.ManageDisabledReason("menu", true);
    controller.ManageDisabledReason("tutorial", false);
    EXPECT_FALSE(controller.Enabled());  // "menu" is left
    controller.ManageDisabledReason("menu", false);
    EXPECT_TRUE(controller.Enabled());

    // Forced off, removing a reason that is not there does not bring it back.
    controller.ForceBackButtonState(false);
    // No reason is left at this point. The key comes back when a removal takes away the last
    // reason, not merely because there is none, so a stray closing event does not undo a forced
    // state.
    controller.ManageDisabledReason("menu", false);
    EXPECT_FALSE(controller.Enabled());
}

TEST_F(BackKey, ForcedStates) {
    // A typed null stands for the building: the controller's answer to these events does not
    // depend on the row's data.
    const auto* row = static_cast<const VModules::GameConfiguration::ConfigLoader::Buildings*>(nullptr);
    // `on` need not be the counterpart of `off`, unlike the start and end of a reason: a popup
    // request brings the key back after a preview and also after a menu that was not closed.
    struct Case {
        const char* name;
        std::function<void()> off, on;
    };
    const std::vector<Case> cases = {
        {"preview, then a popup request",
         [=] { Raise(GameEvents::PreviewBuilding{.building = row, .previewFromCheat = false}); },
         [] { Raise(OpenPopupRequest{.popup = Popup::Shop, .force = false, .reason = PopupReason::Shop}); }},
        {"preview, then cancelled",
         [=] { Raise(GameEvents::PreviewBuilding{.building = row, .previewFromCheat = false}); },
         [=] { Raise(GameEvents::CancelPreviewBuilding{.building = row}); }},
        // The key came back only on a cancel, a retry or a popup request:
        // after a placement that succeeded it stayed off.
        {"preview, then placed",
         [=] { Raise(GameEvents::PreviewBuilding{.building = row, .previewFromCheat = false}); },
         [=] {
             Raise(GameEvents::BuildingPlaced{
                 .building = row, .slotIndex = 0, .placedFromCheat = false, .actionTarget = nullptr});
         }},
        {"stored building, then placed", [=] { Raise(GameEvents::PlacingStoredBuilding{.building = row}); },
         [=] {
             // Slot -1 here and slot 0 above lead to the same result, so the key comes back on the
             // placement itself and not on a certain slot.
             Raise(GameEvents::BuildingPlaced{
                 .building = row, .slotIndex = -1, .placedFromCheat = false, .actionTarget = nullptr});
         }},
        {"preview, then a connection retry",
         [=] { Raise(GameEvents::PreviewBuilding{.building = row, .previewFromCheat = false}); },
         [] { Raise(Bustlefield::Lifecycle::RetryConnectionEvent()); }},
        {"menu reason, then a popup request", [] { Raise(kMenuOpen); },
         [] { Raise(OpenPopupRequest{.popup = Popup::Settings, .force = false, .reason = PopupReason::Screen}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.off();
        EXPECT_FALSE(Press());
        c.on();
        EXPECT_TRUE(Press());
        // The last case matters most here: its menu is never closed, so the popup request has to
        // clear the reason as well as turn the key on.
        EXPECT_TRUE(controller.DisabledReasons().empty());
    }
}

TEST_F(BackKey, SourceFollowsTheQuitPromptAndAdsPopup) {
    Raise(DisplayQuitGameMenu{.force = true, .reason = PopupReason::None, .metadata = nullptr, .isSystemModal = false});
    Press();
    Raise(HideQuitGameMenu());
    Press();
    Raise(GameEvents::PersonalizedAdsPopupEnabled());
    Press();
    Raise(GameEvents::PersonalizedAdsPopupDisabled());
    Press();
    // Comparing the whole list also shows that each press was raised, since one that was swallowed
    // would shorten it. The source falls back to Popups when the prompt or the ads popup goes.
    EXPECT_EQ(presses.sources, (std::vector<std::string>{"Quit", "Popups", "Ads", "Popups"}));
}

TEST(BackKeyPlatform, ItsOwnExitDialogIsAlwaysOpenedInstead) {
    Engine::Input::Reset();
    int dialogs = 0;
    // The first callback says that the platform has its own exit dialog, the second opens it. The
    // counter is captured by reference, so it is declared before the controller and outlives it.
    BackButtonController controller({[] { return true; }, [&] { ++dialogs; }});
    controller.Initialize();
    Presses presses;
    // With the quit prompt up a press would otherwise carry the source Quit; here the platform's
    // dialog still comes first and no press is raised.
    EventManager::Instance().Raise(
        DisplayQuitGameMenu{.force = true, .reason = PopupReason::None, .metadata = nullptr, .isSystemModal = false});
    for (int i = 0; i < 2; ++i) {
        Engine::Input::SimulateKeyDown(Engine::KeyCode::Escape);
        controller.Tick();
        Engine::Input::Reset();
    }
    EXPECT_EQ(dialogs, 2);
    EXPECT_TRUE(presses.sources.empty());
    controller.Dispose();
}
