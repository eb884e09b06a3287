// Query results recorded into ADO rowset files and replayed from them: every column type, NULLs
// and extreme dates come back as they went in, a replayed result records to the same bytes,
// and a replay never asks the connection.
#include "erp/sql/rowsetFile.h"
#include "erp/sql/vorlixADOQuery.h"
#include "foundation/exceptions.h"
#include "support/memoryRows.h"
#include "support/raisedMessage.h"
#include "support/tempFolder.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

using F = TSqlFieldType;

// The order counts: SampleRows fills these columns by position, and the tests below read them by
// index, such as 3 for Price, 4 for "Name x" and 5 for When.
const std::vector<TSqlColumn> columns{{"ID", F::ftInteger},    {"Big", F::ftLargeInt},
                                      {"Rate", F::ftFloat},    {"Price", F::ftDecimal},
                                      {"Name x", F::ftString}, {"When", F::ftDateTime},
                                      {"Done", F::ftBoolean},  {"Raw", F::ftBlob}};

// The first row holds values that a careless conversion would spoil. 9007199254740993 is 2^53 + 1,
// which a double rounds to ...992, and 0.1 + 0.2 needs 17 significant digits to come back as the
// same double. The text has markup characters, both kinds of quote and a line break. The blob
// begins with a zero byte, so its length 3 is given explicitly. The second row sets an empty text
// beside NULLs, as the two must stay apart.
std::vector<std::vector<TSqlValue>> SampleRows() {
    return {
        {TSqlValue::Integer(-7), TSqlValue::LargeInt(9007199254740993LL),
         TSqlValue::Float(0.1 + 0.2), TSqlValue::Decimal("12.50"),
         TSqlValue::Text("Müller & \"Söhne\" <'x'>\n2. Zeile"),
         TSqlValue::DateTime(QDate(1850, 2, 28), QTime(23, 59, 58, 120)), TSqlValue::Boolean(true),
         TSqlValue::Blob(QByteArray("\x00\xff\x10", 3))},
        {TSqlValue::Null(F::ftInteger), TSqlValue::Null(F::ftLargeInt), TSqlValue::Null(F::ftFloat),
         TSqlValue::Null(F::ftDecimal), TSqlValue::Text(""),
         TSqlValue::DateTime(QDate(2150, 12, 31), QTime(6, 0)), TSqlValue::Boolean(false),
         TSqlValue::Null(F::ftBlob)},
    };
}

// A connection that answers every query with a result held in memory, and counts.
class CountingConnection final : public TSqlConnection {
public:
    // The rows are built anew for each call, so a result read to its end leaves nothing used up
    // for the next.
    std::unique_ptr<TSqlRows> Query(const QString& sql, const TSqlParams&) override {
        ++queries;
        lastSql = sql;
        return std::make_unique<TMemoryRows>(columns, SampleRows());
    }
    // Statements count as well as queries, so a replay that ran one would also move the counter.
    void Execute(const QString&, const TSqlParams&) override { ++queries; }
    void ExecuteBatch(const QString&, std::span<const TSqlParams>) override { ++queries; }
    void BeginTransaction() override {}
    void Commit() override {}
    void Rollback() override {}

    int queries = 0;
    QString lastSql;
};

// An ASSERT cannot stand in a function that returns a value. A file that fails to open therefore
// marks the test as failed and yields no bytes, and the test runs on.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

} // namespace

TEST(RecordReplay, EveryTypeNullAndDateComesBackAndRecordsToTheSameBytes) {
    TempFolder folder;
    TMemoryRows original(columns, SampleRows());
    const QString first = folder.FilePath("first.esd");
    RecordRows(original, first);

    TRowsetFileRows replayed(first);
    EXPECT_EQ(replayed.Columns(), columns);
    const auto expected = SampleRows();
    for (const auto& row : expected) {
        ASSERT_TRUE(replayed.Next());
        for (size_t i = 0; i < row.size(); ++i) {
            // Checked apart from the text, because a NULL and an empty string both read as "".
            EXPECT_EQ(replayed.Value(int(i)).IsNull(), row[i].IsNull()) << i;
            EXPECT_EQ(replayed.Value(int(i)).Type(), row[i].Type()) << i;
            EXPECT_EQ(replayed.Value(int(i)).AsString(), row[i].AsString()) << i;
        }
    }
    EXPECT_FALSE(replayed.Next());

    // The first reader already stands at its end, so recording needs a fresh one.
    TRowsetFileRows again(first);
    const QString second = folder.FilePath("second.esd");
    RecordRows(again, second);
    // Holds only while a recording carries nothing that changes from one writing to the next, such
    // as the time it was made.
    EXPECT_EQ(FileBytes(second), FileBytes(first));
}

