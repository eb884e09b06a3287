// The login dialog as the login a database asks for at every connection: without the welcome
// lines, what is entered comes back on OK, nothing on "Abbrechen".
#include "ui/start/loginDialog.h"

#include "support/modalWindow.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace {
// The dialog's button with that caption.
QAbstractButton* Button(Tviewer_login& dialog, const QString& caption) {
    for (QAbstractButton* button : dialog.findChild<QDialogButtonBox*>()->buttons())
        if (button->text() == caption)
            return button;
    ADD_FAILURE() << "no button " << caption.toStdString();
    return nullptr;
}
} // namespace

TEST(DatabaseLoginWindow, GivesWhatIsEnteredOnOkAndNothingOnAbbrechen) {
    TviewerDatabaseLoginWindow prompt;
    WhenModalOpens<Tviewer_login> enter([](Tviewer_login& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Anmeldung");
        EXPECT_FALSE(dialog.PanelTop->isVisible());
        EXPECT_EQ(dialog.EditPassword->echoMode(), QLineEdit::Password);
        dialog.EditID->setText("planer");
        dialog.EditPassword->setText("geheim");
        QDir(VIEWER_UI_OUTPUT_FOLDER).mkpath(".");
        EXPECT_TRUE(
            dialog.grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/databaseLogin.png")));
        Button(dialog, "OK")->click();
    });
    const std::optional<TviewerCredentials> given = prompt.Ask(false);
    EXPECT_TRUE(enter.opened());
    ASSERT_TRUE(given);
    EXPECT_EQ(given->id, "planer");
    EXPECT_EQ(given->password, "geheim");

    WhenModalOpens<Tviewer_login> cancel(
        [](Tviewer_login& dialog) { Button(dialog, "Abbrechen")->click(); });
    EXPECT_FALSE(prompt.Ask(false));
    EXPECT_TRUE(cancel.opened());
}
