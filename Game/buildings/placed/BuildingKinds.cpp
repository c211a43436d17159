// The placed building's components as level and template files name them
// (Data/Templates/README.md).
#include "Engine/Physics/Physics2D.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Game/buildings/placed/Building.h"
#include "Game/buildings/placed/BuildingKinds.h"
#include "Game/services/sceneutils/EffectAura.h"
#include "Game/buildings/placement/DecorationPlacement.h"

namespace Bustlefield::ParkBuildings {

using Engine::GameObject;
using Engine::SceneFiles::ComponentKinds::Register;
using Engine::SceneFiles::FieldError;

using Engine::SceneFiles::Need;

namespace {

}  // namespace

// The position of a name in this list is the number BuildingFields casts to AuraType, so the order
// has to follow the enum: "Food" stands at index 2 and becomes static_cast<AuraType>(2). Moving or
// inserting a name changes what the ones after it load as.
const std::vector<std::string>& BuildingAuraTypeNames() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::vector<std::string> names{"Undefined", "Attraction", "Food", "PicnicTable", "Toilet",
                                                "Clown", "GenericAttraction", "Well", "VisitorAttraction", "Tree",
                                                "Mascot", "Trophy", "PiggyBank", "BigShow"};
    return names;
}

void RegisterBuildingKinds() {
    using ParksSystem::DecorationPlacement;
    using ParksSystem::EffectAura;
    auto building = Register<Building>("Building");
    BuildingFields(building);
    Register<EffectAura>("EffectAura")
        .Ref("influenceArea", [](EffectAura& a, GameObject* go) { a.m_influenceArea = go; })
        .Bool("showArea", true, [](EffectAura& a, bool v) { a.m_showArea = v; });
    // The behaviour it stands for is set by its owner when created (a ride by its hub's field).
    Register<ParksSystem::EffectAuraDetector>("EffectAuraDetector");
    // An empty id is filled in later by GetBuildingId. If both flags are set, Start and OnConfirm
    // treat the object as a mascot. A starPos left empty is stored as null, and the star label
    // then rises from the decoration's own position.
    Register<DecorationPlacement>("DecorationPlacement")
        .Ref("confirmation", [](DecorationPlacement& p, GameObject* go) { p.m_confirmation = Need<ParksSystem::PlacementConfirmation>(go, "PlacementConfirmation"); })
        .Bool("isMascot", false, [](DecorationPlacement& p, bool v) { p.m_isMascot = v; })
        .Bool("isTrophy", false, [](DecorationPlacement& p, bool v) { p.m_isTrophy = v; })
        .Text("id", "", [](DecorationPlacement& p, const std::string& v) { p.m_id = v; })
        .Ref("starPos", [](DecorationPlacement& p, GameObject* go) { p.m_starPos = go ? go->transform() : nullptr; });
}

}  // namespace Bustlefield::ParkBuildings
