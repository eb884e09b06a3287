/*
 * Imports abas data from the exchange files of one folder. InitImport comes first: it chooses
 * between normal and debug files and settles the interface version, on which all head line
 * handling depends. Then, query by query, OpenImport loads the whole file and joins its
 * supplementary file if there is one, GetNextLine cuts one record at a time into line_, and
 * CloseImport drops the lines. FileStrList owns the main lines while customizedJoin and line_ only
 * refer to text held elsewhere, so the order of clearing matters. lineIndex, firstRecordIndex and
 * linesTakenOut_ together relate a record to its line in the file.
 */
#include "exchange/import/files/importFiles.h"

#include "data/base/dataGeneric.h"
#include "exchange/import/files/customizedFileJoin.h"
#include "exchange/import/files/importFileKinds.h"
#include "exchange/import/files/recordFileEnd.h"
#include "foundation/exceptions.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/languages.h"
#include "foundation/text/translate.h"

using enum TviewerImportQuery;
using enum TviewerImportFileType;

namespace {

const QString fieldSeparator = QStringLiteral("#");

// The settings of the files whose supplementary files may carry their head line last.
constexpr QString TConfig::*supplementedFileSettings[] = {
    &TConfig::Std30AGdatenFile,      &TConfig::Std30KDStammFile, &TConfig::Std30ARTStammFile,
    &TConfig::Std30AGStammFile,      &TConfig::Std30ResFile,     &TConfig::Std30ResVolumeFile,
    &TConfig::Std30ResGroupFile,     &TConfig::Std30ZPFile,      &TConfig::Std30BKFile,
    &TConfig::Std30BestellungenFile, &TConfig::Std30AUFile,
};

// Calls read, which reads the file; its EFileError is raised again naming the file where it
// does not (the system's read error gives only its number).
template <class Read> auto NamingTheFile(const QString& fileName, Read read) {
    try {
        return read();
    } catch (const EFileError& error) {
        if (error.Message().contains(fileName))
            throw;
        throw EFileError(Translate(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2"))
                             .arg(fileName, error.Message()));
    }
}

// The lines of an exchange file. Raises EFileError, naming the file, where LoadUtf8TextFile
// does, for a link under its name and when its last record is cut: whoever may write the
// exchange folder must not make the import read (and its warnings quote) a file elsewhere.
void LoadRecordFile(TTextLines& lines, const QString& fileName) {
    const TTextEnd end = NamingTheFile(fileName, [&] {
        return LoadUtf8TextFile(lines, fileName, unboundedFileSize, TLinkAtName::refuse);
    });
    if (LastRecordCut(end, lines))
        throw EFileError(Translate(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: "
                                                  "sie endet mitten im Datensatz der Zeile %2."))
                             .arg(fileName, QString::number(lines.size())));
}

} // namespace

TviewerImportFiles::TviewerImportFiles(const TConfig& config, bool simOnlyMode)
    : TviewerImportAbas(config), simOnlyMode_(simOnlyMode) {}

bool TviewerImportFiles::InitImport(bool aDebugMode, const QString& aWorkingDir,
                                    const QString& aTimestamp) {
    TviewerImportAbas::InitImport(aDebugMode, aWorkingDir, aTimestamp);
    // Has to be set before the first FileExists, which looks for files of this type.
    useFiletype = debugMode ? vftDebugFile : vftNormalFile;
    noFileWarned_.clear();
    // The order production list can stand in for the operations; orders and machines have no
    // substitute. The result is only reported at the end, so the header files of an incomplete
    // folder are still read.
    const bool complete = (FileExists(viqOrderProductionList) || FileExists(viqOperations)) &&
                          FileExists(viqOrders) && FileExists(viqMachines);
    // The order counts: MoveHeadLinesToTop depends on FisVersionAP and on the header settings that
    // the two calls before it fill in.
    ReadInterfaceVersion();
    ReadSimulationAdministration();
    MoveHeadLinesToTop();
    if (!complete)
        fLastError = FormatPlaceholders(
            Translate(QStringLiteral("Die Dateien der Arbeitsgänge, Fertigungsaufträge und "
                                     "Maschinen sind im Ordner %s nicht vollständig vorhanden.")),
            {DataFolder()});
    return complete;
}

