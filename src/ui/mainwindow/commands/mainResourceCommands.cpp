/*
 * Tells the resource commands which resource and date lie under the last context menu and which
 * resources the resource view shows, and runs the two windows in which they let the user edit
 * values. Clicked objects are read from the popup frame, whereas listing, sorting and rebuilding
 * lines go to the resource chart in the tabs. Both windows are made once and used again, so the
 * redistribution window must be emptied around each use.
 */
#include "ui/mainwindow/commands/mainResourceCommands.h"

#include "data/data.h"
#include "session/board/contextMenus.h"
#include "ui/board/board.h"
#include "ui/dialogs/changeOverlap.h"
#include "ui/dialogs/redistributeValue.h"
#include "ui/external/framePopupObjects.h"
#include "ui/mainwindow/tabs/viewTabs.h"
#include "ui/simulation/simulationTab.h"
#include "views/resource/chartRessource.h"
#include "views/widgets/Anzeige_generic.h"

#include <QLabel>

// The resource list is fetched through a function at each use, so commands_ finds the present list
// even after data has replaced it; a stored pointer would dangle. data itself must outlive this
// object. The two windows are owned here and also have a Qt parent, which deletes its remaining
// children: this object has to be destroyed before the parent.
TviewerMainResourceCommands::TviewerMainResourceCommands(TviewerData& data,
                                                         const TConfigValues& settings,
                                                         TviewerViewTabs& tabs,
                                                         const TviewerFramePopupObjects& popup,
                                                         QWidget& parent)
    : settings_(settings), tabs_(tabs), popup_(popup),
      commands_(*this, [&data]() -> TviewerDataRessourceList* { return data.Ressourcen.get(); }),
      overlap_(std::make_unique<Tviewer_changeOverlap>(&parent)),
      redistribution_(std::make_unique<Tviewer_redistributeValue>(settings, &parent)) {}

// Defined here because the header only declares the two window classes, and unique_ptr needs the
// complete types to delete them.
TviewerMainResourceCommands::~TviewerMainResourceCommands() = default;

void TviewerMainResourceCommands::Wire(TviewerCommandRegistry& registry, TviewerBoard& board) {
    commands_.Register(registry);
    TviewerContextMenus& menus = board.contextMenus();
    menus.AddSection(TviewerMenuTarget::resourceTitle, TviewerResourceCommands::TitleMenuIds(),
                     TviewerMenuRight::write);
    menus.AddSection(TviewerMenuTarget::resourceEmpty, TviewerResourceCommands::DayMenuIds(),
                     TviewerMenuRight::write);
    for (TviewerContextSubmenu& submenu : TviewerResourceCommands::Submenus())
        menus.AddSubmenu(std::move(submenu));
}

TviewerDataRessource* TviewerMainResourceCommands::PopupResource() const {
    return popup_.PopupLineResource();
}

// 0 stands for no frame under a menu, so callers must not take it for a clicked date.
TDateTime TviewerMainResourceCommands::PopupMouseDate() const {
    Tviewer_Anzeige_generic* frame = popup_.popupViewFrame();
    return frame ? frame->Controller().popupMouseDate : 0;
}

// Gives the resources in the chart's order from top to bottom, leaving out lines of other types
// and lines without a resource. A resource with two lines appears twice.
QList<TviewerDataRessource*> TviewerMainResourceCommands::ResourceViewResources() const {
    QList<TviewerDataRessource*> resources;
    const TviewerChartRessource& chart = tabs_.resourceChart();
    for (int index = 0; index < chart.lines.Count(); ++index)
        if (const auto* line = dynamic_cast<const TviewerChartLineRessource*>(chart.lines[index]))
            if (line->origRessource)
                resources.append(line->origRessource);
    return resources;
}

// Read from the simulation tab at each call, so a value changed there counts for the next command.
int TviewerMainResourceCommands::DefaultFrozenHours() const {
    return tabs_.simulationTab().Values().frozenHours;
}

const TConfigValues& TviewerMainResourceCommands::Settings() const {
    return settings_;
}

std::optional<int> TviewerMainResourceCommands::EditOverlap(const QString& resourceName,
                                                            int minutes) {
    return overlap_->Edit(resourceName, minutes);
}

bool TviewerMainResourceCommands::EditRedistribution(const TviewerRedistributionLabels& labels,
                                                     const QList<TviewerRedistributionRow>& rows) {
    Tviewer_redistributeValue& window = *redistribution_;
    // The window is kept between calls; without this, rows from an earlier use could stand above
    // the new ones.
    window.Clear();
    // Each row's value is dereferenced unchecked, so callers must not pass a null one. The records
    // have to stay alive until the window has closed.
    for (const TviewerRedistributionRow& row : rows)
        window.AddRow(*row.value, row.capacity);
    window.LabelDate->setText(labels.date);
    window.LabelRessourceName->setText(labels.resourceName);
    window.LabelCapacity->setText(labels.capacity);
    window.LabelUnit->setText(labels.unit);
    // The answer is kept in a variable so that the rows are cleared after accepting and after
    // cancelling alike.
    const bool accepted = window.exec() == QDialog::Accepted;
    // The rows' records belong to the caller: the window lets go of them.
    window.Clear();
    return accepted;
}

void TviewerMainResourceCommands::ReSortResourceLine(TviewerDataRessource& resource) {
    const TviewerChartRessource& chart = tabs_.resourceChart();
    // Runs through all lines, as a resource may stand on more than one. ReSortAGs is given the
    // line's own position in the chart, which is why the loop counts an index.
    for (int index = 0; index < chart.lines.Count(); ++index) {
        auto* line = dynamic_cast<TviewerChartLineRessource*>(chart.lines[index]);
        if (line && line->origRessource == &resource)
            line->ReSortAGs(index, true);
    }
}

void TviewerMainResourceCommands::RebuildResourceLines() {
    tabs_.RebuildResourceLines();
}
