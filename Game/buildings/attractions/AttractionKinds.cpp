// The ride's component as level and template files name it
// (Data/Templates/README.md): the placed building's fields and the ride's own.
#include "Game/buildings/attractions/AttractionKinds.h"

#include "Engine/Assets/Catalogue.h"
#include "Engine/SceneKinds/ClipFiles.h"

namespace Bustlefield::ParkBuildings {

using Engine::SceneFiles::ComponentKinds::Register;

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
