/*
 * Runs the smaller exports of the main window and reports their outcome to the planner in message
 * boxes. The AGFDATEN path writes a file and may then go on to the abas import; the volume offer,
 * the master data and the scheme runs open a status window for the duration of the work. In these
 * four paths an EViewerError is caught and shown here, so the caller sees at most a false or empty
 * result, while other exceptions pass through. The debug exports have no handler of their own.
 * Scheme menu items and scheme runs are tied together by the scheme's index, used as tag.
 */
#include "session/external/furtherExports.h"

#include "data/data.h"
#include "data/dataServices.h"
#include "data/erpCallSettings.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "exchange/export/exportScheme.h"
#include "exchange/export/records/agfDaten.h"
#include "exchange/export/records/batchResultFiles.h"
#include "exchange/export/records/masterDataExport.h"
#include "foundation/dialogService.h"
#include "foundation/exceptions.h"
#include "foundation/log/log.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "session/external/exportSteps.h"
#include "foundation/log/statusWindowScope.h"

#include <QDir>

namespace {

const QString boxBreak = QStringLiteral("\n\r\n\r");

void ShowInformation(const QString& text) {
    DialogService().MessageDlg(text, TMsgDlgType::mtInformation, TMsgDlgBtn::mbOK,
                               TMsgDlgBtn::mbOK);
}

// Whether abas is to import the file now: said with abasAlwaysCallAfterAGF, else asked.
bool AbasImportWanted(const QString& fileName, const TConfig& config) {
    const QString written =
        Translate(QStringLiteral("Die letzten Änderungen wurden in die Datei %1 geschrieben."))
            .arg(fileName);
    // With this setting the box only informs and offers no way to decline; the import follows as
    // soon as it is closed.
    if (config.abasAlwaysCallAfterAGF) {
        ShowInformation(written + u' ' +
                        Translate(QStringLiteral("Der Daten-Import in abas wird aufgerufen.")));
        return true;
    }
    // Yes is the preselected button. A result other than mrYes counts as a refusal.
    return DialogService().MessageDlg(
               written + boxBreak +
                   Translate(QStringLiteral("Soll der Daten-Import in abas gestartet werden?")),
               TMsgDlgType::mtConfirmation, TMsgDlgBtn::mbYes | TMsgDlgBtn::mbNo,
               TMsgDlgBtn::mbYes) == TModalResult::mrYes;
}

} // namespace

bool MenuItemExportAGFDATENClick(TviewerData& data, const TConfig& config) {
    try {
        const QString fileName = ExportToAGFDATEN(data, config);
        // An empty name is the exporter's sign that there was nothing to write, so this is
        // reported as information and not as an error, and abas is not called.
        if (fileName.isEmpty()) {
            ShowInformation(
                Translate(QStringLiteral("Die Daten wurden seit dem letzten Einlesen oder "
                                         "Speichern nicht geändert. Daher wurde nichts "
                                         "gespeichert.")));
            return false;
        }
        // Declining skips only the import; the file has already been written and stays. The false
        // result therefore does not mean that no file exists.
        if (!AbasImportWanted(fileName, config))
            return false;
        // Works on a copy because replace changes the string in place and the configured template
        // must keep its "%ts" for the next export. With the time stamp T1, "-x %ts" becomes "-x
        // T1".
        QString parameter = config.abasRunguiImportAGF;
        ERPClient().CallAbasERP(
            QString(), parameter.replace(QStringLiteral("%ts"), data.dataTimestamp),
            TviewerERPCallSettings::FromSettings(config, data.planSettings).abas);
        return true;
    } catch (const EViewerError&) {
        ShowErrorMessage(
            Translate(QStringLiteral("Beim Erstellen der AGFDATEN ist ein Fehler aufgetreten.")));
        return false;
    }
}

void ExportResourcesStd30(TviewerData& data, const TConfig& config, const QString& folder) {
    // Declared outside the try block so that it still exists while the handler shows and logs the
    // failure; it ends with the function.
    const TviewerStatusWindowScope statusWindow(true);
    try {
        ExportStandard3x(data, config, folder);
    } catch (const EViewerError& error) {
        ShowErrorMessage(
            Translate(QStringLiteral("Beim Daten-Export ist ein Fehler aufgetreten.")) + boxBreak +
            Translate(QStringLiteral("Fehlermeldung: ")) + error.Message());
        viewerLog().AddMessageFail(
            Translate(QStringLiteral("Beim Daten-Export ist folgender Fehler aufgetreten: %1"))
                .arg(error.Message()));
    }
}

