/*
 * Hands one operation to abas in up to three steps: its export record is written to a file, the
 * abas client is called, and the answer is awaited. The first and last step each depend on a
 * setting of their own; the call in between does not. The file has to be complete before the call,
 * and the wait makes sense only after it. A missing operation or a cancelled folder choice returns
 * false with the client not called.
 */
#include "session/external/abasStamp.h"

#include "data/data.h"
#include "data/dataServices.h"
#include "data/erpCallSettings.h"
#include "data/operation/dataOperation.h"
#include "exchange/export/exportFiles.h"
#include "exchange/export/exportFormat.h"
#include "exchange/export/exportOperations.h"
#include "foundation/log/log.h"
#include "foundation/log/statusWindowScope.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "session/external/exportSteps.h"

namespace {

// The operation's export record with the operation columns of the export, numbers with "."
// as decimal and "," as thousands separator, UTF-8 without byte-order mark.
void WriteOperationRecord(const TviewerDataAG& operation, const TConfig& config, TviewerData& data,
                          const QString& fileName) {
    TviewerExportContext context(data, config, false);
    // Both separators are set before the exporter runs, because the record's numbers are formatted
    // while it fills the lines.
    context.propertyFormat.numberFormat.DecimalSeparator = u'.';
    context.propertyFormat.numberFormat.ThousandSeparator = u',';
    TviewerExportLines lines(context, config.exportAG->columnSeparator);
    TviewerOperationExport(context, *config.exportAG, false).ExportInfosToStrList(operation, lines);
    lines.SaveToFile(fileName);
}

} // namespace

bool MenuItemResMainCallAbasStampClick(TviewerDataAG* operation, const TConfig& config,
                                       TviewerData& data, TviewerExportSteps& exportSteps) {
    if (!operation)
        return false;
    // Created before the folder choice, so that its destructor also runs on the cancelled return
    // below.
    const TviewerStatusWindowScope statusWindow(config.abasCallInfosysStampWaitForNewData);
    if (config.abasCallInfosysStampExportAGtoFile) {
        QString folder;
        if (!exportSteps.ChooseExportDirectory(folder))
            return false;
        const QString fileName = MakeExportFileName(folder, data.dataTimestamp, config).FileName();
        viewerLog().AddMessageInfo(
            Translate(QStringLiteral("Schreibe rückzumeldenden AG mit der ID %1 in die Datei %2"))
                .arg(operation->originalID, fileName));
        WriteOperationRecord(*operation, config, data, fileName);
    }
    ERPClient().CallAbasERP(
        QString(), exportSteps.ReplaceExportPlaceholders(config.abasCallInfosysStampParameter),
        TviewerERPCallSettings::FromSettings(config, data.planSettings).abas);
    if (config.abasCallInfosysStampWaitForNewData)
        exportSteps.WaitForUpdatedAGTimes();
    return true;
}
