// Laying operations over resource calendars of one year (two shifts with a pause on weekdays,
// about one exception a week, a monthly factory holiday), as the scheduling passes do after a
// change: forward from a random start, then backward to the end reached. Each layout walks the
// calendar pieces it crosses, so twice the operations should take about twice as long. Beside it
// the overlap bounds of pairs of operations on such calendars, as a run and a backward pass ask
// them: the earliest start of the successor and the latest end of the predecessor.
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

// Pairs of a predecessor of 20 pieces that hands them over one by one and a successor on the next
// resource that takes 15 of them; every third predecessor runs straight through non-working time.
// Each pair asks the successor's earliest start and the predecessor's latest end once: a few
// layouts over the calendar pieces they cross, whatever the number of pairs.
void BM_OverlapBounds(benchmark::State& state) {
    const BenchPlant& plant = ThePlant();
    const int count = static_cast<int>(state.range(0));
    const TviewerLayoutOptions layout = TviewerLayoutOptions::FromSettings(*Config);
    std::mt19937 random(11);
    std::uniform_real_distribution<double> start(BenchFirstDay, BenchFirstDay + BenchDays - 30);
    std::uniform_real_distribution<double> piece(Hours(0.02), Hours(0.5));
    std::vector<std::unique_ptr<TviewerDataAG>> operations;
    for (int index = 0; index < count; ++index) {
        auto predecessor = std::make_unique<TviewerDataAG>();
        predecessor->AddResource(plant.Resource(index % ResourceCount));
        predecessor->ignoreShifts = index % 3 == 0;
        predecessor->menge = predecessor->offeneMenge = 20;
        predecessor->Einzelzeit = piece(random);
        predecessor->t_r = Hours(0.5);
        predecessor->t_e = 20 * predecessor->Einzelzeit;
        predecessor->SetDynamicOverlap(true, *Config);
        predecessor->StartIst = start(random);
        predecessor->PreparePositionList(0, layout);
        auto successor = std::make_unique<TviewerDataAG>();
        successor->AddResource(plant.Resource((index + 1) % ResourceCount));
        successor->menge = successor->offeneMenge = 15;
        successor->Einzelzeit = piece(random);
        successor->t_e = 15 * successor->Einzelzeit;
        successor->StartIst = predecessor->StartIst + Hours(1);
        successor->PreparePositionList(0, layout);
        operations.push_back(std::move(predecessor));
        operations.push_back(std::move(successor));
    }
    for (auto _ : state)
        for (std::size_t index = 0; index < operations.size(); index += 2) {
            TviewerDataAG& predecessor = *operations[index];
            TviewerDataAG& successor = *operations[index + 1];
            benchmark::DoNotOptimize(
                predecessor.CalcNextStartOverlap(&successor, nullptr, *Config));
            benchmark::DoNotOptimize(successor.CalcPrevStopOverlap(&predecessor, layout));
        }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_OverlapBounds)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
