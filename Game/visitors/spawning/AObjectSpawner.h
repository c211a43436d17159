#pragma once
// The generic grouped spawner: after the park's buildings are placed it takes
// objects from the object pool on a timer (delay + uniform(0, spread)), in
// groups of m_spawnGroup separated by a cooldown, up to a population counted
// as the children of one container object, and mixes the first few objects of
// every group from the special templates.
//
// Each physics step: nothing before AllParkBuildingsPlaced; a running
// cooldown only counts down; otherwise the timer counts down and every
// elapsed interval spawns one object. A failed spawn (cap reached, spawning
// off) still consumes its interval and ends the step.
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Time.h"
#include "Game/core/log/BFTLogger.h"
#include "Game/events/parks/ParkEvents.h"
#include "Game/platform_bridge/GlobalDate.h"
#include "VEventManager/EventManager.h"
#include "VEventManager/Subscriptions.h"
#include "VModules/ObjectManager/ObjectPool.h"

namespace Bustlefield::Visitors {

// One object template a spawner takes from the pool, held loaded for the
// spawner's life (the pool keys its collections by the template object).
class SpawnTemplate {
public:
    SpawnTemplate() = default;
    explicit SpawnTemplate(std::string address) : m_address(std::move(address)) {}
    SpawnTemplate(std::string address, VModules::ObjectManager::ObjectPool::Template prefab)
        : m_address(std::move(address)), m_prefab(std::move(prefab)) {}
    ~SpawnTemplate() { Release(); }
    SpawnTemplate(const SpawnTemplate&) = delete;
    SpawnTemplate& operator=(const SpawnTemplate&) = delete;
    SpawnTemplate(SpawnTemplate&& o) noexcept { *this = std::move(o); }
    SpawnTemplate& operator=(SpawnTemplate&& o) noexcept {
        if (this != &o) {
            Release();
            m_address = std::move(o.m_address);
            m_prefab = std::move(o.m_prefab);
            m_handle = std::move(o.m_handle);
            m_held = o.m_held;
            o.m_held = false;
        }
        return *this;
    }

    const std::string& address() const { return m_address; }
    // The template, loaded from the catalogue on first use; null (logged) when there is none.
    const VModules::ObjectManager::ObjectPool::Template& Get() {
        if (!m_prefab && !m_address.empty() && !m_tried) {
            m_tried = true;
            m_prefab = Engine::Assets::LoadNow<Engine::Assets::Prefab>(m_address, &m_handle);
            if (m_prefab) m_held = true;
            else {
                BFTLogger::LogError("No spawn template at \"" + m_address + "\"", "Configs");
            }
        }
        return m_prefab;
    }
    bool operator==(const SpawnTemplate& o) const { return m_address == o.m_address && m_prefab == o.m_prefab; }

private:
    void Release() {
        if (m_held) Engine::Assets::Catalogue::Release(m_handle);
        m_held = false;
    }
    std::string m_address;
    VModules::ObjectManager::ObjectPool::Template m_prefab;
    Engine::Assets::AsyncOperationHandle m_handle;
    bool m_held = false;
    bool m_tried = false;
};

template <class T>
class AObjectSpawner : public Engine::Behaviour {
public:
    // ---- template values ----
    Engine::Ref<Engine::GameObject> m_parentContainer;
    SpawnTemplate m_object;
    bool hasUseOtherObjects = false;
    std::vector<SpawnTemplate> m_objects;
    float m_spawnDelay = 0.08f;
    float m_spawnSpread = 0;
    int m_spawnGroup = 5;
    float m_spawnGroupDelay = 3;
    int m_maxPopulation = 1800;
    Engine::Vector3 m_randomPos;
    Engine::Vector3 m_initialSpeed;
    Engine::Vector3 m_randomSpeed;

    // ---- the running schedule ----
    float SpawnTimer = 0;
    float SpawnGroupCooldown = 0;
    int SpawnedGroupObjects = 0;
    bool m_allBuildingsPlaced = false;
    bool m_canSpawn = true;
    bool m_spawnImmediately = false;
    int currSpecialVisitorCount = 0;
    // The index in m_objects of a special template to use first (a kind
    // recruited during play), or -1.
    int mustCreatSpecialVisitor = -1;

    void Awake() override { OnCreation(); }

    void OnEnable() override {
        m_subscriptions.Listen<GameEvents::ParkInitialised>(this, &AObjectSpawner::OnParkInitialised);
        m_subscriptions.Listen<GameEvents::ParkUninitialised>(this, &AObjectSpawner::OnParkUninitialised);
        m_subscriptions.Listen<GameEvents::ParkStoppedEvent>(this, &AObjectSpawner::OnParkStopped);
        m_subscriptions.Listen<GameEvents::AllParkBuildingsPlaced>(this, &AObjectSpawner::OnAllPlaced);
    }
    void OnDisable() override {
        m_subscriptions.Clear();
    }

    void FixedUpdate() override { Step(Engine::Time::fixedDeltaTime()); }

