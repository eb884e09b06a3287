#include "session/start/login.h"

#include "data/base/dataGeneric.h"
#include "foundation/dialogService.h"
#include "foundation/exceptions.h"
#include "foundation/text/translate.h"
#include "foundation/user.h"

namespace {
constexpr int dialogAttempts = 3;

// Shows why the login at start failed and gives it back as the result's failure, with the users
// file where the reason does not name it.
QString FailAtStart(const QString& box, const QString& usersFile) {
    ShowErrorMessage(box);
    return box.contains(usersFile)
               ? box
               : FormatPlaceholders(Translate(QStringLiteral("%s (Benutzerdatei %s)")),
                                    {box, usersFile});
}

// Reads the users file; the failure (after the error box) when it cannot be read.
QString LoadUsers(TviewerUserList& users, const QString& usersFile) {
    try {
        users.LoadFromFile(usersFile);
        return QString();
    } catch (const EViewerError& error) {
        return FailAtStart(error.Message() + QStringLiteral("\n\r\n\r") +
                               Translate(QStringLiteral("Der vorlix viewer wird jetzt beendet.")),
                           usersFile);
    }
}

// The dialog's tries (at start; a change of user has one): the user found, or none; failure is
// set when the dialog was cancelled at start (after the box that says so).
const TviewerUser* AskUser(const TviewerUserList& users, const QString& usersFile,
                           TviewerLoginPrompt& prompt, bool atStart, QString& failure) {
    for (int attempt = 0; attempt < dialogAttempts; ++attempt) {
        const std::optional<TviewerCredentials> entered = prompt.Ask(atStart);
        if (!entered) {
            if (atStart)
                failure = FailAtStart(
                    Translate(QStringLiteral(
                        "Sie müssen einen Benutzernamen und ein Passwort eingeben, um mit dem "
                        "vorlix viewer arbeiten zu können. Das Programm wird jetzt beendet.")),
                    usersFile);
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
    QString failure = atStart ? LoadUsers(users, usersFile) : QString();
    const TviewerUser* user = nullptr;
    if (failure.isEmpty())
        user = !given.id.isEmpty() ? users.GetUser(given.id, given.password)
                                   : AskUser(users, usersFile, prompt, atStart, failure);
    if (user)
        return {user, false, QString()};
    if (failure.isEmpty() && atStart)
        failure = FailAtStart(Translate(QStringLiteral("Sie haben einen falschen Benutzer oder ein "
                                                       "falsches Passwort angegeben. Der vorlix "
                                                       "viewer wird jetzt beendet.")),
                              usersFile);
    if (atStart || !previous)
        return {nullptr, true, failure};
    DialogService().MessageDlg(
        Translate(QStringLiteral("Sie haben einen falschen Benutzer oder ein falsches Passwort "
                                 "angegeben. Der bisherige Benutzer bleibt weiterhin aktiv.")),
        TMsgDlgType::mtWarning, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
    return {previous, false, QString()};
}
