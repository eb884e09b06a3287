// The operation mapper: the entities it keeps, the plan span, feedback data, links by key,
// user-defined properties of the current operations, and records that end the import.
#include "exchange/import/files/importFiles.h"
#include "exchange/import/operationFixture.h"
#include "exchange/import/standard/mappers/operationMapper.h"
#include "support/entityKeys.h"
#include "support/exchange/exchangeFolder.h"
#include "support/exchange/memoryImportReader.h"
#include "support/logLineCapture.h"
#include "support/raisedMessage.h"
#include "support/scriptedDialogs.h"
#include "support/warningCapture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using enum TviewerImportQuery;

// A plan whose operations a reader in memory delivers.
struct MapperPlan : OperationPlan {
    // The path is empty because the tables are set in memory. The time stamp has to be given
    // before any import runs.
    MapperPlan() { reader.InitImport(false, QString(), ExchangeFolder::defaultTimestamp); }

    void Import(TviewerImportQuery query = viqOperations) {
        ImportStdOperations(plan.data, reader, query, dataFormatSettings(), readStarts);
    }

    // The key must name an operation the plan holds, since the result is dereferenced unchecked.
    TviewerDataAG& Operation(const QString& key) {
        return *plan.data.Arbeitsgaenge->GetItemByOrigID(key);
    }

    // Built from the settings of the base, which exist before this member; a test can therefore
    // still change a setting before it imports.
    MemoryImportReader reader{settings};
};

// The plan is a base rather than a member so that tests use its names directly, while MapperPlan
// can also be created on its own where a test needs several plans.
class OperationMapperTest : public ::testing::Test, protected MapperPlan {};

TEST_F(OperationMapperTest, KeepsTheOperationsWithOrderInKeyOrderTheFirstOfAKey) {
    WarningCapture warnings;
    // AG2 is read before AG1, which shows that the list is sorted afterwards. AG9 names the order
    // A9, which the plan lacks, and the last record repeats AG1 with position 20.
    reader.SetTable(viqOperations,
                    {StandardRecord({{0, "AG2"}, {7, "3600"}, {11, "20240108080000"}}),
                     StandardRecord(),
                     StandardRecord({{0, "AG9"}, {2, "A9"}, {11, "20240101000000"}}),
                     StandardRecord({{13, "20"}})});

    Import();

    EXPECT_THAT(OriginalIDs(*plan.data.Arbeitsgaenge), ElementsAre("AG1", "AG2"));
    // The position of the first AG1 record; the repeated one would have brought 20.
    EXPECT_EQ(Operation("AG1").Positionsnr, u"00010");
    EXPECT_EQ(order.AGs().size(), 2) << "the duplicate left its order";
    // AG9 starts on 1 January, a week before the others. Its start would become the minimum if the
    // span were widened before the operation is known to stay.
    EXPECT_DOUBLE_EQ(plan.data.minAGStart, At(0, 6)) << "an operation that is freed widens nothing";
    // AG2 starts at 08:00 and takes 3600 seconds, which ends it at 09:00. The end is a computed
    // sum, hence the tolerance.
    EXPECT_NEAR(plan.data.maxAGEnd, At(0, 9), OneMillisecond);
    EXPECT_EQ(warnings.list.Count(), 2) << "the operation without order and the duplicate";
    EXPECT_THAT(reader.OpenedKinds(), ElementsAre(viqOperations));
}

TEST_F(OperationMapperTest, FeedbackDataIgnoreShifts) {
    reader.SetTable(viqOperationsRM, {StandardRecord()});

    Import(viqOperationsRM);

    EXPECT_TRUE(Operation("AG1").ignoreShifts);
}

