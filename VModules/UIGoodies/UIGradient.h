#pragma once
// Small interface goodies: a four-corner colour gradient laid over any
// graphic's vertices (a mesh effect), a scaler that scales an element's
// content while its footprint keeps covering its parent, and an invisible
// graphic that only catches pointer hits.
#include <vector>

#include "Engine/UI/UI.h"

namespace VModules::UIGoodies {

class UIGradient : public Engine::Behaviour, public Engine::UI::IMeshModifier {
public:
    enum class BlendMode { None = 0, Multiply = 1, Additive = 2 };
    static constexpr float DIVISOR = 0.003921569f;  // 1/255

    // The scratch stream holds a quad's triangles and more without growing.
    UIGradient() { m_vertexStream.reserve(36); }

    Engine::UI::Color32 topLeftColor() const { return m_topLeftColor; }
    Engine::UI::Color32 topRightColor() const { return m_topRightColor; }
    Engine::UI::Color32 bottomLeftColor() const { return m_bottomLeftColor; }
    Engine::UI::Color32 bottomRightColor() const { return m_bottomRightColor; }
    // Writing an equal colour does nothing; a new one re-applies the gradient.
    void topLeftColor(Engine::UI::Color32 c) { Store(m_topLeftColor, c); }
    void topRightColor(Engine::UI::Color32 c) { Store(m_topRightColor, c); }
    void bottomLeftColor(Engine::UI::Color32 c) { Store(m_bottomLeftColor, c); }
    void bottomRightColor(Engine::UI::Color32 c) { Store(m_bottomRightColor, c); }
    BlendMode blendMode() const { return m_blendMode; }
    void blendMode(BlendMode m);

    void ModifyMesh(Engine::UI::VertexHelper& vh) override;
    void OnEnable() override { MarkGraphicDirty(); }
    void OnDisable() override { MarkGraphicDirty(); }

    // The colour of a vertex: the gradient at its place blended with its own colour.
    static Engine::UI::Color32 Blend(Engine::UI::Color32 vertex, Engine::UI::Color32 gradient, BlendMode mode);
    static Engine::UI::Color32 Lerp(Engine::UI::Color32 a, Engine::UI::Color32 b, float t);

private:
    void Store(Engine::UI::Color32& field, Engine::UI::Color32 c);
    bool TryGetGraphic(Engine::UI::MaskableGraphic*& graphic);
    void MarkGraphicDirty();
    Engine::UI::Color32 m_topLeftColor{}, m_topRightColor{}, m_bottomLeftColor{}, m_bottomRightColor{};
    BlendMode m_blendMode = BlendMode::None;
    std::vector<Engine::UI::UIVertex> m_vertexStream;
    Engine::UI::MaskableGraphic* m_graphicCache = nullptr;
    bool m_hasGraphicCache = false;
};

// Scales the element's content by s about its parent's centre while its
// footprint still covers the parent exactly (the element spans 1/s of the
// parent and is scaled by s). A scale of 0 or less is refused: it would
// collapse the element to nothing, so the last valid scale stays.
class RectangleScaler : public Engine::Behaviour {
public:
    float scale() const { return m_scale; }
    void scale(float s);
    // Applies the current scale to the rectangle (also used when first placed).
    void ApplyChanges();

private:
    Engine::UI::RectTransform* Rect();
    float m_scale = 1;
    Engine::UI::RectTransform* m_cachedRectangle = nullptr;
};

// Draws nothing; takes pointer hits over its rectangle.
class RaycastTarget : public Engine::UI::HitOnlyGraphic {};

}  // namespace VModules::UIGoodies
