// The sequence of a resource's operations: numbering, moving a block before another operation,
// setup times between neighbours, the priority passed on to predecessors, summaries of the
// operation times, and the machine allocation list with its lines and its print.
#include "data/base/dataSort.h"
#include "data/base/dataWorkdays.h"
#include "data/base/refCollection.h"
#include "data/data.h"
#include "data/operation/dataGroup.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "foundation/clock.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/print/printMBLconfig.h"
#include "foundation/settings/config.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Whether the stable sort by CompareProcByStartIst would leave the list as it is. Its
// millisecond tolerance makes the order no strict one, so that neighbours in order are not
// enough alone; with starts that never fall they are: two operations less than a millisecond
// apart lie within a millisecond of every one between them, and so their IDs rise.
bool InStartOrder(const QList<TviewerDataAG*>& operations) {
    for (qsizetype i = 1; i < operations.size(); ++i) {
        const TviewerDataAG* before = operations[i - 1];
        const TviewerDataAG* after = operations[i];
        if (!(before->StartIst <= after->StartIst) || CompareProcByStartIst(after, before) < 0)
            return false;
    }
    return true;
}

// A resource's operations are sorted again after every run and export, mostly in order
// already: that order is checked in one pass before sorting.
void SortByStart(QList<TviewerDataAG*>& operations) {
    if (!InStartOrder(operations))
        SortByCompare(operations, CompareProcByStartIst);
}

// Lays the operations back to back forward from start, grouped ones with their group, and lets
// their resources recalculate their lanes; with stopAtGap only as far as they overlap.
void ArrangeForward(TDateTime start, const QList<TviewerDataAG*>& operations, bool drawRes,
                    bool stopAtGap, const TConfigValues& settings) {
    ArrangeService().ArrangeAGList(start, operations,
                                   {.settings = settings,
                                    .aDrawRes = drawRes,
                                    .aMoveStartTime = true,
                                    .aCancelGap = stopAtGap,
                                    .aCalcParallels = true});
}

// The first operation before `limit` whose resultEndTimeTD is after `mark` (to the
// millisecond); -1 when none.
qsizetype FirstOperationEndingAfter(const QList<TviewerDataAG*>& operations, qsizetype limit,
                                    TDateTime mark) {
    for (qsizetype i = 0; i < limit; ++i)
        if (CompareDateTimeMillisecond(operations[i]->resultEndTimeTD, mark) > 0)
            return i;
    return -1;
}

// Where a block goes into a sequence sorted by start: before aDestAG, or after the last
// operation without one.
struct TInsertionPoint {
    QList<TviewerDataAG*> reaching;  // the operations before it that reach into it
    QList<TviewerDataAG*> following; // aDestAG and the operations after it
};

TInsertionPoint InsertionPoint(const QList<TviewerDataAG*>& sequence,
                               const TviewerDataAG* aDestAG) {
    TInsertionPoint at;
    if (aDestAG) {
        const qsizetype destIndex = sequence.indexOf(aDestAG);
        const qsizetype first = FirstOperationEndingAfter(sequence, destIndex, aDestAG->StartIst);
        if (first >= 0)
            at.reaching = sequence.mid(first, destIndex - first);
        at.following = sequence.mid(destIndex);
    } else if (!sequence.isEmpty()) {
        const qsizetype first = FirstOperationEndingAfter(sequence, sequence.size() - 1,
                                                          sequence.last()->resultEndTimeTD);
        if (first >= 0)
            at.reaching = sequence.mid(first);
    }
    return at;
}

// The operations of aAGList that run on the resource, each once and without aDestAG, in the
// order of aAGList: only they may leave and re-enter the resource's list.
QList<TviewerDataAG*> OperationsToMove(const QList<TviewerDataAG*>& aAGList,
                                       const QSet<const TviewerDataAG*>& onResource,
                                       const TviewerDataAG* aDestAG) {
    QList<TviewerDataAG*> moved;
    QSet<const TviewerDataAG*> taken;
    for (TviewerDataAG* operation : aAGList) {
        if (operation == aDestAG || !onResource.contains(operation) || taken.contains(operation))
            continue;
        taken.insert(operation);
        moved.append(operation);
    }
    return moved;
}

void SaveSetupTime(TviewerDataAG& operation) {
    if (operation.t_r_original == 0)
        operation.t_r_original = operation.t_r;
}

