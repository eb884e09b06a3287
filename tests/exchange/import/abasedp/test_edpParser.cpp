/*
 * Runs expressions through ProcessExpression of TviewerParser and compares the whole record
 * afterwards, so a write to a wrong field shows up as well as a wrong result. A table row gives
 * the record before, the expression, the index of the field being computed, the record after and,
 * for a failing expression, the start of the error message. The parser works on the record in
 * place, so the comparison is made whether the call returned or raised EViewerError. One test
 * outside the table runs two expressions in turn on the same record, with the second one failing.
 */
#include "exchange/import/abasedp/edpParser.h"
#include "foundation/exceptions.h"

#include <gtest/gtest.h>

namespace {

struct ParserCase {
    // Becomes the last part of the gtest name, so it must be unique in the table and consist of
    // letters and digits.
    const char* name;
    const char* expression;
    QStringList values; // the record before
    // Index, counted from 0, of the field that takes the result of an expression without its own
    // assignment. Variables count from 1: with callingNo 10, "$10*3600" reads values[9] and stores
    // into values[10].
    int callingNo;
    QStringList expected; // the record after
    const char* error;    // the start of the message, or nullptr
};

// Adds nothing to the gtest base class; it gives the parameter type and the suite name that TEST_P
// and INSTANTIATE_TEST_SUITE_P share.
class ParserTable : public testing::TestWithParam<ParserCase> {};

TEST_P(ParserTable, StoresResultsOrRaises) {
    const ParserCase& c = GetParam();
    // The table row is const and the parser writes into the list it is given, so each run works on
    // its own copy.
    QStringList values = c.values;
    TviewerParser parser;
    if (!c.error) {
        parser.ProcessExpression(QString::fromUtf8(c.expression), values, c.callingNo);
    } else {
        try {
            parser.ProcessExpression(QString::fromUtf8(c.expression), values, c.callingNo);
            // Reached when the call returns although the row expects an error. The failure is
            // recorded without leaving the test, so the record is still compared below.
            ADD_FAILURE() << "no error raised";
        } catch (const EViewerError& error) {
            // EXPECT_THROW would check the type alone, so the error is caught by hand to read its
            // text. Only the start is compared, which lets rows leave out the rest of a message.
            // The literals hold umlauts and therefore go through fromUtf8.
            EXPECT_TRUE(error.Message().startsWith(QString::fromUtf8(c.error)))
                << error.Message().toStdString();
        }
    }
    // On an error the assignments made before it stay.
    EXPECT_EQ(values, c.expected);
}

// Must stand before parserCases: both are initialised at program start in the order of this file,
// and the table copies this list.
const QStringList machineRecord = {"1", "MGR", "7", "", "", "", "", "", "", "1.5", "", ""};
// Gives the machine record with its eleventh field, index 10, replaced. The change goes to a copy,
// so machineRecord stays as the input of the same row.
QStringList MachineWith(const QString& eleventh) {
    QStringList values = machineRecord;
    values[10] = eleventh;
    return values;
}

// Rows whose error is nullptr must return normally. Two rows are easy to misread: "$1+$2*2" with 1
// and 2 gives 6, because (1+2)*2 is taken from left to right, not 1+(2*2)=5. In the else-if chain
// $7 is "h", so $6 becomes 2*3600=7200, and field 7, the callingNo, stays empty because the
// expression names its own target.
const ParserCase parserCases[] = {
    ParserCase{"ProductWithShortestNumber", "$10*3600", machineRecord, 10, MachineWith("5400"),
               nullptr},
    ParserCase{"IfTrueTakesThen",
               R"x(if $3="(0,0,0)" then "FV" else "BA")x",
               {"1", "", "(0,0,0)"},
               1,
               {"1", "FV", "(0,0,0)"},
               nullptr},
    ParserCase{"IfFalseTakesElse",
               R"x(IF $3="(0,0,0)" THEN "FV" ELSE "BA")x",
               {"1", "", "(1,2,3)"},
               1,
               {"1", "BA", "(1,2,3)"},
               nullptr},
    ParserCase{"ElseIfChainAssignsOtherLine",
               R"x(if $7="min" then $6=$6*60 else if $7="h" then $6=$6*3600)x",
               {"", "", "", "", "", "2", "h", ""},
               7,
               {"", "", "", "", "", "7200", "h", ""},
               nullptr},
    ParserCase{"ElseInQuotedTextIsNoElse",
               R"x(if $1="a" then "or else" else "b")x",
               {"x", ""},
               1,
               {"x", "b"},
               nullptr},
    ParserCase{"FalseConditionWithoutElseChangesNothing",
               R"x(if $1="x" then "y")x",
               {"a", "b"},
               1,
               {"a", "b"},
               nullptr},
    ParserCase{"QuotedTextConcatenates", R"x("A"+$1)x", {"5", ""}, 1, {"5", "A5"}, nullptr},
    ParserCase{"TwoNumbersAdd", "$1+$2", {"5", "7", ""}, 2, {"5", "7", "12"}, nullptr},
    ParserCase{"NumberAndWordConcatenate", "$1+$2", {"5", "x", ""}, 2, {"5", "x", "5x"}, nullptr},
    ParserCase{
        "LeftToRightWithoutPrecedence", "$1+$2*2", {"1", "2", ""}, 2, {"1", "2", "6"}, nullptr},
    // A minus is never part of a literal: "-5" reads as 5, so 3 > -5 is false here.
    ParserCase{"NegativeLiteralReadsPositive",
               R"x(if $1>-5 then "big" else "small")x",
               {"3", ""},
               1,
               {"3", "small"},
               nullptr},
    ParserCase{
        "NumericComparison", R"x(if $1<=10 then "ok")x", {"9.5", ""}, 1, {"9.5", "ok"}, nullptr},
    ParserCase{"EqualityIsCaseSensitive",
               R"x(if $1="MIN" then "yes" else "no")x",
               {"min", ""},
               1,
               {"min", "no"},
               nullptr},
    ParserCase{"TextAfterNumberForbidsMinus",
               R"x($1+"x"-1)x",
               {"5", ""},
               1,
               {"5", ""},
               "Die Operation vor Position"},
    ParserCase{"BlankEndsTheTerm",
               "$1 * 2",
               {"5", ""},
               1,
               {"5", ""},
               "Weitere Anweisung nach erwartetem Ende des Ausdrucks an Position 7"},
    ParserCase{"EmptyExpression",
               "",
               {""},
               0,
               {""},
               "Unerwartetes Ende des Terms an Position 1 des Ausdrucks"},
    ParserCase{"VariableZero",
               "$0",
               {"", ""},
               1,
               {"", ""},
               "0 ist eine ungültige Bezeichnung für eine Variable"},
    ParserCase{"VariableBeyondRecord",
               "$99",
               {"", "", "", "", "", "", "", "", "", ""},
               1,
               {"", "", "", "", "", "", "", "", "", ""},
               "Variable 99 greift auf eine"},
    ParserCase{
        "DivisionByZero", "$1/$2", {"5", "0", ""}, 2, {"5", "0", ""}, "Die Operation vor Position"},
    ParserCase{"ComparisonOfWords",
               R"x(if $1<5 then "a")x",
               {"x", ""},
               1,
               {"x", ""},
               "Fehler beim Konvertieren in eine Zahl"},
    ParserCase{"ThousandsSeparatorIsNoNumber",
               "$1*2",
               {"1,000", ""},
               1,
               {"1,000", ""},
               "Die Operation vor Position"},
    ParserCase{"OpenQuote", R"x("abc)x", {""}, 0, {""}, "Nicht abgeschlossener String"},
    ParserCase{"MissingThen",
               R"x(if $1="a" else "b")x",
               {"a", ""},
               1,
               {"a", ""},
               "\"then\" erwartet, aber else gefunden"},
    ParserCase{"CharacterAfterQuotedText",
               R"x("A"x)x",
               {""},
               0,
               {""},
               "Unerwartetes Zeichen an Position 4"},
    ParserCase{"BadComparison",
               R"x(if $1!"a" then "b")x",
               {"a", ""},
               1,
               {"a", ""},
               "1!\"a\" ist eine ungültige Bezeichnung"},
    ParserCase{
        "ConditionCutShort", "if $1", {"a", ""}, 1, {"a", ""}, "Unerwartetes Ende des Ausdrucks"},
    ParserCase{"AssignmentsBeforeAFaultStay",
               R"x(if $1="a" then $2="b" else)x",
               {"a", ""},
               0,
               {"a", "b"},
               nullptr}};

INSTANTIATE_TEST_SUITE_P(Expressions, ParserTable, testing::ValuesIn(parserCases),
                         [](const testing::TestParamInfo<ParserCase>& info) {
                             // Without this function gtest would number the rows, and a failure
                             // would have to be counted out in the table.
                             return std::string(info.param.name);
                         });

TEST(Parser, AssignmentBeforeAFaultStaysInTheRecord) {
    // The first expression is evaluated, the second fails: the record keeps the first result.
    QStringList values = {"2", "", ""};
    TviewerParser parser;
    parser.ProcessExpression(QStringLiteral("$1*3"), values, 1);
    // The first call stored 2*3=6 in index 1. Dividing by zero raises before index 2 is written,
    // so that field stays empty.
    EXPECT_THROW(parser.ProcessExpression(QStringLiteral("$1/0"), values, 2), EViewerError);
    // The extra parentheses keep the preprocessor from splitting the macro arguments at the commas
    // inside the braces.
    EXPECT_EQ(values, (QStringList{"2", "6", ""}));
}

} // namespace
