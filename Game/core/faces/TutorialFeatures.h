#pragma once
// What a tutorial step asks of a park feature it frames, for features whose
// rooms stand beside the tutorial's: the scene object it shows and its taps.
#include <memory>

#include "Engine/Core/Math.h"

namespace Engine { class GameObject; }

namespace Bustlefield::Tutorial {

class ITutorialFeature {
public:
    virtual ~ITutorialFeature() = default;
    // The feature's scene object (its activity and position are what the step reads).
    virtual Engine::GameObject* FeatureObject() = 0;
    // Whether the player's taps reach the feature.
    virtual void SetTappable(bool tappable) = 0;
    // Expires with the feature (a component answers with its Lifetime()), so a step never calls a gone one.
    virtual std::weak_ptr<const void> FeatureLifetime() const = 0;
};

// The gacha box standing on its pedestal in the park: the attraction chest's step frames it.
class IPedestalGachaBox : public ITutorialFeature {
public:
    virtual void ShowArrow(bool show) = 0;
    // The tutorial taps the box for the player: its tutorial box is granted once and its opening starts.
    virtual void TapPedestalBuildingBox() = 0;
    // Where the camera looks at the box.
    virtual Engine::Vector3 CameraFocus() = 0;
};

}  // namespace Bustlefield::Tutorial
