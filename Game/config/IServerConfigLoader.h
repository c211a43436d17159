#pragma once
// A loader of the configuration from the maker's configuration service. Its
// notices are lists of callbacks that listeners join and leave by owner.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Bustlefield::Configs {

template <class... Args>
class Notice {
public:
    // One callback per owner: adding again replaces it.
    void Add(const void* owner, std::function<void(Args...)> callback) {
        Remove(owner);
        m_callbacks.emplace_back(owner, std::move(callback));
    }
    void Remove(const void* owner) {
        std::erase_if(m_callbacks, [owner](const auto& entry) { return entry.first == owner; });
    }
    bool Empty() const { return m_callbacks.empty(); }
    // Calls a snapshot, so that a callback may leave the notice while it runs.
    void Invoke(Args... args) const {
        auto snapshot = m_callbacks;
        for (auto& [owner, callback] : snapshot)
            if (callback) callback(args...);
    }

private:
    std::vector<std::pair<const void*, std::function<void(Args...)>>> m_callbacks;
};

class IServerConfigLoader {
public:
    virtual ~IServerConfigLoader() = default;
    virtual Notice<>& ConfigLoaded() = 0;
    virtual Notice<int64_t>& ErrorLoadingConfig() = 0;
    virtual Notice<bool>& ConfigClientIdResolvedOnClient() = 0;
    virtual void Load() = 0;
};

}  // namespace Bustlefield::Configs
