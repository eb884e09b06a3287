// The lane computation of one heavily loaded resource, as after an import or a simulation:
// operations of 1 to 8 hours starting on a quarter-hour grid, about 20 running at any time,
// many ending exactly when others start, and every operation in one of 100 packages, so that
// package successors take over lanes. The operations join the resource in a new random order
// before each run, so the sort is part of it. A sweep with heaps: twice the operations should take
// a little over twice as long.
#include "benchSettings.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr TDateTime FirstDay = 45299;
constexpr int PackageCount = 100;
constexpr int Running = 20;

// The operations leave the resource and join it again in a random order.
void RejoinShuffled(TviewerDataRessource& resource, std::vector<TviewerDataAG*>& operations,
                    std::mt19937& random) {
    resource.UnlinkFromPlan();
    std::shuffle(operations.begin(), operations.end(), random);
    for (TviewerDataAG* operation : operations)
        operation->AddResource(resource);
}

void BM_CalcParallels(benchmark::State& state) {
    const BenchSettings settings;
    const int count = static_cast<int>(state.range(0));
    std::mt19937 random(11);
    const int quarterHours = count * 18 / Running; // 4.5 hours on average
    std::uniform_int_distribution<int> start(0, quarterHours);
    std::uniform_int_distribution<int> length(4, 32);

    TviewerDataRessource resource;
    std::vector<std::unique_ptr<TviewerDataPaket>> packages;
    for (int index = 0; index < PackageCount; ++index)
        packages.push_back(std::make_unique<TviewerDataPaket>());
    std::vector<std::unique_ptr<TviewerDataAG>> operations;
    std::vector<TviewerDataAG*> joining;
    for (int index = 0; index < count; ++index) {
        auto operation = std::make_unique<TviewerDataAG>();
        const int from = start(random);
        operation->StartIst = FirstDay + from / 96.0;
        operation->resultEndTime = FirstDay + (from + length(random)) / 96.0;
        operation->SetPaket(packages[static_cast<std::size_t>(index % PackageCount)].get());
        joining.push_back(operation.get());
        operations.push_back(std::move(operation));
    }

    for (auto _ : state) {
        state.PauseTiming();
        RejoinShuffled(resource, joining, random);
        state.ResumeTiming();
        resource.CalcParallels({.sortAGList = true});
        benchmark::DoNotOptimize(resource.ParallelAGs.Count());
    }
    state.counters["maxParallels"] = resource.maxParallels;
    state.SetComplexityN(count);
    resource.UnlinkFromPlan(); // the operations then leave it without a search each
}
BENCHMARK(BM_CalcParallels)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
