#pragma once
// The login dialog "Anmeldung": user name and masked password, with the welcome lines on top
// at start only.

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
