#pragma once
// "Neuen Fertigungsauftrag anlegen": the planner's new production order for Dynamics NAV: the
// item (typed, or picked from the search list), routing and BOM or recipe picked from NAV's
// record heads, quantity, status, due or start date and whether NAV plans anew. "OK" closes only with a valid quantity and a known item (or an
// unknown number the planner confirms).
//
// "Neuen FA anlegen": the wait for NAV's new planning while the planner enters an order in
// NAV's own form; it cannot be closed while it waits, only cancelled.

#include "data/data.h"
#include "session/erpDatabasePaths.h"

#include <QDialog>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class TviewerDataArtikel;
class TviewerTimer;

// NAV's record heads of a kind for the pick buttons; none when NAV could not be reached.
using TviewerNavHeadsReader =
    std::function<std::optional<QList<TviewerPickEntry>>(TviewerNavRecordHeadKind)>;

class Tviewer_NavisionCreateOrder : public QDialog {
public:
    // queueMode: the message queues are the interactive mode, which alone can plan from a
    // start date and plan anew.
    Tviewer_NavisionCreateOrder(TviewerDataArtikelList& ArticleList, bool queueMode,
                                TviewerNavHeadsReader readHeads, QWidget* parent = nullptr);

    // Shows the dialog modally; false on "Abbrechen", else the request as entered.
    bool Ask(TviewerNavNewOrderRequest& request);

    TviewerDataArtikelList& ArticleList;
    TviewerDataArtikel* selectedArticle = nullptr;
    QString selectedRoutingID;
    QString selectedBOMID;
    QLineEdit* EditItemNo = nullptr;
    QLabel* LabelItemName = nullptr;
    QPushButton* ButtonShowSearch = nullptr;
    QLabel* LabelRoutingNo = nullptr;
    QPushButton* ButtonSelectRouting = nullptr;
    QLabel* LabelBOMno = nullptr;
    QPushButton* ButtonSelectBOM = nullptr;
    QRadioButton* RadioBOM = nullptr;
    QRadioButton* RadioRecipe = nullptr;
    QGroupBox* GroupArticleSearch = nullptr;
    QLineEdit* EditFilter = nullptr;
    QTreeWidget* ListItems = nullptr;
    QLineEdit* EditAmount = nullptr;
    QComboBox* ComboStatus = nullptr;
    QRadioButton* RadioDelivery = nullptr;
    QDateEdit* DateDelivery = nullptr;
    QRadioButton* RadioStart = nullptr;
    QDateEdit* DateStart = nullptr;
    QCheckBox* CheckStartPlanning = nullptr;

    void done(int result) override;

private:
    void Reset();
    void ItemNoLeft();
    void ShowItem(TviewerDataArtikel* item);
    void ToggleSearch();
    void FillList();
    void ListDoubleClicked();
    void SelectRouting();
    void SelectBOM();
    // Lets the planner pick a head of the kind, the shown number preselected; a chosen number
    // becomes the selected id and is shown.
    void PickHead(TviewerNavRecordHeadKind kind, QLabel& shown, QString& selectedID, bool showUnit);

    bool queueMode_;
    TviewerNavHeadsReader readHeads_;
    double quantity_ = 1;
};

class Tviewer_navisionWaitForQueue : public QDialog {
public:
    // wait: NAV's planning awaited with the given cancel question; true when NAV planned.
    using TWait = std::function<bool(const std::function<bool()>& cancelled)>;
    explicit Tviewer_navisionWaitForQueue(TWait wait, QWidget* parent = nullptr);
    ~Tviewer_navisionWaitForQueue() override;

    // Shows the window until NAV answered or the planner cancelled; true when NAV planned.
    bool WaitForNewPlanning();

    bool cancelPressed = false;
    bool allDone = false;
    bool newPlanningSuccess = false;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void Wait();

    TWait wait_;
    std::unique_ptr<TviewerTimer> TimerWaitNav;
};
