/*
 * Writes an operation file and an order file for a shop-floor display by running the ERP export's
 * own writers with two fixed column lists. ExportPlantora builds a private table-form context and
 * a shared name ending, then checks each name against the files already written before it starts
 * the writer. The operation file comes first. Nothing here catches an exception, so a failure
 * there also leaves the order file unwritten.
 */
#include "exchange/export/plantoraFiles.h"

#include "data/base/dataGeneric.h"
#include "data/data.h"
#include "exchange/export/exportFormat.h"
#include "exchange/export/exportOperations.h"
#include "exchange/export/orderFiles.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

#include <QDir>
#include <QFileInfo>
#include <initializer_list>
#include <memory>

namespace {

// A column list of the given properties: time stamps, flags as 1/0, separated by "#".
std::unique_ptr<TviewerFileExport> PlantoraColumns(std::initializer_list<const char*> properties) {
    auto columns = std::make_unique<TviewerFileExport>();
    for (const char* property : properties)
        columns->AddFromString(QStringLiteral("columnProperty:") + QString::fromLatin1(property));
    return columns;
}

// Built on the first call and kept until the program ends, so the returned reference stays valid
// for the writer that holds it.
const TviewerFileExport& PlantoraOperationColumns() {
    static const std::unique_ptr<TviewerFileExport> columns =
        PlantoraColumns({"vepOrderOriginalID", "vepAGoriginalID", "vepResOriginalID",
                         "vepAGstartTime", "vepAGstopTime", "vepAGmanualEdit"});
    return *columns;
}

const TviewerFileExport& PlantoraOrderColumns() {
    static const std::unique_ptr<TviewerFileExport> columns =
        PlantoraColumns({"vepOrderOriginalID", "vepOrderStartTime", "vepOrderStopTime",
                         "vepOrderManualEdit", "vepOrderManualPrio"});
    return *columns;
}

// Whether the file may be written: not when the export wrote a file of that name for the ERP.
bool MayWritePlantoraFile(const QString& fileName, const QStringList& keptFiles) {
    // Both sides are cleaned because the name is joined with an extra "/": a folder ending in "/"
    // gives "//", which would not match a kept name as plain text.
    const QString path = QDir::cleanPath(fileName);
    for (const QString& kept : keptFiles) {
        if (QDir::cleanPath(kept) != path)
            continue;
        viewerLog().AddMessageWarnOf(
            TranslateLater("Die Datei %s für den Plantora wird nicht geschrieben: sie würde die "
                           "gleichnamige Exportdatei ersetzen."),
            {QFileInfo(fileName).fileName()}, TviewerLogComponent::vlcRemain);
        // Skips this one file only; the caller goes on with the other.
        return false;
    }
    return true;
}

void LogPlantoraFile(const char* germanText, const QString& fileName) {
    // The text is translated while it still holds "%s"; the bare file name is filled in
    // afterwards.
    viewerLog().AddMessageInfo(FormatPlaceholders(Translate(QString::fromUtf8(germanText)),
                                                  {QFileInfo(fileName).fileName()}));
}

} // namespace

void ExportPlantora(TviewerData& data, const TConfig& config, const QString& folder, int seqNo,
                    bool selectionOnly, const QStringList& keptFiles) {
    // A context of its own: table form whatever the export's form, and its warning flags
    // stay with it.
    TviewerExportContext context(data, config, selectionOnly);
    // Must be set before either writer runs, as both take their form from this context.
    context.textFormat = TviewerExportTextFormat::vetTable;
    const QString suffix =
        seqNo > 0 ? u'.' + QString::number(seqNo) + QStringLiteral(".MAN") : QStringLiteral(".MAN");
    const QString base = PathFromExeFolder(folder) + u'/';
    // Both files share this ending: with the name "AG", the time stamp "T1" and sequence number 3
    // the file is "AG.T1.3.MAN", with 0 it is "AG.T1.MAN".
    const QString stamp = u'.' + data.dataTimestamp + suffix;

    const QString operationFile = base + config.exportAG->filename + stamp;
    if (MayWritePlantoraFile(operationFile, keptFiles)) {
        LogPlantoraFile("Schreibe AG-Daten für den Plantora nach %s...", operationFile);
        TviewerOperationExport(context, PlantoraOperationColumns(), false)
            .ExportAgOut(operationFile);
    }
    const QString orderFile = base + config.exportAU->filename + stamp;
    if (MayWritePlantoraFile(orderFile, keptFiles)) {
        LogPlantoraFile("Schreibe Auftragsdaten für den Plantora nach %s...", orderFile);
        ExportAuOut(context, orderFile, PlantoraOrderColumns());
    }
    // Comes after both writers, since they share the context and its guard; it runs even when a
    // file was skipped.
    context.fieldGuard.WarnIfCleaned();
}
