#include "views/head/headCaption.h"

#include <QFont>
#include <QFontMetrics>
#include <gtest/gtest.h>

namespace head_caption_test {

const QString ellipsis(QChar(0x2026));

// Each case is sized by a piece of text, so that it holds whatever the font.
TEST(HeadCaption, WrapsAtBlanksAndHyphensIntoTwoLines) {
    const QFontMetrics metrics{QFont()};
    struct Case {
        QString caption;
        QString widest; // the cell is as wide as this text
        QStringList lines;
    };
    for (const Case& c : {
             Case{"Kundenname", "Kundenname", {"Kundenname"}},
             Case{"Anzahl Kapazitätsstellen der Ressource",
                  "Anzahl Kapazitätsstellen",
                  {"Anzahl Kapazitätsstellen", "der Ressource"}},
             Case{"Ressourcen-Abteilung", "Ressourcen-", {"Ressourcen-", "Abteilung"}},
             Case{"", "Kundenname", {}},
         }) {
        SCOPED_TRACE(c.caption.toStdString() + " in " + c.widest.toStdString());
        EXPECT_EQ(HeadCaptionLines(metrics, c.caption, metrics.horizontalAdvance(c.widest)),
                  c.lines);
    }
}

TEST(HeadCaption, CutsWhatDoesNotFitWithAnEllipsis) {
    const QFontMetrics metrics{QFont()};
    struct Case {
        QString caption;
        int width;
        QStringList whole;   // the lines before the cut one
        QString cutStartsAs; // the cut line begins so, and ends in the ellipsis
    };
    const int word = metrics.horizontalAdvance(QStringLiteral("Mitte"));
    for (const Case& c : {
             // the third line's worth goes into the second
             Case{"Mitte Mitte Rest", word, {"Mitte"}, "M"},
             // a word wider than the cell takes the rest of the caption
             Case{"Anzahl Kapazitätsstellen der Ressource",
                  metrics.horizontalAdvance("Anzahl"),
                  {"Anzahl"},
                  "Kap"},
             Case{"Kapazitätsstellen der Ressource", word, {}, "K"},
         }) {
        SCOPED_TRACE(c.caption.toStdString());
        const QStringList lines = HeadCaptionLines(metrics, c.caption, c.width);
        ASSERT_EQ(lines.size(), c.whole.size() + 1);
        EXPECT_EQ(lines.mid(0, c.whole.size()), c.whole);
        EXPECT_TRUE(lines.last().startsWith(c.cutStartsAs)) << lines.last().toStdString();
        EXPECT_TRUE(lines.last().endsWith(ellipsis)) << lines.last().toStdString();
        for (const QString& line : lines)
            EXPECT_LE(metrics.horizontalAdvance(line), c.width) << line.toStdString();
    }
    EXPECT_TRUE(HeadCaptionLines(metrics, QStringLiteral("Ressourcennr."), 4).isEmpty())
        << "no room for a letter";
}

} // namespace head_caption_test
