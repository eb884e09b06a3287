#pragma once
// Zip archives of a folder's files, and the archive of a plan's exchange files that lets
// support reproduce a loaded plan.

#include <QString>

// The caller sets Zipfile and Filter, then zips. Failures raise: EInvalidOperation for a
// source or archive that cannot be used, EFileError when reading or writing fails; an archive
// is only ever replaced by a complete one.
class TShellZip {
public:
    // Mask of the files to copy ("*" and "?", case-insensitive); empty means all.
    QString Filter;
    // The archive's file name.
    QString Zipfile;

    // Adds the regular files directly in the source folder that match Filter to the archive,
    // by name (an entry of the same name is replaced). A missing archive is created, starting
    // as the empty archive.
    void ZipFolder(const QString& sourceFolder) const;
};

// Packs the settings file, the statement file (when given) and the files of the data folder
// whose names contain "." + tag into the archive, stopping at the first failure. After success
// with a statement file, the files "*" + tag + ".esd" and "*" + tag + ".abasexport" that were
// written only for the archive are deleted from the data folder. Returns the failure's message,
// empty on success.
QString ArchiveExchangeFiles(const QString& zipFile, const QString& dataFolder, const QString& tag,
                             const QString& settingsFile, const QString& statementFile);
