// One filter rule: its text, date, value and user-defined tests, and its rule text.

#include "filter/filter.h"
#include "foundation/exceptions.h"
#include "support/dateTimeAt.h"
#include "support/planBuilder.h"

#include <gtest/gtest.h>

namespace {

using enum TviewerFilterMode;
using enum TviewerFilterModeDate;

// One row of the text-filter table. The rows are positional, and the three adjacent flags would
// still compile if swapped, so keep the order case-sensitive, inverted, OR.
struct TextCase {
    TviewerFilterMode mode;
    bool caseSensitive;
    bool setNot;
    bool allowOr;
    const char* ruleText;
    const char* value;
    bool expected;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of TextCase. Without it a failing row would be shown as raw bytes instead of the rule and the
// tested value.
void PrintTo(const TextCase& c, std::ostream* os) {
    *os << "rule '" << c.ruleText << "' mode " << int(c.mode) << (c.setNot ? " inverted" : "")
        << (c.caseSensitive ? " case-sensitive" : "") << (c.allowOr ? " with OR" : "") << " on '"
        << c.value << "'";
}

class FilterTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(FilterTextTest, RuleHoldsAsExpected) {
    const TextCase& c = GetParam();
    TviewerFilterElem rule;
    rule.mode = c.mode;
    rule.caseSensitive = c.caseSensitive;
    rule.setNot = c.setNot;
    // The table holds umlauts as UTF-8 bytes. Decoding them explicitly here and for the tested
    // value makes rows such as "mü" compare real letters and not their single bytes.
    rule.text = QString::fromUtf8(c.ruleText);

