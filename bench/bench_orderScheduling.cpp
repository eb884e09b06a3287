// Backward then forward scheduling of a whole plan as the plan-wide passes run it (in
// backwardMode): n production orders of five chained operations on 50 machines, linked as a
// supply tree in which most sub-orders supply two consumers (order i needs orders 2i+1, 2i+2
// and 2i+3), so that the walks meet diamonds at every level. The backward pass starts at the
// top order, the forward pass at every order without sub-orders. The backward pass lays every
// supplier once, after all its consumers; the forward pass lays an order again only when a
// supplier lets it start later.
#include "benchSettings.h"
#include "data/data.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int OperationsPerOrder = 5;
constexpr int MachineCount = 50;
constexpr TDateTime PlanEnd = 46000;

class OrderPlan {
public:
    explicit OrderPlan(int orderCount) {
        data.backwardMode = true;
        for (int index = 0; index < MachineCount; ++index) {
            auto machine = std::make_unique<TviewerDataRessource>(data.Ressourcen.get());
            machine->originalID = QStringLiteral("M%1").arg(index, 3, 10, QChar('0'));
            machine->capaType = TRessourceCapacityType::rctUnlimitedCapacity;
            data.Ressourcen->AppendUnsorted(std::move(machine));
        }
        for (int index = 0; index < orderCount; ++index)
            orders.push_back(AddOrder(index));
        for (int index = 0; index < orderCount; ++index)
            for (int sub = 2 * index + 1; sub <= 2 * index + 3 && sub < orderCount; ++sub)
                orders[index]->AGs().first()->SetSubProcess(orders[sub], nullptr, 1, 1, nullptr,
                                                            QString(), 0, -1, false, QString(),
                                                            QString());
        for (TviewerDataAuftrag* order : orders)
            if (!order->HasSubProcs())
                leaves.push_back(order);
    }

    // The marks a plan-wide pass clears before it starts.
    void ClearMarks() {
        for (TviewerDataAuftrag* order : orders) {
            order->backwardForwardVisited = false;
            for (TviewerDataAG* operation : order->AGs())
                operation->backwardForwardVisited = false;
        }
    }

    BenchSettings settings;
    TviewerData data;
    std::vector<TviewerDataAuftrag*> orders;
    std::vector<TviewerDataAuftrag*> leaves;

private:
    TviewerDataAuftrag* AddOrder(int index) {
        auto created = std::make_unique<TviewerDataAuftrag>(data.Auftraege.get());
        created->originalID = QStringLiteral("A%1").arg(index, 6, 10, QChar('0'));
        created->ignoreShifts = true;
        TviewerDataAuftrag* order = data.Auftraege->AppendUnsorted(std::move(created));
        TviewerDataAG* previous = nullptr;
        for (int step = 0; step < OperationsPerOrder; ++step) {
            auto made = std::make_unique<TviewerDataAG>(data.Arbeitsgaenge.get());
            made->originalID = order->originalID + QStringLiteral("-%1").arg(step);
            TviewerDataAG* operation = data.Arbeitsgaenge->AppendUnsorted(std::move(made));
            operation->JoinOrder(*order);
            operation->t_r = operation->t_r_original = 1.0 / 24;
            operation->t_e = (1 + (index + step) % 4) / 24.0;
            TviewerDataRessource* machine =
                data.Ressourcen->Item((index * OperationsPerOrder + step) % MachineCount);
            operation->AddResource(*machine);
            if (previous)
                previous->AddSuccessor(operation);
            previous = operation;
        }
        order->SetFirstLastAGs();
        return order;
    }
};

void BM_BackwardThenForward(benchmark::State& state) {
    OrderPlan plan(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        plan.ClearMarks();
        plan.orders.front()->BackwardSchedule(PlanEnd, {.settings = *Config, .startTime = 1});
        plan.ClearMarks();
        const TDateTime start = plan.data.minAGStart;
        for (TviewerDataAuftrag* leaf : plan.leaves)
            leaf->ForwardSchedule(start, *Config);
        benchmark::DoNotOptimize(plan.orders.front()->StopIst());
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_BackwardThenForward)
    ->Arg(20000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

} // namespace
