#pragma once
// The skip button on a construction or evolution site: a tap offers to finish
// that site's construction now (the skip-timer popup, told the building). Its label is the
// localized "skip". The ride shows it while it is built or evolved.
#include "Engine/Core/GameObject.h"

namespace Engine::UI { class Button; class Text; }

namespace Bustlefield::ParkBuildings {

class ConstructionSkipButton : public Engine::Behaviour {
public:
    static constexpr const char* kLabel = "SKIP_TIMER";
    static constexpr const char* kBuildingIdKey = "buildingId";  // the skip popup's metadata of the building

    Engine::UI::Button* m_button = nullptr;  // the button on the same object when none is set
    Engine::UI::Text* m_label = nullptr;

    void OnSkip();
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    int m_listener = 0;
};

}  // namespace Bustlefield::ParkBuildings
