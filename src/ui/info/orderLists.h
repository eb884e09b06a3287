#pragma once
// The small lists of an order line: "Zugehörige Kundenaufträge" and "Kuppelprodukte" open
// borderless at the mouse and close on a click or when they lose the focus;
// "Lagerverfügbarkeitsstatus des Materialbedarfs" is a dialog created for each use.

#include <QDialog>
#include <QList>
#include <QWidget>

class QMenu;
class QTreeWidget;
class TConfig;
class TviewerDataAuftrag;
class TviewerDataKundenAuftrag;
class TviewerDataProzess;
class Tviewer_AllInfos;

// A borderless list shown at the mouse without waiting; a click on a row closes it, and
// closing empties it.
class TviewerPopupList : public QWidget {
public:
    // Places the list at the mouse, moved up to fit on its screen, and shows it.
    void ShowAt(QPoint mouse);
    QTreeWidget* List() const { return list_; }

protected:
    explicit TviewerPopupList(const char* title, QWidget* parent);
    void hideEvent(QHideEvent* event) override;
    virtual void Emptied() {}

    QTreeWidget* list_ = nullptr;
};

class Tviewer_ListCustomorders : public TviewerPopupList {
public:
    // config: the settings the rows are written by and the ERP items shown for (not owned);
    // allInfos: the window "Alle Informationen zum Kundenauftrag anzeigen" fills (not owned).
    Tviewer_ListCustomorders(const TConfig& config, Tviewer_AllInfos& allInfos,
                             QWidget* parent = nullptr);

    // The customer orders the process supplies directly.
    void Fill(const TviewerDataProzess& process);
    // The customer order of the selected row; nullptr when none.
    TviewerDataKundenAuftrag* SelectedOrder() const;
    // The context menu, its ERP items shown as the configured ERP system allows.
    QMenu* PopupOrders() const { return popupOrders_; }

private:
    void Emptied() override;

    const TConfig& config_;
    Tviewer_AllInfos& allInfos_;
    QList<TviewerDataKundenAuftrag*> rows_;
    QMenu* popupOrders_ = nullptr;
};

class Tviewer_listByProducts : public TviewerPopupList {
public:
    explicit Tviewer_listByProducts(QWidget* parent = nullptr);
    // The order's own item, then its by-products.
    void Fill(const TviewerDataAuftrag& order);
};

class Tviewer_ListRequirementOnStockStatus : public QDialog {
public:
    Tviewer_ListRequirementOnStockStatus(const TviewerDataProzess& showReqForProc,
                                         const TConfig& config, QWidget* parent = nullptr);

    QTreeWidget* ListViewRequirements = nullptr;
};
