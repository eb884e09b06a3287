// The new-order dialog for Dynamics NAV and the wait for NAV's new planning, offscreen: values
// read back, bad entries refused while the dialog stays open, the item search, enabling by the
// interactive mode, and a wait window that cannot be closed while it waits. The dialog leaves
// its picture in the build folder. The routing and BOM buttons pick from NAV's record heads,
// which a scripted reader hands in.
#include "ui/dialogs/navCreateOrder.h"

#include "data/order/dataMaster.h"
#include "foundation/exceptions.h"
#include "support/manualTimers.h"
#include "support/modalWindow.h"
#include "support/scriptedDialogs.h"
#include "ui/info/pickList.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Ask and Pick script two nested modal windows: the order dialog and the pick window it opens.
class NavCreateOrderDialog : public testing::Test {
protected:
    NavCreateOrderDialog() {
        // Only A-1 has a routing, and R-1 is also one of the scripted heads, so the pick window
        // has a row to preselect for it.
        for (const auto& [key, name, routing] :
             {std::tuple{"A-1", "Welle", "R-1"}, {"A-2", "Flansch", ""}, {"B-1", "welle", ""}}) {
            auto item = std::make_unique<TviewerDataArtikel>(items.get());
            item->originalID = key;
            item->name = name;
            item->ArbeitsplanID = routing;
            items->AddIfNotExists(item);
        }
    }
    // Runs the dialog with the planner's actions; the request when it closed with OK.
    std::optional<TviewerNavNewOrderRequest> Ask(
        bool queueMode, const std::function<void(Tviewer_NavisionCreateOrder&)>& act) {
        // The reader notes each kind it is asked for and returns `heads` as it is at that moment,
        // so a test can change the answer while the dialog is open.
        Tviewer_NavisionCreateOrder dialog(*items, queueMode, [this](TviewerNavRecordHeadKind kind) {
            askedHeads.append(kind);
            return heads;
        });
        // Must exist before Ask is called, since that call blocks until the dialog closes and the
        // planner's actions have to run inside it.
        WhenModalOpens<Tviewer_NavisionCreateOrder> planner(act);
        TviewerNavNewOrderRequest request;
        const bool ok = dialog.Ask(request);
        // Without this check a dialog that never opened would skip all the expectations inside
        // `act` unnoticed.
        EXPECT_TRUE(planner.opened());
        return ok ? std::optional(request) : std::nullopt;
    }

    std::unique_ptr<TviewerDataArtikelList> items =
        std::make_unique<TviewerDataArtikelList>(nullptr);
    ScriptedDialogs dialogs;
    // Status 1 is listed as "Zertifiziert" and 0 as "Neu". An empty optional means that the heads
    // could not be read, which is different from an empty list.
    std::optional<QList<TviewerPickEntry>> heads =
        QList<TviewerPickEntry>{{"R-1", "Drehen", 1, "STK"}, {"R-7", "Fräsen", 0, "KG"}};
    QList<TviewerNavRecordHeadKind> askedHeads;
};

// Clicks the pick button and, in the pick window, chooses the row with the number (none:
// cancels); the rows and the preselected number the window showed.
struct TPicked {
    QStringList rows;
    QString preselected;
};
// Works inside the open order dialog. The planner is set up before the click, because click()
// comes back only when the pick window has closed; by then `picked` is filled.
TPicked Pick(QPushButton* button, const QString& number) {
    TPicked picked;
    WhenModalOpens<Tviewer_selectFromKurzname> planner([&](Tviewer_selectFromKurzname& window) {
        QTreeWidget& list = *window.ListKurzname;
        // Read before the loop, which moves the current row to the chosen one. Column 1 holds the
        // head's number, column 0 only the running number.
        if (list.currentItem())
            picked.preselected = list.currentItem()->text(1);
        for (int i = 0; i < list.topLevelItemCount(); ++i) {
            QStringList texts;
            for (int column = 0; column < list.columnCount(); ++column)
                texts << list.topLevelItem(i)->text(column);
            // The joined text shows the number of columns as well: a routing has four parts, a
            // recipe a fifth for the unit.
            picked.rows << texts.join(u'|');
            if (list.topLevelItem(i)->text(1) == number)
                list.setCurrentItem(list.topLevelItem(i));
        }
        if (number.isEmpty())
            window.reject();
        else
            window.OKClick();
    });
    button->click();
    return picked;
}

// setText does not emit editingFinished, and it is this signal that makes the dialog look the item
// up, so it is sent by hand.
void TypeItem(Tviewer_NavisionCreateOrder& dialog, const QString& number) {
    dialog.EditItemNo->setText(number);
    Q_EMIT dialog.EditItemNo->editingFinished();
}

