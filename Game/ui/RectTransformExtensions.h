#pragma once
// Edge offsets and on-screen visibility of interface rectangles.
#include <array>

#include "Engine/Core/Math.h"
#include "Engine/UI/UI.h"

namespace Bustlefield::Utilities {

class RectTransformExtensions {
public:
    static void SetLeft(Engine::UI::RectTransform* rt, float left);
    static void SetRight(Engine::UI::RectTransform* rt, float right);
    static void SetTop(Engine::UI::RectTransform* rt, float top);
    static void SetBottom(Engine::UI::RectTransform* rt, float bottom);

    // How many of the rectangle's four corners lie inside the screen
    // rectangle (0, 0, screen width, screen height).
    static int CountCornersVisible(const Engine::UI::RectTransform* rt);

    // Anchors the rectangle at the bottom left of its canvas and moves it over
    // the main camera's view of a world point (a button standing over a park
    // object); nothing happens without a main camera.
    static void PlaceOverWorldPoint(Engine::UI::RectTransform* rt, const Engine::Vector3& world);
    static bool IsFullyVisible(const Engine::UI::RectTransform* rt) { return CountCornersVisible(rt) == 4; }

    // The same for a rectangle seen through a camera: each world corner is
    // converted with camera.WorldToScreenPoint.
    template <class Camera>
    static int CountCornersVisibleFrom(const Engine::UI::RectTransform* rt, const Camera& camera) {
        if (!rt) return 0;
        int count = 0;
        for (const auto& corner : WorldCorners(rt))
            if (InsideScreen(Engine::Vector2(camera.WorldToScreenPoint(corner)))) ++count;
        return count;
    }
    template <class Camera>
    static bool IsFullyVisibleFrom(const Engine::UI::RectTransform* rt, const Camera& camera) {
        return CountCornersVisibleFrom(rt, camera) == 4;
    }
    template <class Camera>
    static bool IsVisibleFrom(const Engine::UI::RectTransform* rt, const Camera& camera) {
        return CountCornersVisibleFrom(rt, camera) > 0;
    }

    // The rectangle's corners in world space (lower-left, upper-left,
    // upper-right, lower-right).
    static std::array<Engine::Vector3, 4> WorldCorners(const Engine::UI::RectTransform* rt);
    static bool InsideScreen(Engine::Vector2 point);
};

}  // namespace Bustlefield::Utilities
