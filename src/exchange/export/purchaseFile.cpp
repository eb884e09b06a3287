// The purchase file: the planned end of every purchase proposal for the ERP system, as table
// lines or as batch records.

#include "data/base/dataRoutines.h"
#include "data/order/dataCustomerOrder.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/helpFunctions.h"

namespace {

QString OneOrZero(bool value) {
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

void TviewerDataBestellung::SetFileExportLine(QStringList& aStrList,
                                              TviewerExportTextFormat textFormat) const {
    const QString end = DateTimeToTimestamp(resultEndTime);
    const QString roughPlanned = OneOrZero(roughPlanningDone);
    if (textFormat == TviewerExportTextFormat::vetTable) {
        aStrList.append(originalID + '#' + end + '#' + roughPlanned + '#');
        return;
    }
    aStrList.append(QStringLiteral("EDI|1|UPDATE||REF|") + originalID + '|');
    aStrList.append(BuildSFVLine(originalID, QStringLiteral("fix"), QStringLiteral("1")));
    aStrList.append(BuildSFVLine(originalID, QStringLiteral("tterm"), end));
    aStrList.append(BuildSFVLine(originalID, QStringLiteral("yvorlixfrei"), roughPlanned));
    aStrList.append(QStringLiteral("COM|1|"));
}

void TviewerDataBestellungList::WriteToStringList(QStringList& aStrList, bool selectionOnly,
                                                  TviewerExportTextFormat textFormat) const {
    for (const TviewerDataBestellung* purchase : *this) {
        if (purchase->IsFirm() || (selectionOnly && !purchase->HasSelectedProc()))
            continue;
        purchase->SetFileExportLine(aStrList, textFormat);
    }
}

void TviewerDataBestellungList::SaveToFile(const QString& filename, bool selectedOnly,
                                           TviewerExportTextFormat textFormat) const {
    TStringListNoBOM lines;
    WriteToStringList(lines, selectedOnly, textFormat);
    if (!lines.isEmpty())
        lines.SaveToFile(filename, TTextEncoding::UTF8, false);
}
