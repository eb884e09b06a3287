// Moving a list of operations between two machines as the allocation table's lists do: n
// operations of 1 to 8 hours on a quarter-hour grid (shifts ignored), a quarter of them in the
// allocation lists, which leave them and take them again on the new machine. Each run moves
// the list from M1 to M2 and back. Every operation leaves and joins one machine's lanes once:
// twice the operations should take about twice as long.
#include "benchSettings.h"
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "session/allocation/allocationController.h"
#include "session/resourceChange/resourceChange.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <random>

namespace {

constexpr TDateTime FirstDay = 45299;

class NoAllocationTab final : public TviewerAllocationHost {
public:
    QList<TviewerDataAG*> PrioLines() const override { return {}; }
    QList<TviewerDataRessource*> AllocationResources() const override { return {}; }
    TDateTime SimulationStart() const override { return FirstDay; }
    void RedrawAllocation() override {}
    void RefreshAfterSplitUnite(TviewerDataAG&) override {}
    void RebuildTab() override {}
};

// The window without views: only the allocation lists are real.
class ListsOnly final : public TviewerResourceChangeHost {
public:
    void ReExpandLine(TviewerDataRessource&) override {}
    void RedrawAfterChange(TviewerDataAG&) override {}
    void RedrawResourceView() override {}
    void RemoveFromAllocation(const QList<TviewerDataAG*>& operations) override {
        allocation.RemoveOperations(operations, false);
    }
    void AddToAllocation(const QList<TviewerDataAG*>& operations) override {
        allocation.AddOperations(operations, false);
    }
    void GroupSelectedAGs(const QList<TviewerDataAG*>&) override {}
    const TviewerDataAltRes* ChooseAlternative(const TviewerDataAltResList&,
                                               const QList<TviewerDataRessource*>&) override {
        return nullptr;
    }
    std::optional<TviewerFormcombinationChoice> ChooseFormcombination(TviewerDataAG&) override {
        return std::nullopt;
    }

    NoAllocationTab tab;
    TviewerAllocationController allocation{tab, *Config};
};

template <class T, class List> T& Add(List& list, const QString& key) {
    auto entity = std::make_unique<T>(&list);
    entity->originalID = key;
    return *list.AppendUnsorted(std::move(entity));
}

void BM_ChangeResourceOfAGList(benchmark::State& state) {
    const BenchSettings settings;
    const int count = static_cast<int>(state.range(0));
    std::mt19937 random(47);
    std::uniform_int_distribution<int> start(0, count * 18);
    std::uniform_int_distribution<int> length(4, 32);

    TviewerData data;
    TviewerDataRessource& m1 = Add<TviewerDataRessource>(*data.Ressourcen, "M1");
    TviewerDataRessource& m2 = Add<TviewerDataRessource>(*data.Ressourcen, "M2");
    TviewerDataAuftrag& order = Add<TviewerDataAuftrag>(*data.Auftraege, "A1");
    order.ignoreShifts = true;
    ListsOnly host;
    QList<TviewerDataAG*> operations;
    for (int index = 0; index < count; ++index) {
        TviewerDataAG& operation = Add<TviewerDataAG>(*data.Arbeitsgaenge, QString::number(index));
        operation.JoinOrder(order);
        operation.AddResource(m1);
        operation.allowChangeResource = TviewerChangeResource::vcrAlways;
        operation.t_e = length(random) / 96.0;
        operation.StartIst = FirstDay + start(random) / 96.0;
        operation.PreparePositionList(0, TviewerLayoutOptions::FromSettings(*Config));
        operations.append(&operation);
    }
    for (int index = 0; index < count; index += 4)
        host.allocation.AddAGToAllocation(*operations[index], false);
    m1.CalcParallels({.sortAGList = true});
    TviewerResourceChange change(data, *Config, host);

    for (auto _ : state) {
        change.ChangeResourceOfAGList(m1, m2, operations);
        change.ChangeResourceOfAGList(m2, m1, operations);
        benchmark::DoNotOptimize(m1.AGs().size());
    }
    state.SetComplexityN(count);
}
BENCHMARK(BM_ChangeResourceOfAGList)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
