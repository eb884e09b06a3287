#pragma once
// The main window's side of the group commands: where the selection comes from (the
// allocation table's list clicked last, until the resource view is clicked again), the
// resource view's lines and redraw, and the commands in the resource bars' context menu.

#include "session/groups/groupCommands.h"

#include <QObject>
#include <QPointer>

class TviewerContextMenus;
class TviewerPopupObjects;
class Tviewer_Anzeige_generic;
class Tviewer_frame_ListAGs;

class TviewerMainGroups final : public QObject, public TviewerGroupHost {
public:
    TviewerMainGroups(TviewerData& data, const TConfigValues& settings,
                      Tviewer_Anzeige_generic& resourceFrame, const TviewerPopupObjects& popup);

    // The commands, and their entries in the resource bars' context menu.
    void Register(TviewerCommandRegistry& registry, TviewerContextMenus& menus);
    // The commands' logic; GroupSelectedAGs also serves the resource change of several
    // operations.
    TviewerGroupController& controller() { return controller_; }
    // An allocation-table list was pressed or opened its menu (`allocTableClickedList`).
    void AllocListClicked(Tviewer_frame_ListAGs& list);

    // TviewerGroupHost
    TviewerGroupSelectionSource SelectionSource() const override;
    TviewerDataAG* ClickedOperation() const override;
    void ReSortResourceLine(TviewerDataRessource& resource) override;
    void ShowResourceView() override;
    void SelectAndCenter(TviewerAGListModel& list, const QList<int>& rows) override;

protected:
    // A click into the resource view makes its selection and its context menu's bar the ones
    // the commands use.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TviewerGroupController controller_;
    Tviewer_Anzeige_generic& resourceFrame_;
    const TviewerPopupObjects& popup_;
    QPointer<Tviewer_frame_ListAGs> clickedList_;
    bool allocTableClicked_ = false;
};
