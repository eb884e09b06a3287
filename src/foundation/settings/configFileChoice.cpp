// Which settings file the program reads: the one named by "/ini=<name>" on the command line, or
// vorlix_viewer.ini beside the program.

#include "foundation/helpFunctions.h"
#include "foundation/settings/config.h"

QString TConfig::GetParameterFileName(const QStringList& arguments) {
    QString name;
    for (const QString& argument : arguments) {
        if (argument.left(4).toLower() != u"/ini")
            continue;
        const QStringList parts = SplitToArray(argument, QStringLiteral("="));
        // An empty name names no file; taking it would make the program's folder the file.
        if (parts.size() == 2 && !parts[1].isEmpty())
            name = parts[1];
    }
    return PathFromExeFolder(name.isEmpty() ? QStringLiteral("vorlix_viewer.ini") : name);
}
