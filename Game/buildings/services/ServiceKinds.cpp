// The service buildings as template files write them (Data/Templates/README.md,
// "Service buildings").
#include <fmt/format.h>

#include <algorithm>
#include <iterator>

#include "Engine/Render/Animator.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Game/buildings/placed/BuildingKinds.h"
#include "Game/buildings/queues/ExitZone.h"
#include "Game/buildings/services/EventParkBuildings.h"
#include "Game/buildings/services/Helipad.h"
#include "Game/buildings/services/PhotoBooth.h"
#include "Game/buildings/services/PicnicTable.h"
#include "Game/parks/draggables/Draggable.h"
#include "Game/buildings/services/ServiceBuildings.h"
#include "Game/buildings/services/PiggyBank.h"
#include "Game/buildings/visuals/BuildingVisuals.h"

namespace Bustlefield::ParkBuildings {

namespace {

using Engine::GameObject;
using Engine::SceneFiles::FieldError;
namespace Kinds = Engine::SceneFiles::ComponentKinds;

// Copies the raw pointers into Refs one for one and in list order. A null entry is not dropped but
// becomes an empty Ref, so entry 2 of the file's list is still entry 2 of the field. Callers
// assign the whole result, so an earlier list is replaced and not added to.
std::vector<Engine::Ref<GameObject>> Objects(const std::vector<GameObject*>& list) {
    std::vector<Engine::Ref<GameObject>> out;
    for (auto* go : list) out.emplace_back(go);
    return out;
}

// The position of a name is its Food value: the FoodStand setter casts the number straight to
// Food, so "Burger" gives 2 and "PandaCake" gives 10. Keep this order equal to the enum's. A name
// put in the middle would shift the value of the names after it without any compile error.
constexpr const char* kFoodNames[] = {"None",       "Popcorn",  "Burger", "IceCream", "Sushi",    "Coconut",
                                     "GlowPotion", "Cupcakes", "Pizza",  "HotCoco",  "PandaCake"};

// Turns an object reference into the component a field needs. The wanted name is passed as text
// because it only serves the error message; the lookup itself goes by the type C, so the two must
// be kept in step by hand.
template <class C>
C* Needs(GameObject* go, const char* what) {
    // A null reference is accepted and clears the field; only an object that is there but lacks
    // the component is an error.
    if (!go) return nullptr;
    auto* c = go->GetComponent<C>();
    // Throwing here stops the setter before it assigns, so the field keeps what it had.
    if (!c) throw FieldError(fmt::format("'{}' has no {}", go->name(), what));
    return c;
}

// Shared by the bench and the hot tub. It is a template because the setter writes to the concrete
// type, so T must have an m_componentsToCheck that can be reached from here.
template <class T>
void SeatFields(Engine::SceneFiles::KindBuilder<T>& k) {
    k.TextList("componentsToCheck", [](T& b, const std::vector<std::string>& names) {
        // Cleared first so that setting the field again replaces the list instead of appending to
        // it.
        b.m_componentsToCheck.clear();
        for (const auto& name : names) {
            // Exact, case-sensitive search. The end of the array means the name is unknown, which
            // is reported rather than skipped, so a misspelt mood cannot silently drop out of the
            // check.
            auto it = std::find(std::begin(Visitors::kMoodComponentNames), std::end(Visitors::kMoodComponentNames), name);
            if (it == std::end(Visitors::kMoodComponentNames)) throw FieldError(fmt::format("'{}' is not a mood component", name));
            // The distance from the start of the name array becomes the enum value: the first name
            // gives 0, the third gives 2. The array must therefore list the names in the order of
            // MoodComponent. A name written twice is stored twice.
            b.m_componentsToCheck.push_back(static_cast<Visitors::MoodComponent>(it - std::begin(Visitors::kMoodComponentNames)));
        }
    });
}

// Fields common to Toilet and MusicalToilet, each of which has its own builder and so gets its own
// copy of these setters.
template <class T>
void ToiletFields(Engine::SceneFiles::KindBuilder<T>& k) {
    k.RefList("occupationIndicators",
              [](T& t, const std::vector<GameObject*>& list) {
                  t.m_occupationIndicators.clear();
                  for (auto* go : list) {
                      // Stricter than Needs: a null entry also ends in the error below, so the
                      // list never holds an empty indicator. The "?" stands in for the name, since
                      // there is no object to ask for one.
                      auto* light = go ? go->GetComponent<Engine::SpriteRenderer>() : nullptr;
                      if (!light) throw FieldError(fmt::format("'{}' has no SpriteRenderer", go ? go->name() : "?"));
                      t.m_occupationIndicators.emplace_back(light);
                  }
              })
        .Colour("emptyColor", {0.4f, 0.9f, 0.4f, 1}, [](T& t, Engine::Color c) { t.m_emptyColor = c; })
        .Colour("occupiedColor", {0.95f, 0.3f, 0.3f, 1}, [](T& t, Engine::Color c) { t.m_occupiedColor = c; })
        .Ref("usedVFX", [](T& t, GameObject* go) { t.m_usedVFX = go; })
        .Int("maxUsers", 1, [](T& t, int v) { t.m_maxUsers = v; });
}

}  // namespace

// Ties each kind name in a template file to a C++ type, and each field name to a setter that
// writes one member. The strings are what files refer to, so renaming one breaks the templates
// that use it, while renaming a member only touches its setter. Types that are placed buildings
// also go through BuildingFields before their own fields are added.
void RegisterServiceKinds() {
    auto bench = Kinds::Register<BenchVariableTime>("BenchVariableTime");
    BuildingFields(bench);
    SeatFields(bench);
    bench.Ref("seatsPerLevel", [](BenchVariableTime& b, GameObject* go) {
        // The same rule as Needs, written out: null clears the field, and an object without the
        // component throws. Here the member has already been set to null when the error is thrown.
        b.m_seatsPerLevel = go ? go->GetComponent<SeatsVisualPerLevel>() : nullptr;
        if (go && !b.m_seatsPerLevel) throw FieldError(fmt::format("'{}' has no SeatsVisualPerLevel", go->name()));
    });

    auto tub = Kinds::Register<HotTub>("HotTub");
    BuildingFields(tub);
    SeatFields(tub);
    // Both lists go through Objects, so they keep file order and empty places, and an index means
    // the same place as in the file.
    tub.RefList("seats", [](HotTub& t, const std::vector<GameObject*>& list) { t.m_seats = Objects(list); })
        .RefList("visitorsInSeats", [](HotTub& t, const std::vector<GameObject*>& list) { t.m_visitorsInSeats = Objects(list); })
        .Ref("ambientSound", [](HotTub& t, GameObject* go) { t.m_ambientSound = go; });

    auto toilet = Kinds::Register<Toilet>("Toilet");
    BuildingFields(toilet);
    ToiletFields(toilet);
    auto musical = Kinds::Register<MusicalToilet>("MusicalToilet");
    BuildingFields(musical);
    ToiletFields(musical);
    musical.Ref("lightsAnimation", [](MusicalToilet& t, GameObject* go) { t.m_lightsAnimation = go; });

    // Not given the building fields: it is a component that a FoodStand points to through its own
    // "stockIndicator" field. Both bars are resolved to their SpriteRenderer here, so a wrong
    // object is reported while the field is being set.
    Kinds::Register<StockIndicator>("StockIndicator")
        .Ref("backgroundBar", [](StockIndicator& s, GameObject* go) { s.m_backgroundBar = Needs<Engine::SpriteRenderer>(go, "SpriteRenderer"); })
        .Ref("progressBar", [](StockIndicator& s, GameObject* go) { s.m_progressBar = Needs<Engine::SpriteRenderer>(go, "SpriteRenderer"); })
        .Colour("enabledBackground", {0.2f, 0.2f, 0.2f, 1}, [](StockIndicator& s, Engine::Color c) { s.m_enabledBackground = c; })
        .Colour("enabledForeground", {0.3f, 0.85f, 0.3f, 1}, [](StockIndicator& s, Engine::Color c) { s.m_enabledForeground = c; })
        .Colour("disabledBackground", {0.2f, 0.2f, 0.2f, 1}, [](StockIndicator& s, Engine::Color c) { s.m_disabledBackground = c; })
        .Colour("disabledForeground", {0.85f, 0.3f, 0.3f, 1}, [](StockIndicator& s, Engine::Color c) { s.m_disabledForeground = c; })
        .Vec3("progress", {1, 1, 1}, [](StockIndicator& s, Engine::Vector3 v) { s.m_progress = v; });

    auto stand = Kinds::Register<FoodStand>("FoodStand");
    BuildingFields(stand);
    // The number handed to the setter is cast without a range check, so this list must not hold
    // more names than Food has values.
    std::vector<std::string> foods(std::begin(kFoodNames), std::end(kFoodNames));
    stand.Enum("food", foods, 0, [](FoodStand& f, int v) { f.m_food = static_cast<Food>(v); })
        .Ref("stockIndicator", [](FoodStand& f, GameObject* go) { f.m_stockIndicator = Needs<StockIndicator>(go, "StockIndicator"); })
        .Ref("closedState", [](FoodStand& f, GameObject* go) { f.m_closedState = go; })
        .RefList("boxes", [](FoodStand& f, const std::vector<GameObject*>& list) { f.m_boxes = Objects(list); })
        .Ref("boostAffected", [](FoodStand& f, GameObject* go) { f.m_boostAffected = go; })
        .Bool("ignoreGhosts", false, [](FoodStand& f, bool v) { f.m_ignoreGhosts = v; });

    auto well = Kinds::Register<WishingWell>("WishingWell");
    BuildingFields(well);
    // The plain references are stored as given, with no check on their components. Only
    // "currencyItem" and "collectButton" are resolved to a component, and these throw when it is
    // missing.
    well.Ref("collectVisuals", [](WishingWell& w, GameObject* go) { w.m_collectVisuals = go; })
        .Ref("coinImpactPoint", [](WishingWell& w, GameObject* go) { w.m_coinImpactPoint = go; })
        .Ref("upgradeArrowContainer", [](WishingWell& w, GameObject* go) { w.m_upgradeArrowContainer = go; })
        .Ref("upgradeArrow", [](WishingWell& w, GameObject* go) { w.m_upgradeArrow = go; })
        .Ref("currencyVFXParent", [](WishingWell& w, GameObject* go) { w.m_currencyVFXParent = go; })
        .Ref("currencyItem", [](WishingWell& w, GameObject* go) { w.m_currencyItem = Needs<Engine::SpriteRenderer>(go, "SpriteRenderer"); })
        .Ref("collectButton", [](WishingWell& w, GameObject* go) { w.m_collectButton = Needs<WishingWellCollectButton>(go, "WishingWellCollectButton"); })
        .Text("collectEffect", "Prefabs/Effects/WishingWellCollect", [](WishingWell& w, const std::string& v) { w.m_collectEffect = v; })
        .Bool("triggerTutorial", false, [](WishingWell& w, bool v) { w.m_triggerTutorial = v; });

    auto piggy = Kinds::Register<Shops::PiggyBank>("PiggyBank");
    BuildingFields(piggy);
    piggy.Ref("gemImpactPoint", [](Shops::PiggyBank& p, GameObject* go) { p.m_gemImpactPoint = go; })
        .Ref("collectVisual", [](Shops::PiggyBank& p, GameObject* go) { p.collectVisual = go; })
        .Ref("maxLimitVisual", [](Shops::PiggyBank& p, GameObject* go) { p.m_maxLimitVisual = go; })
        .RefList("visualTiers", [](Shops::PiggyBank& p, const std::vector<GameObject*>& list) {
            // Filled in place rather than through Objects, but with the same result: old tiers go,
            // order and null entries stay.
            p.m_visualTiers.clear();
            for (auto* go : list) p.m_visualTiers.emplace_back(go);
        })
        .Ref("postVisual", [](Shops::PiggyBank& p, GameObject* go) { p.m_postVisual = go; })
        .Ref("emotionSprite", [](Shops::PiggyBank& p, GameObject* go) {
            // Called only for its check; the result is dropped because the field keeps the object
            // and not the renderer. Null passes the check and clears the field.
            Needs<Engine::SpriteRenderer>(go, "SpriteRenderer");
            p.m_emotionSprite = go;
        })
        .Ref("animator", [](Shops::PiggyBank& p, GameObject* go) {
            // As with the emotion sprite, this only makes sure an Animator is present before the
            // object itself is stored.
            Needs<Engine::Animator>(go, "Animator");
            p.m_animatorObject = go;
        })
        .Ref("canvas", [](Shops::PiggyBank& p, GameObject* go) { p.m_canvas = go; })
        .Ref("labelPoint", [](Shops::PiggyBank& p, GameObject* go) { p.m_labelPoint = go; })
        .Text("particleEvolve", "", [](Shops::PiggyBank& p, const std::string& v) { p.m_particleEvolve = v; });
    // The clip each animator state plays, by the state's name.
    for (const char* state : {Shops::PiggyBank::m_idle_A, Shops::PiggyBank::m_idle_B, Shops::PiggyBank::m_idle_C,
                              Shops::PiggyBank::m_eat_A, Shops::PiggyBank::m_eat_B})
        piggy.Text(std::string("clip") + state, std::string("Clips/") + state, [name = std::string(state)](Shops::PiggyBank& p, const std::string& v) {
            // Each state has a field of its own: a state S is set by "clip" followed by S, with
            // "Clips/" followed by S as the default. The setter holds its own copy of the state
            // name, as it runs after the loop has moved on. An existing entry is overwritten, so
            // setting a clip twice leaves one pair per state and not two.
            auto it = std::find_if(p.m_stateClips.begin(), p.m_stateClips.end(), [&](const auto& e) { return e.first == name; });
            if (it == p.m_stateClips.end()) p.m_stateClips.emplace_back(name, v);
            else it->second = v;
        });

    Kinds::Register<WishingWellCollectButton>("WishingWellCollectButton")
        .Float("tapRadius", 0.6f, [](WishingWellCollectButton& b, float v) { b.m_tapRadius = v; });
    // Only the id is stored here. LoadAndPlay turns it into a path and a clip when the component
    // is enabled, so a later change is not heard until the next enable.
    Kinds::Register<ServiceAmbientSound>("ServiceAmbientSound")
        .Text("soundId", "", [](ServiceAmbientSound& s, const std::string& v) { s.m_soundId = v; });

    // Tree and Graveyard add nothing beyond the building fields.
    auto tree = Kinds::Register<Tree>("Tree");
    BuildingFields(tree);
    auto graveyard = Kinds::Register<Graveyard>("Graveyard");
    BuildingFields(graveyard);
    // Registered without fields, so that a template can still name the kind.
    Kinds::Register<GraveyardTriggerCollider>("GraveyardTriggerCollider");
    Kinds::Register<LightpostAuraTrri>("LightpostAuraTrri");
    Kinds::Register<LightpostAura>("LightpostAura")
        .Ref("collider", [](LightpostAura& l, GameObject* go) { l.m_collider = Needs<Engine::CircleCollider2D>(go, "CircleCollider2D"); })
        .Ref("visual", [](LightpostAura& l, GameObject* go) { l.m_visual = go; })
        .Ref("vfx", [](LightpostAura& l, GameObject* go) { l.m_vfx = Needs<Engine::ParticleSystem>(go, "ParticleSystem"); });
    Kinds::Register<GhostsSpawnerVisuals>("GhostsSpawnerVisuals")
        .TextList("graves", [](GhostsSpawnerVisuals& g, const std::vector<std::string>& list) {
            // Each text in the list builds one entry in place, in file order, after the old ones
            // are removed.
            g.m_graves.clear();
            for (const auto& a : list) g.m_graves.emplace_back(a);
        })
        .Int("graveNumber", 0, [](GhostsSpawnerVisuals& g, int v) { g.m_graveNumber = v; });
    // "object" arrives as text and is wrapped in a SpawnTemplate, unlike "parentContainer", which
    // is a reference to an object.
    Kinds::Register<GhostSpawner>("GhostSpawner")
        .Ref("parentContainer", [](GhostSpawner& s, GameObject* go) { s.m_parentContainer = go; })
        .Template("object", [](GhostSpawner& s, const std::string& a) { s.m_object = Visitors::SpawnTemplate(a); })
        .Int("spawnGroup", 1, [](GhostSpawner& s, int i) { s.m_spawnGroup = i; })
        .Float("spawnGroupDelay", 0, [](GhostSpawner& s, float f) { s.m_spawnGroupDelay = f; })
        .Int("maxPopulation", 20, [](GhostSpawner& s, int i) { s.m_maxPopulation = i; })
        .Vec3("randomPos", {}, [](GhostSpawner& s, Engine::Vector3 v) { s.m_randomPos = v; });

    // Has seats but does not call SeatFields, so "componentsToCheck" is not a field of this kind.
    auto table = Kinds::Register<PicnicTable>("PicnicTable");
    BuildingFields(table);
    table.RefList("seats", [](PicnicTable& t, const std::vector<GameObject*>& list) { t.m_seats = Objects(list); });

    Kinds::Register<PhotoBooth>("PhotoBooth")
        .RefList("frames",
                 [](PhotoBooth& p, const std::vector<GameObject*>& list) {
                     p.m_frames.clear();
                     // A null frame stays in the list as an empty place, so later frames keep
                     // their index; an object without a SpriteRenderer throws, leaving only the
                     // frames before it in the list.
                     for (auto* go : list) p.m_frames.emplace_back(Needs<Engine::SpriteRenderer>(go, "SpriteRenderer"));
                 })
        .Ref("signboard", [](PhotoBooth& p, GameObject* go) { p.m_signboard = go; })
        .Ref("boothVisual", [](PhotoBooth& p, GameObject* go) { p.m_boothVisual = go; })
        .Ref("photoBoothAnimation", [](PhotoBooth& p, GameObject* go) { p.m_photoBoothAnimation = go; })
        .RefList("framesAnimations", [](PhotoBooth& p, const std::vector<GameObject*>& list) { p.m_framesAnimations = Objects(list); })
        .Float("oneMatchClipLength", 1.0f, [](PhotoBooth& p, float v) { p.m_oneMatchClipLength = v; })
        .Text("buildingId", "", [](PhotoBooth& p, const std::string& v) { p.m_buildingId = v; });

    // Registered without the building fields, so all that a template can set through this builder
    // is listed here. "draggable" and "exitZone" must carry their component; the other object
    // references are stored unchecked.
    Kinds::Register<Helipad>("Helipad")
        .Template("visitorPrefab", [](Helipad& h, const std::string& a) { h.m_visitorPrefab = Visitors::SpawnTemplate(a); })
        .Ref("visitorsContainer", [](Helipad& h, GameObject* go) { h.m_visitorsContainer = go; })
        .Ref("notification", [](Helipad& h, GameObject* go) { h.m_notification = go; })
        .Ref("draggable", [](Helipad& h, GameObject* go) { h.m_draggable = Needs<ParksSystem::Draggable>(go, "Draggable"); })
        .Ref("exitZone", [](Helipad& h, GameObject* go) { h.m_exitZone = Needs<ExitZone>(go, "ExitZone"); })
        .Ref("helicopter", [](Helipad& h, GameObject* go) { h.m_helicopter = go; })
        .Ref("entrance", [](Helipad& h, GameObject* go) { h.m_entrance = go; })
        .Float("flightTime", 2.0f, [](Helipad& h, float v) { h.m_flightTime = v; })
        .Vec3("flightOffset", {-12, 8, 0}, [](Helipad& h, Engine::Vector3 v) { h.m_flightOffset = v; });
}

}  // namespace Bustlefield::ParkBuildings
