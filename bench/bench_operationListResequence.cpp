// Re-sequencing an operation list of one resource: a tenth of the rows dropped onto the row in
// the middle, in a list of its own (the group dialog's way) and on the resource, which lays
// the operations out again (MoveAGList); and sorting the list by its start column. Each run
// moves the list back and forth, so the work per iteration stays the same.
#include "benchPlant.h"
#include "benchSettings.h"
#include "data/data.h"
#include "foundation/properties/columnSpec.h"
#include "session/opList/agListModel.h"

#include <benchmark/benchmark.h>

namespace {

// n operations of an hour back to back on M1, each of an order that ignores the shifts.
struct ListScene {
    explicit ListScene(int count) {
        Config->resourceAllocTableInfos->SetDefault();
        TviewerDataRessource& m1 = AddKeyed<TviewerDataRessource>(*data.Ressourcen, "M1");
        for (int number = 0; number < count; ++number) {
            auto& order = AddKeyed<TviewerDataAuftrag>(*data.Auftraege, QString("A%1").arg(number));
            order.ignoreShifts = true;
            auto& operation =
                AddKeyed<TviewerDataAG>(*data.Arbeitsgaenge, QString("A%1-10").arg(number));
            operation.JoinOrder(order);
            operation.AddResource(m1);
            operation.t_e = Hours(1);
            operation.StartIst = BenchFirstDay + Hours(number);
            operation.PreparePositionList(0, TviewerLayoutOptions::FromSettings(*Config));
        }
        resource = &m1;
        rows = QList<TviewerDataAG*>(m1.AGs());
        model.showAGlist = &rows;
        model.procFilter = [this] { rows = QList<TviewerDataAG*>(resource->AGs()); };
        for (int row = 0; row < count; row += 10)
            everyTenth.append(row);
    }

    TviewerData data;
    TviewerDataRessource* resource = nullptr;
    QList<TviewerDataAG*> rows;
    TviewerAGListModel model{*Config,
                             *Config->resourceAllocTableInfos}; // the settings the benchmark bound
    QList<int> everyTenth;
};

void BM_ResequenceListByDrop(benchmark::State& state) {
    const BenchSettings settings;
    ListScene scene(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            scene.model.DropAGs(scene.model, scene.everyTenth, int(state.range(0)) / 2).size());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ResequenceListByDrop)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ResequenceResourceByDrop(benchmark::State& state) {
    const BenchSettings settings;
    ListScene scene(int(state.range(0)));
    scene.model.allocResource = scene.resource;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            scene.model.DropAGs(scene.model, scene.everyTenth, int(state.range(0)) / 2).size());
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ResequenceResourceByDrop)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SortListByStart(benchmark::State& state) {
    const BenchSettings settings;
    ListScene scene(int(state.range(0)));
    for (auto _ : state) {
        scene.model.ColumnClick(1, BenchFirstDay); // the start column, turning each time
        benchmark::DoNotOptimize(scene.rows.first());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SortListByStart)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