    // One physics step of the schedule.
    void Step(float dt) {
        if (!m_allBuildingsPlaced) return;
        if (SpawnGroupCooldown > 0) {
            SpawnGroupCooldown -= dt;
            return;
        }
        SpawnTimer -= dt;
        while (SpawnTimer <= 0) {
            if (!m_spawnImmediately) SpawnTimer += GetSpawnTime();
            if (!Spawn()) return;
            ++SpawnedGroupObjects;
            if (SpawnedGroupObjects == m_spawnGroup) {
                OnGroupSpawned();
                SpawnGroupCooldown = m_spawnGroupDelay;
                SpawnedGroupObjects = 0;
                currSpecialVisitorCount = 0;
                return;
            }
        }
    }

    // Refused (logged, nothing changes) when the delay does not exceed the spread.
    void SetSpawnDelay(float delay, float spread) {
        if (delay - spread <= 0) {
            BFTLogger::LogError("Spawn delay is too low", "Configs");
            return;
        }
        m_spawnDelay = delay;
        m_spawnSpread = spread;
        SpawnTimer = GetSpawnTime();
    }
    float GetSpawnTime() const { return m_spawnDelay + Engine::Random::Range(0.0f, m_spawnSpread); }

    // The special objects of each group: a share of the group given by the
    // remote tuning (percent), at least one.
    static int SpecialQuota(float specialVisitorPercent, int group) {
        const int q = static_cast<int>(std::floor(static_cast<double>(specialVisitorPercent) * group / 100.0));
        return q < 2 ? 1 : q;
    }

    // The population: the container's children.
    int Population() const {
        auto* container = m_parentContainer.Get();
        return container ? container->transform()->childCount() : 0;
    }

    virtual T* Spawn() {
        if (!m_canSpawn || Population() >= m_maxPopulation) return nullptr;
        const Engine::Vector3 origin = transform()->position();
        const Engine::Vector3 position{origin.x + Engine::Random::Range(-m_randomPos.x, m_randomPos.x),
                                       origin.y + Engine::Random::Range(-m_randomPos.y, m_randomPos.y),
                                       origin.z + Engine::Random::Range(-m_randomPos.z, m_randomPos.z)};
        const Engine::Vector3 velocity{m_initialSpeed.x + Engine::Random::Range(-m_randomSpeed.x, m_randomSpeed.x),
                                       m_initialSpeed.y + Engine::Random::Range(-m_randomSpeed.y, m_randomSpeed.y),
                                       m_initialSpeed.z + Engine::Random::Range(-m_randomSpeed.z, m_randomSpeed.z)};
        const int quota = SpecialQuota(Qn::GlobalDate::checkNetData.specialVisitor, m_spawnGroup);
        SpawnTemplate* chosen = &m_object;
        if (!m_objects.empty() && hasUseOtherObjects && currSpecialVisitorCount < quota) {
            const bool first = mustCreatSpecialVisitor >= 0 && mustCreatSpecialVisitor < static_cast<int>(m_objects.size());
            const int index = first ? mustCreatSpecialVisitor : Engine::Random::Range(0, static_cast<int>(m_objects.size()));
            chosen = &m_objects[static_cast<size_t>(index)];
            ++currSpecialVisitorCount;
        }
        auto* container = m_parentContainer.Get();
        T* instance = VModules::ObjectManager::ObjectPool::Get<T>(
            chosen->Get(), container ? container->transform() : nullptr, false,
            [this](Engine::GameObject* made) { PrepareNew(made); });
        if (instance) SetValues(instance, position, 0.0f, velocity);
        if (currSpecialVisitorCount >= quota && mustCreatSpecialVisitor >= 0) mustCreatSpecialVisitor = -1;
        return instance;
    }

    virtual void SetValues(T* newObject, Engine::Vector3 position, float rotation, Engine::Vector3 velocity) = 0;

protected:
    // Creation: the first interval.
    virtual void OnCreation() {
        SpawnTimer = GetSpawnTime();
        m_spawnImmediately = false;
    }
    // A copy the pool has just made, before its creation hook (injection goes here).
    virtual void PrepareNew(Engine::GameObject* /*made*/) {}
    virtual void OnGroupSpawned() {}

    void OnParkInitialised(const GameEvents::ParkInitialised&) { m_canSpawn = true; }
    void OnParkUninitialised(const GameEvents::ParkUninitialised&) {
        m_canSpawn = false;
        if (!hasUseOtherObjects && m_object.Get())
            VModules::ObjectManager::ObjectPool::PurgeCollection(VModules::ObjectManager::ObjectPool::TemplateId(m_object.Get()));
    }
    void OnParkStopped(const GameEvents::ParkStoppedEvent&) { m_canSpawn = false; }
    void OnAllPlaced(const GameEvents::AllParkBuildingsPlaced&) { m_allBuildingsPlaced = true; }
    VEventManager::Subscriptions m_subscriptions;
};

}  // namespace Bustlefield::Visitors
