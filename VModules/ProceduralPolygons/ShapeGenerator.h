#pragma once
// Turns a procedural polygon's corners and its rectangle's size into one
// closed outline: sharp corners become one vertex, rounded corners circular
// arcs whose segment count follows the arc's length; every vertex then gets an
// outward normal, a texture coordinate and how sharply the outline turns there.
// Coordinates are rectangle units with the origin at the rectangle's centre,
// y up. Corners must run clockwise on screen: counter-clockwise convex corners
// throw std::runtime_error("Incorrect vertices ordering in convex polygon");
// fewer than three or non-convex corners give an empty outline.
#include <vector>

#include "Engine/Core/Math.h"

namespace VModules::ProceduralPolygons {

class ShapeGenerator {
public:
    struct Corner {
        Engine::Vector2 offset{0, 0};
        Engine::Vector2 anchor{0, 0};
        float value = 0;  // tangent length of the rounding; 0 or less is sharp
        bool isPercentValue = false;  // value is a fraction of half the shorter adjacent edge
        Engine::Color color = Engine::Color::White();
        bool m_hasColorSerializedData = true;

        Engine::Vector2 GetPosition(Engine::Vector2 size) const {
            return {offset.x + size.x * (anchor.x - 0.5f), offset.y + size.y * (anchor.y - 0.5f)};
        }
        // Stored data from before corners had colours draws untinted.
        void AfterLoad() {
            if (!m_hasColorSerializedData) {
                color = Engine::Color::White();
                m_hasColorSerializedData = true;
            }
        }
        bool operator==(const Corner& o) const;
        size_t Hash() const;
    };

    struct Vertex {
        Engine::Vector2 position;
        Engine::Vector2 normal;
        Engine::Vector2 uv;
        float deviationRatio = 0;  // 0 on straight stretches up to 1 at a right angle
        Engine::Color color = Engine::Color::White();
    };

    enum class ConvexStatus { NonConvex = 0, Convex = 1, ReversedConvex = 2 };

    static ConvexStatus CheckPolygonIsConvex(const std::vector<Corner>& corners, Engine::Vector2 rectSize);
    static void CalculateShape(std::vector<Vertex>& vertices, const std::vector<Corner>& corners, Engine::Vector2 size,
                               bool tiledUv, float unitsPerVertexInRounds, int maxVerticesInRound);
    // Length of the closed outline through the first count vertices.
    static float GetLength(const std::vector<Vertex>& vertices, int count);
    // Segments of an arc of the given sweep (degrees) and radius.
    static int ArcSegments(float sweepDegrees, float radius, float unitsPerVertexInRounds, int maxVerticesInRound);

    // The default corners: lower left, upper left, upper right, lower right, all sharp.
    static std::vector<Corner> DefaultCorners();

private:
    static void AddArc(std::vector<Vertex>& out, Engine::Vector2 centre, float radius, Engine::Vector2 inward,
                       float interiorRadians, Engine::Color color, bool previousArkIsFull, bool nextArkIsFull,
                       float unitsPerVertexInRounds, int maxVerticesInRound);
    static void GenerateAdditionalVertexData(std::vector<Vertex>& vertices, Engine::Vector2 size, bool tiledUv);
};

}  // namespace VModules::ProceduralPolygons
