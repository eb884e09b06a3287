// Clearing the operations of a plan, as every import does first. Each operation leaves every
// list that holds it; the resources hold thousands each, so the list purges them of all its
// operations at once and the clear stays linear in operations and links. The plan: orders of
// five chained operations, each operation on one of ten resources and in the same package as
// every tenth of the others, and each order's first operation supplied by a purchase.
#include "benchSettings.h"
#include "data/data.h"
#include "foundation/settings/config.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int ResourceCount = 10;
constexpr int OperationsPerOrder = 5;

template <class T, class List> T& AddKeyed(List& list, const QString& key) {
    auto entity = std::make_unique<T>(&list);
    entity->originalID = key;
    return *list.AppendUnsorted(std::move(entity));
}

void FillPlan(TviewerData& data, int operationCount) {
    QList<TviewerDataRessource*> resources;
    QList<TviewerDataPaket*> packages;
    for (int index = 0; index < ResourceCount; ++index) {
        resources.append(
            &AddKeyed<TviewerDataRessource>(*data.Ressourcen, QStringLiteral("M%1").arg(index)));
        packages.append(
            &AddKeyed<TviewerDataPaket>(*data.Pakete, QStringLiteral("P%1").arg(index)));
    }
    TviewerDataAuftrag* order = nullptr;
    TviewerDataAG* previous = nullptr;
    for (int number = 0; number < operationCount; ++number) {
        const int step = number % OperationsPerOrder;
        if (step == 0) {
            order =
                &AddKeyed<TviewerDataAuftrag>(*data.Auftraege, QStringLiteral("A%1").arg(number));
            previous = nullptr;
        }
        TviewerDataAG& operation = AddKeyed<TviewerDataAG>(
            *data.Arbeitsgaenge, QStringLiteral("A%1-%2").arg(number).arg(step));
        operation.JoinOrder(*order);
        operation.AddResource(*resources[number % ResourceCount]);
        operation.SetPaket(packages[number % ResourceCount]);
        if (previous)
            previous->AddSuccessor(&operation);
        else
            operation.SetSubProcess(&AddKeyed<TviewerDataBestellung>(
                                        *data.Bestellungen, QStringLiteral("B%1").arg(number)),
                                    nullptr, 1, 1, nullptr, QStringLiteral("R%1").arg(number), 0,
                                    -1, false, QString(), QString());
        previous = &operation;
    }
}

void BM_ClearOperations(benchmark::State& state) {
    const BenchSettings settings;
    for (auto _ : state) {
        state.PauseTiming();
        TviewerData data;
        FillPlan(data, static_cast<int>(state.range(0)));
        state.ResumeTiming();
        data.Arbeitsgaenge->Clear();
        benchmark::DoNotOptimize(data.Ressourcen->Item(0)->AGs().size());
        // Freeing the rest of the plan is not part of it.
        state.PauseTiming();
        data.Clear();
        state.ResumeTiming();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ClearOperations)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
