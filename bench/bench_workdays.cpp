// Working-day arithmetic as transport and lay times and due-date formulas ask it: periods of up
// to a year from instants spread over a year. Each call walks the working-day plan's states
// from its start, two per week spanned, so n calls cost O(n · weeks spanned): twice the calls,
// twice the time, whatever the instants.
#include "data/base/dataWorkdays.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

constexpr TDateTime FirstDay = 45299; // Monday, 8 January 2024

struct TWorkingDayCall {
    TDateTime start = 0;
    double period = 0;
};

// Starts anywhere in a year, periods of up to 260 working days (a year's worth).
std::vector<TWorkingDayCall> RandomCalls(int count) {
    std::mt19937 random(2024);
    std::uniform_real_distribution<double> start(FirstDay, FirstDay + 365);
    std::uniform_real_distribution<double> period(0, 260);
    std::vector<TWorkingDayCall> calls(static_cast<std::size_t>(count));
    std::generate(calls.begin(), calls.end(), [&] {
        return TWorkingDayCall{start(random), period(random)};
    });
    return calls;
}

void BM_AddSubtractBetweenOverAYear(benchmark::State& state) {
    const std::vector<TWorkingDayCall> calls = RandomCalls(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        double sum = 0;
        for (const TWorkingDayCall& call : calls) {
            const TDateTime end = AddTLTime(call.start, call.period);
            sum += SubtractTLTime(end, call.period) + TLTimeBetween(call.start, end);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_AddSubtractBetweenOverAYear)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
