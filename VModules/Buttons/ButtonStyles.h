#pragma once
// Styles of a standard button drawn from up to six procedural polygon layers
// (background, top, bottom, foreground, flare, overlay) with its body, overlay
// and content scaled through rectangle scalers; one stylizer per style.
#include <memory>

#include "VModules/ProceduralPolygons/Styles.h"
#include "VModules/Stylizer/Stylizer.h"
#include "VModules/UIGoodies/UIGradient.h"

namespace VModules::Buttons {

namespace PP = VModules::ProceduralPolygons;

class ColorStyle : public Stylizer::AStyle {
public:
    std::shared_ptr<const PP::ProceduralPolygonStyle> backgroundStyle, topStyle, bottomStyle, foregroundStyle, flareStyle,
        overlayStyle;
};

class CompositionStyle : public Stylizer::AStyle {
public:
    bool hasBackground = true, hasTop = true, hasBottom = true, hasForeground = true, hasFlare = true;
};

class RoundingStyle : public Stylizer::AStyle {
public:
    std::shared_ptr<const PP::RoundingStyle> backgroundStyle, topStyle, bottomStyle, foregroundStyle, flareStyle, overlayStyle;
};

class SizeStyle : public Stylizer::AStyle {
public:
    float bodySize = 1;
    float contentSize = 1;
};

// A style entry or a layer that is not set is skipped.
class ColorStylizer : public Stylizer::AStylizer<ColorStyle> {
public:
    PP::ProceduralPolygon *m_background = nullptr, *m_top = nullptr, *m_bottom = nullptr, *m_foreground = nullptr,
                          *m_flare = nullptr, *m_overlay = nullptr;
    void ApplyStyle() override;
};

class CompositionStylizer : public Stylizer::AStylizer<CompositionStyle> {
public:
    PP::ProceduralPolygon *m_background = nullptr, *m_top = nullptr, *m_bottom = nullptr, *m_foreground = nullptr,
                          *m_flare = nullptr;
    void ApplyStyle() override;
};

class RoundingStylizer : public Stylizer::AStylizer<RoundingStyle> {
public:
    PP::ProceduralPolygon *m_background = nullptr, *m_top = nullptr, *m_bottom = nullptr, *m_foreground = nullptr,
                          *m_flare = nullptr, *m_overlay = nullptr;
    void ApplyStyle() override;
};

class SizeStylizer : public Stylizer::AStylizer<SizeStyle> {
public:
    UIGoodies::RectangleScaler *m_body = nullptr, *m_overlay = nullptr, *m_content = nullptr;
    void ApplyStyle() override;
};

}  // namespace VModules::Buttons
