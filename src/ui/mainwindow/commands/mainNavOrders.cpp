/*
 * Carries out the NAV order commands for the main window: asking for a new order, waiting for NAV
 * to plan it, showing the result and importing again. The commands reach it as their host; it
 * works on the shared plan data and hands whatever concerns the window to the functions in its
 * context. Access to NAV is looked up anew for each request, and a session without it ends the
 * request with an exception.
 */
#include "ui/mainwindow/commands/mainNavOrders.h"

#include "data/data.h"
#include "foundation/settings/config.h"
#include "session/erpDatabasePaths.h"
#include "session/external/popupObjects.h"
#include "session/loading/centralLoader.h"
#include "session/loading/importType.h"
#include "ui/board/board.h"
#include "ui/dialogs/navCreateOrder.h"

#include <QWidget>

namespace {

// The paths to NAV; a session without them refuses the request.
TviewerERPDatabasePaths& NavPaths(TviewerERPDatabasePaths* paths) {
    // Turns a null pointer into an EViewerError carrying the text for the user, so callers can use
    // the reference without a test of their own.
    if (!paths)
        throw EViewerError(NavRequestsUnavailableText());
    return *paths;
}

} // namespace

TviewerMainNavOrders::TviewerMainNavOrders(TviewerData& data, const TConfig& config,
                                           const TviewerPopupObjects& popup,
                                           TviewerMainNavOrdersContext context)
    : data_(data), config_(config), popup_(popup), context_(std::move(context)) {}

TviewerMainNavOrders::~TviewerMainNavOrders() = default;

// The commands are registered before their ids go into the order title's menu, where they are
// entered with the write right.
void TviewerMainNavOrders::Wire(TviewerCommandRegistry& registry, TviewerBoard& board) {
    RegisterNavOrderCommands(registry, *this);
    board.contextMenus().AddSeparator(TviewerMenuTarget::orderTitle);
    for (const char* id : {navChangeAmountId, erpOrderReimportId})
        board.contextMenus().Add(TviewerMenuTarget::orderTitle, QString::fromLatin1(id),
                                 TviewerMenuRight::write);
}

TviewerData& TviewerMainNavOrders::Data() {
    return data_;
}

const TConfig& TviewerMainNavOrders::Config() {
    return config_;
}

TviewerERPDatabasePaths* TviewerMainNavOrders::ERPPaths() {
    return context_.erpPaths();
}

TviewerDataProzess* TviewerMainNavOrders::PopupLineProcess() const {
    return popup_.PopupLineProcess();
}

bool TviewerMainNavOrders::AskNewNavOrder(TviewerNavNewOrderRequest& request) {
    // The dialog gets a function for the record heads, so NAV is asked only when the dialog calls
    // it, and missing paths raise their error at that point.
    Tviewer_NavisionCreateOrder dialog(
        *Data().Artikel, Config().navisionInteractiveMode == TviewerNAVinteractiveMode::vniMSMQ,
        [this](TviewerNavRecordHeadKind kind) {
            return NavPaths(ERPPaths()).NavRecordHeads(Data(), Config(), kind);
        },
        context_.parent);
    return dialog.Ask(request);
}

void TviewerMainNavOrders::OpenNavNewOrderForm(const QString& form) {
    context_.openNavForm(form);
}

bool TviewerMainNavOrders::WaitForNavPlanning() {
    // The window supplies the cancelled function and the lambda passes it on, which lets the wait
    // in NAV access learn that the planner has given up.
    Tviewer_navisionWaitForQueue window(
        [this](const std::function<bool()>& cancelled) {
            return NavPaths(ERPPaths()).WaitForNavPlanning(Config(), cancelled);
        },
        context_.parent);
    const bool planned = window.WaitForNewPlanning();
    // The parent may be null, in which case there is no window to bring back to the front.
    if (context_.parent)
        context_.parent->activateWindow();
    return planned;
}

void TviewerMainNavOrders::ShowNewOrders(const QList<TviewerDataAuftrag*>& orders) {
    // The queued operations are created before the views are told of the new orders, so what is
    // shown already includes them.
    Data().CreateQueuedAGs(Config());
    context_.showNewOrders(orders);
}

void TviewerMainNavOrders::ReimportFromNav() {
    TviewerOpenDataSetArgs args;
    args.importType = TviewerImportType::vitNavision;
    // With a plan loaded, only the movement data is requested; with no operations, IsEmpty is
    // true, movementOnly becomes false and the import is a full one.
    args.movementOnly = !Data().Arbeitsgaenge->IsEmpty();
    context_.openDataSet(args);
}

void TviewerMainNavOrders::RedrawPopupFrame() {
    context_.refreshViews();
}
