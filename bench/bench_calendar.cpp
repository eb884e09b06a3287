// Calendar queries as scheduling and drawing ask them: one per operation step, in no particular
// time order. Exceptions are appended out of order (the first search sorts them once) and each
// query is a halving search, so n queries over n exceptions cost O(n log n); a plan's state at
// an instant costs O(log intervals). Applying a resource's calendar entries is one merge of the
// entries with the plan's intervals, linear in their number.
#include "benchSettings.h"
#include "data/resource/dataResource.h"
#include "foundation/settings/config.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <numeric>
#include <random>
#include <vector>

namespace {

constexpr TDateTime FirstDay = 45299; // Monday, 8 January 2024

std::vector<TDateTime> RandomInstants(int count, TDateTime from, TDateTime till) {
    std::vector<TDateTime> instants(static_cast<std::size_t>(count));
    std::mt19937 random(2024);
    std::uniform_real_distribution<double> instant(from, till);
    std::generate(instants.begin(), instants.end(), [&] { return instant(random); });
    return instants;
}

void BM_ExceptionLookUpInAnyOrder(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<int> days(static_cast<std::size_t>(count));
    std::iota(days.begin(), days.end(), 0);
    std::shuffle(days.begin(), days.end(), std::mt19937(2024));
    const std::vector<TDateTime> queries = RandomInstants(count, FirstDay, FirstDay + count);

    for (auto _ : state) {
        state.PauseTiming();
        auto exceptions = std::make_unique<TviewerDataZuAbschlagList>();
        for (int day : days) {
            auto exception = std::make_unique<TviewerDataZuAbschlag>(exceptions.get());
            exception->from = FirstDay + day + 0.25;
            exception->till = FirstDay + day + 0.75;
            exceptions->AppendUnsorted(std::move(exception));
        }
        state.ResumeTiming();
        int found = 0;
        for (TDateTime query : queries)
            found +=
                exceptions->IsInactiveTime(query) + (exceptions->GetNextIndexByTime(query) > 0);
        benchmark::DoNotOptimize(found);
        state.PauseTiming();
        exceptions.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ExceptionLookUpInAnyOrder)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_StandardPlanStateInAnyOrder(benchmark::State& state) {
    const BenchSettings settings;
    TviewerDataPeriodeList plans;
    TviewerDataPeriode& standard = *plans.standardPeriode;
    const int count = static_cast<int>(state.range(0));
    const std::vector<TDateTime> queries = RandomInstants(count, FirstDay, FirstDay + 3650);

    for (auto _ : state) {
        double working = 0;
        for (TDateTime query : queries)
            working += standard.StateAt(query, true).aktiv;
        benchmark::DoNotOptimize(working);
    }
}
BENCHMARK(BM_StandardPlanStateInAnyOrder)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_ApplyCalendarEntries(benchmark::State& state) {
    const BenchSettings settings;
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto resource = std::make_unique<TviewerDataRessource>();
        for (int day = 0; day < count; ++day) {
            auto entry = std::make_unique<TviewerDataCalendarEntry>();
            entry->from = FirstDay + day + 0.25;
            entry->till = FirstDay + day + 0.5 + (day % 3) / 24.0;
            entry->leistungsgrad = day % 5 == 0 ? 80 : 100;
            entry->Capacity = 1;
            resource->CalendarEntryList.Add(std::move(entry));
        }
        state.ResumeTiming();
        resource->ApplyCalendarEntries(*Config);
        benchmark::DoNotOptimize(resource->ZuAbSchlaege.Count());
        state.PauseTiming();
        resource.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ApplyCalendarEntries)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

} // namespace
