// Result records read back onto the plan: operation results with and without a change of the
// first resource, their start and free list, the ERP's operation records and named columns
// with the files they come in, and records that cannot be read.
#include "exchange/import/fieldsOf.h"
#include "exchange/import/operationFixture.h"
#include "exchange/import/results/resultFiles.h"
#include "exchange/import/results/resultRecords.h"
#include "support/exchange/exchangeFolder.h"
#include "support/fixedClock.h"
#include "support/raisedMessage.h"
#include "support/warningCapture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// The fixture builds an operation on M1 with a known start and end, and the tests then apply a
// result to it, either as one record through ApplyResult or as a file in the folder. N1 is the
// second machine that results can move the operation to. Tests that loop over cases build the
// operation anew for each one and clear the list at the end.
class ResultRecordTest : public ::testing::Test, protected OperationPlan {
protected:
    // A machine that works around the clock, as M1 does.
    TviewerDataRessource& AroundTheClock(const QString& key) {
        TviewerDataRessource& resource = plan.build.Resource(key);
        TviewerDataPeriode& shifts =
            plan.build.ShiftPlan(key + QStringLiteral("-24h"), At(-7, 0), At(400, 0), &resource, 1);
        // The shift runs from 0 to 1 in days, the whole day. Without gaps in the working time the
        // end of an operation is simply its start plus its duration.
        plan.build.Shift(shifts, 0, 1);
        return resource;
    }
    TviewerDataRessource& Tool(const QString& key) {
        TviewerDataRessource& tool = plan.build.Resource(key);
        // The type matters, because a result replaces the machine and leaves resources of this
        // type where they are.
        tool.ResType = TviewerResourceType::vrtTool;
        return tool;
    }
    // AG1 of order A1 on the resources, one hour of processing from Monday 06:00.
    TviewerDataAG& Operation(std::initializer_list<TviewerDataRessource*> resources) {
        TviewerDataAG& operation = plan.build.Operation(QStringLiteral("AG1"), order, resources);
        operation.menge = operation.offeneMenge = 10;
        operation.t_e = Hours(1);
        // The start and the duration have to be set before the next statement, which lays the
        // operation and gives back its end: 06:00 plus one hour is 07:00.
        operation.StartIst = At(0, 6);
        operation.StopSoll =
            operation.PreparePositionList(0, TviewerLayoutOptions::FromSettings(*Config));
        return operation;
    }
    void ApplyResult(TviewerDataAG& operation, const QString& line, bool doChangeResource) {
        const QStringList fields = FieldsOf(line);
        UpdateInfosFromAGOUTarray(operation, TviewerRecordFields(fields, dataFormatSettings()),
                                  plan.data, plan.settings.config, dataFormatSettings(),
                                  doChangeResource);
    }

    WarningCapture warnings;
    ExchangeFolder folder;
    // This initializer calls a method that uses the plan. It works because the plan belongs to the
    // base class, which is complete before the members are set up.
    TviewerDataRessource& other = AroundTheClock(QStringLiteral("N1"));
};

// --- Operation results --------------------------------------------------------------------

TEST_F(ResultRecordTest, AnOperationResultTakesTheMachinesPlaceTheToolsStaying) {
    TviewerDataRessource& tool = Tool(QStringLiteral("T1"));
    // The tool comes first on purpose: the result has to find the machine at the second place
    // instead of replacing whatever is in front.
    TviewerDataAG& operation = Operation({&tool, &machine});

    ApplyResult(operation, QStringLiteral("0#AG1#N1#"), false);

    EXPECT_TRUE(operation.ExternSimImport);
    // N1 stands where M1 stood, so the order of the resources is kept.
    EXPECT_THAT(operation.RessourceMaschine(), ElementsAre(&tool, &other));
    // The link runs both ways. The old machine must lose the operation and the new one gain it,
    // while the tool still has it once.
    EXPECT_THAT(machine.AGs(), IsEmpty());
    EXPECT_THAT(other.AGs(), ElementsAre(&operation));
    EXPECT_THAT(tool.AGs(), ElementsAre(&operation));
}

