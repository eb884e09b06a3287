// The simulation's model and event list: building the model from plans of n operations, and
// pushing and taking n events.
//
// The plans: production orders of 5 to 10 chained operations over 1,000 machines with a year of
// calendars, the machines in work centres of ten (so that every operation may move inside its
// centre), every 10th order supplied by the one before, every 25th by a purchase, every 50th by
// an order without operations, every 100th a setup order.
#include "benchPlant.h"
#include "data/data.h"
#include "processMemory.h"
#include "sim/sim.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int MachineCount = 1000;
constexpr int CentreSize = 10;

class SimPlan {
public:
    explicit SimPlan(int operationCount)
        : plant_(MachineCount, [](int index) { return index % 3 + 1; }), data_(plant_.Data()) {
        plant_.GroupInWorkCentres(CentreSize);
        int made = 0;
        for (int index = 0; made < operationCount; ++index)
            made += AddOrder(index,
                             std::min(5 + static_cast<int>(random_() % 6), operationCount - made));
    }

    TviewerData& Data() const { return data_; }

private:
    static void Supply(TviewerDataProzess& consumer, TviewerDataProzess& supplier) {
        consumer.SetSubProcess(&supplier, nullptr, 1, 1, nullptr,
                               consumer.originalID + QStringLiteral("-Bedarf"), 0, -1, false,
                               QString(), QString());
    }

    // Adds an order of `steps` chained operations and its suppliers; returns `steps`.
    int AddOrder(int index, int steps) {
        auto& order = AddKeyed<TviewerDataAuftrag>(
            *data_.Auftraege, QStringLiteral("A%1").arg(index, 7, 10, QChar('0')));
        order.istRuestauftrag = index % 100 == 99;
        TviewerDataAG* previous = nullptr;
        for (int step = 0; step < steps; ++step) {
            auto& operation = AddKeyed<TviewerDataAG>(
                *data_.Arbeitsgaenge, order.originalID + QStringLiteral("-%1").arg(step * 10));
            operation.JoinOrder(order);
            operation.AddResource(plant_.Resource(static_cast<int>(random_() % MachineCount)));
            operation.StartIst = BenchFirstDay + step;
            operation.resultEndTime = operation.StartIst + Hours(2);
            if (previous)
                previous->AddSuccessor(&operation);
            previous = &operation;
        }
        AddSuppliers(order, index);
        lastOrder_ = &order;
        return steps;
    }

    void AddSuppliers(TviewerDataAuftrag& order, int index) {
        TviewerDataAG& first = *order.AGs().first();
        if (index % 10 == 9)
            Supply(first, *lastOrder_);
        if (index % 25 == 0)
            Supply(first, AddKeyed<TviewerDataBestellung>(*data_.Bestellungen,
                                                          QStringLiteral("E%1").arg(index)));
        if (index % 50 == 0)
            Supply(first, AddKeyed<TviewerDataAuftrag>(*data_.Auftraege,
                                                       QStringLiteral("L%1").arg(index)));
    }

    BenchPlant plant_;
    TviewerData& data_;
    std::mt19937 random_{2026};
    TviewerDataAuftrag* lastOrder_ = nullptr;
};

// A run builds its model once on a plan that is new: each iteration times that build on a
// plan of its own, made and freed outside the timed region together with the model (the last
// ones after the timing ends). The
// previous plan's memory goes back to the system first, so that the build's allocations cost
// what they cost in a freshly started program.
void BM_BuildModel(benchmark::State& state) {
    std::unique_ptr<SimPlan> plan;
    std::unique_ptr<TviewerSim> sim;
    for (auto _ : state) {
        state.PauseTiming();
        sim.reset();
        plan.reset();
        ReleaseFreedMemory();
        plan = std::make_unique<SimPlan>(static_cast<int>(state.range(0)));
        sim = std::make_unique<TviewerSim>(plan->Data());
        state.ResumeTiming();
        sim->BuildModel();
        benchmark::DoNotOptimize(sim->AGs.Count());
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_BuildModel)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// n events at times spread over a year (many equal), all pushed, then all taken.
void BM_EventsPushAndTake(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::mt19937 random(7);
    std::vector<TDateTime> times(static_cast<std::size_t>(count));
    for (TDateTime& time : times)
        time = BenchFirstDay + static_cast<int>(random() % (BenchDays * 96)) / 96.0;
    TviewerSimResource* resource = nullptr;
    for (auto _ : state) {
        TviewerSimEventList events;
        for (const TDateTime time : times)
            events.AddInOrder(TviewerSimEvent(time, TEventType::etResCheck, resource));
        TDateTime last = 0;
        while (!events.IsEmpty())
            last = events.TakeFirst().Time;
        benchmark::DoNotOptimize(last);
    }
    state.SetComplexityN(count);
}

BENCHMARK(BM_EventsPushAndTake)
    ->Arg(1000000)
    ->Arg(2000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

} // namespace