void TviewerImportFiles::ReadInterfaceVersion() {
    // Without INIT file, debug copies still carry head lines: the ERP readers write them so.
    FisVersionAP = debugMode;
    const QString initFile = DataFile(QStringLiteral("INIT.") + fTimestamp);
    const TEntryKind kind = EntryKindAt(initFile);
    if (kind == TEntryKind::none)
        return;
    // Anything else under this name, such as a folder, ends the import with an error instead of
    // passing for a missing file.
    if (kind != TEntryKind::regularFile && kind != TEntryKind::symbolicLink)
        throw NoFileAtNameError(initFile, kind);
    viewerLog().AddMessageInfo(
        FormatPlaceholders(Translate(QStringLiteral("Lese INIT-Daten aus %s...")), {initFile}));
    headerSettings_.abasInstallation =
        NamingTheFile(initFile, [&initFile] { return ReadStd30INIT(initFile); });
    if (!headerSettings_.abasInstallation)
        return;
    const TviewerAbasInstallation& installation = *headerSettings_.abasInstallation;
    // The INIT file overrides the preset in debug mode too: if it names an interface other than
    // AP, debug copies are read as having no head line.
    FisVersionAP = installation.isAPinterface;
    viewerLog().AddMessageInfo(
        FormatPlaceholders(Translate(QStringLiteral("Schnittstellen-Version %s")),
                           {(FisVersionAP ? QStringLiteral("AP ") : QString()) +
                            QString::number(installation.majorVersion) + u'.' +
                            QString::number(installation.minorVersion)}));
    // The user works in the language of the installation; the settings keep theirs.
    const QString& language = installation.languageCode;
    if (!language.isEmpty() && language != config.LanguageCode && language != TranslationLanguage())
        SwitchUILanguage(language, config.Languages, config.TranslateWindows);
}

// With vauSimOnly the answer depends on the mode; any setting other than these two means the file
// is not read.
bool ReadsSimulationAdministration(const TConfig& config, bool simOnlyMode) {
    return config.Std30UseSAD == TviewerABSIMETusage::vauAlways ||
           (config.Std30UseSAD == TviewerABSIMETusage::vauSimOnly && simOnlyMode);
}

void TviewerImportFiles::ReadSimulationAdministration() {
    if (!ReadsSimulationAdministration(config, simOnlyMode_))
        return;
    const QString sadFile = DataFile(config.Std30SADFile + u'.' + fTimestamp);
    if (!FileThere(sadFile)) {
        // A missing file does not stop the import. Its name is kept in the header settings for
        // whoever evaluates them.
        headerSettings_.missingSimAdministration = sadFile;
        return;
    }
    viewerLog().AddMessageInfo(FormatPlaceholders(
        Translate(QStringLiteral("Lese Simulations-Administrations-Daten aus %s...")), {sadFile}));
    headerSettings_.simAdministration =
        NamingTheFile(sadFile, [&sadFile] { return ReadStd30SAD(sadFile); });
}

void TviewerImportFiles::MoveHeadLinesToTop() {
    // Files of interface version AP are left as they are, as are those of another ERP system or
    // without the setting for head lines at the end.
    if (ActiveERPType(config, headerSettings_) != TviewerERPType::erpAbas || FisVersionAP ||
        !config.abasHeadlineEoF)
        return;
    viewerLog().AddMessageInfo(Translate(
        QStringLiteral("Überschriften in den C-Dateien werden an den Dateianfang gesetzt...")));
    for (QString TConfig::*setting : supplementedFileSettings)
        MoveIDHeaderToTop(DataFile(config.*setting + QStringLiteral(".C.") + fTimestamp));
}

QString TviewerImportFiles::DataFile(const QString& name) {
    // Folder and name are joined without a separator, so DataFolder() has to end with one.
    return ExistingOrGiven(DataFolder() + name);
}

bool TviewerImportFiles::HasHeadline(TviewerImportQuery aImportQuery) const {
    if (!FisVersionAP)
        return false;
    // In debug mode every file counts as having a head line, even of a kind whose table row says
    // no, such as viqOrdersAKTUELL.
    return debugMode || ImportFileHasHeadline(aImportQuery);
}

