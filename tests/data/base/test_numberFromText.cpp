#include "data/base/dataColumnFormat.h"
#include "foundation/exceptions.h"
#include "foundation/text/formatSettings.h"

#include <QLocale>
#include <bit>
#include <gtest/gtest.h>
#include <optional>

namespace {

// A number of a file or an edited column: only the format's decimal separator marks decimals,
// blanks around it do not count, anything else is no number.
TEST(NumberFromText, OnlyTheDecimalSeparatorOfTheFormatMarksDecimals) {
    TFormatSettings point;
    TFormatSettings comma;
    comma.DecimalSeparator = u',';
    struct Case {
        const char* text;
        const TFormatSettings& format;
        std::optional<double> number; // none: EConvertError
    };
    const Case cases[] = {
        {"12.5", point, 12.5}, {" -7 ", point, -7},  {"1,5", comma, 1.5},
        {"1.5", comma, {}},    {"1,500", point, {}}, {"", point, {}},
        {"drei", point, {}},   {"inf", point, {}},   {"1e3", point, 1000},
        {"12.5.1", point, {}}, {"-", point, {}},     {"7-", point, {}},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        if (c.number) {
            EXPECT_EQ(NumberFromText(text, c.format), *c.number) << c.text;
        } else {
            EXPECT_THROW(NumberFromText(text, c.format), EConvertError) << c.text;
        }
    }
}

// Short plain numbers take a quick path of their own; every text must read as the full
// conversion of the C locale reads it, to the last bit, on both sides of the path's limits
// (15 digits, 15 decimals) and for the forms it leaves to the full conversion.
TEST(NumberFromText, ReadsEveryNumberAsTheFullConversionDoes) {
    const char* const texts[] = {"0",
                                 "-0",
                                 "007",
                                 "0.1",
                                 "-0.3",
                                 "123.456",
                                 "2.675",
                                 "0.000000000000001",
                                 "999999999999999",
                                 "1234567890123456",
                                 "99999999999999.95",
                                 "0.0000000000000001",
                                 "1.",
                                 ".5",
                                 "-.5",
                                 "+5",
                                 "1e3",
                                 "4503599627370497",
                                 "9007199254740993",
                                 "  42.125  "};
    const QLocale c = QLocale::c();
    for (const char* text : texts) {
        bool ok = false;
        const double expected = c.toDouble(QString::fromLatin1(text).trimmed(), &ok);
        ASSERT_TRUE(ok) << text;
        const double number = NumberFromText(QString::fromLatin1(text), TFormatSettings());
        EXPECT_EQ(std::bit_cast<quint64>(number), std::bit_cast<quint64>(expected)) << text;
    }
}

} // namespace
