#include "Engine/Core/PieceSlots.h"

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define BF_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define BF_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define BF_POISON(p, n) ((void)(p), (void)(n))
#define BF_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace Engine::PieceSlots {
namespace {
constexpr std::size_t kGranule = 16;     // every slot's size is a multiple of it (malloc's own alignment)
constexpr std::size_t kLine = 64;        // the most alignment a slot is given (a cache line)
constexpr std::size_t kMostSize = 16384;  // larger pieces are rare (a few managers): their own memory
// A size's first block is small (most sizes have a handful of pieces); each
// next one twice the last, up to a megabyte (a crowd's thousands).
constexpr std::size_t kFirstBlock = 16384;
constexpr std::size_t kMostBlock = std::size_t{1} << 20;
constexpr std::size_t kClasses = kMostSize / kGranule + 1;

struct FreeSlot {
    FreeSlot* next;
};

// The slots of one size and alignment: those given back, and the block they are cut from.
struct SlotClass {
    FreeSlot* free = nullptr;
    char* at = nullptr;
    char* end = nullptr;
    std::size_t nextBlock = kFirstBlock;
};

struct Block {
    void* memory;
    std::size_t bytes;
};

struct Store {
    std::mutex lock;
    std::vector<Block> blocks;
    std::size_t held = 0;
    // By size, one row for granule-aligned pieces and one for line-aligned.
    SlotClass classes[2][kClasses] = {};
};

// Never destroyed: a piece may be let go during static destruction.
Store& TheStore() {
    static auto* store = new Store();
    return *store;
}

std::size_t Rounded(std::size_t size) { return (size + kGranule - 1) / kGranule * kGranule; }
bool OwnMemory(std::size_t size, std::size_t align) { return size > kMostSize || align > kLine; }
std::size_t AlignClass(std::size_t align) { return align > kGranule ? 1 : 0; }
std::size_t SlotAlign(std::size_t align) { return align > kGranule ? kLine : kGranule; }

}  // namespace

void* Take(std::size_t size, std::size_t align) {
    if (OwnMemory(size, align)) return ::operator new(size, std::align_val_t{std::max(align, kGranule)});
    size = Rounded(size);
    Store& s = TheStore();
    std::lock_guard<std::mutex> guard(s.lock);
    SlotClass& c = s.classes[AlignClass(align)][size / kGranule];
    void* slot;
    if (c.free) {
        BF_UNPOISON(c.free, size);
        slot = c.free;
        c.free = c.free->next;
    } else {
        const std::size_t a = SlotAlign(align);
        auto start = (reinterpret_cast<std::uintptr_t>(c.at) + a - 1) & ~(a - 1);
        if (!c.at || start + size > reinterpret_cast<std::uintptr_t>(c.end)) {
            // What is left of the block is too small: a fresh block (the rest stays unused).
            const std::size_t bytes = c.nextBlock;
            c.nextBlock = std::min(bytes * 2, kMostBlock);
            char* block = static_cast<char*>(::operator new(bytes, std::align_val_t{kLine}));
            s.blocks.push_back({block, bytes});
            c.at = block;
            c.end = block + bytes;
            BF_POISON(block, bytes);
            start = reinterpret_cast<std::uintptr_t>(block);
        }
        slot = reinterpret_cast<void*>(start);
        c.at = reinterpret_cast<char*>(start + size);
        BF_UNPOISON(slot, size);
    }
    ++s.held;
    return slot;
}

void Give(void* slot, std::size_t size, std::size_t align) noexcept {
    if (!slot) return;
    if (OwnMemory(size, align)) {
        ::operator delete(slot, std::align_val_t{std::max(align, kGranule)});
        return;
    }
    size = Rounded(size);
    Store& s = TheStore();
    std::lock_guard<std::mutex> guard(s.lock);
    SlotClass& c = s.classes[AlignClass(align)][size / kGranule];
    auto* freed = static_cast<FreeSlot*>(slot);
    freed->next = c.free;
    c.free = freed;
    BF_POISON(slot, size);
    --s.held;
}

std::size_t Held() {
    Store& s = TheStore();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.held;
}

std::size_t BlockBytes() {
    Store& s = TheStore();
    std::lock_guard<std::mutex> guard(s.lock);
    std::size_t bytes = 0;
    for (const Block& b : s.blocks) bytes += b.bytes;
    return bytes;
}

void ReleaseIfEmpty() {
    Store& s = TheStore();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.held != 0) return;
    for (const Block& b : s.blocks) {
        BF_UNPOISON(b.memory, b.bytes);
        ::operator delete(b.memory, std::align_val_t{kLine});
    }
    s.blocks.clear();
    for (auto& row : s.classes)
        for (auto& c : row) c = {};
}

}  // namespace Engine::PieceSlots
