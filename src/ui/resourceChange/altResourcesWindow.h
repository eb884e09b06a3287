#pragma once
// The window "Alle alternativen Ressourcen": the combinations of resources an operation may
// run on, the current one in bold green, and the resources of the marked one. A double click
// on another combination chooses it; the window exists once for the run.

#include "session/resourceChange/altResources.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;
struct TConfigValues;
class TviewerDataAltResList;

class Tviewer_AltResources final : public QDialog {
public:
    // settings: the planner's, which decide whether the combinations can be edited in NAV (not
    // owned).
    explicit Tviewer_AltResources(const TConfigValues& settings, QWidget* parent = nullptr);

    // Fills the lists for the combinations and the operation's present resources.
    void Prepare(const TviewerDataAltResList& showAltRes,
                 const QList<TviewerDataRessource*>& selectedResList);
    // Shows the window modally: the combination chosen by a double click, none on "Schließen".
    const TviewerDataAltRes* Choose(const TviewerDataAltResList& showAltRes,
                                    const QList<TviewerDataRessource*>& selectedResList);

    // A click on a row: its resources below.
    void RowClicked(int row);
    // A double click: OK with the row's combination, Cancel on the current one.
    void RowDoubleClicked(int row);
    const TviewerDataAltRes* chosen() const { return chosen_; }

    QTreeWidget* ListAlternatives;
    QTreeWidget* ListAllRes;
    QPushButton* ButtonEditInERP;

private:
    const TConfigValues& settings_;
    const TviewerDataAltResList* showAltRes_ = nullptr;
    QList<TviewerAltResRow> rows_;
    const TviewerDataAltRes* chosen_ = nullptr;
};
