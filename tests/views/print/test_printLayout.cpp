// The layout of printed operation lists as data: wrapping, rows, page breaks, headings, grey
// and red rows and separators, measured with a fixed text measure on a page of 100 pixels per
// centimetre.

#include "foundation/print/printMBLconfig.h"
#include "support/planBuilder.h"
#include "support/views/printPageTexts.h"
#include "views/print/printLayout.h"

#include <gtest/gtest.h>

namespace {

// Every character 10 pixels wide; a line twice the font's point size high.
class FixedMeasure : public TviewerTextMeasure {
public:
    int TextWidth(const TFontSpec&, const QString& text) const override {
        return 10 * static_cast<int>(text.size());
    }
    int LineHeight(const TFontSpec& font) const override { return 2 * font.size; }
};

const FixedMeasure measure;

// A page 20 cm wide and 10 cm high at 100 pixels per cm.
const TviewerPageGeometry page{.pixels = QSize(2000, 1000), .millimetres = QSizeF(200, 100)};

using Kind = TviewerPrintItem::Kind;

QList<TviewerPrintItem> ItemsOf(const TviewerPrintPage& page, Kind kind) {
    QList<TviewerPrintItem> items;
    for (const TviewerPrintItem& item : page.items)
        if (item.kind == kind)
            items.append(item);
    return items;
}

const TviewerPrintItem* TextItem(const QList<TviewerPrintPage>& pages, const QString& text) {
    for (const TviewerPrintPage& p : pages)
        for (const TviewerPrintItem& item : p.items)
            if (item.kind == Kind::Text && item.text == text)
                return &item;
    return nullptr;
}

QList<TviewerPrintRow> Rows(int count) {
    QList<TviewerPrintRow> rows;
    for (int i = 1; i <= count; ++i)
        rows.append({.cells = {QStringLiteral("r%1").arg(i)}});
    return rows;
}

// A profile without extra columns, margins of 0.1 cm and rows of exactly 0.5 cm: a row is
// 2 * 10 + 50 + 10 = 80 pixels high. The title needs 1.5 * 30 pixels below 2 cm, the head row
// 2 * 10 + 24 + 10 = 54; rows start at y = 300 and end above 8.5 cm.
class PrintLayout : public ::testing::Test {
protected:
    PrintLayout() {
        profile.printColumnPos = profile.printColumnComment = profile.printColumnDone = 0;
        profile.cellMargin = 0.1;
        profile.lineHeight = 0.5;
    }

    void AddColumn(const QString& text) { profile.AddFromString(text); }

    QList<TviewerPrintPage> Layout(const QList<TviewerPrintRow>& rows,
                                   const TviewerPrintListArgs& args = {}) const {
        return LayoutAGList(profile, rows, args, page, measure, now);
    }

    // Rows "a" and "b" of one group (a resource), "c" of another.
    QList<TviewerPrintRow> RowsOfTwoGroups() const {
        return {{.cells = {QStringLiteral("a")}, .group = &firstGroup},
                {.cells = {QStringLiteral("b")}, .group = &firstGroup},
                {.cells = {QStringLiteral("c")}, .group = &secondGroup}};
    }

