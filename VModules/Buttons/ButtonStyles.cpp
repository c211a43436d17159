/*
 * Pushes a style's values onto the button's layers and scalers. Each stylizer returns early
 * without a style, then goes layer by layer through the null-tolerant helpers or its own null
 * checks, so a button may lack any layer.
 */
#include "VModules/Buttons/ButtonStyles.h"

namespace VModules::Buttons {

namespace {
// S is deduced from the style pointer, so one helper serves both polygon styles and rounding
// styles. A missing entry leaves the layer as it was: after a switch from a style with topStyle to
// one without, the top layer keeps the earlier look.
template <class S>
void Apply(const std::shared_ptr<const S>& style, PP::ProceduralPolygon* layer) {
    if (style && layer) style->ApplyTo(layer);
}
void Show(PP::ProceduralPolygon* layer, bool on) {
    if (layer) layer->SetEnabled(on);
}
}  // namespace

void ColorStylizer::ApplyStyle() {
    if (!m_style) return;
    Apply(m_style->backgroundStyle, m_background);
    Apply(m_style->topStyle, m_top);
    Apply(m_style->bottomStyle, m_bottom);
    Apply(m_style->foregroundStyle, m_foreground);
    Apply(m_style->flareStyle, m_flare);
    Apply(m_style->overlayStyle, m_overlay);
}

void CompositionStylizer::ApplyStyle() {
    if (!m_style) return;
    Show(m_background, m_style->hasBackground);
    Show(m_top, m_style->hasTop);
    Show(m_bottom, m_style->hasBottom);
    Show(m_foreground, m_style->hasForeground);
    Show(m_flare, m_style->hasFlare);
}

void RoundingStylizer::ApplyStyle() {
    if (!m_style) return;
    Apply(m_style->backgroundStyle, m_background);
    Apply(m_style->topStyle, m_top);
    Apply(m_style->bottomStyle, m_bottom);
    Apply(m_style->foregroundStyle, m_foreground);
    Apply(m_style->flareStyle, m_flare);
    Apply(m_style->overlayStyle, m_overlay);
}

void SizeStylizer::ApplyStyle() {
    if (!m_style) return;
    if (m_body) m_body->scale(m_style->bodySize);
    // The overlay takes bodySize as well, so it keeps covering the body at any size; only the
    // content scales separately.
    if (m_overlay) m_overlay->scale(m_style->bodySize);
    if (m_content) m_content->scale(m_style->contentSize);
}

}  // namespace VModules::Buttons
