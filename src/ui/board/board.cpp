/*
 * Connects the frames of the planning views with what the user does in them: context menus and
 * their commands, hints under the mouse, information windows and jumps to a time. The constructor
 * registers the commands and menu layouts and then makes the board the frames' mouse handler. From
 * there the frames report mouse events, and the board reads the line and bar concerned from the
 * frame's controller. BuildMenu stores the frame and area of the click, and the commands look up
 * their line or operation from these when they run, so a menu has to be built before they have a
 * target. Jumps end in GoTo, which can move another frame.
 */
#include "ui/board/board.h"

#include "data/calendar/dataCalendar.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataOrder.h"
#include "data/propertyFormat.h"
#include "data/resource/dataResource.h"
#include "foundation/clock.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/properties/propertyCatalogue.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "session/board/boardHints.h"
#include "session/board/valueDialogService.h"
#include "session/external/erpCommands.h"
#include "ui/dialogs/dataDialogs.h"
#include "ui/dialogs/valueDialogs.h"
#include "ui/info/allInfos.h"
#include "ui/info/coupledOperations.h"
#include "ui/info/orderLists.h"
#include "ui/info/removalList.h"
#include "views/allocation/chartPrio.h"
#include "views/capacity/chartAnalyse.h"
#include "views/chart/chart.h"
#include "views/chart/chartAG.h"
#include "views/chart/chartLine.h"
#include "views/customer/chartCustomerorder.h"
#include "views/order/chartAGOrder.h"
#include "views/order/chartOrder.h"
#include "views/resource/chartRessource.h"
#include "views/widgets/hintBalloon.h"

#include <QActionGroup>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QScrollBar>
#include <QStyleHints>

