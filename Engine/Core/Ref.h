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
    // What `Get() == p` answers for a live object p, given p's own
    // weak_from_this(): told from the handle's owner alone, so a scan over
    // many handles neither takes hold of each (an atomic operation) nor reads
    // what each points at. A handle of p's owner is not expired while p lives.
    template <class U>
    bool RefersTo(const std::weak_ptr<U>& self) const {
        return !m_ptr.owner_before(self) && !self.owner_before(m_ptr);
    }
    void Reset() { m_ptr.reset(); }
    std::weak_ptr<T> Weak() const { return m_ptr; }

private:
    std::weak_ptr<T> m_ptr;
};

}  // namespace Engine
