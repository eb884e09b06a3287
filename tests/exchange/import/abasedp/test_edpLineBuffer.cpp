/*
 * Checks how received bytes become lines: Append takes pieces cut anywhere and raises once a line
 * exceeds the limit, and TakeLine hands out complete lines without their LF or CR LF.
 */
#include "exchange/import/abasedp/edpLineBuffer.h"
#include "foundation/exceptions.h"
#include "support/raisedMessage.h"

#include <gtest/gtest.h>

namespace {

QList<QByteArray> TakeAll(TEdpLineBuffer& buffer) {
    QList<QByteArray> lines;
    // The loop tests the optional, not its content: an empty line is still a value and the loop
    // goes on, until no complete line is left.
    while (std::optional<QByteArray> line = buffer.TakeLine())
        lines.append(*line);
    return lines;
}

TEST(EdpLineBuffer, CutsLinesAcrossPiecesAndDropsTheLineEnd) {
    struct Case {
        const char* name;
        QList<QByteArray> pieces;
        QList<QByteArray> lines;
    };
    const Case cases[] = {
        {"one piece", {"ACK|1|\r\nD|1|a|\r\n"}, {"ACK|1|", "D|1|a|"}},
        {"cut in the line end", {"ACK|1|\r", "\nEOD|1|\r\n"}, {"ACK|1|", "EOD|1|"}},
        {"byte by byte", {"A", "B", "\n", "\n"}, {"AB", ""}},
        {"LF alone, CR inside kept", {"a\rb\nc"}, {"a\rb"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TEdpLineBuffer buffer(100);
        QList<QByteArray> lines;
        for (const QByteArray& piece : c.pieces) {
            buffer.Append(piece);
            lines += TakeAll(buffer);
        }
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(EdpLineBuffer, RefusesALineLongerThanTheLimitAsSoonAsItIs) {
    const QString tooLong = EdpLineTooLongText();
    EXPECT_EQ(tooLong, "Eine Antwortzeile des EDP-Servers ist länger als 1048576 Zeichen.");
    TEdpLineBuffer buffer(4);
    // Five bytes pass the limit of 4 because the CR may belong to the line end. Later 12 and 345
    // make five characters without an end, so Append raises.
    buffer.Append("1234\r");
    buffer.Append("\n12");
    EXPECT_EQ(TakeAll(buffer), QList<QByteArray>{"1234"});
    // Without its end, before the rest has come; then the buffer is empty.
    EXPECT_EQ(RaisedMessage([&] { buffer.Append("345"); }), tooLong);
    EXPECT_EQ(TakeAll(buffer), QList<QByteArray>{});
    // A long line between short ones in one piece.
    EXPECT_EQ(RaisedMessage([&] { buffer.Append("ok\n123456\nok\n"); }), tooLong);
    // A single ok comes out, the new one: raising has discarded the whole piece, including the
    // short line before the long one.
    buffer.Append("ok\n");
    EXPECT_EQ(TakeAll(buffer), QList<QByteArray>{"ok"});
}

} // namespace
