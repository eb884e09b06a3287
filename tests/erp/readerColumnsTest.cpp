// The readers that take the columns of a statement by position, held against the built-in
// statement they read: each position a reader takes names the column it means.
#include "erp/nav/import/navJobImport.h"
#include "erp/shopfloor/bdeThreads.h"
#include "erp/shopfloor/mdeThread.h"
#include "foundation/erp/SQLconfig.h"
#include "support/selectList.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

// Holds the column positions of three readers against the select lists of the built-in statements,
// which Init fills in first. Each case pairs a reader's position constants with the text expected
// at that place, and one loop checks them all. A column inserted, removed or moved in a statement
// without its reader shows up here, before values are read from the wrong column.
TEST(ReaderColumns, EachReaderTakesTheColumnsOfTheStatementItReads) {
    TviewerNavisionSQLs nav;
    nav.Init();
    TviewerDigizeitSQLs digizeit;
    digizeit.Init();
    using MDE = TviewerMachStateChangeColumns;
    using Digizeit = TviewerDigizeitColumns;
    using FAFA = TNavJobFAFAColumns;
    struct Case {
        const char* reader;
        // Refers into nav or digizeit, which therefore have to outlive the cases.
        const TviewerSQL& statement;
        int columns; // of the statement
        std::vector<std::pair<int, QString>> taken;
    };
    // For the job relations the expected count is the position of the first purchase key: counted
    // from zero, it equals the number of columns before it.
    const Case cases[] = {
        {"machine-data thread",
         nav.MachStateChange,
         4,
         {{MDE::entryNo, "[Entry No_]"},
          {MDE::timeStamp, "[Time Stamp]"},
          {MDE::workCentre, "[Work Center No_]"},
          {MDE::stateCode, "[Machine State Code]"}}},
        {"Digizeit thread",
         digizeit.BDEquery,
         16,
         {{Digizeit::status, "ProdOrderStatus"},
          {Digizeit::order, "[Prod_ Order No_]"},
          {Digizeit::routingReference, "RoutingRefNo"},
          {Digizeit::routing, "[Routing No_]"},
          {Digizeit::operation, "[Operation No_]"},
          {Digizeit::person, "[Personnel Number]"},
          {Digizeit::yield, "[Quantity]"},
          {Digizeit::scrap, "[Scrap Quantity]"},
          {Digizeit::operationStatus, "[Operation Status]"},
          {Digizeit::bookingDate, "[Date of Transfer MC]"}}},
        // The keys of purchase supplies lie beyond the built-in statement, which selects
        // production-order lines only as supplies.
        {"job relations between orders",
         nav.JobFAFA,
         FAFA::supplyReference,
         {{FAFA::consumingStatus, "re1.[Source Subtype]"},
          {FAFA::consumingNumber, "re1.[Source ID]"},
          {FAFA::consumingLine, "re1.[Source Prod_ Order Line]"},
          {FAFA::supplyType, "re2.[Source Type]"},
          {FAFA::supplyStatus, "re2.[Source Subtype]"},
          {FAFA::supplyNumber, "re2.[Source ID]"},
          {FAFA::supplyLine, "re2.[Source Prod_ Order Line]"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader);
        const QStringList items = SelectList(c.statement.Lines());
        // Also notices a column added at the end, which would leave the positions below intact.
        EXPECT_EQ(items.size(), c.columns);
        for (const auto& [position, column] : c.taken) {
            // Has to stop the test, since the next check indexes the list with this position.
            ASSERT_LT(position, items.size()) << column.toStdString();
            // Looks for the name within the item, which may carry more text around it.
            EXPECT_TRUE(items[position].contains(column))
                << position << ": " << items[position].toStdString() << " is not "
                << column.toStdString();
        }
    }
    // The lines are joined so that the condition is searched in the statement as a whole.
    EXPECT_TRUE(nav.JobFAFA.Lines().join(u' ').contains("re2.[Source Type]=5406"));
}