// The keys of neighbours link the operations of the query, and neither operation keeps a key.
TEST_F(OperationMapperTest, NeighbourKeysLinkTheOperationsRead) {
    const struct {
        const char* given;
        const char* predecessorOfAG2;
        const char* successorOfAG1;
    } cases[] = {{"predecessor", "AG1", ""}, {"successor", "", "AG2"}};
    for (const auto& c : cases) {
        // A new plan for each case, so that a link made by the predecessor key cannot pass for one
        // made by the successor key.
        MapperPlan local;
        // Empty names fill the standard columns, so the two named ones stand at the indexes
        // StandardFieldCount - 1 and StandardFieldCount.
        QStringList headlines(StandardFieldCount - 1);
        headlines << "vorgaengerID"
                  << "nachfolgerID";
        // The two named columns go before the empty field after the last "#".
        const auto record = [](TColumns columns, const char* predecessor, const char* successor) {
            QStringList fields = StandardRecord(columns);
            // Both inserts use the same index, so the successor goes in first and is pushed right
            // by the predecessor. The order then matches the headlines.
            fields.insert(StandardFieldCount - 1, QString::fromUtf8(successor));
            fields.insert(StandardFieldCount - 1, QString::fromUtf8(predecessor));
            return fields;
        };
        const QStringList first = record({}, "", c.successorOfAG1);
        const QStringList second = record({{0, "AG2"}}, c.predecessorOfAG2, "");
        // AG2 comes before AG1, so its predecessor key names an operation not read yet: linking
        // has to wait until all records are in.
        local.reader.SetTable(viqOperations, {second, first}, headlines);

        local.Import();

        EXPECT_THAT(local.Operation("AG2").predAGList(), ElementsAre(&local.Operation("AG1")))
            << c.given;
        for (const char* key : {"AG1", "AG2"}) {
            const TviewerDataAGLinkKeys& held = local.Operation(QString::fromUtf8(key)).LinkKeys();
            EXPECT_TRUE(held.prevPos.isEmpty() && held.nextPos.isEmpty()) << c.given << key;
        }
    }
}

// Without the predecessor column nothing is linked now: the successor keys stay with the
// operations for the steps that link by them later.
TEST_F(OperationMapperTest, WithoutPredecessorColumnTheSuccessorKeysStay) {
    QStringList headlines(StandardFieldCount - 1);
    headlines << "nachfolgerID";
    QStringList first = StandardRecord();
    first.insert(StandardFieldCount - 1, QStringLiteral("AG2"));
    QStringList second = StandardRecord({{0, "AG2"}});
    // An empty value keeps the field after the last "#" from sliding under the nachfolgerID
    // headline.
    second.insert(StandardFieldCount - 1, QString());
    reader.SetTable(viqOperations, {first, second}, headlines);

    Import();

    EXPECT_THAT(Operation("AG1").succAGList(), IsEmpty());
    EXPECT_EQ(Operation("AG1").LinkKeys().nextPos, u"AG2");
}

TEST_F(OperationMapperTest, TheCurrentOperationsAddValuesToThePropertiesOfTheMainQuery) {
    // Z is no known headline; with this setting its column becomes a property of the operations.
    // It must be set before the import.
    settings.Std30ProcessUnknownHeadlines = true;
    QStringList headlines(StandardFieldCount - 1);
    headlines.first() = QStringLiteral("ID");
    headlines << "Z";
    QStringList main = StandardRecord();
    main.insert(StandardFieldCount - 1, QStringLiteral("z1"));
    QStringList current = StandardRecord({{0, "AG2"}});
    current.insert(StandardFieldCount - 1, QStringLiteral("z2"));
    reader.SetTable(viqOperations, {main}, headlines);
    reader.SetTable(viqOperationsAKTUELL, {current}, headlines);

    Import(viqOperations);
    // Runs second and meets the name Z already entered by the main query. The name stays single
    // and z2 is stored at its place for AG2.
    Import(viqOperationsAKTUELL);

    EXPECT_THAT(plan.data.Arbeitsgaenge->additionalPropertyName, ElementsAre("Z"));
    EXPECT_THAT(Operation("AG2").additionalProperty(), ElementsAre("z2"));
}

