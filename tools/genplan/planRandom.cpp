#include "planRandom.h"

int TGenRandom::Below(int bound) {
    const auto range = static_cast<std::uint64_t>(bound);
    // The largest multiple of range that the engine reaches; draws at or above it are redrawn.
    const std::uint64_t limit = engine_.max() - engine_.max() % range;
    std::uint64_t draw = engine_();
    while (draw >= limit)
        draw = engine_();
    return static_cast<int>(draw % range);
}
