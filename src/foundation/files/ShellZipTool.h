#pragma once
// Zip archives of a folder's files, and the archive of a plan's exchange files that lets
// support reproduce a loaded plan.

#include <QString>
#include <QtGlobal>

// The caller sets Zipfile and Filter, then zips or unzips. Failures raise: EInvalidOperation
// for a source, archive, target or entry that cannot be used, EFileError when reading or
// writing fails; an archive, and a file extracted from one, is only ever replaced by a complete
// one.
class TShellZip {
public:
    // Mask of the files to copy ("*" and "?", case-insensitive); empty means all.
    QString Filter;
    // The archive's file name.
    QString Zipfile;
    // The most Unzip writes: an archive whose entries (those Filter selects) declare more
    // bytes, or that has more than maxUnzipEntries entries, is refused before anything is
    // written.
    qint64 MaxUnzipBytes = qint64(4) << 30;
    static constexpr qint64 maxUnzipEntries = 100000;

    // Adds the regular files directly in the source folder that match Filter to the archive,
    // by name (an entry of the same name is replaced). A missing archive is created, starting
    // as the empty archive. Each file is opened once, when its entry is written, and closed
    // before the next one is opened, so that a folder of any number of files can be packed; it
    // is opened as a regular file only: whatever else lies under a matching name (a folder, a
    // symbolic link, a named pipe, a socket, a device) is left out, never followed or waited on,
    // with a warning in the log naming it and what it is, so that a link planted in the folder
    // never packs the file it points to. A file that cannot be read fails the whole archive, naming
    // the file; a failure of the archive itself names the archive.
    void ZipFolder(const QString& sourceFolder) const;

    // Extracts the entries whose top-level name matches Filter into the target folder,
    // overwriting files without asking. The archive comes from outside and is checked as a whole
    // before anything is written: an entry without a name, one that would land outside the
    // target (an absolute name or one climbing out with ".."), or whose way below the target
    // passes a symbolic link, refuses it, and so do entries beyond MaxUnzipBytes or
    // maxUnzipEntries. Of two entries of one name the later is extracted, as it would overwrite
    // the earlier; a file and a folder of one name refuse the archive. Entries are written as
    // plain files and folders, never as links; an entry that inflates beyond the size the
    // archive gives for it fails without being written. They are written into a hidden folder
    // of their own inside the target, on its file system even where the target is a mount
    // point, and moved in only once all were written, each by a rename; a failure on the way
    // takes every move back, so that the target is either complete or as it was. The hidden
    // folder is gone afterwards.
    void Unzip(const QString& targetFolder) const;
};

// The number of threads of the running process.
int ProcessThreadCount();

// Packs the settings file, the statement file (when given) and the files of the data folder
// whose names contain "." + tag into the archive, stopping at the first failure. After success
// with a statement file, the files "*" + tag + ".esd" and "*" + tag + ".abasexport" that were
// written only for the archive are deleted from the data folder. Returns the failure's message,
// empty on success.
QString ArchiveExchangeFiles(const QString& zipFile, const QString& dataFolder, const QString& tag,
                             const QString& settingsFile, const QString& statementFile);
