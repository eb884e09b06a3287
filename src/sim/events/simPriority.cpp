// Priority rules: before a run every simulated operation gets a priority, smaller being more
// urgent. The lead-time model derives it from due dates, walked down the requirement network;
// the manual model takes the orders' manual priorities and passes them down to sub-orders.
//
// Both walks keep the processes of the current descent: a process met again on its own path
// (a cycle in the requirement data) ends that branch. A process reached on two paths is walked
// on both, so that the rule that decides between them still holds.

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/config.h"
#include "sim/sim.h"
#include "sim/simSettings.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace {

// The manual model's priority of an order without manual priority: behind every other.
constexpr double NoManualPrio = 2147483647.0;

void SetOperationPrio(TviewerSimAG& ag, double prio) {
    ag.prio = prio;
    ag.usedPrio = prio;
}

// The processes of the current descent of a walk.
class TDescentPath {
public:
    // Marks the process for the lifetime of the guard.
    class TGuard {
    public:
        TGuard(TDescentPath& path, const TviewerSimProcess& process)
            : path_(path), process_(process) {
            path_.onPath_.insert(&process_);
        }
        ~TGuard() { path_.onPath_.remove(&process_); }
        TGuard(const TGuard&) = delete;
        TGuard& operator=(const TGuard&) = delete;

    private:
        TDescentPath& path_;
        const TviewerSimProcess& process_;
    };

    // Calls visit with the simulated process of each sub-process of the data process that has
    // one and is not on the path, in the order of the data process's sub-process list.
    template <class Visit>
    void ForEachSubProcess(const TviewerDataProzess& data, Visit visit) const {
        for (const TviewerDataProzess* sub : data.SubProcesses()) {
            TviewerSimProcess* simSub = SimProcessOf(*sub);
            if (simSub && !onPath_.contains(simSub))
                visit(*simSub);
        }
    }

private:
    QSet<const TviewerSimProcess*> onPath_;
};

// --- Lead-time model ----------------------------------------------------------------------

class TLeadTimePrio {
public:
    explicit TLeadTimePrio(TviewerSim& sim) : sim_(sim), config_(SimSettings()) {}

    void Run();

private:
    // The due date the order's distribution starts from.
    TDateTime DueDate(const TviewerDataAuftrag& order) const;
    // The earliest delivery date of its customer orders, shifted by their supplements, when
    // those count; else its own delivery date.
    TDateTime GetOrderDueDate(const TviewerDataAuftrag& order) const;
    bool KeepsManualDelivery(const TviewerDataAuftrag& order) const {
        return order.deliverySetManually && config_.simDontOverwriteManualDelivery;
    }
    bool StartsDistribution(const TviewerSimOrder& order, const TviewerDataAuftrag& data,
                            TDateTime dueDate) const;
    // Gives the process's operations their priorities from the supplement and base and passes
    // the distribution on to its sub-processes.
    void DistributePrioLT(TviewerSimProcess& process, double supplement, double base);

    // What a process passes down: the base of its sub-processes and their supplement.
    struct TPassDown {
        double base = 0;
        double supplement = 0;
    };
    TPassDown DistributeAsDecimalPlaces(TviewerSimOrder& order, const TviewerDataAuftrag& data,
                                        double supplement, double base) const;
    TPassDown DistributeOverOperations(TviewerSimOrder& order, const TviewerDataAuftrag& data,
                                       double supplement, double base) const;
    // The supplement of the order: the one passed in with the order's, customer's and article's
    // manual priorities and the bonuses of its kind.
    double OrderSupplement(const TviewerDataAuftrag& data, double supplement) const;
    // The part of the supplement each operation gets (PrioDistribution 2: per following one).
    double SupplementShare(double supplement, int count) const;

    TviewerSim& sim_;
    const TConfigValues& config_;
    TDescentPath path_;
};

void TLeadTimePrio::Run() {
    double largestManualPrio = 0;
    for (TviewerSimOrder* order : sim_.Orders) {
        const TviewerDataAuftrag* data = order->origOrder();
        if (!data)
            continue;
        if (!data->isPrimaryOrder && data->hasCustomerOrder)
            order->comparePrio = data->Liefertermin;
        largestManualPrio = std::max(largestManualPrio, data->prioZuschlag);
    }
    // The digits of the largest manual priority, so that every one fits behind the point.
    // (log10 rather than a ratio of logarithms: ln(1000) / ln(10) falls just below 3.)
    sim_.Data().decimalPlacesManualPrio =
        config_.simPrioManualPrioAsDecimalPlaces && largestManualPrio > 0
            ? static_cast<int>(std::trunc(std::log10(largestManualPrio))) + 1
            : 0;

    for (TviewerSimOrder* order : sim_.Orders) {
        const TviewerDataAuftrag* data = order->origOrder();
        if (!data)
            continue;
        const TDateTime dueDate = DueDate(*data);
        if (StartsDistribution(*order, *data, dueDate))
            DistributePrioLT(*order, 0, dueDate);
    }
    // Milestones are no sub-processes of the processes they cover, so nothing reaches them.
    for (TviewerSimProcess* process : sim_.NonAGprocs) {
        const TviewerDataProzess* data = process->origProc;
        if (data && data->istMeilenstein && process->UpperProcs().isEmpty())
            DistributePrioLT(*process, 0,
                             data->ProcessSeldom().MeilensteinDate -
                                 data->ProcessSeldom().MeilensteinDauer);
    }
}

