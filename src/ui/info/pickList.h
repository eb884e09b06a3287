#pragma once
// "Element auswählen": picks one numbered master record from a list, narrowed by a filter on
// the number; the chosen number, or an empty text when the planner cancels.

#include "session/board/pickListRows.h"

#include <QDialog>

class QLineEdit;
class QTreeWidget;

class Tviewer_selectFromKurzname : public QDialog {
public:
    explicit Tviewer_selectFromKurzname(QWidget* parent = nullptr);

    // Shows the list (with the status and unit columns when asked), the preset's last row
    // selected; the number chosen with OK, else empty.
    QString SelectIDfromKurznameList(const QList<TviewerPickEntry>& Alist, const QString& AsetID,
                                     bool AshowStatus, bool AshowUnit);
    // The window as SelectIDfromKurznameList shows it, without waiting (for tests and callers
    // that show it themselves).
    void Prepare(const QList<TviewerPickEntry>& Alist, const QString& AsetID, bool showStatus,
                 bool showUnit);
    void FillList(const QString& filter);
    // "OK" and a double click: without a selected row the planner is asked to choose one and
    // the window stays.
    void OKClick();

    QLineEdit* EditQuickFilter = nullptr;
    QTreeWidget* ListKurzname = nullptr;
    QString selectedID;

private:
    QList<TviewerPickEntry> showList;
    QList<TviewerPickRow> rows_;
    QString presetID;
    bool showStatus_ = false;
    bool showUnit_ = false;
};
