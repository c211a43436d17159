// The slots' components as the level files name them (Data/Scenes/README.md).
#include "Engine/Scenes/ComponentKinds.h"
#include "Game/parks/slots/SlotKinds.h"
#include "Game/parks/slots/Slot.h"
#include "Game/parks/slots/SlotsManager.h"

namespace Bustlefield::ParksSystem {

using Engine::GameObject;
using Engine::SceneFiles::ComponentKinds::Register;

// Each chained call pairs a key of the scene file with a small lambda that writes the value
// straight into a public member, so a new key needs both.
void RegisterSlotKinds() {
    // These defaults repeat the member initialisers in Slot.h; change both together.
    Register<Slot>("Slot")
        .Bool("premium", false, [](Slot& s, bool v) { s.m_premium = v; })
        .Bool("left", false, [](Slot& s, bool v) { s.m_left = v; })
        .Vec3("cameraOffset", {0, -5, 0}, [](Slot& s, Engine::Vector3 v) { s.m_cameraOffset = v; })
        .Text("expansionId", "", [](Slot& s, const std::string& v) { s.m_expansionId = v; });
    // A startingAttractions entry is a slot name, a colon and a building id, split later by
    // GrantStartingAttractions.
    Register<SlotsManager>("SlotsManager")
        .Text("noBuildSlotMessageKey", "", [](SlotsManager& m, const std::string& v) { m.m_noBuildSlotMessageKey = v; })
        .Ref("loadingSlot", [](SlotsManager& m, GameObject* go) { m.m_loadingSlot = go; })
        .TextList("startingAttractions", [](SlotsManager& m, const std::vector<std::string>& v) { m.m_startingAttractions = v; });
}

}  // namespace Bustlefield::ParksSystem