TEST_F(NavCreateOrderDialog, AKnownItemAndAGermanQuantityAreSent) {
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    // Without the queue mode neither a start date nor the start of planning can be chosen, which
    // leaves the delivery date.
    const auto request = Ask(false, [this](Tviewer_NavisionCreateOrder& dialog) {
        EXPECT_FALSE(dialog.RadioStart->isEnabled());
        EXPECT_FALSE(dialog.CheckStartPlanning->isEnabled());
        EXPECT_TRUE(dialog.RadioDelivery->isChecked());
        EXPECT_EQ(dialog.EditAmount->text(), "1");
        TypeItem(dialog, "A-1");
        EXPECT_EQ(dialog.LabelItemName->text(), "Welle");
        EXPECT_EQ(dialog.LabelRoutingNo->text(), "R-1");
        dialog.EditAmount->setText("zwölf");
        // Uses up the one scripted answer. The dialog stays open, so the same run can go on with a
        // valid quantity.
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible()); // refused with its reason
        EXPECT_EQ(dialogs.Questions().at(0).text,
                  "zwölf ist keine gültige Mengenangabe. Bitte geben Sie eine gültige Menge an.");
        dialog.EditAmount->setText("12,5");
        // The list's index is not the status sent: index 1 arrives in the request as 3.
        dialog.ComboStatus->setCurrentIndex(1);
        dialog.DateDelivery->setDate(QDate(2026, 12, 24));
        QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
        EXPECT_TRUE(dialog.grab().save(VIEWER_UI_OUTPUT_FOLDER "/navCreateOrder.png"));
        dialog.accept();
    });
    ASSERT_TRUE(request);
    EXPECT_EQ(request->itemNo, "A-1");
    EXPECT_EQ(request->quantity, 12.5);
    EXPECT_EQ(request->status, 3);
    EXPECT_EQ(request->deliveryDate, EncodeDate(2026, 12, 24));
    EXPECT_FALSE(request->useStartDate);
    EXPECT_EQ(request->routingNo, ""); // the item's own routing: NAV takes it by itself
}

TEST_F(NavCreateOrderDialog, RoutingAndBOMArePickedFromNAVsRecordHeads) {
    const auto request = Ask(false, [this](Tviewer_NavisionCreateOrder& dialog) {
        TypeItem(dialog, "A-1");
        const TPicked routing = Pick(dialog.ButtonSelectRouting, "R-7");
        EXPECT_EQ(routing.preselected, "R-1"); // the item's routing
        EXPECT_EQ(routing.rows, (QStringList{"1|R-1|Drehen|Zertifiziert", "2|R-7|Fräsen|Neu"}));
        EXPECT_EQ(dialog.LabelRoutingNo->text(), "R-7");

        // The radio button decides which kind of head the same pick button reads, recipe or BOM.
        dialog.RadioRecipe->setChecked(true);
        const TPicked recipe = Pick(dialog.ButtonSelectBOM, "R-1");
        EXPECT_EQ(recipe.rows.first(), "1|R-1|Drehen|Zertifiziert|STK");
        dialog.RadioBOM->setChecked(true);
        Pick(dialog.ButtonSelectBOM, ""); // cancelled: the recipe stays
        EXPECT_EQ(dialog.LabelBOMno->text(), "R-1");

        heads = std::nullopt; // NAV not reachable: no pick window
        // Clicked directly and not through Pick, which would wait for a window that does not open
        // here. The routing picked before stays.
        dialog.ButtonSelectRouting->click();
        EXPECT_EQ(dialog.LabelRoutingNo->text(), "R-7");
        dialog.accept();
    });
    ASSERT_TRUE(request);
    using K = TviewerNavRecordHeadKind;
    // All four clicks read the heads anew, including the cancelled one for the BOM and the one
    // that got no answer.
    EXPECT_EQ(askedHeads, (QList<K>{K::routing, K::recipe, K::bom, K::routing}));
    EXPECT_EQ(request->routingNo, "R-7");
    EXPECT_EQ(request->bomNo, "R-1");
}

TEST_F(NavCreateOrderDialog, ANewItemClearsThePickedHeadsAndARefusedReadIsShown) {
    const auto request = Ask(false, [this](Tviewer_NavisionCreateOrder& dialog) {
        TypeItem(dialog, "A-1");
        Pick(dialog.ButtonSelectRouting, "R-7");
        // A-2 has no routing of its own, so an R-7 left over from A-1 would show in the label and
        // be sent with the wrong item.
        TypeItem(dialog, "A-2");
        EXPECT_EQ(dialog.LabelRoutingNo->text(), "");
        EXPECT_EQ(dialog.selectedRoutingID, "");
        dialog.accept();
    });
    ASSERT_TRUE(request);
    EXPECT_EQ(request->routingNo, "");

    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    // This dialog is never opened; its button is clicked directly. The exception from the reader
    // must end inside the click as a message and not reach the test.
    Tviewer_NavisionCreateOrder refused(*items, false, [](TviewerNavRecordHeadKind)
                                            -> std::optional<QList<TviewerPickEntry>> {
        throw EViewerError("Die Anbindung an Dynamics NAV ist in dieser Version nicht verfügbar.");
    });
    refused.ButtonSelectBOM->click();
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].text,
              "Die Anbindung an Dynamics NAV ist in dieser Version nicht verfügbar.");
}

