// The status of resources at instants, as scheduling asks it: 1,000 resources, each with a
// year of its own shifts (day, two-shift and night-shift plans with pauses) and exceptions, and
// a factory calendar of holidays. Ascending queries per resource walk the cursors forward
// (amortised O(1) each); queries in random order re-seek by halving searches (O(log n) each).
// Both series should take about twice as long for twice the queries.
#include "benchPlant.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/config.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int ResourceCount = 1000;

// Day, two-shift and three-shift plans in turn.
const BenchPlant& ThePlant() {
    static const BenchPlant plant(ResourceCount, [](int index) { return index % 3 + 1; });
    return plant;
}

struct Query {
    int resource;
    TDateTime at;
};

// count queries spread evenly over the resources at random instants of the year; ascending
// puts each resource's queries in time order, one resource after the other.
std::vector<Query> Queries(int count, bool ascending) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> instant(BenchFirstDay, BenchFirstDay + BenchDays);
    std::vector<Query> queries(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index)
        queries[static_cast<std::size_t>(index)] = {index % ResourceCount, instant(random)};
    if (ascending)
        std::sort(queries.begin(), queries.end(), [](const Query& a, const Query& b) {
            return a.resource != b.resource ? a.resource < b.resource : a.at < b.at;
        });
    return queries;
}

void RunQueries(benchmark::State& state, bool ascending) {
    const BenchPlant& plant = ThePlant();
    const std::vector<Query> queries = Queries(static_cast<int>(state.range(0)), ascending);
    for (auto _ : state) {
        int working = 0;
        TDateTime end = 0;
        for (const Query& query : queries)
            working += plant.Resource(query.resource).GetStatusByTime(query.at, end);
        benchmark::DoNotOptimize(working);
        benchmark::DoNotOptimize(end);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_StatusAscending(benchmark::State& state) {
    RunQueries(state, true);
}
BENCHMARK(BM_StatusAscending)->Arg(500000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_StatusRandomOrder(benchmark::State& state) {
    RunQueries(state, false);
}
BENCHMARK(BM_StatusRandomOrder)->Arg(500000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
