// The relays: a scene button handing its scene to the park loader, the timer a
// notification hook finds beside it, a task slot's refresh event and the
// header of a trophy section.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Engine/Core/World.h"
#include "Engine/Scenes/SceneManager.h"
#include "Engine/UI/UI.h"
#include "Game/config/lookups/LookupLists.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/core/faces/ITaskSlot.h"
#include "Game/services/localization/Localization.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "Game/ui/widgets/Relays.h"
#include "VEventManager/Subscriptions.h"
#include "VModules/SceneLoader/SceneLoader.h"

using namespace Bustlefield;
using namespace Bustlefield::UIWidgets;
using Engine::SceneManager;
using VModules::SceneLoader::SceneLoader;

namespace {

// The world, the scene manager and the loader are reached through static calls, so state left by
// one test would be met by the next. The fixture clears the world and the scenes on both sides of
// a test.
class Relays : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        SceneManager::Reset();
        SceneManager::UnregisterAllScenes();
    }
    void TearDown() override {
        // The loader's instance is static as well and would carry over into the next test; it goes
        // first, while the scenes and the world are still there.
        SceneLoader::DestroyInstanceForTests();
        SceneManager::Reset();
        Engine::World::Instance().Reset();
        SceneManager::UnregisterAllScenes();
    }
    // Runs frames until the loader is idle. The i > 2 keeps it going for at least four frames, so
    // a request made just before the call has time to start even if the loader still reads as
    // idle. The limit of 500 turns a load that never ends into a failure; FAIL leaves this helper
    // only, and the calling test runs on.
    void Settle() {
        for (int i = 0; i < 500; ++i) {
            Engine::World::Instance().RunFrame();
            if (!SceneLoader::isBusy() && i > 2) return;
        }
        FAIL() << "the loader never became idle";
    }
    std::vector<std::string> Loaded() const {
        std::vector<std::string> names;
        for (const auto& s : SceneManager::LoadedScenes()) names.push_back(s.name);
        return names;
    }
};

}  // namespace

// The button loads nothing itself: it hands its scene to the park loader, which answers with
// its own steps (the chain test of the world map's back button follows that through).
TEST_F(Relays, ASceneButtonAsksTheParkLoaderForItsSceneWhileEnabledOnly) {
    std::vector<std::string> built;
    SceneManager::RegisterScene("Login", [&built](const Engine::Scene&) { built.push_back("Login"); });
    SceneLoader::CreateInstance();
    Settle();
    // One load straight through the loader gives built a single known entry, the baseline for the
    // check after the click.
    SceneLoader::LoadScene("Login");
    Settle();
    ASSERT_EQ(built, (std::vector<std::string>{"Login"}));

    struct Requests {
        std::vector<std::pair<std::string, bool>> heard;
        void On(const GameEvents::LoadSceneRequest& e) { heard.emplace_back(e.scene, e.unloadOtherScenes); }
    } requests;
    // Declared after requests, so it is destroyed before the object whose pointer it was given.
    VEventManager::Subscriptions subscriptions;
    subscriptions.Listen<GameEvents::LoadSceneRequest>(&requests, &Requests::On);

    auto* go = Engine::UI::CreateUIObject("Restart", nullptr);
    auto* button = go->AddComponent<Engine::UI::Button>();
    auto* load = go->AddComponent<ButtonLoadScene>();
    load->m_scene = "Login";
    load->m_unloadOtherScenes = true;
    // No frame has run since AddComponent: the relay has already found the button on its own
    // object and added its click listener.
    ASSERT_EQ(load->m_button, button);
    ASSERT_EQ(button->onClick.Count(), 1u);
    button->onClick.Invoke();
    // Frames for a load to show itself, had the click started one; built must still hold its one
    // entry.
    Settle();
    EXPECT_EQ(requests.heard, (std::vector<std::pair<std::string, bool>>{{"Login", true}}));
    EXPECT_EQ(built, (std::vector<std::string>{"Login"})) << "no scene is loaded behind the park loader's back";

    // Disabled, the button keeps no click listener at all.
    button->onClick.AddListener([] {});
    load->SetEnabled(false);
    // The count stood at 2, the relay's listener and the empty one; disabling takes both away.
    EXPECT_EQ(button->onClick.Count(), 0u);
    button->onClick.Invoke();
    EXPECT_EQ(requests.heard.size(), 1u);
    load->SetEnabled(true);
    // Only the relay's own listener comes back, hence 1 and not 2.
    EXPECT_EQ(button->onClick.Count(), 1u);
}

TEST_F(Relays, TheNotificationHookFindsTheCountdownBesideIt) {
    auto* go = Engine::UI::CreateUIObject("Timer", nullptr);
    auto* timer = go->AddComponent<TimerElement>();
    auto* hook = go->AddComponent<NotificationUIReschedule>();
    // The cast gives the address of the timer's ITimer part, which is what the hook stores. The
    // timer was added first, so the hook could find it without a frame.
    EXPECT_EQ(hook->m_timer, static_cast<ITimer*>(timer));
}

TEST_F(Relays, ARefreshEventShowsTheSlotsNewTaskAndAnEmptyHelperDoesNothing) {
    struct Slot : Progression::ITaskSlot {
        int shown = 0;
        void SetNewTaskInfo() override { ++shown; }
    } slot;
    auto* helper = Engine::UI::CreateUIObject("Slot", nullptr)->AddComponent<TaskRefreshAnimationHelper>();
    // No slot is set yet, so this call must pass quietly; a count of exactly 1 at the end covers
    // both calls.
    helper->RefreshTaskInfoAnimationEvent();
    helper->m_taskSlot = &slot;
    helper->RefreshTaskInfoAnimationEvent();
    EXPECT_EQ(slot.shown, 1);
}

TEST_F(Relays, ATrophyHeaderTakesItsTitleAndItsBackgroundAtTheSpritesSize) {
    auto* go = Engine::UI::CreateUIObject("Header", nullptr);
    auto* header = go->AddComponent<TrophyCollectionHeaderView>();
    header->m_title = go->AddComponent<Engine::UI::Text>();
    auto* background = Engine::UI::CreateUIObject("Background", go->transform());
    header->m_background = background->AddComponent<Engine::UI::Image>();
    background->GetComponent<Engine::UI::RectTransform>()->sizeDelta = {10, 10};
    header->m_title->SetText("before");
    // Null settings leave the title as it was.
    header->SetSettings(nullptr);
    EXPECT_EQ(header->m_title->text(), "before");

    TrophyCollectionHeaderElement element{Progression::TrophyCategory{}, SpriteRef("Sprites/TrophyHeader"), "EVOLUTION_BAR_MAX"};
    header->SetSettings(&element);
    EXPECT_EQ(header->m_title->text(), Localization::GetText("EVOLUTION_BAR_MAX"));
    EXPECT_EQ(header->m_background->sprite, "Sprites/TrophyHeader");
    // The expected size is read from the sprite itself, so new artwork of another size needs no
    // change here.
    const auto sprite = Engine::Sprite::Load("Sprites/TrophyHeader");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(background->GetComponent<Engine::UI::RectTransform>()->sizeDelta,
              Engine::Vector2(static_cast<float>(sprite->width()), static_cast<float>(sprite->height())));
}
