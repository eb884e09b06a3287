#pragma once
// Memory for the processes of a plan (operations, orders, purchases, ...). A plan of 100,000
// operations allocates a few hundred megabytes of process objects at once when it loads, and on
// a fresh heap each 4 KB page of them costs a page fault, a large share of a first import's
// time. The process-wide arena takes its memory in large chunks that the kernel may back with
// huge pages (one fault per 2 MB) and keeps freed objects on a free list per size, so that the
// next plan of a session reuses them. Its memory goes back to the system only at exit.
//
// Under the address sanitizer the arena hands every request to the global operator new, so
// that use after free and leaks of processes are still found.

#include <array>
#include <cstddef>
#include <mutex>
#include <unordered_map>
#include <vector>

// Bump allocation from chunks, free lists by rounded size: O(1) per request. The sizes of the
// processes find their free list by index; only rare larger blocks look theirs up by hash. A
// mutex, because worker threads may create processes of their own.
class TviewerEntityPool {
public:
    static constexpr std::size_t chunkSize = 32u << 20; // a multiple of the 2 MB huge page

    TviewerEntityPool() = default;
    ~TviewerEntityPool();
    TviewerEntityPool(const TviewerEntityPool&) = delete;
    TviewerEntityPool& operator=(const TviewerEntityPool&) = delete;

    // A block of at least size bytes (at most chunkSize), aligned for any object.
    void* Allocate(std::size_t size);
    // Gives back a block of this pool, with the size it was allocated with.
    void Release(void* block, std::size_t size) noexcept;

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static constexpr std::size_t granule = alignof(std::max_align_t);
    static constexpr std::size_t indexedSizes = 4096; // covers every kind of process
    static std::size_t Rounded(std::size_t size);
    // The free list of blocks of a rounded size.
    FreeBlock*& FreeList(std::size_t rounded);
    void* Carve(std::size_t size);
    void NewChunk();

    std::mutex mutex_;
    std::array<FreeBlock*, indexedSizes / granule + 1> indexedFreeLists_{};
    std::unordered_map<std::size_t, FreeBlock*> largeFreeLists_;
    std::vector<void*> chunks_;
    char* next_ = nullptr;
    char* end_ = nullptr;
};

// The process-wide pool of the processes, never destroyed (processes of static lifetime may be
// freed after it would be).
namespace TviewerEntityArena {
void* Allocate(std::size_t size);
void Release(void* block, std::size_t size) noexcept;
} // namespace TviewerEntityArena

// The class-specific allocation of a class family whose objects live in the arena. Deleting
// through the base's virtual destructor passes the object's own size to the sized delete.
#define VIEWER_ALLOCATE_IN_ENTITY_ARENA                                                            \
    static void* operator new(std::size_t size) {                                                  \
        return TviewerEntityArena::Allocate(size);                                                 \
    }                                                                                              \
    static void operator delete(void* block, std::size_t size) noexcept {                          \
        TviewerEntityArena::Release(block, size);                                                  \
    }
