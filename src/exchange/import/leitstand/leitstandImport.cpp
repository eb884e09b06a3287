/*
 * Loads a control-station plan in a fixed order: empty the data set, read the main file, read the
 * companions, link the records, then do the final sorting and dating. The files' records pass
 * through ReadFile, which parses a file and hands its records to a callback; ReadCompanion puts a
 * folder search and a message for a missing file in front of it. Begin must run first because it
 * sets dataFolder_, which the searches use, and ReadResources must run before ReadFixationFiles
 * because it sets the folder searched there. An exception from a step passes up to ImportFromFile.
 */
#include "exchange/import/leitstand/leitstandImport.h"

#include "data/data.h"
#include "exchange/import/importFailure.h"
#include "exchange/import/leitstand/leitstandCompanions.h"
#include "exchange/import/leitstand/leitstandLinks.h"
#include "exchange/import/leitstand/leitstandMainFile.h"
#include "exchange/import/leitstand/leitstandText.h"
#include "foundation/exceptions.h"
#include "foundation/files/pathPolicy.h"
#include "foundation/files/systemHelpers.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "foundation/user.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The text is translated while it still holds its placeholders, so one translation serves whatever
// values are filled in afterwards.
void LogLeitstandStep(const char* messageId, const QStringList& values = {}) {
    viewerLog().AddMessageInfo(FormatPlaceholders(Translate(QString::fromUtf8(messageId)), values));
}

} // namespace

void TviewerLeitstandImport::ImportFromFile(const QString& leitstandFile, const QString& RSTFile,
                                            const QString& BKFile, const QString& ZPFile,
                                            const QString& RZFile, const QString& AUFTRBZFile) {
    try {
        Run(leitstandFile, RSTFile, BKFile, ZPFile, RZFile, AUFTRBZFile);
    } catch (const std::exception& error) {
        // The bare throw passes on the exception that was caught, with its own type, after the
        // data set has been given up.
        AbandonFailedImport(data_, error);
        throw;
    }
}

void TviewerLeitstandImport::Run(const QString& leitstandFile, const QString& RSTFile,
                                 const QString& BKFile, const QString& ZPFile,
                                 const QString& RZFile, const QString& AUFTRBZFile) {
    Begin(leitstandFile);
    // The main file is opened under the path given, with no second folder. It has no reading text
    // because Begin has already logged its start line.
    ReadFile(LocalPath(leitstandFile), u'\t', nullptr, [this](const QList<QStringList>& records) {
        TviewerLeitstandMainFile(data_, config_).Read(records);
    });
    ReadCompanion(Companion(ZPFile, u'#', "Import der Schichtpläne aus %s...",
                            "Schichtenplan nicht vorhanden (%s)"),
                  [this](const QList<QStringList>& records) {
                      ReadLeitstandShiftPlans(data_, records, config_.LeitCreateWeekendShift);
                  });
    ReadCompanion(Companion(BKFile, u'#', "Import Betriebskalender aus %s...",
                            "Betriebskalender nicht vorhanden (%s)"),
                  [this](const QList<QStringList>& records) {
                      ReadLeitstandFactoryCalendar(data_, records);
                  });
    // Resources come before their exceptions and display data, since both readers look their
    // resource up and skip lines whose resource is unknown.
    const bool oldResourceLayout = ReadResources(RSTFile);
    ReadCompanion(
        Companion(RZFile, u'#', "Import der Ressourcen-Zu-/Abschläge aus %s...",
                  "Ressourcen-Zu-/Abschläge nicht vorhanden (%s)"),
        [this](const QList<QStringList>& records) { ReadLeitstandExceptions(data_, records); });
    if (oldResourceLayout) {
        // Built by hand because this file differs from what Companion makes: it has its own second
        // folder, tabs as separator, a name from the settings and another log component for the
        // missing text.
        const TCompanion displayData{LocalPath(config_.DLAname),
                                     config_.DLAname,
                                     config_.LeitDLADir,
                                     u'\t',
                                     "Import der DLA-Datei %s...",
                                     "DLA-Datei nicht vorhanden (%s)",
                                     TviewerLogComponent::vlcRemain};
        ReadCompanion(displayData, [this](const QList<QStringList>& records) {
            ReadLeitstandDisplayData(data_, records);
        });
    }
    // Fixations need the operations of the main file, and they must precede Link: a repeated
    // record divides an operation into parts, and linking then puts those parts in its place.
    ReadFixationFiles();
    Link(AUFTRBZFile);
    FinishData();
    LogLeitstandStep("Import beendet.");
}

void TviewerLeitstandImport::Begin(const QString& leitstandFile) {
    LogLeitstandStep("Entferne bisherige Daten aus Speicher...");
    data_.ClearForLoad(config_);
    data_.usingLeitstandFormat = config_.ERPtype == TviewerERPType::erpAbas;
    const QFileInfo mainFile(LocalPath(leitstandFile));
    dataFolder_ = mainFile.absolutePath();
    data_.dataDir = WithTrailingBackslash(dataFolder_);
    // For "plan.0815.txt" this is "0815", the second part of the name. A name without a dot gives
    // an empty stamp, as value() does not fail on a missing index. ReadFixationFiles selects its
    // files by this stamp.
    data_.dataTimestamp = mainFile.fileName().split(u'.').value(1);
    if (config_.useMessageLog)
        LogLeitstandStep("vorlix viewer, Version %s", {ExeFileVersion()});
    LogLeitstandStep("Beginne Import der Leitstand-Datei %s...", {leitstandFile});
}

