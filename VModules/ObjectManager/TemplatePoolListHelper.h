/*
 * Pairs a template with a list of handles: GetNewInstance takes a component from ObjectPool and
 * lists it, and RecycleInstance or RecycleAllInstances gives listed ones back. The record is
 * itself a pooled plain object, so RecycleMe leads to OnBeforeRecycle, which returns whatever is
 * still listed. Recycling also drops the template, so RegisterTemplate has to come before
 * GetNewInstance on each new use.
 */
#pragma once
// A poolable record of the instances taken from the object pool for one
// template, so that they can be returned together.
#include <algorithm>
#include <memory>
#include <vector>

#include "Engine/Core/Ref.h"
#include "VModules/ObjectManager/ObjectPool.h"

namespace VModules::ObjectManager {

template <class T>
class TemplatePoolListHelper : public IPoolableObject {
public:
    explicit TemplatePoolListHelper(size_t capacity = 0) { m_instances.reserve(capacity); }

    const std::vector<Engine::Ref<T>>& Instances() const { return m_instances; }

    void RegisterTemplate(ObjectPool::Template templateObject) { m_template = std::move(templateObject); }
    bool HasTemplate() const { return static_cast<bool>(m_template); }

    T* GetNewInstance(Engine::Transform* parent = nullptr, bool worldPositionStays = false) {
        T* instance = ObjectPool::Get<T>(m_template, parent, worldPositionStays);
        if (instance) m_instances.emplace_back(instance);
        return instance;
    }
    bool RecycleInstance(T* instance) {
        auto it = std::find_if(m_instances.begin(), m_instances.end(), [&](const auto& r) { return r.Get() == instance; });
        // Null, or an instance not listed here, gives false without reaching the pool.
        if (!instance || it == m_instances.end()) return false;
        m_instances.erase(it);
        ObjectPool::Recycle(static_cast<PoolableBehaviour*>(instance));
        return true;
    }
    void RecycleAllInstances() {
        for (const auto& r : m_instances) ObjectPool::Recycle(static_cast<PoolableBehaviour*>(r.Get()));
        m_instances.clear();
    }
    // Only forgets the instances: they stay handed out in the pool, and this record can no longer
    // return them.
    void Clear() { m_instances.clear(); }
    // Returns this record to the plain-object pool.
    void RecycleMe() { ObjectPool::Recycle(static_cast<IPoolableObject*>(this)); }

    void OnCreated() override {}
    void OnInstantiated() override {}
    void OnBeforeRecycle() override {
        m_template.reset();
        RecycleAllInstances();
    }
    void OnAfterRecycle() override {}

private:
    ObjectPool::Template m_template;
    std::vector<Engine::Ref<T>> m_instances;
};

}  // namespace VModules::ObjectManager
