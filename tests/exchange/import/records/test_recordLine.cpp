// A line of an exchange file cut into fields whose texts are made on request: the fields of the
// eager split, texts that stay valid while the line is read, and the record's conversions and
// errors the same as over a list of texts.
#include "data/data.h"
#include "exchange/import/fieldsOf.h"
#include "exchange/import/records/recordFields.h"
#include "support/raisedMessage.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordLine, CutsAndTrimsAsTheSplitOfTheOtherReaders) {
    for (const char* text : {"", "#", "a#b#", " a #\tb\t#  # x", "(1,2,3)#20240101120000#7,5#"}) {
        const QString line = QString::fromUtf8(text);
        TviewerRecordLine cut;
        cut.Cut(line, u'#');
        EXPECT_EQ(cut.Texts(), FieldsOf(line)) << text;
        EXPECT_FALSE(cut.Text(cut.Count() - 1).isNull()) << "an empty field is an empty text";
    }
}

TEST(RecordLine, TextsStayValidWhileTheLineIsReadAndKeptTextsKeepTheirValue) {
    const QString first = QStringLiteral("KEY1#Name eins#X#");
    const QString second = QStringLiteral("KEY2#Zwei#Y#");
    TviewerRecordLine line;
    line.Cut(first, u'#');
    const QString kept = line.Text(0);
    const QString& name = line.Text(1);
    line.Text(2);
    line.Text(0);
    EXPECT_EQ(name, "Name eins") << "made before other fields of the line";

    line.Cut(second, u'#');
    EXPECT_EQ(kept, "KEY1");
    EXPECT_EQ(line.Text(0), "KEY2");
    EXPECT_EQ(line.Texts(), QStringList({"KEY2", "Zwei", "Y", ""}));
}

// Each column read the same way from a record over the cut line and over the split texts:
// value or error message.
TEST(RecordLine, ARecordOverTheLineConvertsAndFailsAsOverTexts) {
    const QString line = QStringLiteral(" 7,5 #x#20240229063000#20249999#2024023#12#(0,0,0)#1#");
    const QStringList texts = FieldsOf(line);
    TviewerRecordLine cut;
    cut.Cut(line, u'#');
    const TviewerRecordFields overLine(cut, dataFormatSettings(), 1);
    const TviewerRecordFields overTexts(texts, dataFormatSettings(), 1);
    const auto read = [](const TviewerRecordFields& record, int column) {
        QString value;
        const QString error = RaisedMessage([&] {
            value = QStringLiteral("%1|%2|%3|%4|%5")
                        .arg(record.Text(column))
                        .arg(record.IsSet(column))
                        .arg(record.Flag(column))
                        .arg(TviewerRecordFields::IsEmptyKey(record.View(column)));
        });
        const QString decimal =
            RaisedMessage([&] { value += QString::number(record.Decimal(column)); });
        const QString integer =
            RaisedMessage([&] { value += QString::number(record.Integer(column)); });
        const QString stamp =
            RaisedMessage([&] { value += QString::number(record.Timestamp(column)); });
        return QStringList{value, error, decimal, integer, stamp};
    };
    for (int column = 0; column <= texts.size(); ++column)
        EXPECT_EQ(read(overLine, column), read(overTexts, column)) << column;
    EXPECT_EQ(overLine.Count(), overTexts.Count());
    EXPECT_EQ(overLine.TextIfPresent(99), QString());
}

} // namespace
