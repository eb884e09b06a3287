/*
 * Decides from the raw argument texts alone what kind of run this is, with the silent check
 * building on the hidden one.
 */
#include "session/start/unattendedRun.h"

bool IsHiddenBatchRun(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        if (argument == u"/simonly" || argument == u"/aktuell" ||
            argument.left(17).toLower() == u"/navtermdirection")
            return true;
    }
    return false;
}

bool IsUnattendedRun(const QStringList& arguments) {
    return IsHiddenBatchRun(arguments) ||
           std::any_of(arguments.cbegin(), arguments.cend(),
                       [](const QString& argument) { return argument.toLower() == u"/silent"; });
}

// The switch must stand alone: "/VERSION" matches, but "/version" followed by "/silent" is two
// arguments and does not.
bool IsVersionQuery(const QStringList& arguments) {
    return arguments.size() == 1 &&
           arguments[0].compare(QLatin1String(versionSwitch), Qt::CaseInsensitive) == 0;
}
