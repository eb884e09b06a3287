/*
 * Reads job-structure lines as orders, as job information or as purchases, and turns output-rate
 * rows into alternative resources for an order's bottleneck operations. The order reader fills the
 * order first and then branches on the line's type, to link an item, hand the same row to the
 * routing-line reader or make job information. Items, statuses and resources are only looked up by
 * key, so they must be in the plan before. Output rows come last, since they work on the
 * bottleneck operations collected while the operations were read.
 */
#include "erp/nav/readers/navJobReaders.h"

#include "data/base/dataRoutines.h"
#include "data/base/dataWorkdays.h"
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/order/dataOrderRecords.h"
#include "data/process/dataLinkCodes.h"
#include "data/resource/dataAltRes.h"
#include "data/resource/dataResource.h"
#include "erp/nav/readers/navOperationReader.h"
#include "erp/nav/readers/navOrderReader.h"
#include "erp/nav/readers/navRow.h"
#include "foundation/clock.h"
#include "foundation/erp/SQLconfig.h"
#include "foundation/settings/config.h"

namespace {

// Columns of the job-structure statement.
namespace Col {
// The routing-line reader reads the same row with its own positions plus three: start 26 is its 23
// + 3 and linkCode 40 its 37 + 3. A column moved in the statement has to be moved in both places.
constexpr int entry = 0, level = 1, sortNo = 2, jobNo = 3, structureNo = 4, status = 6,
              quantity = 8, supply = 9, type = 10, number = 11, description = 12, start = 26,
              end = 28, linkCode = 40, firstNamed = 42;
}

// A job line's end beyond this many days from now is no date.
constexpr double farAhead = 30000;

// Entry 120 gives "JSL__120" with the default separator, and "JSL__120__2" for company 2 of a plan
// over several companies.
QString LineKey(const TNavReadContext& context, const TNavRow& row) {
    return context.keys.Key({NavKeyPrefix::jobStructureLine, row.Text(Col::entry)});
}

void ReadLineOperation(TNavReadContext& context, const TNavRow& row, TviewerDataAuftrag& order,
                       bool packagesReadSeparately, TviewerDataNAVLinkCodeList& linkCodes) {
    TviewerDataAGList& operations = *context.data.Arbeitsgaenge;
    auto operation = std::make_unique<TviewerDataAG>(&operations);
    if (!ReadInfosFromNavQuery(context, row, *operation,
                               {.packagesReadSeparately = packagesReadSeparately,
                                .jobStructureLine = true,
                                .callingOrder = &order})) {
        // The reader may have tied the operation to a package before refusing it. The ties are cut
        // here because the object is destroyed on return.
        operation->UnlinkFromPlan();
        return;
    }
    // The unique_ptr is empty after the move, so the link code is read through the pointer the
    // list returns. The list owns the operation and linkCodes only refers to it.
    TviewerDataAG* kept = operations.AppendUnsorted(std::move(operation));
    if (!kept->ProcessSeldom().Verbindungscode.isEmpty())
        linkCodes.append(kept);
}

// An end of 0 or less, or too far ahead, is the job date of the settings.
TDateTime JobEnd(const TNavReadContext& context, TDateTime end) {
    return end <= 0 || end >= Now() + farAhead ? context.config.navisionJobSetDate : end;
}

// A duration above navisionMaxJobStructLength days makes the process a point at its end.
void LimitDuration(const TNavReadContext& context, TviewerDataProzess& process, TDateTime& start,
                   TDateTime end) {
    const int longest = context.config.navisionMaxJobStructLength;
    // A limit of 0 or less switches this off. With a limit of 365, a duration of 400 becomes 0 and
    // the start moves to the end, while exactly 365 stays. The caller's start is changed as well,
    // so this must run before the start is stored.
    if (longest > 0 && process.Dauer > longest) {
        process.Dauer = 0;
        start = end;
    }
}

// A value outside 0 to 3 leaves the kind the purchase already has.
TviewerDataJobStructureSupplyType SupplyKind(int value, TviewerDataJobStructureSupplyType kept) {
    switch (value) {
    case 0:
        return TviewerDataJobStructureSupplyType::vjsNone;
    case 1:
        return TviewerDataJobStructureSupplyType::vjsPurchase;
    case 2:
        return TviewerDataJobStructureSupplyType::vjsStock;
    case 3:
        return TviewerDataJobStructureSupplyType::vjsResource;
    default:
        return kept;
    }
}

// The first lead time given, in the order vendor, stockkeeping unit, item, line; -1 for none.
int LeadTimeDays(const TNavRow& row, const TNavLeadTimeColumns& columns) {
    for (const int column : {columns.vendor, columns.stock, columns.item, columns.line}) {
        // A column that is absent, null or empty passes the search on. A formula that comes to 0
        // days counts as given and ends it.
        if (column < 0 || row.IsNull(column) || row.Text(column).isEmpty())
            continue;
        return NavDateFormulaToDays(row.Text(column));
    }
    return -1;
}

} // namespace

