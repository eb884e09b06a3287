#pragma once
// The main window's side of the resource change: its commands in the context menus of the
// operations, the windows they open, and what a change needs of the views, the allocation tab
// and the allocation table.

#include "session/resourceChange/resourceChange.h"

#include <functional>
#include <memory>

class QMenu;
class Tviewer_AltResources;
class Tviewer_main;

class TviewerMainResourceChange final : public TviewerResourceChangeHost {
public:
    // Registers the commands and adds them to the board's context menus.
    explicit TviewerMainResourceChange(Tviewer_main& window);
    ~TviewerMainResourceChange() override;

    TviewerResourceChange& change() { return change_; }
    // `Tviewer_main.ChangeResourceOfAGList` as the allocation table's operation lists call it
    // (`procAGListChangeRes`: old resource, new resource, the operations dragged); nothing
    // while work holds the plan.
    std::function<void(TviewerDataRessource&, TviewerDataRessource&, const QList<TviewerDataAG*>&)>
    procAGListChangeRes();
    // "AG gruppieren" for the operations a list move groups; bound by the window.
    std::function<void(const QList<TviewerDataAG*>&)> groupSelectedAGs;

    // TviewerResourceChangeHost
    void ReExpandLine(TviewerDataRessource& resource) override;
    void RedrawAfterChange(TviewerDataAG& operation) override;
    void RedrawResourceView() override;
    void RemoveFromAllocation(const QList<TviewerDataAG*>& operations) override;
    void AddToAllocation(const QList<TviewerDataAG*>& operations) override;
    void GroupSelectedAGs(const QList<TviewerDataAG*>& operations) override;
    const TviewerDataAltRes*
    ChooseAlternative(const TviewerDataAltResList& alternatives,
                      const QList<TviewerDataRessource*>& present) override;
    std::optional<TviewerFormcombinationChoice>
    ChooseFormcombination(TviewerDataAG& operation) override;

private:
    void AddToContextMenus();
    // The submenu "Verschieben des AG auf andere Ressourcen zulassen" of an operation's menu.
    void AddPermissionMenu(QMenu& menu);

    Tviewer_main& window_;
    TviewerResourceChange change_;
    std::unique_ptr<Tviewer_AltResources> altResources_; // made on first use
};
