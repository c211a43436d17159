// The main park's staff members as its level file names them.
#include "Game/park_features/staff/StaffKinds.h"

#include "Engine/Assets/Catalogue.h"
#include "Engine/Render/Animation.h"
#include "Engine/SceneKinds/ClipFiles.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Engine/Spline/Spline.h"
#include "Game/park_features/staff/StaffMembers.h"

namespace Bustlefield::Staff {

namespace {
using Engine::SceneKinds::ClipOfField;
}  // namespace

// Each chained call ties a field name in the scene file to a setter, and the scalar and clip
// fields also give a default. Renaming a field here stops existing level data from reaching its
// member.
void RegisterStaffKinds() {
    using Engine::GameObject;
    using Engine::SceneFiles::ComponentKinds::Register;
    using Engine::SceneFiles::Need;
    // The list is cleared first, so applying the field again replaces the dogs. An empty reference
    // still takes a slot as null, which the dog code skips.
    Register<StaffDog>("StaffDog")
        .RefList("dogs", [](StaffDog& d, const std::vector<GameObject*>& dogs) {
            d.m_dogAnims.clear();
            for (GameObject* go : dogs) d.m_dogAnims.push_back(go ? go->GetComponent<Engine::Animation>() : nullptr);
        })
        .Text("idleClip", "Clips/DogIdle", [](StaffDog& d, const std::string& v) { d.m_idleClip = ClipOfField(v); })
        .Text("danceClip", "Clips/DogDance", [](StaffDog& d, const std::string& v) { d.m_danceClip = ClipOfField(v); });
    // The picked name's index is cast straight to the enum, so the names must keep the order of
    // EndOfPathInstruction's values.
    Register<StaffMagicalGirl>("StaffMagicalGirl")
        .Ref("staff", [](StaffMagicalGirl& g, GameObject* go) { g.m_staff = go; })
        .Ref("path", [](StaffMagicalGirl& g, GameObject* go) { g.m_path = Need<Engine::Spline::SplinePath>(go, "SplinePath"); })
        .Bool("rotate", true, [](StaffMagicalGirl& g, bool v) { g.m_rotate = v; })
        .Enum("endOfPath", {"Loop", "Reverse", "Stop"}, 0,
              [](StaffMagicalGirl& g, int v) { g.m_endOfPathInstruction = static_cast<Engine::Spline::EndOfPathInstruction>(v); })
        .Float("hoverHeight", 2.5f, [](StaffMagicalGirl& g, float v) { g.m_hoverHeight = v; });
}

}  // namespace Bustlefield::Staff
