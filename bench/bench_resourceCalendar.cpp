// The status of resources at instants, as scheduling asks it: 1,000 resources, each with a
// year of its own shifts (day, two-shift and night-shift plans with pauses) and exceptions, and
// a factory calendar of holidays. Ascending queries per resource walk the cursors forward
// (amortised O(1) each); queries in random order re-seek by halving searches (O(log n) each).
// Both series should take about twice as long for twice the queries.
#include "data/data.h"
#include "foundation/config.h"
#include "foundation/helpFunctions.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr TDateTime FirstDay = 45299; // Monday, 8 January 2024
constexpr int Days = 364;
constexpr int ResourceCount = 1000;

double Hours(double hours) {
    return hours / 24;
}

// A data set of the default settings with the resources and their calendars, built once.
class Plant {
public:
    Plant() {
        Config = &config_;
        data_ = std::make_unique<TviewerData>();
        std::mt19937 random(2024);
        for (int day = 0; day < Days; day += 30)
            AddException(*data_->Betriebskalender, FirstDay + day + 3, FirstDay + day + 4, false);
        for (int index = 0; index < ResourceCount; ++index)
            AddResource(index, random);
    }

    TviewerDataRessource& Resource(int index) const { return *data_->Ressourcen->Item(index); }

private:
    static void AddException(TviewerDataZuAbschlagList& list, TDateTime from, TDateTime till,
                             bool aktiv) {
        auto exception = std::make_unique<TviewerDataZuAbschlag>(&list);
        exception->from = from;
        exception->till = till;
        exception->aktiv = aktiv;
        list.AppendUnsorted(std::move(exception));
    }

    void AddResource(int index, std::mt19937& random) {
        auto created = std::make_unique<TviewerDataRessource>(data_->Ressourcen.get());
        created->originalID = QStringLiteral("R%1").arg(index, 4, 10, QLatin1Char('0'));
        TviewerDataRessource& resource = *data_->Ressourcen->AppendUnsorted(std::move(created));

        auto plan = std::make_unique<TviewerDataPeriode>(&resource.Perioden);
        plan->originalID = QStringLiteral("P");
        plan->validFrom = FirstDay;
        plan->validTill = FirstDay + Days;
        plan->LengthDays = 7;
        const int shifts = index % 3 + 1; // day, two shifts, three shifts with the night
        for (int weekday = 0; weekday < 5; ++weekday)
            for (int shift = 0; shift < shifts; ++shift)
                plan->Intervalls.CreateWorkingInterval(QStringLiteral("S"), weekday,
                                                       Hours(6 + 8 * shift), Hours(14 + 8 * shift),
                                                       100, false);
        for (int weekday = 0; weekday < 5; ++weekday)
            plan->Intervalls.CreatePauseInterval(weekday, Hours(10), Hours(10.5),
                                                 weekday + Hours(6));
        plan->PeriodSwitch = shifts == 3 ? 7 + Hours(6) : 0;
        resource.Perioden.AppendUnsorted(std::move(plan));

        // About one exception a week: extra shifts and time off of a few hours.
        std::uniform_real_distribution<double> length(Hours(1), Hours(8));
        for (int day = 0; day < Days; day += 7) {
            const TDateTime from = FirstDay + day +
                                   std::uniform_int_distribution<int>(0, 6)(random) +
                                   Hours(std::uniform_int_distribution<int>(0, 20)(random));
            AddException(resource.ZuAbSchlaege, from, from + length(random), day % 2 == 0);
        }
    }

    TConfig config_;
    std::unique_ptr<TviewerData> data_;
};

const Plant& ThePlant() {
    static const Plant plant;
    return plant;
}

struct Query {
    int resource;
    TDateTime at;
};

// count queries spread evenly over the resources at random instants of the year; ascending
// puts each resource's queries in time order, one resource after the other.
std::vector<Query> Queries(int count, bool ascending) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> instant(FirstDay, FirstDay + Days);
    std::vector<Query> queries(static_cast<std::size_t>(count));
    for (int index = 0; index < count; ++index)
        queries[static_cast<std::size_t>(index)] = {index % ResourceCount, instant(random)};
    if (ascending)
        std::sort(queries.begin(), queries.end(), [](const Query& a, const Query& b) {
            return a.resource != b.resource ? a.resource < b.resource : a.at < b.at;
        });
    return queries;
}

void RunQueries(benchmark::State& state, bool ascending) {
    const Plant& plant = ThePlant();
    const std::vector<Query> queries = Queries(static_cast<int>(state.range(0)), ascending);
    for (auto _ : state) {
        int working = 0;
        TDateTime end = 0;
        for (const Query& query : queries)
            working += plant.Resource(query.resource).GetStatusByTime(query.at, end);
        benchmark::DoNotOptimize(working);
        benchmark::DoNotOptimize(end);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_StatusAscending(benchmark::State& state) {
    RunQueries(state, true);
}
BENCHMARK(BM_StatusAscending)->Arg(500000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_StatusRandomOrder(benchmark::State& state) {
    RunQueries(state, false);
}
BENCHMARK(BM_StatusRandomOrder)->Arg(500000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
