// A resource queue filled and emptied again: every operation is queued, then each leaves in a
// scrambled order. Under the manual model every operation without priority has the same one, so
// the queue is one long run of equal priorities; each position is still found by a halving
// search, and only the shift of the queue's vector grows with its length.
#include "benchSettings.h"
#include "data/data.h"
#include "sim/sim.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr double NoManualPrio = 2147483647.0;
constexpr int LeaveStep = 7919; // prime to every size benchmarked: each operation leaves once

template <class T, class List> T& AddKeyed(List& list, const QString& key) {
    auto entity = std::make_unique<T>(&list);
    entity->originalID = key;
    return *list.AppendUnsorted(std::move(entity));
}

// One machine and its simulated counterpart, and count simulated operations of one order that
// may run on it only.
struct QueueModel {
    explicit QueueModel(int count) {
        TviewerDataRessource& machine = AddKeyed<TviewerDataRessource>(*data.Ressourcen, "M1");
        resource = sim.Resources.Add(std::make_unique<TviewerSimResource>(&machine, &sim));
        machine.RessourceInSim.append(resource);
        TviewerDataAuftrag& order = AddKeyed<TviewerDataAuftrag>(*data.Auftraege, "A1");
        for (int number = 0; number < count; ++number) {
            TviewerDataAG& operation =
                AddKeyed<TviewerDataAG>(*data.Arbeitsgaenge, QStringLiteral("A1-%1").arg(number));
            operation.JoinOrder(order);
            TviewerSimAG* ag = sim.AGs.Add(std::make_unique<TviewerSimAG>(&operation));
            operation.ProcInSim = ag;
            ag->prio = number % 100 == 0 ? 1 : NoManualPrio;
            TviewerSimRequiredResource* requirement = ag->requiredResources.Add();
            requirement->possibleResources = {resource};
            requirement->ResourcePreSim = resource;
            ags.push_back(ag);
        }
    }

    TviewerData data;
    TviewerSim sim{data};
    TviewerSimResource* resource = nullptr;
    std::vector<TviewerSimAG*> ags;
};

void BM_QueueFillAndEmpty(benchmark::State& state) {
    const BenchSettings settings;
    Config->simPrioModel = TviewerSimPrioModel::vsmOrderPrio;
    const int count = static_cast<int>(state.range(0));
    QueueModel model(count);
    for (auto _ : state) {
        for (auto it = model.ags.rbegin(); it != model.ags.rend(); ++it)
            model.resource->Queue.Enqueue(**it, *(*it)->requiredResources[0]);
        for (int step = 0; step < count; ++step)
            model.ags[static_cast<std::size_t>(step * LeaveStep % count)]->RemoveFromAllQueues();
        benchmark::DoNotOptimize(model.resource->Queue.Positions.Count());
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_QueueFillAndEmpty)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
