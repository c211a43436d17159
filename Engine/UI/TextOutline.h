#pragma once
// A band around a text's letters and a copy of them set off behind: what keeps
// a label readable on a light button, a mid-tone plate or a busy picture. It
// is a component beside the Text on the same object; the text draws it.
//
//   Engine::UI::SetOutline(label);                      // dark band for light letters, light for dark ones
//   Engine::UI::SetOutline(label, buttonEdge, 3);       // a band of the button's own edge colour
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Math.h"

namespace Engine::UI {

class Text;

class TextOutline : public Component {
public:
    Color color = Color::Black();
    float width = 0;  // canvas units; 0 draws no band
    // The band takes whichever of a near-black and a cream reads better against the
    // letters' colour as they are drawn (white letters get a dark band, brown ones a halo).
    bool followsText = false;
    Color shadowColor = Color::Clear();  // clear: no shadow
    Vector2 shadowOffset{0, 0};          // canvas units, y down
};

// Gives the text a band `width` canvas units wide (wide enough for letters up to 60 units
// high), in the colour that reads against its letters, or in `colour`.
TextOutline* SetOutline(Text* text, float width = 3.f);
TextOutline* SetOutline(Text* text, Color colour, float width = 3.f);
// The band as the text draws it: its width in whole screen pixels (0 without one) and its colour.
int OutlinePixels(const Text& text);
Color DrawnOutlineColor(const Text& text);

// Marks an interface rectangle placed over a point of the park each frame (a building's
// label or button): it moves with the camera, and the player pans over to what of it lies
// off the screen. Idempotent.
void MarkOverWorld(GameObject* go);
// Whether the object, or a rectangle above it, is so placed.
bool IsOverWorld(const GameObject* go);

class OverWorldMark : public Component {};

}  // namespace Engine::UI
