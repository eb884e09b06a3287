#include "foundation/text/codepage1252.h"

#include <array>

namespace {

// Characters of the bytes 0x80..0x9F; the five undefined bytes keep their C1 control value.
constexpr std::array<char16_t, 32> highControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char16_t DecodeByte(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? highControlRange[byte - 0x80] : char16_t(byte);
}

// The byte of a character, or '?' when the code page lacks it. O(1) outside 0x80..0x9F and for
// the 27 characters mapped there a scan of 32 entries.
char EncodeChar(char16_t ch) {
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return char(ch);
    for (std::size_t i = 0; i < highControlRange.size(); ++i)
        if (highControlRange[i] == ch)
            return char(0x80 + i);
    return '?';
}

} // namespace

QString DecodeCp1252(const QByteArray& bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes)
        *out++ = QChar(DecodeByte(static_cast<unsigned char>(byte)));
    return text;
}

QByteArray EncodeCp1252(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        // A character beyond the basic plane is one "?", not one per surrogate.
        if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        bytes.append(ch.isSurrogate() ? '?' : EncodeChar(ch.unicode()));
    }
    return bytes;
}