void ReadInfosFromNavJobStructQuery(TNavReadContext& context, const TNavRow& row,
                                    TviewerDataAuftrag& order, bool firstRead,
                                    bool packagesReadSeparately,
                                    TviewerDataNAVLinkCodeList& linkCodes) {
    order.originalID = LineKey(context, row);
    order.Nummer = row.Text(Col::entry);
    order.SetProcessSeldom(&TviewerDataProzessSeldom::jobLevel, row.Integer(Col::level));
    order.SetProcessSeldom(&TviewerDataProzessSeldom::jobSortNo, row.Integer(Col::sortNo));
    order.Projektnr = row.Text(Col::jobNo);
    order.SetOrderSeldom(&TviewerDataAuftragSeldom::jobStructureNo, row.Text(Col::structureNo));
    order.name = row.Text(Col::description);
    order.isProject = true;
    order.SetStartSoll(row.Date(Col::start));
    // The end is never before the start: start 45000 with end 0 gives 45000. FStartSoll is read
    // here, so SetStartSoll has to come first.
    order.StopSoll = std::max(row.Date(Col::end), order.FStartSoll);
    order.Wunschtermin = order.StopSoll;
    order.FruehesterTermin = order.StopSoll;
    order.Status = context.data.Auftragsstati->GetItemByOrigID(row.Text(Col::status));
    order.menge = row.Number(Col::quantity);
    order.offeneMenge = order.menge;
    order.jobOrderType = TviewerOrderType::votJobStructure;
    order.SetProcessSeldom(&TviewerDataProzessSeldom::Verbindungscode, row.Text(Col::linkCode));
    order.mandantIdx = context.companyIndex;
    order.SetDates(context.config);
    ReadCustomizedInfosFromNavQuery(context, row, order, Col::firstNamed, firstRead, false);
    switch (row.Integer(Col::type)) {
    case 1:
        // An unknown item number leaves the order without an item.
        order.Artikel =
            context.data.Artikel->GetItemByOrigID(context.keys.Key({row.Text(Col::number)}));
        break;
    case 7:
    case 13:
    case 16:
        // The operation may take its quantity from this order, so the order's quantity must be set
        // before this call.
        ReadLineOperation(context, row, order, packagesReadSeparately, linkCodes);
        break;
    case 0:
    case 4: {
        auto info = std::make_unique<TviewerDataProzessJobInfo>(context.data.Projektinfos.get());
        ReadFromNavJobQuery(context, row, *info);
        // The Projektinfos list owns the information; the order keeps only the pointer.
        order.EditOrderSeldom().jobSubProcs.append(
            context.data.Projektinfos->AppendUnsorted(std::move(info)));
        break;
    }
    default:
        break;
    }
}

void ReadFromNavJobQuery(TNavReadContext& context, const TNavRow& row,
                         TviewerDataProzessJobInfo& info) {
    info.originalID = LineKey(context, row);
    info.SetProcessSeldom(&TviewerDataProzessSeldom::jobLevel, row.Integer(Col::level));
    info.SetProcessSeldom(&TviewerDataProzessSeldom::jobSortNo, row.Integer(Col::sortNo));
    info.Nummer = row.Text(Col::structureNo);
    info.name = row.Text(Col::description);
    info.isProject = true;
    info.mandantIdx = context.companyIndex;
    TDateTime start = row.Date(Col::start);
    if (start <= 0)
        start = context.config.navisionJobSetDate;
    // The start gets its default first, so a line with neither date starts and ends on
    // navisionJobSetDate with duration 0. An end before the start is pulled up to it, which keeps
    // the duration from going negative.
    const TDateTime end = std::max(JobEnd(context, row.Date(Col::end)), start);
    info.Dauer = end - start;
    LimitDuration(context, info, start, end);
    info.SetStartSoll(start);
    info.StopSoll = end;
    info.StartIst = start;
    info.resultEndTime = end;
    info.menge = row.Number(Col::quantity);
    info.offeneMenge = info.menge;
    info.SetProcessSeldom(&TviewerDataProzessSeldom::Verbindungscode, row.Text(Col::linkCode));
    info.infoType = row.Integer(Col::type) == 4 ? TviewerNavJobInfoType::vnjAccount
                                                : TviewerNavJobInfoType::vnjInfo;
    // Uses the start after the length limit, so a line cut down to a point does not widen the plan
    // by its full length.
    context.data.WidenPlanSpan(info.StartIst, info.resultEndTime);
}

