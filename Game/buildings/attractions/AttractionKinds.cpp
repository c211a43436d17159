// The ride's component as level and template files name it
// (Data/Templates/README.md): the placed building's fields and the ride's own.
#include "Game/buildings/attractions/AttractionKinds.h"

#include "Engine/Assets/Catalogue.h"
#include "Engine/SceneKinds/ClipFiles.h"

namespace Bustlefield::ParkBuildings {

using Engine::SceneFiles::ComponentKinds::Register;

std::shared_ptr<Engine::AnimationClip> RideClipAt(const std::string& address) {
    if (address.empty()) return nullptr;
    Engine::SceneKinds::EnsureClipEntry(address);
    if (!Engine::Assets::Catalogue::Contains(address))
        throw Engine::SceneFiles::FieldError("no animation clip at address \"" + address + "\"");
    auto clip = Engine::Assets::LoadNow<Engine::AnimationClip>(address);
    if (!clip) throw Engine::SceneFiles::FieldError("\"" + address + "\" is no animation clip");
    return clip;
}

void RegisterAttractionKinds() {
    // The starting signal of a ride: its "Flag" child pops up, grows and goes again within 0.8 s.
    Engine::Assets::Catalogue::Register<Engine::AnimationClip>(Attraction::kStartingClip, [] {
        auto clip = std::make_shared<Engine::AnimationClip>("RideStart");
        clip->SetCurve("Flag", "active", {{0, 1}, {0.8f, 0}}, true);
        clip->SetCurve("Flag", "localScale.x", {{0, 0.3f}, {0.2f, 0.6f}, {0.8f, 0.5f}});
        clip->SetCurve("Flag", "localScale.y", {{0, 0.3f}, {0.2f, 0.6f}, {0.8f, 0.5f}});
        clip->SetLength(0.8f);
        return clip;
    });
    auto ride = Register<Attraction>("Attraction");
    AttractionFields(ride);
}

}  // namespace Bustlefield::ParkBuildings
