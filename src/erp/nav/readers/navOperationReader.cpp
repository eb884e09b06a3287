/*
 * Turns a routing line or a job-structure line into an operation, and refreshes an operation
 * already in the plan from a newer line. A read passes one shared state through fixed steps: key
 * and times, package, order, remaining work, resource, dates, then the columns known by name and
 * the closing corrections. Later steps overwrite or build on what earlier ones stored, so their
 * order matters. Durations are held in days throughout. A result of false tells the caller to drop
 * the operation, which may already be tied to a package by then.
 */
#include "erp/nav/readers/navOperationReader.h"

#include "data/base/dataGeneric.h"
#include "data/base/dataRoutines.h"
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "erp/nav/readers/navRow.h"
#include "exchange/import/records/operationColumns.h"
#include "foundation/clock.h"
#include "foundation/files/systemHelpers.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// One second in days. The policy adds the millisecond below to it, so that rounding cannot lift an
// operation of exactly one second over the limit.
constexpr double zeroTimeLimit = 1.0 / 86400;
constexpr double oneMillisecond = 1.0 / 86400000;
// A clocked start is a date only after this day (9 April 1900); below it the column is empty.
constexpr TDateTime clockedFloor = 100;

// Compared with the column's name before its text is read, because the position alone does not
// prove that the statement has this column.
const QString vorlixDataColumn = QStringLiteral("Vorlix Data");

// Relative positions of the routing line's columns; a job-structure line has three more key
// columns in front.
namespace Rel {
// Run is column 11 of a routing line and column 14 of a job-structure line. Everything from
// firstNamed on is recognised by name and not by position.
constexpr int resourceNo = 8, name = 9, setup = 10, run = 11, wait = 12, move = 13, lotSize = 14,
              setupUnit = 15, runUnit = 16, waitUnit = 17, moveUnit = 18, startDate = 23,
              startTime = 24, endDate = 25, endTime = 26, package = 27, queue = 28, queueUnit = 29,
              runDone = 30, setupDone = 31, orderLine = 32, searchName = 33, quantityDone = 34,
              purchases = 35, originalSetup = 36, linkCode = 37, vorlixData = 38, firstNamed = 39;
}

// The state of one row's reading: what the steps hand on to one another.
struct TNavOperationRead {
    // The four references belong to the caller, so this state must not outlive the reading of its
    // row.
    TNavReadContext& context;
    const TNavRow& row;
    TviewerDataAG& operation;
    const TNavOperationReadArgs& args;
    int k = 0; // 0 for a routing line, 3 for a job-structure line
    // Null until the order is found; the steps after that use it without testing.
    TviewerDataAuftrag* order = nullptr;
    // May stay null when the key names no resource, so each use has to allow for that.
    TviewerDataRessource* resource = nullptr;
    // Never 0 after ReadDurations, because run times are divided by it.
    double lotSize = 1;
    double runPerUnit = 0;
    double runDone = 0;
    double setupDone = 0;
    // A finished operation with a package and a clocked start. It is read on although it is
    // finished, so that the resource can remember the package.
    bool finishedPackage = false;

    const TConfig& config() const { return context.config; }
    int Col(int relative) const { return k + relative; }
    // A duration column in days, by the unit type in the column at unitRelative.
    double Days(int relative, int unitRelative) const {
        // 90 with a unit type of 1440 units a day gives 0.0625 days.
        return row.Number(Col(relative)) / TimeUnitsPerDay(row.Integer(Col(unitRelative)));
    }
    double Done() const { return runDone + setupDone; }
    // When true, even a finished operation stays in the plan, so that its booked time can be shown
    // as a part of its own.
    bool KeepsDoneTime() const { return config().navisionSaveDoneTime && Done() > 0; }
    bool BookingsGiveOpenQuantity() const {
        return config().BDEtype != TviewerBDEtype::bdeNone && config().BDEsetOpenQuantityToTotal;
    }
    TviewerLayoutOptions Options() const { return TviewerLayoutOptions::FromSettings(config()); }
    // Position 0 lays the work forward from StartIst. It must be repeated whenever the start or a
    // duration changes, or the end would still belong to the old values.
    void LayForward() { operation.PreparePositionList(0, Options()); }
};

const char* const setupWarning = "Für den AG %s ergibt sich nach der Verrechnung mit der "
                                 "verbrauchten Zeit eine offene Rüstzeit von %g. Auf 0 gesetzt.";
