/*
 * Checks the parts of the value windows that need no window: reading typed numbers, the refusal
 * message, the preselected choice and the proposed date. The parsers return an empty optional for
 * unreadable text, and the refusal functions return an empty text for a valid entry. The last test
 * calls the window routines themselves with no window bound.
 */
#include "session/board/valueDialogService.h"

#include <gtest/gtest.h>

TEST(ValueEntry, WholeNumbersAndNumbersAreReadInTheScreenFormat) {
    // Either separator works as decimal mark, but "1.000,5" has both and is refused. 99999999999
    // does not fit an int, so it is a number but no whole number.
    const struct {
        const char* text;
        std::optional<int> whole;
        std::optional<double> number;
    } cases[] = {
        {"12", 12, 12.0},
        {" -3 ", -3, -3.0},
        {"1,5", std::nullopt, 1.5},
        {"1.5", std::nullopt, 1.5},
        {",25", std::nullopt, 0.25},
        {"x", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"1.000,5", std::nullopt, std::nullopt},
        {"12a", std::nullopt, std::nullopt},
        {"99999999999", std::nullopt, 99999999999.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseIntegerEntry(QString::fromUtf8(c.text)), c.whole) << c.text;
        EXPECT_EQ(ParseFloatEntry(QString::fromUtf8(c.text)), c.number) << c.text;
    }
    EXPECT_EQ(FloatEntryText(1.5), "1,5");
}

TEST(ValueEntry, ARefusedEntryGetsItsMessageAndAValidOneNone) {
    EXPECT_EQ(IntegerEntryRefusal(QStringLiteral("1.5")),
              "1.5 ist keine gültige Eingabe. Bitte geben Sie eine ganze Zahl ein.");
    EXPECT_EQ(FloatEntryRefusal(QStringLiteral("x")),
              "x ist keine gültige Eingabe. Bitte geben Sie eine Zahl ein.");
    EXPECT_EQ(IntegerEntryRefusal(QStringLiteral("7")), "");
    EXPECT_EQ(FloatEntryRefusal(QStringLiteral("1,5")), "");

    // A preselection must lie from 0 to count - 1; with 3 choices index 3 is already outside and
    // becomes -1, no selection.
    EXPECT_EQ(ChoicePreselection(-1, 3), -1);
    EXPECT_EQ(ChoicePreselection(3, 3), -1);
    EXPECT_EQ(ChoicePreselection(2, 3), 2);
    // With true the second argument comes back, here -1; with false the third, here 2.
    EXPECT_EQ(ChoiceEntryResult(true, -1, 2), -1);
    EXPECT_EQ(ChoiceEntryResult(false, 0, 2), 2);
    // A date of 0 counts as unset and is replaced by the second value.
    EXPECT_EQ(DateTimeProposal(0, 45000.25), 45000.25);
    EXPECT_EQ(DateTimeProposal(44000.5, 45000.25), 44000.5);
}

TEST(ValueEntry, WithoutWindowsEveryRoutineGivesTheValueBackUnasked) {
    TviewerValueDialogs& dialogs = ValueDialogs();
    EXPECT_EQ(dialogs.EditIntegerValue("c", "p", 4, true), 4);
    EXPECT_EQ(dialogs.EditFloatValue("c", "p", 4.5, false), 4.5);
    EXPECT_EQ(dialogs.EditChoiceValue("c", "p", {"a", "b"}, 1, false), 1);
    // The unset date stays 0 here; no proposal replaces it when nobody is asked.
    EXPECT_EQ(dialogs.EditDateTimeValue("c", "p", 0, false), 0);
    EXPECT_EQ(dialogs.EditTextValue("c", "p", "alt", false), "alt");
}
