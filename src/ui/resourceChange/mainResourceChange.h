#pragma once
// The main window's side of the resource change: its commands in the context menus of the
// operations, the windows they open, and what a change needs of the views, the allocation tab
// and the allocation table. Of the window it needs only TviewerResourceChangeWindowHost.

#include "session/resourceChange/resourceChange.h"

#include <functional>
#include <memory>

class QMenu;
class QWidget;
class Tviewer_AltResources;
class TviewerBoard;
class TviewerCommandRegistry;
class TviewerCommandRunner;
class TviewerPopupObjects;
class TviewerViewTabs;

// What the resource change's side needs of the window.
class TviewerResourceChangeWindowHost {
public:
    virtual ~TviewerResourceChangeWindowHost() = default;
    // The parent of the choice windows.
    virtual QWidget& window() = 0;
    // Whether a run, pass, load or export holds the plan.
    virtual bool planBusy() const = 0;
    // The allocation table's operation lists are built again, when the table is open.
    virtual void RebuildAllocTableLists() = 0;
    // "AG gruppieren" for the operations a list move groups.
    virtual void GroupSelectedAGs(const QList<TviewerDataAG*>& operations) = 0;
};

class TviewerMainResourceChange final : public TviewerResourceChangeHost {
public:
    TviewerMainResourceChange(TviewerData& data, const TConfigValues& settings,
                              TviewerViewTabs& tabs, TviewerResourceChangeWindowHost& host);
    ~TviewerMainResourceChange() override;

    // Registers the commands on the objects under the context menu and adds them to the
    // board's context menus; the permission submenu runs its commands through the runner.
    void Wire(TviewerCommandRegistry& registry, TviewerCommandRunner& runner,
              const TviewerPopupObjects& popup, TviewerBoard& board);
    TviewerResourceChange& change() { return change_; }
    // TviewerResourceChange::ChangeResourceOfAGList as the allocation table's operation lists
    // call it (old resource, new resource, the operations dragged); nothing while work holds
    // the plan.
    std::function<void(TviewerDataRessource&, TviewerDataRessource&, const QList<TviewerDataAG*>&)>
    procAGListChangeRes();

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
    // The submenu "Verschieben des AG auf andere Ressourcen zulassen" of an operation's menu.
    static void AddPermissionMenu(QMenu& menu, const TviewerCommandRegistry& registry,
                                  TviewerCommandRunner& runner);

    TviewerData& data_;
    TviewerViewTabs& tabs_;
    TviewerResourceChangeWindowHost& host_;
    TviewerResourceChange change_;
    std::unique_ptr<Tviewer_AltResources> altResources_; // made on first use
};