namespace {

// Left alignment is the result for taLeftJustify and for a value outside the enumeration alike. As
// the switch has no default label, a compiler that checks enum switches can point out a new
// enumerator that is not handled here.
TviewerTimeAlign TimeAlignOf(TAlignment align) {
    switch (align) {
    case TAlignment::taRightJustify:
        return TviewerTimeAlign::vtaRight;
    case TAlignment::taCenter:
        return TviewerTimeAlign::vtaCentre;
    case TAlignment::taLeftJustify:
        break;
    }
    return TviewerTimeAlign::vtaLeft;
}

// The controllers' line indexes are looked up through this function, so a null chart, a negative
// index or one past the end gives nullptr instead of an access outside the list. With three lines,
// 0 to 2 give a line while -1 and 3 give nullptr. Callers have to test the result.
TviewerChartLine* LineAt(const TviewerChart* chart, int index) {
    return chart && index >= 0 && index < chart->lines.Count() ? chart->lines[index] : nullptr;
}

// A line of another kind gives nullptr, so callers use the result both as the test for a resource
// line and as the resource itself.
TviewerDataRessource* ResourceOf(const TviewerChartLine& line) {
    const auto* resourceLine = dynamic_cast<const TviewerChartLineRessource*>(&line);
    return resourceLine ? resourceLine->origRessource : nullptr;
}

// The customer order of a line of the customer-order chart; nullptr for other lines.
TviewerDataKundenAuftrag* CustomerOrderOf(const TviewerChartLine& line) {
    const auto* customerLine = dynamic_cast<const TviewerChartLineCustomerorder*>(&line);
    return customerLine ? customerLine->CustomerOrder() : nullptr;
}

// The processes of an order line that shows no production order: its own and its items'.
QList<const TviewerDataProzess*> NonOrderLineProcesses(const TviewerChartLine& line) {
    const auto* orderLine = dynamic_cast<const TviewerChartLineOrder*>(&line);
    // Three cases end here with an empty list: a line that is no order line, one without a
    // process, and one whose process is a production order. The commands for the first and last
    // process are disabled on an empty list.
    if (!orderLine || !orderLine->OrigProc() || orderLine->OrigProc()->AsProductionOrder())
        return {};
    // The line's own process comes first, so from here on the list has at least one entry. Items
    // without a process are left out, and the users of the list need no null check.
    QList<const TviewerDataProzess*> processes{orderLine->OrigProc()};
    for (const TviewerChartProcess* item : orderLine->subProcList)
        if (item->origProc)
            processes.append(item->origProc);
    return processes;
}

// The process an order line shows: its order, or another process without one.
TviewerDataProzessKeinAG* ProcessOf(const TviewerChartLine& line) {
    // Production orders come back from here too. A caller that needs a production order asks the
    // result for AsProductionOrder() and has to expect nullptr from that as well.
    const auto* orderLine = dynamic_cast<const TviewerChartLineOrder*>(&line);
    return orderLine ? orderLine->OrigProc() : nullptr;
}

// The switches of the hints in a view of resources or of orders.
TviewerHintSettings HintSettings(const TConfig& config, bool orderView) {
    // Some switches are a choice between a setting for orders and one for resources, others are
    // fixed by the kind of view. Showing the Dauertaktung is on in a resource view whatever
    // orderShowTooltipDauertaktung says, further resources and operating data stay off in an order
    // view, and by-products stay off in a resource view.
    TviewerHintSettings settings;
    settings.showAdditionalPopup =
        orderView ? config.showAdditionalPopupOrder : config.showAdditionalPopup;
    settings.showComments =
        orderView ? config.orderShowTooltipComments : config.resourceShowTooltipComments;
    settings.showDauertaktung = !orderView || config.orderShowTooltipDauertaktung;
    settings.showFurtherResources = !orderView && config.resourceShowFMtooltip;
    settings.simManualOverridesSync = config.simManualOverridesSync;
    settings.propertyFormat = TviewerPropertyFormat::ForScreen(config);
    settings.distributeVolume = config.simDistributeVolume;
    settings.showOperatingData = !orderView && config.BDEtype != TviewerBDEtype::bdeNone;
    settings.showByProducts = orderView && config.orderByProductsShowTooltip;
    return settings;
}

// The hint of a spot of a line without a bar: the comment of the capacity exception there
// (resource line), or the purchase or the earliest-start mark there (order line).
std::optional<TviewerHint> EmptySpotHint(const TviewerChartLine& line, QPoint chartPos,
                                         TDateTime mouseDate, const TviewerHintSettings& settings) {
    // A resource line is settled inside this branch, by the time under the mouse and with or
    // without a hint. The order-line checks below go by position instead and are not reached for
    // it.
    if (TviewerDataRessource* resource = ResourceOf(line)) {
        const TviewerDataZuAbschlag* exception = resource->ZuAbSchlaege.GetElementAt(mouseDate);
        return exception ? CapacityExceptionHint(exception->Kommentar) : std::nullopt;
    }
    const auto* orderLine = dynamic_cast<const TviewerChartLineOrder*>(&line);
    if (!orderLine)
        return std::nullopt;
    // chartPos is a position in the whole chart, scroll offset included. The process behind the
    // index is tried as a purchase and then as a relocation. A dynamic_cast to a pointer gives
    // nullptr for a null process as well as for another type, so both cases go on to the
    // earliest-start mark.
    const int supply = orderLine->GetSupplyIndexByPos(chartPos.x(), chartPos.y());
    if (const auto* purchase = dynamic_cast<const TviewerDataBestellung*>(
            orderLine->GetOrigProcBySubProcIndex(supply)))
        return PurchaseHint(*purchase, settings.propertyFormat.decimalPlacesGeneric);
    if (const auto* relocation = dynamic_cast<const TviewerDataUmlagerung*>(
            orderLine->GetOrigProcBySubProcIndex(supply)))
        return RelocationHint(*relocation, settings.propertyFormat.decimalPlacesGeneric);
    TviewerEarliestExeReason reason = TviewerEarliestExeReason::veeNone;
    TDateTime earliest = 0;
    // The mark is looked up for production orders, since its hint is built from the order.
    // GetEarliestExeByPos also fills reason and earliest, but here its return value alone decides.
    const TviewerDataProzessKeinAG* process = orderLine->OrigProc();
    const TviewerDataAuftrag* order = process ? process->AsProductionOrder() : nullptr;
    if (order && orderLine->GetEarliestExeByPos(chartPos.x(), chartPos.y(), reason, earliest))
        return EarliestStartHint(*order, settings.simManualOverridesSync);
    return std::nullopt;
}

// The balloon of the capacity-analysis column at chartPos of the line; none beside columns.
std::optional<TviewerHint> AnalyseColumnHintAt(const TviewerChartAnalyse& chart,
                                               const TviewerChartLine& line, QPoint chartPos) {
    // The cast is unchecked, so the line has to belong to a capacity-analysis chart. Hover calls
    // this function after it has found the frame's chart to be a TviewerChartAnalyse; a call from
    // elsewhere needs the same test first.
    const auto& analyseLine = static_cast<const TviewerChartLineAnalyse&>(line);
    const int index = analyseLine.GetColumnIndexByPos(chartPos.x(), chartPos.y());
    // A negative index means that no column lies at the position. The test has to come first,
    // because Column(index) is called with the index right after it.
    if (index < 0 || !analyseLine.Column(index).origAnalyse)
        return std::nullopt;
    const TviewerPeriodKind kind =
        chart.analyseTimemode == TviewerAnalyseTimemode::atmWeek    ? TviewerPeriodKind::week
        : chart.analyseTimemode == TviewerAnalyseTimemode::atmMonth ? TviewerPeriodKind::month
                                                                    : TviewerPeriodKind::other;
    return AnalyseColumnHint(*analyseLine.Column(index).origAnalyse, kind);
}

// Over the boxes of an order title what a click there does, over a production order's item
// cells its by-products when the settings show them, elsewhere the process's comment.
std::optional<TviewerHint> OrderTitleHint(const TviewerChartLineOrder& line, int titleX,
                                          const TviewerHintSettings& settings) {
    // The two box spots return at once and need no process. The item cells return only when
    // by-products are switched on and ByProductsHint has something to say; otherwise they fall
    // through to the process's comment like the rest of the title. A line without a process has no
    // comment to show there.
    const TviewerDataProzessKeinAG* process = line.OrigProc();
    switch (line.TitleSpotAt(titleX)) {
    case TviewerOrderTitleSpot::integrate:
        return TviewerHint{{}, OrderTitleFieldHint(TviewerOrderTitleField::subOrders)};
    case TviewerOrderTitleSpot::customer:
        return TviewerHint{{}, OrderTitleFieldHint(TviewerOrderTitleField::customer)};
    case TviewerOrderTitleSpot::article:
        if (settings.showByProducts)
            if (std::optional<TviewerHint> hint = ByProductsHint(*process->AsProductionOrder()))
                return hint;
        break;
    case TviewerOrderTitleSpot::other:
        break;
    }
    return process ? ProcessTitleHint(*process, settings) : std::nullopt;
}

// The hint of the head cell at index of the settings' order or resource title; empty without a
// cell.
QString HeadCellText(const TConfig& settings, bool orderChart, int index) {
    // The lambda is generic so that one body serves both column lists. The index comes from the
    // controller's currTitleIndex, and one outside the list gives an empty text, on which Hover
    // closes the balloon.
    const auto hintOf = [index](const auto& columns, TviewerPropType kind) {
        if (index < 0 || index >= columns.Count())
            return QString();
        const auto& column = columns.Items(index);
        // OnGetAdditionalPropertyName is a callback that may be unset, hence the test before the
        // call. It is asked for columns with a userDefinedIndex of 0 or more; for the others
        // HeadCellHint gets an empty user name.
        const QString userName = OnGetAdditionalPropertyName && column.userDefinedIndex >= 0
                                     ? OnGetAdditionalPropertyName(kind, column.userDefinedIndex)
                                     : QString();
        return HeadCellHint(column, userName);
    };
    return orderChart ? hintOf(*settings.orderTitleElems, TviewerPropType::ptOrder)
                      : hintOf(*settings.resourceTitleElems, TviewerPropType::ptResource);
}

// Moves the menu's items of the submenu's commands into a submenu at the place of the first;
// nothing when the menu has none of them. The checkable items of an exclusive submenu become
// one radio group.
void GatherIntoSubmenu(QMenu& menu, const TviewerContextSubmenu& submenu) {
    // Items are matched by object name, which BuildMenu sets to the command's id. They are
    // collected in the menu's order, not in that of submenu.ids: from a menu A, B, C, D and the
    // ids D, B comes A, a submenu with B and D, then C.
    QList<QAction*> actions;
    for (QAction* action : menu.actions())
        if (submenu.ids.contains(action->objectName()))
            actions.append(action);
    if (actions.isEmpty())
        return;
    // The submenu is a child of the menu and is deleted with it. Its entry gets an object name of
    // its own, so it can be found by name in the same way as the command items.
    auto* group = new QMenu(Translate(QString::fromUtf8(submenu.caption)), &menu);
    group->menuAction()->setObjectName(submenu.name);
    // The first collected item marks the place, so the submenu has to be inserted while that item
    // is still in the menu, before the loop below takes it out.
    menu.insertMenu(actions.first(), group);
    // A QActionGroup is exclusive by default, which makes its items behave as radio buttons. It
    // belongs to the submenu, and items that cannot be checked stay outside it so that they work
    // as plain commands.
    QActionGroup* choice = submenu.exclusive ? new QActionGroup(group) : nullptr;
    for (QAction* action : actions) {
        // removeAction takes the item off the menu without deleting it. The item remains a child
        // of the menu that created it, so it lives as long as the submenu that now shows it.
        menu.removeAction(action);
        group->addAction(action);
        if (choice && action->isCheckable())
            choice->addAction(action);
    }
}

} // namespace

