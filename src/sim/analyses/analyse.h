#pragma once
// The figures a planner judges a schedule by: how punctual the production orders end against
// their comparison dates, how loaded each resource is per period, and the one-line result
// summary that an export writes for the ERP side. Everything is computed on demand from the
// current plan into small result objects; nothing here changes the plan.

#include "data/base/ownedList.h"
#include "foundation/dateTime.h"
#include "foundation/settings/configTypes.h"

#include <QHash>
#include <QList>
#include <QString>
#include <map>
#include <memory>
#include <vector>

class TviewerData;
class TviewerDataAuftrag;
class TviewerDataRessource;
class TviewerSpanWorkingTimes;

// --- Periods ------------------------------------------------------------------------------
// A week starts on Monday 00:00, a month on its first day, a day at 00:00, an hour at the whole
// hour. A period ends at its last millisecond, except that an hour ends where the next begins.

TDateTime PeriodStart(TviewerAnalyseTimemode timeMode, TDateTime time);
TDateTime NextPeriodStart(TviewerAnalyseTimemode timeMode, TDateTime periodStart);
TDateTime PeriodEnd(TviewerAnalyseTimemode timeMode, TDateTime periodStart);

// The periods of a mode from the one that holds a start while they start by a stop, in order.
class TviewerAnalysePeriods {
public:
    TviewerAnalysePeriods() = default;
    TviewerAnalysePeriods(TviewerAnalyseTimemode timeMode, TDateTime start, TDateTime stop);

    TviewerAnalyseTimemode Mode() const { return mode_; }
    int Count() const { return static_cast<int>(starts_.size()); }
    TDateTime From(int k) const { return starts_[static_cast<std::size_t>(k)]; }
    TDateTime Till(int k) const { return PeriodEnd(mode_, From(k)); }
    // The period that holds the instant, the first or the last for one before or after them
    // all; -1 without periods. O(log n).
    int IndexOf(TDateTime time) const;

private:
    TviewerAnalyseTimemode mode_ = TviewerAnalyseTimemode::atmWeek;
    std::vector<TDateTime> starts_;
};

// --- Punctuality of production orders -----------------------------------------------------

// The arguments of TviewerAnalyseOrders: which orders count, and where the walk begins.
struct TviewerAnalyseOrdersArgs {
    int toleranceDays = 0;
    bool primaryOnly = false;
    TDateTime setStart = 0; // orders ending earlier are skipped; 0: open
    TDateTime setStop = 0;  // the walk stops at the first order ending later; 0: open
    int startIndex = 0;
};

// The punctuality of the orders ending in one period; all times in days. Punctuality counts
// whole days: an order is early when its end day plus the tolerance lies before its comparison
// day, late when its end day minus the tolerance lies after it.
class TviewerAnalyseOrders {
public:
    // Computes the figures at once, walking `orders` in list order from args.startIndex. With a
    // setStop the list must be in order of planned end.
    TviewerAnalyseOrders(const QList<TviewerDataAuftrag*>& orders,
                         const TviewerAnalyseOrdersArgs& args);
    // The same over the data set's production orders in their list order.
    TviewerAnalyseOrders(const TviewerData& data, const TviewerAnalyseOrdersArgs& args);

    TDateTime from = 0;       // 0: open
    TDateTime till = 0;       // 0: open
    double avgDelay = 0;      // mean delay of the late orders
    double avgDelayTotal = 0; // total delay over all counted orders
    double avgEarly = 0;      // mean earliness of the early orders, not positive
    double avgEarlyTotal = 0; // total earliness over all counted orders, not positive
    double avgDifference = 0; // delay and earliness together over all counted orders
    double minDifference = 0; // greatest earliness, not positive
    double maxDifference = 0; // greatest delay, not negative
    // Means over the counted orders that have operations (an order without operations has no
    // lead time): first start to last end, and that minus the order's work content.
    double avgLeadTime = 0;
    double avgWaitTime = 0;
    int countEarly = 0;
    int countLate = 0;
    int countTotal = 0;
    double sumCosts = 0;    // quantity times the item's production costs
    double cumCosts = 0;    // running sum of sumCosts over the periods of a list
    int lastOrderIndex = 0; // where the walk stopped
};

