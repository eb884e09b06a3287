#pragma once
// The filters of the open dialog, in their order, with the import kind each chooses, and which
// one the dialog starts with.

#include "session/loading/importType.h"

#include <QString>
#include <QStringList>
#include <span>

struct TviewerOpenFilter {
    const char* caption;
    const char* masks; // blank-separated wildcards
    TviewerImportType type;
    int mode;
};

std::span<const TviewerOpenFilter> OpenFilters();
// "<caption> (<masks>)" of every filter, translated, as the dialog lists them.
QStringList OpenFilterTexts();
// The filter the dialog starts with: the first that shows the current plan's file, or else the
// preset of `StandardImport`.
int StartOpenFilter(const QString& currentPlanFile, int standardImport);
