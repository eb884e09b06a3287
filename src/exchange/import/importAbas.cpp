/*
 * Keeps the state and the file naming that the concrete readers share. InitImport resets what
 * belongs to a single import, and OpenImport notes the kind, after which SaveDebugExport later
 * names its copy. Full names are put together from the settings, the data folder and the time
 * stamp, then matched against a listing of the folder that is read at the first lookup and kept
 * until the next InitImport.
 */
#include "exchange/import/importAbas.h"

#include "data/base/dataGeneric.h"
#include "exchange/import/files/importFileKinds.h"
#include "foundation/exceptions.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/files/pathPolicy.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/text/translate.h"

#include <algorithm>

using enum TviewerImportQuery;
using enum TviewerImportFileType;

TviewerImportAbas::TviewerImportAbas(const TConfig& config) : config(config) {}

TviewerImportAbas::~TviewerImportAbas() = default;

bool TviewerImportAbas::InitImport(bool aDebugMode, const QString& aWorkingDir,
                                   const QString& aTimestamp) {
    debugMode = aDebugMode;
    workingDir = aWorkingDir;
    fIsCancelled = false;
    headerSettings_ = {};
    // The folder may be another one now, so the next lookup has to list it afresh.
    dataFolderListing_.reset();
    // An empty stamp leaves the previous one in force for the file names.
    if (!aTimestamp.isEmpty())
        fTimestamp = aTimestamp;
    return true;
}

bool TviewerImportAbas::OpenImport(TviewerImportQuery aImportQuery) {
    openedQuery = aImportQuery;
    fLastError.clear();
    return true;
}

void TviewerImportAbas::CancelImport() {
    fIsCancelled = true;
}

QString TviewerImportAbas::GetFileName(TviewerImportQuery aImportQuery) const {
    return ImportFileBaseName(config, aImportQuery);
}

// The order of the suffixes is part of the name. With base name "X" and stamp "T", the plain file
// is "X.T", the supplementary one "X.C.T" and the debug copy "X.T.abasexport"; an AKTUELL kind
// carries no stamp, as in "X.AKTUELL.C".
QString TviewerImportAbas::GetFullFileName(TviewerImportQuery aImportQuery,
                                           TviewerImportFileType aFileType) {
    QString name = DataFolder() + GetFileName(aImportQuery);
    // The state file has no time stamp, so an import with another stamp finds the same file again.
    if (aFileType == vftDiffFile)
        return ExistingOrGiven(name + QStringLiteral(".diff"));
    const bool aktuell = IsAktuellQuery(aImportQuery);
    if (aktuell)
        name += QStringLiteral(".AKTUELL");
    if (aFileType == vftCustomizedFile)
        name += QStringLiteral(".C");
    if (!aktuell)
        name += u'.' + fTimestamp;
    if (aFileType == vftDebugFile)
        name += QStringLiteral(".abasexport");
    // Operations may come in a ".DIS" file in place of the plain one, when nothing lies under
    // the plain name: what does (a folder, say) is the reader's to name.
    if (aImportQuery == viqOperations && EntryKindAt(name) == TEntryKind::none &&
        !DataFolderListing().FindIgnoringCase(LocalPath(name)))
        return ExistingOrGiven(name + QStringLiteral(".DIS"));
    if (IsFeedbackQuery(aImportQuery))
        name += QStringLiteral(".RM");
    return ExistingOrGiven(name);
}

TviewerRecordFields TviewerImportAbas::Record(const TFormatSettings& convertSettings,
                                              int number) const {
    return TviewerRecordFields(Fields, convertSettings, number);
}

bool TviewerImportAbas::RecordHasUndecodedBytes() const {
    return std::any_of(Fields.cbegin(), Fields.cend(), [](const QString& field) {
        return field.contains(QChar::ReplacementCharacter);
    });
}

// The fields "a", "" and "b" give "a##b#": an empty field keeps its place, and the last one is
// closed too.
void TviewerImportAbas::AddDebugLine(const QStringList& aFields, QStringList& aList) {
    QString line;
    for (const QString& field : aFields)
        line += field + u'#';
    aList.append(line);
}

void TviewerImportAbas::SaveDebugExport() {
    if (!debugMode)
        return;
    const QString fileName = GetFullFileName(openedQuery, vftDebugFile);
    try {
        TStringListNoBOM(debugList).SaveToFile(fileName, TTextEncoding::UTF8);
    } catch (const EFileError& error) {
        viewerLog().AddMessageFail(WithReason(
            FormatPlaceholders(Translate(QStringLiteral("In die Datei %s für den Debug-Import "
                                                        "konnte nicht geschrieben werden.")),
                               {fileName}),
            error.Message()));
    }
}

bool TviewerImportAbas::KeepWaiting() {
    viewerLog().KeepResponsive();
    // Asked after the window had its turn, so that a press of the button handled there counts at
    // once. Without a token only the flag decides.
    if (const TviewerCancelToken* token = viewerLog().procCancel(); token && token->IsCancelled())
        CancelImport();
    return !fIsCancelled;
}

const QString& TviewerImportAbas::DataFolder() {
    // The result is stored and normalised again at the next call, so both helpers must leave a
    // finished path as it is.
    workingDir = WithTrailingBackslash(PathFromExeFolder(workingDir));
    return workingDir;
}

QString TviewerImportAbas::WithReason(const QString& message, const QString& reason) {
    return message + u' ' + Translate(QStringLiteral("Fehlermeldung:")) + u' ' + reason;
}

const TFolderListing& TviewerImportAbas::DataFolderListing() {
    if (!dataFolderListing_)
        dataFolderListing_.emplace(LocalPath(DataFolder()));
    return *dataFolderListing_;
}

std::optional<QString> TviewerImportAbas::FindDataFile(const QString& name) {
    return DataFolderListing().FindIgnoringCase(LocalPath(DataFolder() + name));
}

QString TviewerImportAbas::ExistingOrGiven(const QString& fileName) {
    // Falling back to the given name lets SaveDebugExport create a copy that does not exist yet.
    return DataFolderListing().FindIgnoringCase(LocalPath(fileName)).value_or(fileName);
}
