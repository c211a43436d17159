#pragma once
// A line through a list of points, with a width and a colour that run from
// its start to its end, open or closed into a loop, in world space or in the
// object's own space. Drawn as triangles through SDL's geometry call.
#include <vector>

#include "Engine/Render/Renderer.h"

namespace Engine {

class LineRenderer : public Renderer {
public:
    int positionCount() const { return static_cast<int>(m_points.size()); }
    void SetPositionCount(int n) { m_points.resize(static_cast<size_t>(std::max(0, n))); }
    Vector3 GetPosition(int i) const;
    void SetPosition(int i, Vector3 p);
    void SetPositions(std::vector<Vector3> points) { m_points = std::move(points); }
    const std::vector<Vector3>& positions() const { return m_points; }

    bool useWorldSpace() const { return m_world; }
    void SetUseWorldSpace(bool w) { m_world = w; }
    bool loop() const { return m_loop; }
    void SetLoop(bool l) { m_loop = l; }
    float startWidth() const { return m_startWidth; }
    float endWidth() const { return m_endWidth; }
    void SetWidth(float start, float end) { m_startWidth = std::max(0.f, start); m_endWidth = std::max(0.f, end); }
    Color startColor() const { return m_startColor; }
    Color endColor() const { return m_endColor; }
    void SetColors(Color start, Color end) { m_startColor = start; m_endColor = end; }

    // The points in world space, in drawing order (the first again at the end when looping).
    std::vector<Vector2> WorldPoints() const;

    Rect bounds() const override;
    void Draw(SDL_Renderer* r, const Camera& camera) override;

private:
    std::vector<Vector3> m_points;
    bool m_world = true;
    bool m_loop = false;
    float m_startWidth = 0.1f, m_endWidth = 0.1f;
    Color m_startColor = Color::White(), m_endColor = Color::White();
};

}  // namespace Engine
