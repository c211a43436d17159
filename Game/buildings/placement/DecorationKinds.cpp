/*
 * Tells the scene loader which components of the freely placed objects a file may name, which
 * fields each one reads and what a field is when the file leaves it out. Each setter writes one
 * value into the component, either straight into a member or through a method where the component
 * has one for it. RegisterDecorationKinds has to run before a file that uses these names is
 * loaded.
 */
#include "Game/buildings/placement/DecorationKinds.h"

#include "Engine/Physics/Physics2D.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Game/buildings/placement/DecorationPlacement.h"
#include "Game/buildings/placement/DecorationsManager.h"
#include "Game/buildings/placement/DraggableDecoration.h"

namespace Bustlefield::ParksSystem {

using Engine::GameObject;
using Engine::SceneFiles::ComponentKinds::Register;
using Engine::SceneFiles::FieldError;

using Engine::SceneFiles::Need;

void RegisterDecorationKinds() {
    // With no fields given, a decoration can be dragged and selected and snaps to the grid. The
    // collider goes through SetCollider instead of being written to a member, so the setter has to
    // stay on that method.
    Register<DraggableDecoration>("DraggableDecoration")
        .Bool("draggable", true, [](DraggableDecoration& d, bool v) { d.m_draggable = v; })
        .Bool("selectable", true, [](DraggableDecoration& d, bool v) { d.m_selectable = v; })
        .Bool("snapToGrid", true, [](DraggableDecoration& d, bool v) { d.m_snapToGrid = v; })
        .Bool("hideHudOnTap", false, [](DraggableDecoration& d, bool v) { d.m_hideHudOnTap = v; })
        .Text("analyticsType", "", [](DraggableDecoration& d, const std::string& v) { d.m_analyticsType = v; })
        .Ref("grid", [](DraggableDecoration& d, GameObject* go) { d.m_grid = go; })
        .Ref("badPlacement", [](DraggableDecoration& d, GameObject* go) { d.m_badPlacement = go; })
        .Ref("arrows", [](DraggableDecoration& d, GameObject* go) { d.m_arrows = go; })
        .Ref("collider", [](DraggableDecoration& d, GameObject* go) { d.SetCollider(Need<Engine::Collider2D>(go, "collider")); })
        .RefList("subDecorations",
                 [](DraggableDecoration& d, const std::vector<GameObject*>& list) {
                     // The parts are added one by one in the order the file lists them, each
                     // resolved from its object to the DraggableDecoration on it.
                     for (GameObject* go : list) d.AddSubDraggableDecoration(Need<DraggableDecoration>(go, "DraggableDecoration"));
                 })
        .Bool("shouldUseLayerReplacer", true, [](DraggableDecoration& d, bool v) { d.m_shouldUseLayerReplacer = v; })
        .Bool("forceCheckSelfAndSubDecors", false, [](DraggableDecoration& d, bool v) { d.m_forceCheckSelfAndSubDecors = v; })
        .Bool("hideCollidersUntilIsPlaced", false, [](DraggableDecoration& d, bool v) { d.m_hideCollidersUntilIsPlaced = v; });
    Register<ParkBounds>("ParkBounds")
        .Float("leftX", 0.f, [](ParkBounds& b, float v) { b.m_leftX = v; })
        .Float("rightX", 0.f, [](ParkBounds& b, float v) { b.m_rightX = v; })
        .Float("bottomOffsetY", 0.f, [](ParkBounds& b, float v) { b.m_bottomOffsetY = v; })
        .Float("topOffsetY", 0.f, [](ParkBounds& b, float v) { b.m_topOffsetY = v; });
    Register<PositionSaver>("PositionSaver")
        .RefList("subPositionSavers", [](PositionSaver& s, const std::vector<GameObject*>& list) {
            // Savers are linked to the savers of their parts here, so a part listed in the file
            // needs a PositionSaver of its own.
            for (GameObject* go : list) s.AddSubPositionSaver(Need<PositionSaver>(go, "PositionSaver"));
        });
    // Unlike the field of the same name on DraggableDecoration, this list keeps the plain objects
    // and asks for no component on them.
    Register<SubDecorations>("SubDecorations")
        .Bool("shouldInit", false, [](SubDecorations& s, bool v) { s.m_shouldInit = v; })
        .Text("decorId", "", [](SubDecorations& s, const std::string& v) { s.m_decorId = v; })
        .RefList("subDecorations", [](SubDecorations& s, const std::vector<GameObject*>& list) { s.m_subDecorations = list; });
    // Takes no fields from the file; the name alone is enough to create it.
    Register<DecorationsManager>("DecorationsManager");
}

}  // namespace Bustlefield::ParksSystem