// The auto-scroll's view of the frame a bar is dragged in; the mouse's y is the one the last
// drag move reported.
class TviewerBoard::AutoScrollView final : public TviewerAutoScrollView {
public:
    // The values are read from the frame at the moment of asking, so a released mouse or a changed
    // scroll range is seen at once. Until the first drag there is no frame; then the mouse counts
    // as not held, the sizes and positions are 0, and setting a position does nothing.
    bool MouseHeld() const override { return frame && frame->Controller().MousePressed; }
    int MouseY() const override { return mouseY; }
    int ChartHeight() const override { return frame ? frame->PaintMain()->height() : 0; }
    int ScrollPosition() const override { return frame ? frame->ScrollMainVert()->value() : 0; }
    int ScrollMaximum() const override { return frame ? frame->ScrollMainVert()->maximum() : 0; }
    void SetScrollPosition(int position) override {
        if (frame)
            frame->ScrollMainVert()->setValue(position);
    }

    // Not owned. DragMove sets it, and it keeps pointing to the last frame a bar was dragged in,
    // so that frame has to stay alive while the auto-scroll can run.
    Tviewer_Anzeige_generic* frame = nullptr;
    int mouseY = 0;
};

// customerOrders_ is built on *allInfos_ and autoScroll_ on *autoScrollView_. Members are
// initialised in the order of their declaration in the class, not in the order written here, so
// the class has to declare the one used ahead of its user.
TviewerBoard::TviewerBoard(TviewerCommandRegistry& registry, TviewerCommandRunner& runner,
                           const TConfig& config, const QList<Tviewer_Anzeige_generic*>& frames,
                           QWidget* window)
    : registry_(registry), runner_(runner), config_(config), frames_(frames), window_(window),
      allInfos_(std::make_unique<Tviewer_AllInfos>(window)),
      customerOrders_(std::make_unique<Tviewer_ListCustomorders>(config, *allInfos_, window)),
      byProducts_(std::make_unique<Tviewer_listByProducts>(window)),
      valueDialogs_(std::make_unique<TviewerValueDialogWindows>(window)),
      dataDialogs_(std::make_unique<TviewerDataDialogWindows>(config, window)),
      removalWindows_(std::make_unique<TviewerRemovalWindows>(config, window)),
      titleClick_([this](int line) {
          // The callback gets the line that was clicked, while the mouse may have moved to another
          // one in the meantime. Setting currLineIndex back makes the controller's TitleClick act
          // on the clicked line.
          if (!titleClickFrame_)
              return;
          TviewerViewController& c = titleClickFrame_->Controller();
          c.currLineIndex = line;
          c.TitleClick();
      }),
      autoScrollView_(std::make_unique<AutoScrollView>()),
      autoScroll_(std::make_unique<TviewerAutoScroll>(*autoScrollView_)) {
    // Each of the three calls returns what was bound before, and the destructor binds that again.
    // Two boards therefore have to go in the reverse order of their creation; otherwise the later
    // one would bind windows that the earlier one has already deleted.
    previousValueDialogs_ = SetValueDialogs(valueDialogs_.get());
    previousDataDialogs_ = BindDataDialogs(dataDialogs_.get());
    previousRemovalChooser_ = BindRemovalChooser(removalWindows_.get());
    allInfos_->debugMode = config.debugMode;
    allInfos_->settings.propertyFormat = TviewerPropertyFormat::ForScreen(config);
    // The registered functions hold a pointer to this board, so none of these commands may be run
    // once the board is gone.
    RegisterCommands(registry);
    RegisterListCommands(registry);
    RegisterMenus();
    // The frames are connected last, when commands, menus and windows are ready, so no mouse event
    // reaches a half-built board.
    for (Tviewer_Anzeige_generic* frame : frames_)
        frame->SetMouseHandler(this);
}

TviewerBoard::~TviewerBoard() {
    // No hint pending for views that are going.
    CloseBalloonHint(true);
    // The frames have to be alive still at this point. Without the reset they would pass their
    // next mouse event to a deleted board.
    for (Tviewer_Anzeige_generic* frame : frames_)
        frame->SetMouseHandler(nullptr);
    // The body of a destructor runs before the members are destroyed, so the earlier bindings are
    // back in place before the board's own dialog windows are deleted.
    SetValueDialogs(previousValueDialogs_);
    BindDataDialogs(previousDataDialogs_);
    BindRemovalChooser(previousRemovalChooser_);
}

