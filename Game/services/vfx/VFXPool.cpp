/*
 * Plays effects by name on instances that are used again. Place takes an instance from Get, which
 * prefers the name's free list and otherwise instantiates the cached template, then moves it to
 * its anchor and activates it. It comes back through ReturnToFreeList, either when the ReturnAfter
 * routine started by PlayVFX ends or when the caller hands it to RecycleEffect. An instance in use
 * is in no list here, so one that is destroyed with its anchor needs no clean-up.
 */
#include "Game/services/vfx/VFXPool.h"

#include <algorithm>

#include "Engine/Core/Routine.h"
#include "Engine/Render/ParticleSystem.h"
#include "Game/core/log/BFTLogger.h"

namespace Bustlefield::VFX {

namespace {
// The effect's own object is searched first, then its children, inactive ones included.
Engine::ParticleSystem* ParticlesOf(Engine::GameObject* vfx) {
    if (auto* p = vfx->GetComponent<Engine::ParticleSystem>()) return p;
    return vfx->GetComponentInChildren<Engine::ParticleSystem>(true);
}
}  // namespace

VFXPool* VFXPool::Instance() {
    // A destroyed pool counts as none, so the next call builds a new one with empty lists.
    if (auto* pool = s_instance.Get(); pool && !pool->IsDestroyed()) return pool;
    auto* go = Engine::GameObject::Create("VFXPool");
    Engine::GameObject::DontDestroyOnLoad(go);
    auto* pool = go->AddComponent<VFXPool>();
    s_instance = pool;
    return pool;
}

Engine::GameObject* VFXPool::EnsureHolder(const std::string& vfxName) {
    auto& holder = vfxObjList[vfxName];
    // A holder that is gone or about to go is replaced under the same key. It has to stay
    // inactive, since that is what hides the waiting instances.
    if (auto* go = holder.Get(); go && !go->IsPendingDestroy()) return go;
    auto* go = Engine::GameObject::Create(vfxName, transform());
    go->transform()->SetLocalPosition({0, 0, 0});
    go->SetActive(false);
    holder = go;
    return go;
}

std::shared_ptr<const Engine::Assets::Prefab> VFXPool::Template(const std::string& vfxName) {
    if (auto it = m_templates.find(vfxName); it != m_templates.end()) return it->second;
    Engine::Assets::AsyncOperationHandle handle;
    std::shared_ptr<const Engine::Assets::Prefab> prefab = Engine::Assets::LoadNow<Engine::Assets::Prefab>(vfxName, &handle);
    // A failure is not remembered: the next request for this name tries to load again and logs
    // again.
    if (!prefab) {
        BFTLogger::LogError("No effect template at \"" + vfxName + "\"", "VFXPool");
        return nullptr;
    }
    m_templateHandles.push_back(handle);
    m_templates.emplace(vfxName, prefab);
    return prefab;
}

Engine::GameObject* VFXPool::Get(const std::string& vfxName, Engine::Transform*) {
    if (auto it = vfxDic.find(vfxName); it != vfxDic.end()) {
        auto& list = it->second;
        // An instance destroyed while it waited is dropped, never handed out.
        while (!list.empty()) {
            // The instance that has waited longest goes out first. It is still active in itself,
            // while a newly made one is returned inactive; Place activates both.
            auto* vfx = list.front().Get();
            list.erase(list.begin());
            if (vfx && !vfx->IsPendingDestroy()) return vfx;
        }
    }
    auto* holder = EnsureHolder(vfxName);
    auto prefab = Template(vfxName);
    if (!prefab) return nullptr;
    auto* vfx = prefab->Instantiate(holder->transform());
    if (!vfx) return nullptr;
    vfx->SetActive(false);
    vfx->transform()->SetLocalPosition({0, 0, 0});
    vfx->transform()->SetLocalRotation(0);
    vfxDic[vfxName];  // the name's free list exists from now on
    return vfx;
}

Engine::GameObject* VFXPool::Place(const std::string& vfxName, Engine::Transform* vfxParent) {
    auto* vfx = Get(vfxName, vfxParent);
    if (!vfx) return nullptr;
    vfx->transform()->SetParent(vfxParent, false);
    vfx->transform()->SetLocalPosition({0, 0, 0});
    vfx->transform()->SetLocalScale({1, 1, 1});
    vfx->SetActive(true);
    return vfx;
}

Engine::GameObject* VFXPool::PlayEffect(const std::string& vfxName, Engine::Transform* vfxParent) {
    if (!vfxParent) return nullptr;
    return Place(vfxName, vfxParent);
}

void VFXPool::PlayVFX(const std::string& vfxName, Engine::Transform* vfxParent, bool autoRecycle, float durationTime) {
    auto* vfx = Place(vfxName, vfxParent);
    if (!vfx) return;
    auto* particles = ParticlesOf(vfx);
    if (particles) particles->Play();
    // A particle duration of 2 seconds with autoRecycle waits 2.2 seconds. Without a particle
    // system the automatic wait is 0, so such an effect needs autoRecycle off and its own
    // durationTime.
    float wait = autoRecycle ? (particles ? particles->main.duration * AutoRecycleDurationFactor : 0.f) : durationTime;
    StartCoroutine(ReturnAfter(vfxName, Engine::Ref<Engine::GameObject>(vfx), wait));
}

// The name is taken by value because the routine outlives the caller's string, and the Ref lets it
// notice an instance destroyed during the wait.
Engine::Routine VFXPool::ReturnAfter(std::string vfxName, Engine::Ref<Engine::GameObject> vfx, float seconds) {
    co_await Engine::Wait::Seconds(seconds);
    auto* go = vfx.Get();
    if (!go || go->IsPendingDestroy()) co_return;  // its anchor took it along
    ReturnToFreeList(vfxName, go);
}

void VFXPool::RecycleEffect(const std::string& vfxName, Engine::GameObject* vfx) {
    if (!vfx || vfx->IsDestroyed() || vfx->IsPendingDestroy()) return;
    ReturnToFreeList(vfxName, vfx);
}

void VFXPool::ReturnToFreeList(const std::string& vfxName, Engine::GameObject* vfx) {
    auto& list = vfxDic[vfxName];
    // A second return of the same instance would hand it out twice.
    if (std::any_of(list.begin(), list.end(), [vfx](const auto& r) { return r.Get() == vfx; })) return;
    list.emplace_back(vfx);
    // It stays active, hidden by its inactive holder, until the next play.
    vfx->transform()->SetParent(EnsureHolder(vfxName)->transform(), false);
}

// Instances destroyed while waiting still count until Get reaches and drops them; FreeInstances
// lists them too.
size_t VFXPool::FreeCount(const std::string& vfxName) const {
    auto it = vfxDic.find(vfxName);
    return it == vfxDic.end() ? 0 : it->second.size();
}

std::vector<Engine::GameObject*> VFXPool::FreeInstances(const std::string& vfxName) const {
    std::vector<Engine::GameObject*> out;
    if (auto it = vfxDic.find(vfxName); it != vfxDic.end())
        for (const auto& r : it->second) out.push_back(r.Get());
    return out;
}

Engine::GameObject* VFXPool::Holder(const std::string& vfxName) const {
    auto it = vfxObjList.find(vfxName);
    return it == vfxObjList.end() ? nullptr : it->second.Get();
}

// The object's name must be an effect address. The final 0 has no effect, because autoRecycle
// takes the time from the particle system.
void VFXShow::OnEnable() { VFXPool::Instance()->PlayVFX(gameObject()->name(), transform(), true, 0); }

}  // namespace Bustlefield::VFX
