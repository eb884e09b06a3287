#include "exchange/import/importAbas.h"

TviewerImportAbas::TviewerImportAbas(TConfig& config) : config(config) {}

TviewerImportAbas::~TviewerImportAbas() = default;

bool TviewerImportAbas::InitImport(bool aDebugMode, const QString& aWorkingDir,
                                   const QString& aTimestamp) {
    debugMode = aDebugMode;
    workingDir = aWorkingDir;
    fIsCancelled = false;
    if (!aTimestamp.isEmpty())
        fTimestamp = aTimestamp;
    return true;
}

bool TviewerImportAbas::OpenImport(TviewerImportQuery aImportQuery) {
    openedQuery = aImportQuery;
    return true;
}

void TviewerImportAbas::CancelImport() {
    fIsCancelled = true;
}

void TviewerImportAbas::AddDebugLine(const QStringList& aFields, QStringList& aList) {
    QString line;
    for (const QString& field : aFields)
        line += field + u'#';
    aList.append(line);
}
