// The festival as a level file writes it: its building, its tap target and
// the objects its states show; the buttons and labels over it are built by
// the festival itself when the level names none.
#include "Game/park_features/fireworks/FireworksKinds.h"

#include "Engine/Scenes/ComponentKinds.h"
#include "Game/buildings/placed/Building.h"
#include "Game/park_features/fireworks/FireworksFestival.h"
#include "Game/parks/draggables/Draggable.h"

namespace Bustlefield::ParkFeatures {

void RegisterFireworksKinds() {
    using Engine::GameObject;
    using Engine::SceneFiles::ComponentKinds::Register;
    using F = FireworksFestival;
    Register<F>("FireworksFestival")
        .Ref("facade", [](F& f, GameObject* go) { f.m_facade = go; })
        .Ref("building", [](F& f, GameObject* go) { f.m_building = go ? go->GetComponent<ParkBuildings::Building>() : nullptr; })
        .Ref("draggable", [](F& f, GameObject* go) { f.m_draggable = go ? go->GetComponent<ParksSystem::Draggable>() : nullptr; })
        .Ref("notification", [](F& f, GameObject* go) { f.m_notification = go; })
        .Ref("rocket", [](F& f, GameObject* go) { f.m_rocket = go; })
        .Ref("visualStateOn", [](F& f, GameObject* go) { f.m_visualStateOn = go; })
        .Ref("visualStateOff", [](F& f, GameObject* go) { f.m_visualStateOff = go; })
        .Ref("completedRocket", [](F& f, GameObject* go) { f.m_completedRocket = go ? go->transform() : nullptr; })
        .Float("rocketAnimationSeconds", 1.5f, [](F& f, float v) { f.m_rocketAnimationSeconds = v; });
}

}  // namespace Bustlefield::ParkFeatures
