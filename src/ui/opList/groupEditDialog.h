#pragma once
// The group dialog `Tviewer_groupEdit` ("Reihenfolge der gruppierten AG bearbeiten"): the
// group's members in an operation list that re-sequences them by drag and drop, the group's
// figures, the setup-optimal sequence and "AG aus Gruppe entfernen".

#include "session/opList/groupEdit.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class TviewerDataGroup;
class Tviewer_frame_ListAGs;

class Tviewer_groupEdit final : public QDialog {
public:
    Tviewer_groupEdit(TviewerDataGroup& showGroup, const TConfigValues& settings,
                      const TviewerAllocTableInfoList& columns, QWidget* parent = nullptr);

    TviewerGroupEdit& Edit() { return edit_; }
    // "AG aus Gruppe entfernen" on the selected row.
    void RemoveSelectedAG();

    Tviewer_frame_ListAGs* frameList;
    QCheckBox* CheckOptSequenceMinSetup;
    QLabel* LabelSetupSum;
    QLabel* LabelProcessingSum;
    QLabel* LabelLeadTime;
    QLabel* LabelPrio;
    QPushButton* ButtonOK;
    QPushButton* ButtonCancel;

private:
    // The figures and the check box as the group now stands.
    void ShowState();

    TviewerGroupEdit edit_;
    QList<QLabel*> unitLabels_;
};

// Shows the dialog modally; true on "OK" with the member order the planner chose.
bool ExecGroupEdit(QWidget* parent, TviewerDataGroup& showGroup, const TConfigValues& settings,
                   const TviewerAllocTableInfoList& columns, QList<TviewerDataAG*>& memberOrder);
