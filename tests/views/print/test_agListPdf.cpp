// The sample plan's allocation list and an order list printed into PDFs through the printer
// path the program uses, read back with poppler-utils: the page count, the texts of chosen
// cells (pdftotext) and chosen pixels of a page rendered to PNG (pdftoppm), which stays in the
// build folder.

#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "exchange/print/printRuns.h"
#include "foundation/print/printMBLconfig.h"
#include "foundation/settings/config.h"
#include "support/serviceBinding.h"
#include "support/sim/scheduledSamplePlan.h"
#include "views/paintStyle.h"
#include "views/print/agListPrint.h"

#include <QDir>
#include <QImage>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

const QString outputFolder = QStringLiteral(VIEWER_PRINT_OUTPUT_FOLDER);
// Used both as the printer's resolution and for rendering the page to PNG. This makes a rectangle
// from the layout usable as pixel coordinates in the picture; with two different values the colour
// checks would sample the wrong places.
constexpr int dpi = 100;

// Waits without a time limit and returns the tool's standard output. A tool that cannot start or
// exits with an error gives an empty string, so the failure shows up in the caller's check of the
// result.
QString RunTool(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(-1) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

int PdfPageCount(const QString& pdf) {
    const QString info = RunTool(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))")).match(info);
    // -1 also covers a failed pdfinfo run, whose empty output has no match. It can't equal a real
    // page count.
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The text of one page, blanks collapsed so that cell texts read as they were printed.
QString PdfPageText(const QString& pdf, int page) {
    // Pages count from 1. The same number as first and last page limits the output to that page,
    // and the final "-" sends the text to standard output, where RunTool reads it.
    return RunTool(QStringLiteral("pdftotext"),
                   {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                    QString::number(page), pdf, QStringLiteral("-")})
        .simplified();
}

QImage RenderPage(const QString& pdf, int page, const QString& name) {
    // Passed without an extension because pdftoppm appends ".png" itself; -singlefile keeps it
    // from adding a page number as well. Loading a file that isn't there gives a null image, which
    // the callers test for.
    const QString png = QDir(outputFolder).filePath(name);
    RunTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(page),
             QStringLiteral("-l"), QString::number(page), pdf, png});
    return QImage(png + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// To be called before printing starts. The orientation is not set here, so the landscape page the
// list test expects has to come from the print path.
void SetUpPdfPrinter(QPrinter& printer, const QString& pdf) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setResolution(dpi);
    printer.setPageSize(QPageSize(QPageSize::A4));
}

// Compares the sum of the three channel differences with 12: a pixel off by 4 in red, green and
// blue still passes, one off by 13 in a single channel does not.
bool NearColour(const QColor& got, TColor want) {
    const QColor w = ToQColor(want);
    return std::abs(w.red() - got.red()) + std::abs(w.green() - got.green()) +
               std::abs(w.blue() - got.blue()) <=
           12;
}

// The plan is imported and scheduled once and then shared, so settings and order marks changed by
// one test stay in place for those that run after it.
class AGListPdf : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (const char* tool : {"pdftoppm", "pdftotext", "pdfinfo"})
            ASSERT_FALSE(QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                << tool << " (poppler-utils) is needed: scripts/setup.sh installs it";
        QDir(outputFolder).mkpath(QStringLiteral("."));
        folder = new TempFolder;
        plan = new PlanFixture;
        ImportAndScheduleSamplePlan(*plan, *folder);
    }
    // The reverse order of creation: the plan goes before the folder it was imported with.
    static void TearDownTestSuite() {
        delete plan;
        delete folder;
    }

    // Picks the resource with the most operations, to get a list long enough for a second page. On
    // a tie the earlier one stays, and there must be at least one resource because entry 0 is read
    // first.
    static TviewerDataRessource& BusiestResource() {
        TviewerDataRessource* busiest = (*plan->data.Ressourcen)[0];
        for (int r = 0; r < plan->data.Ressourcen->Count(); ++r)
            if ((*plan->data.Ressourcen)[r]->AGs().size() > busiest->AGs().size())
                busiest = (*plan->data.Ressourcen)[r];
        return *busiest;
    }

    static TempFolder* folder;
    static PlanFixture* plan;
};

TempFolder* AGListPdf::folder = nullptr;
PlanFixture* AGListPdf::plan = nullptr;

