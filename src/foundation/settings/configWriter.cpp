// Writing the settings file: the version line, the single-valued keys group by group, the list
// lines, and then the side files of the active connections.

#include "foundation/dialogService.h"
#include "foundation/erp/SQLconfig.h"
#include "foundation/erp/configAbas.h"
#include "foundation/exceptions.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/files/pathPolicy.h"
#include "foundation/files/systemHelpers.h"
#include "foundation/helpFunctions.h"
#include "foundation/print/printMBLconfig.h"
#include "foundation/settings/config.h"
#include "foundation/settings/configFields.h"

#include <QFileInfo>

namespace {

// Each limit above the one before; the object keeps the corrected values.
void CorrectQueueLimits(TConfig& config) {
    if (config.QueueLimit2 <= config.QueueLimit1)
        config.QueueLimit2 = config.QueueLimit1 + 1;
    if (config.QueueLimit3 <= config.QueueLimit2)
        config.QueueLimit3 = config.QueueLimit2 + 1;
}

void WriteSettingsLines(const TConfig& config, TConfigLineWriter& lines) {
    lines.AddLine(u"Version", ExeFileVersion());
    for (const TConfigKey& key : ConfigKeys())
        lines.AddLine(key.key, key.write(config));
    for (const TConfigListKey& list : ConfigListKeys())
        list.write(config, list.key, lines);
}

// Writes a temporary file beside the target and renames it over the target once it is complete
// and on disk, so that a failure leaves the previous file as it was. The file holds passwords:
// only its owner may read it.
void WriteSettingsFile(const TConfig& config, const QString& fileName) {
    TAtomicFileWriter file(fileName, true);
    TConfigLineWriter lines(file.Device());
    WriteSettingsLines(config, lines);
    file.Commit();
}

// --- Side files -----------------------------------------------------------------------------

// A file of an owned object, written with the settings while its connection is in use.
struct TSideFileWriter {
    bool (*wanted)(const TConfig&);
    QString (*path)(const TConfig&); // the file's local path
    void (*save)(const TConfig&, const QString& path);
    const char* failureText;
    bool showReason;
};

bool IsAbasImport(const TConfig& config, TviewerAbasImportFormat format) {
    return config.ERPtype == TviewerERPType::erpAbas && config.abasImportFormat == format;
}

const TSideFileWriter SideFileWriters[] = {
    {[](const TConfig& config) { return config.BDEtype == TviewerBDEtype::bdeIVS; },
     [](const TConfig& config) { return PathFromExeFolder(config.IVSSQLfile); },
     [](const TConfig& config, const QString& path) { config.IVSSQL->SaveToFile(path); },
     TranslateLater(
         "Die Konfiguration der SQL-Abfragen für IVS/ISGUS konnte nicht gespeichert werden."),
     false},
    {[](const TConfig& config) { return config.BDEtype == TviewerBDEtype::bdeDigizeit; },
     [](const TConfig& config) { return PathFromExeFolder(config.DigiZeitfile); },
     [](const TConfig& config, const QString& path) { config.DigiZeitSQL->SaveToFile(path); },
     TranslateLater(
         "Die Konfiguration der SQL-Abfragen für Digital-Zeit konnte nicht gespeichert werden."),
     false},
    {[](const TConfig&) { return true; },
     [](const TConfig& config) { return SideFilePath(config.printProfilesFilename); },
     [](const TConfig& config, const QString& path) { config.printProfiles->SaveToFile(path); },
     TranslateLater("Die Druckprofile konnten nicht gespeichert werden."), true},
    {[](const TConfig& config) { return IsAbasImport(config, TviewerAbasImportFormat::vaiEDP); },
     [](const TConfig& config) { return PathFromExeFolder(config.abasEDPQueryFilename); },
     [](const TConfig& config, const QString& path) { config.abasEDPconfig->SaveToFile(path); },
     TranslateLater("Die Konfiguration der EDP-Abfragen konnte nicht gespeichert werden."), true},
    {[](const TConfig& config) {
         return IsAbasImport(config, TviewerAbasImportFormat::vaiPostgreSQL);
     },
     [](const TConfig& config) { return PathFromExeFolder(config.abasSQLQueryFilename); },
     [](const TConfig& config, const QString& path) { config.abasSQLconfig->SaveToFile(path); },
     TranslateLater("Die Konfiguration der SQL-Abfragen konnte nicht gespeichert werden."), true},
};

// Each side file on its own: a failure is shown and the next file is still written.
void SaveSideFiles(const TConfig& config) {
    for (const TSideFileWriter& sideFile : SideFileWriters) {
        if (!sideFile.wanted(config))
            continue;
        try {
            sideFile.save(config, sideFile.path(config));
        } catch (const EViewerError& error) {
            QString text = Translate(QString::fromUtf8(sideFile.failureText));
            if (sideFile.showReason)
                text += QStringLiteral("\n\n") + Translate(QStringLiteral("Fehlermeldung:")) +
                        u'\n' + error.Message();
            DialogService().MessageDlg(text, TMsgDlgType::mtError, TMsgDlgBtn::mbOK,
                                       TMsgDlgBtn::mbOK);
        }
    }
}

} // namespace

void TConfig::SaveToFileAs(const QString& fileName) {
    if (!damagedFile_.isEmpty() &&
        QFileInfo(LocalPath(fileName)).absoluteFilePath() == damagedFile_)
        throw EFileError(
            Translate(QStringLiteral("Die Konfigurationsdatei %1 wird nicht überschrieben, weil "
                                     "sie beim Start nicht vollständig gelesen werden konnte."))
                .arg(fileName));
    CorrectQueueLimits(*this);
    WriteSettingsFile(*this, fileName);
    configFilename = fileName;
    SaveSideFiles(*this);
}
