// How long work takes on resources, as transport and tear-down times, overlaps and analyses ask
// it: 1,000 resources with a year of two-shift calendars; each query lays a few hours of work
// forward from a random instant, back to the end reached, and sums the working time between
// the two. Each query walks the calendar pieces it crosses and touches no operation, so twice
// the queries should take about twice as long.
#include "benchPlant.h"

#include <benchmark/benchmark.h>
#include <random>
#include <vector>

namespace {

constexpr int ResourceCount = 1000;

const BenchPlant& ThePlant() {
    static const BenchPlant plant(ResourceCount, [](int) { return 2; });
    return plant;
}

struct Query {
    int resource;
    TDateTime start;
    double work;
};

void BM_WorkLengthQueries(benchmark::State& state) {
    const BenchPlant& plant = ThePlant();
    const int count = static_cast<int>(state.range(0));
    std::mt19937 random(7);
    std::uniform_real_distribution<double> start(BenchFirstDay, BenchFirstDay + BenchDays - 30);
    std::uniform_real_distribution<double> work(Hours(0.5), Hours(40));
    std::vector<Query> queries;
    queries.reserve(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index)
        queries.push_back({index % ResourceCount, start(random), work(random)});
    const TviewerLayoutOptions layout = TviewerLayoutOptions::FromSettings(*Config);
    for (auto _ : state)
        for (const Query& query : queries) {
            TviewerDataRessource& resource = plant.Resource(query.resource);
            const TDateTime end =
                resource.CalcEndWithStartTimeAndPeriod(query.start, query.work, 0, false, layout);
            benchmark::DoNotOptimize(resource.CalcStartWithEndTimeAndPeriod(
                end, query.work, 0, {.timeIsEndTime = true}, layout));
            benchmark::DoNotOptimize(resource.CalcAnalysisTotalTime(query.start, end));
        }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_WorkLengthQueries)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

} // namespace