const char* const processingWarning =
    "Für den AG %s ergibt sich nach der Verrechnung mit der verbrauchten Zeit eine offene "
    "Fertigungszeit von %g. Auf 0 gesetzt.";

// A time that came out below zero after the booked time was taken off: warned and set to 0.
void ClampNegative(double& days, const TviewerDataAG& operation, const char* messageId) {
    if (days >= 0)
        return;
    QString text =
        FormatPlaceholders(Translate(QString::fromUtf8(messageId)), {operation.originalID});
    // The text formatter is given only the value for %s, so %g is replaced by hand. The
    // untranslated text goes along as the message's id.
    viewerLog().AddMessageWarn(text.replace(QLatin1String("%g"), QString::number(days, 'g', 15)),
                               TviewerLogComponent::vlcImport, messageId);
    days = 0;
}

void ReadKey(TNavOperationRead& r) {
    TviewerDataAG& op = r.operation;
    const TNavRow& row = r.row;
    if (r.args.jobStructureLine) {
        // Entry 120 becomes "JSL__120" without a company suffix; the routing line below joins its
        // first five columns and adds the suffix.
        op.originalID = r.context.keys.Bare({NavKeyPrefix::jobStructureLine, row.Text(0)});
        op.Positionsnr = row.Text(2);
        op.SetProcessSeldom(&TviewerDataProzessSeldom::jobSortNo, row.Integer(2));
        op.SetProcessSeldom(&TviewerDataProzessSeldom::jobLevel, row.Integer(1));
    } else {
        op.originalID =
            r.context.keys.Key({row.Text(0), row.Text(1), row.Text(2), row.Text(3), row.Text(4)});
        // Only a routing line can arrive finished, by the value 4 in its first key column. A
        // job-structure operation becomes finished only through the zero-time policy.
        op.isFinished = row.Integer(0) == 4;
        op.Positionsnr = row.Text(4);
        op.SetLinkKey(&TviewerDataAGLinkKeys::nextPos, row.Text(5));
    }
    op.isProject = r.args.jobStructureLine;
}

// Batch size, setup and run times with their booked parts.
void ReadDurations(TNavOperationRead& r) {
    r.lotSize = r.row.Number(r.Col(Rel::lotSize));
    // A batch size of 0 counts as 1, so the divisions by it stay defined.
    if (r.lotSize == 0)
        r.lotSize = 1;
    r.operation.SetSeldom(&TviewerDataAGSeldom::Losgroesse, r.lotSize);
    r.operation.t_r = r.Days(Rel::setup, Rel::setupUnit);
    // Booked setup shares the unit of the planned setup, just as booked run time shares that of
    // the run time.
    r.setupDone = r.Days(Rel::setupDone, Rel::setupUnit);
    r.runPerUnit = r.Days(Rel::run, Rel::runUnit);
    // When bookings supply the open quantity, the booked run time from NAV counts as 0, so the
    // same work is not taken off twice.
    r.runDone = r.BookingsGiveOpenQuantity() ? 0 : r.Days(Rel::runDone, Rel::runUnit);
}

void ReadTimes(TNavOperationRead& r) {
    TviewerDataAG& op = r.operation;
    ReadDurations(r);
    const TDateTime layTime = r.Days(Rel::wait, Rel::waitUnit);
    op.SetSeldom(&TviewerDataAGSeldom::TLAnteilLiegezeit, layTime);
    // Holds moving and waiting together: 2 hours of move and 4 hours of wait give 0.25 days. The
    // waiting part is also kept by itself, so the two can be told apart.
    op.TransportLiegezeit = r.Days(Rel::move, Rel::moveUnit) + layTime;
    op.SetTimingExtra(&TviewerDataAGTimingExtras::Wartezeit, r.Days(Rel::queue, Rel::queueUnit));
    if (r.config().navisionMoveWaitNoShift) {
        op.ZeitmodusLiegezeit = TviewerCalcTimeMode::vctCalendar;
        op.ZeitmodusTransportzeit = TviewerCalcTimeMode::vctCalendar;
    } else {
        op.ZeitmodusLiegezeit = r.config().simCalcTimeModeWaitAfter;
        op.ZeitmodusTransportzeit = r.config().simCalcTimeModeTransport;
    }
    op.name = r.row.Text(r.Col(Rel::name));
    op.kurzname = r.row.Text(r.Col(Rel::searchName));
    op.SetProcessSeldom(&TviewerDataProzessSeldom::Verbindungscode,
                        r.row.Text(r.Col(Rel::linkCode)));
    op.mandantIdx = r.context.companyIndex;
}

