#pragma once
// Seeded pseudo-random numbers that come out the same on every platform and standard library:
// the engine std::mt19937_64 is fixed by the standard, the distributions of <random> are not,
// so the ranges are mapped here.

#include <cstdint>
#include <iterator>
#include <random>

class TGenRandom {
public:
    explicit TGenRandom(std::uint64_t seed) : engine_(seed) {}

    // 0 <= result < bound; bound must be positive. Unbiased: draws that would favour the low
    // values are rejected.
    int Below(int bound);
    // low <= result <= high.
    int Between(int low, int high) { return low + Below(high - low + 1); }
    // True in about percent of the calls.
    bool Chance(int percent) { return Below(100) < percent; }
    // One of the values, each as likely as the others; the values must not be empty.
    template <class Values> const auto& Pick(const Values& values) {
        return values[Below(static_cast<int>(std::size(values)))];
    }

private:
    std::mt19937_64 engine_;
};