// The conditions and actions here hold no line or operation; they look it up from the stored click
// each time. One registration thus serves all frames. The action repeats the test of its
// condition, because the line may have gone since the menu was built.
void TviewerBoard::RegisterCommands(TviewerCommandRegistry& registry) {
    const auto hasOperation = [this] { return PopupOperation() != nullptr; };
    const auto hasLine = [this] { return PopupLine() != nullptr; };
    registry.Register({.id = "MenuItemAllInfoAG",
                       .caption = TranslateLater("Alle Informationen zum Arbeitsgang anzeigen"),
                       .enabled = hasOperation,
                       .run = [this] {
                           if (TviewerDataAG* ag = PopupOperation())
                               ShowOperationInfo(*ag);
                       }});
    // The information window of the line under the menu, for a line showing what `shows` finds.
    const auto registerLineInfo = [this, &registry](const char* id, const char* caption,
                                                    auto shows) {
        // shows is one of the lookup functions from the top of the file, whose pointer result
        // counts as true when the line has such an object. ShowLineInfo then works out for itself
        // which object to present.
        registry.Register({.id = id,
                           .caption = caption,
                           .enabled = [this, shows] { return PopupLine() && shows(*PopupLine()); },
                           .run =
                               [this] {
                                   if (TviewerChartLine* line = PopupLine())
                                       ShowLineInfo(*line);
                               }});
    };
    registerLineInfo("MenuItemAllInfoOrder",
                     TranslateLater("Alle Informationen zum Auftrag anzeigen"), ProcessOf);
    registerLineInfo("MenuItemAllInfoRes",
                     TranslateLater("Alle Informationen zur Ressource anzeigen"), ResourceOf);
    registerLineInfo("MenuItemAllInfoCustomerOrder",
                     TranslateLater("Alle Informationen zum Kundenauftrag anzeigen"),
                     CustomerOrderOf);
    registry.Register({.id = "MenuItemKuppelAGInfo",
                       .caption = TranslateLater("Informationen zu Kuppel-AG anzeigen"),
                       .enabled =
                           [this] {
                               // An operation may have no list of coupled operations at all or an
                               // empty one; the command is disabled in both cases, so the window
                               // does not open without rows.
                               const TviewerDataAG* ag = PopupOperation();
                               return ag && ag->KuppelAGlist() && ag->KuppelAGlist()->Count() > 0;
                           },
                       .run =
                           [this] {
                               if (TviewerDataAG* ag = PopupOperation())
                                   Tviewer_listKuppelAG(*ag, config_, *allInfos_, window_).exec();
                           }});
    // "heute" of the customer orders' menu goes to today in the sub-order frame.
    for (const char* id : {"heute1", "heute4"})
        registry.Register(
            {.id = id, .caption = TranslateLater("heute"), .run = [this] { GoToNow(); }});
    // The priority chart's information panel, shown or hidden from its titles' menu.
    registry.Register({.id = "MenuItemPrioShowInfo",
                       .caption = TranslateLater("Info-Bereich anzeigen"),
                       .enabled = [this] { return popupFrame_ != nullptr; },
                       .checked = [this] { return popupFrame_ && popupFrame_->InfoAreaVisible(); },
                       .run =
                           [this] {
                               if (popupFrame_)
                                   popupFrame_->ShowInfoArea(!popupFrame_->InfoAreaVisible());
                           }});
    registry.Register({.id = "Liefertermin1",
                       .caption = TranslateLater("Liefertermin"),
                       .enabled = [this] { return PopupLine() && CustomerOrderOf(*PopupLine()); },
                       .run = [this] { GoToDeliveryDate(); }});
    const auto nonOrderLine = [this] {
        return PopupLine() && !NonOrderLineProcesses(*PopupLine()).isEmpty();
    };
    registry.Register({.id = "MenuItemNonOrderGoToFirst",
                       .caption = TranslateLater("Erster Prozess"),
                       .enabled = nonOrderLine,
                       .run = [this] { GoToLineProcess(true); }});
    registry.Register({.id = "MenuItemNonOrderGoToLast",
                       .caption = TranslateLater("Letzter Prozess"),
                       .enabled = nonOrderLine,
                       .run = [this] { GoToLineProcess(false); }});
    registry.Register({.id = "Datumeingeben1",
                       .caption = TranslateLater("Datum eingeben"),
                       .run = [this] { GoToEnteredDate(); }});
    // The go-to commands of the line under the menu (order title "1", resource title "2").
    const struct {
        // The order title and the resource title use separate ids for the same actions, so an id
        // can be placed in one menu without the other. The member pointer lets the loop below
        // register the whole table in one way.
        const char* id;
        const char* caption;
        void (TviewerBoard::*goTo)(bool);
        bool forward; // the first bar or the next one; else the last or the previous one
    } lineGoTos[] = {
        {"ErsterArbeitsgang1", TranslateLater("Erster Arbeitsgang"), &TviewerBoard::GoToLineEnd,
         true},
        {"LetzterArbeitsgang1", TranslateLater("Letzter Arbeitsgang"), &TviewerBoard::GoToLineEnd,
         false},
        {"ErsterArbeitsgang2", TranslateLater("Erster Arbeitsgang"), &TviewerBoard::GoToLineEnd,
         true},
        {"LetzterArbeitsgang2", TranslateLater("Letzter Arbeitsgang"), &TviewerBoard::GoToLineEnd,
         false},
        {"MenuItemResNextWP", TranslateLater("Nächster Arbeitsgang"), &TviewerBoard::GoToNeighbour,
         true},
        {"MenuItemResPrevWP", TranslateLater("Voriger Arbeitsgang"), &TviewerBoard::GoToNeighbour,
         false},
        {"MenuItemOrderNextWP", TranslateLater("Nächster Arbeitsgang"),
         &TviewerBoard::GoToNeighbour, true},
        {"MenuItemOrderPrevWP", TranslateLater("Voriger Arbeitsgang"), &TviewerBoard::GoToNeighbour,
         false},
    };
    for (const auto& entry : lineGoTos) {
        // The table is a local variable, while the registered function lives on in the registry.
        // The fields are copied so that the function does not refer to an entry that is gone once
        // this method returns.
        const auto goTo = entry.goTo;
        const bool forward = entry.forward;
        registry.Register({.id = entry.id,
                           .caption = entry.caption,
                           .enabled = hasLine,
                           .run = [this, goTo, forward] { (this->*goTo)(forward); }});
    }
}

