/*
 * Pairs every ShowLog with one HideLog by remembering in shown_ whether it was requested.
 */
#include "foundation/log/statusWindowScope.h"

#include "foundation/log/log.h"

TviewerStatusWindowScope::TviewerStatusWindowScope(bool show) : shown_(show) {
    if (shown_)
        viewerLog().ShowLog();
}

TviewerStatusWindowScope::~TviewerStatusWindowScope() {
    if (shown_)
        viewerLog().HideLog();
}
