// The multi-cart ride, its carts, track zones and shooting wagons as level and
// template files write them (Data/Templates/README.md, "Multi-cart rides").
#include <fmt/format.h>

#include "Engine/Render/Animation.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Engine/Spline/Spline.h"
#include "Game/buildings/multicart/MultiCart.h"
#include "Game/buildings/multicart/SpaceAttack.h"
#include "Game/services/sceneutils/EffectAura.h"

namespace Bustlefield::MultiCart {

namespace {

using Engine::GameObject;
using Engine::Vector3;
using Engine::SceneFiles::FieldError;
namespace Kinds = Engine::SceneFiles::ComponentKinds;

// Turns an object reference from a file into the component a field wants. A null object passes
// through as null, so a reference may be left empty; an object that is there but lacks the
// component throws. `what` is used only in the error text and does not affect the lookup.
template <class C>
C* Needs(GameObject* go, const char* what) {
    if (!go) return nullptr;
    // The component must already be attached when a setter runs, since a component added later
    // would be reported as missing here.
    auto* c = go->GetComponent<C>();
    if (!c) throw FieldError(fmt::format("'{}' has no {}", go->name(), what));
    return c;
}

// The position in this list is the number cast to AttractionState, so names must stay in the
// enum's order. The default 2 used below picks "Service" (0 Inactive, 1 Charging, 2 Service), the
// same as the trigger fields' own initial value.
const std::vector<std::string>& StateNames() {
    static const std::vector<std::string> names{"Inactive", "Charging", "Service", "Exiting"};
    return names;
}

// The aura kinds in their numbering (Game/types).
const std::vector<std::string>& AuraTypeNames() {
    // As with the states, the index is cast straight to the enum, so inserting or reordering a
    // name shifts the meaning of those after it. The ride's default 1 is "Attraction".
    static const std::vector<std::string> names{"Undefined", "Attraction", "Food", "PicnicTable", "Toilet",
                                                "Clown", "GenericAttraction", "Well", "VisitorAttraction", "Tree",
                                                "Mascot", "Trophy", "PiggyBank", "BigShow"};
    return names;
}

// Drops null entries and closes the gap: {A, null, B} becomes {A, B}, so B moves from index 2 to
// 1. Use it only where positions need not line up with another list.
std::vector<Engine::Ref<GameObject>> Objects(const std::vector<GameObject*>& list) {
    std::vector<Engine::Ref<GameObject>> out;
    for (auto* go : list)
        if (go) out.emplace_back(go);
    return out;
}

// Fields shared by both kinds of path trigger. The builder is taken by reference, so the caller
// can go on adding its own fields to the same kind afterwards.
template <class T>
void PathTriggerFields(Engine::SceneFiles::KindBuilder<T>& k) {
    k.Ref("path", [](T& t, GameObject* go) { t.SetPath(Needs<Engine::Spline::SplinePath>(go, "path")); })
        .Float("pathTime", 0, [](T& t, float f) { t.SetPathTime(f); });
}

}  // namespace

// Each chain names a kind as files write it, then gives every field a name, a default where it has
// one, and the setter that stores the value. Renaming a string here changes what files must
// contain, while renaming a C++ member does not.
void RegisterMultiCartKinds() {
    using ParkBuildings::AttractionState;

    // The ride's fields are the ride cycle's own (the "Attraction" kind) and its track zones.
    Kinds::Register<MultiCartAttraction>("MultiCartAttraction")
        .Text("id", "", [](MultiCartAttraction& a, const std::string& v) { a.m_id = v; })
        .Vec3("cameraOffset", {0, -6, 0}, [](MultiCartAttraction& a, Vector3 v) { a.m_cameraOffset = v; })
        .Enum("auraType", AuraTypeNames(), 1, [](MultiCartAttraction& a, int v) { a.m_auraType = static_cast<ParkBuildings::AuraType>(v); })
        .Ref("effectAura", [](MultiCartAttraction& a, GameObject* go) {
            a.m_effectAura = Needs<ParksSystem::EffectAura>(go, "EffectAura");
        })
        .Ref("collider", [](MultiCartAttraction& a, GameObject* go) {
            a.m_collider = Needs<Engine::CircleCollider2D>(go, "CircleCollider2D");
        })
        .Bool("notTappable", false, [](MultiCartAttraction& a, bool v) { a.m_notTappable = v; })
        .RefList("figures", [](MultiCartAttraction& a, const std::vector<GameObject*>& list) {
            // Cleared first so that setting the field again replaces the list. Null entries are
            // kept as null pointers to hold their index: with 4 seats per cart, cart 1 owns slots
            // 4 to 7, and dropping an entry before them would show its riders on the wrong
            // figures.
            a.m_attractionVisitors.clear();
            for (GameObject* go : list) a.m_attractionVisitors.push_back(Needs<Engine::SpriteRenderer>(go, "SpriteRenderer"));
        })
        .RefList("glasses", [](MultiCartAttraction& a, const std::vector<GameObject*>& list) {
            // Nulls are kept here too, because entry i belongs to face slot i.
            a.m_glassesSlots.clear();
            for (GameObject* go : list) a.m_glassesSlots.push_back(Needs<Engine::SpriteRenderer>(go, "SpriteRenderer"));
        })
        .Asset("glassesSprite", "", [](MultiCartAttraction& a, const std::string& v) { a.m_glassesSprite = v; })
        .RefList("seats", [](MultiCartAttraction& a, const std::vector<GameObject*>& list) {
            // Carts follow the seat objects in order, and a null seat takes no place: {S0, null,
            // S1} gives two entries, with S1 second.
            a.m_attractionSeats = Objects(list);
        })
        .RefList("pathBlockers", [](MultiCartAttraction& a, const std::vector<GameObject*>& list) {
            // A null entry still adds an element, made from a null pointer, so the list can hold
            // references with nothing behind them.
            a.m_pathBlockers.clear();
            for (GameObject* go : list) a.m_pathBlockers.emplace_back(Needs<MultiCartBlocker>(go, "MultiCartBlocker"));
        })
        .Bool("putVRHelmet", false, [](MultiCartAttraction& a, bool v) { a.m_putVRHelmet = v; })
        .Ref("onStartAnimation", [](MultiCartAttraction& a, GameObject* go) {
            a.m_onStartAnimation = Needs<Engine::Animation>(go, "Animation");
        })
        .Bool("switchStateOnLoad", true, [](MultiCartAttraction& a, bool v) { a.m_switchStateOnLoad = v; });

    // The path, rotation, triggers and building id go through the vehicle's setters; the rest are
    // written straight to the cart. The number of non-null "seatVisuals" becomes GetMaxSeats(),
    // and so also sets how many face slots each cart spans.
    Kinds::Register<MultiCartTrain>("MultiCartTrain")
        .Ref("path", [](MultiCartTrain& t, GameObject* go) { t.SetPath(Needs<Engine::Spline::SplinePath>(go, "path")); })
        .Bool("rotate", true, [](MultiCartTrain& t, bool r) { t.SetRotate(r); })
        .RefList("pathTriggers", [](MultiCartTrain& t, const std::vector<GameObject*>& l) { t.SetPathTriggerObjects(l); })
        .Text("buildingId", "", [](MultiCartTrain& t, const std::string& id) { t.SetBuildingId(id); })
        .Float("defaultSpeed", 10, [](MultiCartTrain& t, float v) { t.m_defaultSpeed = v; })
        .Float("queueSpeedCoeff", 0.1f, [](MultiCartTrain& t, float v) { t.m_queueSpeedCoeff = v; })
        .Vec3("topLeft", {}, [](MultiCartTrain& t, Vector3 v) { t.m_topLeft = v; })
        .Vec3("topRight", {}, [](MultiCartTrain& t, Vector3 v) { t.m_topRight = v; })
        .Vec3("bottomLeft", {}, [](MultiCartTrain& t, Vector3 v) { t.m_bottomLeft = v; })
        .Vec3("bottomRight", {}, [](MultiCartTrain& t, Vector3 v) { t.m_bottomRight = v; })
        .Vec3("topCentre", {}, [](MultiCartTrain& t, Vector3 v) { t.m_topCentre = v; })
        .Vec3("centre", {}, [](MultiCartTrain& t, Vector3 v) { t.m_centre = v; })
        .Vec3("leftCentre", {}, [](MultiCartTrain& t, Vector3 v) { t.m_leftCentre = v; })
        .Vec3("rightCentre", {}, [](MultiCartTrain& t, Vector3 v) { t.m_rightCentre = v; })
        .RefList("seatVisuals", [](MultiCartTrain& t, const std::vector<GameObject*>& l) { t.m_seatVisuals = Objects(l); })
        .Bool("realignSeats", true, [](MultiCartTrain& t, bool v) { t.m_realignSeats = v; })
        .RefList("additionalBehaviours", [](MultiCartTrain& t, const std::vector<GameObject*>& l) {
            // An object without such a behaviour is reported as having no "cart behaviour", since
            // the lookup asks for the shared base class rather than one registered kind.
            t.m_additionalBehaviours.clear();
            for (auto* go : l)
                t.m_additionalBehaviours.emplace_back(
                    Needs<MultiCartAttractionAdditionalBehaviour>(go, "cart behaviour"));
        });

    // Has no fields: its blocked flag is run-time state that starts false. It is registered so
    // that files can place the zones "pathBlockers" refers to.
    Kinds::Register<MultiCartBlocker>("MultiCartBlocker");
    {
        // The builder needs a name because PathTriggerFields takes a non-const reference; the
        // braces let the next block reuse `k`.
        auto k = Kinds::Register<MultiCartTrainTriggerState>("MultiCartTrainTriggerState");
        PathTriggerFields(k);
        k.Enum("attractionState", StateNames(), 2,
               [](MultiCartTrainTriggerState& t, int s) { t.m_attractionState = static_cast<AttractionState>(s); })
            .Ref("multiCartAttraction", [](MultiCartTrainTriggerState& t, GameObject* go) {
                t.m_multiCartAttraction = Needs<MultiCartAttraction>(go, "MultiCartAttraction");
            });
    }
    {
        auto k = Kinds::Register<MultiCartTriggerSpeed>("MultiCartTriggerSpeed");
        PathTriggerFields(k);
        k.Float("speedCoefficient", 1, [](MultiCartTriggerSpeed& t, float c) { t.m_speedCoefficient = c; });
    }
    // The zone variant has no "path" or "pathTime", as it reacts to a collider entering rather
    // than to a mark on the track. Its kind name differs from the class name.
    Kinds::Register<TriggerState>("MultiCartTriggerStateZone")
        .Enum("attractionState", StateNames(), 2,
              [](TriggerState& t, int s) { t.m_attractionState = static_cast<AttractionState>(s); })
        .Ref("multiCartAttraction", [](TriggerState& t, GameObject* go) {
            t.m_multiCartAttraction = Needs<MultiCartAttraction>(go, "MultiCartAttraction");
        });
    Kinds::Register<TriggerSpeed>("MultiCartTriggerSpeedZone")
        .Float("speedCoefficient", 1, [](TriggerSpeed& t, float c) { t.m_speedCoefficient = c; });
    Kinds::Register<TriggerAction>("MultiCartTriggerActionZone")
        .RefList("activate", [](TriggerAction& t, const std::vector<GameObject*>& l) {
            for (auto* go : l) {
                // A null entry gets no listener.
                if (!go) continue;
                // The listener captures a copy of this Ref instead of the raw pointer, because it
                // runs long after loading; the target is looked up on each call and skipped if
                // Get() gives null.
                Engine::Ref<GameObject> ref(go);
                t.m_sceneEvent.AddListener([ref] {
                    if (auto* target = ref.Get()) target->SetActive(true);
                });
            }
        });

    // "targets" and "bullets" lose their null entries through Objects, so their sizes count real
    // objects only. Both turn speeds are whole numbers, unlike the other settings.
    Kinds::Register<SpaceAttackShooting>("SpaceAttackShooting")
        .RefList("targets", [](SpaceAttackShooting& s, const std::vector<GameObject*>& l) { s.m_targets = Objects(l); })
        .Ref("bulletHit", [](SpaceAttackShooting& s, GameObject* go) { s.m_bulletHit = go; })
        .Float("shootingInterval", 1, [](SpaceAttackShooting& s, float v) { s.m_shootingInterval = v; })
        .Float("targetReachDistance", 0, [](SpaceAttackShooting& s, float v) { s.m_targetReachDistance = v; })
        .Float("bulletSpeed", 0.2f, [](SpaceAttackShooting& s, float v) { s.m_bulletSpeed = v; })
        .RefList("bullets", [](SpaceAttackShooting& s, const std::vector<GameObject*>& l) { s.m_bullets = Objects(l); })
        .Int("turnSpeed", 180, [](SpaceAttackShooting& s, int v) { s.m_turnSpeed = v; })
        .Int("resetTurnSpeed", 90, [](SpaceAttackShooting& s, int v) { s.m_resetTurnSpeed = v; })
        .Float("timeToAim", 0.5f, [](SpaceAttackShooting& s, float v) { s.m_timeToAim = v; });
    // The cannon, its point and the effect are stored as plain objects with no component check;
    // only "shooting" must carry a particular component.
    Kinds::Register<SpaceAttackWagon>("SpaceAttackWagon")
        .Ref("cannon", [](SpaceAttackWagon& w, GameObject* go) { w.m_cannon = go; })
        .Ref("cannonPoint", [](SpaceAttackWagon& w, GameObject* go) { w.m_cannonPoint = go; })
        .Ref("shooting", [](SpaceAttackWagon& w, GameObject* go) {
            w.m_shootingBehaviour = Needs<SpaceAttackShooting>(go, "SpaceAttackShooting");
        })
        .Ref("shootVFX", [](SpaceAttackWagon& w, GameObject* go) { w.m_shootVFX = go; });
}

}  // namespace Bustlefield::MultiCart