    PlanFixture plan;
    TviewerPrintMBL profile;
    TDateTime now = 46000;
    const int firstGroup = 1;
    const int secondGroup = 2;
};

TEST(WrapCellText, BreaksAtBreakCharactersOrAfterTheThirdCharacter) {
    const struct {
        const char* text;
        int width;
        QStringList lines;
    } cases[] = {
        {"kurz", 100, {"kurz"}},
        {"", 100, {}},
        // no break character: cut after the third character, the rest wrapped again
        {"ABCDEFGHIJ", 50, {"ABC", "DEF", "GHIJ"}},
        // the rightmost break character that lets the line fit
        {"Lager 12/Halle 3", 100, {"Lager 12/", "Halle 3"}},
        {"aaaa bbbb cccc", 100, {"aaaa bbbb ", "cccc"}},
        // shorter than four characters and still too wide: one character per line, no hang
        {"AB", 5, {"A", "B"}},
        {"XYZ", 15, {"X", "Y", "Z"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WrapCellText(QString::fromUtf8(c.text), TFontSpec(), c.width, measure), c.lines)
            << c.text;
}

TEST_F(PrintLayout, TitleHeadAndRowsArePlacedAndColouredByTheProfile) {
    AddColumn(QStringLiteral("columnProperty*vepAGname;width*2;headline*Name"));
    profile.printColumnPos = 10;
    const QList<TviewerPrintPage> pages =
        Layout(Rows(2), {.titleString = QStringLiteral("Belegung M1")});
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(PageTexts(pages[0]),
              (QStringList{"Belegung M1", "Pos", "Name", "1", "r1", "2", "r2"}));

    const TviewerPrintItem* title = TextItem(pages, QStringLiteral("Belegung M1"));
    EXPECT_EQ(title->rect.topLeft(), QPoint(150, 200));
    // The head row: navy with white text, from x = 1.5 cm over both cells and the pixel after
    // the first (120 + 1 + 220 pixels).
    const QList<TviewerPrintItem> fills = ItemsOf(pages[0], Kind::Fill);
    ASSERT_EQ(fills.size(), 3);
    EXPECT_EQ(fills[0].rect, QRect(150, 245, 341, 54));
    EXPECT_EQ(fills[0].color, clNavy);
    EXPECT_EQ(TextItem(pages, QStringLiteral("Name"))->color, clWhite);
    // Rows alternate starting with the uneven colour; each is 80 pixels high, one apart.
    EXPECT_EQ(fills[1].rect, QRect(150, 300, 341, 80));
    EXPECT_EQ(fills[1].color, profile.ColorLineUneven);
    EXPECT_EQ(fills[2].rect.top(), 381);
    EXPECT_EQ(fills[2].color, profile.ColorLineEven);
    // The running number is centred in its 120-pixel cell; the text centred in its 220.
    EXPECT_EQ(TextItem(pages, QStringLiteral("1"))->rect.topLeft(), QPoint(150 + 55, 300 + 30));
    EXPECT_EQ(TextItem(pages, QStringLiteral("r1"))->rect.left(), 271 + 100);
    // Only the first cell of a row draws its left edge.
    const QList<TviewerPrintItem> frames = ItemsOf(pages[0], Kind::Frame);
    EXPECT_TRUE(frames[2].leftEdge);
    EXPECT_FALSE(frames[3].leftEdge);
}

TEST_F(PrintLayout, PageBreaksRepeatTheHeadOrStartRowsAtTwoCentimetres) {
    AddColumn(QStringLiteral("columnProperty*vepAGname;width*2;headline*Name"));
    // Page 1 holds rows at 300, 381, ..., 705; page 2 starts at 2 cm.
    const struct {
        bool repeatHead;
        int firstRowTop;
        int rowsOnPage2;
    } cases[] = {{true, 255, 7}, {false, 200, 8}};
    for (const auto& c : cases) {
        profile.repeatTableHead = c.repeatHead;
        const QList<TviewerPrintPage> pages = Layout(Rows(20));
        ASSERT_GE(pages.size(), 2);
        EXPECT_EQ(ItemsOf(pages[0], Kind::Fill).size(), 1 + 6);
        EXPECT_EQ(PageTexts(pages[1]).contains(QStringLiteral("Name")), c.repeatHead);
        const QList<TviewerPrintItem> fills = ItemsOf(pages[1], Kind::Fill);
        const int rowFills = static_cast<int>(fills.size()) - (c.repeatHead ? 1 : 0);
        EXPECT_EQ(rowFills, c.rowsOnPage2);
        EXPECT_EQ(fills[c.repeatHead ? 1 : 0].rect.top(), c.firstRowTop);
        EXPECT_EQ(TextItem(pages, QStringLiteral("r7"))->rect.top(), c.firstRowTop + 30);
    }
}

TEST_F(PrintLayout, APageLimitStopsAtTheFirstRowThatDoesNotFit) {
    AddColumn(QStringLiteral("columnProperty*vepAGname;width*2;headline*Name"));
    const struct {
        TviewerRangeType rangeType;
        int range;
        int pages;
    } cases[] = {{TviewerRangeType::vrtPages, 1, 1},
                 {TviewerRangeType::vrtPages, 2, 2},
                 {TviewerRangeType::vrtPages, 0, 3}, // no limit
                 {TviewerRangeType::vrtLines, 1, 3}};
    for (const auto& c : cases) {
        const QList<TviewerPrintPage> pages =
            Layout(Rows(20), {.range = c.range, .rangeType = c.rangeType});
        EXPECT_EQ(pages.size(), c.pages) << c.range;
        EXPECT_EQ(PageTexts(pages.last()).contains(QStringLiteral("r20")), c.pages == 3);
    }
    const QList<TviewerPrintPage> one =
        Layout(Rows(20), {.range = 1, .rangeType = TviewerRangeType::vrtPages});
    EXPECT_TRUE(PageTexts(one[0]).contains(QStringLiteral("r6")));
    EXPECT_FALSE(PageTexts(one[0]).contains(QStringLiteral("r7")));
}

TEST_F(PrintLayout, WrappedCellsGrowTheRowUnwrappedCellsKeepOneLine) {
    // Both columns 1 cm (100 pixels, ten characters) wide; lines are 20 pixels.
    AddColumn(QStringLiteral("columnProperty*vepAGname;width*1;wordWrap*1;headline*A"));
    AddColumn(QStringLiteral("columnProperty*vepAGID;width*1;wordWrap*0;headline*B"));
    profile.lineHeightType = TviewerLineHeightType::vlhMinimum;
    profile.lineHeight = 0.1;
    const QList<TviewerPrintRow> rows{
        {.cells = {QStringLiteral("eins"), QStringLiteral("xxxx yyyy zzzz wwww")}},
        {.cells = {QStringLiteral("aaaa bbbb cccc dddd"), QStringLiteral("kurz")}}};
    const QList<TviewerPrintPage> pages = Layout(rows);
    const QStringList texts = PageTexts(pages[0]);
    // The unwrapped column shows its first line only and does not grow the row.
    EXPECT_TRUE(texts.contains(QStringLiteral("xxxx yyyy ")));
    EXPECT_FALSE(texts.contains(QStringLiteral("zzzz wwww")));
    const QList<TviewerPrintItem> fills = ItemsOf(pages[0], Kind::Fill);
    EXPECT_EQ(fills[1].rect.height(), 2 * 10 + 20 + 10);
    // The wrapped column grows its row to its two lines, printed one below the other.
    EXPECT_EQ(fills[2].rect.height(), 2 * 10 + 40 + 10);
    EXPECT_EQ(TextItem(pages, QStringLiteral("cccc dddd"))->rect.top(),
              TextItem(pages, QStringLiteral("aaaa bbbb "))->rect.top() + 20);
}

TEST_F(PrintLayout, AMaximumLineHeightCutsTheRowAndDropsLinesThatDoNotFit) {
    AddColumn(QStringLiteral("columnProperty*vepAGname;width*1;headline*A"));
    profile.lineHeightType = TviewerLineHeightType::vlhMaximum;
    profile.lineHeight = 0.3;
    const QList<TviewerPrintPage> pages =
        Layout({{.cells = {QStringLiteral("aaaa bbbb cccc dddd eeee ffff gggg hhhh")}}});
    // Four lines need 80 pixels; the row is cut to 30: a cell of 60 shows (60 - 6) / 20 lines.
    EXPECT_EQ(ItemsOf(pages[0], Kind::Fill)[1].rect.height(), 60);
    EXPECT_TRUE(PageTexts(pages[0]).contains(QStringLiteral("aaaa bbbb ")));
    EXPECT_TRUE(PageTexts(pages[0]).contains(QStringLiteral("cccc dddd ")));
    EXPECT_FALSE(PageTexts(pages[0]).contains(QStringLiteral("eeee ffff ")));
}

TEST_F(PrintLayout, GreyDaysColourFutureRowsGreyAndPastRowsRed) {
    AddColumn(QStringLiteral("columnProperty*vepAGname;width*2;headline*Name"));
    profile.FontLines.color = clBlue;
    const QList<TviewerPrintRow> rows{{.cells = {QStringLiteral("vorbei")}, .start = now - 0.5},
                                      {.cells = {QStringLiteral("bald")}, .start = now + 1},
                                      {.cells = {QStringLiteral("später")}, .start = now + 3}};
    const struct {
        int greyDays;
        TColor past, soon, later;
    } cases[] = {{2, clRed, clBlue, clGray}, {0, clBlue, clBlue, clBlue}};
    for (const auto& c : cases) {
        const QList<TviewerPrintPage> pages = Layout(rows, {.greyDays = c.greyDays});
        EXPECT_EQ(TextItem(pages, QStringLiteral("vorbei"))->color, c.past) << c.greyDays;
        EXPECT_EQ(TextItem(pages, QStringLiteral("bald"))->color, c.soon) << c.greyDays;
        EXPECT_EQ(TextItem(pages, QStringLiteral("später"))->color, c.later) << c.greyDays;
        // The head row never takes these colours.
        EXPECT_EQ(TextItem(pages, QStringLiteral("Name"))->color, clWhite);
    }
}

TEST_F(PrintLayout, RunningNumbersStartAgainForEachResourceOfAListOfManyResources) {
    AddColumn(QStringLiteral("columnProperty*vepAGname;width*2;headline*Name"));
    profile.printColumnPos = 10;
    const QList<TviewerPrintRow> rows = RowsOfTwoGroups();
    const struct {
        bool printAllRes;
        QStringList texts;
    } cases[] = {{true, {"Alle", "Pos", "Name", "1", "a", "2", "b", "1", "c"}},
                 {false, {"Alle", "Pos", "Name", "1", "a", "2", "b", "3", "c"}}};
    for (const auto& c : cases)
        EXPECT_EQ(PageTexts(Layout(rows, {.titleString = QStringLiteral("Alle"),
                                          .printAllRes = c.printAllRes,
                                          .sepResType = TviewerPrintSepRes::vsrNone})[0]),
                  c.texts);
}

TEST_F(PrintLayout, ASeparatorLineFallsWhereTheGroupChanges) {
    AddColumn(QStringLiteral("columnProperty*vepAGname;width*2;headline*Name"));
    const QList<TviewerPrintRow> rows = RowsOfTwoGroups();
    const struct {
        bool printAllRes;
        TviewerPrintSepRes sepResType;
        int lines;
    } cases[] = {{true, TviewerPrintSepRes::vsrLine, 1},
                 {false, TviewerPrintSepRes::vsrLine, 0},
                 {true, TviewerPrintSepRes::vsrNone, 0}};
    for (const auto& c : cases) {
        const QList<TviewerPrintPage> pages =
            Layout(rows, {.printAllRes = c.printAllRes, .sepResType = c.sepResType});
        const QList<TviewerPrintItem> lines = ItemsOf(pages[0], Kind::Line);
        ASSERT_EQ(lines.size(), c.lines);
        if (c.lines == 0)
            continue;
        // 0.3 cm below the second row, 0.3 cm above the third, two pixels wide.
        EXPECT_EQ(lines[0].rect.top(), 381 + 81 + 30);
        EXPECT_EQ(lines[0].penWidth, 2);
        EXPECT_EQ(TextItem(pages, QStringLiteral("c"))->rect.top(), 381 + 81 + 60 + 30);
    }
}

} // namespace