TEST_F(ResultRecordTest, ResourcesOfAnOperationResult) {
    struct Case {
        const char* name;
        const char* line;
        bool doChangeResource;
        std::vector<const char*> resources;
        bool warned;
    };
    // An empty resource field and an unknown key are different cases. The empty one takes the
    // machine away, while NX leaves everything as it was and gives a warning.
    const Case cases[] = {
        {"a change of the first resource", "0#AG1#N1#", true, {"N1", "T1"}, false},
        {"the same machine", "0#AG1#M1#", false, {"M1", "T1"}, false},
        {"no resource: the machine goes, the tool stays", "0#AG1##", false, {"T1"}, false},
        {"an unknown resource changes nothing", "0#AG1#NX#", false, {"M1", "T1"}, true},
        {"an unknown first resource changes nothing", "0#AG1#NX#", true, {"M1", "T1"}, true},
    };
    TviewerDataRessource& tool = Tool(QStringLiteral("T1"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture lasts for the whole test, so it is emptied to make the check for one warning
        // apply to this row only.
        warnings.list.Clear();
        TviewerDataAG& operation = Operation({&machine, &tool});

        ApplyResult(operation, QString::fromUtf8(c.line), c.doChangeResource);

        QStringList keys;
        for (const TviewerDataRessource* resource : operation.RessourceMaschine())
            keys.append(resource->originalID);
        // The comparison includes the order, so the new machine has to stand in front of the tool.
        EXPECT_THAT(keys, ::testing::ElementsAreArray(c.resources));
        EXPECT_EQ(warnings.OneWarning(TviewerLogComponent::vlcImport,
                                      {"Für den Arbeitsgang AG1 konnte die Ressource NX nicht "
                                       "gefunden werden."}),
                  c.warned);
        // The next row builds AG1 again, so the old one is removed first. The reference to it must
        // not be used after this.
        plan.data.Arbeitsgaenge->Clear();
    }
}

TEST_F(ResultRecordTest, AStartLaysTheOperationFromThereAndNoneKeepsItsTimes) {
    struct Case {
        const char* line;
        TDateTime start;
        TDateTime end;
    };
    // Day 0 is Monday, 8 January 2024, so the start in the record is day 1 at 08:00, and the hour
    // of processing ends at 09:00. The second row has an empty start field.
    const Case cases[] = {
        {"0#AG1#M1#20240109080000#", At(1, 8), At(1, 9)},
        {"0#AG1#M1##", At(0, 6), At(0, 7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        TviewerDataAG& operation = Operation({&machine});

        ApplyResult(operation, QString::fromUtf8(c.line), false);

        EXPECT_EQ(operation.StartIst, c.start);
        EXPECT_EQ(operation.StopSoll, c.end);
        plan.data.Arbeitsgaenge->Clear();
    }
}

TEST_F(ResultRecordTest, TheFreeListOfAnOperationResult) {
    TviewerDataAG& operation = Operation({&machine});

    // The free list is the seventh field. Its entries are separated by "$", each with a name and a
    // value around "=".
    ApplyResult(operation, QStringLiteral("0#AG1#M1####Kommentar=geprüft$fixiert=1#"), false);

    EXPECT_EQ(operation.Kommentar, u"geprüft");
    EXPECT_TRUE(operation.Fixiert);
}

TEST_F(ResultRecordTest, AnAnswerFileUpdatesTheOperationsItNames) {
    TviewerDataAG& operation = Operation({&machine});
    // The unknown operation comes first, so the test also shows that reading goes on behind it.
    const QString file =
        folder.Write(QStringLiteral("AGOUT.ANTWORT"),
                     {FieldsOf("0#AGX#N1#20240109080000#"), FieldsOf("0#AG1#N1#20240109080000#")});

    UpdateFromAGOUTfile(plan.data, file, plan.settings.config);

    EXPECT_THAT(operation.RessourceMaschine(), ElementsAre(&other));
    EXPECT_EQ(operation.StartIst, At(1, 8));
    EXPECT_THAT(warnings.list.Count(), 0) << "the line of no operation is skipped";
}

// The ERP program died after writing its signal file: its last record is cut short. Half a
// record is not read (an empty start would lay the operation from now); a last line that only
// lacks its line break is whole.
TEST_F(ResultRecordTest, ARecordCutAtTheEndOfAnAnswerIsLeftOutWithAWarning) {
    struct Case {
        const char* name;
        const char* lastLine;
        bool read;
    };
    // The second row ends with a separator and is still cut: a closed last field does not make a
    // record whole. It has three fields, where the line before it and the whole record in the
    // third row have four.
    const Case cases[] = {
        {"cut in a field", "0#AG1#N1#202401", false},
        {"cut after a separator", "0#AG1#N1#", false},
        {"whole without its line break", "0#AG1#N1#20240109080000#", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        warnings.list.Clear();
        TviewerDataAG& operation = Operation({&machine});
        // The bytes are written as they are, because the missing line break at the end is the
        // point of the test.
        const QString file =
            folder.WriteBytes(QStringLiteral("AGOUT.ANTWORT"),
                              QByteArray("0#AGX#N1#20240109080000#\r\n") + QByteArray(c.lastLine));

        UpdateFromAGOUTfile(plan.data, file, plan.settings.config);

        // A record that is left out changes nothing, so the start stays at 06:00 on day 0.
        EXPECT_EQ(operation.StartIst, c.read ? At(1, 8) : At(0, 6));
        // The line in the warning is that of the cut record, the second one. In the whole case
        // this warning must not appear, hence the comparison with the negated flag.
        EXPECT_EQ(
            warnings.OneWarning(TviewerLogComponent::vlcImport, {"Die Datei " + file +
                                                                 " endet mitten im Datensatz der "
                                                                 "Zeile 2."}),
            !c.read);
        plan.data.Arbeitsgaenge->Clear();
    }
}

// --- The ERP's operation records ----------------------------------------------------------

TEST_F(ResultRecordTest, AnOperationRecordReadAgain) {
    struct Case {
        const char* name;
        // Pairs of a column index, counted from 0, and the text that replaces the standard one
        // there.
        std::vector<std::pair<int, QString>> columns;
        double t_r;
        double t_r_original;
        double t_e;
        TDateTime start;
    };
    // The last case has no start and is laid from the current time, so the clock is held at day 2,
    // 10:00, to have a fixed value to compare with.
    const FixedClock clock(At(2, 10));
    // Column 7 is the whole time including the setup in column 4: 4200 - 600 leaves 3600 seconds
    // of processing. Once column 6 reports a part as done, the setup counts as 0 and all 4200
    // seconds are processing. A setup of 600 in a time of 500 would leave -100, which becomes 0.
    // The original setup time is kept in each of these cases.
    const Case cases[] = {
        {"setup and processing",
         {{4, "600"}, {7, "4200"}},
         Seconds(600),
         Seconds(600),
         Seconds(3600),
         At(0, 6)},
        {"partly done: no setup left",
         {{4, "600"}, {6, "4"}, {7, "4200"}},
         0,
         Seconds(600),
         Seconds(4200),
         At(0, 6)},
        {"no time", {{4, "600"}, {7, "0"}}, 0, Seconds(600), 0, At(0, 6)},
        {"a setup longer than the time",
         {{4, "600"}, {7, "500"}},
         Seconds(600),
         Seconds(600),
         0,
         At(0, 6)},
        {"no start: now", {{11, ""}}, 0, 0, 0, At(2, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        warnings.list.Clear();
        TviewerDataAG& operation = Operation({&machine});
        // The record names N1 and priority 7 in each case, so those two checks are the same for
        // all rows.
        QStringList fields = StandardRecord({{3, "N1"}, {16, "7"}});
        // The case's own columns are written last and so win over the standard record.
        for (const auto& [column, text] : c.columns)
            fields[column] = text;

        UpdateInfosFromStdArray(operation, TviewerRecordFields(fields, dataFormatSettings()),
                                plan.data, plan.settings.config);

        EXPECT_THAT(operation.RessourceMaschine(), ElementsAre(&other));
        EXPECT_DOUBLE_EQ(operation.t_r, c.t_r);
        EXPECT_DOUBLE_EQ(operation.t_r_original, c.t_r_original);
        EXPECT_DOUBLE_EQ(operation.t_e, c.t_e);
        EXPECT_EQ(operation.StartIst, c.start);
        // N1 works around the clock, so the end is the plain sum. In the first case 06:00 plus 600
        // and 3600 seconds gives 07:10.
        EXPECT_EQ(operation.StopSoll, c.start + c.t_r + c.t_e);
        EXPECT_EQ(operation.prioKennzahl, 7);
        EXPECT_EQ(warnings.list.Count(), 0) << "a negative time is no warning here";
        plan.data.Arbeitsgaenge->Clear();
    }
}

TEST_F(ResultRecordTest, TheAnswerFilesUpdateTheOperationsAndAreDeleted) {
    struct Case {
        const char* name;
        QList<QStringList> namedColumns;
        const char* Kommentar;
        bool lengthWarned;
    };
    // The short line has only the key under a head line of two names, so its comment is not taken
    // over and a warning follows. The empty file has not even a head line and passes without this
    // warning.
    const Case cases[] = {
        {"named columns",
         {FieldsOf("ID#Kommentar#"), FieldsOf("AG1#neu#"), FieldsOf("AGX#neu#")},
         "neu",
         false},
        {"a line one field short", {FieldsOf("ID#Kommentar#"), FieldsOf("AG1#")}, "alt", true},
        {"an empty file", {}, "alt", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        warnings.list.Clear();
        TviewerDataAG& operation = Operation({&machine});
        // The old text makes it visible whether the named columns were applied or left alone.
        operation.Kommentar = QStringLiteral("alt");
        // The files are written again for each row, because the update deletes them.
        const QString mainFile = folder.Write(QStringLiteral("AGDATEN.ANTWORT"),
                                              {StandardRecord({{7, "3600"}, {16, "7"}})});
        const QString namedFile = folder.Write(QStringLiteral("AGDATEN.C.ANTWORT"), c.namedColumns);

        UpdateFromStdFiles(plan.data, mainFile, namedFile, plan.settings.config);

        EXPECT_EQ(operation.prioKennzahl, 7) << "from the main file";
        EXPECT_EQ(operation.Kommentar, QString::fromUtf8(c.Kommentar));
        EXPECT_EQ(warnings.OneWarning(TviewerLogComponent::vlcImport,
                                      {"AGDATEN.C.ANTWORT: Zeilenlänge stimmt nicht mit "
                                       "Überschrift-Zeile überein, wird übergangen."}),
                  c.lengthWarned);
        // Both files go in every row, also when the named file was empty or had a line that was
        // passed over.
        EXPECT_FALSE(QFile::exists(mainFile));
        EXPECT_FALSE(QFile::exists(namedFile));
        plan.data.Arbeitsgaenge->Clear();
    }
    // The last row's update has deleted both files, so these paths now lead nowhere. An exception
    // here would fail the test.
    UpdateFromStdFiles(plan.data, folder.FilePath(QStringLiteral("AGDATEN.ANTWORT")),
                       folder.FilePath(QStringLiteral("AGDATEN.C.ANTWORT")), plan.settings.config);
    SUCCEED() << "answer files that are not there are no failure";
}

// --- Records that cannot be read ----------------------------------------------------------

TEST_F(ResultRecordTest, ARecordThatCannotBeReadRaisesItsReason) {
    // The operation has to exist, because a line that names no operation in the plan is skipped.
    Operation({&machine});
    const QString operationResults =
        folder.WriteBytes(QStringLiteral("AGOUT.ANTWORT"), "0#AG1\r\n");
    const QString orderResults =
        folder.Write(QStringLiteral("AUOUT.ANTWORT"), {FieldsOf("A1####viel#")});

    EXPECT_THAT(RaisedMessage([&] {
                    UpdateFromAGOUTfile(plan.data, operationResults, plan.settings.config);
                }).toStdString(),
                HasSubstr("Spalte 3 fehlt"));
    // The message has to quote the text that could not be read, so that the user can find it in
    // the file.
    EXPECT_THAT(RaisedMessage([&] { ImportOrderResults(plan.data, orderResults); }).toStdString(),
                HasSubstr("viel"));
}

} // namespace
