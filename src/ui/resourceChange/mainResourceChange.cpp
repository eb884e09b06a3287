#include "ui/resourceChange/mainResourceChange.h"

#include "data/data.h"
#include "data/operation/dataGroup.h"
#include "data/operation/dataOperation.h"
#include "foundation/config.h"
#include "foundation/translate.h"
#include "session/mainObjects.h"
#include "session/resourceChange/resourceChangeCommands.h"
#include "ui/allocation/allocTableWindow.h"
#include "ui/board/board.h"
#include "ui/mainwindow/main.h"
#include "ui/mainwindow/mainAllocTable.h"
#include "ui/mainwindow/mainExternalLinks.h"
#include "ui/mainwindow/viewTabs.h"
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

TviewerMainResourceChange::TviewerMainResourceChange(Tviewer_main& window)
    : window_(window), change_(window.objects().data(), window.objects().config(), *this) {
    RegisterResourceChangeCommands(window.commands(), change_,
                                   window.externalLinks().popupObjects());
    AddToContextMenus();
}

TviewerMainResourceChange::~TviewerMainResourceChange() = default;

void TviewerMainResourceChange::AddToContextMenus() {
    TviewerBoard& board = window_.board();
    TviewerContextMenus& menus = board.contextMenus();
    using T = TviewerMenuTarget;
    menus.AddSection(T::resourceBar, {showAllAltResourcesId, showFormcombinationsId},
                     TviewerMenuRight::write);
    menus.AddSection(T::orderBar, {orderShowAltResourcesId}, TviewerMenuRight::write);
    // The permissions form a submenu of the operation's menu in the resource view.
    board.OnMenuBuilt([this](QMenu& menu, TviewerMenuTarget target) {
        if (target == T::resourceBar)
            AddPermissionMenu(menu);
    });
}

void TviewerMainResourceChange::AddPermissionMenu(QMenu& menu) {
    const QStringList ids = ResourceChangePermissionIds();
    TviewerCommandRunner& runner = window_.commandRunner();
    const TviewerCommandRegistry& registry = window_.commands();
    // Offered only to a user who may change the operation, as the menus hide every command that
    // changes the plan from the others.
    if (!runner.Enabled(*registry.Find(ids.first())))
        return;
    menu.addSeparator();
    QMenu* permissions = menu.addMenu(
        Translate(TranslateLater("Verschieben des AG auf andere Ressourcen zulassen")));
    permissions->menuAction()->setObjectName(QStringLiteral("MenuItemResourceChange"));
    AddCommandItems(*permissions, ids, registry, runner, QString());
    auto* group = new QActionGroup(permissions);
    for (QAction* action : permissions->actions())
        group->addAction(action);
}

std::function<void(TviewerDataRessource&, TviewerDataRessource&, const QList<TviewerDataAG*>&)>
TviewerMainResourceChange::procAGListChangeRes() {
    return [this](TviewerDataRessource& oldRes, TviewerDataRessource& newRes,
                  const QList<TviewerDataAG*>& operations) {
        if (!window_.simRunning())
            change_.ChangeResourceOfAGList(oldRes, newRes, operations);
    };
}

void TviewerMainResourceChange::ReExpandLine(TviewerDataRessource& resource) {
    TviewerChartRessource& chart = window_.viewTabs().resourceChart();
    if (TviewerChartLineRessource* line = chart.LineOf(resource))
        chart.ReExpandLine(*line);
}

void TviewerMainResourceChange::RedrawAfterChange(TviewerDataAG& operation) {
    TviewerViewTabs& tabs = window_.viewTabs();
    // The order view's lower half shows the operation's resources, which have changed.
    if (tabs.currentViewFrame() == &tabs.orderFrame() && tabs.orderSplitShown()) {
        tabs.orderResChart().CreateLines(&operation);
        tabs.orderSplit().LowerFrame().Controller().needResetPosition = true;
    }
    tabs.RefreshViews();
    if (Tviewer_formAllocTable* table = window_.allocTable().form())
        table->BuildAllAGlists();
}

void TviewerMainResourceChange::RedrawResourceView() {
    window_.viewTabs().RefreshViews();
}

void TviewerMainResourceChange::RemoveFromAllocation(const QList<TviewerDataAG*>& operations) {
    window_.viewTabs().chartTabs().allocationTab().controller().RemoveOperations(operations, true);
}

void TviewerMainResourceChange::AddToAllocation(const QList<TviewerDataAG*>& operations) {
    window_.viewTabs().chartTabs().allocationTab().controller().AddOperations(operations, true);
}

void TviewerMainResourceChange::GroupSelectedAGs(const QList<TviewerDataAG*>& operations) {
    Q_ASSERT(groupSelectedAGs);
    groupSelectedAGs(operations);
}

const TviewerDataAltRes*
TviewerMainResourceChange::ChooseAlternative(const TviewerDataAltResList& alternatives,
                                             const QList<TviewerDataRessource*>& present) {
    if (!altResources_)
        altResources_ = std::make_unique<Tviewer_AltResources>(&window_);
    return altResources_->Choose(alternatives, present);
}

std::optional<TviewerFormcombinationChoice>
TviewerMainResourceChange::ChooseFormcombination(TviewerDataAG& operation) {
    Tviewer_FormcombinationAlternatives window(window_.objects().data(), &operation, &window_);
    return window.Choose();
}
