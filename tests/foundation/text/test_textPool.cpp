#include "foundation/text/textPool.h"

#include <gtest/gtest.h>

namespace {

// A text with a buffer of its own, as a reader's field has.
QString FreshText(const char* text) {
    return QString::fromUtf8(text);
}

TEST(TextPool, EqualTextsShareTheFirstOnesBufferAndOthersKeepTheirOwn) {
    TviewerTextPool pool;
    const QString first = pool.Intern(FreshText("00010"));
    const QString again = pool.Intern(FreshText("00010"));
    const QString other = pool.Intern(FreshText("00020"));

    EXPECT_EQ(again, u"00010");
    EXPECT_EQ(again.constData(), first.constData());
    EXPECT_EQ(other, u"00020");
    EXPECT_NE(other.constData(), first.constData());
}

TEST(TextPool, AViewIsFoundAsTheEqualTextAndANewOneBecomesATextOfItsOwn) {
    TviewerTextPool pool;
    const QString pooled = pool.Intern(FreshText("Dreherei"));
    QString line = FreshText("Dreherei#Fräserei#");

    EXPECT_EQ(pool.Intern(QStringView(line).first(8)).constData(), pooled.constData());
    const QString added = pool.Intern(QStringView(line).sliced(9, 8));
    line.fill(u'x'); // the line's buffer is reused for the next record
    EXPECT_EQ(added, u"Fräserei");
    EXPECT_EQ(pool.Intern(FreshText("Fräserei")).constData(), added.constData());
}

} // namespace
