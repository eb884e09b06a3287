#pragma once
// The login dialog "Anmeldung": user name and masked password, with the welcome lines on top
// at start only; and the same dialog as the login a database asks for at every connection.

#include "session/start/login.h"

#include <QDialog>

class QLineEdit;
class QWidget;

class Tviewer_login final : public QDialog, public TviewerLoginPrompt {
public:
    explicit Tviewer_login(QWidget* parent = nullptr);

    // Shows the dialog modally with an empty password and the focus on the user name.
    std::optional<TviewerCredentials> Ask(bool atStart) override;

    QLineEdit* EditID = nullptr;
    QLineEdit* EditPassword = nullptr;
    QWidget* PanelTop = nullptr;
};

// The login a database asks for at every connection: the login dialog, made for each question
// over the window in front.
class TviewerDatabaseLoginWindow final : public TviewerLoginPrompt {
public:
    std::optional<TviewerCredentials> Ask(bool atStart) override;
};
