#pragma once
// The entrance spawner of visitors: the grouped spawner with the special
// visitor kinds the player has unlocked (the first of each group, or a kind
// just recruited), the park's starting mood on every new visitor, the level
// manager told of the population after each attempt, and a cap of 2000
// visitors. While the developers' switch DEBUG_VISITOR_SPAWN is on (the cheat
// menu's visitors page) it adds one visitor each physics step, within the cap;
// in a developer build a modifier with V adds one. DebugVisitorSpawner spawns
// only on the switch, one visitor each physics step.
#include <string>
#include <vector>

#include "Engine/DI/Container.h"
#include "Game/core/faces/IVisitorGroupSchedule.h"
#include "Game/visitors/body/VisitorGeneric.h"
#include "Game/visitors/mood/MoodAffector.h"
#include "Game/visitors/spawning/AObjectSpawner.h"
#include "VEventManager/Subscriptions.h"
#include "Game/events/screens/HandBookEvents.h"

namespace Bustlefield::Progress { class IPlayerService; }
namespace Bustlefield::ParksSystem { class ParkLevelManager; class IParksManager; struct SetupLevelParkEvent; }
namespace GameEvents { struct RecruitmentNewVisitorEvent; }

namespace Bustlefield::Visitors {

class VisitorsSpawnState;

// One special kind the spawner may mix in: its handbook id and its template.
struct SpecialVisitorData {
    std::string m_id;
    SpawnTemplate m_visiotr;
};

class VisitorSpawner : public AObjectSpawner<VisitorGeneric>,
                       public IVisitorGroupSchedule,
                       public Engine::DI::Injectable<VisitorSpawner> {
public:
    // The entrance never holds more than this many visitors, whatever the template says.
    static constexpr int kMaxPopulation = 2000;
    // Spawned only while the remote tuning flag allows it.
    static constexpr const char* kRemoteGatedVisitor = "Pimrofan";
    // Bought, never recruited through the handbook.
    static constexpr const char* kVipVisitorId = "VipVisitor";

    ~VisitorSpawner() override;

    void Construct(Config* config, ParksSystem::ParkLevelManager* parkManager, ParksSystem::IParksManager* parksManager,
                   EmotionManager* emotionManager, Progress::IPlayerService* playerService,
                   Engine::DI::Container* container, VisitorsSpawnState* spawnState);

    void OnEnable() override;
    void OnDestroy() override;

    VisitorGeneric* Spawn() override;
    // The level's visitor count follows the crowd at every step and at the end
    // of every frame: visitors also leave between spawns (a removed ride
    // recycles its riders), and the park-full check must not read a stale count.
    void FixedUpdate() override;
    void LateUpdate() override;
    void SetValues(VisitorGeneric* newObject, Engine::Vector3 position, float rotation, Engine::Vector3 velocity) override;
    bool ParkFull(bool isDebug) const;
    virtual bool IsEntranceSpawner() const { return true; }
    virtual void OnSetupParkLevelEvent(const ParksSystem::SetupLevelParkEvent& e);
    void RecruitmentNewVisitor(const GameEvents::RecruitmentNewVisitorEvent& e);

    std::vector<SpecialVisitorData> m_specialVisitors;
    const MoodAffector* StartingMoodAffector() const { return m_startingMoodAffector ? &*m_startingMoodAffector : nullptr; }
    int GroupsSpawned() const { return m_groupsSpawned; }

    // ---- IVisitorGroupSchedule: the entrance bus drives by it and sets the group from its modules ----
    float GroupCooldown() const override { return SpawnGroupCooldown; }
    int SpawnedOfGroup() const override { return SpawnedGroupObjects; }
    void SetGroup(int size, float delaySeconds) override;

protected:
    // What the spawner's variants read of its injected services.
    Config* SpawnConfig() const { return m_config; }
    Progress::IPlayerService* PlayerService() const { return m_playerService; }
    VisitorsSpawnState* SpawnState() const { return m_spawnState; }
    void OnCreation() override;
    void PrepareNew(Engine::GameObject* made) override;
    void OnGroupSpawned() override;

private:
    void BuildStartingMoodAffector();
    void AppendSpecial(SpecialVisitorData& entry);
    bool HasObject(const std::string& address) const;

    Config* m_config = nullptr;
    ParksSystem::ParkLevelManager* m_parkManager = nullptr;
    ParksSystem::IParksManager* m_parksManager = nullptr;
    EmotionManager* m_emotionManager = nullptr;
    Progress::IPlayerService* m_playerService = nullptr;
    Engine::DI::Container* m_container = nullptr;
    VisitorsSpawnState* m_spawnState = nullptr;
    std::optional<MoodAffector> m_startingMoodAffector;
    bool m_injected = false;
    bool m_createPending = false;
    bool m_created = false;
    int m_groupsSpawned = 0;
    VEventManager::Subscriptions m_spawnerSubscriptions;
};

class DebugVisitorSpawner : public VisitorSpawner {
public:
    void FixedUpdate() override;
};

}  // namespace Bustlefield::Visitors
