// Laying operations over resource calendars of one year (two shifts with a pause on weekdays,
// about one exception a week, a monthly factory holiday), as the scheduling passes do after a
// change: forward from a random start, then backward to the end reached. Each layout walks the
// calendar pieces it crosses, so twice the operations should take about twice as long.
#include "data/data.h"
#include "data/dataOperation.h"
#include "foundation/config.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr TDateTime FirstDay = 45299; // Monday, 8 January 2024
constexpr int Days = 364;
constexpr int ResourceCount = 100;

double Hours(double hours) {
    return hours / 24;
}

void AddException(TviewerDataZuAbschlagList& list, TDateTime from, TDateTime till, bool aktiv) {
    auto exception = std::make_unique<TviewerDataZuAbschlag>(&list);
    exception->from = from;
    exception->till = till;
    exception->aktiv = aktiv;
    list.AppendUnsorted(std::move(exception));
}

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

    TviewerDataRessource* Resource(int index) const { return data_->Ressourcen->Item(index); }

private:
    void AddResource(int index, std::mt19937& random) {
        auto created = std::make_unique<TviewerDataRessource>(data_->Ressourcen.get());
        created->originalID = QStringLiteral("R%1").arg(index, 4, 10, QLatin1Char('0'));
        TviewerDataRessource& resource = *data_->Ressourcen->AppendUnsorted(std::move(created));
        auto plan = std::make_unique<TviewerDataPeriode>(&resource.Perioden);
        plan->originalID = QStringLiteral("P");
        plan->validFrom = FirstDay;
        plan->validTill = FirstDay + Days;
        plan->LengthDays = 7;
        for (int weekday = 0; weekday < 5; ++weekday) {
            for (int shift = 0; shift < 2; ++shift)
                plan->Intervalls.CreateWorkingInterval(QStringLiteral("S"), weekday,
                                                       Hours(6 + 8 * shift), Hours(14 + 8 * shift),
                                                       100, false);
            plan->Intervalls.CreatePauseInterval(weekday, Hours(10), Hours(10.25),
                                                 weekday + Hours(6));
        }
        resource.Perioden.AppendUnsorted(std::move(plan));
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

void BM_LayOperations(benchmark::State& state) {
    const Plant& plant = ThePlant();
    const int count = static_cast<int>(state.range(0));
    std::mt19937 random(7);
    std::uniform_real_distribution<double> start(FirstDay, FirstDay + Days - 30);
    std::uniform_real_distribution<double> work(Hours(0.5), Hours(40));
    std::vector<std::unique_ptr<TviewerDataAG>> operations;
    for (int index = 0; index < count; ++index) {
        auto operation = std::make_unique<TviewerDataAG>();
        operation->RessourceMaschine = {plant.Resource(index % ResourceCount)};
        operation->t_r = work(random) / 10;
        operation->t_e = work(random);
        operation->StartIst = start(random);
        operations.push_back(std::move(operation));
    }
    for (auto _ : state)
        for (const auto& operation : operations) {
            const TDateTime end = operation->PreparePositionList(0, false);
            benchmark::DoNotOptimize(operation->PreparePositionList(end, false));
        }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LayOperations)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
