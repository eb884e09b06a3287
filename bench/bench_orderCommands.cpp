// The commands on one order in a large plan: "Auftrag und Unteraufträge verschieben" on a
// primary order supplied by 50 sub-orders, and "Auftragsstart festlegen" on the same order,
// each timed from the planner's answer on. The plan has n operations in orders of five chained
// operations on m machines, laid one after another on each machine. Each iteration moves
// later and back again, so that the plan stays the same from one iteration to the next. The
// work follows the order's net and the queues of the machines it touches, not the size of the
// plan: on 1,000 machines the queues grow with the plan, on n / 100 machines they keep their
// length.
#include "benchPlant.h"
#include "benchSettings.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "session/orders/orderCommands.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int OperationsPerOrder = 5;
constexpr int SubOrderCount = 50;
constexpr TDateTime PlanStart = 47000; // in 2028: no move reaches the past

class LargeOrderPlan {
public:
    LargeOrderPlan(int operationCount, int machineCount) : machineCount_(machineCount) {
        for (int index = 0; index < machineCount; ++index)
            AddKeyed<TviewerDataRessource>(*data.Ressourcen,
                                           QStringLiteral("M%1").arg(index, 4, 10, QChar('0')));
        for (int index = 0; index < operationCount / OperationsPerOrder; ++index)
            orders.push_back(&AddOrder(index));
        for (int sub = 1; sub <= SubOrderCount; ++sub)
            orders.front()->AGs().first()->SetSubProcess(
                orders[sub], nullptr, 1, 1, nullptr, QString(), 0, -1, false, QString(), QString());
        for (int index = 0; index < machineCount; ++index)
            data.Ressourcen->Item(index)->CalcParallels({.sortAGList = true});
    }

    BenchSettings settings;
    TviewerData data;
    std::vector<TviewerDataAuftrag*> orders;

private:
    // Operation k of the plan runs on machine k mod m, in slot k / m of two hours.
    TviewerDataAuftrag& AddOrder(int index) {
        auto& order = AddKeyed<TviewerDataAuftrag>(
            *data.Auftraege, QStringLiteral("A%1").arg(index, 6, 10, QChar('0')));
        order.ignoreShifts = true;
        TviewerDataAG* previous = nullptr;
        for (int step = 0; step < OperationsPerOrder; ++step) {
            const int number = index * OperationsPerOrder + step;
            auto& operation = AddKeyed<TviewerDataAG>(
                *data.Arbeitsgaenge, order.originalID + QStringLiteral("-%1").arg(step));
            operation.JoinOrder(order);
            operation.ignoreShifts = true;
            operation.t_e = Hours(1);
            operation.AddResource(*data.Ressourcen->Item(number % machineCount_));
            operation.StartIst = PlanStart + Hours(2) * (number / machineCount_);
            operation.PreparePositionList(0, TviewerLayoutOptions::FromSettings(*Config));
            if (previous)
                previous->AddSuccessor(&operation);
            previous = &operation;
        }
        order.SetFirstLastAGs();
        order.CalcActStartStop();
        return order;
    }

    int machineCount_;
};

void BM_MoveOrderAndSubOrdersByDays(benchmark::State& state) {
    LargeOrderPlan plan(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const TviewerOrderMoveLines lines{.clicked = plan.orders.front()};
    for (auto _ : state) {
        MoveLinesByDays(lines, 1.5, *Config);
        MoveLinesByDays(lines, -1.5, *Config);
        benchmark::DoNotOptimize(plan.orders.front()->StartIst);
    }
    state.SetComplexityN(state.range(0));
}

void BM_SetOrderStart(benchmark::State& state) {
    LargeOrderPlan plan(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    TviewerDataAuftrag& order = *plan.orders.front();
    for (auto _ : state) {
        const TDateTime start = order.AGs().first()->StartIst;
        MoveOrderEdge(order, TviewerOrderEdge::start, start + 1, *Config);
        MoveOrderEdge(order, TviewerOrderEdge::start, start, *Config);
        benchmark::DoNotOptimize(order.StartIst);
    }
    state.SetComplexityN(state.range(0));
}

// Operations and machines: queues growing with the plan, then of constant length.
void PlanSizes(benchmark::internal::Benchmark* bench) {
    bench->Args({100000, 1000})->Args({200000, 1000})->Args({200000, 2000});
    bench->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_MoveOrderAndSubOrdersByDays)->Apply(PlanSizes);
BENCHMARK(BM_SetOrderStart)->Apply(PlanSizes);

} // namespace
