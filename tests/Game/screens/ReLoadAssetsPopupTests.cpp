/*
 * Opens the asset reload popup through the system popup queue, presses its retry button and checks
 * which retry event reaches the bus. The fixture registers a builder for the popup, and a request
 * with localpopup set leads to it. The request's metadata travels with the popup and decides
 * whether the retry asks for a named scene or for the content.
 */
#include <gtest/gtest.h>

#include "Engine/Core/World.h"
#include "Game/events/services/AssetsEvents.h"
#include "Game/screens/ReLoadAssetsPopup.h"
#include "Game/ui/PopupControllers.h"

using namespace Bustlefield;
using namespace Bustlefield::Popups;
using VEventManager::EventDelegate;
using VEventManager::EventManager;

namespace {
// Tags both events into one list, so kind and order are checked together; a retry for
// MainParkLevel is stored as "scene:MainParkLevel".
struct Retries {
    std::vector<std::string> seen;
    void Scene(const AssetsEvents::RestarLoadAssetsSceneEvents& e) { seen.push_back("scene:" + e.parkId); }
    void Content(const AssetsEvents::RestarLoadAssetsEvents&) { seen.push_back("content"); }
};

class ReloadAssets : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::World::Instance().Reset();
        auto* layer = Engine::GameObject::Create("SystemLayer");
        queue = layer->AddComponent<SystemModalManager>();
        queue->Initialize();
        // Switched off while the controller gets its popup list, so the list is complete when the
        // controller wakes.
        layer->SetActive(false);
        controller = layer->AddComponent<SystemPopupsController>();
        controller->m_popupInfoSettings.localPopups = {
            {Popup::ReloadAssets, [](Engine::Transform* p) -> BasePopup* { return Screens::ReLoadAssetsPopup::Build(p); }}};
        layer->SetActive(true);
        auto& bus = EventManager::Instance();
        bus.AddListener(EventDelegate<AssetsEvents::RestarLoadAssetsSceneEvents>(&retries, &Retries::Scene));
        bus.AddListener(EventDelegate<AssetsEvents::RestarLoadAssetsEvents>(&retries, &Retries::Content));
    }
    void TearDown() override {
        auto& bus = EventManager::Instance();
        bus.RemoveListener(EventDelegate<AssetsEvents::RestarLoadAssetsSceneEvents>(&retries, &Retries::Scene));
        bus.RemoveListener(EventDelegate<AssetsEvents::RestarLoadAssetsEvents>(&retries, &Retries::Content));
        // The queue is a component of the layer, so it has to be disposed before the world reset
        // destroys that layer.
        queue->Dispose();
        Engine::World::Instance().Reset();
    }
    void OpenAndRetry(PopupMetadataPtr meta) {
        EventManager::Instance().Raise(OpenSystemPopupRequest{.popup = Popup::ReloadAssets,
                                                              .force = false,
                                                              .popupReason = PopupReason::ReloadAssets,
                                                              .metadata = meta,
                                                              .forcedSiblingIndex = -1,
                                                              .localpopup = true});
        // No frame has run yet, so the popup must have been built inside Raise itself.
        auto* popup = controller->GetComponentInChildren<Screens::ReLoadAssetsPopup>(true);
        ASSERT_NE(popup, nullptr);
        Engine::World::Instance().RunFrames(20);
        popup->btnRelation->OnTap().Invoke();
        // Frames after the tap give this popup time to finish before a second call sends the next
        // request through the same queue.
        Engine::World::Instance().RunFrames(10);
    }
    SystemModalManager* queue = nullptr;
    SystemPopupsController* controller = nullptr;
    Retries retries;
};
}  // namespace

TEST_F(ReloadAssets, RetryAsksForTheSceneOrTheContent) {
    int called = 0;
    // Spelled as std::function because a lambda's own type has no name the popup could ask the
    // metadata for.
    std::function<void()> cb = [&] { ++called; };
    OpenAndRetry(MakeMetadata({{"LoadScene", true}, {"SceceName", std::string("MainParkLevel")}, {"CallBack", cb}}));
    EXPECT_EQ(called, 1);
    // No CallBack entry this time: the retry must work without one, and with LoadScene false the
    // empty scene name plays no part.
    OpenAndRetry(MakeMetadata({{"LoadScene", false}, {"SceceName", std::string()}}));
    EXPECT_EQ(retries.seen, (std::vector<std::string>{"scene:MainParkLevel", "content"}));
}
