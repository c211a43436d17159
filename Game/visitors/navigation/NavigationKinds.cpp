// The visitors' navigation components as the level files name them (Data/Scenes/README.md).
#include "Engine/Physics/Physics2D.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Game/core/faces/LevelArea.h"
#include "Game/visitors/navigation/FlowObstacles.h"
#include "Game/visitors/navigation/TileFlowController.h"

namespace Bustlefield::Visitors {

using Engine::GameObject;
using Engine::SceneFiles::ComponentKinds::Register;
using Engine::SceneFiles::FieldError;

using Engine::SceneFiles::Need;

// Declares to the level loader which fields each navigation component accepts and how a text
// value, number or object reference becomes a C++ member. Each Register call returns a builder,
// and the setters chained on it write straight into the component. The setters store values or
// throw FieldError on a bad one; the flow field itself is built later by TileFlowController, whose
// Awake fills in a tilemap, marker list or arrow tile still unset.
void RegisterNavigationKinds() {
    auto flow = Register<TileFlowController>("TileFlowController");
    flow.Ref("navigationTilemap", [](TileFlowController& f, GameObject* go) { f.m_navigationTilemap = Need<Engine::Tilemap>(go, "Tilemap"); })
        .Float("cellDiameter", 1.f, [](TileFlowController& f, float v) {
            // Written as a negation so that NaN, which fails every comparison, is refused too.
            if (!(v > 0)) throw FieldError("cellDiameter must be above 0");
            f.m_cellDiameter = v;
        })
        // Empty: the active intersections and all forced boxes among the controller's children.
        .RefList("intersections", [](TileFlowController& f, const std::vector<GameObject*>& v) {
            // Replaces the list instead of appending. Order counts: the rebuild fills the boxes in
            // list order, so where two overlap the later one wins.
            f.m_intersections.clear();
            for (auto* go : v)
                if (auto* i = Need<Intersection>(go, "Intersection")) f.m_intersections.push_back(i);
        })
        .RefList("forcedNavigations", [](TileFlowController& f, const std::vector<GameObject*>& v) {
            // These are filled one rebuild step after the intersections, so a forced box overrides
            // an intersection on shared cells.
            f.m_forcedNavigations.clear();
            for (auto* go : v)
                if (auto* n = Need<ForcedNavigation>(go, "ForcedNavigation")) f.m_forcedNavigations.push_back(n);
        })
        .Ref("exit", [](TileFlowController& f, GameObject* go) { f.m_exit = go; });
    // The arrow tiles the live field is painted back with (by tile name).
    struct ArrowField {
        const char* field;
        const char* tile;
        // Pointer to member, so one loop can register all eight tile fields.
        std::shared_ptr<Engine::Tile> TileFlowController::*member;
    };
    // Awake repeats these default names for tiles still null, so a renamed tile must be changed in
    // both places.
    static const ArrowField arrows[] = {
        {"northTile", "Park/Tiles/Navigation/N", &TileFlowController::m_northTile},         {"southTile", "Park/Tiles/Navigation/S", &TileFlowController::m_southTile},
        {"westTile", "Park/Tiles/Navigation/W", &TileFlowController::m_westTile},           {"eastTile", "Park/Tiles/Navigation/E", &TileFlowController::m_eastTile},
        {"northWestTile", "Park/Tiles/Navigation/NW", &TileFlowController::m_northWestTile}, {"northEastTile", "Park/Tiles/Navigation/NE", &TileFlowController::m_northEastTile},
        {"southWestTile", "Park/Tiles/Navigation/SW", &TileFlowController::m_southWestTile}, {"southEastTile", "Park/Tiles/Navigation/SE", &TileFlowController::m_southEastTile},
    };
    for (const auto& a : arrows) {
        // The setter captures its own copy of the member pointer and so does not depend on the
        // loop variable.
        auto member = a.member;
        flow.Text(a.field, a.tile, [member](TileFlowController& f, const std::string& name) {
            f.*member = name.empty() ? nullptr : Engine::Tile::Named(name);
        });
    }
    Register<ObstaclesManager>("ObstaclesManager");
    Register<Obstacle>("Obstacle").Ref("collider", [](Obstacle& o, GameObject* go) { o.m_collider = Need<Engine::Collider2D>(go, "collider"); });
    Register<Intersection>("Intersection")
        .Ref("levelChunk", [](Intersection& i, GameObject* go) {
            // A null reference is allowed and leaves the area unset; only an object without an
            // area component is an error.
            if (!go) return;
            // The area is found by interface, whatever its concrete class; the first matching
            // component wins.
            for (const auto& c : go->components())
                if (auto* area = dynamic_cast<Navigation::ILevelArea*>(c.get())) {
                    i.m_levelChunk = area;
                    return;
                }
            throw FieldError(go->name() + " is no park area");
        })
        .Ref("collider", [](Intersection& i, GameObject* go) { i.m_collider = Need<Engine::BoxCollider2D>(go, "BoxCollider2D"); });
    // The direction may have any length, since the rebuild normalises it: (0, 3, 0) steers as (0,
    // 1, 0). The default zero vector gives None on the cells of the box.
    Register<ForcedNavigation>("ForcedNavigation")
        .Ref("collider", [](ForcedNavigation& f, GameObject* go) { f.m_collider = Need<Engine::Collider2D>(go, "collider"); })
        .Vec3("forcedDirection", {0, 0, 0}, [](ForcedNavigation& f, Engine::Vector3 v) { f.m_forcedDirection = v; });
}

}  // namespace Bustlefield::Visitors
