#pragma once
// Keeps a copy of every event of class E raised on the game's bus while it
// lives, in raise order, and stops listening when it goes. With a trace, each
// event also appends `name` to it, so a test can read the order across classes.
//   TestSupport::EventRecorder<BuildingUpgraded> upgraded;
//   ...
//   ASSERT_EQ(upgraded.size(), 1u);
#include <string>
#include <vector>

#include "VEventManager/EventManager.h"

namespace TestSupport {

template <class E>
class EventRecorder {
public:
    explicit EventRecorder(std::vector<std::string>* trace = nullptr, std::string name = {}) {
        Bus().AddListener(VEventManager::EventDelegate<E>::Bind(this, kTag, [this, trace, name](E& e) {
            events.push_back(e);
            if (trace) trace->push_back(name);
        }));
    }
    // The bus ignores a delegate without a function, so the key is handed over with a no-op one.
    ~EventRecorder() { Bus().RemoveListener(VEventManager::EventDelegate<E>::Bind(this, kTag, [](E&) {})); }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    size_t size() const { return events.size(); }

    std::vector<E> events;

private:
    static constexpr const char* kTag = "EventRecorder";
    static VEventManager::EventManager& Bus() { return VEventManager::EventManager::Instance(); }
};

}  // namespace TestSupport
