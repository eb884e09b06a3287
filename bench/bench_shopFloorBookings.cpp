// Applying shop-floor bookings to a generated plan: 1,000 bookings (setup, processing,
// quantities, interruptions and finished operations, some moving an operation to another
// machine) on the plan of 100,000 operations and, for the ratio, of 50,000. The lanes of only
// the resources the bookings touch are laid again and the finished operations leave the plan
// in one pass, so the cost should grow with the bookings far more than with the plan.
#include "data/operation/dataOperation.h"
#include "data/resource/dataResource.h"
#include "exchange/import/standard/importStandard.h"
#include "generatedPlanFiles.h"
#include "session/shopfloor/bdeMessages.h"

#include <benchmark/benchmark.h>
#include <random>

namespace {

constexpr int bookingCount = 1000;

void AddBookings(TviewerData& data, TviewerBDEmessageList& list, std::mt19937& random) {
    const int operations = data.Arbeitsgaenge->Count();
    const int resources = data.Ressourcen->Count();
    const QString kinds[] = {"R", "B", "BM", "S", "M", "F", "B"};
    std::uniform_int_distribution<int> operation(0, operations - 1);
    std::uniform_int_distribution<int> resource(0, resources - 1);
    std::uniform_int_distribution<int> kind(0, 6);
    for (int index = 0; index < bookingCount; ++index) {
        const TviewerDataAG& target = *data.Arbeitsgaenge->Item(operation(random));
        auto message = std::make_unique<TviewerBDEmessage>();
        message->AGoriginalID = target.originalID;
        // One booking in ten on another machine.
        if (index % 10 == 0)
            message->ResourceOriginalID = data.Ressourcen->Item(resource(random))->originalID;
        message->BookingDate = data.dataTimestamp + index / 1440.0;
        message->persNr = QString::number(index % 40);
        message->Yield = 1;
        message->Flags = BDEflagsFromText(kinds[kind(random)]);
        list.Add(std::move(message));
    }
}

void ApplyBookings(benchmark::State& state) {
    TConfig& config = BenchConfig();
    std::mt19937 random(7);
    TimeOnFreshPlans(state, [&](TviewerData& data) {
        state.PauseTiming();
        TviewerBDEmessageList list(&data, nullptr);
        AddBookings(data, list, random);
        state.ResumeTiming();
        list.ProcessBDEmessages(config);
    });
}

BENCHMARK(ApplyBookings)->Apply(GeneratedPlanSizes);

} // namespace
