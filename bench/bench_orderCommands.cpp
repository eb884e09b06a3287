// The commands on one order in a large plan: "Auftrag und Unteraufträge verschieben" on a
// primary order supplied by 50 sub-orders, and "Auftragsstart festlegen" on the same order,
// each timed from the planner's answer on. The plan has n operations in orders of five chained
// operations on 1,000 machines, laid one after another on each machine. Each iteration moves
// later and back again, so that the plan stays the same from one iteration to the next. The
// work should follow the order's net and the queues of the machines it touches, not the size
// of the plan.
#include "benchPlant.h"
#include "benchSettings.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "session/orders/orderCommands.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int OperationsPerOrder = 5;
constexpr int MachineCount = 1000;
constexpr int SubOrderCount = 50;
constexpr TDateTime PlanStart = 47000; // in 2028: no move reaches the past

class LargeOrderPlan {
public:
    explicit LargeOrderPlan(int operationCount) {
        for (int index = 0; index < MachineCount; ++index)
            AddKeyed<TviewerDataRessource>(*data.Ressourcen,
                                           QStringLiteral("M%1").arg(index, 4, 10, QChar('0')));
        for (int index = 0; index < operationCount / OperationsPerOrder; ++index)
            orders.push_back(&AddOrder(index));
        for (int sub = 1; sub <= SubOrderCount; ++sub)
            orders.front()->AGs().first()->SetSubProcess(
                orders[sub], nullptr, 1, 1, nullptr, QString(), 0, -1, false, QString(), QString());
        for (int index = 0; index < MachineCount; ++index)
            data.Ressourcen->Item(index)->CalcParallels({.sortAGList = true});
    }

    BenchSettings settings;
    TviewerData data;
    std::vector<TviewerDataAuftrag*> orders;

private:
    // Operation k of the plan runs on machine k mod 1000, in slot k / 1000 of two hours.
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
            operation.AddResource(*data.Ressourcen->Item(number % MachineCount));
            operation.StartIst = PlanStart + Hours(2) * (number / MachineCount);
            operation.PreparePositionList(0, false);
            if (previous)
                previous->AddSuccessor(&operation);
            previous = &operation;
        }
        order.SetFirstLastAGs();
        order.CalcActStartStop();
        return order;
    }
};

void BM_MoveOrderAndSubOrdersByDays(benchmark::State& state) {
    LargeOrderPlan plan(static_cast<int>(state.range(0)));
    const TviewerOrderMoveLines lines{.clicked = plan.orders.front()};
    for (auto _ : state) {
        MoveLinesByDays(lines, 1.5);
        MoveLinesByDays(lines, -1.5);
        benchmark::DoNotOptimize(plan.orders.front()->StartIst);
    }
    state.SetComplexityN(state.range(0));
}

void BM_SetOrderStart(benchmark::State& state) {
    LargeOrderPlan plan(static_cast<int>(state.range(0)));
    TviewerDataAuftrag& order = *plan.orders.front();
    for (auto _ : state) {
        const TDateTime start = order.AGs().first()->StartIst;
        MoveOrderEdge(order, TviewerOrderEdge::start, start + 1);
        MoveOrderEdge(order, TviewerOrderEdge::start, start);
        benchmark::DoNotOptimize(order.StartIst);
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_MoveOrderAndSubOrdersByDays)->Arg(100000)->Arg(200000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetOrderStart)->Arg(100000)->Arg(200000)->Unit(benchmark::kMicrosecond);

} // namespace