TEST(RecordReplay, ValuesConvertAsTheReadersExpect) {
    const auto row = SampleRows();
    EXPECT_EQ(row[0][3].AsFloat(), 12.5);
    EXPECT_EQ(row[0][3].AsInteger(), 12); // half to even
    // Rounding half up would give 3 here, and 13 for the 12.50 above.
    EXPECT_EQ(TSqlValue::Decimal("2.5").AsInteger(), 2);
    EXPECT_EQ(row[0][5].AsDateTime(),
              ComposeDateTime(EncodeDate(1850, 2, 28), EncodeTime(23, 59, 58, 120)));
    // A NULL converts to zero or to an empty text instead of throwing; callers that must tell the
    // difference ask IsNull.
    EXPECT_EQ(row[1][0].AsInteger(), 0);
    EXPECT_EQ(row[1][2].AsString(), "");
    EXPECT_EQ(row[1][3].AsDateTime(), 0);
    // Spaces around a number are accepted, but the rest must be a number as a whole: "4x" throws
    // and does not yield 4.
    EXPECT_EQ(TSqlValue::Text(" 42 ").AsInteger(), 42);
    EXPECT_THROW(TSqlValue::Text("4x").AsInteger(), EConvertError);
    EXPECT_THROW(TSqlValue::Text("gestern").AsDateTime(), EConvertError);
}

TEST(RecordReplay, ADebugModeWantsARecordNameAndAReplayNeverAsksTheConnection) {
    TempFolder folder;
    CountingConnection connection;
    TvorlixADOQuery query(&connection);
    query.SetDebugMode(TviewerSQLDebugMode::vsdDebugExport, folder.Path(), "esd", "20250303060000");
    // Without a record name there is no file to write, and the call fails before the connection is
    // asked.
    EXPECT_THROW(query.Open("SELECT 1"), EViewerError);
    EXPECT_EQ(connection.queries, 0);

    EXPECT_FALSE(query.DebugFileExists("Orders"));
    std::unique_ptr<TSqlRows> recorded = query.Open("SELECT * FROM ORDER_D", {}, "Orders");
    EXPECT_EQ(connection.queries, 1);
    EXPECT_EQ(query.DebugFilePath("Orders"), folder.Path() + "/Orders.20250303060000.esd");
    // The file is there before the caller has read a single row, and the rows handed back can
    // still be read in full.
    EXPECT_TRUE(query.DebugFileExists("Orders"));
    int rows = 0;
    while (recorded->Next())
        ++rows;
    EXPECT_EQ(rows, 2);

    // It shares the counting connection, so a query sent during the replay would raise the count
    // from 1 to 2.
    TvorlixADOQuery replay(&connection);
    replay.SetDebugMode(TviewerSQLDebugMode::vsdDebugImport, folder.Path(), "esd",
                        "20250303060000");
    std::unique_ptr<TSqlRows> replayed = replay.Open("", {}, "Orders");
    ASSERT_TRUE(replayed->Next());
    EXPECT_EQ(replayed->Value(4).AsString(), "Müller & \"Söhne\" <'x'>\n2. Zeile");
    EXPECT_EQ(connection.queries, 1);
    // A missing recording is an error of its own kind, EFileError.
    EXPECT_THROW(replay.Open("", {}, "Customers"), EFileError);
}

TEST(RecordReplay, ABrokenRecordingIsRefusedWithItsName) {
    TempFolder folder;
    const QString path = folder.FilePath("broken.esd");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The text breaks off inside a row's tag, with no element closed.
    file.write("<xml><s:Schema><rs:data><z:row c0='1'");
    file.close();
    try {
        // Opening and reading both stand in the try, so the error may come from either.
        TRowsetFileRows rows(path);
        rows.Next();
        FAIL() << "no error";
    } catch (const EFileError& error) {
        EXPECT_TRUE(error.Message().contains("broken.esd"));
    }
}

// Recordings lie in folders others may write. A link to a file elsewhere (a good recording, even)
// or a named pipe planted under a recording's name is never followed: recording and replaying
// both fail naming the file, the file the link points to stays as it was, and nothing waits on
// the pipe.
TEST(RecordReplay, ALinkOrPipeUnderTheNameIsNeitherReadNorWrittenThrough) {
    TempFolder elsewhere;
    const QString victim = elsewhere.FilePath("victim.esd");
    TMemoryRows original(columns, SampleRows());
    RecordRows(original, victim);
    const QByteArray kept = FileBytes(victim);
    struct Case {
        const char* name;
        // Puts the link or pipe into the folder and returns its path, which both uses then open.
        std::function<QString(const TempFolder&)> plant;
    };
    const Case cases[] = {
        {"a link to a file elsewhere",
         [&](const TempFolder& folder) { return folder.MakeLink("Orders.esd", victim); }},
        {"a named pipe", [](const TempFolder& folder) { return folder.MakePipe("Orders.esd"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const QString path = c.plant(folder);
        const std::pair<const char*, std::function<void()>> uses[] = {
            {"record",
             [&] {
                 // A result without rows is enough: written through the link, it would replace the
                 // victim's two rows and show in the last comparison.
                 TMemoryRows rows(columns, {});
                 RecordRows(rows, path);
             }},
            {"replay", [&] { TRowsetFileRows rows(path); }},
        };
        // Recording runs first, so the replay also shows that the link or pipe was not replaced by
        // a readable file.
        for (const auto& [what, use] : uses) {
            const QString message = RaisedMessage(use);
            EXPECT_TRUE(message.contains(path)) << what << ": " << message.toStdString();
        }
        // QDir::System is needed for the pipe to be listed, as it is not a regular file.
        EXPECT_EQ(
            QDir(folder.Path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
            QStringList{"Orders.esd"})
            << "no temporary file stays";
    }
    EXPECT_EQ(FileBytes(victim), kept);
}