void SetSetupTime(TviewerDataAG& operation, double setupTime) {
    SaveSetupTime(operation);
    operation.t_r = setupTime;
}

// The operations reached backward over predAGList from a set of start operations, each with
// the number of paths that lead to it from a start (a start listed twice counts twice). A
// depth-first walk finishes every operation before each successor it was reached from, so one
// pass in the reverse order adds up the paths: O(operations + links reached), however many
// paths there are. A link to an operation still on the current way closes a cycle and is left
// out of the count.
class TPredecessorPaths {
public:
    struct TReached {
        TviewerDataAG* operation;
        double paths;
    };

    explicit TPredecessorPaths(const QList<TviewerDataAG*>& starts) {
        for (TviewerDataAG* start : starts)
            Walk(start);
        CountPaths(starts);
    }

    // The operations reached over at least one link, in the order of the walk.
    const std::vector<TReached>& Reached() const { return reached_; }
    // The operation at which the first left-out link arrived; nullptr without a cycle.
    const TviewerDataAG* CycleClosedAt() const { return cycleClosedAt_; }

private:
    enum class TMark { onWay, done };
    using TLink = std::pair<const TviewerDataAG*, const TviewerDataAG*>; // successor, predecessor

    void Walk(TviewerDataAG* start) {
        if (marks_.contains(start))
            return;
        struct TFrame {
            TviewerDataAG* operation;
            qsizetype nextLink;
        };
        std::vector<TFrame> way{{start, 0}};
        marks_.insert(start, TMark::onWay);
        while (!way.empty()) {
            TFrame& frame = way.back();
            TviewerDataAG* successor = frame.operation;
            if (frame.nextLink == successor->predAGList().size()) {
                marks_.insert(successor, TMark::done);
                finished_.append(successor);
                way.pop_back();
                continue;
            }
            TviewerDataAG* predecessor = successor->predAGList()[frame.nextLink++];
            const auto mark = marks_.constFind(predecessor);
            if (mark == marks_.cend()) {
                marks_.insert(predecessor, TMark::onWay);
                way.push_back({predecessor, 0});
            } else if (*mark == TMark::onWay) {
                cutLinks_.insert(TLink(successor, predecessor));
                if (!cycleClosedAt_)
                    cycleClosedAt_ = predecessor;
            }
        }
    }

    void CountPaths(const QList<TviewerDataAG*>& starts) {
        QHash<const TviewerDataAG*, double> through; // paths arriving at it, plus its starts
        QHash<const TviewerDataAG*, double> arriving;
        for (const TviewerDataAG* start : starts)
            through[start] += 1;
        for (auto it = finished_.crbegin(); it != finished_.crend(); ++it) {
            const TviewerDataAG* successor = *it;
            const double paths = through.value(successor);
            for (const TviewerDataAG* predecessor : successor->predAGList()) {
                if (cutLinks_.contains(TLink(successor, predecessor)))
                    continue;
                through[predecessor] += paths;
                arriving[predecessor] += paths;
            }
        }
        for (TviewerDataAG* operation : std::as_const(finished_))
            if (const double paths = arriving.value(operation); paths > 0)
                reached_.push_back({operation, paths});
    }

    QHash<const TviewerDataAG*, TMark> marks_;
    QList<TviewerDataAG*> finished_; // every operation after the predecessors it reached
    QSet<TLink> cutLinks_;
    const TviewerDataAG* cycleClosedAt_ = nullptr;
    std::vector<TReached> reached_;
};

void WarnPredecessorCycle(const TviewerDataAG& closedAt) {
    viewerLog().AddMessageWarnOf(
        TranslateLater("Die Vorgänger der Arbeitsgänge bilden einen Zyklus über den Arbeitsgang "
                       "%s; die Priorität wurde über diese Verbindung nicht weitergegeben."),
        {closedAt.originalID}, TviewerLogComponent::vlcSim);
}

// The operations of the allocation list that the range takes, in list order.
QList<TviewerDataAG*> AllocationListRange(const QList<TviewerDataAG*>& allocated,
                                          TviewerRangeType rangeType, int rangeLines,
                                          TDateTime rangeDays) {
    switch (rangeType) {
    case TviewerRangeType::vrtLines:
        return allocated.first(std::clamp<qsizetype>(rangeLines, 0, allocated.size()));
    case TviewerRangeType::vrtDays: {
        const TDateTime limit = Now() + rangeDays;
        QList<TviewerDataAG*> taken;
        for (TviewerDataAG* operation : allocated)
            if (CompareDateTimeMillisecond(operation->StartIst, limit) <= 0)
                taken.append(operation);
        return taken;
    }
    case TviewerRangeType::vrtPages:
        return allocated;
    default:
        return {};
    }
}

