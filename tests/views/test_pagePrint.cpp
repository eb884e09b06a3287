// A page of the resource chart and of the order chart of the sample plan, printed into a PDF
// through QPrinter and rendered back into a picture by pdftoppm (poppler-utils), shows at
// chosen points what the screen's page bitmaps show. The printed pictures are left in the build
// folder beside the screen's.

#include "data/operation/dataOperation.h"
#include "support/sim/scheduledSamplePlan.h"
#include "views/order/chartOrder.h"
#include "views/pagePrint.h"
#include "views/resource/chartRessource.h"

#include <QDir>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

const QString outputFolder = QStringLiteral(VIEWER_VIEWS_OUTPUT_FOLDER);

// The page as the screen has it: the four page bitmaps where the frame shows them.
QImage ScreenPage(const TviewerChart& chart) {
    QImage page(PrintedPageSize(chart), QImage::Format_RGB32);
    QPainter painter(&page);
    painter.drawImage(0, 0, chart.calcInfoHead);
    painter.drawImage(chart.InfoWidth(), 0, chart.calcCalendar);
    painter.drawImage(0, chart.HeadHeight(), chart.calcInfo);
    painter.drawImage(chart.InfoWidth(), chart.HeadHeight(), *chart.calcChart);
    return page;
}

// Prints the chart's page into a PDF of exactly its size at the resolution of the screen's
// page bitmaps, so that a pixel of the PDF is a pixel of the screen's page, and renders it back
// at that resolution.
QImage PrintedPage(TviewerChart& chart, const QString& name) {
    const int dpi = chart.calcChart->logicalDpiX();
    const QString pdf = QDir(outputFolder).filePath(name + QStringLiteral(".pdf"));
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setResolution(dpi);
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QSizeF(PrintedPageSize(chart)) / dpi, QPageSize::Unit::Inch,
                                  QString(), QPageSize::ExactMatch));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    {
        QPainter painter(&printer);
        PrintPage(chart, painter);
    }
    const QString png = QDir(outputFolder).filePath(name);
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), pdf, png});
    if (!render.waitForFinished(-1) || render.exitCode() != 0)
        return {};
    return QImage(png + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The chosen points: inside the first bars on the page (off their frames and texts), in the
// title cells of the first lines, and below the last line.
QList<QPoint> ChosenPoints(const TviewerChart& chart) {
    QList<QPoint> points;
    const QPoint chartArea(chart.InfoWidth(), chart.HeadHeight());
    for (const TviewerChartLine* line : chart.lines) {
        for (const TviewerChartAG* bar : line->AGs) {
            const int x = bar->StartX - chart.startX + 3;
            if (points.size() < 8 && bar->origAG && bar->StopX - bar->StartX >= 8 && x >= 0 &&
                x < chart.PageWidth() && bar->StartY > 0 && bar->StartY < chart.PageHeight())
                points.append(chartArea + QPoint(x, bar->StartY + 2));
        }
    }
    for (int i = 0; i < std::min(3, chart.lines.Count()); ++i)
        points.append(QPoint(chart.InfoWidth() - 3,
                             chart.HeadHeight() + chart.lines[i]->StartY - chart.startY + 2));
    if (chart.totalHeight < chart.PageHeight() - 10)
        points.append(chartArea + QPoint(chart.PageWidth() - 5, chart.PageHeight() - 5));
    return points;
}

void ExpectSameAtChosenPoints(const QImage& screen, const QImage& printed,
                              const QList<QPoint>& points) {
    ASSERT_FALSE(printed.isNull()) << "pdftoppm rendered nothing";
    // The renderer rounds the page's size in inches to whole pixels.
    ASSERT_LE(std::abs(printed.width() - screen.width()), 1);
    ASSERT_LE(std::abs(printed.height() - screen.height()), 1);
    ASSERT_GE(points.size(), 6);
    // Solid fills come back from the PDF as they went in; a step of a few levels is the
    // renderer's colour handling, not a different drawing.
    for (const QPoint& point : points) {
        const QColor want = screen.pixelColor(point);
        const QColor got = printed.pixelColor(point);
        EXPECT_LE(std::abs(want.red() - got.red()) + std::abs(want.green() - got.green()) +
                      std::abs(want.blue() - got.blue()),
                  6)
            << "at " << point.x() << "," << point.y() << ": screen " << want.name().toStdString()
            << ", printed " << got.name().toStdString();
    }
}

class PagePrint : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
            << "pdftoppm (poppler-utils) is needed: scripts/setup.sh installs it";
        QDir(outputFolder).mkpath(QStringLiteral("."));
        folder = new TempFolder;
        plan = new PlanFixture;
        ImportAndScheduleSamplePlan(*plan, *folder);
    }
    static void TearDownTestSuite() {
        delete plan;
        delete folder;
    }

    // The whole plan across the page, the page drawn as the screen draws it.
    template <class Chart> void ShowOnScreen(Chart& chart) {
        chart.ReCreate(1800 / std::max(1.0, plan->data.maxAGEnd - plan->data.minAGStart));
        chart.SetSegmentLevel();
        chart.CreateLines();
        chart.DrawChart();
        chart.DrawInfoHead(-1);
    }

    static TempFolder* folder;
    static PlanFixture* plan;
};

TempFolder* PagePrint::folder = nullptr;
PlanFixture* PagePrint::plan = nullptr;

TEST_F(PagePrint, ResourceChartPrintsWhatTheScreenShows) {
    TviewerChartRessource chart(plan->data, TviewerChartStyle::FromConfig(plan->settings.config),
                                nullptr, 100);
    ShowOnScreen(chart);
    const QImage screen = ScreenPage(chart);
    screen.save(QDir(outputFolder).filePath(QStringLiteral("resourceChartScreenPage.png")));
    ExpectSameAtChosenPoints(screen, PrintedPage(chart, QStringLiteral("resourceChartPrinted")),
                             ChosenPoints(chart));
}

TEST_F(PagePrint, OrderChartPrintsWhatTheScreenShows) {
    TviewerChartOrder chart(plan->data, TviewerChartStyle::FromConfig(plan->settings.config),
                            nullptr, 100);
    ShowOnScreen(chart);
    const QImage screen = ScreenPage(chart);
    screen.save(QDir(outputFolder).filePath(QStringLiteral("orderChartScreenPage.png")));
    ExpectSameAtChosenPoints(screen, PrintedPage(chart, QStringLiteral("orderChartPrinted")),
                             ChosenPoints(chart));
}

} // namespace
