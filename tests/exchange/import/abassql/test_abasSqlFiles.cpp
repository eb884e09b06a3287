// The statement file and the multi-client entries of the settings file, written and read back
// against the files kept in golden/.
#include "foundation/erp/configAbas.h"
#include "support/exchange/goldenFiles.h"
#include "support/tempFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// A file that does not open is reported by name without stopping the caller, which goes on with an
// empty array.
QByteArray Golden(const char* name) {
    QFile file(QStringLiteral(VIEWER_ABASSQL_GOLDEN_FOLDER "/") + QString::fromUtf8(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

TEST(AbasSqlStatementFile, WritesAsKeptAndReadsBackTheSame) {
    TviewerAbasSQLs statements;
    TviewerAbasSQL& items = *statements.GetQuery(TviewerImportQuery::viqItems);
    // These lines hold what a text form easily loses: quotes, leading blanks, "<>" and an empty
    // last line. The comparison after reading back covers each of them.
    items.enabled = true;
    items.SetLines({"SELECT id AS \"ID\", nummer, such, namebspr", "  FROM %man.artikel",
                    "  WHERE art = '%man' AND x<>1", ""});
    TviewerAbasSQL& orders = *statements.GetQuery(TviewerImportQuery::viqOrders);
    orders.SetLines({"SELECT * FROM %man.fauf"}); // kept while disabled
    TempFolder folder;
    const QString written = folder.FilePath(QStringLiteral("abassqlquery.qmf"));
    statements.SaveToFile(written);
    ExpectSameFiles(folder.Path(), QStringLiteral(VIEWER_ABASSQL_GOLDEN_FOLDER "/statementFile"),
                    QStringLiteral(VIEWER_ABASSQL_ACTUAL_FOLDER "/statementFile"));

    // Read into a fresh object, so that nothing set above can pass for something read.
    TviewerAbasSQLs readBack;
    readBack.ReadFromFile(written);
    EXPECT_EQ(readBack.GetQuery(TviewerImportQuery::viqItems)->Lines(), items.Lines());
    EXPECT_TRUE(readBack.GetQuery(TviewerImportQuery::viqItems)->enabled);
    EXPECT_EQ(readBack.GetQuery(TviewerImportQuery::viqOrders)->Lines(), orders.Lines());
    // Saving what was read over the same file must give the kept text again; a difference that
    // reading hides from Lines() would show here.
    readBack.SaveToFile(written);
    ExpectSameFiles(folder.Path(), QStringLiteral(VIEWER_ABASSQL_GOLDEN_FOLDER "/statementFile"),
                    QStringLiteral(VIEWER_ABASSQL_ACTUAL_FOLDER "/statementFile"));
}

TEST(MultiClientEntries, ReadAndWriteAsKept) {
    // A line feed at the end of the file leaves an empty last piece, which the loop skips.
    const QList<QByteArray> lines = Golden("multiclient.txt").split('\n');
    TedpConfMultiClientList list;
    QByteArray written;
    for (const QByteArray& line : lines) {
        if (line.isEmpty())
            continue;
        const TedpConfMultiClient& client = list.AddFromString(QString::fromUtf8(line));
        EXPECT_TRUE(client.RoundTrips()) << line.toStdString();
        // Each entry gets its line feed back, so the result equals the kept file only if that file
        // has no blank lines and ends with a line feed.
        written += client.WriteToString().toUtf8() + '\n';
    }
    EXPECT_EQ(written, Golden("multiclient.txt"));
    // Fatal, because Items(1) below needs a second entry.
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(1).Password, QStringLiteral("gEh3im!#"));
    EXPECT_EQ(list.Items(1).Port, 6551);
}

TEST(MultiClientEntries, ValuesTheTextFormCannotKeepAreFound) {
    // Each call starts from a default client and changes one field, so the answer is down to that
    // field alone. A colon or "#" inside a value survives; a semicolon inside, a leading "*" and a
    // trailing blank do not.
    const auto roundTrips = [](auto change) {
        TedpConfMultiClient client;
        change(client);
        return client.RoundTrips();
    };
    EXPECT_TRUE(roundTrips([](TedpConfMultiClient& c) { c.Password = QStringLiteral("a:b#c"); }));
    EXPECT_FALSE(roundTrips([](TedpConfMultiClient& c) { c.Password = QStringLiteral("a;b"); }));
    EXPECT_FALSE(roundTrips([](TedpConfMultiClient& c) { c.Path = QStringLiteral("*erp"); }));
    EXPECT_FALSE(roundTrips([](TedpConfMultiClient& c) { c.runguiDDE = QStringLiteral("dde "); }));
}

} // namespace
