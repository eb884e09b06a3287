/*
 * Checks the conversion of TColor values to text and back, and the resolving of system colours to
 * plain RGB. Each direction is tested by a table of its own, then both together. Numbers carry red
 * in the lowest byte, so 255 is clRed.
 */
#include "foundation/colors.h"
#include "foundation/exceptions.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorToString, IdentifiersFirstThenHex) {
    const struct {
        TColor color;
        const char* expected;
    } cases[] = {
        {clRed, "clRed"},         {clLtGray, "clSilver"}, // clLtGray and clDkGray are read, never
                                                          // written
        {clDkGray, "clGray"},     {clMedGray, "clMedGray"}, {clWindowText, "clWindowText"},
        {clMenuBar, "clMenuBar"}, {clNone, "clNone"},       {clDefault, "clDefault"},
        {0x123456, "$00123456"},  {0xABCDEF, "$00ABCDEF"},  {-2, "$FFFFFFFE"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColorToString(c.color), c.expected) << c.expected;
}

// Decimal and hexadecimal forms meet in the same 32-bit value: -16777211 and $FF000005 are both
// clWindow.
TEST(StringToColor, IdentifiersAndNumbers) {
    const struct {
        const char* text;
        TColor expected;
    } cases[] = {
        {"clRed", clRed},         {"CLRED", clRed},      {"clLtGray", clSilver},
        {"clBtnFace", clBtnFace}, {"$00FF00", clLime},   {"0xff", clRed},
        {"$FF000005", clWindow},  {"255", clRed},        {"-16777211", clWindow},
        {" clBlue ", clBlue},     {"$1FFFFFFF", clNone}, {"536870912", clDefault},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringToColor(c.text), c.expected) << c.text;
    // The whole text must convert: $1FFFFFFFF has more than 32 bits, 12abc has a tail, and red
    // lacks the prefix cl.
    for (const char* text : {"", "clNope", "$", "$1FFFFFFFF", "12abc", "0x-1", "$+1", "red"})
        EXPECT_THROW(StringToColor(text), EConvertError) << text;
}

TEST(StringToColor, ReadsWhatColorToStringWrites) {
    // The negative value goes out as eight unsigned hex digits and must come back negative.
    for (TColor color : {clBlack, clAqua, clCream, clScrollBar, cl3DLight, clHotLight, clNone,
                         clDefault, TColor(0x00C0FFEE), TColor(-1)})
        EXPECT_EQ(StringToColor(ColorToString(color)), color) << color;
}

TEST(ColorToRGB, ResolvesSystemColoursOnly) {
    EXPECT_EQ(ColorToRGB(clWindow), 0xFFFFFF);
    EXPECT_EQ(ColorToRGB(clWindowText), 0x000000);
    EXPECT_EQ(ColorToRGB(clBtnFace), 0xF0F0F0);
    EXPECT_EQ(ColorToRGB(clHighlight), 0xD77800);
    EXPECT_EQ(ColorToRGB(clRed), clRed);
    EXPECT_EQ(ColorToRGB(clNone), clNone);
    // An index with no system colour behind it gives black and does not raise.
    EXPECT_EQ(ColorToRGB(clSystemColor | 200), clBlack); // no such system colour
}

} // namespace
