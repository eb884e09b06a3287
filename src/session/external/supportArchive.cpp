/*
 * Packs the loaded plan's exchange files and a masked copy of the settings into one zip file. The
 * menu command checks that there is something to pack and asks before a database plan is replaced;
 * ZipDataSet then settles folder, time stamp and archive name, has the rows recorded and hands
 * over to Archive, which tells the outcome. The steps share the plan's dataTimestamp and dataDir:
 * for a database both are set before the rows are read again, because the recorded file, the
 * archive's name and the collecting of the files depend on them. A step that gives up returns an
 * empty name.
 */
#include "session/external/supportArchive.h"

#include "data/data.h"
#include "foundation/clock.h"
#include "foundation/dialogService.h"
#include "foundation/erp/SQLconfig.h"
#include "foundation/exceptions.h"
#include "foundation/files/ShellZipTool.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/files/pathPolicy.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/log/statusWindowScope.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// The same five characters for any password, so the copy does not show its length either.
const QString mask = QStringLiteral("*****");

// A "key=value" line whose key names a password. abasEDPNeverUseOnetimePassword is a switch.
bool IsPasswordKey(QStringView key) {
    // The key must end in "password", in any case of letters. The switch ends that way too and has
    // to be excluded by name, or its value would be missing from the copy.
    return key.endsWith(u"password", Qt::CaseInsensitive) &&
           key.compare(u"abasEDPNeverUseOnetimePassword", Qt::CaseInsensitive) != 0;
}

// Two forms are masked: a line whose key is a password key loses its whole value, while in other
// lines just the part between ";Password*" and the next semicolon is replaced.
QString MaskedLine(const QString& line) {
    // A client installation: "...;Password*<password>;..."
    static const QRegularExpression clientPassword(QStringLiteral("(;Password\\*)[^;]+"));
    // For "sqlPassword=abc" the equals sign is at index 11, so the first 12 characters stay and
    // "sqlPassword=*****" results. "sqlPassword=" has size 12, nothing follows the sign and the
    // line is returned unchanged. A position of 0 or -1 means there is no key.
    const qsizetype equals = line.indexOf(u'=');
    if (equals > 0 && IsPasswordKey(QStringView(line).left(equals).trimmed()))
        return equals + 1 < line.size() ? line.left(equals + 1) + mask : line;
    // A copy, because replace() works in place on every match. The pattern needs at least one
    // character after the asterisk, so an empty password stays visibly empty.
    QString masked = line;
    return masked.replace(clientPassword, QStringLiteral("\\1") + mask);
}

// The settings file's masked copy in the folder, under the settings file's own name.
// None without a settings file.
QString WriteMaskedSettings(const QString& settingsFile, const QString& folder) {
    // The empty name returned here travels on to ArchiveExchangeFiles in place of the copy's path.
    if (!QFileInfo::exists(LocalPath(settingsFile)))
        return {};
    QStringList lines;
    LoadUtf8TextFile(lines, settingsFile, sideFileMaxBytes, TLinkAtName::refuse);
    // The copy keeps the file name but lies in the caller's folder, so the settings file in use is
    // not overwritten.
    const QString copy = QDir(folder).filePath(QFileInfo(LocalPath(settingsFile)).fileName());
    TStringListNoBOM masked;
    // The masking works on one text, so the lines are joined for it and split again; it changes
    // characters within lines and keeps their number.
    masked << MaskedSettingsText(lines.join(u'\n')).split(u'\n');
    masked.SaveToFile(copy, TTextEncoding::UTF8);
    return copy;
}

// Fourteen digits from the year down to the second, so names that carry the stamp sort by time.
QString StampOfNow() {
    return QDateTimeFromDateTime(Now()).toString(QStringLiteral("yyyyMMddhhmmss"));
}

} // namespace

QString MaskedSettingsText(const QString& settingsText) {
    // Empty lines survive the split, so the joined text has the same lines in the same places.
    QStringList lines = settingsText.split(u'\n');
    for (QString& line : lines)
        line = MaskedLine(line);
    return lines.join(u'\n');
}

bool TviewerSupportArchive::IsNavision() const {
    return source_ == TviewerImportType::vitNavision ||
           source_ == TviewerImportType::vitNavisionJobOnly;
}

bool TviewerSupportArchive::IsAbasEdp() const {
    return source_ == TviewerImportType::vitAbasEDP;
}

bool TviewerSupportArchive::IsDatabase() const {
    return IsNavision() || IsAbasEdp() || source_ == TviewerImportType::vitAbasSQL;
}

// The question comes only when a database plan with operations is loaded, since otherwise no
// changes can be lost. Its default button is No, and any answer but Yes ends the command with
// nothing changed.
QString TviewerSupportArchive::MenuItemZipFileClick() {
    if (IsDatabase() && host_.HasOperations() &&
        DialogService().MessageDlg(
            Translate(QStringLiteral(
                "Um die Daten zu exportieren, müssen sie erneut aus der Datenbank gelesen werden. "
                "Bisher gemachte Änderungen gehen dabei verloren, wenn sie noch nicht exportiert "
                "wurden. Wollen Sie wirklich weitermachen?")),
            TMsgDlgType::mtConfirmation, TMsgDlgBtn::mbYes | TMsgDlgBtn::mbNo,
            TMsgDlgBtn::mbNo) != TModalResult::mrYes)
        return {};
    // A file plan is collected by its time stamp, so without one there is nothing to find. A
    // database plan may lack it here, because ZipDataSet gives it a new one.
    if (data_.dataTimestamp.isEmpty() && !IsDatabase()) {
        ShowWarningMessage(
            Translate(QStringLiteral("Es gibt keinen Datensatz, der gezippt werden kann.")));
        return {};
    }
    return ZipDataSet();
}

