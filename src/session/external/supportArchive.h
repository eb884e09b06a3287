#pragma once
// "ZIP-Datei für aktuellen Datensatz erstellen": an archive of the loaded plan's exchange
// files and the settings, for support to reproduce the plan. Database sources are read again
// with recording first, so that the archive holds the rows they gave. The settings file goes
// into the archive with its connection passwords masked: the archive travels in support
// tickets.

#include "session/loading/importType.h"

#include <QString>

class TConfig;
class TviewerData;

// What the archive needs of the window and the loader.
class TviewerSupportArchiveHost {
public:
    virtual ~TviewerSupportArchiveHost() = default;
    virtual bool HasOperations() const = 0;
    // The folder dialog "Verzeichnis für den Daten-Export auswählen"; false when cancelled.
    virtual bool AskArchiveFolder(QString& folder) = 0;
    // The source is read again with recording (mode 1) and the views built.
    virtual void OpenDataSet(const TviewerOpenDataSetArgs& args) = 0;
    // Shows the archive in the desktop's file manager.
    virtual void ShowInFileManager(const QString& archive) = 0;
};

// The settings text with the value of every password key and of every client installation's
// password replaced by "*****" (empty values stay empty).
QString MaskedSettingsText(const QString& settingsText);

class TviewerSupportArchive {
public:
    TviewerSupportArchive(const TConfig& config, TviewerData& data, TviewerImportType source,
                          TviewerSupportArchiveHost& host)
        : config_(config), data_(data), source_(source), host_(host) {}

    // `MenuItemZipFileClick`: after the confirmation a database source needs, the archive of
    // the data set; the warning when there is nothing to archive. Returns the archive's name,
    // empty when none was written.
    QString MenuItemZipFileClick();

private:
    bool IsNavision() const;
    bool IsAbasEdp() const;
    // NAV and abas over EDP or PostgreSQL: the plan lives in a database, not in files.
    bool IsDatabase() const;
    // `ZipDataSet`.
    QString ZipDataSet();
    // The folder by exportDirMode (with NAV, mode 0 counts as 2); false when cancelled.
    bool ChooseFolder(QString& folder);
    // The database's rows recorded into the folder.
    void RecordDatabase(const QString& folder);
    // The statement file that explains the recorded rows: NAV's statement set or the EDP
    // query file; empty for other sources.
    QString StatementFile() const;
    QString WriteArchive(const QString& archive) const;
    // The archive written and the outcome told.
    QString Archive(const QString& archive);

    const TConfig& config_;
    TviewerData& data_;
    TviewerImportType source_;
    TviewerSupportArchiveHost& host_;
};
