// The common loop of the record mappers: record numbers, the failure handler with the texts of
// each mapper, failures without handler, and the order of the steps of an entity mapper.
#include "exchange/import/fieldsOf.h"
#include "exchange/import/records/recordLoop.h"
#include "support/exchange/memoryImportReader.h"
#include "support/logLineCapture.h"
#include "support/planBuilder.h"
#include "support/raisedMessage.h"
#include "support/scriptedDialogs.h"
#include "support/warningCapture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// Each run reads under this query, whichever failure texts it is given. That is why the place of a
// failure starts with "Arbeitsgänge" even in the rows that use the texts of orders or customers.
constexpr auto query = TviewerImportQuery::viqOperations;

// ReadNumbers runs a new loop over the table held by the reader, and the tests look at what comes
// out: the texts read, the raised message, the log, the dialogs and the count in closed. The
// default table fails at its third record, so a test that needs a clean run replaces the table
// first.
class RecordLoopTest : public ::testing::Test {
protected:
    RecordLoopTest() {
        // "drei" is the only second field that is no number. The loop reads A and B, fails at
        // record 3 and never reaches D.
        reader.SetTable(
            query, {FieldsOf("A#1#"), FieldsOf("B#2#"), FieldsOf("C#drei#"), FieldsOf("D#4#")});
        // The hook only counts, so a test can tell that the query was closed exactly once per run,
        // also after a failure.
        reader.procStatusClose = [this](int) { ++closed; };
    }

    // Runs the loop over the table; each record's second column must be a number.
    QStringList ReadNumbers(const TviewerFailureTexts* failureTexts) {
        // When the loop raises, the return below is not reached and the caller's list stays as it
        // was.
        QStringList read;
        TviewerRecordLoop loop(reader, query, dataFormatSettings(), failureTexts);
        EXPECT_TRUE(loop.Open());
        loop.ForEach([&](const TviewerRecordFields& record) {
            // The value is dropped, as the call is there only to make the conversion fail. It
            // stands before the append so that a failing record adds nothing. Columns are indexed
            // from 0, so index 1 is reported as "Spalte 2".
            record.Decimal(1);
            // The digit comes from the loop's own numbering, not from the second column: the first
            // record gives "A" and 1, so "A1".
            read.append(record.Text(0) + QString::number(record.Number()));
        });
        return read;
    }

    PlanFixture plan;
    // The reader is built from the plan's settings, so plan has to be declared before it.
    MemoryImportReader reader{plan.settings.config};
    int closed = 0;
};

// Where a record failed, on one line: the source, the line, the column and its value, and why.
const QString failedAt = QStringLiteral("Arbeitsgänge, Zeile 3, Spalte 2: Der Wert \"drei\" ist "
                                        "ungültig. 'drei' ist kein gültiger Gleitkommawert");

TEST_F(RecordLoopTest, AFailureEndsTheImportWithTheMappersTextsAndWhereTheRecordFailed) {
    struct Case {
        const TviewerFailureTexts* texts;
        const char* line;
        const char* box;
        const char* raised;
    };
    // The rows differ only in the mapper's texts. The record and the reason for the failure are
    // the same in each, so a mixed-up text shows at once.
    for (const Case& row : {
             Case{&operationFailureTexts,
                  "FEHLER beim Lesen der AG-Daten. Fehler in Zeile: 3. Fehlermeldung: ",
                  "Beim Import der AG-Daten ist ein Fehler aufgetreten.",
                  "Fehler beim Importieren der Arbeitsgänge. "},
             Case{&orderFailureTexts,
                  "FEHLER beim Lesen der Auftragsaten. Fehler in Zeile: 3. Fehlermeldung: ",
                  "Beim Import der Auftragsdaten ist ein Fehler aufgetreten.",
                  "Fehler beim Importieren der Aufträge. "},
             Case{&purchaseFailureTexts,
                  "FEHLER beim Lesen der Beschaffungen. Fehler in Zeile: 3. Fehlermeldung: ",
                  "Beim Import der Beschaffungen ist ein Fehler aufgetreten.",
                  "Fehler beim Importieren der Beschaffungen. "},
             Case{&reservationFailureTexts,
                  "FEHLER beim Lesen der Reservierungen. Fehler in Zeile: 3. Fehlermeldung: ",
                  "Beim Import der Reservierungen ist ein Fehler aufgetreten.",
                  "Fehler beim Importieren der Reservierungen. "},
             Case{&customerFailureTexts,
                  "FEHLER beim Lesen der Kundendaten. Fehler in Zeile: 3. Fehlermeldung: ",
                  "Beim Import der Kundendaten ist ein Fehler aufgetreten.",
                  "Fehler beim Importieren der Kundendaten. "},
         }) {
        // A new capture for each row keeps the line of the row before out of the exact match
        // below.
        LogLineCapture log;
        ScriptedDialogs dialogs;
        // The answer has to be in place before the run, because the failure handler opens its
        // message box while the loop is still on the stack.
        dialogs.AnswerMessageDlg(TModalResult::mrOk);
        QStringList read;

        EXPECT_EQ(RaisedMessage([&] { read = ReadNumbers(row.texts); }),
                  QString::fromUtf8(row.raised) + failedAt);

        // The log line ends with a full stop, which neither the raised message nor the box has.
        EXPECT_THAT(log.lines, ElementsAre(QString::fromUtf8(row.line) + failedAt + u'.'));
        // This one asserts because the next lines index the first question.
        ASSERT_EQ(dialogs.Questions().size(), 1u);
        EXPECT_EQ(dialogs.Questions()[0].type, TMsgDlgType::mtError);
        EXPECT_EQ(dialogs.Questions()[0].text,
                  QString::fromUtf8(row.box) +
                      QStringLiteral("\n\r\n\rFehler in Zeile: 3\n\rFehlermeldung: ") + failedAt);
    }
    // The counter runs on over all rows, so five runs with one close each give 5.
    EXPECT_EQ(closed, 5) << "the query is closed however the loop ends";
}

