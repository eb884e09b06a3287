#include "session/start/login.h"

#include "foundation/dialogService.h"
#include "foundation/exceptions.h"
#include "foundation/text/translate.h"
#include "foundation/user.h"

namespace {
constexpr int dialogAttempts = 3;

// Reads the users file; false (after the error box) when it cannot be read.
bool LoadUsers(TviewerUserList& users, const QString& usersFile) {
    try {
        users.LoadFromFile(usersFile);
        return true;
    } catch (const EViewerError& error) {
        ShowErrorMessage(error.Message() + QStringLiteral("\n\r\n\r") +
                         Translate(QStringLiteral("Der vorlix viewer wird jetzt beendet.")));
        return false;
    }
}

// The dialog's tries (at start; a change of user has one): the user found, or none; failed is set
// when the dialog was cancelled at start (after the box that says so).
const TviewerUser* AskUser(const TviewerUserList& users, TviewerLoginPrompt& prompt, bool atStart,
                           bool& failed) {
    for (int attempt = 0; attempt < dialogAttempts; ++attempt) {
        const std::optional<TviewerCredentials> entered = prompt.Ask(atStart);
        if (!entered) {
            if (atStart) {
                ShowErrorMessage(Translate(QStringLiteral(
                    "Sie müssen einen Benutzernamen und ein Passwort eingeben, um mit dem vorlix "
                    "viewer arbeiten zu können. Das Programm wird jetzt beendet.")));
                failed = true;
            }
            return nullptr;
        }
        if (const TviewerUser* user = users.GetUser(entered->id, entered->password))
            return user;
        // A change of user says at once that it failed; the previous user stays.
        if (!atStart)
            return nullptr;
    }
    return nullptr;
}
} // namespace

TviewerLoginResult LoginUser(TviewerUserList& users, const QString& usersFile,
                             TviewerLoginPrompt& prompt, const TviewerCredentials& given,
                             bool atStart, const TviewerUser* previous) {
    bool failed = atStart && !LoadUsers(users, usersFile);
    const TviewerUser* user = nullptr;
    if (!failed)
        user = !given.id.isEmpty() ? users.GetUser(given.id, given.password)
                                   : AskUser(users, prompt, atStart, failed);
    if (user)
        return {user, false};
    if (!failed && atStart)
        ShowErrorMessage(
            Translate(QStringLiteral("Sie haben einen falschen Benutzer oder ein falsches "
                                     "Passwort angegeben. Der vorlix viewer wird jetzt "
                                     "beendet.")));
    if (atStart || !previous)
        return {nullptr, true};
    DialogService().MessageDlg(
        Translate(QStringLiteral("Sie haben einen falschen Benutzer oder ein falsches Passwort "
                                 "angegeben. Der bisherige Benutzer bleibt weiterhin aktiv.")),
        TMsgDlgType::mtWarning, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
    return {previous, false};
}