bool TviewerSupportArchive::ChooseFolder(QString& folder) {
    int mode = config_.exportDirMode;
    if (IsNavision() && mode == 0)
        mode = 2;
    // Every value except 0 and 1 leads to the dialog, the one branch that can be cancelled.
    switch (mode) {
    case 0:
        folder = data_.dataDir;
        return true;
    case 1:
        folder = PathFromExeFolder(config_.exportDirName);
        return true;
    default:
        return host_.AskArchiveFolder(folder);
    }
}

void TviewerSupportArchive::RecordDatabase(const QString& folder) {
    if (!IsNavision() && !IsAbasEdp())
        return;
    TviewerOpenDataSetArgs args;
    args.importType = source_;
    args.mode = 1;
    // NAV gets a full file name with the new time stamp as its second dotted part, which is where
    // DataFileDate looks for it; abas over EDP gets the folder alone.
    args.fileName = IsNavision()
                        ? QDir(folder).filePath(QStringLiteral("Operations.") +
                                                data_.dataTimestamp + QStringLiteral(".esd"))
                        : folder;
    host_.OpenDataSet(args);
}

QString TviewerSupportArchive::StatementFile() const {
    if (IsNavision())
        return config_.navisionSQL->fConfigFilename;
    if (IsAbasEdp())
        return PathFromExeFolder(config_.abasEDPQueryFilename);
    return {};
}

QString TviewerSupportArchive::ZipDataSet() {
    QString folder;
    // A cancelled choice changes nothing: the plan keeps its time stamp and folder.
    if (!ChooseFolder(folder))
        return {};
    folder = LocalPath(folder);
    // For a database the chosen folder becomes the plan's own, since the recorded files are to lie
    // there. For a file plan stamp and folder stay, and the choice decides only where the archive
    // is written.
    if (IsDatabase()) {
        data_.dataTimestamp = StampOfNow();
        data_.dataDir = folder;
    }
    // Nothing is put between the configured name and the stamp: a separator has to be part of
    // ZipFile.
    const QString archive =
        QDir(folder).filePath(config_.ZipFile + data_.dataTimestamp + QStringLiteral(".zip"));
    // An archive of the same name is removed before the database is read, so that a file that
    // resists deletion ends the command without that wait.
    if (QFileInfo::exists(archive) && !QFile::remove(archive)) {
        ShowErrorMessage(
            Translate(QStringLiteral("Es existierte schon eine ZIP-Datei. Beim Versuch, diese zu "
                                     "löschen, ist ein Fehler aufgetreten. Das Zippen wird "
                                     "abgebrochen. Fehlermeldung:")) +
            QStringLiteral("\n\r\n\r") + QFile(archive).errorString());
        return {};
    }
    // Recording must be finished before archiving, which collects the files it leaves in the
    // folder.
    RecordDatabase(folder);
    return Archive(archive);
}

// The archive's error text, empty on success; the status window shows while it is written.
QString TviewerSupportArchive::WriteArchive(const QString& archive) const {
    const TviewerStatusWindowScope statusWindow(true);
    viewerLog().AddMessageInfo(
        Translate(QStringLiteral("Erstelle ZIP-Datei %1 für Dateien aus dem Verzeichnis %2."))
            .arg(archive, data_.dataDir));
    // The folder with the masked copy is deleted when this object goes out of scope, so it has to
    // live until ArchiveExchangeFiles has returned.
    QTemporaryDir maskedFolder;
    try {
        const QString settings = WriteMaskedSettings(config_.getFilename(), maskedFolder.path());
        return ArchiveExchangeFiles(archive, data_.dataDir, data_.dataTimestamp, settings,
                                    StatementFile());
    } catch (const EViewerError& failure) {
        // The exception becomes a text like the one ArchiveExchangeFiles returns, which leaves
        // Archive a single failure path.
        return failure.Message();
    }
}

QString TviewerSupportArchive::Archive(const QString& archive) {
    // The status window's scope ends inside this call, so it is over before one of the message
    // boxes below opens.
    const QString error = WriteArchive(archive);
    const QString sentence =
        Translate(QStringLiteral("Beim Erstellen der ZIP-Datei ist ein Fehler aufgetreten. "
                                 "Fehlermeldung:"));
    if (!error.isEmpty()) {
        viewerLog().AddMessageFail(sentence + u' ' + error);
        ShowErrorMessage(sentence + QStringLiteral("\n\r\n\r") + error);
        return {};
    }
    // The answer decides only about showing the file; the archive's name is returned either way.
    if (DialogService().MessageDlg(
            Translate(QStringLiteral("Die Daten wurden in die Datei %1 gezippt.")).arg(archive) +
                QStringLiteral("\n\r\n\r") +
                Translate(
                    QStringLiteral("Wollen Sie diese Datei jetzt im Windows-Explorer anzeigen?")),
            TMsgDlgType::mtInformation, TMsgDlgBtn::mbYes | TMsgDlgBtn::mbNo,
            TMsgDlgBtn::mbYes) == TModalResult::mrYes)
        host_.ShowInFileManager(archive);
    return archive;
}
