// The derivations that finish every import, on plans of n operations: production orders of 5 to
// 10 chained operations spread over 1,000 resources with a year of calendars (some with access
// flags the user lacks, whose lanes are then rebuilt), every 10th order supplied by the one
// before, every 25th by a purchase, every 50th by an order without operations, every 20th
// supplying a customer-order line, and pairs of operations sharing a parallel-start key.
#include "benchPlant.h"
#include "data/data.h"
#include "foundation/settings/config.h"
#include "processMemory.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int ResourceCount = 1000;

class DerivationPlan {
public:
    explicit DerivationPlan(int operationCount)
        : plant_(ResourceCount, [](int index) { return index % 3 + 1; }), data_(plant_.Data()) {
        user.flagsWrite = {QStringLiteral("W")};
        user.flagsBlockWrite = {QStringLiteral("B")};
        user.flagsRead = {QStringLiteral("R")};
        for (int index = 0; index < ResourceCount; ++index)
            plant_.Resource(index).accessFlags = AccessFlagsOf(index);
        resourceFree_.assign(ResourceCount, BenchFirstDay + 1);
        int made = 0;
        for (int index = 0; made < operationCount; ++index)
            made += AddOrder(index,
                             std::min(5 + static_cast<int>(random_() % 6), operationCount - made));
    }

    TviewerData& Data() const { return data_; }

    TviewerUser user;

private:
    static QStringList AccessFlagsOf(int index) {
        switch (index % 10) {
        case 0:
            return {QStringLiteral("B")};
        case 1:
            return {QStringLiteral("R"), QStringLiteral("x")};
        case 2:
            return {QStringLiteral("fremd")}; // the user may not see it
        default:
            return {};
        }
    }

    template <class T, class List> T& Add(List& list, const QString& key) {
        auto created = std::make_unique<T>(&list);
        created->originalID = key;
        return *list.AppendUnsorted(std::move(created));
    }

    static void Supply(TviewerDataProzess& consumer, TviewerDataProzess& supplier) {
        consumer.SetSubProcess(&supplier, nullptr, 1, 1, nullptr,
                               consumer.originalID + QStringLiteral("-Bedarf"), 0, -1, false,
                               QString(), QString());
    }

    // Adds an order of `steps` chained operations and its links; returns `steps`.
    int AddOrder(int index, int steps) {
        const QString key = QStringLiteral("A%1").arg(index, 7, 10, QChar('0'));
        TviewerDataAuftrag& order = Add<TviewerDataAuftrag>(*data_.Auftraege, key);
        order.StopSoll = BenchFirstDay + 60;
        TviewerDataAG* previous = nullptr;
        for (int step = 0; step < steps; ++step)
            previous = AddOperation(order, step, previous);
        order.SetFirstLastAGs();
        AddSuppliers(order, index);
        lastOrder_ = &order;
        return steps;
    }

    TviewerDataAG* AddOperation(TviewerDataAuftrag& order, int step, TviewerDataAG* previous) {
        TviewerDataAG& operation = Add<TviewerDataAG>(
            *data_.Arbeitsgaenge, order.originalID + QStringLiteral("-%1").arg(step * 10));
        operation.JoinOrder(order);
        const int resourceIndex = static_cast<int>(random_() % ResourceCount);
        TviewerDataRessource& resource = plant_.Resource(resourceIndex);
        operation.AddResource(resource);
        operation.SetTimingExtra(&TviewerDataAGTimingExtras::Wartezeit,
                                 step % 3 == 0 ? Hours(1) : 0);
        operation.TransportLiegezeit = step % 4 == 0 ? Hours(2) : 0;
        const TDateTime ready = previous ? previous->resultEndTimeTL : BenchFirstDay + 1;
        operation.StartIst = std::max(resourceFree_[resourceIndex], ready) + Hours(random_() % 3);
        operation.resultEndTime = operation.StartIst + Hours(1 + random_() % 4);
        operation.resultEndTimeTL = operation.resultEndTime + operation.TransportLiegezeit;
        resourceFree_[resourceIndex] = operation.resultEndTime;
        if (++operationCount_ % 40 < 2)
            operation.EditSeldom().parallelStartID =
                QStringLiteral("PS%1").arg(operationCount_ / 40);
        if (previous)
            previous->AddSuccessor(&operation);
        return &operation;
    }

    void AddSuppliers(TviewerDataAuftrag& order, int index) {
        TviewerDataAG& first = *order.AGs().first();
        if (index % 10 == 9)
            Supply(first, *lastOrder_);
        if (index % 25 == 0) {
            auto& purchase =
                Add<TviewerDataBestellung>(*data_.Bestellungen, QStringLiteral("E%1").arg(index));
            purchase.resultEndTime = BenchFirstDay + 2;
            Supply(first, purchase);
        }
        if (index % 50 == 0) {
            auto& empty =
                Add<TviewerDataAuftrag>(*data_.Auftraege, QStringLiteral("L%1").arg(index));
            empty.StopSoll = BenchFirstDay + 3;
            Supply(first, empty);
        }
        if (index % 20 == 0) {
            auto& line = Add<TviewerDataKundenAuftrag>(*data_.Kundenauftraege,
                                                       QStringLiteral("K%1").arg(index));
            line.Zusagetermin = BenchFirstDay + 90;
            Supply(line, order);
        }
    }

    BenchPlant plant_;
    TviewerData& data_;
    std::mt19937 random_{2026};
    std::vector<TDateTime> resourceFree_;
    TviewerDataAuftrag* lastOrder_ = nullptr;
    int operationCount_ = 0;
};

// An import runs the derivations once on a plan that is new: each iteration times that first
// call on a plan of its own, built and freed outside the timed region (the last one after
// the timing ends). The previous plan's memory goes back to the system first, so that what the
// derivations allocate costs what it costs in a freshly started program, not the reuse of
// pages the previous iteration left (glibc keeps freed pages otherwise).
void BM_ImportDerivations(benchmark::State& state) {
    std::unique_ptr<DerivationPlan> plan;
    for (auto _ : state) {
        state.PauseTiming();
        plan.reset();
        ReleaseFreedMemory();
        plan = std::make_unique<DerivationPlan>(static_cast<int>(state.range(0)));
        TviewerData& data = plan->Data();
        state.ResumeTiming();
        data.CreateQueuedAGs(*Config);
        data.SetOrderDates(false, *Config);
        data.SetMinStartMaxStop(*Config);
        data.SetUserRights(&plan->user);
        data.SetActStartStopForEmptyOrders();
        data.BuildParallelStartLists();
        benchmark::DoNotOptimize(data.maxAGEnd);
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_ImportDerivations)
    ->Arg(100000)
    ->Arg(200000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
