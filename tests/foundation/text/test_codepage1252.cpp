/*
 * Checks the conversion between text and code page 1252 in both directions. One test sends all 256
 * byte values through the decoder and back, one compares chosen pairs, and one gives the encoder
 * characters the page lacks. A wrong but one-to-one table would still pass the round trip, so only
 * the fixed pairs pin which character a byte means.
 */
#include "foundation/text/codepage1252.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

QByteArray AllBytes() {
    QByteArray bytes;
    for (int byte = 0; byte < 256; ++byte)
        bytes.append(char(byte));
    return bytes;
}

TEST(Codepage1252, EveryByteDecodesToItsOwnCharacterAndBack) {
    const QString text = DecodeCp1252(AllBytes());
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(QSet<QChar>(text.begin(), text.end()).size(), 256);
    EXPECT_EQ(EncodeCp1252(text), AllBytes());
}

TEST(Codepage1252, KnownMappings) {
    const struct {
        unsigned char byte;
        char16_t character;
    } cases[] = {
        {0x41, u'A'},      {0x80, u'\u20AC'}, {0x81, u'\u0081'}, {0x8A, u'\u0160'},
        {0x8D, u'\u008D'}, {0x8F, u'\u008F'}, {0x90, u'\u0090'}, {0x9D, u'\u009D'},
        {0x9F, u'\u0178'}, {0xA0, u'\u00A0'}, {0xDF, u'ß'},      {0xE4, u'ä'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeCp1252(QByteArray(1, char(c.byte))), QString(QChar(c.character)))
            << int(c.byte);
        EXPECT_EQ(EncodeCp1252(QString(QChar(c.character))), QByteArray(1, char(c.byte)))
            << int(c.byte);
    }
}

TEST(Codepage1252, CharactersOutsideBecomeOneQuestionMarkEach) {
    EXPECT_EQ(EncodeCp1252(QString("a€ä")), QByteArray("a\x80\xE4"));
    // U+0080 has no byte although 0x80 exists, because that byte stands for the euro sign.
    EXPECT_EQ(EncodeCp1252(QString("Ω\u0080")), QByteArray("??"));
    EXPECT_EQ(EncodeCp1252(QString("x😀y")), QByteArray("x?y"));
    EXPECT_EQ(EncodeCp1252(QString(QChar(0xD800))), QByteArray("?")); // a lone surrogate
    EXPECT_EQ(EncodeCp1252(QString()), QByteArray());
}

} // namespace
