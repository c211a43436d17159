/*
 * Describes GlyphFigure to the scene reader: three sprite addresses, a sorting layer and an order,
 * each with a default and a setter.
 */
#include "Engine/Render/GlyphFigure.h"
#include "Engine/SceneKinds/EngineKinds.h"
#include "Engine/Scenes/ComponentKinds.h"

namespace Engine::SceneKinds {

using namespace Engine::SceneFiles;

// The address setters pass the empty default on unchanged, so SetBody, SetHat and SetHand must
// accept an empty string.
void RegisterPictureKinds() {
    // Sprite addresses (a picture-table name or "Glyphs/..."), resolved when the figure wakes.
    ComponentKinds::Register<GlyphFigure>("GlyphFigure")
        .Asset("body", "", [](GlyphFigure& f, const std::string& a) { f.SetBody(a); })
        .Asset("hat", "", [](GlyphFigure& f, const std::string& a) { f.SetHat(a); })
        .Asset("hand", "", [](GlyphFigure& f, const std::string& a) { f.SetHand(a); })
        .Text("sortingLayer", "Default", [](GlyphFigure& f, const std::string& l) { f.SetSortingLayer(l); })
        .Int("order", 0, [](GlyphFigure& f, int o) { f.SetSortingOrder(o); });
}

}  // namespace Engine::SceneKinds
