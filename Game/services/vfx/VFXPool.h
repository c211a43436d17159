#pragma once
// Visual effects reused instead of being made for every play. An effect name
// is the address of the effect's object template; callers play an effect at
// an anchor object named after the template it shows. Free instances wait,
// hidden, inside an inactive holder object per name.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Assets/Catalogue.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Ref.h"

namespace Bustlefield::VFX {

class VFXPool : public Engine::Behaviour {
public:
    // Factor on the particle system's duration before an automatic return.
    static constexpr float AutoRecycleDurationFactor = 1.1f;

    // The pool; made on first use as a persistent object named "VFXPool".
    static VFXPool* Instance();

    // A free instance of the effect, or a new one from its template (not on
    // the free list while in use); null when the name has no template.
    // The parent is not used.
    Engine::GameObject* Get(const std::string& vfxName, Engine::Transform* vfxParent = nullptr);
    // An instance placed under the parent at local position zero and scale one
    // and activated; null without a parent or without an instance.
    Engine::GameObject* PlayEffect(const std::string& vfxName, Engine::Transform* vfxParent);
    // The same placement (no parent: the scene root), then plays the instance's
    // particle system and returns the instance to the free list after the
    // system's duration x 1.1 (autoRecycle) or after durationTime seconds of game time.
    void PlayVFX(const std::string& vfxName, Engine::Transform* vfxParent, bool autoRecycle, float durationTime);
    // Takes back an instance obtained with PlayEffect.
    void RecycleEffect(const std::string& vfxName, Engine::GameObject* vfx);

    // What the pool holds (diagnostics and tests).
    size_t FreeCount(const std::string& vfxName) const;
    std::vector<Engine::GameObject*> FreeInstances(const std::string& vfxName) const;
    Engine::GameObject* Holder(const std::string& vfxName) const;

private:
    Engine::GameObject* EnsureHolder(const std::string& vfxName);
    std::shared_ptr<const Engine::Assets::Prefab> Template(const std::string& vfxName);
    Engine::GameObject* Place(const std::string& vfxName, Engine::Transform* vfxParent);
    void ReturnToFreeList(const std::string& vfxName, Engine::GameObject* vfx);
    Engine::Routine ReturnAfter(std::string vfxName, Engine::Ref<Engine::GameObject> vfx, float seconds);

    std::map<std::string, Engine::Ref<Engine::GameObject>> vfxObjList;
    std::map<std::string, std::vector<Engine::Ref<Engine::GameObject>>> vfxDic;
    // Templates stay loaded for the run once found, as built-in resources do.
    std::map<std::string, std::shared_ptr<const Engine::Assets::Prefab>> m_templates;
    std::vector<Engine::Assets::AsyncOperationHandle> m_templateHandles;

    static inline Engine::Ref<VFXPool> s_instance;
};

// Plays the effect named like its own object, at its object, whenever enabled.
class VFXShow : public Engine::Behaviour {
public:
    void OnEnable() override;
};

}  // namespace Bustlefield::VFX