void ReadPackage(TNavOperationRead& r) {
    const QString code = r.row.Text(r.Col(Rel::package));
    // The column index is tested before the column is read, since -1 means the statement has no
    // clocked start.
    r.finishedPackage = r.operation.isFinished && r.args.clockedColumn >= 0 &&
                        r.row.Date(r.args.clockedColumn) > 0 && !code.isEmpty();
    if (code.isEmpty())
        return;
    TviewerDataPaketList& packages = *r.context.data.Pakete;
    TviewerDataPaket* package = nullptr;
    if (r.args.packagesReadSeparately) {
        // Packages read by their own statement carry the company suffix. A code that is missing
        // there leaves the operation without a package.
        if (!packages.IsEmpty())
            package = packages.GetItemByOrigID(code + r.context.keys.suffix);
    } else {
        package = packages.GetItemByOrigID(code);
        if (!package) {
            // Made under the bare code, so operations of different companies with the same code
            // share one package.
            auto made = std::make_unique<TviewerDataPaket>(&packages);
            made->originalID = code;
            made->name = code;
            made->kurzname = code;
            package = packages.AddIfNotExists(made);
        }
    }
    if (!package)
        return;
    r.operation.SetPaket(package);
    r.operation.SetDataPaket(package);
    // The finished operation is laid on the resource only to learn when it ended; the resource
    // remembers the package with that time. The clocked start has to be set before the work is
    // laid.
    if (r.finishedPackage && r.args.resource) {
        r.operation.StartIst = r.row.Date(r.args.clockedColumn);
        r.operation.PreparePositionList({.Ressource = r.args.resource, .options = r.Options()});
        r.args.resource->AddRecentActiveGroup(package, r.operation.resultEndTime);
    }
}

// The order the operation belongs to; nullptr after the warning when there is none.
TviewerDataAuftrag* FindOrder(TNavOperationRead& r) {
    // An order handed in by the caller wins, and no search or warning takes place.
    if (r.args.callingOrder)
        return r.args.callingOrder;
    const TNavRow& row = r.row;
    QString key;
    if (r.args.jobStructureLine) {
        // A line of level 1, or one with a positive column 7, is its own order and is found by its
        // entry number. Otherwise column 5 names the order's entry: level 2 with 118 there leads
        // to "JSL__118".
        const bool ownOrder = row.Integer(1) == 1 || row.Integer(7) > 0;
        key = r.context.keys.Key({NavKeyPrefix::jobStructureLine, row.Text(ownOrder ? 0 : 5)});
    } else {
        key = r.context.keys.Key({row.Text(0), row.Text(1), row.Text(Rel::orderLine)});
    }
    TviewerDataAuftrag* order = r.context.data.Auftraege->GetItemByOrigID(key);
    if (!order)
        LogNavImportWarning(
            "Für den AG %s kann der Auftrag %s nicht gefunden werden. AG wird gelöscht.",
            {r.operation.originalID, key});
    return order;
}

void ReadQuantitiesAndRemainder(TNavOperationRead& r) {
    TviewerDataAG& op = r.operation;
    const TConfig& config = r.config();
    // Without a quantity column the operation takes over the order's quantity.
    op.menge = r.args.quantityColumn < 0 ? r.order->menge : r.row.Number(r.args.quantityColumn);
    op.offeneMenge =
        r.BookingsGiveOpenQuantity() ? op.menge : op.menge - r.row.Number(r.Col(Rel::quantityDone));
    // Decides how the remaining work is found: by booked time or by open quantity. With the
    // one-piece setting a quantity of up to 1 goes by time, because one piece cannot show partial
    // progress by quantity.
    const bool byTime =
        config.navisionRemainBaseIsTime || (config.NavisionRemainUseTimeOnePiece && op.menge <= 1);
    if (byTime)
        op.t_r -= r.setupDone;
    // Clamped before the original setup is derived, so the fallback in t_r_original is never
    // negative.
    ClampNegative(op.t_r, op, setupWarning);
    const double originalSetup = r.Days(Rel::originalSetup, Rel::setupUnit);
    op.t_r_original = originalSetup > 0 ? originalSetup : op.t_r;
    if (byTime) {
        // The batch size is not applied here: the remainder by quantity divides by it.
        op.t_e = op.menge <= 0 && config.NavisionUse1WhenQuantity0
                     ? r.runPerUnit - r.runDone
                     : r.runPerUnit * op.menge - r.runDone;
    } else {
        // By quantity, 20 minutes a batch of 10 with 30 pieces open leave 60 minutes.
        op.t_e = r.runPerUnit * op.offeneMenge / r.lotSize;
        // Once part of the quantity is done the setup counts as done too, if the setting asks for
        // it. t_r_original keeps its value.
        if (op.offeneMenge < op.menge && config.navisionRemoveTr)
            op.t_r = 0;
    }
    ClampNegative(op.t_e, op, processingWarning);
}