// A resource key as a file name in the current folder: separators and drive colons become "_",
// so that no key reaches another folder.
QString KeyAsFileName(const QString& key) {
    QString name = key;
    for (const QChar separator : {u'/', u'\\', u':'})
        name.replace(separator, u'_');
    return name;
}

} // namespace

// --- Sequence -----------------------------------------------------------------------------

void TviewerDataRessource::SortAGsByStart() {
    SortByStart(AGs_);
}

void TviewerDataRessource::SetAGseqNo() {
    SortAGsByStart();
    for (qsizetype i = 0; i < AGs_.size(); ++i)
        if (AGs_[i]->MainResource() == this)
            AGs_[i]->ReihenfolgeHauptres = static_cast<int>(i + 1);
}

void TviewerDataRessourceList::SetAllSeqNo() {
    for (TviewerDataRessource* resource : *this)
        if (resource->ResType != TviewerResourceType::vrtTool)
            resource->SetAGseqNo();
}

void TviewerDataRessource::MoveAGList(const QList<TviewerDataAG*>& aAGList, TviewerDataAG* aDestAG,
                                      bool aDrawRes, const TConfigValues& settings) {
    if (aAGList.isEmpty() || AGs_.isEmpty())
        return;
    const TviewerDataGroup* movedGroup = aAGList.first()->Group();
    if (aDestAG && movedGroup && aDestAG->Group() == movedGroup)
        return;
    if (aDestAG && aDestAG->Group() && !aDestAG->Group()->members().isEmpty())
        aDestAG = aDestAG->Group()->members().first();
    const QSet<const TviewerDataAG*> onResource(AGs_.cbegin(), AGs_.cend());
    if (aDestAG && !onResource.contains(aDestAG))
        return;
    const QList<TviewerDataAG*> moved = OperationsToMove(aAGList, onResource, aDestAG);
    if (moved.isEmpty())
        return;

    const QSet<const TviewerDataAG*> movedSet(moved.cbegin(), moved.cend());
    AGs_.removeIf(
        [&movedSet](const TviewerDataAG* operation) { return movedSet.contains(operation); });
    SortAGsByStart();
    const TInsertionPoint at = InsertionPoint(AGs_, aDestAG);

    TDateTime movedStart = moved.first()->StartIst;
    if (!at.reaching.isEmpty()) {
        ArrangeForward(at.reaching.first()->StartIst, at.reaching, aDrawRes, false, settings);
        movedStart = at.reaching.last()->resultEndTimeTD;
    } else if (aDestAG) {
        movedStart = aDestAG->StartIst;
    } else if (!AGs_.isEmpty()) {
        movedStart = AGs_.last()->resultEndTimeTD;
    }
    ArrangeForward(movedStart, moved, aDrawRes, false, settings);
    if (aDestAG)
        ArrangeForward(moved.last()->resultEndTimeTD, at.following, aDrawRes, true, settings);

    AGs_.append(moved);
    CalcParallels({.sortAGList = true});
    SetAGseqNo();
}

// --- Setup times --------------------------------------------------------------------------

double TviewerDataRessource::CalcSetupTime(const TviewerDataAG& currAG,
                                           const TviewerDataAG& nextAG) const {
    const TviewerDataSetupValueList& currValues = currAG.SetupValueList();
    const TviewerDataSetupValueList& nextValues = nextAG.SetupValueList();
    if (currValues.IsEmpty() || nextValues.IsEmpty())
        return nextAG.t_r;
    // Each list is ordered by property ID: two cursors that only move forward pair the
    // entries of a property in O(values + setup times).
    double sum = 0;
    int next = 0;
    int time = 0;
    for (const TviewerDataSetupValue* value : currValues) {
        const qint32 property = value->propertyID();
        while (next < nextValues.Count() && nextValues[next]->propertyID() < property)
            ++next;
        while (time < setupTimeList.Count() && setupTimeList[time]->propertyID() < property)
            ++time;
        if (next == nextValues.Count() || time == setupTimeList.Count())
            break;
        const TviewerDataSetupValue& nextValue = *nextValues[next];
        const TviewerDataSetupTime& setupTime = *setupTimeList[time];
        if (value->SetupProperty && nextValue.SetupProperty == value->SetupProperty &&
            setupTime.SetupProperty == value->SetupProperty &&
            nextValue.SetupValue != value->SetupValue)
            sum += setupTime.t_r;
    }
    return sum;
}

