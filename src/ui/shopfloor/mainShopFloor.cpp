#include "ui/shopfloor/mainShopFloor.h"

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "foundation/settings/config.h"
#include "session/board/contextMenus.h"
#include "session/commands.h"
#include "session/mainObjects.h"
#include "ui/menus/commandItems.h"
#include "ui/menus/panelSymbols.h"
#include "ui/shopfloor/messageWindows.h"
#include "ui/shopfloor/shopFloorLights.h"
#include "views/chart/chart.h"
#include "views/resource/chartRessource.h"
#include "views/widgets/Anzeige_generic.h"

#include <QApplication>
#include <QMenu>

namespace {
// The colour mode of started (red) and interrupted (yellow) operations.
constexpr quint8 colorModeStarted = 7;
} // namespace

TviewerMainShopFloor::TviewerMainShopFloor(TviewerMainShopFloorContext context)
    : context_(std::move(context)),
      soundPlayer_(std::make_unique<TviewerExternalSoundPlayer>(context_.objects->processes())) {
    TviewerMainObjects& objects = *context_.objects;
    auto bde = std::make_unique<TviewerBDEconnection>(
        objects.data(), objects.config(), *context_.threads, *this, context_.removeFromAllocation);
    auto mde = std::make_unique<TviewerMDEconnection>(objects.data(), objects.config(),
                                                      *context_.threads, *this);
    bde_ = bde.get();
    mde_ = mde.get();
    objects.BindWorkers(std::move(bde), std::move(mde));
    RegisterShopFloorCommands(*context_.commands, *bde_, *mde_, objects.config(), *this);
    if (context_.contextMenus)
        context_.contextMenus->AddSection(TviewerMenuTarget::resourceBar, {"MenuItemResShowBDE"},
                                          TviewerMenuRight::read);
    const auto run = [this](const QString& id) { context_.runner->Run(id); };
    bdeGroup_ = new TviewerShopFloorLightsGroup(*bde_, run, [this](QPoint at) {
        OpenMenu({"BDEDatenanzeigen1", "BDEDatenlschen1", "-", "PopupBDEexport", "PopupBDEimport"},
                 at);
    });
    mdeGroup_ = new TviewerShopFloorLightsGroup(*mde_, run, [this](QPoint at) {
        OpenMenu({"PopupMDEshow", "PopupMDEdelete", "-", "PopupMDEexport", "PopupMDEimport"}, at);
    });
    // Right-aligned next to each other: each group goes left of the one added before.
    context_.panel->AddRightGroup(mdeGroup_);
    context_.panel->AddRightGroup(bdeGroup_);
    ApplySettings();
}

TviewerMainShopFloor::~TviewerMainShopFloor() {
    context_.objects->BindWorkers(nullptr, nullptr);
}

void TviewerMainShopFloor::ApplySettings() {
    const TConfig& config = context_.objects->config();
    bdeGroup_->setVisible(config.BDEtype != TviewerBDEtype::bdeNone);
    mdeGroup_->setVisible(config.MDEtype != TviewerMDEtype::mdeNone);
    context_.panel->LayoutControls();
}

void TviewerMainShopFloor::ShowLights(TviewerShopFloorKind kind, TviewerShopFloorLights lights) {
    TviewerShopFloorLightsGroup* group = kind == TviewerShopFloorKind::bde ? bdeGroup_ : mdeGroup_;
    if (group) // not yet while the connections are made
        group->ShowLights(lights);
}

void TviewerMainShopFloor::BeforeMessagesApplied() {
    changedBeforeMessages_ = context_.unexportedChanges && context_.unexportedChanges();
}

void TviewerMainShopFloor::KeepSavedUnlessChangedBefore() {
    if (!changedBeforeMessages_ && context_.keepSaved)
        context_.keepSaved();
}

// Bookings build the data set's queues anew, take finished operations and their requirement
// links out of the plan, move operations between resources and lanes, and start and interrupt
// them: the queue chart and the customer order's net are made again, the resource lines sort
// their bars by the new lanes, and the colour mode that shows started operations answers anew;
// drawing alone does none of it.
void TviewerMainShopFloor::AfterBDEapplied() {
    context_.rebuildQueueChart();
    if (context_.objects->data().Kundenauftraege->Count() > 0)
        context_.rebuildCustomerSuborders();
    if (context_.resourceChart)
        for (TviewerChartLine* line : context_.resourceChart->lines)
            static_cast<TviewerChartLineRessource*>(line)->ReSortAGs(-1, false);
    Tviewer_Anzeige_generic* frame =
        context_.currentViewFrame ? context_.currentViewFrame() : nullptr;
    if (frame && frame->Chart() && frame->Chart()->colorMode == colorModeStarted)
        frame->Chart()->SetAGColor();
    KeepSavedUnlessChangedBefore();
    context_.refreshViews();
}

void TviewerMainShopFloor::AfterMDEapplied(bool) {
    KeepSavedUnlessChangedBefore();
    context_.refreshViews();
}

QString TviewerMainShopFloor::PlayNewMessageSound(TviewerBDEsound sound, const QString& soundFile) {
    if (sound == TviewerBDEsound::vbsFile)
        return soundPlayer_->Play(soundFile);
    QApplication::beep();
    return {};
}

void TviewerMainShopFloor::ShowConnectionFailure(const QString& text) {
    if (context_.showStatus)
        context_.showStatus(text);
}

void TviewerMainShopFloor::ShowBDEmessages() {
    Tviewer_listBDEmessages window(context_.window);
    window.SetMessages(bde_->Messages(), context_.objects->config().DecimalPlacesGeneric);
    window.exec();
}

void TviewerMainShopFloor::ShowMDEmessages() {
    Tviewer_listMDEmessages window(context_.window);
    window.SetMessages(mde_->Messages(), context_.objects->config().navisionIDsep);
    window.exec();
}

void TviewerMainShopFloor::ShowOperationBookings() {
    TviewerDataAG* operation = context_.popupOperation ? context_.popupOperation() : nullptr;
    if (!operation)
        return;
    // Bookings come only through a link; without one an empty list would not say why.
    if (operation->Seldom().BDEmeldungen.IsEmpty() && !bde_->SourceConfigured()) {
        bde_->ShowNoLinkSetUp();
        return;
    }
    Tviewer_listBDEmessages window(context_.window);
    window.SetBookings(operation->Seldom().BDEmeldungen,
                       context_.objects->config().DecimalPlacesGeneric);
    window.exec();
}

void TviewerMainShopFloor::OpenMenu(const QStringList& ids, QPoint at) {
    QMenu menu(context_.window);
    AddCommandItems(menu, ids, *context_.commands, *context_.runner, QString());
    menu.exec(at);
}