void ApplyZeroTimePolicy(TNavOperationRead& r) {
    TviewerDataAG& op = r.operation;
    if (op.t_r + op.t_e > zeroTimeLimit + oneMillisecond)
        return;
    switch (r.config().NavisionAGDeleteType) {
    case TviewerAGDeleteType::vadDelete:
        // Finished makes the reader refuse the operation at the end. If booked time is to be kept,
        // it stays in the plan and is not marked for deletion.
        op.isFinished = true;
        if (!r.KeepsDoneTime())
            op.doDelete = true;
        break;
    case TviewerAGDeleteType::vadSetMinute:
        op.t_r = 1.0 / 1440;
        break;
    case TviewerAGDeleteType::vadSetProcTime:
        // The setting is in minutes: 15 gives about 0.0104 days. The mark below tells this run
        // time from one that came out of NAV.
        op.t_e = r.config().navisionAGDeleteSetProcTimeMinutes / 1440.0;
        op.procTimeSetDueToZeroTime = true;
        break;
    case TviewerAGDeleteType::vadKeepUnchanged:
        break;
    }
}

void AttachToOrderAndResource(TNavOperationRead& r) {
    TviewerDataAG& op = r.operation;
    const bool stays = !op.isFinished || r.KeepsDoneTime();
    // Runs after the zero-time policy, which can still finish the operation; one that will be
    // refused must not end up in the order.
    if (stays)
        op.JoinOrder(*r.order);
    // The flag keeps "searched and not found" apart from "not searched", so a null handed in does
    // not start a second search.
    r.resource = r.args.resourceSearched
                     ? r.args.resource
                     : FindItemByNavFields(r.context, r.row, r.args.jobStructureLine);
    // A finished operation is not put on the resource, but r.resource stays set for the booked
    // part and the package history.
    if (!r.resource || op.isFinished)
        return;
    op.AddResource(*r.resource);
    // Collects the operations that the output rows later give alternatives; only resources of
    // limited capacity count as bottlenecks.
    if (r.config().NavisionQueryOutput && r.order->bottleneckAGs &&
        r.resource->capaType == TRessourceCapacityType::rctLimitedCapacity &&
        !r.args.jobStructureLine)
        r.order->bottleneckAGs->append(&op);
}

void ReadDates(TNavOperationRead& r) {
    TviewerDataAG& op = r.operation;
    const TConfig& config = r.config();
    // An untouched operation is laid forward from its start. With the setting on, a partly done
    // one is laid backward from its end: of 4 hours ending at 16:00 with 1 hour left, it starts at
    // 15:00 if the shift covers that hour.
    if (op.offeneMenge == op.menge || !config.navisionCalcBackwardOpenAmount) {
        op.StartIst = r.row.DateAndTime(r.Col(Rel::startDate), r.Col(Rel::startTime));
        if (r.args.jobStructureLine) {
            if (op.StartIst <= 0)
                op.StartIst = config.navisionJobSetDate;
            // A job line's start is moved past the waiting time before the work is laid, because
            // the end follows from the moved start.
            op.StartIst = op.CalcEndOfWaitTime(op.StartIst, r.resource, r.Options());
        }
        op.StopSoll = op.PreparePositionList(0, r.Options());
    } else {
        op.StopSoll = r.row.DateAndTime(r.Col(Rel::endDate), r.Col(Rel::endTime));
        if (op.StopSoll < 0)
            op.StopSoll = config.navisionJobSetDate;
        op.StartIst = op.PreparePositionList(op.StopSoll, r.Options());
    }
    // Only a starting value: the column keinMaschinenwechsel and the output rows can both replace
    // it later.
    if (r.row.Number(r.Col(Rel::purchases)) > 0 || config.NavisionQueryOutput ||
        config.NavisionQueryAltRes)
        op.allowChangeResource = TviewerChangeResource::vcrNever;
}

