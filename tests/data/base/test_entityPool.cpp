// The pool that holds the processes of a plan: aligned blocks that never overlap, freed blocks
// reused for their own size only, and chunks taken as they fill.
#include "data/base/entityArena.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <set>

namespace {

TEST(EntityPool, BlocksAreAlignedAndApart) {
    TviewerEntityPool pool;
    std::set<std::uintptr_t> starts;
    std::uintptr_t last = 0;
    for (std::size_t size : {1u, 8u, 17u, 2288u, 1608u, 3u}) {
        const auto start = reinterpret_cast<std::uintptr_t>(pool.Allocate(size));
        EXPECT_EQ(start % alignof(std::max_align_t), 0u) << size;
        EXPECT_GE(start, last) << "bump allocation within a chunk";
        last = start + size;
        starts.insert(start);
    }
    EXPECT_EQ(starts.size(), 6u);
}

TEST(EntityPool, FreedBlocksServeTheirOwnSizeOnly) {
    TviewerEntityPool pool;
    void* operation = pool.Allocate(2288);
    void* order = pool.Allocate(1608);
    pool.Release(operation, 2288);
    EXPECT_NE(pool.Allocate(1608), operation) << "another size takes fresh memory";
    EXPECT_EQ(pool.Allocate(2288), operation) << "the same size reuses the freed block";
    pool.Release(order, 1608);
    pool.Release(nullptr, 1608);
    EXPECT_EQ(pool.Allocate(1615), order) << "sizes are rounded to the alignment";
}

// Small sizes find their free list by index, large ones by hash: both reuse a block for its
// own rounded size only, also at the border between them.
TEST(EntityPool, FreeListsOfSmallAndLargeSizesKeepApart) {
    for (std::size_t size : {16u, 4080u, 4096u, 4097u, 4112u, 100000u}) {
        SCOPED_TRACE(size);
        TviewerEntityPool pool;
        void* block = pool.Allocate(size);
        void* neighbour = pool.Allocate(size + 16);
        pool.Release(block, size);
        pool.Release(neighbour, size + 16);
        EXPECT_EQ(pool.Allocate(size), block);
        EXPECT_EQ(pool.Allocate(size + 16), neighbour);
        EXPECT_NE(pool.Allocate(size), block) << "a block serves once";
    }
}

TEST(EntityPool, TakesANewChunkWhenOneIsFull) {
    TviewerEntityPool pool;
    const std::size_t big = TviewerEntityPool::chunkSize / 2 + 64;
    auto* first = static_cast<char*>(pool.Allocate(big));
    auto* second = static_cast<char*>(pool.Allocate(big));
    EXPECT_TRUE(second >= first + big || second + big <= first);
    first[big - 1] = second[big - 1] = 'x'; // both blocks are writable to their end
    EXPECT_THROW(pool.Allocate(TviewerEntityPool::chunkSize + 1), std::bad_alloc);
}

} // namespace