    // The separator is passed in every row and only the flag varies, so "a;b" shows the
    // difference: with the flag it is two pieces, without it one text of three characters.
    EXPECT_EQ(rule.RunTextFilter(QString::fromUtf8(c.value), {c.allowOr, QStringLiteral(";")}),
              c.expected);
}

// The inverted OR rows fix where the inversion happens. For "a;b" on "ac", piece "a" occurs and
// fails inverted, but "b" does not occur and holds inverted, so the rule holds. Inverting the
// combined result instead would give false, because "a" alone already matches. On "ab" both pieces
// occur, both fail inverted, and the rule fails.
INSTANTIATE_TEST_SUITE_P(
    Table, FilterTextTest,
    testing::Values(
        // An empty text occurs nowhere: the rule holds for nothing, inverted for everything.
        TextCase{vfmContains, false, false, false, "", "abc", false},
        TextCase{vfmContains, false, true, false, "", "abc", true},
        TextCase{vfmContains, false, false, false, "huber", "HUBER GmbH", true},
        TextCase{vfmContains, true, false, false, "huber", "HUBER GmbH", false},
        // Only A to Z are folded: ü and Ü stay different.
        TextCase{vfmContains, false, false, false, "mü", "MÜLLER", false},
        TextCase{vfmContains, false, false, false, "mü", "Müller", true},
        TextCase{vfmIsEqual, false, false, false, "Abc", "aBC", true},
        TextCase{vfmIsEqual, false, false, false, "Abc", "aBCd", false},
        TextCase{vfmBeginsWith, false, false, false, "ab", "abc", true},
        TextCase{vfmBeginsWith, false, false, false, "abcd", "abc", false},
        TextCase{vfmEndsWith, false, false, false, "BC", "abc", true},
        TextCase{vfmEndsWith, false, false, false, "ab", "abc", false},
        // "is empty" ignores the rule text.
        TextCase{vfmIsEmpty, false, false, false, "zz", "", true},
        TextCase{vfmIsEmpty, false, false, false, "", "x", false},
        // With the OR separator each trimmed piece is tried, inversion included.
        TextCase{vfmContains, false, true, true, "a;b", "ab", false},
        TextCase{vfmContains, false, true, true, "a;b", "ac", true},
        TextCase{vfmContains, false, false, true, "x; b", "ab", true},
        // Without it the separator is part of the text.
        TextCase{vfmContains, false, false, false, "a;b", "ab", false},
        TextCase{vfmContains, false, false, false, "a;b", "xa;bx", true}));

// One row of the date table: the comparison, its inversion, and an offset that the test adds to
// the rule's own day.
struct OrderCase {
    TviewerFilterModeDate mode;
    bool setNot;
    // A TDateTime counts days, so 0.5 means noon of the rule's day and -OneSecond the last second
    // of the day before.
    TDateTime tested; // the entity's date, days after the rule's day
    bool expected;
};

class FilterDateTest : public testing::TestWithParam<OrderCase> {};

TEST_P(FilterDateTest, RuleComparesWithTheRulesDay) {
    const OrderCase& c = GetParam();
    TviewerFilterElem rule;
    // EncodeDate gives midnight, so a row with offset 0 tests exactly the moment stored in the
    // rule.
    rule.date = EncodeDate(2024, 5, 15);
    rule.modeDateValue = c.mode;
    rule.setNot = c.setNot;

    EXPECT_EQ(rule.RunDateFilter(rule.date + c.tested), c.expected);
}

// The rows at half a millisecond and at two milliseconds enclose the tolerance of "equal". Earlier
// and later are strict at the day itself: offset 0 is not earlier. An inverted "later" turns the
// true result for one second after midnight into false.
INSTANTIATE_TEST_SUITE_P(Table, FilterDateTest,
                         testing::Values(
                             // "Equal" holds only at midnight of that day, within a millisecond.
                             OrderCase{vfmdEqual, false, 0, true},
                             OrderCase{vfmdEqual, false, 0.5 * OneMillisecond, true},
                             OrderCase{vfmdEqual, false, 2 * OneMillisecond, false},
                             OrderCase{vfmdEqual, false, 0.5, false},
                             OrderCase{vfmdEqual, true, 0.5, true},
                             OrderCase{vfmdEarlier, false, -OneSecond, true},
                             OrderCase{vfmdEarlier, false, 0, false},
                             OrderCase{vfmdLater, false, OneSecond, true},
                             OrderCase{vfmdLater, true, OneSecond, false}));

// Numbers share the comparison mode with dates but not their tolerance: 5.000001 is already
// unequal to 5. "Earlier" reads as less than and "later" as greater than, both strict.
TEST(FilterValue, ComparesExactly) {
    TviewerFilterElem rule;
    rule.value = 5;
    rule.modeDateValue = vfmdEqual;
    EXPECT_TRUE(rule.RunValueFilter(5));
    EXPECT_FALSE(rule.RunValueFilter(5.000001));
    rule.modeDateValue = vfmdEarlier;
    EXPECT_TRUE(rule.RunValueFilter(4.9));
    EXPECT_FALSE(rule.RunValueFilter(5));
    rule.modeDateValue = vfmdLater;
    rule.setNot = true;
    // Five is not greater than five, so the plain test fails and the inverted one holds: "not
    // later" includes equality.
    EXPECT_TRUE(rule.RunValueFilter(5));
}

// --- User-defined properties ---

struct UserCase {
    // The letter before the two underscores selects how the stored text is converted before it is
    // compared, as in "D__Dauer".
    const char* header; // declares the type by its letter
    // Entities store a user-defined value as text whatever its declared type, so the conversion
    // and its failures are part of what a row tests.
    const char* stored;
    TviewerFilterModeDate mode;
    // Used by the number and duration rows. The time stamp rows compare with the date below
    // instead, and the text rows with a text that the test sets for every row.
    double value;
    TDateTime date;
    bool expected;
};

class FilterUserDefinedTest : public testing::TestWithParam<UserCase> {};

TEST_P(FilterUserDefinedTest, ValueIsTestedByItsDeclaredType) {
    const UserCase& c = GetParam();
    PlanFixture plan;
    // This property takes index 0, so the tested one lands on index 1. Code that ignored the index
    // would read "Blau" and fail the rows that expect a match.
    plan.data.Auftraege->DeclareAdditionalProperty(QStringLiteral("S__Farbe"));
    plan.data.Auftraege->DeclareAdditionalProperty(QString::fromUtf8(c.header));
    TviewerDataAuftrag& order = plan.build.Order(QStringLiteral("A1"));
    // Values are matched to the declared properties by position: "Blau" belongs to S__Farbe and
    // the stored text of the row to the property declared second.
    order.EditAdditionalProperty() = {QStringLiteral("Blau"), QString::fromUtf8(c.stored)};
    TviewerFilterElem rule;
    rule.filterProperty = TviewerFilterProperty::vfpUserDefined;
    rule.userDefinedType = TviewerPropType::ptOrder;
    rule.userDefinedIndex = 1;
    rule.modeDateValue = c.mode;
    rule.value = c.value;
    rule.date = c.date;
    // Mode and case handling stay at their defaults. The text rows rely on that: "EILT" and
    // "Eilauftrag" match "eil" only while case is ignored.
    rule.text = QStringLiteral("eil");

    EXPECT_EQ(rule.RunUserDefinedFilter(order, {}), c.expected) << c.header << " " << c.stored;
}

// Worked through the conversions: 120 seconds divided by 60 give 2 minutes, which equals the
// rule's 2. The stamp 20240515103000 is 10:30 on 15 May, so it is later than that day's midnight
// and not equal to it. "2,5" with a comma cannot be read and therefore equals 0. For the letter B,
// "1" holds and "true" does not, although the rest of both rows is the same.
INSTANTIATE_TEST_SUITE_P(
    Table, FilterUserDefinedTest,
    testing::Values(
        UserCase{"S__Hinweis", "EILT", vfmdEqual, 0, 0, true},
        UserCase{"R__Gewicht", "2.5", vfmdEqual, 2.5, 0, true},
        // An unreadable number counts as 0.
        UserCase{"R__Gewicht", "2,5", vfmdEqual, 0, 0, true},
        UserCase{"I__Anzahl", "7", vfmdLater, 6, 0, true},
        // A duration is stored in seconds and compared in minutes.
        UserCase{"D__Dauer", "120", vfmdEqual, 2, 0, true},
        UserCase{"T__Termin", "20240515103000", vfmdLater, 0, EncodeDate(2024, 5, 15), true},
        UserCase{"T__Termin", "20240515103000", vfmdEqual, 0, EncodeDate(2024, 5, 15), false},
        // An unreadable time stamp counts as 0.
        UserCase{"T__Termin", "2024xx15103000", vfmdEqual, 0, 0, true},
        UserCase{"B__Eilig", "1", vfmdEqual, 0, 0, true},
        UserCase{"B__Eilig", "true", vfmdEqual, 0, 0, false},
        // Any other letter declares a text.
        UserCase{"X__Sonstiges", "Eilauftrag", vfmdEqual, 0, 0, true}));

// A missing value has to end the test before the inversion is applied. If it merely counted as a
// failed test, inverting that result would let the entity through.
TEST(FilterUserDefined, EntityWithoutTheValueFailsEvenInverted) {
    PlanFixture plan;
    plan.data.Auftraege->DeclareAdditionalProperty(QStringLiteral("S__Farbe"));
    TviewerDataAuftrag& order = plan.build.Order(QStringLiteral("A1"));
    order.EditAdditionalProperty() = {QStringLiteral("Blau")};
    TviewerFilterElem rule;
    rule.filterProperty = TviewerFilterProperty::vfpUserDefined;
    rule.userDefinedType = TviewerPropType::ptOrder;
    rule.mode = vfmIsEmpty;
    // Together with the mode this asks for "is not empty".
    rule.setNot = true;

    // One past the last property: only index 0 is declared and filled.
    rule.userDefinedIndex = 1;
    EXPECT_FALSE(rule.RunUserDefinedFilter(order, {}));
    rule.userDefinedIndex = -1;
    EXPECT_FALSE(rule.RunUserDefinedFilter(order, {}));
    // The counter-check: "Blau" is not empty, so the same inverted rule holds here, and the two
    // failures above come from the index alone.
    rule.userDefinedIndex = 0;
    EXPECT_TRUE(rule.RunUserDefinedFilter(order, {}));
}

// --- Rule text ---

TEST(FilterRuleText, WritesTenFieldsAndReadsThemBack) {
    TviewerFilterElem rule;
    rule.text = QStringLiteral("Müller");
    rule.date = DateTimeAt(2024, 5, 15, 10, 30); // only the day is written
    rule.value = 2.5;
    rule.filterProperty = TviewerFilterProperty::vfpUserDefined;
    rule.userDefinedIndex = 3;
    rule.userDefinedType = TviewerPropType::ptResource;
    rule.caseSensitive = true;
    rule.mode = vfmBeginsWith;
    rule.modeDateValue = vfmdLater;

    const QString written = rule.WriteToString();
    // The fields are text, day, value, property, index, case-sensitive, inverted, the two modes
    // and the kind. Property and kind are stored by name, but the modes by number, so renumbering
    // the mode enumerators would change the meaning of rules already saved.
    EXPECT_EQ(written, QStringLiteral("Müller#15.05.2024#2.5#vfpUserDefined#3#1#0#2#2#ptResource"));

    TviewerFilterElem read;
    read.ReadFromString(written);
    // Writing the rule again compares the ten fields in one go. The checks after it look at the
    // parsed members themselves.
    EXPECT_EQ(read.WriteToString(), written);
    // The time of 10:30 is lost on writing, so the date read back is midnight and differs from
    // that of the original rule.
    EXPECT_EQ(read.date, EncodeDate(2024, 5, 15));
    EXPECT_EQ(read.userDefinedType, TviewerPropType::ptResource);
    EXPECT_TRUE(read.caseSensitive);
    EXPECT_FALSE(read.setNot);
}

TEST(FilterRuleText, SeparatorInTheTextIsWrittenAsBlank) {
    // The leading "#" is written as a blank, which the trimming on reading then removes: "#12 A"
    // becomes " 12 A" in the file and "12 A" in the rule.
    TviewerFilterElem rule;
    rule.text = QStringLiteral("#12 A");
    TviewerFilterElem read;
    read.ReadFromString(rule.WriteToString());
    EXPECT_EQ(read.text, QStringLiteral("12 A"));
    // Still the default property. An unreplaced "#" would have moved the later fields by one, and
    // the property would be taken from the wrong place.
    EXPECT_EQ(read.filterProperty, TviewerFilterProperty::vfpCustomerName);
}

// One rule text and the members that are checked after reading it. The remaining members are not
// compared.
struct ReadCase {
    const char* text;
    TviewerFilterProperty property;
    TviewerPropType kind;
    TDateTime date;
    bool setNot;
};

class FilterRuleReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(FilterRuleReadTest, ReadsTheFields) {
    const ReadCase& c = GetParam();
    TviewerFilterElem rule;
    rule.ReadFromString(QString::fromUtf8(c.text));
    EXPECT_EQ(rule.filterProperty, c.property);
    EXPECT_EQ(rule.userDefinedType, c.kind);
    EXPECT_EQ(rule.date, c.date);
    EXPECT_EQ(rule.setNot, c.setNot);
}

// The nine-field rows show that the seventh field is the inversion: "1" sets it and "ja" does not.
// The two-digit year in "1.2.24" is read as 2024. An unknown property name is accepted as a value
// of its own and raises nothing, unlike the malformed fields in the test below.
INSTANTIATE_TEST_SUITE_P(
    Table, FilterRuleReadTest,
    testing::Values(
        // The tenth field is optional; empty or naming no kind it leaves ptFilterGeneric.
        ReadCase{"x#01.02.2024#0#vfpAGname#0#0#1#0#0", TviewerFilterProperty::vfpAGname,
                 TviewerPropType::ptFilterGeneric, EncodeDate(2024, 2, 1), true},
        ReadCase{"x#01.02.2024#0#vfpAGname#0#0#1#0#0# ", TviewerFilterProperty::vfpAGname,
                 TviewerPropType::ptFilterGeneric, EncodeDate(2024, 2, 1), true},
        ReadCase{"x#01.02.2024#0#vfpUserDefined#0#0#0#0#0#ptNone",
                 TviewerFilterProperty::vfpUserDefined, TviewerPropType::ptFilterGeneric,
                 EncodeDate(2024, 2, 1), false},
        // Fields are trimmed; only "1" is true.
        ReadCase{" x # 1.2.2024 # 0 # vfpOrderNr # 0 # 0 # ja # 0 # 0 # ptAG ",
                 TviewerFilterProperty::vfpOrderNr, TviewerPropType::ptAG, EncodeDate(2024, 2, 1),
                 false},
        // A property that names nothing becomes 255, known to no list and no test.
        ReadCase{"x#01.02.2024#0#vfpNoSuchThing#0#0#0#0#0", noEnumValue<TviewerFilterProperty>,
                 TviewerPropType::ptFilterGeneric, EncodeDate(2024, 2, 1), false},
        // Older files hold the date in the short date format of their time.
        ReadCase{"x#1.2.24#0#vfpAGname#0#0#0#0#0", TviewerFilterProperty::vfpAGname,
                 TviewerPropType::ptFilterGeneric, EncodeDate(2024, 2, 1), false}));

TEST(FilterRuleText, TextThatIsNoRuleRaisesAndChangesNothing) {
    // In order: a value that is no number, a day that does not exist, a word for a date, a
    // fractional index, modes of 5 and -1 outside their range, and a text of eight fields where
    // nine are required.
    for (const char* bad :
         {"x#01.02.2024#zwei#vfpAGname#0#0#0#0#0", "x#31.02.2024#0#vfpAGname#0#0#0#0#0",
          "x#gestern#0#vfpAGname#0#0#0#0#0", "x#01.02.2024#0#vfpAGname#1.5#0#0#0#0",
          "x#01.02.2024#0#vfpAGname#0#0#0#5#0", "x#01.02.2024#0#vfpAGname#0#0#0#0#-1",
          "x#01.02.2024#0#vfpAGname#0#0#0#0"}) {
        TviewerFilterElem rule;
        rule.text = QStringLiteral("kept");
        EXPECT_THROW(rule.ReadFromString(QString::fromUtf8(bad)), EConvertError) << bad;
        // The bad texts start with a valid "x" and, apart from the index row and later ones, fail
        // in different places, so "kept" shows that no field is assigned before the whole text has
        // been accepted.
        EXPECT_EQ(rule.text, QStringLiteral("kept")) << bad;
        EXPECT_EQ(rule.filterProperty, TviewerFilterProperty::vfpCustomerName) << bad;
    }
}

} // namespace
