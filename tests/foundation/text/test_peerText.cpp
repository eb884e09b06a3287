// A peer's text as messages show it: whole up to the bound, beyond it cut with its full length
// named, and never cut inside a character.

#include "foundation/text/peerText.h"

#include <gtest/gtest.h>

TEST(ShownPeerText, CutsOnlyALongTextAndKeepsCharactersWhole) {
    const QString bound(maxShownPeerChars, u'a');
    EXPECT_EQ(ShownPeerText(bound), bound);
    EXPECT_EQ(ShownPeerText(bound + u'b'),
              bound + QStringLiteral(" … [gekürzt, %1 Zeichen]").arg(maxShownPeerChars + 1));
    EXPECT_EQ(ShownPeerText(u"abc", 3), "abc");
    EXPECT_EQ(ShownPeerText(u"abcd", 3), QStringLiteral("abc … [gekürzt, 4 Zeichen]"));

    // An emoji (a surrogate pair) across the bound is left out whole.
    const QString pairAcross = QString(maxShownPeerChars - 1, u'a') + QStringLiteral("😀tail");
    EXPECT_TRUE(ShownPeerText(pairAcross)
                    .startsWith(QString(maxShownPeerChars - 1, u'a') + QStringLiteral(" … [")));
}
