// The tool-bar panel: the abas colours parsed and painted line by line, the layout of the
// groups at its right, and the application icon of the abas look.
#include "support/tempFolder.h"
#include "ui/menus/panelSymbols.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

TEST(AbasGradient, ParsesPlainColoursBandsAndTheHorizontalFlag) {
    const std::optional<TviewerAbasGradient> plain = ParseAbasGradient(" 0, 0,128");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->panelColor, QColor(0, 0, 128));
    EXPECT_TRUE(plain->bands.empty());

    const struct {
        const char* text;
        std::size_t bands;
        bool horizontal;
    } cases[] = {
        {"255,0,0,0,0,0,255,100", 1, false},
        {"255,0,0,0,0,0,255,100,1", 1, true},
        {"255,0,0,0,0,0,255,100,0", 1, false},
        {"1,2,3,0,4,5,6,50,7,8,9,50,10,11,12,100,1", 2, true},
        {"1,2,3,0,4,5,6,50,7,8,9,50", 1, false}, // an incomplete group is left out
    };
    for (const auto& c : cases) {
        const std::optional<TviewerAbasGradient> gradient = ParseAbasGradient(c.text);
        ASSERT_TRUE(gradient) << c.text;
        EXPECT_EQ(gradient->bands.size(), c.bands) << c.text;
        EXPECT_EQ(gradient->horizontal, c.horizontal) << c.text;
        EXPECT_EQ(gradient->panelColor, gradient->bands[0].from) << c.text;
    }
    for (const char* malformed : {"", "0,0", "a,b,c", "300,0,0", "0,0,0,0,0,0,256,100"})
        EXPECT_FALSE(ParseAbasGradient(malformed)) << malformed;
}

TEST(AbasGradient, BandsCoverTheirPercentOfThePanelTruncated) {
    const QRect client(0, 0, 199, 50);
    const TviewerGradientBand middle{Qt::red, 25, Qt::blue, 75};
    EXPECT_EQ(GradientBandRect(client, middle, true), QRect(QPoint(49, 0), QPoint(148, 49)));
    EXPECT_EQ(GradientBandRect(client, middle, false), QRect(QPoint(0, 12), QPoint(198, 36)));
    const TviewerGradientBand whole{Qt::red, 0, Qt::blue, 0};
    EXPECT_EQ(GradientBandRect(client, whole, true), client);
}

TEST(AbasGradient, LineColoursRunFromTheFirstToTheSecondRoundedHalfToEven) {
    const QColor from(0, 0, 10);
    const QColor to(255, 1, 13);
    EXPECT_EQ(GradientLineColor(from, to, 0, 2), from);
    EXPECT_EQ(GradientLineColor(from, to, 2, 2), to);
    // 127.5 → 128, 0.5 → 0, 11.5 → 12
    EXPECT_EQ(GradientLineColor(from, to, 1, 2), QColor(128, 0, 12));
    EXPECT_EQ(GradientLineColor(from, to, 0, 0), from); // a band of one line
}

QImage Painted(const QString& gradient, QSize size) {
    TvorlixPanel panel;
    panel.resize(size);
    panel.SetAbasGradient(gradient);
    QImage image(size, QImage::Format_RGB32);
    panel.render(&image);
    return image;
}

TEST(VorlixPanel, PaintsThePlainColourAndTheGradientsOffscreen) {
    const QImage plain = Painted("0,0,128", {200, 40});
    EXPECT_EQ(plain.pixelColor(100, 20), QColor(0, 0, 128));

    const QImage vertical = Painted("255,0,0,0,0,0,255,100", {200, 41});
    EXPECT_EQ(vertical.pixelColor(10, 0), QColor(255, 0, 0));
    EXPECT_EQ(vertical.pixelColor(10, 40), QColor(0, 0, 255));
    EXPECT_EQ(vertical.pixelColor(10, 20), QColor(128, 0, 128));

    // The right half runs from red to green, left to right; the left half keeps the panel's
    // colour, the band's first colour.
    const QImage half = Painted("255,0,0,50,0,255,0,100,1", {201, 40});
    EXPECT_EQ(half.pixelColor(10, 20), QColor(255, 0, 0));
    EXPECT_EQ(half.pixelColor(100, 20), QColor(255, 0, 0));
    EXPECT_EQ(half.pixelColor(200, 20), QColor(0, 255, 0));
    QDir().mkpath(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER));
    half.save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/abasPanel.png"));

    // A text that is no gradient paints the ordinary panel, also after a gradient, and the
    // panel keeps the text as set.
    const QImage ordinary = Painted("blau", {50, 20});
    EXPECT_EQ(ordinary.pixelColor(25, 10), QPalette().color(QPalette::Window));
    TvorlixPanel panel;
    panel.resize(50, 20);
    panel.SetAbasGradient("0,0,128");
    panel.SetAbasGradient("blau");
    EXPECT_EQ(panel.abasGradient(), "blau");
    QImage again(panel.size(), QImage::Format_RGB32);
    panel.render(&again);
    EXPECT_EQ(again.pixelColor(25, 10), QPalette().color(QPalette::Window));
}

TEST(PanelSymbols, GroupsStandTenPixelsApartFromTheRightAndTheToolBarTakesTheRest) {
    TviewerPanelLayoutInput input;
    input.panelWidth = 1000;
    input.toolBarLeft = 150;
    input.groups = {{200, true}, {100, false}, {80, true}};
    TviewerPanelLayout layout = PanelSymbolsLayout(input);
    EXPECT_EQ(layout.groupLefts, (std::vector<int>{790, 680, 700}));
    EXPECT_EQ(layout.toolBarWidth, 540);

    input.logoLeft = 900;
    layout = PanelSymbolsLayout(input);
    EXPECT_EQ(layout.groupLefts[0], 690);

    input.panelWidth = 300; // too narrow: the tool bar gets nothing
    input.logoLeft = -1;
    EXPECT_EQ(PanelSymbolsLayout(input).toolBarWidth, 0);
}

// "abas.ico" two folders above the working folder wins over one in it; none: no icon.
TEST(PanelSymbols, TheAbasIconIsSearchedTwoFoldersUpThenInTheWorkingFolder) {
    const struct {
        bool above;
        bool here;
        const char* found; // relative to the temporary folder; nullptr: none
    } cases[] = {
        {true, true, "abas.ico"},
        {false, true, "a/b/abas.ico"},
        {true, false, "abas.ico"},
        {false, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.above << c.here);
        TempFolder root;
        QDir().mkpath(root.FilePath(QStringLiteral("a/b")));
        if (c.above)
            root.WriteFile(QStringLiteral("abas.ico"), "icon");
        if (c.here)
            root.WriteFile(QStringLiteral("a/b/abas.ico"), "icon");
        const QString found = AbasApplicationIconFile(QDir(root.FilePath(QStringLiteral("a/b"))));
        EXPECT_EQ(found, c.found ? QDir::cleanPath(root.FilePath(QString::fromLatin1(c.found)))
                                 : QString());
    }
}

} // namespace
