#pragma once
// The login of the program's users against the users file: from the command line (one look-up,
// no dialog), through up to three tries of the login dialog, or as a change of user later on.
// A failed login at start ends the program; a failed change keeps the previous user.

#include <QString>
#include <optional>

class TviewerUser;
class TviewerUserList;

struct TviewerCredentials {
    QString id;
    QString password;
};

// What the login asks of a person: the login dialog, or a stand-in that declines at once in a
// run that nobody watches.
class TviewerLoginPrompt {
public:
    virtual ~TviewerLoginPrompt() = default;
    // The entered user name and password; nothing when the dialog was cancelled. atStart shows
    // the welcome lines.
    virtual std::optional<TviewerCredentials> Ask(bool atStart) = 0;
};

// The prompt of a run that nobody watches: every dialog counts as cancelled.
class TviewerDeclinedLoginPrompt final : public TviewerLoginPrompt {
public:
    std::optional<TviewerCredentials> Ask(bool) override { return std::nullopt; }
};

struct TviewerLoginResult {
    // The user logged in from now on: the new one, after a failed change the previous one,
    // none after a failed login at start.
    const TviewerUser* user = nullptr;
    // The login failed at start (or without a previous user): the program ends without asking.
    bool closeProgram = false;
    // Why the login at start failed, naming the users file, as a batch run's standard error
    // says it; empty otherwise.
    QString failure;
};

// `LoginUser`. At start the users file is read into users first. With a name (from the
// command line) the user is looked up once; otherwise the prompt is asked up to three times.
// Every failure is told through the dialog service.
TviewerLoginResult LoginUser(TviewerUserList& users, const QString& usersFile,
                             TviewerLoginPrompt& prompt, const TviewerCredentials& given,
                             bool atStart, const TviewerUser* previous);
