/*
 * Drives the window for several EDP connections through the modal call EditMultiClients, starting
 * from a configuration with one entry. Each test queues an action that edits the rows in the open
 * window and ends with accept or reject, then makes the call and checks the list and the switch.
 * Edits show in the rows at once but reach the configuration only with OK.
 */
#include "widgets/abas/multiClientDialog.h"

#include "foundation/settings/config.h"
#include "support/scriptedDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs the action on the window as soon as it is open.
void OnWindow(std::function<void(Tviewer_EDPMultiClient&)> action) {
    // Fires in the event loop of the modal window, so it is queued before EditMultiClients is
    // called. An action that leaves the window open would keep that call from returning.
    QTimer::singleShot(0, [action] {
        auto* window = dynamic_cast<Tviewer_EDPMultiClient*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        action(*window);
    });
}

// All cells of one row as shown, so the password comes back masked.
QStringList Row(const Tviewer_ConfMultiClient& frame, int row) {
    QStringList texts;
    for (int column = 0; column < frame.ListView->columnCount(); ++column)
        texts.append(frame.ListView->topLevelItem(row)->text(column));
    return texts;
}

class MultiClientWindow : public testing::Test {
protected:
    MultiClientWindow() {
        // An entry is one string: semicolons separate the fields and an asterisk separates name
        // and value.
        config.abasEDPMultiClientList->AddFromString(
            QStringLiteral("Path*/abas/erp1;Server*abas1;Port*6550;Client*erp1;Password*geheim"));
    }
    // Reads the list anew on each call, so it gives the entry as it is after an edit; the list
    // must not be empty.
    const TedpConfMultiClient& First() const { return config.abasEDPMultiClientList->Items(0); }

    TConfig config;
};

TEST_F(MultiClientWindow, ListsTheEntriesWithMaskedPasswordsAndNothingSelected) {
    OnWindow([](Tviewer_EDPMultiClient& window) {
        const Tviewer_ConfMultiClient& frame = *window.Frame;
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Mehrere EDP-Verbindungen/Mandanten"));
        EXPECT_EQ(frame.ListView->topLevelItemCount(), 1);
        // The mask has a fixed length: 8 asterisks for the 6 letters of "geheim", and as many for
        // "zwei" in a later test, so it does not give the length away.
        EXPECT_EQ(Row(frame, 0), QStringList({"/abas/erp1", "abas1", "6550", "erp1", "********"}));
        EXPECT_TRUE(frame.ListView->selectedItems().isEmpty());
        EXPECT_TRUE(frame.EditPath->text().isEmpty());
        EXPECT_EQ(frame.EditPassword->echoMode(), QLineEdit::Password);
        window.reject();
    });
    EXPECT_FALSE(EditMultiClients(*config.abasEDPMultiClientList, config.abasEDPuseMulticlient));
}

TEST_F(MultiClientWindow, CancelUndoesEveryEdit) {
    OnWindow([](Tviewer_EDPMultiClient& window) {
        Tviewer_ConfMultiClient& frame = *window.Frame;
        frame.ListView->setCurrentItem(frame.ListView->topLevelItem(0));
        // Selecting the row puts the real password into the edit field, not the mask; the field
        // hides it by its echo mode.
        EXPECT_EQ(frame.EditPassword->text(), QStringLiteral("geheim"));
        frame.EditServer->setText(QStringLiteral("anders"));
        EXPECT_EQ(Row(frame, 0)[1], QStringLiteral("anders"));
        // The added row and the switch are undone too: the list must still count 1 afterwards.
        frame.ButtonAdd->click();
        window.CheckUseMultiClient->setChecked(true);
        window.reject();
    });
    EXPECT_FALSE(EditMultiClients(*config.abasEDPMultiClientList, config.abasEDPuseMulticlient));
    ASSERT_EQ(config.abasEDPMultiClientList->Count(), 1);
    EXPECT_EQ(First().Server, QStringLiteral("abas1"));
    EXPECT_FALSE(config.abasEDPuseMulticlient);
}

TEST_F(MultiClientWindow, OKStoresTheRowsInOrderAndTheSwitch) {
    OnWindow([](Tviewer_EDPMultiClient& window) {
        Tviewer_ConfMultiClient& frame = *window.Frame;
        frame.ButtonAdd->click();
        // A new row starts with port 6550 and client "erp" and is selected, so the edits below go
        // to it.
        EXPECT_EQ(Row(frame, 1), QStringList({"", "", "6550", "erp", ""}));
        frame.EditPath->setText(QStringLiteral("/abas/erp2"));
        // Text that is no number is not taken over, and the row keeps 6550.
        frame.EditPort->setText(QStringLiteral("keine Zahl"));
        frame.EditPassword->setText(QStringLiteral("zwei"));
        EXPECT_EQ(Row(frame, 1), QStringList({"/abas/erp2", "", "6550", "erp", "********"}));
        frame.ListView->setCurrentItem(frame.ListView->topLevelItem(0));
        // Removes the original entry, leaving the new row as the only one; it becomes entry 0 that
        // First() reads. No row is selected afterwards, so the fields are empty.
        frame.ButtonRemove->click();
        EXPECT_TRUE(frame.EditPath->text().isEmpty());
        window.CheckUseMultiClient->setChecked(true);
        window.accept();
    });
    EXPECT_TRUE(EditMultiClients(*config.abasEDPMultiClientList, config.abasEDPuseMulticlient));
    ASSERT_EQ(config.abasEDPMultiClientList->Count(), 1);
    EXPECT_EQ(First().Path, QStringLiteral("/abas/erp2"));
    EXPECT_EQ(First().Password, QStringLiteral("zwei"));
    EXPECT_EQ(First().Port, 6550);
    EXPECT_TRUE(config.abasEDPuseMulticlient);
}

TEST_F(MultiClientWindow, OKAfterRemovingTheOnlyEntryLeavesNone) {
    OnWindow([](Tviewer_EDPMultiClient& window) {
        window.Frame->ListView->setCurrentItem(window.Frame->ListView->topLevelItem(0));
        window.Frame->ButtonRemove->click();
        window.accept();
    });
    EXPECT_TRUE(EditMultiClients(*config.abasEDPMultiClientList, config.abasEDPuseMulticlient));
    EXPECT_EQ(config.abasEDPMultiClientList->Count(), 0);
}

TEST_F(MultiClientWindow, OKRefusesValuesTheSettingsFileCannotKeep) {
    ScriptedDialogs dialogs;
    // The answer is set before the window opens, as the message comes up inside accept and would
    // otherwise wait for a user.
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    OnWindow([](Tviewer_EDPMultiClient& window) {
        Tviewer_ConfMultiClient& frame = *window.Frame;
        frame.ListView->setCurrentItem(frame.ListView->topLevelItem(0));
        // The semicolon separates fields in the stored string, so a password containing one would
        // be cut when read back.
        frame.EditPassword->setText(QStringLiteral("ge;heim"));
        window.accept();
        // The refused OK leaves the window open, so the value can be corrected and accepted in the
        // same session.
        EXPECT_TRUE(window.isVisible());
        frame.EditPassword->setText(QStringLiteral("geheim2"));
        window.accept();
    });
    EXPECT_TRUE(EditMultiClients(*config.abasEDPMultiClientList, config.abasEDPuseMulticlient));
    // Exactly one message: the second accept goes through without asking. The text names the entry
    // by its path.
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_TRUE(dialogs.Questions()[0].text.contains(QStringLiteral("\"/abas/erp1\"")));
    EXPECT_EQ(First().Password, QStringLiteral("geheim2"));
}

} // namespace