void ReadOperationVorlixData(TNavOperationRead& r) {
    const int column = r.Col(Rel::vorlixData);
    if (r.row.ColumnName(column) != vorlixDataColumn)
        return;
    ReadFreeListColumns(r.context.data, r.config(), r.operation, NavFreeText(r.row.Value(column)),
                        {.PaketsReadSeparat = r.args.packagesReadSeparately},
                        r.context.numberSettings);
}

// --- Named columns ---------------------------------------------------------------------------

using TNamedColumn = std::function<void(TNavOperationRead&, const TSqlValue&)>;

void ReadClockedStart(TNavOperationRead& r, const TSqlValue& value) {
    TviewerDataAG& op = r.operation;
    const TDateTime clocked = value.AsDateTime();
    // An empty or very early date leaves the planned start and the order's clocked mark untouched.
    if (clocked <= clockedFloor)
        return;
    op.SetTimingExtra(&TviewerDataAGTimingExtras::Angestempelt,
                      r.config().navisionClockedTimeIsUTC ? UtcToLocalTime(clocked) : clocked);
    r.order->istAngestempelt = true;
    // A finished package needs the clocked start even without the setting, as the time its
    // resource last worked on it follows from it.
    if (r.config().navisionReplaceStartTimeWithClockedTime || r.finishedPackage) {
        op.StartIst = op.TimingExtras().Angestempelt;
        r.LayForward();
    }
}

void ReadCorridorEnd(TNavOperationRead& r, const TSqlValue& value) {
    TviewerDataAG& op = r.operation;
    const TDateTime end = value.AsDateTime();
    op.StopSoll = end;
    if (end <= 0)
        return;
    op.hasCorridor = true;
    const double planned = op.t_e;
    // The planned run time is saved before t_e is stretched over the corridor. 0.5 days planned in
    // a corridor of 2 days gives t_e 2 and keeps 0.5 here.
    op.SetSeldom(&TviewerDataAGSeldom::t_e_inKorridor, planned);
    TviewerDataRessource* first = op.MainResource();
    op.t_e = first ? first->CalcAnalysisTotalTime(op.StartIst, end) : end - op.StartIst;
    // A corridor shorter than the planned time does not shorten the work.
    op.t_e = std::max(op.t_e, planned);
}

void ReadDistributedTime(TNavOperationRead& r, const TSqlValue& value) {
    TviewerDataAG& op = r.operation;
    const double hours = value.AsFloat();
    if (hours <= 0)
        return;
    // The column is in hours: 6 taken off a run time of 1 day leave 0.75. With 24 nothing is left,
    // and the operation is emptied and marked for deletion.
    op.t_e -= hours / 24;
    if (op.t_e > 0) {
        // Without a time per piece the open quantity cannot be derived; it stays.
        if (op.Einzelzeit > 0)
            op.offeneMenge = op.t_e * r.lotSize / op.Einzelzeit;
        r.LayForward();
    } else {
        op.offeneMenge = 0;
        op.t_e = 0;
        op.t_r = 0;
        op.doDelete = true;
    }
}

void ReadDistributedSetup(TNavOperationRead& r, const TSqlValue& value) {
    TviewerDataAG& op = r.operation;
    const double hours = value.AsFloat();
    if (hours <= 0)
        return;
    op.t_r = std::max(0.0, op.t_r - hours / 24);
    // The original setup is lowered too, so the distributed part does not come back through it.
    op.t_r_original = op.t_r;
    r.LayForward();
}

void ReadMinutesDone(TNavOperationRead& r, const TSqlValue& value) {
    TviewerDataAG& op = r.operation;
    const double done = value.AsFloat() / 1440;
    if (done <= 0)
        return;
    // Work has begun, so there is no queue time left to wait for.
    op.SetTimingExtra(&TviewerDataAGTimingExtras::Wartezeit, 0);
    if (op.t_r > done) {
        op.t_r -= done;
    } else {
        // Done minutes use up the setup first and then the run time: setup 30, run 120 and 50 done
        // leave 0 and 100. The run time has to be reduced before t_r is cleared, because it needs
        // the old setup.
        op.t_e = std::max(0.0, op.t_e - (done - op.t_r));
        op.t_r = 0;
    }
    r.LayForward();
}

void ReadSendAheadQuantity(TNavOperationRead& r, const TSqlValue& value) {
    TviewerDataAG& op = r.operation;
    const double quantity = value.AsFloat();
    op.SetSeldom(&TviewerDataAGSeldom::Uebergabemenge, quantity);
    // A quantity of 0 allows overlapping only with the setting; a negative one never does.
    if (quantity > 0 || (quantity == 0 && r.config().simAllowSendAheadQty0))
        op.SetDynamicOverlap(true, r.config());
}