void TviewerBoard::RegisterListCommands(TviewerCommandRegistry& registry) {
    // One id belongs to the bar menu of the order view and the other to that of the resource view.
    // Both act on the operation of the clicked bar, so they share condition and action.
    for (const char* id :
         {"MenuItemOrderShowAGRequirementStatus", "MenuItemResAGShowRequirementStatus"})
        registry.Register(
            {.id = id,
             .caption = TranslateLater("Lagerverfügbarkeit anzeigen"),
             .enabled = [this] { return PopupOperation() != nullptr; },
             .run =
                 [this] {
                     if (TviewerDataAG* ag = PopupOperation())
                         Tviewer_ListRequirementOnStockStatus(*ag, config_, window_).exec();
                 }});
    // PopupLine also finds a line after a click in the chart area, so the area is tested here to
    // tie these commands to the title. The registered functions capture this lambda by value,
    // which keeps it usable after the method has returned.
    const auto titleProcess = [this]() -> TviewerDataProzessKeinAG* {
        const TviewerChartLine* line = popupArea_ == TArea::title ? PopupLine() : nullptr;
        return line ? ProcessOf(*line) : nullptr;
    };
    const auto titleOrder = [titleProcess]() -> TviewerDataAuftrag* {
        TviewerDataProzessKeinAG* process = titleProcess();
        return process ? process->AsProductionOrder() : nullptr;
    };
    registry.Register({.id = "MenuItemOrderCustomerOrders",
                       .caption = TranslateLater("Zugehörige Kundenaufträge"),
                       .enabled =
                           [titleProcess] {
                               const TviewerDataProzessKeinAG* process = titleProcess();
                               return process &&
                                      !process->CreateDirectCustomerOrderList().isEmpty();
                           },
                       .run =
                           [this, titleProcess] {
                               if (const TviewerDataProzessKeinAG* process = titleProcess()) {
                                   // The window is kept by the board and filled anew before it is
                                   // shown; showing it first would display the rows of an earlier
                                   // process. From the menu it opens at the mouse cursor, whereas
                                   // a click on the title box passes the clicked position.
                                   customerOrders_->Fill(*process);
                                   customerOrders_->ShowAt(QCursor::pos());
                               }
                           }});
    registry.Register({.id = "MenuItemOrderByProducts",
                       .caption = TranslateLater("Kuppelprodukte"),
                       .enabled =
                           [titleOrder] {
                               const TviewerDataAuftrag* order = titleOrder();
                               // A process that is no production order has no by-products to
                               // offer, so titleOrder gives nullptr for it and the command is
                               // disabled, just as for an order whose list is empty.
                               return order && !order->OrderSeldom().Kuppelprodukte.isEmpty();
                           },
                       .run =
                           [this, titleOrder] {
                               if (const TviewerDataAuftrag* order = titleOrder()) {
                                   byProducts_->Fill(*order);
                                   byProducts_->ShowAt(QCursor::pos());
                               }
                           }});
}

// The order of the ids is the order in the menu, and the same id may stand in several menus.
// Caption, state and action come from the registry by id, so a new entry needs a registration
// under exactly the same id.
void TviewerBoard::RegisterMenus() {
    using T = TviewerMenuTarget;
    const auto add = [this](T target, std::initializer_list<const char*> ids) {
        for (const char* id : ids)
            menus_.Add(target, QString::fromLatin1(id));
    };
    const char* sep = TviewerContextMenus::separator;
    add(T::resourceBar, {"MenuItemAllInfoAG", "MenuItemAllInfoRes", "MenuItemKuppelAGInfo",
                         "MenuItemResAGShowRequirementStatus", sep, "heute1", "Datumeingeben1"});
    add(T::resourceTitle,
        {"MenuItemAllInfoRes", sep, "heute1", "Datumeingeben1", "ErsterArbeitsgang2",
         "LetzterArbeitsgang2", "MenuItemResNextWP", "MenuItemResPrevWP"});
    add(T::resourceEmpty, {"heute1", "Datumeingeben1"});
    add(T::orderBar, {"MenuItemAllInfoAG", "MenuItemAllInfoOrder", "MenuItemKuppelAGInfo",
                      "MenuItemOrderShowAGRequirementStatus", sep, "heute1", "Datumeingeben1"});
    add(T::orderTitle,
        {"MenuItemAllInfoOrder", "MenuItemOrderCustomerOrders", "MenuItemOrderByProducts", sep,
         "heute1", "Datumeingeben1", "ErsterArbeitsgang1", "LetzterArbeitsgang1",
         "MenuItemOrderNextWP", "MenuItemOrderPrevWP", "MenuItemNonOrderGoToFirst",
         "MenuItemNonOrderGoToLast"});
    add(T::orderEmpty, {"MenuItemAllInfoOrder", sep, "heute1", "Datumeingeben1"});
    add(T::priorityTitle, {"MenuItemPrioShowInfo"});
    add(T::customerOrder,
        {"MenuItemAllInfoCustomerOrder", sep, "heute4", "Datumeingeben1", "Liefertermin1"});
}

// These menus come in addition to the one from TargetOf. Both sources can apply at once: a title
// click in a priority chart with a title menu of its own gives priorityTitle first and the frame's
// own target second. For a priority chart, an area other than the title counts as its chart.
QList<TviewerMenuTarget> TviewerBoard::OwnTargetsOf(Tviewer_Anzeige_generic& frame,
                                                    TArea area) const {
    QList<TviewerMenuTarget> targets;
    if (dynamic_cast<const TviewerChartPrio*>(frame.Chart()))
        targets.append(area == TArea::title ? TviewerMenuTarget::priorityTitle
                                            : TviewerMenuTarget::priorityChart);
    if (const auto own = frameTitleMenus_.find(&frame);
        area == TArea::title && own != frameTitleMenus_.end())
        targets.append(*own);
    return targets;
}

TviewerMenuTarget TviewerBoard::TargetOf(Tviewer_Anzeige_generic& frame, TArea area) const {
    // A customer order is no production order: its chart has a menu of its own, wherever the
    // click.
    if (dynamic_cast<const TviewerChartCustomerorder*>(frame.Chart()))
        return TviewerMenuTarget::customerOrder;
    // The title is decided before a bar is looked up, so a bar index left in the controller cannot
    // turn a title click into a bar menu.
    const bool orders = frame.Chart()->IsOrderChart();
    if (area == TArea::title)
        return orders ? TviewerMenuTarget::orderTitle : TviewerMenuTarget::resourceTitle;
    const TviewerViewController& c = frame.Controller();
    // The controller's popup indexes have to describe the click already. If the line or the bar
    // cannot be found, the click counts as one on an empty spot, and the matching menu for empty
    // spots is used.
    const TviewerChartLine* line = LineAt(c.showChart, c.popupLineIndex);
    const bool onBar = line && line->ShownAG(c.popupAGindex);
    if (orders)
        return onBar ? TviewerMenuTarget::orderBar : TviewerMenuTarget::orderEmpty;
    return onBar ? TviewerMenuTarget::resourceBar : TviewerMenuTarget::resourceEmpty;
}

