// The closing tooltip of the opening asks for its text while the world-map
// notice is pending: the game's popup layer refuses it, and the step asks
// again once the layer is free instead of holding every later step.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Game/core/events/PopupEvents.h"
#include "Game/core/faces/GuideManager.h"
#include "Game/core/faces/IParksManager.h"
#include "Game/tutorial/steps/OpeningTutorials.h"
#include "Game/tutorial/steps/TutorialProcessors.h"
#include "Game/ui/PopupControllers.h"
#include "tests/Game/tutorial/TutorialTestSupport.h"
#include "tests/support/FakeParksManager.h"

namespace TutorialTests {
namespace {

namespace T = Bustlefield::Tutorial;
using namespace Bustlefield::Popups;
using Engine::GameObject;

class TooltipRefusal : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        T::GuideManager::inst().isTextShowing = false;
        director = std::make_unique<Director>(players, &T::CreateTutorialProcessor);
        auto* go = GameObject::Create("PopupController");
        go->SetActive(false);
        controller = go->AddComponent<PopupController>();
        controller->m_root = GameObject::Create("root", go->transform());
        // The text popup's load never ends here: its acceptance is what counts.
        auto factory = std::make_shared<PopupFactory>(
            [this](const std::string&, Engine::Transform*) {
                Engine::Task<GameObject*> t;
                loads.push_back(t);
                return t;
            },
            nullptr);
        controller->Construct(factory, &parks);
        controller->m_popupInfoSettings.popups = {{Popup::TextTutorial, "popups/text"}};
        go->SetActive(true);
    }
    void TearDown() override {
        if (step) step->Terminate();
        director.reset();
        T::GuideManager::inst().isTextShowing = false;
        Engine::World::Instance().Reset();
    }

    Players players;
    std::unique_ptr<Director> director;
    TestSupport::FakeParksManager parks;
    PopupController* controller = nullptr;
    std::vector<Engine::Task<GameObject*>> loads;
    std::shared_ptr<T::TooltipTutorialProcessor> step;
};

TEST_F(TooltipRefusal, ARefusedTooltipIsAskedAgainWhenTheLayerFrees) {
    Engine::Log::Capture log;
    Recorder<OpenPopupRequest> requests;
    Recorder<PopupRequestRefused> refusals;
    parks.pending = true;  // the world map is about to open by itself
    step = std::make_shared<T::TooltipTutorialProcessor>(TutorialStep::Tooltip, &parks);
    step->Setup();
    step->Start();
    step->Process();
    ASSERT_EQ(requests.size(), 1u);
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals.events[0].type, Popup::TextTutorial);
    EXPECT_TRUE(step->TextRefused());
    EXPECT_FALSE(T::GuideManager::inst().isTextShowing);

    for (int frame = 0; frame < 5; ++frame) step->Process();
    EXPECT_EQ(requests.size(), 1u) << "nothing is asked while the notice is still pending";

    parks.pending = false;
    step->Process();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(refusals.size(), 1u);
    EXPECT_TRUE(T::GuideManager::inst().isTextShowing) << "the layer took the text this time";
    EXPECT_FALSE(step->TextRefused());
    step->Process();
    EXPECT_EQ(requests.size(), 2u);
    EXPECT_EQ(loads.size(), 1u);
    // The milestone's start is reported once, not once per ask.
    size_t started = 0;
    for (const auto& line : log.Lines()) started += line.text.find("开始 第5 引导") != std::string::npos;
    EXPECT_EQ(started, 1u);
}

}  // namespace
}  // namespace TutorialTests
