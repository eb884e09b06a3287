// The printed overview of links proposed for removal: its rows, bands, shortened items,
// quantities and page breaks as data, and one print into a PDF read back.

#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "exchange/chaining/removalProposals.h"
#include "support/planBuilder.h"
#include "support/views/printPageTexts.h"
#include "views/print/removalListPrint.h"

#include <QDir>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Makes a text's width depend on its character count alone and a line's height on the font size
// alone, so the column edges and cut lengths expected below can be worked out by hand and no
// installed font can change them.
class RemovalMeasure : public TviewerTextMeasure {
public:
    int TextWidth(const TFontSpec&, const QString& text) const override {
        return 10 * static_cast<int>(text.size());
    }
    int LineHeight(const TFontSpec& font) const override { return 2 * font.size; }
};

// A landscape page of 100 pixels per cm, 29.7 by 21 cm.
const TviewerPageGeometry landscape{.pixels = QSize(2970, 2100), .millimetres = QSizeF(297, 210)};

// 40 characters: 400 pixels of the fixed measure.
const QString longName = QStringLiteral("Antriebswelle mit sehr langem Namen 4711");

class RemovalListPrint : public ::testing::Test {
protected:
    // Fills the list with links numbered from 0, all sharing one long-named item. Each order's
    // number ("O-0") differs from its key ("O0"), so a row that printed the key would be noticed.
    // The keys start at 0 again on a second call, so call it once per test.
    void AddEntries(int count) {
        TviewerDataArtikel& item = plan.build.Item(QStringLiteral("I1"));
        item.name = longName;
        for (int e = 0; e < count; ++e) {
            TviewerDataAuftrag& upper = plan.build.Order(QStringLiteral("O%1").arg(e));
            TviewerDataAuftrag& lower = plan.build.Order(QStringLiteral("U%1").arg(e));
            upper.Nummer = QStringLiteral("O-%1").arg(e);
            lower.Nummer = QStringLiteral("U-%1").arg(e);
            upper.Artikel = lower.Artikel = &item;
            // The quantities are picked for their printed form: 10 has no decimals left, 2.5 keeps
            // one ("2,5"), and 0.125 has to be rounded up at the second ("0,13").
            upper.offeneMenge = 10;
            lower.offeneMenge = 2.5;
            auto entry = std::make_unique<TviewerDataEntfAuftrag>();
            entry->OberAuftrag = &upper;
            entry->UnterAuftrag = &lower;
            entry->Gesamtmenge = 10;
            entry->Restmenge = 0.125;
            // The entry is moved into the list, so its fields must be filled before this point.
            list.Add(std::move(entry));
        }
    }

    // Half a day added to the date gives the 12:00:00 in the expected page line.
    QList<TviewerPrintPage> Layout() const {
        return LayoutRemovalList(list, EncodeDate(2025, 3, 5) + 0.5, 2, landscape, measure);
    }

    // Declared before the list because the entries point at orders of this plan; members are
    // destroyed in reverse order, so the plan goes last.
    PlanFixture plan;
    TviewerDataEntfAuftragList list;
    RemovalMeasure measure;
};

