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

} // namespace