void ReadFromNavJobStructureQuery(TNavReadContext& context, const TNavRow& row,
                                  TviewerDataBestellung& purchase,
                                  const TNavLeadTimeColumns& leadTimes) {
    // No company suffix here, as with the operation of a job-structure line, whereas the order and
    // the job information of such a line carry one.
    purchase.originalID = context.keys.Bare({NavKeyPrefix::jobStructureLine, row.Text(Col::entry)});
    purchase.SetProcessSeldom(&TviewerDataProzessSeldom::jobLevel, row.Integer(Col::level));
    purchase.SetProcessSeldom(&TviewerDataProzessSeldom::jobSortNo, row.Integer(Col::sortNo));
    const TDateTime end = JobEnd(context, row.Date(Col::end));
    TDateTime start = row.Date(Col::start);
    // A missing start, or one after the end, falls on the end, so the duration below cannot be
    // negative.
    if (start <= 0 || start > end)
        start = end;
    const bool anyLeadTime =
        leadTimes.vendor >= 0 || leadTimes.stock >= 0 || leadTimes.item >= 0 || leadTimes.line >= 0;
    // As soon as the statement has a lead-time column, the span between the dates no longer
    // counts. Without one, day 44990 to day 45000 gives 10 days.
    purchase.Dauer = anyLeadTime ? 0 : end - start;
    TDateTime stop = end;
    if (purchase.Dauer == 0) {
        const int days = LeadTimeDays(row, leadTimes);
        // A lead time of 5 days with 2 added days gives a duration of 7, and the stop is
        // recalculated from the start over working days. When all lead times are empty the result
        // is -1, so the duration stays 0 and the stop stays at the line's end.
        if (days >= 0) {
            purchase.Dauer = days + context.config.navisionJobAddDaysToItemLeadTime;
            stop = AddTLTime(start, purchase.Dauer);
        }
    }
    // Measured against the recalculated stop, so a purchase that is too long becomes a point at
    // that stop and not at the line's own end.
    LimitDuration(context, purchase, start, stop);
    purchase.SetStartSoll(start);
    purchase.StopSoll = stop;
    purchase.StartIst = start;
    purchase.resultEndTime = stop;
    purchase.Liefertermin = stop;
    purchase.Vergleichstermin = stop;
    purchase.Wunschtermin = stop;
    purchase.Artikel =
        context.data.Artikel->GetItemByOrigID(context.keys.Key({row.Text(Col::number)}));
    purchase.Nummer = row.Text(Col::structureNo);
    purchase.name = row.Text(Col::description);
    purchase.SetProcessSeldom(&TviewerDataProzessSeldom::Verbindungscode, row.Text(Col::linkCode));
    purchase.isProject = true;
    purchase.jobStructureType = SupplyKind(row.Integer(Col::supply), purchase.jobStructureType);
    context.data.WidenPlanSpan(purchase.StartIst, purchase.resultEndTime);
}

void ProcessNavisionOutputQuery(TNavReadContext& context, const TNavRow& row,
                                TviewerDataAuftrag& order) {
    // The routing-line reader fills this list, so an order's operations must be read before its
    // output rows.
    if (!order.bottleneckAGs)
        return;
    TviewerDataRessourceList& resources = *context.data.Ressourcen;
    const QString workCenter = NavKeyPrefix::workCenter;
    const TviewerDataRessource* previous = nullptr;
    bool handledOne = false;
    for (TviewerDataAG* operation : *order.bottleneckAGs) {
        TviewerDataRessource* first = operation->MainResource();
        // A difference between whole and open quantity means work has been booked; such an
        // operation keeps its resource.
        if (!first || operation->menge != operation->offeneMenge)
            continue;
        // Without the setting only operations on the first handled resource pass. For resources A,
        // A, B, A the three on A are handled and B is skipped, because a skipped operation does
        // not change previous.
        if (handledOne && first != previous && !context.config.navisionOutputAllBottleneckWP)
            continue;
        handledOne = true;
        previous = first;
        TviewerDataRessource* machine =
            resources.GetItemByOrigID(context.keys.Key({workCenter, row.Text(3)}));
        // Without the machine there is no alternative; a tool that is not found is merely left
        // out.
        if (!machine)
            continue;
        auto alternative = std::make_unique<TviewerDataAltRes>();
        alternative->Resources.append(machine);
        if (TviewerDataRessource* tool =
                resources.GetItemByOrigID(context.keys.Key({workCenter, row.Text(4)})))
            alternative->Resources.append(tool);
        // -1 keeps the operation's own setup time. Otherwise the value becomes days: 30 at 1440
        // units a day is about 0.021.
        alternative->t_r =
            row.Number(7) == -1 ? operation->t_r : row.Number(7) / TimeUnitsPerDay(row.Integer(9));
        // Time per unit times the order's whole quantity: 2 minutes for 100 pieces are 200
        // minutes, about 0.139 days. A result of 0 falls back to the operation's own run time.
        alternative->t_e = row.Number(8) / TimeUnitsPerDay(row.Integer(10)) * order.menge;
        if (alternative->t_e == 0)
            alternative->t_e = operation->t_e;
        // The value 1 leaves the priority unchanged; otherwise a setting of 10 gives -10.
        alternative->prioDiff =
            row.Integer(11) == 1 ? 0 : -double(context.config.navisionOutputPrioSub);
        operation->OwnAlternativeRes().Add(std::move(alternative));
        // Replaces the vcrNever that the routing-line reader sets while output rates are queried,
        // so this has to run after it.
        operation->allowChangeResource = TviewerChangeResource::vcrAltResList;
    }
}
