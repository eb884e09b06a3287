#pragma once
// An abas client installation for a test: the program's folder lies two levels below the
// installation's root (<root>/vorlix/bin), where the client keeps mandant.ini, wineks.ini and
// abasgui.cfg. The program's folder set before is set again when the test ends.

#include "support/programFolderScope.h"
#include "support/tempFolder.h"

#include <QDir>
#include <QString>

class ClientInstallation {
public:
    ClientInstallation()
        : madeFolder_(QDir(root.Path()).mkpath(QStringLiteral("vorlix/bin"))),
          programFolder_(ProgramFolderPath()) {}
    ClientInstallation(const ClientInstallation&) = delete;
    ClientInstallation& operator=(const ClientInstallation&) = delete;

    QString ProgramFolderPath() const { return root.FilePath(QStringLiteral("vorlix/bin")); }
    // Writes a file of the client into the installation's root and returns its full path.
    QString WriteClientFile(const QString& name, const QByteArray& bytes) const {
        return root.WriteFile(name, bytes);
    }

    TempFolder root;

private:
    bool madeFolder_;
    ProgramFolderScope programFolder_;
};
