// Taking every priority line of 20 machines into their allocation lists ("Alle übernehmen"):
// n operations of 1 to 8 hours on a quarter-hour grid, spread over the machines, each added
// once per resource and the lanes of every list computed once afterwards. The lists are emptied
// outside the timing before each run. Adding is linear and each list's lanes a sort and a sweep:
// twice the operations should take a little over twice as long.
#include "benchSettings.h"
#include "data/operation/dataOperation.h"
#include "data/resource/dataResource.h"
#include "session/allocation/allocationController.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr TDateTime FirstDay = 45299;
constexpr int MachineCount = 20;

class AllMachines : public TviewerAllocationHost {
public:
    QList<TviewerDataAG*> PrioLines() const override { return lines; }
    QList<TviewerDataRessource*> AllocationResources() const override { return machines; }
    TDateTime SimulationStart() const override { return FirstDay; }
    void RedrawAllocation() override {}
    void RefreshAfterSplitUnite(TviewerDataAG&) override {}
    void RebuildTab() override {}

    QList<TviewerDataAG*> lines;
    QList<TviewerDataRessource*> machines;
};

void BM_AddAllLines(benchmark::State& state) {
    const BenchSettings settings;
    const int count = static_cast<int>(state.range(0));
    std::mt19937 random(47);
    std::uniform_int_distribution<int> start(0, count * 18 / MachineCount);
    std::uniform_int_distribution<int> length(4, 32);

    std::vector<std::unique_ptr<TviewerDataRessource>> machines;
    AllMachines host;
    for (int index = 0; index < MachineCount; ++index) {
        machines.push_back(std::make_unique<TviewerDataRessource>());
        host.machines.append(machines.back().get());
    }
    std::vector<std::unique_ptr<TviewerDataAG>> operations;
    for (int index = 0; index < count; ++index) {
        auto operation = std::make_unique<TviewerDataAG>();
        const int from = start(random);
        operation->StartIst = FirstDay + from / 96.0;
        operation->resultEndTime = FirstDay + (from + length(random)) / 96.0;
        operation->AddResource(*machines[static_cast<std::size_t>(index % MachineCount)]);
        host.lines.append(operation.get());
        operations.push_back(std::move(operation));
    }
    TviewerAllocationController controller(host, *Config);

    for (auto _ : state) {
        state.PauseTiming();
        controller.ClearAllocation(false);
        state.ResumeTiming();
        controller.AddAllLines();
        benchmark::DoNotOptimize(machines.front()->AllocatedAGs().size());
    }
    state.SetComplexityN(count);
    for (auto& machine : machines)
        machine->UnlinkFromPlan();
}
BENCHMARK(BM_AddAllLines)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