TEST_F(AGListPdf, TheSamplePlansAllocationListReadsBackFromThePdf) {
    const TviewerPrintMBL& profile = *plan->settings.config.printMBL;
    // The checks below address cells by column index and look for fixed headings, so they hold for
    // this set of columns only.
    ASSERT_EQ(profile.Count(), 6); // the default columns
    TviewerDataRessource& resource = BusiestResource();
    const QList<TviewerDataAG*> operations =
        SelectOperationsForPrint({&resource}, {.lines = 1000, .minLines = 0});
    ASSERT_GE(operations.size(), 12);
    const QString title = resource.ReplaceMBLheadlineString(QStringLiteral("Belegung %rname"));

    const QString pdf = QDir(outputFolder).filePath(QStringLiteral("allocationList.pdf"));
    QPrinter printer;
    SetUpPdfPrinter(printer, pdf);
    const QList<TviewerPrintRow> rows =
        AGListRows(profile, operations, false, plan->settings.config);
    // Filled from inside the callback, because page geometry and text measure are known only once
    // the printer is set up. Keeping the layout lets the test compare the PDF with the very pages
    // that were printed.
    QList<TviewerPrintPage> pages;
    PrintPagesOn(printer, profile,
                 [&](const TviewerPageGeometry& geometry, const TviewerTextMeasure& measure) {
                     pages = LayoutAGList(profile, rows, {.titleString = title}, geometry, measure,
                                          Now());
                     return pages;
                 });

    // Fatal, since pages[0] is read further down.
    ASSERT_GE(pages.size(), 2) << "the list should need more than one page";
    EXPECT_EQ(PdfPageCount(pdf), pages.size());
    // The page is one long string and the checks look for substrings. The first order number is
    // searched with a blank behind it, so a longer number that merely starts with the same digits
    // does not count.
    const QString first = PdfPageText(pdf, 1);
    EXPECT_TRUE(first.contains(title)) << first.toStdString();
    for (const QString& head : {QStringLiteral("Pos"), QStringLiteral("Anfang"),
                                QStringLiteral("Auftrag"), QStringLiteral("Bemerkung")})
        EXPECT_TRUE(first.contains(head)) << head.toStdString();
    // The first row's order number and start on the first page, the last row's on the last.
    EXPECT_TRUE(first.contains(rows.first().cells[2] + u' '))
        << rows.first().cells[2].toStdString();
    EXPECT_TRUE(first.contains(rows.first().cells[0])) << rows.first().cells[0].toStdString();
    EXPECT_TRUE(PdfPageText(pdf, static_cast<int>(pages.size())).contains(rows.last().cells[2]));
    // The page in landscape, the head row navy behind white text, the first row white, the
    // second silver.
    const QImage image = RenderPage(pdf, 1, QStringLiteral("allocationList-page1"));
    ASSERT_FALSE(image.isNull());
    EXPECT_GT(image.width(), image.height());
    // Returns the rectangle of the fill with the given index, counted from 0. The counter moves on
    // fills alone, as other kinds stop at the left side of the condition. For index 1, the first
    // fill raises it to 1 and the second one matches. With too few fills the result is an empty
    // rectangle.
    const auto fillOf = [&](int index) {
        int seen = 0;
        for (const TviewerPrintItem& item : pages[0].items)
            if (item.kind == TviewerPrintItem::Kind::Fill && seen++ == index)
                return item.rect;
        return QRect();
    };
    // Fills come in drawing order: head row, first row, second row. Sampling 3 pixels inside the
    // corner stays clear of the edge.
    EXPECT_TRUE(NearColour(image.pixelColor(fillOf(0).topLeft() + QPoint(3, 3)), clNavy));
    EXPECT_TRUE(NearColour(image.pixelColor(fillOf(1).topLeft() + QPoint(3, 3)), clWhite));
    EXPECT_TRUE(NearColour(image.pixelColor(fillOf(2).topLeft() + QPoint(3, 3)), clSilver));
}

TEST_F(AGListPdf, OrderListsPrintTheMarkedOrdersIntoOneJob) {
    TConfig& config = plan->settings.config;
    config.printOrder->headlineFormat = QStringLiteral("Auftrag %anr");
    config.printOrderRemoveFlag = true;
    // Marks the first two orders with at least two operations and returns their numbers. The
    // choice does not depend on existing marks, so both cases below get the same orders, freshly
    // marked.
    const auto markTwoOrders = [&] {
        QStringList numbers;
        for (int o = 0; o < plan->data.Auftraege->Count() && numbers.size() < 2; ++o) {
            TviewerDataAuftrag& order = *(*plan->data.Auftraege)[o];
            if (order.AGs().size() >= 2) {
                order.PrintSelect = true;
                numbers.append(order.Nummer);
            }
        }
        return numbers;
    };
    // One list of both orders, or one list per order: every list stays in the PDF.
    const struct {
        TviewerPrintSepRes separation;
        int pages;
    } cases[] = {{TviewerPrintSepRes::vsrLine, 1}, {TviewerPrintSepRes::vsrNewPage, 2}};
    for (const auto& c : cases) {
        config.printOrder->printAllSepRes = c.separation;
        const QStringList numbers = markTwoOrders();
        ASSERT_EQ(numbers.size(), 2);
        // The separation value in the name keeps the second case from overwriting the first one's
        // files.
        const QString name = QStringLiteral("orderList-%1").arg(int(c.separation));
        const QString pdf = QDir(outputFolder).filePath(name + QStringLiteral(".pdf"));
        QPrinter printer;
        SetUpPdfPrinter(printer, pdf);
        {
            // PrintOrderLists gets no printer, so it reaches this one through the bound service.
            // The binding is declared after the service and therefore ends before it.
            TviewerAGListPrinter service(printer, config);
            ServiceBinding<TviewerPrintAGListService, BindPrintAGListService> binding(&service);
            EXPECT_TRUE(PrintOrderLists(config, plan->data));
        }
        ASSERT_EQ(PdfPageCount(pdf), c.pages);
        for (int n = 0; n < 2; ++n) {
            // With two pages, list n is on page n + 1; with one page, both orders are looked up on
            // page 1.
            const QString text = PdfPageText(pdf, c.pages == 2 ? n + 1 : 1);
            // A headline with the order's own number is required only when there is one list per
            // order. In the joint list the number itself is enough, which the next check covers.
            EXPECT_TRUE(text.contains(QStringLiteral("Auftrag ") + numbers[n]) || c.pages == 1)
                << text.toStdString();
            EXPECT_TRUE(text.contains(numbers[n])) << numbers[n].toStdString();
        }
        EXPECT_FALSE(RenderPage(pdf, 1, name + QStringLiteral("-page1")).isNull());
    }
}

} // namespace