// The fixation files lie beside the resource file: in the data folder, or in the folder of
// the settings where the resource file was found.
bool TviewerLeitstandImport::ReadResources(const QString& RSTFile) {
    // Only the file name of RSTFile counts; a folder given with it is dropped before the search.
    const QString name = QFileInfo(LocalPath(RSTFile)).fileName();
    const std::optional<QString> path = FindLeitstandFile(name, dataFolder_, config_.LeitInitDir);
    if (!path) {
        // The log entry names the file; the exception raised after it carries only the general
        // text.
        viewerLog().AddMessageFail(FormatPlaceholders(
            Translate(QStringLiteral("FEHLER: Ressourcen-Datei nicht gefunden (%s)")), {name}));
        throw EViewerError(Translate(QStringLiteral("Ressourcen-Datei nicht gefunden.")));
    }
    // Both sides are made absolute, so the same folder written in two ways still compares equal.
    const bool besideMainFile = QFileInfo(*path).absolutePath() == QDir(dataFolder_).absolutePath();
    data_.LeitstandDBdir =
        besideMainFile ? dataFolder_ : LeitstandFolder(config_.LeitInitDir, dataFolder_);
    // Only a starting value: ReadFile runs the callback before it returns, or throws, so the
    // result comes from the file. That also makes capturing the local by reference valid.
    bool oldLayout = true;
    ReadFile(*path, u'#', "Import der Maschinendaten aus %s...",
             [&](const QList<QStringList>& records) {
                 oldLayout = ReadLeitstandResources(data_, records);
             });
    return oldLayout;
}

// Files are applied in ascending number, so a later file meets the operations as the earlier ones
// left them. With no matching file the loop does nothing and nothing is logged.
void TviewerLeitstandImport::ReadFixationFiles() {
    const QStringList files =
        LeitstandFixationFiles(data_.LeitstandDBdir, config_.AGFname, data_.dataTimestamp);
    for (const QString& file : files)
        ReadFile(file, u'#', "Import der Fixierungs- und MBL-Daten aus %s...",
                 [&](const QList<QStringList>& records) {
                     ReadLeitstandFixations(data_, records, LeitstandFixationFileNo(file), config_);
                 });
}

// The order matters: operations are placed on resources that already have their shift plans,
// orders are sorted by key before the relations search them, and the completing steps come last
// because they sum up the placed operations. The relations file has no missing text, so its
// absence goes unlogged.
void TviewerLeitstandImport::Link(const QString& AUFTRBZFile) {
    LogLeitstandStep("Verknüpfungen werden gesetzt...");
    TviewerLeitstandLinks links(data_, config_);
    links.LinkResources();
    links.LinkOperations();
    data_.Auftraege->SortByOriginalID();
    ReadCompanion(
        Companion(AUFTRBZFile, u'#', "Import der Auftragsbeziehungen aus %s...", nullptr),
        [this](const QList<QStringList>& records) { ReadLeitstandOrderRelations(data_, records); });
    data_.Auftraege->SetPrimaryOrders(false);
    links.CompleteOrders();
    links.CompleteResources();
}

// The data set's lists stay in key order, which every search by key relies on.
void TviewerLeitstandImport::FinishData() {
    LogLeitstandStep("Sortieren der Daten...");
    data_.planSettings.orderSortAGs = config_.LeitSortOrderAG;
    // The reader appended the closed days unsorted; they get their time order here.
    data_.Betriebskalender->SortByFrom();
    data_.CreateQueuedAGs(config_);
    data_.SetOrderDates(false, config_);
    data_.SetUserRights(viewerCurrentUser);
}

// Keeps the texts as plain pointers, untranslated until they are logged, so callers must pass
// strings that outlive the companion, such as literals.
TviewerLeitstandImport::TCompanion
TviewerLeitstandImport::Companion(const QString& file, QChar separator, const char* readingText,
                                  const char* missingText) const {
    return {QFileInfo(LocalPath(file)).fileName(),
            file,
            config_.LeitInitDir,
            separator,
            readingText,
            missingText};
}

// Only absence is tolerated here. A companion that is found but cannot be converted still ends the
// import, because ReadFile's exception is not caught.
void TviewerLeitstandImport::ReadCompanion(const TCompanion& companion, const TReadRecords& read) {
    const std::optional<QString> path =
        FindLeitstandFile(companion.name, dataFolder_, companion.secondFolder);
    if (path) {
        ReadFile(*path, companion.separator, companion.readingText, read);
    } else if (companion.missingText) {
        viewerLog().AddMessageWarn(
            FormatPlaceholders(Translate(QString::fromUtf8(companion.missingText)),
                               {companion.givenName}),
            companion.missingComponent);
    }
}

void TviewerLeitstandImport::ReadFile(const QString& path, QChar separator, const char* readingText,
                                      const TReadRecords& read) {
    if (readingText)
        LogLeitstandStep(readingText, {path});
    // The whole file is parsed before the callback sees any record, and outside the try block, so
    // an error raised while parsing keeps its own message.
    const QList<QStringList> records = ReadLeitstandRecords(path, separator);
    // Lives until the method returns and so spans the callback; each file gets its own.
    const TviewerWarningCap warningCap(viewerLog(), path);
    try {
        read(records);
    } catch (const EConvertError& error) {
        // Readers do not know their file, so its name is added here: a message "x" from plan.txt
        // becomes "Fehler in plan.txt: x". Other exception types pass unchanged.
        throw EConvertError(FormatPlaceholders(Translate(QStringLiteral("Fehler in %s: %s")),
                                               {QFileInfo(path).fileName(), error.Message()}));
    }
}
