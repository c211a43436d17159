#pragma once
// The portal placed in a park's level: in the main park it announces the
// available special park (soon, counting down to its opening; open,
// counting down to its end); inside a special park it is the way back to
// the main park, counting down to the special park's end. A tap raises
// ParkPortalTappedEvent, which the HUD's park-button controller answers.
// While the first special-park area of the main park is previewed, it shows
// the portal's look and cannot be tapped.
#include <string>

#include "Engine/Core/Ref.h"
#include "Game/park_features/seasonal/ServiceLifetimes.h"
#include "Game/parks/draggables/Draggable.h"
#include "VEventManager/EventManager.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/parks/ExpansionEvents.h"
#include "Game/events/parks/ParkEvents.h"

namespace Engine::UI { class Canvas; class Text; class RectTransform; }
namespace GameEvents { struct ParkUninitialised; struct OnPreviewExpansionClosed; }
namespace Bustlefield {
namespace Progress { class IPlayerService; }
namespace Clock { class IServerTimerManager; }
namespace ParksSystem { class IParksManager; class IParksViewFactory; class ParkPortalVisualElement; }
namespace UIWidgets { class TimerElement; }
}  // namespace Bustlefield

namespace Bustlefield::ParkFeatures {

// The portal was tapped: "main" inside a special park, else the available special park.
struct ParkPortalTappedEvent {
    std::string parkId{};
};

class ParkPortalDraggable : public ParksSystem::Draggable {
public:
    Engine::GameObject* m_visualsContainer = nullptr;  // shown while the portal is visible (set in the level)

    void InjectFrom(Engine::DI::Container& c) override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;
    void OnTap() override;

    void Refresh();
    bool Visible() const;
    const std::string& HeaderKey() const { return m_buttonTextId; }
    std::string HeaderText() const;
    std::string CountdownText() const;
    // The park the shown visuals are for; empty when none are shown.
    std::string VisualsPark() const;
    bool OpenVisualsShown() const { return m_openVisuals; }
    bool PreviewShown() const { return m_previewPortalVisual.Get() != nullptr; }

private:
    void Hide();
    void Show(bool inMain);
    void BuildPreview();
    void DropPreview();
    void Subscribe();
    void Unsubscribe();
    void OnParkUninitialised(const GameEvents::ParkUninitialised& e);
    void OnPreviewClosed(const GameEvents::OnPreviewExpansionClosed& e);

    ParksSystem::IParksManager* m_parksManager = nullptr;
    Clock::IServerTimerManager* m_serverTimerManager = nullptr;
    ParksSystem::IParksViewFactory* m_parksViewFactory = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    Engine::Ref<Engine::GameObject> m_parkPortalVisuals;
    Engine::Ref<Engine::GameObject> m_previewPortalVisual;
    Engine::Ref<Engine::UI::Canvas> m_canvas;
    Engine::Ref<Engine::UI::RectTransform> m_anchor;
    Engine::UI::Text* m_headerText = nullptr;
    Engine::UI::Text* m_timerText = nullptr;
    UIWidgets::TimerElement* m_timerElement = nullptr;
    std::string m_buttonTextId;
    bool m_openVisuals = false;
    bool m_subscribed = false;
    bool m_started = false;
    ServiceLifetimes m_life;
    VEventManager::Subscriptions m_subscriptions;
    VEventManager::Subscriptions m_lifeSubscriptions;
};

// Registers "ParkPortalDraggable" with the scene-file reader (Data/Scenes).
void RegisterParkPortalKinds();

}  // namespace Bustlefield::ParkFeatures
