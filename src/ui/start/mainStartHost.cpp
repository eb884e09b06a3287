/*
 * Carries out the start step for a run with a window. Most steps go straight to the window host;
 * entering unattended mode and ending the program first run the session's own step and then tell
 * the window. The start view is found by comparing translated tab titles, so the titles here must
 * stay equal to those the tabs carry.
 */
#include "ui/start/mainStartHost.h"

#include "data/base/dataGeneric.h"
#include "foundation/log/log.h"
#include "foundation/text/translate.h"

#include <QTabWidget>

namespace {
// The titles of the tabs "/startview" names.
QString StartViewTitle(TviewerStartView view) {
    switch (view) {
    case TviewerStartView::order:
        return Translate(QStringLiteral("Fertigungsaufträge"));
    case TviewerStartView::customer:
        return Translate(QStringLiteral("Kundenaufträge"));
    // Both leave the switch for the title below, so a start without a named view looks for the
    // resource tab.
    case TviewerStartView::resource:
    case TviewerStartView::none:
        break;
    }
    return Translate(QStringLiteral("Ressourcenbelegung"));
}
} // namespace

TviewerMainStartHost::TviewerMainStartHost(TviewerSession& session, QTabWidget& tabs,
                                           TviewerStartWindowHost& window)
    : TviewerSessionStartHost(session), tabs_(tabs), window_(window) {}

void TviewerMainStartHost::EnterUnattendedMode() {
    TviewerSessionStartHost::EnterUnattendedMode();
    window_.SetUnattended();
}

bool TviewerMainStartHost::LoginUser(const QString& name, const QString& password) {
    return window_.LoginUser(name, password);
}

QString TviewerMainStartHost::LoginFailure() const {
    return window_.LoginFailure();
}

void TviewerMainStartHost::ShowSimulationResult() {
    window_.ShowViewsAtStartTab();
}

void TviewerMainStartHost::RunBackwardSchedulingCommand() {
    window_.RunBackwardScheduling();
}

void TviewerMainStartHost::StartLiveViewer() {
    window_.StartLiveViewer();
}

void TviewerMainStartHost::StartUpdateClient(bool silent) {
    window_.StartUpdateClient(silent);
}

void TviewerMainStartHost::SetStartView(TviewerStartView view) {
    const QString title = StartViewTitle(view);
    for (int index = 0; index < tabs_.count(); ++index)
        if (tabs_.tabText(index) == title) {
            if (tabs_.isTabVisible(index)) // a module switched off keeps the start view
                tabs_.setCurrentIndex(index);
            // The first tab with the title settles the matter. Returning for a hidden one too
            // keeps the warning below for titles that no tab has.
            return;
        }
    viewerLog().AddMessageWarnOf(
        TranslateLater("Die Ansicht \"%s\" ist in dieser Version nicht verfügbar."), {title},
        TviewerLogComponent::vlcRemain);
}

void TviewerMainStartHost::EndProgram(TviewerExitCode code, const QString& failureLine) {
    // The base goes first because exitCode() is read afterwards: the window gets the code the
    // session holds by then, not the argument directly.
    TviewerSessionStartHost::EndProgram(code, failureLine);
    window_.EndProgram(exitCode());
}
