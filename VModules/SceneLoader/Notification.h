#pragma once
// A static multicast notification. Adding and removing a listener swap the
// list atomically, so a listener may come or go from any thread while a raise
// works on the list it started with.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace VModules::SceneLoader {

template <class... Args>
class Notification {
public:
    using Fn = std::function<void(Args...)>;
    struct Listener {
        const void* owner;
        std::string tag;
        Fn fn;
    };
    using List = std::vector<Listener>;

    Notification() : m_list(std::make_shared<const List>()) {}

    void Add(const void* owner, std::string tag, Fn fn) {
        auto current = m_list.load();
        while (true) {
            auto next = std::make_shared<List>(*current);
            next->push_back(Listener{owner, tag, fn});
            std::shared_ptr<const List> desired = std::move(next);
            if (m_list.compare_exchange_weak(current, desired)) return;
        }
    }
    void Remove(const void* owner, const std::string& tag) {
        auto current = m_list.load();
        while (true) {
            auto next = std::make_shared<List>(*current);
            for (auto it = next->begin(); it != next->end(); ++it)
                if (it->owner == owner && it->tag == tag) {
                    next->erase(it);
                    break;
                }
            std::shared_ptr<const List> desired = std::move(next);
            if (m_list.compare_exchange_weak(current, desired)) return;
        }
    }
    void Invoke(Args... args) const {
        auto list = m_list.load();
        for (const auto& l : *list) l.fn(args...);
    }
    size_t size() const { return m_list.load()->size(); }
    void Clear() { m_list.store(std::make_shared<const List>()); }

private:
    std::atomic<std::shared_ptr<const List>> m_list;
};

}  // namespace VModules::SceneLoader
