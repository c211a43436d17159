#include "Game/buildings/attractions/RideStepButtons.h"

#include "Engine/UI/UI.h"
#include "Game/buildings/attractions/Attraction.h"
#include "Game/buildings/placement/DecorationPlacement.h"
#include "Game/buildings/queues/BuildingModule.h"
#include "Game/config/Buildings.h"
#include "Game/services/localization/Localization.h"
#include "Game/ui/PopupLayout.h"
#include "Game/ui/PopupParts.h"
#include "Game/ui/widgets/WorldAnchor.h"
#include "VModules/Buttons/VButtonUI.h"

namespace Bustlefield::ParkBuildings {

namespace {
constexpr const char* kOpenText = "ATTRACTION_BUTTON_OPEN";
// Over the ride, where the template marks the step (or this high above the hub without a marker).
const Engine::Vector3 kDefaultOffset{0, 2.2f, 0};

// Keeps `element` over `marker` (the template's marker of that place) or above `fallback`.
void StandOver(Engine::GameObject* element, Engine::GameObject* marker, Engine::GameObject* fallback) {
    auto* follower = element->AddComponent<UIWidgets::WorldAnchoredElement>();
    follower->m_anchor = marker ? marker : fallback;
    if (!marker) follower->m_worldOffset = kDefaultOffset;
    follower->Place();
}

// The template's marker of a place, unless it already is one of these buttons.
Engine::GameObject* MarkerOf(const Engine::Ref<Engine::GameObject>& ref) {
    auto* go = ref.Get();
    return go && !go->GetComponent<Engine::UI::RectTransform>() ? go : nullptr;
}

VModules::Buttons::VButtonUI* StepButton(const char* name, Engine::Transform* canvas, Engine::GameObject* marker,
                                        Engine::GameObject* fallback) {
    auto* parent = Engine::UI::CreateUIObject(name, canvas);
    auto* rect = parent->GetComponent<Engine::UI::RectTransform>();
    rect->sizeDelta = {240, 100};
    auto layout = Popups::BuildButton("Button", parent->transform(), Localization::GetText(kOpenText), false);
    Popups::Localize(layout.label, kOpenText);  // follows the settings' language button
    layout.button->GetComponent<Engine::UI::RectTransform>()->sizeDelta = {240, 100};
    StandOver(parent, marker, fallback);
    parent->SetActive(false);
    return layout.button;
}
}  // namespace

RideStepButtons* RideStepButtons::Attach(Attraction* ride, BuildingModule* hub) {
    if (!ride) return nullptr;
    if (!hub) return AttachToRide(ride);
    if (auto* existing = hub->GetComponentInChildren<RideStepButtons>(true)) return existing;
    Engine::GameObject* placementMarker = MarkerOf(hub->placementPanel);
    Engine::GameObject* openMarker = MarkerOf(hub->openButton);
    Engine::GameObject* reopenMarker = MarkerOf(hub->reopenButton);
    // A hub without any of the three places has no buttons to show.
    if (!placementMarker && !openMarker && !reopenMarker) return nullptr;

    auto* canvas = Engine::UI::CreateCanvas("RideButtons", kSortingOrder);
    canvas->transform()->SetParent(hub->transform(), false);
    auto* buttons = canvas->gameObject()->AddComponent<RideStepButtons>();
    buttons->m_ride = ride;
    // The markers stay where they are, hidden: only the points they mark are used.
    for (auto* marker : {placementMarker, openMarker, reopenMarker})
        if (marker) marker->SetActive(false);
    if (placementMarker) {
        buttons->placement = ParksSystem::PlacementConfirmation::Build(canvas->transform());
        if (auto* panel = buttons->placement->panel) {
            StandOver(panel, placementMarker, hub->gameObject());
            hub->placementPanel = panel;
        }
    }
    if (openMarker) {
        buttons->openButton = StepButton("OpenButton", canvas->transform(), openMarker, hub->gameObject());
        hub->openButton = buttons->openButton->transform()->parent()->gameObject();
    }
    if (reopenMarker) {
        buttons->reopenButton = StepButton("ReopenButton", canvas->transform(), reopenMarker, hub->gameObject());
        hub->reopenButton = buttons->reopenButton->transform()->parent()->gameObject();
    }
    buttons->m_built = true;
    buttons->Listen(buttons->isActiveAndEnabled());
    return buttons;
}

RideStepButtons* RideStepButtons::AttachToRide(Attraction* ride) {
    if (auto* existing = ride->GetComponentInChildren<RideStepButtons>(true)) return existing;
    // Only a ride the player places, opens and evolves (the entrance, say, takes none of these steps).
    const auto* row = ride->Config();
    if (!row || row->category != BuildingCategory::Attraction) return nullptr;
    // Under the ride itself: it hides its children while it is built or evolved, when no step is to be taken.
    auto* canvas = Engine::UI::CreateCanvas("RideButtons", kSortingOrder);
    canvas->transform()->SetParent(ride->transform(), false);
    auto* buttons = canvas->gameObject()->AddComponent<RideStepButtons>();
    buttons->m_ride = ride;
    buttons->m_ownedByRide = true;
    buttons->placement = ParksSystem::PlacementConfirmation::Build(canvas->transform());
    if (auto* panel = buttons->placement->panel) StandOver(panel, nullptr, ride->gameObject());
    buttons->openButton = StepButton("OpenButton", canvas->transform(), nullptr, ride->gameObject());
    buttons->reopenButton = StepButton("ReopenButton", canvas->transform(), nullptr, ride->gameObject());
    buttons->m_built = true;
    buttons->Listen(buttons->isActiveAndEnabled());
    return buttons;
}

void RideStepButtons::Show(bool placementPanel, bool open, bool reopen) {
    if (placement) placement->Show(placementPanel);
    if (openButton) openButton->transform()->parent()->gameObject()->SetActive(open);
    if (reopenButton) reopenButton->transform()->parent()->gameObject()->SetActive(reopen);
}

Engine::Vector3 RideStepButtons::WorldPositionOf(const VModules::Buttons::VButtonUI* button, Engine::Vector3 fallback) const {
    auto* parent = button && button->transform()->parent() ? button->transform()->parent()->gameObject() : nullptr;
    auto* follower = parent ? parent->GetComponent<UIWidgets::WorldAnchoredElement>() : nullptr;
    auto* anchor = follower ? follower->m_anchor.Get() : nullptr;
    return anchor ? anchor->transform()->position() + follower->m_worldOffset : fallback;
}

void RideStepButtons::OnEnable() {
    if (m_built) Listen(true);
}
void RideStepButtons::OnDisable() { Listen(false); }

void RideStepButtons::Listen(bool on) {
    if (on == m_listening) return;
    m_listening = on;
    // The ride is asked at tap time: a ride that is gone takes no taps.
    auto call = [this](void (Attraction::*step)()) {
        return [this, step] {
            // As the ride's own handlers: a ride switched off hears no button.
            if (auto* ride = m_ride.Get(); ride && ride->isActiveAndEnabled()) (ride->*step)();
        };
    };
    if (!on) {
        m_taps.Clear();
        return;
    }
    m_taps.Listen(placement ? placement->confirmButton : nullptr, call(&Attraction::OnConfirmPlacement));
    m_taps.Listen(placement ? placement->cancelButton : nullptr, call(&Attraction::OnCancelPlacement));
    m_taps.Listen(openButton, call(&Attraction::OnTapAttractionOpen));
    m_taps.Listen(reopenButton, call(&Attraction::OnReopenButton));
}

}  // namespace Bustlefield::ParkBuildings
