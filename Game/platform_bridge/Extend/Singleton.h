#pragma once
// A plain (non-scene) singleton created on first use under a lock.
#include <memory>
#include <mutex>

#include "Game/platform_bridge/Extend/Log.h"

namespace Qn::Extend {

class ISingleton {
public:
    virtual ~ISingleton() = default;
    virtual void OnSingletonInit() = 0;
};

template <class T>
class Singleton : public ISingleton {
public:
    static T& Instance() {
        std::lock_guard lock(s_lock);
        if (!s_instance) {
            s_instance.reset(new T());
            s_instance->OnSingletonInit();
        }
        return *s_instance;
    }
    static bool Exists() {
        std::lock_guard lock(s_lock);
        return s_instance != nullptr;
    }
    // Forgets the instance; the next use creates a new one.
    virtual void Dispose() { Reset(); }
    static void Reset() {
        std::unique_ptr<T> old;
        {
            std::lock_guard lock(s_lock);
            old = std::move(s_instance);
        }
    }
    void OnSingletonInit() override {}

protected:
    Singleton() = default;

private:
    static inline std::unique_ptr<T> s_instance;
    static inline std::recursive_mutex s_lock;
};

}  // namespace Qn::Extend
