/*
 * Checks the text form of an external program's settings: name:value fields separated by NUL
 * characters, written by ToRawByteString as UTF-8 and parsed by ReadFromString. The tests write
 * and read back, or feed hand-made text through Read and look at the fields.
 */
#include "foundation/settings/externalProgram.h"

#include <gtest/gtest.h>

namespace {

const QChar NulChar(u'\0');

TviewerConfigExternalProgram Read(const QString& text) {
    TviewerConfigExternalProgram program;
    program.ReadFromString(text);
    return program;
}

} // namespace

TEST(ExternalProgram, RoundTripKeepsDriveLettersColonsEqualSignsAndNuls) {
    TviewerConfigExternalProgram program;
    program.headline = QStringLiteral("Zeichnung öffnen");
    program.PropType = TviewerPropType::ptOrder;
    program.ProgramPath = QStringLiteral("C:\\Programme\\Zeichnungen\\viewer.exe");
    program.ProgramParameter = QStringLiteral("/open=%vepOrderNr% /mode:ro key=a:b");

    const QByteArray raw = program.ToRawByteString();
    // Four fields take three separators, so no NUL follows the last field.
    EXPECT_EQ(raw.count('\0'), 3);
    EXPECT_TRUE(raw.startsWith("headline:Zeichnung \xC3\xB6"));
    // The length is given because the literal starts with a NUL, where a plain C string would end:
    // 1 + 16 + 1 = 18 bytes.
    EXPECT_TRUE(raw.contains(QByteArray("\0propType:ptOrder\0", 18)));

    const TviewerConfigExternalProgram read = Read(QString::fromUtf8(raw));
    EXPECT_EQ(read.headline, program.headline);
    EXPECT_EQ(read.PropType, TviewerPropType::ptOrder);
    EXPECT_EQ(read.ProgramPath, program.ProgramPath);
    EXPECT_EQ(read.ProgramParameter, program.ProgramParameter);
}

TEST(ExternalProgram, FieldsInAnyOrderTrimmedUnknownIgnoredMissingLeftEmpty) {
    // PropType with a capital P is an unknown name and is passed over, so the type comes from
    // propType alone. Only the first colon divides name from value, which keeps -x:1 whole.
    const QString text = QStringLiteral(" programParameter : -x:1 ") + NulChar +
                         QStringLiteral("comment:ignored") + NulChar + QStringLiteral("no colon") +
                         NulChar + QStringLiteral("PropType:ptOrder") + NulChar +
                         QStringLiteral("propType: PTRESOURCE") + NulChar +
                         QStringLiteral("headline:Maschine");
    const TviewerConfigExternalProgram read = Read(text);
    EXPECT_EQ(read.headline, QStringLiteral("Maschine"));
    EXPECT_EQ(read.PropType, TviewerPropType::ptResource); // names case-sensitive, values not
    EXPECT_EQ(read.ProgramPath, QString());
    EXPECT_EQ(read.ProgramParameter, QStringLiteral("-x:1"));
}

TEST(ExternalProgram, UnknownPropTypeReadsAsNoValueAndWritesEmpty) {
    const TviewerConfigExternalProgram read = Read(QStringLiteral("propType:ptKunde"));
    EXPECT_EQ(read.PropType, noEnumValue<TviewerPropType>);
    // The field stays in the text with nothing behind its colon, and reading that gives no value
    // again.
    EXPECT_TRUE(read.ToRawByteString().contains(QByteArray("\0propType:\0", 11)));
    EXPECT_EQ(Read(QString::fromUtf8(read.ToRawByteString())).PropType,
              noEnumValue<TviewerPropType>);
}