// One punctuality result per period.
class TviewerAnalyseOrderList : public TviewerOwnedList<TviewerAnalyseOrders> {
public:
    explicit TviewerAnalyseOrderList(const TviewerData& data) : data_(data) {}

    // Replaces the list by one result per period from the period of analyseStart until a
    // period would start after analyseStop. Each period walks on from where the previous one
    // stopped in a copy of the production orders sorted by planned end, so each order counts
    // in the period its end falls in (none when it ends before the first). The data set's
    // own list keeps its order.
    void RunTimeAnalysis(TDateTime analyseStart, TDateTime analyseStop,
                         TviewerAnalyseTimemode timeMode, int toleranceDays, bool primaryOnly);

private:
    const TviewerData& data_;
};

// --- Resource load ------------------------------------------------------------------------

// The load of one resource in one span; times in days, loads in percent (0 where the divisor
// is 0).
class TviewerAnalyseResource {
public:
    // Computes the result at once; without a resource it holds only the span and zeros. The
    // search in the resource's operations begins at searchStartIndex. With aIncludeSubRes a
    // work centre adds the results of its lower resources (each with theirs).
    // workingTimes, of the same span, gives the available time where many resources are
    // analysed over one span (nullptr: the resource's calendar is walked).
    TviewerAnalyseResource(TviewerDataRessource* Resource, TDateTime setFrom, TDateTime setTill,
                           int searchStartIndex, bool aIncludeSubRes,
                           TviewerSpanWorkingTimes* workingTimes = nullptr);

    // Adds a lower resource's busy, setup and used volume; its available and total time and
    // volume only when this resource is not planned itself (isPlanMGR). The loads stay as they
    // are until RecalcLoads.
    void AddSubResultsToAnalyse(const TviewerAnalyseResource& aSubAnalyse);
    void RecalcLoads();

    TviewerDataRessource* origResource = nullptr; // not owned
    TDateTime from = 0;
    TDateTime till = 0;
    TDateTime BusyTime = 0;
    TDateTime SetupTime = 0;
    double SetupPercent = 0;
    TDateTime AvailTime = 0; // calendar working time times the capacity count
    TDateTime TotalTime = 0; // span length times the capacity count
    double loadAvail = 0;
    double loadTotal = 0;
    TDateTime BusyFV = 0;    // of orders that are neither offers nor proposals
    TDateTime BusyOffer = 0; // of offers
    double AvailVolume = 0;  // volume-based resources only
    double UsedVolume = 0;
    double loadVolume = 0;
    int lastSearchIndex = 0; // where the next span's search in the operations begins

private:
    void CalcAvailAndTotalTime(TviewerDataRessource& resource,
                               TviewerSpanWorkingTimes* workingTimes);
    void CalcVolume(TviewerDataRessource& resource);
    void AddLowerResources(TviewerDataRessource& resource);
};

// Results of one resource over periods, or of all resources over one span.
class TviewerAnalyseResourceList : public TviewerOwnedList<TviewerAnalyseResource> {
public:
    explicit TviewerAnalyseResourceList(TviewerData& data) : data_(data) {}

    // Replaces the list by one result per period of the resource (lower resources not
    // included); each period's search goes on where the previous one stopped.
    void RunTimeAnalysisForResource(TviewerDataRessource* Resource, TDateTime analyseStart,
                                    TDateTime analyseStop, TviewerAnalyseTimemode timeMode);
    // Replaces the list by one result per resource of the data set over the whole span, tools
    // only with aAnalyseTools.
    void RunResourceAnalysisForTime(TDateTime analyseStart, TDateTime analyseStop,
                                    bool aAnalyseTools);

    TviewerDataRessource* origResource = nullptr; // none for a list over all resources

private:
    TviewerData& data_;
};

class TviewerAnalyseAllResourcesList;

// One resource's load in every period of the capacity analysis. A period is computed when it
// is first asked for and kept from then on: a plan's span may hold thousands of periods for
// each of a thousand resources, of which a page of the chart shows a few dozen. A work centre
// adds the periods of its lower resources' lists.
class TviewerAnalyseResourcePeriods {
public:
    TviewerAnalyseResourcePeriods(TviewerDataRessource& resource,
                                  TviewerAnalyseAllResourcesList& analysis);

