#pragma once
// The layout shared by the system popups made in code: a centred rounded
// panel with a title, a message and an optional button, drawn on the popup
// layer's canvas. The button answers the back key while it is enabled, so
// Escape taps the button of the popup on top.
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/UI/UI.h"
#include "VModules/Buttons/VButtonUI.h"
#include "VModules/ProceduralPolygons/ProceduralPolygon.h"

namespace Bustlefield::Popups {

struct DialogLayout {
    Engine::GameObject* root = nullptr;     // the popup object (full screen)
    VModules::ProceduralPolygons::ProceduralPolygon* panel = nullptr;
    Engine::UI::Text* title = nullptr;
    Engine::UI::Text* message = nullptr;
    VModules::Buttons::VButtonUI* button = nullptr;   // its object starts active
    Engine::UI::Text* buttonLabel = nullptr;
};

// Builds the dialog under parent; the popup component is added by the caller.
DialogLayout BuildDialog(const std::string& name, Engine::Transform* parent, const std::string& titleText,
                         const std::string& buttonText);

struct ButtonLayout {
    VModules::Buttons::VButtonUI* button = nullptr;  // its object starts active, 360 x 120, centred
    Engine::UI::Text* label = nullptr;
};

// The dialogs' green rounded button with a label, under parent. With
// respondToBackButton the back key taps it while it is enabled.
ButtonLayout BuildButton(const std::string& name, Engine::Transform* parent, const std::string& text,
                         bool respondToBackButton);

// A full-screen canvas with the given sorting order, for a popup layer's root.
Engine::GameObject* BuildLayerRoot(const std::string& name, int sortingOrder);

}  // namespace Bustlefield::Popups