bool TviewerDataRessource::CalcAllSetupTimesWithMatrix(const TConfigValues& settings) {
    if (AGs_.isEmpty() || UseSetupMatrixForOptOnly)
        return false;
    QList<TviewerDataAG*> endOrder = AGs_;
    SortByCompare(endOrder, CompareAGByEndTimeTD);
    SortAGsByStart();

    TviewerDataAG& first = *AGs_.first();
    if (first.TimingExtras().Angestempelt > 0)
        SetSetupTime(first, 0);
    else
        first.CalcSetupTimeByMatrix(&setupStartValues, setupStartFormcombination, settings);

    // Walking in start order, each operation that starts after the end mark follows the
    // operation that ended last before it; one that starts earlier overlaps its predecessor
    // and gets the default setup time.
    const qsizetype last = AGs_.size() - 1;
    const double overlapSetupTime = settings.simSetupOptMatrixDefaultMinutes / 1440.0;
    qsizetype cursor = 0;
    TDateTime endMark = endOrder.first()->resultEndTimeTD;
    for (qsizetype i = 1; i <= last; ++i) {
        TviewerDataAG& operation = *AGs_[i];
        if (i < last && CompareDateTimeMillisecond(operation.StartIst, endMark) < 0) {
            SetSetupTime(operation, overlapSetupTime);
            continue;
        }
        while (cursor < last && CompareDateTimeMillisecond(endOrder[cursor + 1]->resultEndTimeTD,
                                                           operation.StartIst) < 0)
            ++cursor;
        SaveSetupTime(operation);
        operation.CalcSetupTimeByMatrix(endOrder[cursor], settings);
        if (cursor < last) {
            ++cursor;
            endMark = endOrder[cursor]->resultEndTimeTD;
        }
    }

    TviewerRefCollection<TviewerDataRessource> usedResources;
    const TviewerLayoutOptions layout = TviewerLayoutOptions::FromSettings(settings);
    for (TviewerDataAG* operation : std::as_const(AGs_)) {
        operation->PreparePositionList(0, layout);
        for (TviewerDataRessource* resource : std::as_const(operation->RessourceMaschine()))
            usedResources.Add(resource);
    }
    for (TviewerDataRessource* resource : usedResources.Items())
        resource->CalcParallels({.sortAGList = true});
    return true;
}

// --- Priorities and summaries -------------------------------------------------------------

void TviewerDataRessource::SetPrioPredAG() {
    if (prioVorherigeAG == 0)
        return;
    const TPredecessorPaths paths(AGs_);
    if (const TviewerDataAG* closedAt = paths.CycleClosedAt())
        WarnPredecessorCycle(*closedAt);
    for (const TPredecessorPaths::TReached& reached : paths.Reached())
        reached.operation->EditTimingExtras().PrioIstVorherigerAG +=
            prioVorherigeAG * reached.paths;
}

void TviewerDataRessource::CalcEarliestLatestStartStop() {
    if (AGs_.isEmpty())
        return;
    fruehesterStart = AGs_.first()->StartIst;
    spaetestesEnde = AGs_.first()->resultEndTime;
    for (const TviewerDataAG* operation : std::as_const(AGs_)) {
        fruehesterStart = std::min(fruehesterStart, operation->StartIst);
        spaetestesEnde = std::max(spaetestesEnde, operation->resultEndTime);
    }
}

void TviewerDataRessource::EarliestLatestStartStopAfterChange() {
    const TviewerData* data = OwnerData();
    if (data && data->deferredResourceDates && AGs_.size() > 1)
        data->deferredResourceDates->Add(this);
    else
        CalcEarliestLatestStartStop();
}

TDateTime TviewerDataRessource::GetLatestAGend(bool allocOnly) const {
    TDateTime latest = 0;
    for (const TviewerDataAG* operation : AGs_)
        if (!allocOnly || operation->isInMBL)
            latest = std::max(latest, operation->resultEndTime);
    return latest;
}

