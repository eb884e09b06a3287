/*
 * Asks for a user name and password in a modal dialog and returns both, or nothing when the dialog
 * is left without being accepted. One dialog object can be asked repeatedly: each question clears
 * the password but keeps the name typed before. The database variant builds a new dialog for each
 * question, so no input carries over.
 */
#include "ui/start/loginDialog.h"

#include "foundation/text/translate.h"
#include "foundation/widgets/dialogButtons.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// CustomizeWindowHint with only the title hint leaves out the close button.
Tviewer_login::Tviewer_login(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(Translate(QStringLiteral("Anmeldung")));
    PanelTop = new QWidget;
    auto* welcome = new QVBoxLayout(PanelTop);
    welcome->addWidget(new QLabel(Translate(QStringLiteral("Willkommen zum vorlix viewer"))));
    welcome->addWidget(new QLabel(Translate(
        QStringLiteral("Sie müssen sich anmelden, um das Programm verwenden zu können."))));

    EditID = new QLineEdit;
    EditPassword = new QLineEdit;
    EditPassword->setEchoMode(QLineEdit::Password);
    auto* fields = new QFormLayout;
    fields->addRow(Translate(QStringLiteral("Benutzername:")), EditID);
    fields->addRow(Translate(QStringLiteral("Passwort:")), EditPassword);

    QDialogButtonBox* buttons = OkCancelButtons(*this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PanelTop);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    // The dialog takes the height of what it shows: shorter without the welcome lines.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

std::optional<TviewerCredentials> Tviewer_login::Ask(bool atStart) {
    // PanelTop became a child of the dialog through the layout, so showing it here opens no window
    // of its own.
    PanelTop->setVisible(atStart);
    EditPassword->clear();
    EditID->setFocus();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return TviewerCredentials{EditID->text(), EditPassword->text()};
}

std::optional<TviewerCredentials> TviewerDatabaseLoginWindow::Ask(bool atStart) {
    // Without an active window the parent is null and the dialog stands alone.
    Tviewer_login dialog(QApplication::activeWindow());
    return dialog.Ask(atStart);
}