    int Count() const;
    // The result of period k (0 <= k < Count()). Its search in the resource's operations
    // begins where the nearest earlier period computed stopped.
    TviewerAnalyseResource& At(int k);
    // The periods where an operation of the resource or of a lower resource it adds lies, in
    // order: every other period has no load. O(operations log periods).
    std::vector<int> PeriodsWithWork() const;
    // The longest available time of a period, lower resources included as At adds them.
    // O(periods), without keeping a result.
    TDateTime MostAvailableTime();

    TviewerDataRessource* const origResource;

private:
    friend class TviewerAnalyseAllResourcesList;

    TDateTime AvailableTime(int k);
    void AddOwnPeriodsWithWork(std::vector<int>& periods) const;

    TviewerAnalyseAllResourcesList& analysis_;
    QList<TviewerAnalyseResourcePeriods*> lower_;    // added period by period; not owned
    std::map<int, TviewerAnalyseResource> computed_; // by period; a node keeps its place
};

// One period list per resource, for the capacity analysis; the lists compute their periods
// when asked (TviewerAnalyseResourcePeriods). The plan must not change while they are asked.
class TviewerAnalyseAllResourcesList {
public:
    explicit TviewerAnalyseAllResourcesList(TviewerData& data);
    ~TviewerAnalyseAllResourcesList();

    // Replaces the lists: one per resource of the data set (with aVisibleOnly only those shown
    // in the resource chart), in list order, over the periods of the mode from the one that
    // holds analyseStart while they start by analyseStop. Then every work centre among them
    // adds its lower resources' periods, with a list of its own for a lower resource that is
    // not shown; lists so added add no lower resources themselves. Nothing is computed yet.
    void RunTimeAnalysisAllResources(TDateTime analyseStart, TDateTime analyseStop,
                                     TviewerAnalyseTimemode timeMode, bool aVisibleOnly);
    // No lists and no periods.
    void Clear();
    // The period list of the resource; nullptr when it has none. O(1): hash by resource.
    TviewerAnalyseResourcePeriods*
    GetAnalyseItemByOrigResource(const TviewerDataRessource* aOrigRes) const;

    int Count() const { return lists_.Count(); }
    bool IsEmpty() const { return lists_.IsEmpty(); }
    TviewerAnalyseResourcePeriods* operator[](int index) const { return lists_[index]; }
    auto begin() const { return lists_.begin(); }
    auto end() const { return lists_.end(); }
    const TviewerAnalysePeriods& Periods() const { return periods_; }

    TviewerAnalyseTimemode usedTimemode = TviewerAnalyseTimemode::atmWeek;

private:
    friend class TviewerAnalyseResourcePeriods;

    // The working times of period k, walked once for all resources on the same plans.
    TviewerSpanWorkingTimes& WorkingTimes(int k);
    TviewerAnalyseResourcePeriods& AddListFor(TviewerDataRessource& resource);
    void AddLowerResources(TviewerAnalyseResourcePeriods& workCentre);

    TviewerData& data_;
    TviewerOwnedList<TviewerAnalyseResourcePeriods> lists_;
    QHash<const TviewerDataRessource*, TviewerAnalyseResourcePeriods*> listsByResource_;
    TviewerAnalysePeriods periods_;
    std::vector<std::unique_ptr<TviewerSpanWorkingTimes>>
        workingTimes_; // by period, made when asked
};

// --- Result summary -----------------------------------------------------------------------

// The span of the real work: the earliest start to the latest end (with transport and lay time)
// of the scheduled operations, those of quotations left out. A quotation is due some 137 years
// ahead only so that it sorts behind every order; its work would stretch the span to that.
// Both 0 when there is no such operation. O(operations).
struct TviewerWorkSpan {
    TDateTime from = 0;
    TDateTime till = 0;
};
TviewerWorkSpan RealWorkSpan(const TviewerData& data);

// Writes the summary file: one line of nine integers, each followed by "#" — the planning
// horizon (the span of the real work), the mean lead time, the total and mean delay, the total
// and mean earliness (all in seconds), the mean available-time load of the resources other
// than tools over that span in percent, the mean waiting time in seconds, and waiting over
// lead time — then the empty companion file whose existence tells the reader that the summary
// is complete. Raises EFileError when a file cannot be written.
void WriteResultSummary(TviewerData& data, const QString& summaryFile,
                        const QString& companionFile);
