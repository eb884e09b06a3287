// The print commands run from the registry on a small plan: the marked orders printed into a
// PDF through the printer the command chose, and the marks cleared; a print of all allocation
// lists that finds nothing to print says so before asking for a printer.

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "foundation/print/printMBLconfig.h"
#include "foundation/settings/config.h"
#include "session/commands.h"
#include "support/modalWindow.h"
#include "support/planBuilder.h"
#include "support/scriptedDialogs.h"
#include "support/tempFolder.h"
#include "ui/print/printAllDialog.h"
#include "ui/print/printCommands.h"

#include <QDateEdit>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Two orders with one operation each on M1, and the print commands registered with callbacks into
// this fixture. The callbacks capture this and read the members only when a command runs, so a
// setting changed inside a test still takes effect. The registry is a member too and does not
// outlive what its commands refer to.
class PrintCommands : public ::testing::Test {
protected:
    PrintCommands() {
        TviewerDataRessource& m1 = plan.build.Resource(QStringLiteral("M1"));
        for (const char* key : {"A1", "A2"}) {
            TviewerDataAuftrag& order = plan.build.Order(QString::fromLatin1(key));
            order.Nummer = QStringLiteral("Nr-") + QString::fromLatin1(key);
            plan.build.Operation(order.originalID + QStringLiteral("-10"), order, {&m1});
        }
        RegisterPrintCommands(registry,
                              {.data = [this]() -> TviewerData& { return plan.data; },
                               .config = [this]() -> TConfig& { return plan.settings.config; },
                               .choosePrinter =
                                   [this] {
                                       // The count shows whether a command got as far as asking
                                       // for a printer. The printer writes a PDF into the
                                       // temporary folder, so no real device is needed.
                                       ++printersChosen;
                                       auto printer = std::make_unique<QPrinter>();
                                       printer->setOutputFormat(QPrinter::PdfFormat);
                                       printer->setOutputFileName(pdf);
                                       return printer;
                                   },
                               .allocationChoice = [] { return TviewerAllocationChoice{}; },
                               .simulationStart = [] { return EncodeDate(2025, 3, 3); }});
    }

    // The result of Find is used unchecked, so the id must be a registered one.
    void Run(const char* id) { registry.Find(QString::fromLatin1(id))->run(); }
    TviewerDataAuftrag& Order(int index) { return *(*plan.data.Auftraege)[index]; }

    PlanFixture plan;
    TempFolder folder;
    // Built from folder, which therefore has to be declared before it.
    const QString pdf = folder.FilePath(QStringLiteral("orders.pdf"));
    TviewerCommandRegistry registry;
    int printersChosen = 0;
};

TEST_F(PrintCommands, MarkedOrdersPrintIntoThePdfAndTheirMarksAreCleared) {
    // Only one of the two orders is marked, as the command prints the marked ones.
    Order(1).PrintSelect = true;
    // Clearing the marks after printing depends on this setting, which is turned on before the
    // command runs.
    plan.settings.config.printOrderRemoveFlag = true;
    // The id is a lookup key and has to match the registered spelling letter for letter, gaps
    // included.
    Run("AusgewhlteAuftrge1");
    EXPECT_EQ(printersChosen, 1);
    EXPECT_TRUE(QFile(pdf).size() > 0);
    EXPECT_FALSE(Order(1).PrintSelect);

    // A new mark on the other order, this time removed by the command for it, without printing;
    // that command reports the change in a message, which the dialogs object has to be there to
    // record.
    Order(0).PrintSelect = true;
    ScriptedDialogs dialogs;
    Run("PrintUnselectAll1");
    EXPECT_FALSE(Order(0).PrintSelect);
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].text, QStringLiteral("Die Auswahl wurde geändert."));
}

TEST_F(PrintCommands, AllocationListsOfAWeekWithoutOperationsAreNotPrintedAndThePlannerIsTold) {
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    // The dialog runs modally inside Run, which does not return until it is closed. The steps on
    // it are therefore handed over beforehand and carried out when it opens.
    const WhenModalOpens<Tviewer_printAllMBLoptions> options(
        [](Tviewer_printAllMBLoptions& dialog) {
            const auto dates = dialog.findChildren<QDateEdit*>();
            ASSERT_EQ(dates.size(), 2);
            // The week the simulation starts in is proposed; a later one holds no operation.
            EXPECT_EQ(dates[0]->date(), QDate(2025, 3, 3));
            // Monday 7 to Sunday 13 April. Between the two calls the start lies after the old end
            // of 9 March; that does no harm, since the order of the dates is checked only on
            // accept().
            dates[0]->setDate(QDate(2025, 4, 7));
            dates[1]->setDate(QDate(2025, 4, 13));
            // OK is refused on the range page, so the resource page is opened first.
            dialog.Pages().setCurrentIndex(1);
            dialog.accept();
        });
    Run("MenuItemPrintAllocList");
    // Without this check the test could pass although the dialog never opened and the steps above
    // never ran.
    ASSERT_TRUE(options.opened());
    // A count of zero shows that the search for operations comes before the choice of a printer;
    // the missing file and the single message confirm that the command ended there.
    EXPECT_EQ(printersChosen, 0);
    EXPECT_FALSE(QFile::exists(pdf));
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].text,
              QStringLiteral("Die ausgewählten Ressourcen haben in der gewählten Druck-Reichweite "
                             "keine Arbeitsgänge. Es wird nichts gedruckt."));
}

} // namespace