// Two entries are the least that show the bands alternating: the first row has a silver one, the
// second none. Texts are compared in the order they were laid out: title, date line, eleven
// headings, then eleven cells per row, so the first row starts at index 13.
TEST_F(RemovalListPrint, RowsShowBothOrdersAndTheQuantitiesUnderABlackHead) {
    AddEntries(2);
    const QList<TviewerPrintPage> pages = Layout();
    ASSERT_EQ(pages.size(), 1);
    const QStringList texts = PageTexts(pages[0]);
    EXPECT_EQ(texts[0], QStringLiteral("Übersicht über zu löschende Auftragsverknüpfungen"));
    EXPECT_TRUE(texts[1].startsWith(QStringLiteral("Stand: 05.03.2025 12:00")));
    EXPECT_EQ(texts.mid(2, 11), (QStringList{"lfd. Nr.", "Ober-Auftrag", "Lieferdatum", "Artikel",
                                             "Menge", "Unter-Auftrag", "Lieferdatum", "Artikel",
                                             "Auftragsmenge", "ges. benötigt", "noch benötigt"}));
    // The item is cut to 2.5 and 3.5 cm; quantities with two decimals, trailing zeros gone.
    const QStringList row = texts.mid(13, 11);
    EXPECT_EQ(row[0], QStringLiteral("1"));
    EXPECT_EQ(row[1], QStringLiteral("O-0"));
    // At ten pixels a character, 2.5 cm hold 25 characters and the 3.5 cm of the second item
    // column hold 35.
    EXPECT_EQ(row[3], longName.left(25));
    EXPECT_EQ(row[4], QStringLiteral("10"));
    EXPECT_EQ(row[7], longName.left(35));
    EXPECT_EQ(row[8], QStringLiteral("2,5"));
    EXPECT_EQ(row[10], QStringLiteral("0,13"));
    // Numbers end at their column's edge: "10" at 11 cm.
    for (const TviewerPrintItem& item : pages[0].items)
        if (item.kind == TviewerPrintItem::Kind::Text && item.text == QStringLiteral("10")) {
            // QRect::right() is the last pixel inside the rectangle, so one is added to get the
            // edge. The search stops at the first "10", the upper order's quantity, because the
            // total needed is also 10 and stands in another column.
            EXPECT_EQ(item.rect.right() + 1, 1100);
            break;
        }
    // A black head band, then a silver band behind the first row only.
    QList<TColor> bands;
    for (const TviewerPrintItem& item : pages[0].items)
        if (item.kind == TviewerPrintItem::Kind::Fill)
            bands.append(item.color);
    EXPECT_EQ(bands, (QList<TColor>{clBlack, clSilver}));
}

TEST_F(RemovalListPrint, ANewPageRepeatsTheHeadUnderItsPageLine) {
    // To fit 120 rows above the bottom 3 cm of a 2100-pixel page, each could be at most 15 pixels
    // high, so a second page is certain to be needed.
    AddEntries(120);
    const QList<TviewerPrintPage> pages = Layout();
    ASSERT_GE(pages.size(), 2);
    const QStringList second = PageTexts(pages[1]);
    // From the second page on, title, date and page number are one text, where the first page has
    // separate texts for title and date; the headings therefore follow at index 1.
    EXPECT_EQ(second[0], QStringLiteral("Übersicht über zu löschende Auftragsverknüpfungen, "
                                        "Stand: 05.03.2025 12:00:00, Seite 2"));
    EXPECT_EQ(second[1], QStringLiteral("lfd. Nr."));
    // No row starts below 3 cm above the bottom.
    for (const TviewerPrintPage& page : pages)
        for (const TviewerPrintItem& item : page.items)
            EXPECT_LE(item.rect.top(), 2100 - 300 + 22);
}

TEST_F(RemovalListPrint, PrintsIntoAPdf) {
    AddEntries(3);
    const QString pdf = QDir(QStringLiteral(VIEWER_PRINT_OUTPUT_FOLDER))
                            .filePath(QStringLiteral("removalList.pdf"));
    // The folder is created first, since the printer does not create missing directories for its
    // output file.
    QDir(QStringLiteral(VIEWER_PRINT_OUTPUT_FOLDER)).mkpath(QStringLiteral("."));
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    PrintList(list, 2, printer);
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    // Waits without a time limit. If pdftotext cannot be started this returns false, so the test
    // needs that program on the search path.
    ASSERT_TRUE(text.waitForFinished(-1));
    // Line breaks and runs of blanks become single blanks, so a phrase is found even where the
    // extracted text wraps it.
    const QString read = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    EXPECT_TRUE(read.contains(QStringLiteral("zu löschende Auftragsverknüpfungen")));
    EXPECT_TRUE(read.contains(QStringLiteral("U-2")));
}

} // namespace
