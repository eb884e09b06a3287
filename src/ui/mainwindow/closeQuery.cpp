/*
 * Decides from the window's flags whether a close or a discard may go ahead, asking at most one
 * question on the way. Both entry points share one dialog helper and only return the answer;
 * acting on it is left to the caller.
 */
#include "ui/mainwindow/closeQuery.h"

#include "foundation/dialogService.h"
#include "foundation/text/translate.h"

namespace {
// Quitting or discarding is not undone: "Nein" is the default, so that Enter keeps the plan.
bool Confirmed(const char* question) {
    // Only mrYes counts as consent; any other result is taken as a refusal.
    return DialogService().MessageDlg(
               Translate(QString::fromUtf8(question)), TMsgDlgType::mtConfirmation,
               TMsgDlgBtn::mbYes | TMsgDlgBtn::mbNo, TMsgDlgBtn::mbNo) == TModalResult::mrYes;
}
} // namespace

bool CloseQueryAllows(const TviewerCloseQueryState& state) {
    // Has to stay the first test: further down, a forced close with unsaved changes would stop at
    // a dialog.
    if (state.forceClose)
        return true;
    // The first flag that is set asks, and its answer is final. With prioUnsaved and
    // unexportedChanges both true, only the priority question appears, and "Ja" closes without the
    // second one.
    if (state.prioUnsaved)
        return Confirmed(
            TranslateLater("Sie haben Prioritäten geändert, aber noch keinen Export durchgeführt, "
                           "um sie zu sichern. Wollen Sie wirklich beenden?"));
    if (state.unexportedChanges)
        return Confirmed(TranslateLater("Sie haben den Plan geändert, aber noch keinen Export "
                                        "durchgeführt, um die Änderungen zu sichern. Wollen Sie "
                                        "wirklich beenden?"));
    if (state.alwaysAskExit)
        return Confirmed(TranslateLater("Wollen Sie den vorlix viewer wirklich beenden?"));
    return true;
}

bool DiscardQueryAllows(bool unexportedChanges) {
    return !unexportedChanges ||
           Confirmed(TranslateLater("Sie haben den Plan geändert, aber noch keinen Export "
                                    "durchgeführt, um die Änderungen zu sichern. Wollen Sie "
                                    "die Änderungen wirklich verwerfen?"));
}