// The rights come from the most specific object under the click. A bar uses those of its
// operation, a resource's title or an empty spot in its line those of the resource, and an order
// line those of its production order. Where nothing matches, the result is the right to read, so a
// new kind of line gets no change rights until it is handled here.
TviewerUserRights TviewerBoard::RightsOf(Tviewer_Anzeige_generic& frame, TArea area) const {
    const TviewerViewController& c = frame.Controller();
    const TviewerChartLine* line = LineAt(c.showChart, c.popupLineIndex);
    if (!line)
        return TviewerUserRights::vurRead;
    if (area == TArea::chart)
        if (const TviewerChartAG* bar = line->ShownAG(c.popupAGindex); bar && bar->origAG)
            return bar->origAG->userRights;
    if (const TviewerDataRessource* resource = ResourceOf(*line))
        return resource->userRights;
    if (const TviewerDataProzessKeinAG* process = ProcessOf(*line)) {
        if (const TviewerDataAuftrag* order = process->AsProductionOrder())
            return order->userRights;
        // A customer-order line carries no rights of its own: the planner may change it.
        if (process->IsCustomerOrderLine())
            return TviewerUserRights::vurWrite;
    }
    return TviewerUserRights::vurRead;
}

std::unique_ptr<QMenu> TviewerBoard::BuildMenu(Tviewer_Anzeige_generic& frame, TArea area) {
    // Frame and area have to be stored before the items are built, because BuildContextMenu asks
    // for the commands' state and they find their line through these two members. They stay set
    // after the menu has closed, so that a chosen command still has its target.
    popupFrame_ = &frame;
    popupArea_ = area;
    if (popupFrameChanged)
        popupFrameChanged(&frame);
    auto menu = std::make_unique<QMenu>(window_);
    const TviewerMenuTarget target = TargetOf(frame, area);
    const TviewerUserRights rights = RightsOf(frame, area);
    QList<TviewerMenuItem> items =
        BuildContextMenu(menus_, target, registry_, runner_, rights, ErpName(config_.ERPtype));
    // Further menus are appended below the standard one. A default TviewerMenuItem is a separator,
    // and it is added only between two non-empty parts: three items and one own item give five
    // entries, while an empty standard menu gives just the own item.
    for (const TviewerMenuTarget ownTarget : OwnTargetsOf(frame, area)) {
        const QList<TviewerMenuItem> own = BuildContextMenu(menus_, ownTarget, registry_, runner_,
                                                            rights, ErpName(config_.ERPtype));
        if (!items.isEmpty() && !own.isEmpty())
            items.append(TviewerMenuItem{});
        items.append(own);
    }
    for (const TviewerMenuItem& item : items) {
        if (item.IsSeparator()) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(item.caption);
        // The command's id serves as the object name, by which GatherIntoSubmenu finds the item
        // later.
        action->setObjectName(item.commandId);
        action->setEnabled(item.enabled);
        action->setCheckable(item.checkable);
        action->setChecked(item.checked);
        // item belongs to the local list, which is gone by the time the user picks an entry, so
        // the connection keeps a copy of the id. The command goes through the runner and not
        // straight to its registered function.
        const QString id = item.commandId;
        // The action itself is the context: a menu that lets an action go (into a submenu made
        // by a menu-built handler) cuts every connection of the action to that menu.
        QObject::connect(action, &QAction::triggered, action, [this, id] { runner_.Run(id); });
    }
    // The submenus are formed before the handlers run, so a handler gets the menu with its groups
    // in place, and what it adds itself is not gathered any more.
    for (const TviewerContextSubmenu& submenu : menus_.Submenus())
        GatherIntoSubmenu(*menu, submenu);
    for (const TMenuBuilt& handler : menuBuilt_)
        handler(*menu, target);
    return menu;
}

// The title head has no context menu, and a frame that takes only hover gets none either. Both
// return before anything is stored, so the target of an earlier menu remains unchanged.
void TviewerBoard::ContextMenu(Tviewer_Anzeige_generic& frame, TArea area, QPoint globalPos) {
    if (area == TArea::titleHead || HoverOnly(frame))
        return;
    CloseBalloonHint(false);
    // popup returns at once while the menu is still open, so the board has to own the menu beyond
    // this call. It is deleted when the next one replaces it. A menu without entries is not
    // opened, but building it has already made this click the commands' target.
    shownMenu_ = BuildMenu(frame, area);
    if (!shownMenu_->isEmpty())
        shownMenu_->popup(globalPos);
}

void TviewerBoard::Hover(Tviewer_Anzeige_generic& frame, TArea area, QPoint pos) {
    const TviewerViewController& c = frame.Controller();
    if (area == TArea::titleHead) {
        // The head cell's text goes into the balloon without a title. It depends on the column
        // alone, so this branch needs no chart line and works for a chart without lines too.
        const QString hint = HeadCellText(config_, frame.Chart()->IsOrderChart(), c.currTitleIndex);
        if (hint.isEmpty())
            CloseBalloonHint(false);
        else
            ShowBalloonHintAt(pos.x(), pos.y(), QString(), frame.PaintTitleHead(), hint);
        return;
    }
    const TviewerChartLine* line = LineAt(c.showChart, c.currLineIndex);
    const bool orderView = frame.Chart()->IsOrderChart();
    const TviewerHintSettings settings = HintSettings(config_, orderView);
    std::optional<TviewerHint> hint;
    // pos is relative to the visible widget, and adding the scroll positions gives the place in
    // the whole chart. At pos (50, 20) with the chart scrolled by 300 and 100, it is (350, 120).
    const QPoint chartPos = pos + QPoint(c.horiz.position, c.vert.position);
    if (line && area == TArea::chart) {
        // In an analysis chart a spot beside the columns ends without a hint and is not passed on
        // to EmptySpotHint. In the other charts a bar goes before the empty spot, and a bar
        // without an operation is treated like an empty spot.
        if (const auto* analyse = dynamic_cast<const TviewerChartAnalyse*>(frame.Chart()))
            hint = AnalyseColumnHintAt(*analyse, *line, chartPos);
        else if (const TviewerChartAG* bar = line->ShownAG(c.currAGIndex); bar && bar->origAG)
            hint = OperationBarHint(*bar->origAG, ResourceOf(*line), c.currMouseDate, settings);
        else
            hint = EmptySpotHint(*line, chartPos, c.currMouseDate, settings);
    } else if (line) {
        // The title scrolls separately from the chart, so its x is corrected by TitleScrollX and
        // not by the chart's horizontal position.
        if (const TviewerDataRessource* resource = ResourceOf(*line))
            hint = ResourceTitleHint(*resource, settings);
        else if (const auto* orderLine = dynamic_cast<const TviewerChartLineOrder*>(line))
            hint = OrderTitleHint(*orderLine, pos.x() + c.TitleScrollX(), settings);
    }
    // Moving on to a spot without a hint has to close the balloon, or that of the previous spot
    // would remain.
    if (!hint) {
        CloseBalloonHint(false);
        return;
    }
    // The balloon takes the unscrolled position, which is relative to the widget under the mouse.
    // The control therefore has to be the one that belongs to the area.
    QWidget* control = area == TArea::chart ? frame.PaintMain() : frame.PaintTitle();
    ShowBalloonHintAt(pos.x(), pos.y(), hint->title, control, hint->text);
}