TDateTime TLeadTimePrio::DueDate(const TviewerDataAuftrag& order) const {
    return KeepsManualDelivery(order) ? order.Liefertermin : GetOrderDueDate(order);
}

TDateTime TLeadTimePrio::GetOrderDueDate(const TviewerDataAuftrag& order) const {
    if (order.hasCustomerOrder && config_.simUseCustomerDatesDelivery) {
        TDateTime earliest = 0; // 0: none, a customer order without date does not count
        for (const TviewerDataKundenAuftrag* customerOrder : order.CreateCustomerOrderList()) {
            TDateTime date = customerOrder->Liefertermin;
            if (sim_.settings().manualPrioOrder)
                date -= customerOrder->prioZuschlag;
            if (customerOrder->CallOrder)
                date += sim_.settings().PrioCallOrder;
            if (date != 0 && (earliest == 0 || date < earliest))
                earliest = date;
        }
        if (earliest != 0)
            return earliest;
    }
    return order.Liefertermin;
}

bool TLeadTimePrio::StartsDistribution(const TviewerSimOrder& order, const TviewerDataAuftrag& data,
                                       TDateTime dueDate) const {
    if (data.jobOrderType == TviewerOrderType::votOrder && data.isPrimaryOrder)
        return true;
    const TviewerOrderType jobHead = config_.simPrioUseJobStructureHead
                                         ? TviewerOrderType::votJobStructureHead
                                         : TviewerOrderType::votJob;
    if (data.jobOrderType == jobHead)
        return true;
    // A secondary order that its customer orders need earlier than its upper orders do.
    return data.hasCustomerOrder && !BeforeMillisecond(order.comparePrio, dueDate) &&
           !KeepsManualDelivery(data);
}

void TLeadTimePrio::DistributePrioLT(TviewerSimProcess& process, double supplement, double base) {
    const TviewerDataProzess* data = process.origProc;
    if (!data)
        return;
    const TDescentPath::TGuard onPath(path_, process);
    TPassDown down{base, supplement};
    if (TviewerSimOrder* order = process.AsOrder())
        down = config_.simPrioManualPrioAsDecimalPlaces
                   ? DistributeAsDecimalPlaces(*order, *order->origOrder(), supplement, base)
                   : DistributeOverOperations(*order, *order->origOrder(), supplement, base);
    else if (sim_.settings().subWorkLoad && config_.simPrioWorkloadNonAGprocs)
        down.base -= data->Dauer;

    // The supplement went into this order's operations already unless it is spread by position
    // or made decimal places; then the sub-orders compare by the bare base.
    const double offset =
        config_.simPrioManualPrioAsDecimalPlaces || sim_.settings().PrioDistribution == 2
            ? 0
            : down.supplement;
    path_.ForEachSubProcess(*data, [&](TviewerSimProcess& sub) {
        if (TviewerSimOrder* subOrder = sub.AsOrder()) {
            // An order that has a priority at least as urgent already keeps it.
            if (subOrder->comparePrio != 0 && subOrder->comparePrio <= down.base - offset)
                return;
            subOrder->comparePrio = down.base - offset;
        }
        DistributePrioLT(sub, down.supplement, down.base);
    });
}

TLeadTimePrio::TPassDown TLeadTimePrio::DistributeAsDecimalPlaces(TviewerSimOrder& order,
                                                                  const TviewerDataAuftrag& data,
                                                                  double supplement,
                                                                  double base) const {
    order.basePrio = std::trunc(base);
    if (supplement == 0)
        supplement = data.prioZuschlag;
    const int places = sim_.Data().decimalPlacesManualPrio;
    const double prio =
        places < 1 ? order.basePrio : supplement / std::pow(10.0, places) + order.basePrio;
    for (TviewerSimAG* ag : order.AGs)
        SetOperationPrio(*ag, prio);
    return {prio, supplement};
}

double TLeadTimePrio::OrderSupplement(const TviewerDataAuftrag& data, double supplement) const {
    if (sim_.settings().manualPrioOrder)
        supplement += data.prioZuschlag;
    if (data.isPrimaryOrder) {
        if (sim_.settings().manualPrioCustomer && data.Kunde)
            supplement += data.Kunde->prioZuschlag;
        if (sim_.settings().manualPrioArticle && data.Artikel)
            supplement += data.Artikel->prioZuschlag;
        if (!data.istBA)
            supplement -= sim_.settings().PAUFprio;
        if (!data.hasCustomerOrder)
            supplement -= sim_.settings().PrioStockOrder;
    }
    if (data.customerOrdersUnconfirmed)
        supplement -= sim_.settings().PrioUnconfirmed;
    return supplement;
}

