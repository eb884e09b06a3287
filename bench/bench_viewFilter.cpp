// The view filter applied to a plan of n operations, as every quick search does it: production
// orders of 5 operations on 1,000 resources (each with a department and every 10th with an upper
// resource), every order with an item and a customer, every 20th supplying a customer-order
// line. The quick filter with its default fields looks for a text that a few orders hold.
#include "benchSettings.h"
#include "data/base/dataRoutines.h"
#include "data/data.h"
#include "data/order/dataMaster.h"
#include "filter/filter.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int ResourceCount = 1000;
constexpr int OperationsPerOrder = 5;

class FilterPlan {
public:
    explicit FilterPlan(int operationCount) {
        for (int index = 0; index < 20; ++index)
            Add<TviewerDataDepartment>(*data_.Abteilungen, QStringLiteral("D%1").arg(index)).name =
                QStringLiteral("Abteilung %1").arg(index);
        for (int index = 0; index < ResourceCount; ++index)
            AddResource(index);
        for (int index = 0; index < 200; ++index)
            Add<TviewerDataKunde>(*data_.Kunden, QStringLiteral("C%1").arg(index)).name =
                QStringLiteral("Kunde %1 GmbH").arg(index);
        for (int index = 0; index < 500; ++index)
            Add<TviewerDataArtikel>(*data_.Artikel, QStringLiteral("I%1").arg(index)).name =
                QStringLiteral("Welle %1").arg(index);
        for (int index = 0; index * OperationsPerOrder < operationCount; ++index)
            AddOrder(index);
    }

    TviewerData& Data() { return data_; }

private:
    template <class T, class List> T& Add(List& list, const QString& key) {
        auto created = std::make_unique<T>(&list);
        created->originalID = key;
        return *list.AppendUnsorted(std::move(created));
    }

    void AddResource(int index) {
        auto& resource =
            Add<TviewerDataRessource>(*data_.Ressourcen, QStringLiteral("R%1").arg(index));
        resource.name = QStringLiteral("Maschine %1").arg(index);
        resource.Nummer = QString::number(1000 + index);
        resource.Department = data_.Abteilungen->Item(index % 20);
        if (index % 10 != 0)
            resource.SetUpperRes(data_.Ressourcen->Item(index - index % 10));
        resources_.push_back(&resource);
    }

    void AddOrder(int index) {
        const QString key = QStringLiteral("A%1").arg(index, 7, 10, QChar('0'));
        auto& order = Add<TviewerDataAuftrag>(*data_.Auftraege, key);
        order.Nummer = QString::number(400000 + index);
        order.name = QStringLiteral("Getriebe %1").arg(index % 997);
        order.Kunde = data_.Kunden->Item(index % 200);
        order.Artikel = data_.Artikel->Item(index % 500);
        for (int step = 0; step < OperationsPerOrder; ++step) {
            auto& operation = Add<TviewerDataAG>(*data_.Arbeitsgaenge,
                                                 key + QStringLiteral("-%1").arg(step * 10));
            operation.name = QStringLiteral("Arbeitsgang %1").arg(step * 10);
            operation.JoinOrder(order);
            operation.AddResource(*resources_[(index * 7 + step * 13) % ResourceCount]);
        }
        if (index % 20 == 0) {
            auto& line = Add<TviewerDataKundenAuftrag>(*data_.Kundenauftraege,
                                                       QStringLiteral("K%1").arg(index));
            line.Kunde = order.Kunde;
        }
    }

    BenchSettings settings_; // before the data set, which reads them when it is made
    TviewerData data_;
    std::vector<TviewerDataRessource*> resources_;
};

void BM_QuickFilter(benchmark::State& state) {
    FilterPlan plan(static_cast<int>(state.range(0)));
    TviewerFilter filter;
    SetViewerFilter(&filter);
    for (auto _ : state) {
        filter.SetQuickFilter(QStringLiteral("getriebe 42"), *Config);
        const TviewerFilterCounts counts = ApplyFilterAndCount(plan.Data(), *Config);
        benchmark::DoNotOptimize(counts.AGs);
    }
    SetViewerFilter(nullptr);
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_QuickFilter)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