TEST_F(OperationMapperTest, ARecordThatCannotBeReadEndsTheImportNamingItsLine) {
    QStringList truncated = StandardRecord();
    // Keeps the fields 0 to 11 only, so the record breaks off early.
    truncated = truncated.mid(0, 12);
    // The first record has the letter O in place of a zero in a number, the last a replacement
    // character in the same field.
    const QList<QStringList> badRecords{
        StandardRecord({{5, "1O"}}), truncated, StandardRecord({{9, "x"}, {8, "E"}}),
        StandardRecord({{5, QString(QChar::ReplacementCharacter)}})};
    for (const QStringList& bad : badRecords) {
        SCOPED_TRACE(bad.join(u'#').toStdString());
        OperationPlan casePlan;
        MemoryImportReader caseReader{casePlan.settings};
        caseReader.SetTable(viqOperations, {StandardRecord({{0, "AG0"}}), StandardRecord(), bad});
        LogLineCapture log;
        ScriptedDialogs dialogs;
        // The answer must be ready beforehand, because the import opens its error dialog while it
        // runs.
        dialogs.AnswerMessageDlg(TModalResult::mrOk);

        const QString raised = RaisedMessage([&] {
            ImportStdOperations(casePlan.plan.data, caseReader, viqOperations, dataFormatSettings(),
                                casePlan.readStarts);
        });

        EXPECT_TRUE(raised.startsWith(u"Fehler beim Importieren der Arbeitsgänge. Arbeitsgänge, "
                                      u"Zeile 3"))
            << raised.toStdString();
        EXPECT_TRUE(log.HasLine({"FEHLER beim Lesen der AG-Daten. Fehler in Zeile: 3."}));
        // One dialog for the failed import, not one for each record.
        ASSERT_EQ(dialogs.Questions().size(), 1u);
        EXPECT_TRUE(dialogs.Questions()[0].text.startsWith(
            "Beim Import der AG-Daten ist ein Fehler aufgetreten.\n\r\n\rFehler in Zeile: 3"));
    }
}

TEST(OperationMapperFile, ALineThatIsNoUtf8EndsTheImportWithoutHarm) {
    OperationPlan plan;
    ExchangeFolder folder;
    TviewerImportFiles reader(plan.settings);
    QByteArray lines;
    for (const QStringList& record : {StandardRecord({{0, "AG0"}}), StandardRecord()})
        lines += ExchangeFolder::RecordLine(record).toUtf8() + "\r\n";
    // The byte ff occurs in no valid UTF-8 text. It stands in field 5, which the message counts
    // from 1 as column 6. The "#" after it also ends the hex escape; a hex digit there would be
    // read as part of it.
    lines += "AG2#S1#A1#M1#0#1\xff#10#0####20240108060000##10##J1###\r\n";
    // The name must be the one the reader looks for: the query's file name, a dot and the time
    // stamp given to InitImport.
    folder.WriteBytes(reader.GetFileName(viqOperations) + u'.' + folder.Timestamp(), lines);
    reader.InitImport(false, folder.Path(), folder.Timestamp());
    LogLineCapture log;
    WarningCapture warnings;
    ScriptedDialogs dialogs;
    dialogs.AnswerMessageDlg(TModalResult::mrOk);

    const QString raised = RaisedMessage([&] {
        ImportStdOperations(plan.plan.data, reader, viqOperations, dataFormatSettings(),
                            plan.readStarts);
    });

    // The invalid byte is shown as U+FFFD, so the message stays readable text and still points to
    // file, line and column.
    EXPECT_TRUE(raised.startsWith(
        QStringLiteral("Fehler beim Importieren der Arbeitsgänge. ") +
        reader.GetFullFileName(viqOperations, TviewerImportFileType::vftNormalFile) +
        QStringLiteral(", Zeile 3, Spalte 6: Der Wert \"1\uFFFD\"")))
        << raised.toStdString();
    EXPECT_TRUE(log.HasLine({"Fehler in Zeile: 3"}));
    // The encoding is reported as a warning of its own, besides the error that ends the import.
    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcImport, {"kein UTF-8"}));
}

} // namespace