bool TviewerImportFiles::FileExists(TviewerImportQuery aImportQuery) {
    return FileThere(GetFullFileName(aImportQuery, useFiletype));
}

bool TviewerImportFiles::FileThere(const QString& fileName) {
    const TEntryKind kind = EntryKindAt(fileName);
    // A link counts as present although LoadRecordFile refuses it: opening it then fails with an
    // error, where otherwise the query would be skipped as if it had no file.
    if (kind == TEntryKind::regularFile || kind == TEntryKind::symbolicLink)
        return true;
    // The same name is looked up several times, by InitImport and again by OpenImport, but is
    // warned about once until the next InitImport.
    if (kind != TEntryKind::none && !noFileWarned_.contains(fileName)) {
        noFileWarned_.insert(fileName);
        viewerLog().AddMessageWarn(NoFileAtNameError(fileName, kind).Message(),
                                   TviewerLogComponent::vlcImport);
    }
    return false;
}

bool TviewerImportFiles::WantImport(TviewerImportQuery aImportQuery) {
    return !fIsCancelled && FileExists(aImportQuery);
}

// Returns false without an error when the import is cancelled or the file is absent; a file that
// is there but cannot be used raises an exception.
bool TviewerImportFiles::OpenImport(TviewerImportQuery aImportQuery) {
    TviewerImportAbas::OpenImport(aImportQuery);
    // Drops what an earlier query left behind if it was not closed.
    ClearQueryFile();
    if (!WantImport(aImportQuery))
        return false;
    viewerLog().AddMessageInfo(FormatPlaceholders(
        Translate(QStringLiteral("Importiere: %s aus %s ...")),
        {ImportQueryCaption(aImportQuery), GetFullFileName(aImportQuery, vftNormalFile)}));
    try {
        LoadQueryFile(aImportQuery);
        RequireRecords(aImportQuery);
    } catch (const EViewerError& error) {
        // No half-loaded query may remain: once the lines are cleared, RecordCount is 0 and
        // GetNextLine returns false at once.
        fLastError = error.Message();
        ClearQueryFile();
        Headlines.clear();
        throw;
    }
    if (procStatusBegin)
        procStatusBegin(static_cast<int>(RecordCount()), 0);
    return true;
}

// Runs after loading, when the head line is no longer counted: a file with nothing but a head line
// has 0 records and is refused for a plan core kind.
void TviewerImportFiles::RequireRecords(TviewerImportQuery aImportQuery) {
    if (RecordCount() == 0 && IsPlanCoreQuery(aImportQuery))
        throw EFileError(Translate(QStringLiteral("Die Datei \"%1\" enthält keine Datensätze."))
                             .arg(GetFullFileName(aImportQuery, useFiletype)));
}

void TviewerImportFiles::LoadQueryFile(TviewerImportQuery aImportQuery) {
    openedFile_ = GetFullFileName(aImportQuery, useFiletype);
    LoadRecordFile(FileStrList, openedFile_);
    Headlines.clear();
    if (FileStrList.isEmpty())
        return;
    if (HasHeadline(aImportQuery)) {
        Headlines = SplitToArray(FileStrList.first().toString(), fieldSeparator);
        // The head line stays in the list and is skipped by index: 10 lines give 9 records, at
        // indexes 1 to 9.
        lineIndex = firstRecordIndex = 1;
    } else {
        Headlines = QStringList(CountSeparators(FileStrList.first().toString(), fieldSeparator) + 1,
                                QString());
    }
    if (FileThere(GetFullFileName(aImportQuery, vftCustomizedFile)))
        JoinCustomizedFile(aImportQuery);
}

