/*
 * Exercises the message box service against real modal dialogs. Each service call blocks in the
 * dialog's own event loop until the dialog closes, so a test first queues an action and then makes
 * the call. The queued action runs inside that loop, finds the active modal window, presses a
 * button or edits the text, and so lets the call return a result to check.
 */
#include "foundation/widgets/messageDialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs the action on the modal dialog as soon as it is open.
template <class Dialog> void OnModalDialog(std::function<void(Dialog*)> action) {
    // The zero timer fires once an event loop runs, here the one of the opened dialog, so this
    // must be queued before the blocking call. The action is captured by copy because the function
    // has returned by then.
    QTimer::singleShot(0, [action] {
        // Null both when no modal window is open and when it is of another class. The assertion
        // leaves just the lambda, not the test.
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        action(dialog);
    });
}

void ClickButton(const QString& caption) {
    OnModalDialog<QMessageBox>([caption](QMessageBox* box) {
        for (QAbstractButton* button : box->buttons()) {
            // The text is compared with its mnemonic mark, so "&Ja" matches and "Ja" would not.
            if (button->text() == caption) {
                button->click();
                return;
            }
        }
        ADD_FAILURE() << "no button " << caption.toStdString();
        // Closing the box lets the blocked call return, so a wrong caption fails the test instead
        // of hanging it.
        box->reject();
    });
}

TEST(MessageBoxDialogService, ThePressedButtonGivesItsResult) {
    TMessageBoxDialogService dialogs;
    const TMsgDlgButtons buttons = TMsgDlgBtn::mbYes | TMsgDlgBtn::mbNo | TMsgDlgBtn::mbCancel;
    const std::pair<const char*, TModalResult> cases[] = {
        {"&Ja", TModalResult::mrYes},
        {"&Nein", TModalResult::mrNo},
        {"Abbrechen", TModalResult::mrCancel},
    };
    for (const auto& [caption, result] : cases) {
        ClickButton(QString::fromUtf8(caption));
        EXPECT_EQ(dialogs.MessageDlg(QStringLiteral("Änderungen speichern?"),
                                     TMsgDlgType::mtConfirmation, buttons, TMsgDlgBtn::mbYes),
                  result)
            << caption;
    }
}

TEST(MessageBoxDialogService, TheDefaultButtonAnswersEnter) {
    TMessageBoxDialogService dialogs;
    OnModalDialog<QMessageBox>([](QMessageBox* box) {
        // Ignore is neither the first nor the last of the three buttons, so a default picked by
        // position would be noticed.
        ASSERT_NE(box->defaultButton(), nullptr);
        box->defaultButton()->click();
    });
    EXPECT_EQ(dialogs.MessageDlg(QStringLiteral("Fortfahren?"), TMsgDlgType::mtWarning,
                                 TMsgDlgBtn::mbRetry | TMsgDlgBtn::mbIgnore | TMsgDlgBtn::mbAbort,
                                 TMsgDlgBtn::mbIgnore),
              TModalResult::mrIgnore);
}

TEST(MessageBoxDialogService, InputQueryChangesTheValueOnlyWhenConfirmed) {
    TMessageBoxDialogService dialogs;
    QString value = QStringLiteral("alt");
    OnModalDialog<QInputDialog>([](QInputDialog* dialog) {
        EXPECT_EQ(dialog->textValue(), QStringLiteral("alt"));
        // The text is edited before the rejection, so an unchanged value shows that the edit was
        // dropped.
        dialog->setTextValue(QStringLiteral("neu"));
        dialog->reject();
    });
    EXPECT_FALSE(dialogs.InputQuery(QStringLiteral("Titel"), QStringLiteral("Name:"), value));
    EXPECT_EQ(value, QStringLiteral("alt"));

    OnModalDialog<QInputDialog>([](QInputDialog* dialog) {
        dialog->setTextValue(QStringLiteral("neu"));
        dialog->accept();
    });
    EXPECT_TRUE(dialogs.InputQuery(QStringLiteral("Titel"), QStringLiteral("Name:"), value));
    EXPECT_EQ(value, QStringLiteral("neu"));
}

} // namespace
