#pragma once
// The pooled floating income label: "+1.5K" over the place money was made.
// It rises and goes back to its pool after its time. The amount is drawn in
// the world above the picture (the coin, gems, a burst) and rises with it.
#include <memory>
#include <string>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Core/Math.h"
#include "VModules/ObjectManager/PoolableBehaviour.h"

namespace Engine { class TextRenderer; }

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
    // What draws the amount (the "Amount" child every template makes).
    Engine::TextRenderer* AmountRenderer() const { return m_amount; }

    void OnInstantiated() override { m_elapsed = 0; }
    void Update() override;

private:
    std::string m_text;
    Engine::TextRenderer* m_amount = nullptr;
    float m_elapsed = 0;
};

}  // namespace Bustlefield::ParkBuildings