void ReadClockedResource(TNavOperationRead& r, const TSqlValue& value) {
    const QString key = value.AsString();
    if (key.isEmpty())
        return;
    // The column has to hold the complete resource key, as no prefix or suffix is added. An
    // unknown key leaves the resource as it is.
    if (TviewerDataRessource* resource = r.context.data.Ressourcen->GetItemByOrigID(key))
        r.operation.SetResourceAt(resource, 0, r.config());
}

void ReadFixedSequence(TNavOperationRead& r, const TSqlValue& value) {
    if (value.AsInteger() != 1)
        return;
    r.operation.Fixiert = true;
    r.operation.FixiertReihenfolge = true;
    // The resource is marked as well, so this must run after the operation has been given its
    // resource.
    if (TviewerDataRessource* first = r.operation.MainResource())
        first->hasSequenceFixed = true;
}

void ReadShiftPlanLayTime(TNavOperationRead& r, const TSqlValue& value) {
    const TviewerCalcTimeMode mode =
        value.AsInteger() == 1 ? TviewerCalcTimeMode::vctShift : TviewerCalcTimeMode::vctCalendar;
    r.operation.ZeitmodusLiegezeit = mode;
    r.operation.ZeitmodusTransportzeit = mode;
}

// A flag column: the value 1 sets it.
TNamedColumn OperationFlag(void (*set)(TviewerDataAG&, bool)) {
    // Takes a plain function pointer, so the lambdas in the table cannot capture anything. A value
    // other than 1 passes false, which clears most of these flags.
    return [set](TNavOperationRead& r, const TSqlValue& value) {
        set(r.operation, value.AsInteger() == 1);
    };
}

const QHash<QString, TNamedColumn>& NamedColumns() {
    using Op = TviewerDataAG;
    // Built once at first use and shared by later rows, so no entry may hold anything belonging to
    // a single row.
    static const QHash<QString, TNamedColumn> columns{
        {"angestempelt", ReadClockedStart},
        {"angestempeltStatus",
         [](TNavOperationRead& r, const TSqlValue& v) {
             // The moment of reading stands in as the time of the interruption; Finish only asks
             // whether it is above 0.
             if (v.AsInteger() == 5)
                 r.operation.SetSeldom(&TviewerDataAGSeldom::AngestempeltUnterbrochen, Now());
         }},
        {"angestempeltRessource", ReadClockedResource},
        {"Uebergabemenge", ReadSendAheadQuantity},
        {"KorridorEnde", ReadCorridorEnd},
        {"keinMaschinenwechsel",
         [](TNavOperationRead& r, const TSqlValue& v) {
             r.operation.allowChangeResource = ChangeResourceFromOrdinal(v.AsInteger());
             // Marks that the row itself decided this, as opposed to the default from ReadDates.
             r.operation.allowChangeSetByData = true;
         }},
        {"VerteilteZeit", ReadDistributedTime},
        {"VerteilteRuestzeit", ReadDistributedSetup},
        {"AG_einzeln", OperationFlag([](Op& o, bool b) { o.wantRemoveConnections = b; })},
        {"istDauertaktung", OperationFlag([](Op& o, bool b) { o.dauertaktungData = b; })},
        {"dauertaktungZeit",
         [](TNavOperationRead& r, const TSqlValue& v) {
             r.operation.SetSeldom(&TviewerDataAGSeldom::dauertaktungZeit, v.AsFloat());
         }},
        {"AG_loeschen", OperationFlag([](Op& o, bool b) { o.doDelete = o.doDelete || b; })},
        {"hauptAG",
         [](TNavOperationRead& r, const TSqlValue& v) {
             r.operation.SetSeldom(&TviewerDataAGSeldom::mainAGID, v.AsString());
         }},
        {"Kupplungsnr",
         [](TNavOperationRead& r, const TSqlValue& v) {
             r.operation.SetSeldom(&TviewerDataAGSeldom::Kupplungsnr, v.AsString());
         }},
        {"SchichtplanTL", ReadShiftPlanLayTime},
        {"Kommentar",
         [](TNavOperationRead& r, const TSqlValue& v) { r.operation.Kommentar = v.AsString(); }},
        {"Operation No_",
         [](TNavOperationRead& r, const TSqlValue& v) {
             // An empty value keeps the number taken from the key columns.
             if (!v.AsString().isEmpty())
                 r.operation.Positionsnr = v.AsString();
         }},
        {"Next Operation No_",
         [](TNavOperationRead& r, const TSqlValue& v) {
             if (v.AsString().isEmpty())
                 return;
             // A successor given by name replaces the one from the key columns and marks the whole
             // order as a network.
             r.order->complexAGsquence = true;
             r.operation.SetLinkKey(&TviewerDataAGLinkKeys::nextPos, v.AsString());
         }},
        {"GruppenReihenfolgeManuell",
         OperationFlag([](Op& o, bool b) { o.SetGroupSequenceSetManually(b); })},
        {"fixiert", OperationFlag([](Op& o, bool b) { o.Fixiert = b; })},
        {"fixiertReihenfolge", ReadFixedSequence},
        {"Farbe",
         [](TNavOperationRead& r, const TSqlValue& v) {
             // Tested as text, because 0 is itself a possible colour value and must not stand for
             // an empty column.
             if (!v.AsString().isEmpty())
                 r.operation.SetSeldom(&TviewerDataAGSeldom::SetColor, TColor(v.AsInteger()));
         }},
        {"fmweiter", OperationFlag([](Op& o, bool b) { o.dontReleaseTool = b; })},
        {"isSetup", OperationFlag([](Op& o, bool b) { o.isSetup = b; })},
        {"groupID",
         [](TNavOperationRead& r, const TSqlValue& v) {
             r.operation.SetLinkKey(&TviewerDataAGLinkKeys::groupID, v.AsString());
         }},
        {"ProzentFertigstellung",
         [](TNavOperationRead& r, const TSqlValue& v) {
             r.operation.SetSeldom(&TviewerDataAGSeldom::percentDone, v.AsFloat());
         }},
        {"ErledigteMinutenProjekt", ReadMinutesDone},
    };
    return columns;
}

