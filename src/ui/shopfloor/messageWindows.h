#pragma once
// The shop-floor message windows: `Tviewer_listBDEmessages` lists the collected operating-data
// messages or the bookings stored with one operation, `Tviewer_listMDEmessages` the collected
// machine-data messages. Their rows are copies (messageRows.h), so applying the messages while
// a window is open leaves it showing what it was filled with.

#include "session/shopfloor/messageRows.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QTreeWidget;

class Tviewer_listBDEmessages final : public QDialog {
public:
    explicit Tviewer_listBDEmessages(QWidget* parent = nullptr);

    // The collected messages: the operation columns and the "found only" box show.
    void SetMessages(TviewerBDEmessageList& list, int decimals);
    // The bookings of one operation: no operation columns, no box.
    void SetBookings(const TviewerOwnedList<TviewerDataBDE>& bookings, int decimals);

    QTreeWidget& ListBDE() const { return *list_; }
    QCheckBox& CheckShowNil() const { return *showNil_; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void FillList();

    QTreeWidget* list_;
    QCheckBox* showNil_;
    std::function<QList<TviewerMessageRow>(bool showAll)> rows_;
};

class Tviewer_listMDEmessages final : public QDialog {
public:
    explicit Tviewer_listMDEmessages(QWidget* parent = nullptr);

    void SetMessages(TviewerMDEnavMessageList& list, const QString& navisionIDsep);
    QTreeWidget& ListMDEmessages() const { return *list_; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QTreeWidget* list_;
};
