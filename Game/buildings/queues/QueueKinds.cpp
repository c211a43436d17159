// The queue, exit-zone and ride-hub components as level and template files
// name them (Data/Templates/README.md).
#include "Game/buildings/queues/QueueKinds.h"

#include "Engine/Physics/Physics2D.h"
#include "Engine/Render/LineRenderer.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Scenes/ComponentKinds.h"
#include "Game/buildings/placed/Building.h"
#include "Game/buildings/queues/BuildingModule.h"
#include "Game/buildings/queues/ExitZone.h"
#include "Game/buildings/queues/QueueController.h"
#include "Game/buildings/queues/QueuePath.h"
#include "Game/buildings/queues/RideQueueProvider.h"
#include "Game/services/sceneutils/EffectAura.h"

namespace Bustlefield::ParkBuildings {

using Engine::GameObject;
using Engine::SceneFiles::ComponentKinds::Register;
using Engine::SceneFiles::FieldError;

using Engine::SceneFiles::Need;

namespace {

// Wraps each object pointer in a Ref, keeping order and duplicates; an empty list gives an empty
// vector. The list fields below assign the result whole, so a second read replaces the earlier
// references and does not append to them.
std::vector<Engine::Ref<GameObject>> Refs(const std::vector<GameObject*>& objects) {
    std::vector<Engine::Ref<GameObject>> out;
    for (auto* go : objects) out.emplace_back(go);
    return out;
}

// The match is exact and case-sensitive: "NoFood" is accepted, "nofood" and an empty string throw.
// "None" is a name in its own right, so a misspelt sign cannot pass silently as no sign.
NoEnterSignType SignTypeOf(const std::string& name) {
    if (name == "FullQueue") return NoEnterSignType::FullQueue;
    if (name == "NoFood") return NoEnterSignType::NoFood;
    if (name == "None") return NoEnterSignType::None;
    // The message spells out the accepted names by hand, so a sign type added above has to be
    // added here too.
    throw FieldError("no refusal sign \"" + name + "\" (None, FullQueue, NoFood)");
}
}  // namespace

// Each chain ties a component type and its field names to small setters. The quoted names are the
// spelling used in data files and need not equal the member's name ("queueSpeed" fills
// m_queueSpeed), so a member can be renamed freely while a changed string breaks files that use
// it. The setters capture nothing and work only on the component handed to them.
void RegisterQueueKinds() {
    Register<QueuePath>("QueuePath")
        .Ref("line", [](QueuePath& p, GameObject* go) { p.m_line = Need<Engine::LineRenderer>(go, "LineRenderer"); })
        .Float("step", 0.8f, [](QueuePath& p, float v) { p.m_step = v; });
    // The defaults here repeat the member initialisers in QueueController (3, 4, 1 and the four
    // flags); change both together, or a queue made in code and one read from a file may differ.
    // The provider, mood data and queue id have no field here and must be set from code.
    Register<QueueController>("QueueController")
        .Ref("path", [](QueueController& q, GameObject* go) { q.m_path = Need<QueuePath>(go, "QueuePath"); })
        .Float("queueSpeed", 3, [](QueueController& q, float v) { q.m_queueSpeed = v; })
        .Float("attractionSpeed", 4, [](QueueController& q, float v) { q.m_attractionSpeed = v; })
        .Float("kickTimeout", 1, [](QueueController& q, float v) { q.m_kickTimeout = v; })
        .Ref("queueTip", [](QueueController& q, GameObject* go) { q.m_queueTip = go; })
        .Bool("isAttractionQueue", true, [](QueueController& q, bool v) { q.m_isAttractionQueue = v; })
        .Bool("processOnCloseState", false, [](QueueController& q, bool v) { q.m_processOnCloseState = v; })
        .Bool("rejectVisitors", true, [](QueueController& q, bool v) { q.m_rejectVisitors = v; })
        .Bool("chargeAtFirstSlot", true, [](QueueController& q, bool v) { q.m_chargeAtFirstSlot = v; });
    // The queue is looked up as a QueueController, the same component that serves a ride's
    // entrance.
    Register<ExitZone>("ExitZone")
        .Ref("queue", [](ExitZone& z, GameObject* go) { z.m_queue = Need<QueueController>(go, "QueueController"); })
        .Bool("playSparkles", false, [](ExitZone& z, bool v) { z.m_playSparkles = v; });
    Register<BuildingUpgradeNotification>("BuildingUpgradeNotification")
        .Ref("upgradeNotification", [](BuildingUpgradeNotification& n, GameObject* go) { n.m_upgradeNotification = go; })
        .Ref("evolveNotification", [](BuildingUpgradeNotification& n, GameObject* go) { n.m_evolveNotification = go; });
    // Two sorts of reference are mixed here: those passed through Need are stored as a component
    // of the named object, the others keep the object itself.
    Register<BuildingModule>("BuildingModule")
        .Ref("queueController", [](BuildingModule& m, GameObject* go) { m.queueController = Need<QueueController>(go, "QueueController"); })
        .Ref("exitZone", [](BuildingModule& m, GameObject* go) { m.exitZone = Need<ExitZone>(go, "ExitZone"); })
        .Ref("photoBoothExitZone", [](BuildingModule& m, GameObject* go) { m.photoBoothExitZone = Need<ExitZone>(go, "ExitZone"); })
        .Ref("notification", [](BuildingModule& m, GameObject* go) {
            m.m_notification = Need<BuildingUpgradeNotification>(go, "BuildingUpgradeNotification");
        })
        .Ref("noEnterSign", [](BuildingModule& m, GameObject* go) {
            // GetComponent is called through the pointer, hence the null check; a null object
            // leaves noEnterSignImage as it was.
            m.noEnterSign = go;
            if (go) m.noEnterSignImage = go->GetComponent<Engine::SpriteRenderer>();
        })
        .TextList("noEnterSprites",
                  [](BuildingModule& m, const std::vector<std::string>& entries) {
                      // "<kind>=<picture address>", e.g. "FullQueue=Glyphs/26D4"
                      m.noEnterSprites.clear();
                      // Entries are appended in file order, and a kind listed twice keeps both of
                      // its entries.
                      for (const auto& entry : entries) {
                          // Only the first '=' splits the entry, so a later one stays in the
                          // picture address. For "FullQueue=Glyphs/26D4" eq is 9: the kind is the
                          // first 9 characters and the picture starts at index 10.
                          const auto eq = entry.find('=');
                          // This has to come before the split: with npos, eq + 1 wraps to 0 and
                          // the whole entry would serve as both kind and picture.
                          if (eq == std::string::npos) throw FieldError("refusal sign \"" + entry + "\" is not <kind>=<picture>");
                          m.noEnterSprites.push_back({SignTypeOf(entry.substr(0, eq)), entry.substr(eq + 1)});
                      }
                  })
        .Float("noEnterSignDuration", 1.5f, [](BuildingModule& m, float v) { m.noEnterSignDuration = v; })
        .Vec3("upgradeParticlesScale", {1, 1, 1}, [](BuildingModule& m, Engine::Vector3 v) { m.upgradeParticlesScale = v; })
        .Ref("evolved", [](BuildingModule& m, GameObject* go) { m.evolved = go; })
        .Ref("openAttraction", [](BuildingModule& m, GameObject* go) { m.openAttraction = go; })
        .RefList("entranceArrows", [](BuildingModule& m, const std::vector<GameObject*>& v) { m.entranceArrows = Refs(v); })
        .RefList("ticketBooths", [](BuildingModule& m, const std::vector<GameObject*>& v) { m.ticketBooths = Refs(v); })
        .RefList("ticketBooths3D", [](BuildingModule& m, const std::vector<GameObject*>& v) { m.ticketBooths3D = Refs(v); })
        .Ref("tv", [](BuildingModule& m, GameObject* go) { m.tv = go; })
        .Ref("photoBooth", [](BuildingModule& m, GameObject* go) { m.photoBooth = go; })
        .Ref("builtVisuals", [](BuildingModule& m, GameObject* go) { m.builtVisuals = go; })
        .RefList("mainColliders",
                 [](BuildingModule& m, const std::vector<GameObject*>& v) {
                     // Emptied first because the loop appends; without this a second read would
                     // list the colliders twice.
                     m.m_mainColliders.clear();
                     for (auto* go : v) m.m_mainColliders.push_back(Need<Engine::Collider2D>(go, "collider"));
                 })
        .Ref("tutorialArrowPosition", [](BuildingModule& m, GameObject* go) { m.m_tutorialArrowPosition = go; })
        .Text("buildingId", "", [](BuildingModule& m, const std::string& v) { m.m_buildingId = v; })
        .Ref("placementPanel", [](BuildingModule& m, GameObject* go) { m.placementPanel = go; })
        .Ref("openButton", [](BuildingModule& m, GameObject* go) { m.openButton = go; })
        .Ref("reopenButton", [](BuildingModule& m, GameObject* go) { m.reopenButton = go; })
        .Ref("evolvingParent", [](BuildingModule& m, GameObject* go) { m.evolvingParent = go; })
        .Ref("boostEffect", [](BuildingModule& m, GameObject* go) { m.m_boostEffect = go; })
        .Ref("effectAuraDetector", [](BuildingModule& m, GameObject* go) {
            m.m_effectAuraDetector = Need<ParksSystem::EffectAuraDetector>(go, "EffectAuraDetector");
        });
    // Building and module are separate references, so the two components may sit on different
    // objects.
    Register<RideQueueProvider>("RideQueueProvider")
        .Ref("building", [](RideQueueProvider& p, GameObject* go) { p.m_building = Need<Building>(go, "Building"); })
        .Ref("module", [](RideQueueProvider& p, GameObject* go) { p.m_module = Need<BuildingModule>(go, "BuildingModule"); });
}

}  // namespace Bustlefield::ParkBuildings
