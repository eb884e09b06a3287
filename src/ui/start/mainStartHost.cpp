#include "ui/start/mainStartHost.h"

#include "foundation/log.h"
#include "foundation/translate.h"
#include "ui/mainwindow/main.h"
#include "ui/mainwindow/mainExternalLinks.h"
#include "ui/mainwindow/viewTabs.h"

namespace {
// The titles of the tabs "/startview" names.
QString StartViewTitle(TviewerStartView view) {
    switch (view) {
    case TviewerStartView::order:
        return Translate(QStringLiteral("Fertigungsaufträge"));
    case TviewerStartView::customer:
        return Translate(QStringLiteral("Kundenaufträge"));
    case TviewerStartView::resource:
    case TviewerStartView::none:
        break;
    }
    return Translate(QStringLiteral("Ressourcenbelegung"));
}
} // namespace

TviewerMainStartHost::TviewerMainStartHost(Tviewer_main& window)
    : TviewerSessionStartHost(window.session()), window_(window) {}

void TviewerMainStartHost::EnterUnattendedMode() {
    TviewerSessionStartHost::EnterUnattendedMode();
    window_.SetUnattended();
}

bool TviewerMainStartHost::LoginUser(const QString& name, const QString& password) {
    return window_.LoginUser(name, password, true) != nullptr;
}

void TviewerMainStartHost::ShowSimulationResult() {
    static_cast<TviewerLoaderHost&>(window_).RebuildViews({});
    window_.viewTabs().setCurrentIndex(window_.viewTabs().startTab());
}

void TviewerMainStartHost::RunBackwardSchedulingCommand() {
    window_.MenuItemRunBackSchedClick(Tviewer_main::TWholePlanPass::backward);
}

void TviewerMainStartHost::StartLiveViewer() {
    window_.externalLinks().LiveViewer().SetLiveViewer(true);
}

void TviewerMainStartHost::SetStartView(TviewerStartView view) {
    TviewerViewTabs& tabs = window_.viewTabs();
    const QString title = StartViewTitle(view);
    for (int index = 0; index < tabs.count(); ++index)
        if (tabs.tabText(index) == title) {
            if (tabs.isTabVisible(index)) // a module switched off keeps the start view
                tabs.setCurrentIndex(index);
            return;
        }
    viewerLog().AddMessageWarn(
        FormatPlaceholders(
            Translate(QStringLiteral("Die Ansicht \"%s\" ist in dieser Version nicht verfügbar.")),
            {title}),
        TviewerLogComponent::vlcRemain);
}

void TviewerMainStartHost::EndProgram(TviewerExitCode code, const QString& failureLine) {
    TviewerSessionStartHost::EndProgram(code, failureLine);
    window_.EndProgram(exitCode());
}
