#pragma once
// The import of a plan from the control-station file set: the tab-separated main file with one
// line per operation, and its companion files (shift plans, factory calendar, resources,
// resource exceptions, display data, fixation files, order relations), read into the emptied
// data set and linked.
//
// The companion files are named by the caller (TConfig's base names, "." and the main file's
// time stamp). Each is taken from the main file's folder when it is there, else from
// TConfig.LeitInitDir. The resource file is the only one required.
//
// How an import ends: normally the data set holds the plan; otherwise the data set is empty,
// the log holds the reason, and the failure (EViewerError) is raised on to the caller.

#include "foundation/log/log.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TConfig;
class TviewerData;

class TviewerLeitstandImport {
public:
    // Both must outlive the import.
    TviewerLeitstandImport(TviewerData& data, const TConfig& config)
        : data_(data), config_(config) {}

    // `ImportFromFile`: loads the plan of the main file leitstandFile ("<name>.<time
    // stamp>.<extension>") with the companions RSTFile (resources), BKFile (factory calendar),
    // ZPFile (shift plans), RZFile (resource exceptions) and AUFTRBZFile (order relations).
    void ImportFromFile(const QString& leitstandFile, const QString& RSTFile, const QString& BKFile,
                        const QString& ZPFile, const QString& RZFile, const QString& AUFTRBZFile);

private:
    // Where a companion file is looked for and what the log says about it.
    struct TCompanion {
        QString name;         // the file name, without folder
        QString givenName;    // as the caller named it, for the log
        QString secondFolder; // a folder of the settings, looked in after the data folder
        QChar separator;
        const char* readingText; // "... aus %s...", with the full name
        const char* missingText; // nullptr: a missing file is not logged
        TviewerLogComponent missingComponent = TviewerLogComponent::vlcImport;
    };
    using TReadRecords = std::function<void(const QList<QStringList>&)>;

    void Run(const QString& leitstandFile, const QString& RSTFile, const QString& BKFile,
             const QString& ZPFile, const QString& RZFile, const QString& AUFTRBZFile);
    // Empties the data set and takes the main file's folder and time stamp.
    void Begin(const QString& leitstandFile);
    // Reads the required resource file; returns whether it has the old layout.
    bool ReadResources(const QString& RSTFile);
    void ReadFixationFiles();
    void Link(const QString& AUFTRBZFile);
    void FinishData();

    // Reads the companion when it is found, else logs its missing text.
    void ReadCompanion(const TCompanion& companion, const TReadRecords& read);
    // Reads the file's records; a record that does not convert ends the import with an
    // EConvertError naming the file.
    void ReadFile(const QString& path, QChar separator, const char* readingText,
                  const TReadRecords& read);
    // A companion looked for under the name of `file` (without its folder) in the data folder,
    // then in TConfig.LeitInitDir.
    TCompanion Companion(const QString& file, QChar separator, const char* readingText,
                         const char* missingText) const;

    TviewerData& data_;
    const TConfig& config_;
    QString dataFolder_; // the main file's folder, where the companions are looked for first
};
