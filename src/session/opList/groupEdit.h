#pragma once
// The group dialog ("Reihenfolge der gruppierten AG bearbeiten") without widgets: a copy of the
// group's members in an operation list without resource, the group's figures, the choice of
// the sequence with the least setup time, and taking a member out. The dialog widget shows
// it; the data model's EditSequence takes the list over on "OK" and restores the group on
// "Abbrechen".

#include "session/opList/agListModel.h"

#include <QList>
#include <QString>

struct TConfigValues;
class TviewerDataAG;
class TviewerDataGroup;

// The figures of "Eigenschaften der Gruppe insgesamt".
struct TviewerGroupFigures {
    QString setupSum;      // in TConfig.StandardDurationUnit
    QString processingSum; // in TConfig.StandardDurationUnit
    QString leadTime;      // in TConfig.StandardDurationUnit
    QString unit;          // the unit's name
    QString priority;      // the smallest priority of the members, DecimalPlacesGeneric decimals
};

class TviewerGroupEdit {
public:
    // The changes to the group follow settings; the list shows the columns (neither owned).
    TviewerGroupEdit(TviewerDataGroup& showGroup, const TConfigValues& settings,
                     const TviewerAllocTableInfoList& columns);

    TviewerDataGroup& showGroup() const { return showGroup_; }
    TviewerAGListModel& frameList() { return frameList_; }
    // The members in the order the planner gave them.
    const QList<TviewerDataAG*>& showAGlist() const { return showAGlist_; }

    // The check box "Optimale Reihenfolge der AG zur Minimierung der Rüstzeiten" is offered
    // when the plan uses groups for setup optimisation, and ticked while no member's sequence
    // was set by hand.
    bool OffersOptSequence() const;
    bool OptSequenceTicked() const;
    TviewerGroupFigures Figures() const;

    // Ticking orders the members for least setup time (settings.simSetupOptMaxAGinGroup) and
    // shows them again; un-ticking changes nothing.
    void OptSequenceClicked(bool ticked);
    // "AG aus Gruppe entfernen": the row's operation leaves the list and the group, while at
    // least two rows are left. False when nothing was taken out.
    bool RemoveRow(int row);

private:
    // showAGlist := the group's members, and the list shown again.
    void ShowMembers();

    TviewerDataGroup& showGroup_;
    const TConfigValues& settings_;
    QList<TviewerDataAG*> showAGlist_;
    TviewerAGListModel frameList_;
};