TEST_F(RecordLoopTest, WithoutFailureTextsAFailurePassesNamingWhereTheRecordFailed) {
    LogLineCapture log;
    ScriptedDialogs dialogs;

    // The raised message is the place and the reason alone, without a mapper's sentence in front.
    // The two checks below make sure that nothing was logged or asked either.
    EXPECT_EQ(RaisedMessage([&] { ReadNumbers(nullptr); }), failedAt);

    EXPECT_TRUE(log.lines.isEmpty());
    EXPECT_TRUE(dialogs.Questions().empty());
    EXPECT_EQ(closed, 1);
}

TEST_F(RecordLoopTest, RecordsAreNumberedFromOneAndTheQueryIsClosedAfterTheLast) {
    reader.SetTable(query, {FieldsOf("A#1#"), FieldsOf("B#2#")});
    EXPECT_THAT(ReadNumbers(nullptr), ElementsAre(u"A1", u"B2"));
    EXPECT_EQ(closed, 1);

    // No table was set for this query, so Open reports false. ForEach is then not called on the
    // loop.
    TviewerRecordLoop missing(reader, TviewerImportQuery::viqTools, dataFormatSettings());
    EXPECT_FALSE(missing.Open());
}

TEST_F(RecordLoopTest, ARecordWithBytesThatAreNotUtf8IsReadAfterAWarning) {
    WarningCapture warnings;
    // U+FFFD is the character that decoding puts in place of invalid bytes, so the field looks as
    // it would after reading a damaged file. The record is kept with that character in it.
    reader.SetTable(query, {FieldsOf("A#1#"), {QStringLiteral("B\uFFFD"), QStringLiteral("2")}});

    EXPECT_THAT(ReadNumbers(nullptr), ElementsAre(u"A1", u"B\uFFFD2"));
    EXPECT_TRUE(warnings.OneWarning(TviewerLogComponent::vlcImport,
                                    {"Arbeitsgänge: Zeile 2 enthält Zeichen, die kein UTF-8"}));
}

TEST_F(RecordLoopTest, AnEntityThatIsNotKeptIsFreedBeforeItCouldWidenThePlan) {
    TviewerDataKundeList& list = *plan.data.Kunden;
    // The middle record is the one to be dropped, and its span from 5 to 30 is wider than the
    // others on both sides. If its span were taken into the plan before the check, the bounds
    // would be 5 and 30.
    reader.SetTable(query, {FieldsOf("A#10#12#"), FieldsOf("ohne#5#30#"), FieldsOf("B#11#15#")});
    TviewerEntitySteps<TviewerDataKunde> steps;
    steps.create = [&list] { return std::make_unique<TviewerDataKunde>(&list); };
    steps.read = [](TviewerDataKunde& entity, const TviewerRecordFields& record) {
        entity.originalID = record.Text(0);
        // The name only carries the two bounds, such as "10-12", to the planSpan step, which
        // splits them again.
        entity.name = record.Text(1) + u'-' + record.Text(2);
    };
    steps.keep = [](const TviewerDataKunde& entity) { return entity.originalID != u"ohne"; };
    steps.planSpan = [](const TviewerDataKunde& entity) {
        const QStringList bounds = entity.name.split(u'-');
        return TviewerPlanSpan{bounds[0].toDouble(), bounds[1].toDouble()};
    };
    // The step takes over the entity and passes it on to the list, which owns it from then on.
    steps.append = [&list](std::unique_ptr<TviewerDataKunde> entity) {
        list.AppendUnsorted(std::move(entity));
    };

    TviewerRecordLoop loop(reader, query, dataFormatSettings());
    ASSERT_TRUE(loop.Open());
    loop.MapEntities(steps, plan.data);

    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[1]->originalID, u"B");
    // The kept records span 10 to 12 and 11 to 15, so the plan runs from the smaller start, 10, to
    // the larger end, 15.
    EXPECT_DOUBLE_EQ(plan.data.minAGStart, 10);
    EXPECT_DOUBLE_EQ(plan.data.maxAGEnd, 15);
}

} // namespace
