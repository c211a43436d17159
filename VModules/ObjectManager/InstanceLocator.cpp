#include "VModules/ObjectManager/InstanceLocator.h"

#include <vector>

namespace VModules::ObjectManager {

IUniqueInstance* InstanceLocator::Find(std::type_index key) {
    auto it = uniqueInstances.find(key);
    if (it == uniqueInstances.end()) return nullptr;
    const Entry& e = it->second;
    // A component registered without a live object (destroyed with its scene)
    // is no instance any more.
    if (!e.owned && e.component == nullptr && dynamic_cast<Engine::Component*>(e.instance)) {
        uniqueInstances.erase(it);
        return nullptr;
    }
    return e.instance;
}

void InstanceLocator::Clear() {
    std::vector<IUniqueInstance*> live;
    for (auto& [key, e] : uniqueInstances)
        if (e.owned || e.component) live.push_back(e.instance);
    for (auto* i : live) i->OnDestroyed();
    uniqueInstances.clear();
    uniqueInstancesTemplates.clear();
}

}  // namespace VModules::ObjectManager
