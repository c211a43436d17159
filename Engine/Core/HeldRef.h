#pragma once
// A weak handle with the plain pointer beside it, for a part that a pass
// reads for thousands of objects each step. It reads empty once the object
// has been destroyed, as Engine::Ref does, but a live handle vouches for the
// pointer: Get() reads the handle's count and takes no lock, so it neither
// writes the object's counts nor holds back the reads after it (objects die
// on the main thread only, so none dies between the test and the use).
//
//     Engine::HeldRef<Engine::SpriteRenderer> arrow = renderer;
//     if (auto* r = arrow.Get()) r->SetColor(red);   // null once it is gone
#include <cstddef>

#include "Engine/Core/Ref.h"

namespace Engine {

template <class T>
class HeldRef {
public:
    HeldRef() = default;
    HeldRef(std::nullptr_t) {}
    // From a live object (or null).
    HeldRef(T* p) : m_raw(p), m_ref(p) {}

    T* Get() const { return m_ref ? m_raw : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return static_cast<bool>(m_ref); }
    bool operator==(std::nullptr_t) const { return !m_ref; }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() {
        m_ref.Reset();
        m_raw = nullptr;
    }

private:
    T* m_raw = nullptr;
    Ref<T> m_ref;
};

}  // namespace Engine