TEST_F(NavCreateOrderDialog, AnUnknownItemIsConfirmedAndAnEmptyOneRefused) {
    // The answers belong to the three accept() calls in order: the message about the empty number,
    // then No and Yes to the question about the unknown X-9.
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    dialogs.AnswerMessageDlg(TModalResult::mrNo);
    dialogs.AnswerMessageDlg(TModalResult::mrYes);
    const auto request = Ask(true, [](Tviewer_NavisionCreateOrder& dialog) {
        EXPECT_TRUE(dialog.RadioStart->isEnabled());
        dialog.accept(); // no item number
        EXPECT_TRUE(dialog.isVisible());
        TypeItem(dialog, "X-9");
        EXPECT_EQ(dialog.LabelItemName->text(), "");
        dialog.accept(); // answered No
        EXPECT_TRUE(dialog.isVisible());
        // Choosing the start date swaps the two date fields, so only the one that counts can be
        // edited, and it sets useStartDate in the request.
        dialog.RadioStart->setChecked(true);
        EXPECT_TRUE(dialog.DateStart->isEnabled());
        EXPECT_FALSE(dialog.DateDelivery->isEnabled());
        dialog.CheckStartPlanning->setChecked(true);
        dialog.accept(); // answered Yes
    });
    ASSERT_TRUE(request);
    EXPECT_EQ(request->itemNo, "X-9");
    EXPECT_TRUE(request->useStartDate);
    EXPECT_TRUE(request->startPlanning);
    ASSERT_EQ(dialogs.Questions().size(), 3u);
    EXPECT_EQ(dialogs.Questions()[0].text, "Sie müssen eine Artikelnr. eingeben, um die Anfrage "
                                           "an Dynamics NAV starten zu können.");
    EXPECT_TRUE(dialogs.Questions()[1].text.startsWith("Für die angegebene Artikelnr."));
}

TEST_F(NavCreateOrderDialog, TheSearchListPicksAnItem) {
    const auto request = Ask(false, [](Tviewer_NavisionCreateOrder& dialog) {
        EXPECT_TRUE(dialog.GroupArticleSearch->isHidden());
        dialog.ButtonShowSearch->click();
        EXPECT_FALSE(dialog.GroupArticleSearch->isHidden());
        EXPECT_EQ(dialog.ButtonShowSearch->text(), "Artikel-Suche ausblenden");
        EXPECT_EQ(dialog.ListItems->topLevelItemCount(), 3);
        // "elle" is found in "Welle" and "welle" but not in "Flansch". The rows left are numbered
        // afresh, so B-1, the third item, becomes row 2.
        dialog.EditFilter->setText("elle");
        ASSERT_EQ(dialog.ListItems->topLevelItemCount(), 2);
        QTreeWidgetItem* second = dialog.ListItems->topLevelItem(1);
        EXPECT_EQ(second->text(0), "2");
        EXPECT_EQ(second->text(1), "B-1");
        dialog.ListItems->setCurrentItem(second);
        // The signal is sent by hand in place of a real double click. It takes the row's item into
        // the dialog and hides the search again.
        Q_EMIT dialog.ListItems->itemDoubleClicked(second, 0);
        EXPECT_TRUE(dialog.GroupArticleSearch->isHidden());
        EXPECT_EQ(dialog.EditItemNo->text(), "B-1");
        EXPECT_EQ(dialog.selectedArticle->name, "welle");
        dialog.accept();
    });
    ASSERT_TRUE(request);
    EXPECT_EQ(request->itemNo, "B-1");
}

TEST(NavWaitForQueue, WaitsUntilNavAnswersAndRefusesToCloseMeanwhile) {
    ManualTimers timers;
    timers.expiresOnEventLoop = true;
    // The wait itself is passed in as a function. This one reports the new planning at once, and
    // its true becomes the result of WaitForNewPlanning.
    Tviewer_navisionWaitForQueue planned(
        [](const std::function<bool()>&) { return true; });
    EXPECT_TRUE(planned.WaitForNewPlanning());

    // Closing the window while it waits only asks the wait to end.
    Tviewer_navisionWaitForQueue* self = nullptr;
    bool shownAfterClose = false;
    // close() is called from inside the wait. It leaves the window visible and only makes
    // isCancelled() return true; the window disappears once the wait has ended with false.
    Tviewer_navisionWaitForQueue cancelled([&](const std::function<bool()>& isCancelled) {
        self->close();
        shownAfterClose = self->isVisible();
        EXPECT_TRUE(isCancelled());
        return false;
    });
    // The lambda needs the address of the very window it is passed to, so the pointer is set after
    // construction. It must be set before WaitForNewPlanning, which runs the lambda.
    self = &cancelled;
    EXPECT_FALSE(cancelled.WaitForNewPlanning());
    EXPECT_TRUE(shownAfterClose);
    EXPECT_FALSE(cancelled.isVisible());
}

} // namespace
