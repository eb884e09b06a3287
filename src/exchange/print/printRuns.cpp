/*
 * Turns the choices made for a print run into lists of operations with headings and hands them to
 * the print service. For the ticked rows this takes two steps: PlanAllocationLists selects
 * operations and builds headings, and PrintAllocationLists prints the finished plan.
 * PrintChosenAllocation and PrintOrderLists select and print in one pass. The built-in profiles
 * are reached by dereferencing pointers in TConfig, so these must be set beforehand. The runs also
 * write to the data: planning sets selectedForPrinting, and the order run can clear PrintSelect.
 */
#include "exchange/print/printRuns.h"

#include "data/base/dataWorkdays.h"
#include "data/data.h"
#include "data/dataServices.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "foundation/dialogService.h"
#include "foundation/files/pathPolicy.h"
#include "foundation/print/printMBLconfig.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"


QString PrintSelectionFileName(const TConfig& config) {
    return LocalPathIn(ProgramFolder(), config.SelectResFile);
}

std::optional<TDateTime> PrintDaysFromText(const QString& text) {
    bool ok = false;
    const double days = QString(text.trimmed()).replace(u',', u'.').toDouble(&ok);
    if (!ok || !(days >= 0) || days > 36500)
        return std::nullopt;
    return days;
}

int PrintChosenAllocation(TviewerDataRessource& chosen, bool groupMembers,
                          const TviewerPrintMBL& profile, const TviewerPrintMBLOptions& options) {
    QList<TviewerDataRessource*> resources{&chosen};
    // The members replace the chosen resource in the list, so a group's own allocation is not
    // printed along with theirs.
    if (groupMembers)
        resources = chosen.lowerResList();
    int printed = 0;
    for (const TviewerDataRessource* resource : std::as_const(resources)) {
        // The check runs per resource: a group of three with one empty member shows one message,
        // prints two lists and returns 2.
        if (resource->AllocatedAGs().isEmpty()) {
            ShowWarningMessage(Translate(QStringLiteral(
                "Der Maschinenbelegung wurden noch keine Arbeitsgänge hinzugefügt. Sie wird "
                "nicht gedruckt.")));
            continue;
        }
        resource->printMBL(profile, options.lines, options.pages, options.greyDays, options.days,
                           options.rangeType);
        ++printed;
    }
    return printed;
}

const TviewerPrintMBL& ProfileOfComboEntry(const TConfig& config, int index,
                                           const TviewerPrintMBL* entryProfile) {
    // Index 1 is decided before entryProfile is looked at, so a profile passed with it has no
    // effect. A combo box without a selection gives -1 and falls back to printMBL, as does a later
    // entry without a profile.
    if (index == 1)
        return *config.printOrder;
    if (index <= 0 || !entryProfile)
        return *config.printMBL;
    return *entryProfile;
}

namespace {

// A heading followed by the time its list covers.
QString HeadingWithRange(const QString& heading, const TviewerPrintRange& range) {
    // The space is added only between two non-empty parts, so a range of lines, which has no
    // caption, leaves the heading unchanged.
    const QString caption = PrintRangeCaption(range);
    if (caption.isEmpty() || heading.isEmpty())
        return heading + caption;
    return heading + u' ' + caption;
}

// The heading of the list of all ticked rows.
QString PrintAllHeading(const TviewerPrintMBL& builtIn, const TviewerPrintMBL* chosen) {
    const QString& heading = chosen ? chosen->headlineFormat : builtIn.printAllHeadline;
    if (heading.isEmpty())
        return Translate(QStringLiteral("Beleglisten für alle Ressourcen"));
    return ReplaceDateTimePlaceholders(heading);
}

} // namespace

TviewerPrintAllRun PlanAllocationLists(const TConfig& config,
                                       const TviewerPrintAllRequest& request) {
    const TviewerPrintMBL& builtIn = *config.printMBL;
    // The run only borrows its profile from the request or from config, so whichever it points to
    // must outlive the run.
    TviewerPrintAllRun run{.profile = request.profile ? request.profile : &builtIn,
                           .rangeType = request.range.rangeType};
    // The separation comes from the built-in profile even when the request names another one; the
    // chosen profile decides only headings and layout.
    const bool listPerRow = builtIn.printAllSepRes == TviewerPrintSepRes::vsrNewPage;
    QList<TviewerDataAG*> all;
    for (const TviewerPrintAllRow& row : request.rows) {
        // Unticked rows are written too, before they are skipped; otherwise a resource would keep
        // its mark from an earlier run.
        row.resource->selectedForPrinting = row.ticked;
        if (!row.ticked)
            continue;
        // The range applies to each row separately: with 10 lines and three ticked rows, a joint
        // list can hold up to 30 operations.
        const QList<TviewerDataAG*> operations = SelectOperationsForPrint(
            ResourcesOfPrintRow(*row.resource, request.groupRows), request.range);
        // The rows are joined in request order and not sorted again, so operations are ordered by
        // start only within their row.
        if (!listPerRow) {
            all.append(operations);
            continue;
        }
        if (operations.isEmpty())
            continue;
        run.lists.append({.operations = operations,
                          .titleString = HeadingWithRange(
                              row.resource->ReplaceMBLheadlineString(run.profile->headlineFormat),
                              request.range)});
    }
    // In the mode with one list per row, this collection stays empty and nothing is added here.
    if (!all.isEmpty())
        run.lists.append({.operations = all,
                          .titleString = HeadingWithRange(PrintAllHeading(builtIn, request.profile),
                                                          request.range),
                          .printAllRes = true,
                          .sepResType = builtIn.printAllSepRes});
    return run;
}

int PrintAllocationLists(const TviewerPrintAllRun& run) {
    for (const TviewerPlannedPrintList& list : run.lists)
        PrintAGListService().PrintAGList(*run.profile, list.operations, list.titleString, 0,
                                         run.rangeType, 0, list.printAllRes, list.sepResType,
                                         false);
    return static_cast<int>(run.lists.size());
}

bool PrintOrderLists(const TConfig& config, TviewerData& data) {
    const TviewerPrintMBL& profile = *config.printOrder;
    const bool listPerOrder = profile.printAllSepRes == TviewerPrintSepRes::vsrNewPage;
    const auto print = [&](const QList<TviewerDataAG*>& operations, const QString& heading) {
        PrintAGListService().PrintAGList(profile, operations, heading, 0,
                                         TviewerRangeType::vrtLines, profile.greyText, true,
                                         profile.printAllSepRes, true);
    };
    bool marksCleared = false;
    QList<TviewerDataAG*> all;
    for (int o = 0; o < data.Auftraege->Count(); ++o) {
        TviewerDataAuftrag& order = *(*data.Auftraege)[o];
        // An order without operations is skipped before its mark is touched, so it stays marked
        // for a later run.
        if (!order.PrintSelect || order.AGs().isEmpty())
            continue;
        // With the flag off the marks stay and the result is false, even if lists were printed.
        if (config.printOrderRemoveFlag) {
            order.PrintSelect = false;
            marksCleared = true;
        }
        if (listPerOrder)
            print(order.AGs(), order.ReplacePrintOrderHeadline(profile.headlineFormat));
        else
            all.append(order.AGs());
    }
    if (!all.isEmpty())
        print(all, ReplaceDateTimePlaceholders(profile.headlineFormat));
    return marksCleared;
}