void TviewerBoard::DoubleClick(Tviewer_Anzeige_generic& frame, TArea area) {
    if (area == TArea::titleHead || HoverOnly(frame))
        return;
    CloseBalloonHint(true);
    // For a frame with deferred title clicks, the double click is reported to the object that
    // holds the pending single click. This comes before the test for a line, so it also happens
    // when there is no line under the mouse.
    if (area == TArea::title && deferredTitleFrames_.contains(&frame))
        titleClick_.DoubleClick();
    const TviewerViewController& c = frame.Controller();
    const TviewerChartLine* line = LineAt(c.showChart, c.currLineIndex);
    if (!line)
        return;
    if (area == TArea::chart) {
        // A bar without an operation counts as no bar. Such a double click goes to the capacity
        // jump, which exists only after JumpFromCapacityAnalysis has been called; until then
        // nothing happens.
        if (const TviewerChartAG* bar = line->ShownAG(c.currAGIndex); bar && bar->origAG)
            ShowOperationInfo(*bar->origAG);
        else if (capacityJump_)
            capacityJump_->DoubleClick(frame, *line);
        return;
    }
    // The callback may be unset. When it returns true it has dealt with the double click, and the
    // information window stays closed.
    if (titleDoubleClicked && titleDoubleClicked(frame, *line))
        return;
    ShowLineInfo(*line);
}

void TviewerBoard::DragMove(Tviewer_Anzeige_generic& frame, QPoint pos) {
    // Within 20 pixels of the bottom or 15 of the top the view scrolls while the bar is held.
    autoScrollView_->frame = &frame;
    // The auto-scroll reads frame and mouse position through this view, so both are updated on
    // each move, before it is started or stopped.
    autoScrollView_->mouseY = pos.y();
    const int height = frame.PaintMain()->height();
    const QScrollBar& bar = *frame.ScrollMainVert();
    // In a chart 600 pixels high the lower zone begins at y 580. A position beyond the edge, such
    // as 610 below or -5 above, belongs to the zone as well. A view already at its end in that
    // direction does not start to scroll.
    const bool nearBottom = pos.y() >= height - 20 && bar.value() < bar.maximum();
    const bool nearTop = pos.y() <= autoScrollZone && bar.value() > 0;
    if (nearBottom || nearTop)
        autoScroll_->StartAutoScroll();
    else
        autoScroll_->Stop();
}

// A frame has one such target; setting another replaces it. Its entries are appended to the usual
// title menu and do not take its place.
void TviewerBoard::SetFrameTitleMenu(Tviewer_Anzeige_generic& frame, TviewerMenuTarget target) {
    frameTitleMenus_.insert(&frame, target);
}

// Hover does not ask for this restriction, so the frame keeps its hints, while ContextMenu and
// DoubleClick leave at once.
void TviewerBoard::TakeOnlyHover(Tviewer_Anzeige_generic& frame) {
    hoverOnlyFrames_.append(&frame);
}

void TviewerBoard::DeferTitleClicks(Tviewer_Anzeige_generic& frame) {
    deferredTitleFrames_.append(&frame);
}

// The result tells the frame whether the board has taken the click. An order title's boxes are
// tried first and open their list without delay, even in a frame whose title clicks are deferred.
bool TviewerBoard::TitleClick(Tviewer_Anzeige_generic& frame, QPoint pos) {
    const TviewerViewController& c = frame.Controller();
    if (const auto* line =
            dynamic_cast<const TviewerChartLineOrder*>(LineAt(c.showChart, c.currLineIndex)))
        if (OpenTitleList(*line, line->TitleSpotAt(pos.x() + c.TitleScrollX()),
                          frame.PaintTitle()->mapToGlobal(pos)))
            return true;
    if (!deferredTitleFrames_.contains(&frame))
        return false;
    // The delayed callback finds its frame through this member, so it has to be set before the
    // click is handed over. The board has one such member for all frames, and the latest click
    // decides.
    titleClickFrame_ = &frame;
    // The wait is half the system's double-click interval: at 400 ms the click is held for 200 ms.
    titleClick_.Click(frame.Controller().currLineIndex,
                      QGuiApplication::styleHints()->mouseDoubleClickInterval() / 2);
    return true;
}

bool TviewerBoard::OpenTitleList(const TviewerChartLineOrder& line, TviewerOrderTitleSpot spot,
                                 QPoint globalPos) {
    const TviewerDataProzessKeinAG* process = line.OrigProc();
    if (!process)
        return false;
    // The customer list opens for an order line with a process even if it turns out to have no
    // rows. The by-products further down need more: the setting, a production order and at least
    // one by-product.
    if (spot == TviewerOrderTitleSpot::customer) {
        customerOrders_->Fill(*process);
        customerOrders_->ShowAt(globalPos);
        return true;
    }
    const TviewerDataAuftrag* order = process->AsProductionOrder();
    if (spot != TviewerOrderTitleSpot::article || !config_.orderByProductsEnableList || !order ||
        order->OrderSeldom().Kuppelprodukte.isEmpty())
        return false;
    byProducts_->Fill(*order);
    byProducts_->ShowAt(globalPos);
    return true;
}

// The line is looked up by index at each call and not kept as a pointer. When the chart has fewer
// lines than at the time of the click, the result is nullptr instead of a pointer to a line that
// is gone. It is also nullptr before the first menu has been built.
TviewerChartLine* TviewerBoard::PopupLine() const {
    if (!popupFrame_)
        return nullptr;
    const TviewerViewController& c = popupFrame_->Controller();
    return LineAt(c.showChart, c.popupLineIndex);
}

TviewerDataAG* TviewerBoard::PopupOperation() const {
    const TviewerChartLine* line = PopupLine();
    // After a title click the controller may still hold a bar index, so the area has to be the
    // chart for an operation to count. A line that was found also proves that popupFrame_ is set,
    // which the access below relies on.
    if (!line || popupArea_ != TArea::chart)
        return nullptr;
    const TviewerChartAG* bar = line->ShownAG(popupFrame_->Controller().popupAGindex);
    return bar ? bar->origAG : nullptr;
}

