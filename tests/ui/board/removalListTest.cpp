// The window of order links to remove: rows checked at first, the planner's choice in row
// order, printing the list on the chosen printer, and saving the list with the error text when
// the file cannot be written.
#include "ui/info/removalList.h"

#include "data/order/dataOrder.h"
#include "support/planBuilder.h"
#include "support/scriptedDialogs.h"
#include "support/tempFolder.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {
// Three links, O-A1 to A1 up to O-A3 to A3, each with 2.5 of 10 remaining. The proposals point at
// orders from the base class's builder; as a member of the derived struct the list is destroyed
// before that builder.
struct RemovalPlan : PlanFixture {
    TviewerDataEntfAuftragList proposals;

    RemovalPlan() {
        for (const char* key : {"A1", "A2", "A3"}) {
            auto entry = std::make_unique<TviewerDataEntfAuftrag>();
            entry->OberAuftrag = &build.Order(QStringLiteral("O-%1").arg(key));
            entry->UnterAuftrag = &build.Order(QString::fromLatin1(key));
            // Only the lower order gets a number here, the text the tests look for in column 5 and
            // in the printed list.
            entry->UnterAuftrag->Nummer = QString::fromLatin1(key);
            entry->Gesamtmenge = 10;
            entry->Restmenge = 2.5;
            proposals.Add(std::move(entry));
        }
    }
};
} // namespace

TEST(RemovalWindow, TheCheckedRowsAreRemovedInRowOrder) {
    RemovalPlan plan;
    Tviewer_EntfAuftrag window(plan.settings.config);
    window.UseEntfList = &plan.proposals;
    window.AddEntfListToListBox(plan.proposals);
    ASSERT_EQ(window.ListEntfAuftrag->topLevelItemCount(), 3);
    // Column 0 counts the rows from 1, column 5 holds the lower order's number and column 10 the
    // remaining 2.5 written with a decimal comma.
    const QTreeWidgetItem* first = window.ListEntfAuftrag->topLevelItem(0);
    EXPECT_EQ(first->text(0), "1");
    EXPECT_EQ(first->text(5), "A1");
    EXPECT_EQ(first->text(10), "2,5");
    EXPECT_EQ(window.CheckedEntries().size(), 3);

    window.CheckAll(false);
    EXPECT_TRUE(window.CheckedEntries().isEmpty());
    // The last row is checked before the first, so the expected order 0, 2 can only come from the
    // rows and not from the order of the clicks.
    window.ListEntfAuftrag->topLevelItem(2)->setCheckState(0, Qt::Checked);
    window.ListEntfAuftrag->topLevelItem(0)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(window.CheckedEntries(),
              (QList<TviewerDataEntfAuftrag*>{plan.proposals[0], plan.proposals[2]}));
    QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
    EXPECT_TRUE(window.grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/removalList.png")));
}

TEST(RemovalWindow, SavingReportsTheFileOrTheErrorWithItsReason) {
    RemovalPlan plan;
    TempFolder folder;
    Tviewer_EntfAuftrag window(plan.settings.config);
    window.UseEntfList = &plan.proposals;
    window.show();

    // Both saves end in a message box, the failed one as well as the good one, so two answers have
    // to be waiting.
    ScriptedDialogs boxes;
    boxes.AnswerMessageDlg(TModalResult::mrOk);
    boxes.AnswerMessageDlg(TModalResult::mrOk);
    const QString good = folder.Path() + QStringLiteral("/liste.txt");
    // The replaced function takes the place of the file dialog and hands SaveListClick its path at
    // once.
    window.askFileName = [&] { return good; };
    window.SaveListClick();
    EXPECT_TRUE(QFile::exists(good));
    // The folder "fehlt" is not created in the temporary folder, so the file cannot be opened for
    // writing whatever rights the test runs with.
    const QString bad = folder.Path() + QStringLiteral("/fehlt/liste.txt");
    window.askFileName = [&] { return bad; };
    window.SaveListClick();

    ASSERT_EQ(boxes.Questions().size(), 2u);
    EXPECT_EQ(boxes.Questions()[0].text, "Die Liste wurde als \"" + good + "\" gespeichert.");
    const QString error = boxes.Questions()[1].text;
    EXPECT_TRUE(
        error.startsWith("Beim Versuch, die Liste in der Datei " + bad +
                         " zu speichern, ist ein Fehler augetreten.\n\r\n\rFehlermeldung: "))
        << error.toStdString();
    // "Fehlermeldung: " is 15 characters long, so its index plus 15 is where the reason starts. A
    // text that ends there has no reason and fails; the wording itself is left open.
    EXPECT_GT(error.size(), error.indexOf("Fehlermeldung: ") + 15); // the reason follows
    EXPECT_EQ(boxes.Questions()[1].type, TMsgDlgType::mtError);
    EXPECT_TRUE(window.isVisible());
}

TEST(RemovalWindow, ListeDruckenPrintsOnTheChosenPrinterAndACancelledDialogPrintsNothing) {
    RemovalPlan plan;
    TempFolder folder;
    Tviewer_EntfAuftrag window(plan.settings.config);
    window.UseEntfList = &plan.proposals;
    window.AddEntfListToListBox(plan.proposals);
    QPushButton* print = nullptr;
    // The button is found by its caption; the assertion after the loop stops the test before a
    // null pointer is clicked.
    for (QPushButton* button : window.findChildren<QPushButton*>())
        print = button->text() == "Liste drucken" ? button : print;
    ASSERT_TRUE(print);
    const QString pdf = folder.FilePath(QStringLiteral("liste.pdf"));
    int asked = 0;
    // An empty pointer stands for a cancelled print dialog. The counter proves that the click got
    // as far as asking; without it a button that does nothing would pass as well.
    window.askPrinter = [&asked] {
        ++asked;
        return std::unique_ptr<QPrinter>();
    };
    print->click();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(QFile::exists(pdf));

    // Printing into a PDF file needs no real printer and leaves text that can be read back.
    window.askPrinter = [&pdf] {
        auto printer = std::make_unique<QPrinter>();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return printer;
    };
    print->click();

    QProcess text;
    // The "-" sends the text to standard output. Without a time limit a slow run still finishes,
    // and a program that cannot be started makes waitForFinished return false, which ends the test
    // here.
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(-1));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(printed.contains(QStringLiteral("zu löschende Auftragsverknüpfungen")));
    for (const char* order : {"A1", "A2", "A3"})
        EXPECT_TRUE(printed.contains(QString::fromLatin1(order))) << order;
}
