#pragma once
// Keeps interface content inside the device's safe rectangle (notches,
// rounded corners, gesture bars). A safe-area element takes per-side insets
// from the safe rectangle, converted to its canvas units, with a minimum and
// an added margin per side, and lays itself out again on the frame after its
// root canvas changes size, scale, position or the screen turns (one
// CanvasChangeDetector per root canvas tells them). SafeAreaContainer
// stretches its rectangle over its parent and pulls each enabled edge in.
#include <optional>
#include <string>

#include "Engine/UI/UI.h"

namespace VModules::SafeArea {

struct SafeAreaOffsets {
    float left = 0, right = 0, bottom = 0, top = 0;
    SafeAreaOffsets() = default;
    SafeAreaOffsets(float l, float r, float b, float t) : left(l), right(r), bottom(b), top(t) {}
    bool IsValid() const;
    bool operator==(const SafeAreaOffsets& o) const;
    SafeAreaOffsets operator*(Engine::Vector2 k) const { return {left * k.x, right * k.x, bottom * k.y, top * k.y}; }
    SafeAreaOffsets operator/(Engine::Vector2 k) const { return {left / k.x, right / k.x, bottom / k.y, top / k.y}; }
    SafeAreaOffsets operator+(const SafeAreaOffsets& o) const { return {left + o.left, right + o.right, bottom + o.bottom, top + o.top}; }
    SafeAreaOffsets operator-(const SafeAreaOffsets& o) const { return {left - o.left, right - o.right, bottom - o.bottom, top - o.top}; }
    std::string ToString() const;
};

// Watches a root canvas and raises OnChanged on the frame it changes.
class CanvasChangeDetector : public Engine::Behaviour {
public:
    Engine::UI::UnityEvent OnChanged;
    static CanvasChangeDetector* GetDetector(Engine::UI::Canvas* canvas);
    void Update() override;
    // The change test of one frame (Update runs it).
    bool CheckChanged();

private:
    Engine::UI::RectTransform* m_rectangle = nullptr;
    Engine::Vector2 m_previousCanvasSize{};
    Engine::Vector3 m_previousCanvasScale{};
    Engine::Vector3 m_previousCanvasPosition{};
    std::optional<Engine::UI::ScreenOrientation> m_previousScreenOrientation;
};

namespace Utils {
// Insets of the safe rectangle in screen pixels.
SafeAreaOffsets GetSafeAreaOffsets();
// The same in the element's canvas units.
SafeAreaOffsets GetScaledSafeAreaOffsets(Engine::UI::Canvas* rootCanvas, Engine::Transform* transform);
// The canvas rectangle of an element, optionally shrunk by offsets.
Engine::Rect GetScreenRect(Engine::UI::RectTransform* rect);
Engine::Rect GetScreenRect(Engine::UI::RectTransform* rect, const SafeAreaOffsets& offsets);
std::string GenerateName(const std::string& prefix, bool left, bool right, bool bottom, bool top);
}  // namespace Utils

class ASafeArea : public Engine::Behaviour {
public:
    bool m_hasLeftSafeArea = false;
    float m_minLeftMargin = 0, m_addLeftMargin = 0;
    bool m_hasRightSafeArea = false;
    float m_minRightMargin = 0, m_addRightMargin = 0;
    bool m_hasBottomSafeArea = false;
    float m_minBottomMargin = 0, m_addBottomMargin = 0;
    bool m_hasTopSafeArea = false;
    float m_minTopMargin = 0, m_addTopMargin = 0;

    void SetDirty() { m_isDirty = true; }
    void UpdateLayout();
    // The per-side insets from the scaled safe-area insets (the last valid ones are kept).
    SafeAreaOffsets CalculateOffsets(const SafeAreaOffsets& scaled);
    const SafeAreaOffsets& offset() const { return m_offset; }
    bool isDirty() const { return m_isDirty; }
    Engine::UI::Canvas* rootCanvas() const { return m_rootCanvas; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    virtual void Prepare() = 0;
    virtual void UpdateLayoutTracker() = 0;
    virtual void UpdateAnchors() = 0;
    Engine::UI::RectTransform* m_rectangle = nullptr;
    Engine::UI::Canvas* m_rootCanvas = nullptr;
    SafeAreaOffsets m_offset;
    CanvasChangeDetector* changeDetector = nullptr;
    bool m_isDirty = false;
    bool m_driving = false;  // the driven-properties marks

private:
    void FindRootCanvas();
    void Subscribe();
    int m_listener = 0;
};

class SafeAreaContainer : public ASafeArea {
public:
    bool drivesRectangle() const { return m_driving; }

protected:
    void Prepare() override;
    void UpdateLayoutTracker() override;
    void UpdateAnchors() override;
};

}  // namespace VModules::SafeArea
