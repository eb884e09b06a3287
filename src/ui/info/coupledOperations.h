#pragma once
// "Informationen zu Kuppel-AG": the operations coupled with an operation, with their cycle
// count, open quantity, single time and order; a click on a row offers the all-information
// window and the operation in the ERP system. Created for each use.

#include <QDialog>
#include <QList>

class QMenu;
class QTreeWidget;
class TviewerDataAG;
class TConfig;
class Tviewer_AllInfos;

class Tviewer_listKuppelAG : public QDialog {
public:
    // config: the settings the rows are written by and the ERP items shown for (not owned);
    // allInfos: the window "Alle Informationen zum Arbeitsgang anzeigen" opens (not owned).
    Tviewer_listKuppelAG(TviewerDataAG& showAG, const TConfig& config, Tviewer_AllInfos& allInfos,
                         QWidget* parent = nullptr);

    // The operation of the selected row; nullptr when none.
    TviewerDataAG* SelectedAG() const;
    // `PopupAG`, built for the selected row.
    QMenu* PopupAG() const { return popupAG_; }

    QTreeWidget* ListAG = nullptr;

private:
    void FillList();

    TviewerDataAG& showAG_;
    const TConfig& config_;
    Tviewer_AllInfos& allInfos_;
    QList<TviewerDataAG*> rows_;
    QMenu* popupAG_ = nullptr;
};
