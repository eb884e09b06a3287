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
                          const TviewerPrintMBLOptions& options) {
    QList<TviewerDataRessource*> resources{&chosen};
    if (groupMembers)
        resources = chosen.lowerResList();
    int printed = 0;
    for (const TviewerDataRessource* resource : std::as_const(resources)) {
        if (resource->AllocatedAGs().isEmpty()) {
            ShowWarningMessage(Translate(QStringLiteral(
                "Der Maschinenbelegung wurden noch keine Arbeitsgänge hinzugefügt. Sie wird "
                "nicht gedruckt.")));
            continue;
        }
        resource->printMBL(options.lines, options.pages, options.greyDays, options.days,
                           options.rangeType);
        ++printed;
    }
    return printed;
}

const TviewerPrintMBL& ProfileOfComboEntry(const TConfig& config, int index,
                                           const TviewerPrintMBL* entryProfile) {
    if (index == 1)
        return *config.printOrder;
    if (index <= 0 || !entryProfile)
        return *config.printMBL;
    return *entryProfile;
}

int PrintAllocationLists(const TConfig& config, const TviewerPrintAllRequest& request) {
    const TviewerPrintMBL& builtIn = *config.printMBL;
    const TviewerPrintMBL& profile = request.profile ? *request.profile : builtIn;
    const bool listPerRow = builtIn.printAllSepRes == TviewerPrintSepRes::vsrNewPage;
    const TviewerRangeType rangeType = request.range.rangeType;
    int printed = 0;
    QList<TviewerDataAG*> all;
    for (const TviewerPrintAllRow& row : request.rows) {
        row.resource->selectedForPrinting = row.ticked;
        if (!row.ticked)
            continue;
        const QList<TviewerDataAG*> operations = SelectOperationsForPrint(
            ResourcesOfPrintRow(*row.resource, request.groupRows), request.range);
        if (!listPerRow) {
            all.append(operations);
            continue;
        }
        if (operations.isEmpty())
            continue;
        PrintAGListService().PrintAGList(
            profile, operations, row.resource->ReplaceMBLheadlineString(profile.headlineFormat), 0,
            rangeType, 0, false, TviewerPrintSepRes::vsrNone, false);
        ++printed;
    }
    if (listPerRow || all.isEmpty())
        return printed;
    const QString& heading = request.profile ? profile.headlineFormat : builtIn.printAllHeadline;
    PrintAGListService().PrintAGList(profile, all, ReplaceDateTimePlaceholders(heading), 0,
                                     rangeType, 0, true, builtIn.printAllSepRes, false);
    return 1;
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
        if (!order.PrintSelect || order.AGs().isEmpty())
            continue;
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
