#pragma once
// Builds a plan of a given size from a seed: the same size and seed give the same plan, on
// every machine. The plan lies around a base date drawn from the seed, never the wall clock.
//
// Its shape: machines of ten work kinds in groups of at most eight, the groups in two areas
// (departments), the tools of a kind in a group; weekly plans of one, two or three shifts, a
// factory calendar of public holidays and a year of capacity amendments; orders
// whose operations run through the work kinds in their technological order, each on one
// machine, some of them sub-orders that supply an operation of an upper order (two levels deep
// at most); customer orders of one to three lines over most top-level orders; purchases and
// purchase proposals that supply the first operation of an order, and stock transfers of
// bought items to production; tools on some operations. Dates are laid backwards
// from each order's delivery, as the ERP's rough planning does, so sub-orders and purchases
// end before the operation they supply begins, apart from a few late ones. Besides: lists of
// alternative machines per machine group, a production list per made item, order states and
// paint packages, quotations with their operations, forecast demand (simulation orders), and
// subcontracting among the purchases.

#include "planModel.h"
#include "planRandom.h"
#include "planSize.h"
#include "workKinds.h"

#include <cstdint>

TGenPlan BuildPlan(const TGenPlanSize& size, std::uint64_t seed);

inline constexpr int genMinutesPerDay = 1440;

// The day, counted from the base date, that holds a minute counted from it, also before it.
qint64 GenDayOf(qint64 minutes);
// The calendar time that the ERP's rough planning gives an operation's work.
qint64 GenPlannedMinutes(int workSeconds);
// The lay time after an operation that its successor waits for; an overlap lets the successor
// begin earlier, which the rough planning does not count on.
qint64 GenLayMinutes(const TGenOperation& operation);

// The builder's name tables are UTF-8 literals.
inline QString GenText(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// The builder's steps, in the order BuildPlan runs them; each fills its part of the plan from
// what the steps before it built. Times inside the builder are whole minutes after midnight of
// the base date, so that no rounding can differ between machines.
class TGenPlanBuilder {
public:
    TGenPlanBuilder(const TGenPlanSize& size, std::uint64_t seed);

    void BuildDates();
    void BuildMasterData();
    void BuildResources();
    void BuildCalendar();
    void BuildOrders();
    void BuildCustomerOrders();
    void BuildPurchases();
    void BuildCapacityAmendments();
    void BuildAlternatives();
    void BuildProductionLists();
    void BuildOrderStatesAndPackages();
    void BuildQuotations();
    void BuildForecasts();
    void BuildSubcontracting();

    TGenPlan TakePlan() { return std::move(plan_); }

private:
    struct TOrderShape {
        int parent = -1; // index of the upper order, -1 for a top-level order
        int depth = 0;
        int item = 0;           // index into the plan's items, all made ones come first
        int firstOperation = 0; // index into the plan's operations
        int operationCount = 0;
    };

    TDateTime At(qint64 minutes) const {
        return plan_.baseDate + minutes / static_cast<double>(genMinutesPerDay);
    }
    qint64 MinutesOf(TDateTime value) const;

    std::vector<int> OperationCounts();
    // count machines drawn from all machines, in the technological order of their kinds.
    std::vector<int> DrawRoute(int count);
    int DrawSetupSeconds(const TGenWorkKind& work) {
        return random_.Between(work.setupMinutes[0], work.setupMinutes[1]) * 60;
    }
    int DrawPieceSeconds(const TGenWorkKind& work) {
        return random_.Between(work.pieceSeconds[0], work.pieceSeconds[1]);
    }
    std::vector<int> MachineCounts() const;
    TGenResource& AddResource(TGenResourceKind kind, const QString& number,
                              const QString& shortName, const QString& name,
                              const QString& upperKey);
    void AddMachine(int kind, int numberInKind, const QString& groupKey);
    void AddTools();
    void AddOrder(int index, TOrderShape& shape);
    void AddOperations(const TGenOrder& order, const TOrderShape& shape, qint64 end);
    void AddToolAllocation(const TGenOperation& operation, int kind);
    void AddPurchase(TGenSupplyKind kind);
    void AddTransfer(int number);

    const TGenPlanSize size_;
    TGenRandom random_;
    TGenPlan plan_;
    std::vector<TOrderShape> shapes_;
    std::vector<int> machineKinds_;             // work kind of each machine, by machine index
    std::vector<int> machineIndexes_;           // index into plan_.resources, by machine index
    std::vector<std::vector<int>> toolsOfKind_; // indexes into plan_.tools, by work kind
};
