// The grid components as the level files name them (Data/Scenes/README.md).
#include <cmath>

#include "Engine/Scenes/ComponentKinds.h"
#include "Game/parks/grid/GridController.h"
#include "Game/parks/grid/GridLayout.h"

namespace Bustlefield::ParkGrid {

using Engine::GameObject;
using Engine::SceneFiles::ComponentKinds::Register;
using Engine::SceneFiles::FieldError;

namespace {
// The range is tested before rounding, so 4096.4 is refused rather than rounded down to 4096.
// Halves round away from zero: 10.5 becomes 11 cells.
Engine::Vector3Int WholeCells(Engine::Vector2 v) {
    if (v.x < 0 || v.y < 0 || v.x > 4096 || v.y > 4096) throw FieldError("a grid size is 0 to 4096 cells per side");
    return {static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y)), 0};
}
template <class T>
void GridFields(Engine::SceneFiles::KindBuilder<T>& kind) {
    // Shared by both controller kinds. For the tilemap kind, the size and radius read here are
    // overwritten once InitializeFlowField finds a tilemap.
    kind.Vec2("gridSize", {10, 10}, [](T& g, Engine::Vector2 v) { g.gridSize = WholeCells(v); })
        .Float("cellRadius", 0.5f, [](T& g, float v) {
            // Written as a negated comparison so that NaN is refused along with zero and negative
            // values.
            if (!(v > 0)) throw FieldError("cellRadius must be above 0");
            g.cellRadius = v;
        })
        .Ref("destination", [](T& g, GameObject* go) { g.m_destination = go; });
}
}  // namespace

void RegisterGridKinds() {
    auto generic = Register<GridController>("GridController");
    GridFields(generic);
    auto tiles = Register<TilemapGridController>("TilemapGridController");
    GridFields(tiles);
    tiles.Ref("tilemap", [](TilemapGridController& g, GameObject* go) {
             // A named object must carry the component itself, otherwise loading reports the error
             // here. An empty reference is accepted and leaves the pointer null, which makes the
             // controller look for a tilemap on its own object.
             if (go && !go->GetComponent<Engine::Tilemap>()) throw FieldError(go->name() + " has no Tilemap");
             g.m_tilemap = go ? go->GetComponent<Engine::Tilemap>() : nullptr;
         })
        .Ref("gridDebug", [](TilemapGridController& g, GameObject* go) { g.m_gridDebug = go; });
    Register<AttractionGridController>("AttractionGridController");
    Register<FlowController>("FlowController").Ref("gridController", [](FlowController& f, GameObject* go) {
        // An empty reference is allowed and leaves the flow controller idle, since FixedUpdate
        // returns without a grid controller.
        auto* grid = go ? go->GetComponent<GridController>() : nullptr;
        if (go && !grid) throw FieldError(go->name() + " has no GridController");
        f.m_gridController = grid;
    });
    Register<GridLayout>("GridLayout")
        .Ref("entrance", [](GridLayout& l, GameObject* go) { l.m_entrance = go; })
        .Ref("navigation", [](GridLayout& l, GameObject* go) { l.m_navigation = go; });
}

}  // namespace Bustlefield::ParkGrid
