/*
 * Checks how the lines of a statement and a client name become SQL text with a parameter list. The
 * lines are joined by line feeds, and "%man" is treated by where it stands: a bare one is replaced
 * by the name itself, a quoted one by a numbered parameter. Only the bare form restricts what the
 * name may contain.
 */
#include "exchange/import/abassql/abasSqlStatement.h"
#include "support/raisedMessage.h"

#include <gtest/gtest.h>

namespace {

TEST(AbasSqlStatementText, FillsInTheClient) {
    struct Case {
        const char* name;
        QStringList lines;
        QString client;
        QString sql;
        QStringList parameters;
    };
    // In the second case both '%man' literals, quotes included, become $1 and share one parameter,
    // so the list has one entry and the quote in o'brien needs no escaping.
    const Case cases[] = {
        {"every bare place holder, lines joined",
         {"SELECT a.x FROM %man.a", "JOIN %man.b"},
         "erp",
         "SELECT a.x FROM erp.a\nJOIN erp.b",
         {}},
        {"a whole literal is bound",
         {"SELECT * FROM t WHERE m = '%man' OR n = '%man'"},
         "o'brien",
         "SELECT * FROM t WHERE m = $1 OR n = $1",
         {"o'brien"}},
        {"both kinds",
         {"SELECT '%man', x FROM %man.t"},
         "erp_2",
         "SELECT $1, x FROM erp_2.t",
         {"erp_2"}},
        {"no place holder: any client", {"SELECT 1"}, "a b", "SELECT 1", {}},
    };
    for (const Case& c : cases) {
        const TAbasSqlStatementText text = AbasSqlStatementText(c.lines, c.client);
        EXPECT_EQ(text.sql, c.sql) << c.name;
        EXPECT_EQ(text.parameters, c.parameters) << c.name;
    }
}

TEST(AbasSqlStatementText, RefusesAClientThatIsNoPlainNameWhereItIsSplicedIn) {
    // The last name has 64 characters, one more than PostgreSQL keeps of an identifier by default.
    for (const char* client :
         {"er'p", "erp.x", "1erp", "erp; DROP TABLE x", "", "Übung",
          "a123456789012345678901234567890123456789012345678901234567890123"}) {
        EXPECT_FALSE(RaisedMessage([client] {
                         AbasSqlStatementText({"SELECT 1 FROM %man.t"}, client);
                     }).isEmpty())
            << client;
    }
    EXPECT_EQ(RaisedMessage([] { AbasSqlStatementText({"SELECT 1 FROM %man.t"}, "er'p"); }),
              QStringLiteral("Der Mandant \"er'p\" kann nicht in die SQL-Abfragen eingesetzt "
                             "werden: Erlaubt sind nur Buchstaben ohne Umlaute, Ziffern und "
                             "\"_\", und am Anfang keine Ziffer."));
}

} // namespace
