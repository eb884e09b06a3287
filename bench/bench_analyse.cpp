// The capacity analysis: the load of every resource per day over a year. The plans: 1,000 and
// 2,000 resources with a year of calendars, grouped in work centres of ten that sum their
// members, and about a hundred operations per resource of 2 to 12 hours each, some running
// over midnight, so that a day cuts them. Each resource's day walks on from where the day
// before stopped in its operations, so twice the resources should take about twice as long.
#include "benchPlant.h"
#include "data/data.h"
#include "sim/analyses/analyse.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <random>

namespace {

constexpr int CentreSize = 10;
constexpr int OperationsPerResource = 100;

class AnalysePlan {
public:
    explicit AnalysePlan(int resourceCount)
        : plant_(resourceCount, [](int index) { return index % 3 + 1; }), data_(plant_.Data()) {
        for (int index = 0; index < resourceCount; ++index)
            AddOperations(plant_.Resource(index));
        plant_.GroupInWorkCentres(CentreSize);
    }

    TviewerData& Data() const { return data_; }

private:
    // Operations in start order, each in an order of its own, every fourth a setup of an hour.
    void AddOperations(TviewerDataRessource& resource) {
        std::uniform_real_distribution<double> gap(0,
                                                   2 * BenchDays / double(OperationsPerResource));
        std::uniform_real_distribution<double> hours(2, 12);
        TDateTime start = BenchFirstDay;
        for (int step = 0; step < OperationsPerResource; ++step) {
            const QString key = resource.originalID + QStringLiteral("-%1").arg(step);
            auto& order = AddKeyed<TviewerDataAuftrag>(*data_.Auftraege, key);
            auto& operation = AddKeyed<TviewerDataAG>(*data_.Arbeitsgaenge, key);
            operation.JoinOrder(order);
            operation.AddResource(resource);
            start += gap(random_);
            operation.StartIst = start;
            operation.t_r = step % 4 == 0 ? Hours(1) : 0;
            operation.t_e = Hours(hours(random_));
            operation.resultEndTime = start + operation.t_r + operation.t_e;
        }
    }

    BenchPlant plant_;
    TviewerData& data_;
    std::mt19937 random_{2026};
};

// The plan is built once per size outside the timing; the analysis only reads it.
void BM_CapacityAnalysisByDay(benchmark::State& state) {
    const AnalysePlan plan(static_cast<int>(state.range(0)));
    TviewerAnalyseAllResourcesList lists(plan.Data());
    for (auto _ : state) {
        lists.RunTimeAnalysisAllResources(BenchFirstDay, BenchFirstDay + 364,
                                          TviewerAnalyseTimemode::atmDay, false);
        // Every period of every resource, as a chart looked at from end to end asks for them.
        for (TviewerAnalyseResourcePeriods* list : lists)
            for (int k = 0; k < list->Count(); ++k)
                benchmark::DoNotOptimize(list->At(k).loadAvail);
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_CapacityAnalysisByDay)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
