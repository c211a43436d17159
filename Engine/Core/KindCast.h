#pragma once
// dynamic_cast<T*> of a component, answered from what the same cast gave the
// last component of the same dynamic type. Our types live in many shared
// libraries, so the runtime's cast compares type names with strcmp at every
// step of its walk; the interface's passes and the crowd's lookups ask it of
// every component on screen each frame. For one most-derived type the cast
// always lands at the same offset from the Component (or always fails), so
// the first answer for a type is the answer for every object of it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace Engine::KindCastDetail {

// Per target type and thread: dynamic type -> offset of the cast's result
// from the source pointer, or kNone. Open addressing on the type_info's
// address (one type may have several type_info objects across libraries:
// each gets its own slot with the same answer).
class Table {
public:
    static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
    static constexpr std::ptrdiff_t kUnknown = PTRDIFF_MIN + 1;

    std::ptrdiff_t Find(const std::type_info* type) const {
        if (!m_slots) return kUnknown;
        for (size_t i = Hash(type) & m_mask;; i = (i + 1) & m_mask) {
            const Slot& s = m_slots[i];
            if (s.type == type) return s.offset;
            if (!s.type) return kUnknown;
        }
    }
    void Add(const std::type_info* type, std::ptrdiff_t offset) {
        if ((m_used + 1) * 2 > m_mask + 1 || !m_slots) Grow();
        Place(type, offset);
        ++m_used;
    }

private:
    struct Slot {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
    };
    static size_t Hash(const std::type_info* type) {
        return static_cast<size_t>((reinterpret_cast<uintptr_t>(type) >> 3) * 0x9E3779B97F4A7C15ULL >> 32);
    }
    void Place(const std::type_info* type, std::ptrdiff_t offset) {
        for (size_t i = Hash(type) & m_mask;; i = (i + 1) & m_mask)
            if (!m_slots[i].type) {
                m_slots[i] = {type, offset};
                return;
            }
    }
    void Grow() {
        const size_t size = m_slots ? (m_mask + 1) * 2 : 32;
        auto old = std::move(m_slots);
        const size_t oldSize = old ? m_mask + 1 : 0;
        m_slots = std::make_unique<Slot[]>(size);
        m_mask = size - 1;
        for (size_t i = 0; i < oldSize; ++i)
            if (old[i].type) Place(old[i].type, old[i].offset);
    }

    std::unique_ptr<Slot[]> m_slots;
    size_t m_mask = 0;
    size_t m_used = 0;
};

template <class T, class From>
Table& TableFor() {
    static thread_local Table table;
    return table;
}

}  // namespace Engine::KindCastDetail

namespace Engine {

// The same answer as dynamic_cast<T*>(from), for a polymorphic From.
template <class T, class From>
T* KindCast(From* from) {
    static_assert(std::is_polymorphic_v<From>);
    if constexpr (std::is_base_of_v<T, From>) {
        return from;
    } else {
        if (!from) return nullptr;
        using Detail = KindCastDetail::Table;
        const std::type_info* type = &typeid(*from);
        auto& table = KindCastDetail::TableFor<std::remove_cv_t<T>, std::remove_cv_t<From>>();
        std::ptrdiff_t offset = table.Find(type);
        if (offset == Detail::kUnknown) {
            T* cast = dynamic_cast<T*>(from);
            offset = cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(from) : Detail::kNone;
            table.Add(type, offset);
            return cast;
        }
        if (offset == Detail::kNone) return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<char*>(const_cast<std::remove_cv_t<From>*>(from)) + offset);
    }
}

// GetComponent<T>() of an object through the kept casts: the first live
// component of the kind, in the object's order. For the passes that ask
// several kinds of every object in turn (the object's own one kept answer
// would flip between them).
template <class T, class Object>
T* FirstComponentOf(const Object* object) {
    for (const auto& c : object->components())
        if (!c->IsDestroyed())
            if (auto* t = KindCast<T>(c.get())) return t;
    return nullptr;
}

}  // namespace Engine
