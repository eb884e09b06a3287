// Laying operations over resource calendars of one year (two shifts with a pause on weekdays,
// about one exception a week, a monthly factory holiday), as the scheduling passes do after a
// change: forward from a random start, then backward to the end reached. Each layout walks the
// calendar pieces it crosses, so twice the operations should take about twice as long.
#include "benchPlant.h"
#include "data/operation/dataOperation.h"
#include "foundation/settings/config.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int ResourceCount = 1000;

const BenchPlant& ThePlant() {
    static const BenchPlant plant(ResourceCount, [](int) { return 2; });
    return plant;
}

void BM_LayOperations(benchmark::State& state) {
    const BenchPlant& plant = ThePlant();
    const int count = static_cast<int>(state.range(0));
    std::mt19937 random(7);
    std::uniform_real_distribution<double> start(BenchFirstDay, BenchFirstDay + BenchDays - 30);
    std::uniform_real_distribution<double> work(Hours(0.5), Hours(40));
    std::vector<std::unique_ptr<TviewerDataAG>> operations;
    for (int index = 0; index < count; ++index) {
        auto operation = std::make_unique<TviewerDataAG>();
        operation->AddResource(plant.Resource(index % ResourceCount));
        operation->t_r = work(random) / 10;
        operation->t_e = work(random);
        operation->StartIst = start(random);
        operations.push_back(std::move(operation));
    }
    for (auto _ : state)
        for (const auto& operation : operations) {
            const TDateTime end =
                operation->PreparePositionList(0, TviewerLayoutOptions::FromSettings(*Config));
            benchmark::DoNotOptimize(
                operation->PreparePositionList(end, TviewerLayoutOptions::FromSettings(*Config)));
        }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LayOperations)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

} // namespace