void ReadNamedColumns(TNavOperationRead& r) {
    const QHash<QString, TNamedColumn>& known = NamedColumns();
    // Columns act from left to right, so their order in the statement can matter: KorridorEnde and
    // VerteilteZeit both change t_e. An unknown name becomes an additional property, except for
    // the quantity column, which has been used already.
    for (int column = r.Col(Rel::firstNamed); column < r.row.ColumnCount(); ++column) {
        const QString name = r.row.ColumnName(column);
        if (const auto action = known.constFind(name); action != known.constEnd())
            (*action)(r, r.row.Value(column));
        else if (!name.isEmpty() && !name.startsWith(QLatin1String("Durchlaufzeit")) &&
                 column != r.args.quantityColumn)
            r.operation.AddAdditionalProperty(name, r.row.Text(column), r.args.firstRead, -1);
    }
}

// Steps after the named columns: the clocked start against an interruption, the recently
// active package, the plan range, the booked part and what the import remembers.
void Finish(TNavOperationRead& r, TDateTime startBeforeNamedColumns) {
    TviewerDataAG& op = r.operation;
    const TConfig& config = r.config();
    const bool clocked = op.TimingExtras().Angestempelt > 0;
    const bool interrupted = op.Seldom().AngestempeltUnterbrochen > 0;
    // The interruption may stand in a later column than the clocked start, so the start can be put
    // back only after all columns are read.
    if (clocked && interrupted && config.navisionReplaceStartTimeWithClockedTime) {
        op.StartIst = startBeforeNamedColumns;
        r.LayForward();
    }
    // An operation about to be deleted still tells its resource which package it was working on.
    // With the replace setting on, StartIst already is the clocked start and need not be set
    // again.
    if (!r.finishedPackage && op.doDelete && clocked && !interrupted && op.Paket() && r.resource) {
        if (!config.navisionReplaceStartTimeWithClockedTime) {
            op.StartIst = op.TimingExtras().Angestempelt;
            r.LayForward();
        }
        r.resource->AddRecentActiveGroup(op.Paket(), op.resultEndTime);
    }
    if (!op.doDelete) {
        TviewerData& data = r.context.data;
        // 0 means that no operation has set the earliest start yet. Operations marked for deletion
        // do not widen the range.
        if (data.minAGStart == 0 || data.minAGStart > op.StartIst)
            data.minAGStart = op.StartIst;
        data.maxAGEnd = std::max(data.maxAGEnd, op.StopSoll);
    }
    if (r.KeepsDoneTime())
        op.CreateBDEsubAG(r.runDone, r.setupDone, r.resource, config);
    // Taken after the last correction, so a later comparison shows changes made in the plan and
    // not those made while reading.
    op.importedStartTime = op.StartIst;
    op.importedResource = op.MainResource();
}

} // namespace

