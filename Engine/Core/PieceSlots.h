#pragma once
// Where the scene's objects and components live. A crowd's passes read each
// walker's object, transforms and scripts every frame, walker after walker:
// pieces of one size are cut one after another from blocks of their own, in
// the order they are made, so a pass over the crowd's transforms (or its
// scripts) walks memory in order. The game's allocator already groups
// allocations by size, but mixes a piece with every string and list of that
// size and with the holes left by what went; these blocks hold scene pieces
// alone (the tests and the sanitized build, on the system's malloc, lay the
// scene out the same way).
//
// A slot given back is handed out again first to a piece of the same size
// and alignment (the last given back first). Blocks go back to the system
// once no slot is held, when ReleaseIfEmpty is called (the world's Reset).
// Safe from any thread: a piece's last owner may let it go elsewhere.
// Addresses feed no behaviour.
//
//   auto c = std::allocate_shared<Sprite>(PieceAllocator<Sprite>{});
#include <cstddef>
#include <new>
#include <utility>

namespace Engine {

namespace PieceSlots {
// A slot of at least `size` bytes aligned to `align`; a piece too large for
// the blocks, or aligned past a cache line, gets its own memory.
void* Take(std::size_t size, std::size_t align);
void Give(void* slot, std::size_t size, std::size_t align) noexcept;
// Slots handed out and not given back, and the bytes of the blocks held.
std::size_t Held();
std::size_t BlockBytes();
// The blocks back to the system when no slot is held (else nothing changes).
void ReleaseIfEmpty();
}  // namespace PieceSlots

// The allocator of a scene piece (std::allocate_shared, a shared_ptr's
// control block). It constructs in place itself, so a type may keep its
// constructor for its friends: GameObject befriends it.
template <class T>
struct PieceAllocator {
    using value_type = T;
    PieceAllocator() = default;
    template <class U>
    PieceAllocator(const PieceAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(PieceSlots::Take(n * sizeof(T), alignof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { PieceSlots::Give(p, n * sizeof(T), alignof(T)); }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    template <class U>
    void destroy(U* p) noexcept {
        p->~U();
    }
    template <class U>
    bool operator==(const PieceAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace Engine
