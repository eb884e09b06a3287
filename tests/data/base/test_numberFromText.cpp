#include "data/base/dataColumnFormat.h"
#include "foundation/exceptions.h"
#include "foundation/formatSettings.h"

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

} // namespace