double TLeadTimePrio::SupplementShare(double supplement, int count) const {
    switch (sim_.settings().PrioDistribution) {
    case 0:
        return supplement;
    case 1:
        return count > 0 ? supplement / count : 0;
    case 2:
        return count > 1 ? supplement / (count - 1) : 0;
    default:
        return 0;
    }
}

TLeadTimePrio::TPassDown TLeadTimePrio::DistributeOverOperations(TviewerSimOrder& order,
                                                                 const TviewerDataAuftrag& data,
                                                                 double supplement,
                                                                 double base) const {
    order.basePrio = base;
    const double orderSupplement = OrderSupplement(data, supplement);
    const int count = static_cast<int>(order.AGs.size());
    const double share = SupplementShare(orderSupplement, count);
    TPassDown down{base - orderSupplement, orderSupplement};
    for (int k = 0; k < count; ++k) {
        TviewerSimAG& ag = *order.AGs[k];
        const TviewerDataAG* agData = ag.origAG();
        if (!agData)
            continue;
        const int following = count - k - 1;
        double prio = base - sim_.settings().complexSupplement * following;
        if (sim_.settings().subWorkLoad)
            prio -= agData->Resttage;
        const double beforeSupplement = prio - agData->TimingExtras().PrioIstVorherigerAG;
        if (k == 0)
            down.base = beforeSupplement;
        prio =
            beforeSupplement - (sim_.settings().PrioDistribution == 2 ? share * following : share);
        if (agData->Auftrag() && agData->Auftrag()->istAngestempelt)
            prio -= sim_.settings().PrioStarted;
        prio -= agData->Seldom().Priozuschlag;
        SetOperationPrio(ag, prio);
    }
    return down;
}

// --- Manual model -------------------------------------------------------------------------

class TManualPrio {
public:
    explicit TManualPrio(TviewerSim& sim) : sim_(sim), config_(SimSettings()) {}

    void Run();

private:
    // Orders below customer orders take the customer order's priority.
    void InheritFromCustomerOrders();
    // The order's own manual priority where nothing was inherited (under vspNever also over an
    // inherited one); without either, the value of an order without priority.
    void SetOwnPrio(TviewerSimOrder& order) const;
    // Passes the priority down the requirement network: each order below takes it, or its own
    // manual priority under vspNotSetManual.
    void SetPrioSub(TviewerSimProcess& process, double prio);

    TviewerSim& sim_;
    const TConfigValues& config_;
    TDescentPath path_;
};

void TManualPrio::Run() {
    for (TviewerSimOrder* order : sim_.Orders)
        order->basePrio = 0;
    if (config_.simPrioManualSetCustomerSub != TviewerSimPrioSub::vspNever)
        InheritFromCustomerOrders();
    for (TviewerSimOrder* order : sim_.Orders) {
        const TviewerDataAuftrag* data = order->origOrder();
        if (!data)
            continue;
        SetOwnPrio(*order);
        if (config_.simPrioManualSetSub != TviewerSimPrioSub::vspNever && data->isPrimaryOrder)
            SetPrioSub(*order, order->basePrio);
    }
    for (TviewerSimOrder* order : sim_.Orders)
        for (TviewerSimAG* ag : order->AGs)
            SetOperationPrio(*ag, order->basePrio);
}

void TManualPrio::InheritFromCustomerOrders() {
    const bool always = config_.simPrioManualSetCustomerSub == TviewerSimPrioSub::vspAlways;
    for (const TviewerDataKundenAuftrag* customerOrder : *sim_.Data().Kundenauftraege)
        for (const TviewerDataAuftrag* subOrder : customerOrder->CreateSubOrderList(false)) {
            TviewerSimOrder* simSub = SimOrderOf(*subOrder);
            if (simSub && (always || subOrder->prioZuschlag == 0))
                simSub->basePrio = customerOrder->prioZuschlag;
        }
}

void TManualPrio::SetOwnPrio(TviewerSimOrder& order) const {
    const double own = order.origOrder()->prioZuschlag;
    if (own > 0 &&
        (order.basePrio == 0 || config_.simPrioManualSetSub == TviewerSimPrioSub::vspNever))
        order.basePrio = own;
    else if (order.basePrio == 0)
        order.basePrio = NoManualPrio;
}

void TManualPrio::SetPrioSub(TviewerSimProcess& process, double prio) {
    const TviewerDataProzess* data = process.origProc;
    if (!data)
        return;
    const TDescentPath::TGuard onPath(path_, process);
    if (TviewerSimOrder* order = process.AsOrder())
        order->basePrio = prio > 0 ? prio : NoManualPrio;
    const bool ownWins = config_.simPrioManualSetSub == TviewerSimPrioSub::vspNotSetManual;
    path_.ForEachSubProcess(*data, [&](TviewerSimProcess& sub) {
        const TviewerSimOrder* subOrder = sub.AsOrder();
        const double own = subOrder ? subOrder->origOrder()->prioZuschlag : 0;
        SetPrioSub(sub, ownWins && own > 0 ? own : prio);
    });
}

} // namespace

void TviewerSim::SetPrioLT() {
    TLeadTimePrio(*this).Run();
}

void TviewerSim::SetPrioOrderManual() {
    TManualPrio(*this).Run();
}
