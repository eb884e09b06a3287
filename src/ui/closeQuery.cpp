/*
 * Decides from three flags whether the main window may close, asking the user at most one
 * question.
 */
#include "ui/closeQuery.h"

#include "foundation/dialogService.h"
#include "foundation/translate.h"

namespace {
bool Confirmed(const char* question) {
    // Yes is the preselected button, but any result other than mrYes keeps the window open.
    return DialogService().MessageDlg(
               Translate(QString::fromUtf8(question)), TMsgDlgType::mtConfirmation,
               TMsgDlgBtn::mbYes | TMsgDlgBtn::mbNo, TMsgDlgBtn::mbYes) == TModalResult::mrYes;
}
} // namespace

bool CloseQueryAllows(const TviewerCloseQueryState& state) {
    if (state.forceClose)
        return true;
    if (state.prioUnsaved)
        return Confirmed("Sie haben Prioritäten geändert, aber noch keinen Export durchgeführt, "
                         "um sie zu sichern. Wollen Sie wirklich beenden?");
    if (state.alwaysAskExit)
        return Confirmed("Wollen Sie den vorlix viewer wirklich beenden?");
    return true;
}
