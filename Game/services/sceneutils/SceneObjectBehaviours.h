#pragma once
// Small behaviours of scene objects: children shown only while a renderer is
// on screen, objects hidden in some build configurations, self-destruction
// after a delay.
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"
#include "Game/config/lookups/ApplicationSettings.h"

namespace Bustlefield::Utilities {

class VisibilityChanger : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Engine::GameObject>> m_list;

    void Start() override;
    void OnBecameVisible() override { SetListActive(true); }
    void OnBecameInvisible() override { SetListActive(false); }

private:
    void SetListActive(bool active);
};

class ObjectDeactivator : public Engine::Behaviour {
public:
    // Development, Production and QA.
    Configuration m_configurations = Configuration::Development | Configuration::Production | Configuration::QA;
    bool m_threatAsButton = false;

    void Start() override { Apply(ApplicationSettings::configuration); }
    // What Start does for the given build configuration.
    void Apply(Configuration buildConfiguration);
};

class DestroyByTime : public Engine::Behaviour {
public:
    // The delay is known when the component is added: it is scheduled at once.
    explicit DestroyByTime(float timer = 0) : m_timer(timer) {}
    float m_timer = 0;
    void Awake() override;
};

}  // namespace Bustlefield::Utilities