void TviewerBoard::ShowOperationInfo(TviewerDataAG& ag) {
    allInfos_->AddAGOrderResToAllInfos(ag);
    allInfos_->exec();
}

// The resource is tried before the process. A line with neither returns before exec, so the window
// does not open with the content of an earlier call.
void TviewerBoard::ShowLineInfo(const TviewerChartLine& line) {
    if (TviewerDataRessource* resource = ResourceOf(line))
        allInfos_->AddResToAllInfos(*resource);
    else if (TviewerDataProzessKeinAG* process = ProcessOf(line))
        allInfos_->AddOrderToAllInfos(*process);
    else
        return;
    allInfos_->exec();
}

// This replaces the settings as a whole, including the property format the constructor had set, so
// the format is passed in again.
void TviewerBoard::UsePropertySettings(const TviewerConfigProperties& properties) {
    allInfos_->settings = AllInfoSettings(properties, TviewerPropertyFormat::ForScreen(config_));
}

void TviewerBoard::JumpFromCapacityAnalysis(TviewerCapacityJumpContext context) {
    capacityJump_ = std::make_unique<TviewerCapacityJump>(std::move(context));
}

void TviewerBoard::HandleResourceClicks(TviewerResourceClicksContext context) {
    resourceClicks_ = std::make_unique<TviewerResourceClicks>(std::move(context), config_);
}

// Presses and releases are passed on only after HandleResourceClicks has supplied its context;
// before that they are ignored here.
void TviewerBoard::LeftPressed(Tviewer_Anzeige_generic& frame) {
    if (resourceClicks_)
        resourceClicks_->Pressed(frame);
}

void TviewerBoard::LeftReleased(Tviewer_Anzeige_generic& frame) {
    if (resourceClicks_)
        resourceClicks_->Released(frame);
}

void TviewerBoard::SetGoToFrame(Tviewer_Anzeige_generic& from, Tviewer_Anzeige_generic& to) {
    goToFrames_.insert(&from, &to);
}

// Without a stored frame, or with a time of 0 or less, the view stays where it is, so callers may
// pass a date that is not set. The second argument of value() is the fallback: a frame without an
// entry moves itself. There is one lookup and no chain: with A sent to B and B sent to C, a jump
// from A moves B.
void TviewerBoard::GoTo(TDateTime time, TAlignment align) {
    if (popupFrame_ && time > 0)
        goToFrames_.value(popupFrame_, popupFrame_)->GoToTime(time, TimeAlignOf(align));
}

void TviewerBoard::GoToNow() {
    GoTo(Now(), config_.AlignGoto);
}

void TviewerBoard::GoToEnteredDate() {
    // The preset is kept in a variable because it is compared with the result. A second call of
    // Now() would give a later time, and a cancelled dialog would look like an entered date.
    // Confirming the preset unchanged does not move the view either.
    const TDateTime preset = Now();
    const TDateTime entered = ValueDialogs().EditDateTimeValue(
        Translate(QStringLiteral("Zu Datum gehen")),
        Translate(
            QStringLiteral("Geben Sie Datum und Uhrzeit an, zu denen die Anzeige springen soll.")),
        preset, false);
    // The dialog gives its preset back when it was cancelled.
    if (entered != preset)
        GoTo(entered, config_.AlignGoto);
}

void TviewerBoard::GoToLineEnd(bool first) {
    const TviewerChartLine* line = PopupLine();
    if (!line)
        return;
    // A resource line uses the times stored at the resource instead of going through its bars. If
    // the time is 0, GoTo ignores it.
    if (const TviewerDataRessource* resource = ResourceOf(*line)) {
        GoTo(first ? resource->fruehesterStart : resource->spaetestesEnde, config_.AlignGoto);
        return;
    }
    // The bars need not be sorted by time, so all of them are compared: the first by start, the
    // last by end. With bars from 8 to 10, 9 to 15 and 11 to 12 the results are 8 and 15, although
    // the bar ending at 15 is not the last to start. An empty optional means that no bar had an
    // operation.
    std::optional<TDateTime> target;
    for (int i = 0; const TviewerChartAG* bar = line->ShownAG(i); ++i) {
        if (!bar->origAG)
            continue;
        const TDateTime time = first ? bar->origAG->StartIst : bar->origAG->resultEndTime;
        if (!target || (first ? time < *target : time > *target))
            target = time;
    }
    if (target)
        GoTo(*target, config_.AlignGoto);
}

// The processes are gathered again from the line under the menu, and if ProcessLineTime finds no
// time among them the view stays. The jump centres the time whatever alignment is configured.
void TviewerBoard::GoToLineProcess(bool first) {
    if (const TviewerChartLine* line = PopupLine())
        if (const auto time = ProcessLineTime(NonOrderLineProcesses(*line), first))
            GoTo(*time, TAlignment::taCenter);
}

void TviewerBoard::GoToDeliveryDate() {
    if (const TviewerChartLine* line = PopupLine())
        if (const TviewerDataKundenAuftrag* customerOrder = CustomerOrderOf(*line))
            GoTo(customerOrder->Liefertermin, config_.AlignGoto);
}

void TviewerBoard::GoToNeighbour(bool next) {
    const TviewerChartLine* line = PopupLine();
    if (!line)
        return;
    const TviewerViewController& c = popupFrame_->Controller();
    // The reference is shifted by 10 pixels in the direction of the search: from x 400 it becomes
    // 410 for the next and 390 for the previous operation. A bar that an earlier jump has put at
    // the reference is thus passed over and not found again.
    const int x = GoToReferenceX(config_.AlignGoto, c.horiz.position, c.ViewSize().width()) +
                  (next ? 10 : -10);
    const TDateTime reference = c.showChart->XToDateTime(x);
    // The starts are collected in the order of the bars, and bars without an operation are
    // skipped. If NeighbourStart finds none on the wanted side, or the list is empty, the view
    // does not move.
    QList<TDateTime> starts;
    for (int i = 0; const TviewerChartAG* bar = line->ShownAG(i); ++i)
        if (bar->origAG)
            starts.append(bar->origAG->StartIst);
    if (const auto start = NeighbourStart(starts, reference, next))
        GoTo(*start, config_.AlignGoto);
}
