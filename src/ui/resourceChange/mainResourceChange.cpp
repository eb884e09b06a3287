/*
 * Connects the resource change with the user interface. Wire registers the commands and puts them
 * into the context menus; a command then runs in change_, which calls back through the
 * TviewerResourceChangeHost methods when it needs a choice or has changed the plan. Those methods
 * pass the work on to the view tabs, the allocation tab or the window host. Lists dragged in the
 * allocation table take another way in, through the function from procAGListChangeRes.
 */
#include "ui/resourceChange/mainResourceChange.h"

#include "data/data.h"
#include "data/operation/dataGroup.h"
#include "data/operation/dataOperation.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "session/commands.h"
#include "session/resourceChange/resourceChangeCommands.h"
#include "ui/board/board.h"
#include "ui/mainwindow/tabs/viewTabs.h"
#include "ui/menus/commandItems.h"
#include "ui/resourceChange/altResourcesWindow.h"
#include "ui/resourceChange/formcombinationWindow.h"
#include "ui/views/allocationTab.h"
#include "ui/views/chartTabs.h"
#include "views/divided/chartDividedViews.h"
#include "views/resource/chartRessource.h"
#include "views/widgets/Anzeige_generic.h"
#include "views/widgets/dividedFrames.h"

#include <QActionGroup>
#include <QMenu>

// change_ receives this object as its host while the object is still being built. data_, tabs_ and
// host_ are declared before it and already set, but altResources_ comes after it, so the order of
// the members matters.
TviewerMainResourceChange::TviewerMainResourceChange(TviewerData& data, const TConfigValues& settings,
                                                     TviewerViewTabs& tabs,
                                                     TviewerResourceChangeWindowHost& host)
    : data_(data), tabs_(tabs), host_(host), change_(data, settings, *this) {}

// Defined here because the unique_ptr needs the full type Tviewer_AltResources to delete it, and
// the header only declares that class.
TviewerMainResourceChange::~TviewerMainResourceChange() = default;

// Called once the registry, runner and board exist. The menu callback keeps references to registry
// and runner, so both must live as long as the board can build menus.
void TviewerMainResourceChange::Wire(TviewerCommandRegistry& registry, TviewerCommandRunner& runner,
                                     const TviewerPopupObjects& popup, TviewerBoard& board) {
    RegisterResourceChangeCommands(registry, change_, popup);
    TviewerContextMenus& menus = board.contextMenus();
    using T = TviewerMenuTarget;
    menus.AddSection(T::resourceBar, {showAllAltResourcesId, showFormcombinationsId},
                     TviewerMenuRight::write);
    menus.AddSection(T::orderBar, {orderShowAltResourcesId}, TviewerMenuRight::write);
    // The permissions form a submenu of the operation's menu in the resource view.
    board.OnMenuBuilt([&registry, &runner](QMenu& menu, TviewerMenuTarget target) {
        if (target == T::resourceBar)
            AddPermissionMenu(menu, registry, runner);
    });
}

void TviewerMainResourceChange::AddPermissionMenu(QMenu& menu,
                                                  const TviewerCommandRegistry& registry,
                                                  TviewerCommandRunner& runner) {
    // The first permission speaks for the whole group, so the list must not be empty and its
    // commands must be registered already, which Wire does before it sets the callback.
    const QStringList ids = ResourceChangePermissionIds();
    // Offered only to a user who may change the operation, as the menus hide every command that
    // changes the plan from the others.
    if (!runner.Enabled(*registry.Find(ids.first())))
        return;
    menu.addSeparator();
    QMenu* permissions = menu.addMenu(
        Translate(TranslateLater("Verschieben des AG auf andere Ressourcen zulassen")));
    permissions->menuAction()->setObjectName(QStringLiteral("MenuItemResourceChange"));
    AddCommandItems(*permissions, ids, registry, runner, QString());
    // An action group is exclusive by default, so of its checkable entries only one shows as
    // checked. It takes the actions from the submenu and therefore comes after AddCommandItems,
    // and as a child of the submenu it goes away with it.
    auto* group = new QActionGroup(permissions);
    for (QAction* action : permissions->actions())
        group->addAction(action);
}

std::function<void(TviewerDataRessource&, TviewerDataRessource&, const QList<TviewerDataAG*>&)>
TviewerMainResourceChange::procAGListChangeRes() {
    // The plan is tested at each call, not when the function is fetched, so a function kept for
    // long still respects work begun later. It holds this object's address and must not be called
    // after its end.
    return [this](TviewerDataRessource& oldRes, TviewerDataRessource& newRes,
                  const QList<TviewerDataAG*>& operations) {
        if (!host_.planBusy())
            change_.ChangeResourceOfAGList(oldRes, newRes, operations);
    };
}

void TviewerMainResourceChange::ReExpandLine(TviewerDataRessource& resource) {
    TviewerChartRessource& chart = tabs_.resourceChart();
    // A resource without a line in the chart gives null and needs no redraw.
    if (TviewerChartLineRessource* line = chart.LineOf(resource))
        chart.ReExpandLine(*line);
}

// The lines of the lower chart are made anew before RefreshViews, so that the refresh already
// meets the new ones. This happens only while the order view is in front with its split shown; the
// refresh and the rebuilding of the allocation table's lists follow in either case.
void TviewerMainResourceChange::RedrawAfterChange(TviewerDataAG& operation) {
    // The order view's lower half shows the operation's resources, which have changed.
    if (tabs_.currentViewFrame() == &tabs_.orderFrame() && tabs_.orderSplitShown()) {
        tabs_.orderResChart().CreateLines(&operation);
        tabs_.orderSplit().LowerFrame().Controller().needResetPosition = true;
    }
    tabs_.RefreshViews();
    host_.RebuildAllocTableLists();
}

void TviewerMainResourceChange::RedrawResourceView() {
    tabs_.RefreshViews();
}

void TviewerMainResourceChange::RemoveFromAllocation(const QList<TviewerDataAG*>& operations) {
    tabs_.chartTabs().allocationTab().controller().RemoveOperations(operations, true);
}

void TviewerMainResourceChange::AddToAllocation(const QList<TviewerDataAG*>& operations) {
    tabs_.chartTabs().allocationTab().controller().AddOperations(operations, true);
}

void TviewerMainResourceChange::GroupSelectedAGs(const QList<TviewerDataAG*>& operations) {
    host_.GroupSelectedAGs(operations);
}

const TviewerDataAltRes*
TviewerMainResourceChange::ChooseAlternative(const TviewerDataAltResList& alternatives,
                                             const QList<TviewerDataRessource*>& present) {
    // Made at the first request and then kept; Choose fills it again for each operation, so
    // nothing of the last one remains.
    if (!altResources_)
        altResources_ = std::make_unique<Tviewer_AltResources>(change_.settings(), &host_.window());
    return altResources_->Choose(alternatives, present);
}

std::optional<TviewerFormcombinationChoice>
TviewerMainResourceChange::ChooseFormcombination(TviewerDataAG& operation) {
    // A new window for each call, because its chooser is built for one operation and carries the
    // choices made in it.
    Tviewer_FormcombinationAlternatives window(data_, change_.settings(), &operation,
                                               &host_.window());
    return window.Choose();
}
