#pragma once
// The pooled floating income label: "+1.5K" over the place money was made.
// It rises and goes back to its pool after its time. The text is kept on the
// label (m_text); the picture is the coin below it.
#include <memory>
#include <string>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Core/Math.h"
#include "VModules/ObjectManager/PoolableBehaviour.h"

namespace Bustlefield::ParkBuildings {

class IncomeAnimation : public VModules::ObjectManager::PoolableBehaviour {
public:
    float m_duration = 1.2f;   // seconds on screen
    float m_riseSpeed = 1.0f;  // units per second upward

    // The default label (a coin picture) built in code; a hub may name another template.
    static std::shared_ptr<const Engine::Assets::Prefab> Template();
    // A label of the same make with another picture (gems, a coin burst, a refund); one per address.
    static std::shared_ptr<const Engine::Assets::Prefab> Template(const std::string& address, const std::string& picture);

    void SetValues(Engine::Vector3 position, std::string text);
    const std::string& Text() const { return m_text; }

    void OnInstantiated() override { m_elapsed = 0; }
    void Update() override;

private:
    std::string m_text;
    float m_elapsed = 0;
};

}  // namespace Bustlefield::ParkBuildings
