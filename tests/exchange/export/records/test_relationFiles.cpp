// The relation files of the order chaining: one record per link, in the 8-bit code page.
#include "exchange/export/records/relationFiles.h"
#include "foundation/exceptions.h"
#include "support/planBuilder.h"
#include "support/tempFolder.h"

#include <gtest/gtest.h>

namespace {

// P1 supplies an operation of U1, the order U2 without operations and the customer-order line
// C1; the purchase B1 supplies P1.
class RelationFilesTest : public ::testing::Test {
protected:
    RelationFilesTest() {
        TviewerDataRessource& machine = plan.build.Resource(QStringLiteral("M1"));
        TviewerDataAuftrag& upper = plan.build.Order(QStringLiteral("U1"));
        TviewerDataAG& operation = plan.build.Operation(QStringLiteral("U1-10"), upper, {&machine});
        // A third has no finite decimal form, so this link pins the rounding to 15 digits.
        plan.build.Supply(operation, lower, 1.0 / 3);
        // Large enough to be written with an exponent, as 1E20; without an operation the third
        // field stays empty.
        plan.build.Supply(plan.build.Order(QStringLiteral("U2")), lower, 1e20);
        TviewerDataKundenAuftrag& line = plan.build.CustomerOrder(QStringLiteral("C1"));
        // The three quantities differ so that a mix-up shows: the record holds this 7 and P1's
        // open 2.5, not the link's 3.
        line.menge = 7;
        plan.build.Supply(line, lower, 3);
        plan.build.Supply(lower, plan.build.Purchase(QStringLiteral("B1")), 2);
        lower.offeneMenge = 2.5;
    }

    // Takes the export as a function pointer, since all three share one signature, and returns the
    // bytes undecoded so that code page and line ends count.
    QByteArray Written(void (*exportFile)(const TviewerData&, const QString&)) const {
        const QString fileName = folder.FilePath(QStringLiteral("relations"));
        exportFile(plan.data, fileName);
        return folder.ReadFile(QStringLiteral("relations"));
    }

    PlanFixture plan;
    // Must stay below plan: members are initialised in declaration order, and P1 has to exist
    // before the constructor body links it.
    TviewerDataAuftrag& lower = plan.build.Order(QStringLiteral("P1"));
    TempFolder folder;
};

TEST_F(RelationFilesTest, OrderRelationsNameTheConsumingOrderAndOperation) {
    EXPECT_EQ(Written(ExportAUFTRBEZ), "U1#P1#U1-10#0.333333333333333#\r\n"
                                       "U2#P1##1E20#\r\n");
}

TEST_F(RelationFilesTest, CustomerOrderRelationsNameTheSupplyingOrders) {
    EXPECT_EQ(Written(ExportKDAUFTRBEZ), "C1#P1#7#2.5#\r\n");
}

TEST_F(RelationFilesTest, PurchaseRelationsHaveNoClosingSeparator) {
    EXPECT_EQ(Written(ExportBestellBez), "P1#B1\r\n");
}

TEST_F(RelationFilesTest, AKeyIsWrittenInTheCodePage) {
    lower.originalID = QStringLiteral("P1-Größe");
    // The literal is split because a hex escape takes every hex digit that follows, so the "e"
    // would join \xDF.
    EXPECT_EQ(Written(ExportBestellBez), "P1-Gr\xF6\xDF"
                                         "e#B1\r\n");
}

TEST_F(RelationFilesTest, AFileThatCannotBeWrittenRaises) {
    EXPECT_THROW(ExportAUFTRBEZ(plan.data, folder.FilePath(QStringLiteral("missing/AUFTRBEZ"))),
                 EFileError);
}

} // namespace
