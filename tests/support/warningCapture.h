#pragma once
// Collects the log's warnings in a list of the test while it lives, and gives the log back the
// list it had before.

#include "foundation/log/log.h"

#include <QString>
#include <QStringList>

class WarningCapture {
public:
    WarningCapture() : previous_(viewerLog().MemLogList()) { viewerLog().BindMemLogList(&list); }
    ~WarningCapture() { viewerLog().BindMemLogList(previous_); }
    WarningCapture(const WarningCapture&) = delete;
    WarningCapture& operator=(const WarningCapture&) = delete;

    // Whether exactly one warning was logged, of the component, containing every piece.
    bool OneWarning(TviewerLogComponent component, const QStringList& pieces) const {
        if (list.Count() != 1 || list[0].component != component)
            return false;
        for (const QString& piece : pieces)
            if (!list[0].logMessage.contains(piece))
                return false;
        return true;
    }

    TviewerMemLogList list;

private:
    TviewerMemLogList* previous_;
};
