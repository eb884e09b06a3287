/*
 * Scans the parameters until one matches; "/navtermdirection" has exactly 17 characters, so a
 * suffix may follow.
 */
#include "ui/unattendedRun.h"

bool IsUnattendedRun(const QStringList& arguments) {
    for (const QString& argument : arguments) {
        if (argument == u"/simonly" || argument == u"/aktuell" ||
            argument.left(17).toLower() == u"/navtermdirection" || argument.toLower() == u"/silent")
            return true;
    }
    return false;
}
