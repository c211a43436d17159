#pragma once
// Polygon styles: shared bundles of body, stroke, shadow, corner colours or
// corner roundings, each with the stylizer that applies it to one polygon. A
// corners or rounding style has one entry per corner in the polygon's corner
// order; corners beyond its entries keep their values, surplus entries are
// ignored. A ProceduralPolygonStyle applies body, stroke, shadow and corners
// in that order, skipping parts that are not set.
#include <memory>
#include <vector>

#include "VModules/ProceduralPolygons/ProceduralPolygon.h"
#include "VModules/Stylizer/Stylizer.h"

namespace VModules::ProceduralPolygons {

class AProceduralPolygonStyle : public Stylizer::AStyle {
public:
    virtual void ApplyTo(ProceduralPolygon* polygon) const = 0;
};

class BodyStyle : public AProceduralPolygonStyle {
public:
    BodySettings body;
    void ApplyTo(ProceduralPolygon* p) const override { if (p) p->SetBodySettings(body); }
};

class StrokeStyle : public AProceduralPolygonStyle {
public:
    StrokeSettings stroke;
    void ApplyTo(ProceduralPolygon* p) const override { if (p) p->SetStrokeSettings(stroke); }
};

class ShadowStyle : public AProceduralPolygonStyle {
public:
    ShadowSettings shadow;
    void ApplyTo(ProceduralPolygon* p) const override { if (p) p->SetShadowSettings(shadow); }
};

class CornersStyle : public AProceduralPolygonStyle {
public:
    std::vector<Engine::Color> cornersColors;
    void ApplyTo(ProceduralPolygon* p) const override;
};

class RoundingStyle : public AProceduralPolygonStyle {
public:
    struct CornerRounding {
        bool isPercentage = false;
        float value = 0;
    };
    std::vector<CornerRounding> cornersRoundings;
    void ApplyTo(ProceduralPolygon* p) const override;
};

class ProceduralPolygonStyle : public AProceduralPolygonStyle {
public:
    std::shared_ptr<const BodyStyle> bodyStyle;
    std::shared_ptr<const StrokeStyle> strokeStyle;
    std::shared_ptr<const ShadowStyle> shadowStyle;
    std::shared_ptr<const CornersStyle> cornersStyle;
    void ApplyTo(ProceduralPolygon* p) const override {
        if (bodyStyle) bodyStyle->ApplyTo(p);
        if (strokeStyle) strokeStyle->ApplyTo(p);
        if (shadowStyle) shadowStyle->ApplyTo(p);
        if (cornersStyle) cornersStyle->ApplyTo(p);
    }
};

template <class T>
class AProceduralPolygonStylizer : public Stylizer::AStylizer<T> {
public:
    ProceduralPolygon* m_proceduralPolygon = nullptr;
    void ApplyStyle() override {
        if (this->m_style) this->m_style->ApplyTo(m_proceduralPolygon);
    }
};

class BodyStylizer : public AProceduralPolygonStylizer<BodyStyle> {};
class StrokeStylizer : public AProceduralPolygonStylizer<StrokeStyle> {};
class ShadowStylizer : public AProceduralPolygonStylizer<ShadowStyle> {};
class CornersStylizer : public AProceduralPolygonStylizer<CornersStyle> {};
class RoundingStylizer : public AProceduralPolygonStylizer<RoundingStyle> {};
class ProceduralPolygonStylizer : public AProceduralPolygonStylizer<ProceduralPolygonStyle> {};

}  // namespace VModules::ProceduralPolygons
