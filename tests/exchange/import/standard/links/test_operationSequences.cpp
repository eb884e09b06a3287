// The operation sequence records: they replace the simple chains of the orders, link only
// operations of one order, and a cycle in them ends the import.
#include "data/data.h"
#include "exchange/import/fieldsOf.h"
#include "exchange/import/standard/links/operationSequences.h"
#include "support/exchange/memoryImportReader.h"
#include "support/planBuilder.h"
#include "support/raisedMessage.h"
#include "support/warningCapture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

// Runs the import of operation sequence records on a plan that already has a simple chain, and
// looks at the links, warnings and raised message that result. A test hands over lines of two
// operation keys, predecessor first; they become the reader's table and the import then rewrites
// the links in the plan. Pairs that cannot be linked are passed over and the import goes on, while
// a cycle stops it with a message. Without a table the existing links are not examined.
class OperationSequencesTest : public ::testing::Test {
protected:
    // A1 runs AG1 -> AG2 -> AG3 as a simple chain; B1 has BG1.
    OperationSequencesTest() {
        // The operations are declared further down but exist already, since all members are
        // initialised before the constructor's body runs.
        plan.build.Chain(ag1, ag2);
        plan.build.Chain(ag2, ag3);
    }
    // Sets the table anew and imports at once into the same plan, so a second call in one test
    // meets the links the first one left.
    void ImportSequences(std::initializer_list<const char*> lines) {
        reader.SetTable(TviewerImportQuery::viqOperationSequence, RowsOf(lines));
        ImportStdOperationSequences(plan.data, reader, dataFormatSettings());
    }

    PlanFixture plan;
    MemoryImportReader reader{plan.settings.config};
    TviewerDataAuftrag& a1 = plan.build.Order(QStringLiteral("A1"));
    TviewerDataAG& ag1 = plan.build.Operation(QStringLiteral("AG1"), a1, {});
    TviewerDataAG& ag2 = plan.build.Operation(QStringLiteral("AG2"), a1, {});
    TviewerDataAG& ag3 = plan.build.Operation(QStringLiteral("AG3"), a1, {});
    TviewerDataAuftrag& b1 = plan.build.Order(QStringLiteral("B1"));
    TviewerDataAG& bg1 = plan.build.Operation(QStringLiteral("BG1"), b1, {});
};

TEST_F(OperationSequencesTest, TheRecordsReplaceTheSimpleChain) {
    // AG1 before AG2 and AG3, both in parallel.
    ImportSequences({"AG1#AG2#", "AG1#AG3#"});

    // AG1 -> AG2 stood in the old chain as well, but AG1 -> AG3 can only come from the second
    // record.
    EXPECT_THAT(ag1.succAGList(), UnorderedElementsAre(&ag2, &ag3));
    EXPECT_THAT(ag2.succAGList(), IsEmpty()) << "AG2 -> AG3 of the simple chain is gone";
    EXPECT_THAT(ag3.predAGList(), ElementsAre(&ag1));
    EXPECT_TRUE(a1.complexAGsquence);
}

TEST_F(OperationSequencesTest, RecordsThatCannotLinkWarnAndLinkNothing) {
    struct Case {
        const char* line;
        const char* warning; // nullptr: none
    };
    // Unknown keys and a pair across two orders warn with both keys quoted as they were read, even
    // (0,0,0). An operation paired with itself is dropped silently and does not count as a cycle,
    // which would raise here.
    const Case cases[] = {
        {"AG1#AGX#", "AG1 und AGX konnte einer der Arbeitsgänge nicht gefunden werden"},
        {"AGX#(0,0,0)#", "AGX und (0,0,0) konnte einer der Arbeitsgänge nicht gefunden werden"},
        {"AG3#BG1#", "AG3 und BG1 liegen die Arbeitsgänge in verschiedenen Aufträgen"},
        {"AG2#AG2#", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A fresh capture for each line, so the count below belongs to this line alone.
        WarningCapture warnings;

        ImportSequences({c.line});

        EXPECT_EQ(warnings.list.Count(), c.warning ? 1 : 0);
        if (c.warning) {
            EXPECT_THAT(warnings.list[0].logMessage.toStdString(), HasSubstr(c.warning));
        }
    }
    EXPECT_FALSE(b1.complexAGsquence) << "an ignored pair marks no order";
    EXPECT_THAT(bg1.predAGList(), IsEmpty());
    EXPECT_THAT(ag3.succAGList(), IsEmpty());
}

TEST_F(OperationSequencesTest, ACycleEndsTheImportNamingAnOperationOfIt) {
    const QString message = RaisedMessage([&] { ImportSequences({"AG1#AG2#", "AG2#AG1#"}); });

    EXPECT_THAT(message.toStdString(), HasSubstr("Unerlaubte Kreisbildung von Arbeitsgängen."));
    // Either operation may be named, as both lie on the cycle AG1 -> AG2 -> AG1. The line ends are
    // part of the match so that the key must end there: a longer key such as AG10 would not pass.
    EXPECT_THAT(message.toStdString(), testing::AnyOf(HasSubstr("Original-ID: AG1\n\r\n\r"),
                                                      HasSubstr("Original-ID: AG2\n\r\n\r")));
    EXPECT_THAT(message.toStdString(), HasSubstr("fortgesetzt wwerden"));
}

TEST_F(OperationSequencesTest, WithoutTheFileNoCycleIsLookedFor) {
    // Closes the fixture's chain to AG1 -> AG2 -> AG3 -> AG1.
    plan.build.Chain(ag3, ag1); // a cycle no record made

    // Calls the import directly, because ImportSequences would set a table and so supply the
    // records that must be absent. An empty message means that nothing was raised.
    EXPECT_EQ(RaisedMessage(
                  [&] { ImportStdOperationSequences(plan.data, reader, dataFormatSettings()); }),
              QString());
}

} // namespace
