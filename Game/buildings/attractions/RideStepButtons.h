#pragma once
// The buttons a ride shows over itself while it waits for the player, on a
// screen canvas under the ride's hub that keeps them over the ride as the
// camera moves: the placement panel (confirm, cancel and the moods the ride
// changes) of a locked ride, the open button of a built one and the reopen
// button of an evolved one. The hub's placementPanel, openButton and
// reopenButton then name these objects, so the ride's visual states show and
// hide them; a press on them is the interface's, before the park's touch
// picks the ride. The template's in-world markers of those places stay as the
// points the buttons stand over.
//
// The buttons call the ride while this component is enabled (it lives and
// dies with the hub). Main thread.
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Ref.h"
#include "Game/ui/TapSubscriptions.h"

namespace VModules::Buttons { class VButtonUI; }
namespace Bustlefield::ParksSystem { class PlacementConfirmation; }

namespace Bustlefield::ParkBuildings {

class Attraction;
class BuildingModule;

class RideStepButtons : public Engine::Behaviour {
public:
    static constexpr int kSortingOrder = 6;  // under the park's HUD (10), as every label that follows the park is

    ParksSystem::PlacementConfirmation* placement = nullptr;
    VModules::Buttons::VButtonUI* openButton = nullptr;
    VModules::Buttons::VButtonUI* reopenButton = nullptr;

    // Builds the buttons under the ride's hub once and points the hub at them; the hub's own when it has them.
    // A ride of the Attraction category without a hub (the carousel) carries them under itself, over its middle.
    static RideStepButtons* Attach(Attraction* ride, BuildingModule* hub);
    // A hub-less ride's own showing of its three steps (a hub's ride shows them through the hub).
    void Show(bool placementPanel, bool open, bool reopen);
    bool OwnedByRide() const { return m_ownedByRide; }
    // The point of the park a button stands over (`fallback` without one).
    Engine::Vector3 WorldPositionOf(const VModules::Buttons::VButtonUI* button, Engine::Vector3 fallback) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    static RideStepButtons* AttachToRide(Attraction* ride);
    void Listen(bool on);
    Engine::Ref<Attraction> m_ride;  // weakly: the ride may go first when the preview is dropped
    Popups::TapSubscriptions m_taps;
    bool m_listening = false;
    bool m_built = false;  // the buttons exist (enabling comes before they do)
    bool m_ownedByRide = false;
};

}  // namespace Bustlefield::ParkBuildings
