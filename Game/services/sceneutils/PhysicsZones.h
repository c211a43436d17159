#pragma once
// Trigger zones acting on pooled bodies. ObjectDestroyer, at a park's exit,
// returns every pooled object that walks into it to its pool (announcing its
// body with BeforeBodyRecycle first, so nothing keeps steering or counting
// it); an object that is not pooled is destroyed, with a warning.
#include "Engine/Core/GameObject.h"

namespace Bustlefield::Utilities {

class ObjectDestroyer : public Engine::Behaviour {
public:
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
};

// Registers the zones with the scene-file reader (Data/Scenes).
void RegisterPhysicsZoneKinds();

}  // namespace Bustlefield::Utilities