TviewerDataRessource* FindItemByNavFields(const TNavReadContext& context, const TNavRow& row,
                                          bool jobStructureLine) {
    // A routing line carries the kind in column 7, which serves as the prefix: 1 and M10 give
    // "1__M10".
    if (!jobStructureLine)
        return context.data.Ressourcen->GetItemByOrigID(
            context.keys.Key({row.Text(7), row.Text(Rel::resourceNo)}));
    const int type = row.Integer(10);
    // A job-structure line holds a type number instead, which is translated to the prefix; type 7
    // ends up with "R".
    const QString& prefix = type == 13   ? NavKeyPrefix::machineCenter
                            : type == 16 ? NavKeyPrefix::workCenter
                                         : NavKeyPrefix::jobResource;
    return context.data.Ressourcen->GetItemByOrigID(
        context.keys.Key({prefix, row.Text(3 + Rel::resourceNo)}));
}

bool ReadInfosFromNavQuery(TNavReadContext& context, const TNavRow& row, TviewerDataAG& operation,
                           const TNavOperationReadArgs& args) {
    TNavOperationRead r{context, row, operation, args};
    r.k = args.jobStructureLine ? 3 : 0;
    ReadKey(r);
    ReadTimes(r);
    ReadPackage(r);
    r.order = FindOrder(r);
    if (!r.order)
        return false;
    // A finished operation goes on only to keep its booked time or its package history. In the
    // second case the result is still false at the end.
    if (operation.isFinished && !r.KeepsDoneTime() && !r.finishedPackage)
        return false;
    ReadQuantitiesAndRemainder(r);
    ApplyZeroTimePolicy(r);
    // Has to be set before the named columns are read, because ReadDistributedTime divides by it.
    operation.Einzelzeit = r.runPerUnit / r.lotSize;
    AttachToOrderAndResource(r);
    ReadDates(r);
    ReadOperationVorlixData(r);
    // Saved after the dates are set and before a clocked start can replace it; Finish goes back to
    // it for an interrupted operation.
    const TDateTime startBeforeNamedColumns = operation.StartIst;
    ReadNamedColumns(r);
    Finish(r, startBeforeNamedColumns);
    return !operation.isFinished || r.KeepsDoneTime();
}

void UpdateInfosFromNavQuery(TNavReadContext& context, const TNavRow& row, TviewerDataAG& operation,
                             int quantityColumn) {
    // The state refers to these arguments, so they are a named variable that lives until the
    // function ends.
    const TNavOperationReadArgs args{.quantityColumn = quantityColumn};
    TNavOperationRead r{context, row, operation, args};
    operation.reloadRead = true;
    // The network is linked again from the lines' successors: NAV may have changed them.
    operation.SetLinkKey(&TviewerDataAGLinkKeys::nextPos, row.Text(5));
    TviewerDataRessource* before = operation.MainResource();
    r.resource = FindItemByNavFields(context, row, false);
    // A resource key that names no resource keeps the operation where it is.
    if (r.resource && r.resource != before)
        operation.ChangeResource(
            before, r.resource,
            {.settings = context.config, .changedBy = TviewerResourceChangeBy::simulation});
    // The quantity step reads the order when there is no quantity column, so it is set before that
    // step.
    r.order = operation.Auftrag();
    ReadDurations(r);
    ReadQuantitiesAndRemainder(r);
    if (operation.t_r + operation.t_e <= zeroTimeLimit + oneMillisecond) {
        if (context.config.NavisionAGDeleteType == TviewerAGDeleteType::vadSetMinute) {
            operation.t_r = 1.0 / 1440;
        } else if (context.config.NavisionAGDeleteType == TviewerAGDeleteType::vadDelete) {
            operation.isFinished = true;
            operation.doDelete = true;
        }
    }
    operation.Einzelzeit = r.runPerUnit / r.lotSize;
    // The relative positions are used directly because a refresh reads routing lines only, where
    // the offset is 0. The end is then laid forward from the new start, after all durations are
    // settled.
    operation.StartIst = row.DateAndTime(Rel::startDate, Rel::startTime);
    operation.StopSoll = operation.PreparePositionList(0, r.Options());
}
