#pragma once
// Park-specific views the start-up layer asks for: a park's loading screen.
#include <string>

#include "Engine/Core/GameObject.h"
#include "VEventManager/EventManager.h"

namespace Bustlefield::ParksSystem {

// The root component of a park's loading screen; a splash loading bar lies in its children.
class ParksLoadingScreenElement : public Engine::Behaviour {};

class IParksViewFactory {
public:
    virtual ~IParksViewFactory() = default;
    // A new instance of the park's loading-screen template, or null when it has none.
    virtual ParksLoadingScreenElement* CreateParkLoadingElement(const std::string& parkId) = 0;
};

// Raised when the base-parks context starts.
class SetupParkViewsFactoryEvent : public VEventManager::GameEvent {
public:
    explicit SetupParkViewsFactoryEvent(IParksViewFactory* parkViewsFactory_) : parkViewsFactory(parkViewsFactory_) {}
    IParksViewFactory* parkViewsFactory;
};

}  // namespace Bustlefield::ParksSystem
