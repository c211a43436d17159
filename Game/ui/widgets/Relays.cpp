/*
 * Connects button clicks, animation events and collection data to the game code that acts on them.
 * A click is turned into a raised event, so the button never loads a scene itself, while the task
 * helper calls its slot directly. Components look up missing partners on their own object in
 * Awake, and the later methods skip whatever is still null. RegisterRelayKinds lets scene files
 * fill the button's and the notification's public fields.
 */
#include "Game/ui/widgets/Relays.h"

#include "Engine/Render/Sprite.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Engine/UI/UI.h"
#include "Game/config/lookups/LookupLists.h"
#include "Game/core/faces/ITaskSlot.h"
#include "Game/services/localization/Localization.h"
#include "Game/ui/widgets/ProgressWidgets.h"
#include "Game/events/parks/ParkEvents.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::UIWidgets {

void ButtonLoadScene::Awake() {
    if (!m_button) m_button = GetComponent<Engine::UI::Button>();
}

void ButtonLoadScene::OnEnable() {
    // Added on each enable and removed on disable, so switching the object off and on does not
    // make one click raise the request twice.
    if (m_button) m_button->onClick.AddListener([this] { OnClick(); });
}

void ButtonLoadScene::OnDisable() {
    if (m_button) m_button->onClick.RemoveAllListeners();
}

void ButtonLoadScene::OnClick() const {
    // The park loader loads it: a level opened straight through the scene loader would skip the
    // splash, the save on leaving and the park's popups.
    VEventManager::EventManager::Instance().Raise(GameEvents::LoadSceneRequest{.scene = m_scene, .unloadOtherScenes = m_unloadOtherScenes});
}

void NotificationUIReschedule::Awake() {
    // Looked up by interface, so a TimerElement on the same object satisfies it.
    if (!m_timer) m_timer = GetComponent<ITimer>();
}

void TaskRefreshAnimationHelper::RefreshTaskInfoAnimationEvent() {
    if (m_taskSlot) m_taskSlot->SetNewTaskInfo();
}

void TrophyCollectionHeaderView::SetSettings(const TrophyCollectionHeaderElement* element) {
    if (!element) return;
    if (m_title) m_title->SetText(Localization::GetText(element->localization));
    if (!m_background) return;
    if (element->background.empty()) return;
    auto sprite = Engine::Sprite::Load(element->background.address());
    // The title is already written by now; without a loadable sprite the old background stays,
    // with its colour and size.
    if (!sprite) return;
    // The picture carries the category's colours: drawn untinted, at its own size.
    m_background->sprite = element->background.address();
    m_background->color = Engine::Color::White();
    if (auto* rect = m_background->GetComponent<Engine::UI::RectTransform>())
        rect->sizeDelta = {static_cast<float>(sprite->width()), static_cast<float>(sprite->height())};
}

void RegisterRelayKinds() {
    using Engine::SceneFiles::ComponentKinds::Register;
    Register<ButtonLoadScene>("ButtonLoadScene")
        .Text("scene", "", [](ButtonLoadScene& b, const std::string& v) { b.m_scene = v; })
        .Bool("unloadOtherScenes", false, [](ButtonLoadScene& b, bool v) { b.m_unloadOtherScenes = v; });
    Register<NotificationUIReschedule>("NotificationUIReschedule")
        .Text("titleKey", "", [](NotificationUIReschedule& n, const std::string& v) { n.m_titleKey = v; })
        .Text("messageKey", "", [](NotificationUIReschedule& n, const std::string& v) { n.m_messageKey = v; })
        .Text("data", "", [](NotificationUIReschedule& n, const std::string& v) { n.m_data = v; });
}

}  // namespace Bustlefield::UIWidgets
