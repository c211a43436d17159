// The cinema hall's component as level and template files name it: the ride's fields, then its own.
#include "Game/park_features/cinema/CinemaKinds.h"

#include "Engine/Render/TextRenderer.h"
#include "Game/buildings/attractions/AttractionKinds.h"
#include "Game/park_features/cinema/Cinema.h"

namespace Bustlefield::ParkFeatures {

namespace {
// A line of text over the park on the object: its own, or one made there (the files have no text kind).
Engine::TextRenderer* TextOn(Engine::GameObject* go) {
    if (!go) return nullptr;
    auto* text = go->GetComponent<Engine::TextRenderer>();
    if (!text) {
        text = go->AddComponent<Engine::TextRenderer>();
        text->SetHeight(0.45f);
        text->SetSortingOrder(30);
    }
    return text;
}
}  // namespace

void RegisterCinemaKinds() {
    using Engine::GameObject;
    using Engine::SceneFiles::Need;
    auto hall = Engine::SceneFiles::ComponentKinds::Register<Cinema>("Cinema");
    ParkBuildings::AttractionFields(hall)
        .Ref("activeVisuals", [](Cinema& c, GameObject* go) { c.m_activeVisuals = go; })
        .Ref("inactiveVisuals", [](Cinema& c, GameObject* go) { c.m_inactiveVisuals = go; })
        .Ref("rewardPicture", [](Cinema& c, GameObject* go) { c.m_rewardPicture = Need<Engine::SpriteRenderer>(go, "SpriteRenderer"); })
        .Ref("rewardAmount", [](Cinema& c, GameObject* go) { c.m_rewardAmount = TextOn(go); })
        .Ref("barrier", [](Cinema& c, GameObject* go) { c.m_barrier = go; })
        .Ref("timer", [](Cinema& c, GameObject* go) { c.m_timer = TextOn(go); });
}

}  // namespace Bustlefield::ParkFeatures
