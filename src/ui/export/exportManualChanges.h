#pragma once
// The orders and operations changed by hand, listed before an export that writes only those:
// the planner unchecks what should not go out, and on OK the unchecked ones lose their mark.
// The rows are plain data, so that the choice is tested without the window.

#include "session/export/exportRun.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QWidget;
class TviewerDataAuftragList;

struct TviewerManualChangeColumn {
    const char* caption; // translated when shown
    int width;           // pixels
};

// One checked row per changed order or operation.
struct TviewerManualChangeRow {
    QStringList texts;
    // Clears the mark of the order or operation the row stands for (an operation holds it as a
    // bit, which no pointer reaches).
    std::function<void()> clearManualEdit;
    bool checked = true;
};

class TviewerManualChanges {
public:
    // The changed orders, then every order's changed operations; with job structure numbers
    // the orders go by that number (ordinal), then by ID, while the list keeps its own order.
    TviewerManualChanges(const TviewerDataAuftragList& orders, bool showJobStructNo);

    static std::vector<TviewerManualChangeColumn> OrderColumns(bool showJobStructNo);
    static std::vector<TviewerManualChangeColumn> OperationColumns(bool showJobStructNo);

    // OK: every unchecked row clears its mark, so it is not exported as a change.
    void ApplyUnchecked() const;

    std::vector<TviewerManualChangeRow> orderRows;
    std::vector<TviewerManualChangeRow> operationRows;
};

// `ConfirmManualChanges`: the dialog "Manuell geänderte Aufträge und Arbeitsgänge exportieren";
// true when the planner pressed OK. Cancel changes nothing.
bool ConfirmManualChangesDialog(const TviewerDataAuftragList& orders, TviewerManualChangesShow show,
                                QWidget* parent);
