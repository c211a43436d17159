#pragma once
// A weak handle to a scene object or component: reads empty once the object
// has been destroyed, the way game code expects a destroyed object to be null.
#include <memory>

namespace Engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // From a live object (GameObject or Component, both shared-from-this).
    Ref(T* p) {
        if (p) m_ptr = std::static_pointer_cast<T>(const_cast<std::remove_const_t<T>*>(p)->shared_from_this());
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : m_ptr(o.Weak()) {}

    T* Get() const {
        auto p = m_ptr.lock();
        return p ? p.get() : nullptr;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return !m_ptr.expired(); }
    bool operator==(std::nullptr_t) const { return m_ptr.expired(); }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { m_ptr.reset(); }
    std::weak_ptr<T> Weak() const { return m_ptr; }

private:
    std::weak_ptr<T> m_ptr;
};

}  // namespace Engine
