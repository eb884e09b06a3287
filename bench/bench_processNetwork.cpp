// Walks over the requirement network as the whole-plan passes run them, one per process, on a
// lattice: layers of two purchases, each supplying both of the layer above, so that 2^(n/2)
// ways lead from the top to the bottom. Every walk visits each process once, so a walk costs
// O(n) however many ways lead to a process.
#include "benchSettings.h"
#include "data/data.h"
#include "foundation/settings/config.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

std::vector<TviewerDataBestellung*> BuildLattice(TviewerData& data, int count) {
    std::vector<TviewerDataBestellung*> nodes;
    for (int index = 0; index < count; ++index) {
        auto purchase = std::make_unique<TviewerDataBestellung>(data.Bestellungen.get());
        purchase->originalID = QStringLiteral("P%1").arg(index, 6, 10, QChar('0'));
        nodes.push_back(data.Bestellungen->AppendUnsorted(std::move(purchase)));
    }
    for (int index = 0; index + 2 < count; ++index) {
        const int nextLayer = index - index % 2 + 2;
        for (int supplier = nextLayer; supplier < std::min(nextLayer + 2, count); ++supplier)
            nodes[index]->SetSubProcess(nodes[supplier], nullptr, 1, 1, nullptr, QString(), 0, -1,
                                        false, QString(), QString());
    }
    return nodes;
}

void BM_WalkDownAndUpTheLattice(benchmark::State& state) {
    BenchSettings settings;
    TviewerData data;
    const std::vector<TviewerDataBestellung*> nodes =
        BuildLattice(data, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(nodes.front()->CreateSubAllList());
        benchmark::DoNotOptimize(nodes.back()->CreateCustomerOrderList());
        benchmark::DoNotOptimize(nodes.front()->GetEarliestStartProcAndSubProcs());
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_WalkDownAndUpTheLattice)->Arg(10000)->Arg(20000)->Complexity(benchmark::oN);

// The walks that ask every process they reach for its kind: the production orders below the
// top (none: each purchase is walked through) and the processes without operations below it.
void BM_KindWalksDownTheLattice(benchmark::State& state) {
    BenchSettings settings;
    TviewerData data;
    const std::vector<TviewerDataBestellung*> nodes =
        BuildLattice(data, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(nodes.front()->CreateSubOrderList(true));
        benchmark::DoNotOptimize(nodes.front()->CreateSubNonOrderList());
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_KindWalksDownTheLattice)->Arg(10000)->Arg(20000)->Complexity(benchmark::oN);

} // namespace
