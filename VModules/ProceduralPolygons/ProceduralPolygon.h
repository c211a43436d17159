#pragma once
// The interface graphic of rounded panels, bars, badges and button layers: a
// convex polygon of corners anchored to its rectangle (given clockwise, each
// optionally rounded), filled with a body colour, outlined by a stroke,
// underlaid with an offset shadow, all with soft antialiased edges, and
// optionally textured by a sprite. Its triangles come from the shared mesh
// cache; a polygon claims one cache entry at a time and releases it when its
// look changes or it is disabled. It takes pointer hits only when
// raycastTarget is set (off by default).
//
//   auto* p = go->AddComponent<ProceduralPolygon>();
//   p->SetBodySettings(BodySettings::Colored(green));
//   p->SetCorners(RoundedCorners(24));
#include <optional>
#include <string>
#include <vector>

#include "Engine/UI/UI.h"
#include "VModules/ProceduralPolygons/MeshGenerator.h"
#include "VModules/ProceduralPolygons/Settings.h"
#include "VModules/ProceduralPolygons/ShapeGenerator.h"

namespace VModules::ProceduralPolygons {

class ProceduralPolygon : public Engine::UI::MaskableGraphic {
public:
    ProceduralPolygon();

    const BodySettings& GetBodySettings() const { return m_body; }
    const StrokeSettings& GetStrokeSettings() const { return m_stroke; }
    const ShadowSettings& GetShadowSettings() const { return m_shadow; }
    const VerticesSettings& GetVerticesSettings() const { return m_vertices; }
    const std::string& GetSourceImage() const { return m_sourceImage; }
    const std::vector<ShapeGenerator::Corner>& corners() const { return m_corners; }

    void SetBodySettings(const BodySettings& settings);
    void SetStrokeSettings(const StrokeSettings& settings);
    void SetShadowSettings(const ShadowSettings& settings);
    void SetVerticesSettings(const VerticesSettings& settings);
    void SetSourceImage(const std::string& sprite);
    void SetCorners(std::vector<ShapeGenerator::Corner> corners);
    void MarkDirty() { SetAllDirty(); }
    // The editor's clamps on all four records.
    void ValidateParameters();

    // The key of the mesh this polygon currently uses.
    const std::optional<MeshGenerator::Key>& key() const { return m_key; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    void OnPopulateMesh(Engine::UI::VertexHelper& vh) override;
    SDL_Texture* MainTexture(SDL_Renderer* r) override;

private:
    BodySettings m_body = BodySettings::DefaultValues();
    StrokeSettings m_stroke = StrokeSettings::DefaultValues();
    ShadowSettings m_shadow = ShadowSettings::DefaultValues();
    VerticesSettings m_vertices = VerticesSettings::DefaultValues();
    std::string m_sourceImage;
    std::vector<ShapeGenerator::Corner> m_corners = ShapeGenerator::DefaultCorners();
    std::optional<MeshGenerator::Key> m_key;
};

// Four clockwise corners, each rounded by the same absolute tangent length.
std::vector<ShapeGenerator::Corner> RoundedCorners(float radius);

}  // namespace VModules::ProceduralPolygons
