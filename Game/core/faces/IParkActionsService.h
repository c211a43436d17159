#pragma once
// The park-action counter as the reward catalogue reads it: how often each
// configured park action happened, the ladders of multipliers driven by those
// counts, and two callback lists (counts rebuilt from the save; one action
// counted live), and the park whose restricted actions count. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class IParkActionTarget;
namespace VModules::GameConfiguration::ConfigLoader {
class ParkActions;
class Multipliers;
}  // namespace VModules::GameConfiguration::ConfigLoader

namespace Bustlefield::Progression {

// Callbacks keyed by their owner, so that an owner can leave again.
template <class... Args>
class CallbackList {
public:
    void Add(const void* owner, std::function<void(Args...)> callback) { m_entries.emplace_back(owner, std::move(callback)); }
    void Remove(const void* owner) {
        std::erase_if(m_entries, [owner](const auto& e) { return e.first == owner; });
    }
    void Invoke(Args... args) const {
        auto copy = m_entries;  // a callback may add or remove others
        for (auto& [owner, callback] : copy)
            if (callback) callback(args...);
    }
    size_t size() const { return m_entries.size(); }

private:
    std::vector<std::pair<const void*, std::function<void(Args...)>>> m_entries;
};

// Something whose amounts a park-action multiplier rescales.
class IMultiplierable {
public:
    virtual ~IMultiplierable() = default;
    virtual void ApplyMultiplier(float factor) = 0;
};

// One multiplier ladder of a park action: entry k is the product of the
// configured factors 0..k, so entry n-1 is the factor after n performances.
class ParkActionMultiplier {
public:
    virtual ~ParkActionMultiplier() = default;
    std::string multiplierId;
    std::shared_ptr<std::vector<float>> listMultipliers = std::make_shared<std::vector<float>>();

    // The cumulative ladder of a configured list of factors.
    static std::shared_ptr<std::vector<float>> Cumulative(const std::vector<float>& factors) {
        auto list = std::make_shared<std::vector<float>>();
        float product = 1.0f;
        for (float f : factors) list->push_back(product *= f);
        return list;
    }
    virtual void Dispose() {
        if (listMultipliers) listMultipliers->clear();
        listMultipliers.reset();
    }
};

class IParkActionsService {
public:
    using ParkActionsRow = VModules::GameConfiguration::ConfigLoader::ParkActions;
    using MultipliersRow = VModules::GameConfiguration::ConfigLoader::Multipliers;

    virtual ~IParkActionsService() = default;
    // Every count has been rebuilt from the saved progress.
    virtual CallbackList<>& OnParkActionsProcessed() = 0;
    // A configured action happened and its count rose.
    virtual CallbackList<const ParkActionsRow&, IParkActionTarget*>& OnParkActionTriggered() = 0;
    // Park-action id -> count (every configured action has an entry).
    virtual const std::map<std::string, int32_t>& ParkActionsTimesTriggered() const = 0;
    // Multiplier id -> its row.
    virtual const std::map<std::string, const MultipliersRow*>& Multipliers() const = 0;
    // Park-action id -> one ladder per multipliers row naming the action, in sheet order.
    virtual const std::map<std::string, std::vector<std::shared_ptr<ParkActionMultiplier>>>& ParkActionMultipliers() const = 0;
    // Park-restricted park actions count only in this park from now on.
    virtual void SetCurrentPark(const std::string& parkId) = 0;
};

}  // namespace Bustlefield::Progression