// The supplementary file is optional, so a failure to read it is only a warning. Up to that point
// nothing of the main file has been changed, and its records are imported without the added
// columns.
void TviewerImportFiles::JoinCustomizedFile(TviewerImportQuery aImportQuery) {
    const QString fileName = GetFullFileName(aImportQuery, vftCustomizedFile);
    TTextLines customized;
    try {
        LoadRecordFile(customized, fileName);
    } catch (const EFileError& error) {
        viewerLog().AddMessageWarn(
            WithReason(
                FormatPlaceholders(Translate(QStringLiteral(
                                       "Die Zusatzdatei %s für %s konnte nicht geöffnet werden.")),
                                   {fileName, ImportQueryCaption(aImportQuery)}),
                error.Message()),
            TviewerLogComponent::vlcImport);
        return;
    }
    if (customized.isEmpty())
        return;
    // Taken as the head line without a test, which is why MoveHeadLinesToTop has to run before any
    // query is opened.
    const QString customizedHeadline = customized.TakeFirst();

    // The main file's head line, or one empty name per main column.
    const bool hasHeadline = HasHeadline(aImportQuery);
    // The head line is taken out so that it is not sorted among the records. Without one, a first
    // line "a#b#" gives "##"; the supplementary head line "K#C#D#" then makes it "##C#D#", and C
    // is the third name, just as its value is the third field of a joined record.
    QString headline =
        hasHeadline
            ? FileStrList.TakeFirst()
            : QString(CountSeparators(FileStrList.first().toString(), fieldSeparator), u'#');
    linesTakenOut_ = hasHeadline ? 1 : 0;
    const qsizetype firstSeparator = customizedHeadline.indexOf(fieldSeparator);
    if (firstSeparator >= 0)
        headline += customizedHeadline.sliced(firstSeparator + 1);
    Headlines = SplitToArray(headline, fieldSeparator);

    // From here on the join refers to the lines in FileStrList, which must not change until the
    // join is reset. "K#C#D#" has 3 separators and so 2 added columns; a head line without a
    // separator gives -1, which the join treats as 0.
    customizedJoin.emplace(FileStrList.Lines(), std::move(customized),
                           CountSeparators(customizedHeadline, fieldSeparator) - 1);
    for (const QString& key : customizedJoin->DuplicateKeys())
        viewerLog().AddMessageWarnOf(
            TranslateLater("Der Schlüssel %s steht mehrfach in der Zusatzdatei %s. Der spätere "
                           "Eintrag wird ignoriert."),
            {key, fileName}, TviewerLogComponent::vlcImport);
    // The join counts its records from 0, whereas LoadQueryFile has set both to 1 for a head line
    // that is now gone.
    lineIndex = firstRecordIndex = 0;
}

bool TviewerImportFiles::GetNextLine() {
    // lineIndex includes a head line left in the list, RecordCount does not, so the first index is
    // added back: 9 records from index 1 end at 10.
    if (lineIndex >= RecordCount() + firstRecordIndex || fIsCancelled)
        return false;
    // joinedLine_ is overwritten for each record and line_ holds views into it, so the fields of a
    // joined record are valid only until the next call.
    if (customizedJoin)
        customizedJoin->ReadLine(lineIndex, joinedLine_);
    const QStringView line = customizedJoin ? QStringView(joinedLine_) : FileStrList[lineIndex];
    line_.Cut(line, fieldSeparator.front().unicode());
    ++lineIndex;
    if (procStatusUpdate)
        procStatusUpdate(lineIndex - firstRecordIndex);
    return true;
}

void TviewerImportFiles::CloseImport() {
    // Reports the number of records read, so it has to come before ClearQueryFile sets the indexes
    // to 0.
    if (procStatusClose)
        procStatusClose(lineIndex - firstRecordIndex);
    ClearQueryFile();
}

void TviewerImportFiles::ClearQueryFile() {
    customizedJoin.reset(); // first: it refers to the lines
    joinedLine_.clear();
    line_ = TviewerRecordLine(); // its views point into the lines
    FileStrList.clear();
    lineIndex = firstRecordIndex = linesTakenOut_ = 0;
}

// GetNextLine has moved lineIndex past the current record.
int TviewerImportFiles::CurrentLine() const {
    const qsizetype index =
        customizedJoin ? customizedJoin->MainLineIndex(lineIndex - 1) : lineIndex - 1;
    return static_cast<int>(index) + linesTakenOut_ + 1;
}

qsizetype TviewerImportFiles::RecordCount() const {
    // The join holds records only, so no head line has to be subtracted from its size.
    return customizedJoin ? customizedJoin->size() : FileStrList.size() - firstRecordIndex;
}
