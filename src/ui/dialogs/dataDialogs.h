#pragma once
// The windows the entities of a plan open for a value: the order priority, one dated capacity
// or volume record, and the list of them. TviewerDataDialogWindows answers the data model's
// dialog requests with them.

#include "data/dataServices.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class TConfig;
class TviewerAllocTableInfoList;
struct TviewerDrawingSettings;

// "Auftragspriorität ändern": keeps the planner until the text is a number or cancelled.
class Tviewer_setOrderPrio : public QDialog {
public:
    explicit Tviewer_setOrderPrio(QWidget* parent = nullptr);
    // "OK": a number in the screen format closes the window, anything else is refused with
    // its message and the window stays.
    void OKClick();

    QLabel* LabelOrderID = nullptr;
    QLabel* LabelOrderNr = nullptr;
    QLineEdit* EditPrio = nullptr;
    bool okPressed = false;
    double newValue = 0;
};

// "Zeitabschnitt bearbeiten": start and stop day, the value and, for volumes, the efficiency.
class Tviewer_changeTimeValue : public QDialog {
public:
    explicit Tviewer_changeTimeValue(QWidget* parent = nullptr);
    void Show(const TviewerTimeValueDialogValues& values);
    TviewerTimeValueDialogValues Values() const;

    QDateEdit* DateStart = nullptr;
    QDateEdit* DateStop = nullptr;
    QLineEdit* EditValue = nullptr;
    QLabel* LabelRatio = nullptr;
    QLineEdit* EditRatio = nullptr;
};

// The list of a resource's capacity counts or volume offers, edited in place.
class Tviewer_changeTimeValueList : public QDialog {
public:
    // settings: the decimals of the values shown (not owned).
    explicit Tviewer_changeTimeValueList(const TviewerDrawingSettings& settings,
                                         QWidget* parent = nullptr);
    // Caption and columns by the list's kind, then its rows.
    void ShowList(TviewerDataTimeValueList& list);
    void FillList();
    void UpdateButtons();
    void AddClick();
    void RemoveClick();
    void EditClick();

    QTreeWidget* ListValues = nullptr;
    QPushButton* ButtonAdd = nullptr;
    QPushButton* ButtonRemove = nullptr;
    QPushButton* ButtonEdit = nullptr;
    TviewerDataTimeValueList* showTimeValueList = nullptr;

private:
    const TviewerDrawingSettings& settings_;
};

class TviewerDataDialogWindows final : public TviewerDataDialogs {
public:
    // settings: what the windows show values by, and the columns of the group's operation list
    // (not owned).
    explicit TviewerDataDialogWindows(const TConfig& settings, QWidget* parent = nullptr);
    ~TviewerDataDialogWindows() override;

    bool EditGroupSequence(TviewerDataGroup& showGroup, const TConfigValues& settings,
                           QList<TviewerDataAG*>& memberOrder) override;
    bool EditOrderPrio(const QString& orderID, const QString& orderNr, QString& prioText) override;
    bool EditTimeValue(TviewerTimeValueDialogValues& values) override;
    void EditTimeValueList(TviewerDataTimeValueList& list) override;

    Tviewer_changeTimeValue& TimeValueWindow() { return *timeValue_; }
    Tviewer_changeTimeValueList& TimeValueListWindow() { return *timeValueList_; }

private:
    QWidget* parent_;
    const TviewerAllocTableInfoList& groupColumns_;
    std::unique_ptr<Tviewer_setOrderPrio> prio_;
    std::unique_ptr<Tviewer_changeTimeValue> timeValue_;
    std::unique_ptr<Tviewer_changeTimeValueList> timeValueList_;
};