TDateTime TviewerDataRessource::GetLatestStampStop() const {
    TDateTime latest = 0;
    for (const TviewerDataAG* operation : AGs_)
        if (operation->TimingExtras().Angestempelt > 0)
            latest = std::max(latest, operation->resultEndTimeTD);
    return latest;
}

TviewerDataAG* TviewerDataRessource::GetAGwithLatestStopTillTime(TDateTime aMaxStop) const {
    TviewerDataAG* latest = nullptr;
    for (TviewerDataAG* operation : AGs_) {
        if (CompareDateTimeMillisecond(operation->resultEndTime, aMaxStop) > 0)
            continue;
        if (!latest ||
            CompareDateTimeMillisecond(operation->resultEndTime, latest->resultEndTime) > 0)
            latest = operation;
    }
    return latest;
}

// --- Allocation list ----------------------------------------------------------------------

void TviewerDataRessource::AddStartedToMBL() {
    QSet<const TviewerDataAG*> allocated(AllocatedAGs_.cbegin(), AllocatedAGs_.cend());
    for (TviewerDataAG* operation : std::as_const(AGs_)) {
        if (operation->TimingExtras().Angestempelt <= 0 || allocated.contains(operation))
            continue;
        allocated.insert(operation);
        AllocatedAGs_.append(operation);
        operation->isInMBL = true;
        operation->agfChangeMBL = true;
    }
}

void TviewerDataRessourceList::AddStartedToMBL() {
    for (TviewerDataRessource* resource : *this)
        resource->AddStartedToMBL();
}

void TviewerDataRessource::AddMBLtoStringList(QStringList& mblStrings) const {
    for (const TviewerDataAG* operation : AllocatedAGs_) {
        const TviewerDataAG* divided = operation->upperAG();
        const int pieces = divided && divided->SubAGlist() ? divided->SubAGlist()->Count() : 0;
        QString line = operation->originalID + u'$' + QString::number(operation->subID()) + u'$' +
                       QString::number(pieces) + u'#' + originalID + u'#' +
                       FloatToGeneralText(operation->StartIst, u',');
        if (operation->RessourceMaschine().size() > 1)
            for (const TviewerDataRessource* resource : operation->RessourceMaschine())
                if (resource != this)
                    line += u'#' + resource->originalID;
        mblStrings.append(line);
    }
}

QString TviewerDataRessource::ReplaceMBLheadlineString(const QString& Atemplate) const {
    QString headline = Atemplate;
    headline.replace(QStringLiteral("%rname"), name);
    headline.replace(QStringLiteral("%rno"), kurzname);
    headline.replace(QStringLiteral("%rid"), originalID);
    return ReplaceDateTimePlaceholders(headline);
}

void TviewerDataRessource::printMBL(const TviewerPrintMBL& profile, int rangeLines, int rangePages,
                                    int grayDays, TDateTime rangeDays,
                                    TviewerRangeType rangeType) const {
    QList<TviewerDataAG*> printed =
        AllocationListRange(AllocatedAGs_, rangeType, rangeLines, rangeDays);
    SortByStart(printed);
    PrintAGListService().PrintAGList(
        profile, printed, ReplaceMBLheadlineString(profile.headlineFormat), rangePages, rangeType,
        grayDays, /*printAllRes=*/false, TviewerPrintSepRes::vsrNone, /*isOrderList=*/false);
}

void TviewerDataRessource::DebugFileExport() const {
    QList<TviewerDataAG*> operations = AGs_;
    SortByStart(operations);
    const auto dateTime = [](TDateTime value) {
        return FormatDateTime(QStringLiteral("c"), value);
    };
    const auto number = [](double value) {
        return FloatToGeneralText(value, FormatSettings().DecimalSeparator);
    };
    TStringListNoBOM lines{QStringLiteral("ID#Auftrag ID#Start#Stop#Start Wartezeit#t_r#t_e")};
    for (const TviewerDataAG* operation : std::as_const(operations)) {
        const TviewerDataAuftrag* order = operation->Auftrag();
        lines.append(QStringList{operation->originalID, order ? order->originalID : QString(),
                                 dateTime(operation->StartIst), dateTime(operation->resultEndTime),
                                 dateTime(operation->startWait), number(operation->t_r),
                                 number(operation->t_e)}
                         .join(u'#'));
    }
    lines.SaveToFile(KeyAsFileName(originalID) + QStringLiteral(".ResAG"), TTextEncoding::UTF8);
}
