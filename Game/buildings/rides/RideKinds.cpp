// The ride vehicles and ride parts as level and template files write them
// (Data/Templates/README.md, "Ride vehicles and parts").
#include <fmt/format.h>

#include <cstdlib>

#include "Engine/Render/Renderer.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Game/buildings/rides/RideParts.h"
#include "Game/buildings/rides/RideVehicles.h"
#include "Game/services/sceneutils/LegacySpriteAnimation.h"
#include "Game/services/sceneutils/SpriteLayerReplacer.h"

namespace Bustlefield::ParkBuildings {

namespace {

using Engine::GameObject;
using Engine::Vector3;
using Engine::SceneFiles::FieldError;
namespace Kinds = Engine::SceneFiles::ComponentKinds;

// A null object gives null, so such a reference simply stays unset. An object that lacks the
// wanted component throws instead, which ties the error to the object's name while the fields are
// being applied. The last argument is the wording for that message, as in "'Track' has no path".
template <class C>
C* Needs(GameObject* go, const char* what) {
    if (!go) return nullptr;
    auto* c = go->GetComponent<C>();
    if (!c) throw FieldError(fmt::format("'{}' has no {}", go->name(), what));
    return c;
}

// An empty address means no sprite and skips the load.
std::shared_ptr<Engine::Sprite> SpriteAt(const std::string& address) {
    return address.empty() ? nullptr : Engine::Sprite::Load(address);
}

// Turns a list of texts into floats and rejects the whole list at the first bad entry.
std::vector<float> Numbers(const std::vector<std::string>& texts) {
    std::vector<float> out;
    for (const auto& text : texts) {
        char* end = nullptr;
        const float value = std::strtof(text.c_str(), &end);
        // The parse must use up the entire text: "1.5" passes, "1.5x" stops at the x and throws.
        // Empty text needs its own test, because there strtof stops at the terminator and would
        // look like a complete parse giving 0.
        if (text.empty() || !end || *end != '\0') throw FieldError(fmt::format("'{}' is not a number", text));
        out.push_back(value);
    }
    return out;
}

// Adds the three wagon sprite fields to any kind whose type has the members m_wagonSprite,
// m_frontWagonSprite and m_backWagonSprite, so the two sprite triggers below share the same field
// names.
template <class T>
void SpriteFields(Engine::SceneFiles::KindBuilder<T>& k) {
    k.Asset("wagonSprite", "", [](T& z, const std::string& a) { z.m_wagonSprite = SpriteAt(a); })
        .Asset("frontWagonSprite", "", [](T& z, const std::string& a) { z.m_frontWagonSprite = SpriteAt(a); })
        .Asset("backWagonSprite", "", [](T& z, const std::string& a) { z.m_backWagonSprite = SpriteAt(a); });
}

}  // namespace

// The strings here are the format of the level and template files: renaming a kind or field breaks
// files that use the old name. The lambdas copy each read value into the component, through a
// setter where the class has one and straight into the member otherwise.
void RegisterRideKinds() {
    using Engine::Spline::EndOfPathInstruction;
    using Engine::Spline::SplinePath;

    // The endOfPath names are turned into an index and cast to EndOfPathInstruction, so their
    // order must match the enumerators. Inserting or swapping a name changes what existing files
    // mean.
    Kinds::Register<RollercoasterTrain>("RollercoasterTrain")
        .Ref("path", [](RollercoasterTrain& t, GameObject* go) { t.SetPath(Needs<SplinePath>(go, "path")); })
        .Bool("rotate", true, [](RollercoasterTrain& t, bool r) { t.SetRotate(r); })
        .Enum("endOfPath", {"Loop", "Reverse", "Stop"}, 0,
              [](RollercoasterTrain& t, int e) { t.SetEndOfPathInstruction(static_cast<EndOfPathInstruction>(e)); })
        .Bool("frontWagon", false, [](RollercoasterTrain& t, bool f) { t.SetFrontWagon(f); })
        .RefList("pathTriggers", [](RollercoasterTrain& t, const std::vector<GameObject*>& l) { t.SetPathTriggerObjects(l); })
        .Text("buildingId", "", [](RollercoasterTrain& t, const std::string& id) { t.SetBuildingId(id); });

    Kinds::Register<AttractionMultiplePathsManager>("AttractionMultiplePathsManager")
        .Ref("building", [](AttractionMultiplePathsManager& m, GameObject* go) {
            if (!go) return;
            // A building is recognised by its IBuildingIdentity interface, not by a concrete
            // class. The first component that implements it is handed over, and an object with
            // none is an error.
            for (auto* c : go->GetComponents<Engine::Component>())
                if (dynamic_cast<IBuildingIdentity*>(c)) return m.SetBuilding(c);
            throw FieldError(fmt::format("'{}' holds no placed building", go->name()));
        })
        .RefList("paths", [](AttractionMultiplePathsManager& m, const std::vector<GameObject*>& l) { m.SetPaths(l); })
        .RefList("trains", [](AttractionMultiplePathsManager& m, const std::vector<GameObject*>& l) { m.SetTrains(l); });

    // These two references take the objects as they are, with no component required of them; the
    // renderers of the next kind must carry a SpriteRenderer.
    Kinds::Register<RollercoasterWagonObjectsToTrigger>("RollercoasterWagonObjectsToTrigger")
        .Ref("rightWagonObject", [](RollercoasterWagonObjectsToTrigger& w, GameObject* go) { w.m_rightWagonObject = go; })
        .Ref("leftWagonObject", [](RollercoasterWagonObjectsToTrigger& w, GameObject* go) { w.m_leftWagonObject = go; });
    Kinds::Register<RollercoasterWagonRenderers>("RollercoasterWagonRenderers")
        .Bool("frontWagon", false, [](RollercoasterWagonRenderers& w, bool f) { w.m_isFrontWagon = f; })
        .Bool("backWagon", false, [](RollercoasterWagonRenderers& w, bool b) { w.m_isBackWagon = b; })
        .Ref("rightWagonRenderer", [](RollercoasterWagonRenderers& w, GameObject* go) {
            w.m_rightWagonRenderer = Needs<Engine::SpriteRenderer>(go, "sprite renderer");
        })
        .Ref("leftWagonRenderer", [](RollercoasterWagonRenderers& w, GameObject* go) {
            w.m_leftWagonRenderer = Needs<Engine::SpriteRenderer>(go, "sprite renderer");
        });
    Kinds::Register<RollercoasterWagonSpeedChanger>("RollercoasterWagonSpeedChanger")
        .RefList("trains", [](RollercoasterWagonSpeedChanger& w, const std::vector<GameObject*>& l) {
            // Emptied first, so applying the field again replaces the trains instead of adding to
            // them. Null entries are skipped, which can leave the list shorter than the one in the
            // file, while an object without a train throws.
            w.m_rollercoasterTrains.clear();
            for (auto* go : l)
                if (auto* train = Needs<RollercoasterTrain>(go, "train")) w.m_rollercoasterTrains.emplace_back(train);
        });

    Kinds::Register<RollercoasterWagonTriggerObject>("RollercoasterWagonTriggerObject")
        .Bool("setObjectsActive", false, [](RollercoasterWagonTriggerObject& z, bool a) { z.m_setObjectsActive = a; });
    Kinds::Register<RollercoasterWagonTriggerLayer>("RollercoasterWagonTriggerLayer")
        .Bool("changeLayersOrderUp", true, [](RollercoasterWagonTriggerLayer& z, bool u) { z.m_changeLayersOrderUp = u; })
        .Bool("pushLayers", false, [](RollercoasterWagonTriggerLayer& z, bool p) { z.m_pushLayers = p; })
        .Int("layers", 0, [](RollercoasterWagonTriggerLayer& z, int l) { z.m_layers = l; });
    Kinds::Register<RollercoasterWagonTriggerSpeed>("RollercoasterWagonTriggerSpeed")
        .Float("speedCoefficient", 1, [](RollercoasterWagonTriggerSpeed& z, float c) { z.m_speedCoefficient = c; });
    {
        // The builder needs a name here, because SpriteFields takes it by non-const reference and
        // cannot bind to a temporary.
        auto k = Kinds::Register<RollercoasterWagonTriggerSprite>("RollercoasterWagonTriggerSprite");
        SpriteFields(k);
    }
    {
        using Z = RollercoasterWagonTriggerLayerSpeedObjectsSprite;
        // Combines the fields of the layer, speed, object and sprite triggers in one kind. Each of
        // the four has its own switch, and all four switches default to true, so a file names the
        // ones it wants off.
        auto k = Kinds::Register<Z>("RollercoasterWagonTriggerLayerSpeedObjectsSprite");
        k.Bool("triggerLayer", true, [](Z& z, bool v) { z.m_triggerLayer = v; })
            .Bool("changeLayersOrderUp", true, [](Z& z, bool v) { z.m_changeLayersOrderUp = v; })
            .Bool("pushLayers", false, [](Z& z, bool v) { z.m_pushLayers = v; })
            .Int("layers", 0, [](Z& z, int v) { z.m_layers = v; })
            .Bool("triggerSpeed", true, [](Z& z, bool v) { z.m_triggerSpeed = v; })
            .Float("speedCoefficient", 1, [](Z& z, float v) { z.m_speedCoefficient = v; })
            .Bool("triggerObject", true, [](Z& z, bool v) { z.m_triggerObject = v; })
            .Bool("setObjectsActive", false, [](Z& z, bool v) { z.m_setObjectsActive = v; })
            .Bool("triggerSprite", true, [](Z& z, bool v) { z.m_triggerSprite = v; });
        SpriteFields(k);
    }
    Kinds::Register<TriggerActionRollercoaster>("TriggerActionRollercoaster")
        .RefList("activate", [](TriggerActionRollercoaster& z, const std::vector<GameObject*>& l) { z.SetObjectsToActivate(l); });
    // The default id comes from the class's own constant, so the file format and the class cannot
    // drift apart.
    Kinds::Register<BullFireAnimation>("BullFireAnimation")
        .RefList("animations", [](BullFireAnimation& b, const std::vector<GameObject*>& l) { b.SetAnimations(l); })
        .Text("animationId", BullFireAnimation::kAnimationId, [](BullFireAnimation& b, const std::string& id) { b.SetAnimationId(id); });

    // The wagon's drawing-order group and the fire's frame animation, as the rides' templates use them.
    Kinds::Register<Utilities::SpriteLayerReplacer>("SpriteLayerReplacer")
        .Bool("hasTrail", false, [](Utilities::SpriteLayerReplacer& r, bool t) { r.hasTrail = t; });
    Kinds::Register<Utilities::LegacySpriteAnimation>("LegacySpriteAnimation")
        .TextList("sprites",
                  [](Utilities::LegacySpriteAnimation& a, const std::vector<std::string>& addresses) {
                      // An empty address adds a null sprite instead of being dropped, so the
                      // frames after it keep their index.
                      a.m_sprites.clear();
                      for (const auto& address : addresses) a.m_sprites.push_back(SpriteAt(address));
                  })
        .Points("frameCurve", {}, [](Utilities::LegacySpriteAnimation& a, const std::vector<Vector3>& keys) {
            // The curve's keys are written as points: x and y become the two values of a key, and
            // z is ignored.
            std::vector<Engine::Keyframe> curve;
            for (const auto& k : keys) curve.push_back({k.x, k.y});
            a.SetFrameCurve(std::move(curve));
        });

    // Laps and duration set the pace, not the size of speed. With 2 laps in 10 seconds the first
    // step works out 2 / 10 * 360 = 72 degrees per second and takes just the sign of speed's z, so
    // a negative z turns the part the other way.
    Kinds::Register<Rotator>("Rotator")
        .Vec3("speed", {}, [](Rotator& r, Vector3 s) { r.m_speed = s; })
        .Int("laps", 2, [](Rotator& r, int l) { r.SetLaps(l); })
        .Float("duration", 10, [](Rotator& r, float d) { r.SetDuration(d); });
    // Here speed is a single number, but its role is the same: the sign gives the direction, and
    // the first step replaces the size with the pace from laps and duration.
    Kinds::Register<PhysicsRotator>("PhysicsRotator")
        .Float("speed", 0, [](PhysicsRotator& r, float s) { r.m_speed = s; })
        .Int("laps", 2, [](PhysicsRotator& r, int l) { r.SetLaps(l); })
        .Float("duration", 10, [](PhysicsRotator& r, float d) { r.SetDuration(d); });
    // moveTo is a displacement from the starting position, not a destination; PhysicsMover
    // multiplies it by the object's world scale when it starts. As with the rotators, the size of
    // speed is worked out from laps and duration.
    Kinds::Register<PhysicsMover>("PhysicsMover")
        .Vec3("moveTo", {}, [](PhysicsMover& m, Vector3 v) { m.m_moveTo = v; })
        .Float("speed", 0, [](PhysicsMover& m, float s) { m.m_speed = s; })
        .Int("laps", 2, [](PhysicsMover& m, int l) { m.SetLaps(l); })
        .Float("duration", 10, [](PhysicsMover& m, float d) { m.SetDuration(d); });

    // The position in widths is the number of active seats, so the first entry is for no seats at
    // all and the second for one. Counts past the end use the last entry. The list arrives as
    // text, and Numbers refuses an entry that is not a number.
    Kinds::Register<SeatsBasedWidth>("SeatsBasedWidth")
        .Ref("sprite", [](SeatsBasedWidth& w, GameObject* go) { w.SetSprite(Needs<Engine::SpriteRenderer>(go, "sprite renderer")); })
        .TextList("widths", [](SeatsBasedWidth& w, const std::vector<std::string>& l) { w.SetWidths(Numbers(l)); })
        .Text("buildingId", "", [](SeatsBasedWidth& w, const std::string& id) { w.SetBuildingId(id); });
    // Angles are in degrees. The two evolution lists are indexed by evolution level minus one, so
    // their first entries belong to level 1. seatAngle matters just with lookCenter, and
    // rotationOnly takes precedence over lookCenter. Leaving evolutionPositionOffset empty keeps
    // SeatsPositioner from moving its own object.
    Kinds::Register<SeatsPositioner>("SeatsPositioner")
        .Vec3("centerOffset", {}, [](SeatsPositioner& p, Vector3 v) { p.m_centerOffset = v; })
        .Float("initialAngle", 0, [](SeatsPositioner& p, float v) { p.m_initialAngle = v; })
        .Bool("rotationOnly", false, [](SeatsPositioner& p, bool v) { p.m_rotationOnly = v; })
        .Bool("lookCenter", false, [](SeatsPositioner& p, bool v) { p.m_lookCenter = v; })
        .Float("seatAngle", 90, [](SeatsPositioner& p, float v) { p.m_seatAngle = v; })
        .TextList("evolutionRadiusChange",
                  [](SeatsPositioner& p, const std::vector<std::string>& l) { p.m_evolutionRadiusChange = Numbers(l); })
        .Points("evolutionPositionOffset", {},
                [](SeatsPositioner& p, const std::vector<Vector3>& l) { p.m_evolutionPositionOffset = l; });
}

}  // namespace Bustlefield::ParkBuildings