// With the folder /out, the volume file "vol", the time stamp "T1" and the extension "csv" the
// result is /out/vol.T1.csv. An absolute path in Std30ResVolumeFile would make filePath ignore the
// folder. exportAG must be set, as it is dereferenced unchecked.
QString VolumeOfferFileName(const QString& folder, const TConfig& config,
                            const QString& timestamp) {
    return QDir(folder).filePath(config.Std30ResVolumeFile + u'.' + timestamp + u'.' +
                                 config.exportAG->fileExtension);
}

QString ExportVolumeOffer(TviewerData& data, const TConfig& config,
                          TviewerExportSteps& exportSteps) {
    // ChooseExportDirectory fills this in, so it may be used only after that call has returned
    // true. The check comes before the status window and the log line, so a cancelled choice
    // leaves neither.
    QString folder;
    if (!exportSteps.ChooseExportDirectory(folder) || data.Arbeitsgaenge->Count() == 0)
        return {};
    const QString fileName = VolumeOfferFileName(folder, config, data.dataTimestamp);
    const TviewerStatusWindowScope statusWindow(true);
    viewerLog().AddMessageInfo(
        Translate(QStringLiteral("Volumen-Daten werden nach %1 exportiert...")).arg(fileName));
    try {
        ExportVolume(*data.Ressourcen, fileName);
        // The name is returned only once ExportVolume has come back without an exception; the
        // handler returns an empty string instead, which is how the caller tells the two apart.
        return fileName;
    } catch (const EViewerError& error) {
        viewerLog().AddMessageFail(
            Translate(QStringLiteral("Beim Export der Volumendaten ist ein Fehler aufgetreten. "
                                     "Fehlermeldung: %1"))
                .arg(error.Message()));
        ShowErrorMessage(
            Translate(QStringLiteral("Beim Export der Volumendaten ist ein Fehler aufgetreten.")) +
            boxBreak + Translate(QStringLiteral("Fehlermeldung: %1")).arg(error.Message()));
        return {};
    }
}

void DebugOrderExport(const TviewerDataAuftrag* order) {
    if (!order) {
        ShowErrorMessage(Translate(QStringLiteral("Kein Auftrag ausgewählt.")));
        return;
    }
    // Writes to the process's current directory, which therefore decides where the files end up.
    // The success box below is reached only if the export does not throw.
    order->DebugFileExport(QDir::currentPath());
    ShowInformation(Translate(QStringLiteral("Export durchgeführt.")));
}

void DebugResExport(const TviewerDataRessource* resource) {
    if (!resource) {
        ShowErrorMessage(Translate(QStringLiteral("Keine Ressource ausgewählt.")));
        return;
    }
    resource->DebugFileExport();
    ShowInformation(Translate(QStringLiteral("Export durchgeführt.")));
}

void DebugCustomerExport(const TviewerData& data) {
    DebugKdAuftrExport(data);
    ShowInformation(Translate(QStringLiteral("Die Kundenaufträge wurden exportiert.")));
}

// Three schemes give the tags 0, 1 and 2, all enabled. The result is never empty: without schemes
// the disabled placeholder stands in, and its tag -1 is one that RunExportScheme refuses.
std::vector<TviewerExportSchemeItem> ExportSchemeMenuItems(const TviewerExportSchemeList& schemes) {
    std::vector<TviewerExportSchemeItem> items;
    for (int index = 0; index < schemes.Count(); ++index)
        items.push_back({schemes.Schemes(index)->name, index, true});
    if (items.empty())
        items.push_back({Translate(QStringLiteral("(keine Vorlagen definiert)")), -1, false});
    return items;
}

// An empty key arises in two ways: nothing is chosen, or the chosen resource has no upper
// resource. In the manager case the choice itself is already the group, so its own originalID is
// taken without going up a level.
QString ExportSchemeGroupKey(const TviewerDataRessource* chosen, bool allocBaseIsMgr) {
    if (!chosen)
        return {};
    if (allocBaseIsMgr)
        return chosen->originalID;
    return chosen->upperRes() ? chosen->upperRes()->originalID : QString();
}

bool RunExportScheme(TviewerExportSchemeList& schemes, int tag, TviewerData& data,
                     const QString& groupKey, TviewerProcessStarter& processes,
                     const TConfigValues& settings) {
    // The range test must come first, as the tag is used as an index below. False is returned
    // silently here, whereas a failed run shows a box before returning false.
    if (tag < 0 || tag >= schemes.Count() || data.Arbeitsgaenge->Count() == 0)
        return false;
    const TviewerStatusWindowScope statusWindow(true);
    try {
        schemes.Schemes(tag)->RunExport(data, groupKey, processes, settings);
        return true;
    } catch (const EViewerError& error) {
        ShowErrorMessage(
            Translate(QStringLiteral(
                "Beim Versuch die Daten zu exportieren, ist ein Fehler aufgetreten.")) +
            QStringLiteral("\n\r") + Translate(QStringLiteral("Fehlermeldung: ")) +
            error.Message());
        return false;
    }
}
