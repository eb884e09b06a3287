#pragma once
// A year of resource calendars for the benchmarks, built once per program: every resource has
// its own weekly plan of 8-hour shifts from 06:00 on weekdays with a pause at 10:00 (three
// shifts run through the night and switch the cycle at Monday 06:00), about one exception a
// week (extra work or time off of a few hours), and the factory calendar has a holiday a month.

#include "data/data.h"
#include "foundation/settings/config.h"

#include <memory>
#include <random>

inline constexpr TDateTime BenchFirstDay = 45299; // Monday, 8 January 2024
inline constexpr int BenchDays = 364;

inline double Hours(double hours) {
    return hours / 24;
}

// A new entity of the list with its key.
template <class T, class List> T& AddKeyed(List& list, const QString& key) {
    auto created = std::make_unique<T>(&list);
    created->originalID = key;
    return *list.AppendUnsorted(std::move(created));
}

class BenchPlant {
public:
    // shiftsOf(index) is the number of weekday shifts of resource index (1 to 3).
    template <class ShiftsOf> BenchPlant(int resourceCount, ShiftsOf shiftsOf) {
        Config = &config_;
        data_ = std::make_unique<TviewerData>();
        std::mt19937 random(2024);
        for (int day = 0; day < BenchDays; day += 30)
            AddException(*data_->Betriebskalender, BenchFirstDay + day + 3, BenchFirstDay + day + 4,
                         false);
        for (int index = 0; index < resourceCount; ++index)
            AddResource(index, shiftsOf(index), random);
    }

    TviewerDataRessource& Resource(int index) const { return *data_->Ressourcen->Item(index); }
    // Puts the resources, centreSize at a time in list order, under work centres W0, W1, ...
    void GroupInWorkCentres(int centreSize) {
        const int resourceCount = data_->Ressourcen->Count();
        for (int centre = 0; centre < resourceCount / centreSize; ++centre) {
            auto& workCentre = AddKeyed<TviewerDataRessource>(*data_->Ressourcen,
                                                              QStringLiteral("W%1").arg(centre));
            workCentre.ResType = TviewerResourceType::vrtWorkCenter;
            for (int member = 0; member < centreSize; ++member)
                Resource(centre * centreSize + member).SetUpperRes(&workCentre);
        }
    }
    // The data set of the resources, for benchmarks that add a plan of their own.
    TviewerData& Data() const { return *data_; }

private:
    static void AddException(TviewerDataZuAbschlagList& list, TDateTime from, TDateTime till,
                             bool aktiv) {
        auto exception = std::make_unique<TviewerDataZuAbschlag>(&list);
        exception->from = from;
        exception->till = till;
        exception->aktiv = aktiv;
        list.AppendUnsorted(std::move(exception));
    }

    void AddResource(int index, int shifts, std::mt19937& random) {
        auto created = std::make_unique<TviewerDataRessource>(data_->Ressourcen.get());
        created->originalID = QStringLiteral("R%1").arg(index, 4, 10, QLatin1Char('0'));
        TviewerDataRessource& resource = *data_->Ressourcen->AppendUnsorted(std::move(created));

        auto plan = std::make_unique<TviewerDataPeriode>(&resource.Perioden);
        plan->originalID = QStringLiteral("P");
        plan->validFrom = BenchFirstDay;
        plan->validTill = BenchFirstDay + BenchDays;
        plan->LengthDays = 7;
        for (int weekday = 0; weekday < 5; ++weekday) {
            for (int shift = 0; shift < shifts; ++shift)
                plan->Intervalls.CreateWorkingInterval(QStringLiteral("S"), weekday,
                                                       Hours(6 + 8 * shift), Hours(14 + 8 * shift),
                                                       100, false);
            plan->Intervalls.CreatePauseInterval(weekday, Hours(10), Hours(10.25),
                                                 weekday + Hours(6));
        }
        plan->PeriodSwitch = shifts == 3 ? 7 + Hours(6) : 0;
        resource.Perioden.AppendUnsorted(std::move(plan));

        std::uniform_real_distribution<double> length(Hours(1), Hours(8));
        for (int day = 0; day < BenchDays; day += 7) {
            const TDateTime from = BenchFirstDay + day +
                                   std::uniform_int_distribution<int>(0, 6)(random) +
                                   Hours(std::uniform_int_distribution<int>(0, 20)(random));
            AddException(resource.ZuAbSchlaege, from, from + length(random), day % 2 == 0);
        }
    }

    TConfig config_;
    std::unique_ptr<TviewerData> data_;
};
