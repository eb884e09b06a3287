/*
 * Serves a request by rounding its size up, then taking the last block released in that rounded
 * size or, when there is none, cutting a new one from the current chunk. Release rounds the same
 * way, so a block returns to the list its size is served from. The mutex is taken in Allocate and
 * Release only; the helpers that touch lists and chunks rely on it being held.
 */
#include "data/base/entityArena.h"

#include <algorithm>
#include <new>
#include <sys/mman.h>

// --- TviewerEntityPool --------------------------------------------------------------------

TviewerEntityPool::~TviewerEntityPool() {
    for (void* chunk : chunks_)
        munmap(chunk, chunkSize);
}

void* TviewerEntityPool::Allocate(std::size_t size) {
    size = Rounded(size);
    // Carve relies on this limit: it opens at most one new chunk and does not check the fit again.
    if (size > chunkSize)
        throw std::bad_alloc();
    const std::lock_guard lock(mutex_);
    if (FreeBlock*& head = FreeList(size)) {
        FreeBlock* block = head;
        head = block->next;
        return block;
    }
    return Carve(size);
}

void TviewerEntityPool::Release(void* block, std::size_t size) noexcept {
    if (!block)
        return;
    const std::lock_guard lock(mutex_);
    FreeBlock*& head = FreeList(Rounded(size));
    // The link is written into the freed block itself, over the object's first bytes.
    head = new (block) FreeBlock{head};
}

std::size_t TviewerEntityPool::Rounded(std::size_t size) {
    // With a granule of 16 and 8-byte pointers, 1 becomes 16 and 40 becomes 48.
    return (std::max(size, sizeof(FreeBlock)) + granule - 1) / granule * granule;
}

TviewerEntityPool::FreeBlock*& TviewerEntityPool::FreeList(std::size_t rounded) {
    if (rounded <= indexedSizes)
        return indexedFreeLists_[rounded / granule];
    // The first Allocate of a size inserts its empty list, so a Release with the same size finds
    // the entry there.
    return largeFreeLists_[rounded];
}

void* TviewerEntityPool::Carve(std::size_t size) {
    // Before the first chunk both pointers are null, so the room is 0 and a chunk is mapped.
    if (std::size_t(end_ - next_) < size)
        NewChunk(); // the rest of the old chunk stays unused: less than one object
    void* block = next_;
    next_ += size;
    return block;
}

void TviewerEntityPool::NewChunk() {
    void* chunk =
        mmap(nullptr, chunkSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (chunk == MAP_FAILED)
        throw std::bad_alloc();
    // A hint: without transparent huge pages the chunk is backed by normal pages.
    madvise(chunk, chunkSize, MADV_HUGEPAGE);
    chunks_.push_back(chunk);
    next_ = static_cast<char*>(chunk);
    end_ = next_ + chunkSize;
}

// --- TviewerEntityArena -------------------------------------------------------------------

#if defined(__SANITIZE_ADDRESS__)
#define VIEWER_ARENA_BYPASSED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VIEWER_ARENA_BYPASSED 1
#endif
#endif

namespace TviewerEntityArena {

#ifndef VIEWER_ARENA_BYPASSED

namespace {
TviewerEntityPool& ThePool() {
    // Initialised once, even when several threads make the first request together.
    static TviewerEntityPool* const pool = new TviewerEntityPool;
    return *pool;
}
} // namespace

void* Allocate(std::size_t size) {
    return ThePool().Allocate(size);
}
void Release(void* block, std::size_t size) noexcept {
    ThePool().Release(block, size);
}

#else

void* Allocate(std::size_t size) {
    return ::operator new(size);
}
void Release(void* block, std::size_t size) noexcept {
    ::operator delete(block, size);
}

#endif

} // namespace TviewerEntityArena
