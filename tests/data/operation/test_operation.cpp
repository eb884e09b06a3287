// Operations: their columns, neighbour links, construction, destruction with every link, plan
// states, the file-export decision, NAV keys, the ERP call and the positions dump.
#include "data/data.h"
#include "data/erpCallSettings.h"
#include "data/propertyFormat.h"
#include "foundation/exceptions.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/text/formatSettings.h"
#include "support/dateTimeAt.h"
#include "support/planBuilder.h"
#include "support/recordingChart.h"
#include "support/recordingERPClient.h"
#include "support/scriptedDialogs.h"
#include "support/tempFolder.h"

#include <QFileInfo>
#include <functional>
#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

using enum TviewerExportPropertyAG;
using enum TviewerExportTimeMode;
using enum TviewerExportDurationMode;
using enum TviewerExportBooleanMode;

// An operation column in the given modes.
struct Column : TviewerExportColAG {
    // The defaults let a case name just the mode it is about; the other modes do not matter to a
    // column of another kind.
    explicit Column(TviewerExportPropertyAG property, TviewerExportTimeMode time = vetmTimestamp,
                    TviewerExportDurationMode duration = vedmHour,
                    TviewerExportBooleanMode boolean = vebmZeroOne) {
        columnProperty = property;
        timeMode = time;
        durationMode = duration;
        booleanMode = boolean;
    }
};

// --- Columns ------------------------------------------------------------------------------

class OperationColumnTest : public ::testing::Test {
protected:
    // Gives ag a distinct value for nearly each column, so that a column reading the wrong field
    // shows a wrong text. Times of day and durations are fractions of a day throughout.
    OperationColumnTest() {
        tool.ResType = TviewerResourceType::vrtTool;
        tool.Nummer = QStringLiteral("T-9");
        ag.name = QStringLiteral("Fräsen");
        ag.kurzname = QStringLiteral("FR");
        ag.StartIst = DateTimeAt(2024, 3, 4, 6, 30);
        ag.resultEndTime = DateTimeAt(2024, 3, 4, 14);
        ag.resultEndTimeTL = DateTimeAt(2024, 3, 4, 15, 45, 30);
        ag.startWait = DateTimeAt(2024, 3, 1, 12);
        // 1 March 2024 is a Friday in calendar week 9, which the week column has to show.
        ag.startWaitPlanned = DateTimeAt(2024, 3, 1);
        // The priority figure is a date here because the priority time column reads it as one;
        // other tests store a plain number in the same field.
        ag.prioKennzahl = DateTimeAt(2024, 5, 17);
        ag.SetSeldom(&TviewerDataAGSeldom::FirstTimePlannedToday, DateTimeAt(2024, 3, 2));
        ag.manualEdit = true;
        // Half an hour, shown as 1800 seconds. Together with the six hours of t_e it makes the
        // total of 390 minutes.
        ag.t_r = 0.5 / 24;
        ag.t_e = 0.25;
        ag.t_e_total = 0.5;
        ag.Einzelzeit = 0.1;
        ag.SetSeldom(&TviewerDataAGSeldom::Pufferzeit, 3.5);
        ag.SetTimingExtra(&TviewerDataAGTimingExtras::Wartezeit, 0.125);
        ag.TransportLiegezeit = 1;
        ag.SetSeldom(&TviewerDataAGSeldom::SetupCostsFromSim, 0.25);
        ag.menge = 12.5;
        ag.offeneMenge = 7;
        ag.Resttage = 3.256;
        ag.SetTimingExtra(&TviewerDataAGTimingExtras::RessourceOrderPrio, 2.5);
        ag.ReihenfolgeHauptres = 4;
        ag.SetSeldom(&TviewerDataAGSeldom::percentDone, 42.5);
        // 0 already counts as an overlap. The value for none is -1, which a new operation starts
        // with, so the overlap column must not test for zero.
        ag.SetTimingExtra(&TviewerDataAGTimingExtras::Ueberlappung, 0);
        ag.ignoreShifts = true;
        ag.allowChangeResource = TviewerChangeResource::vcrAltResList;
        ag.BedarfAusLagerGedeckt = TviewerDataRequirementOnStockStatus::vmsOtherLocation;
        ag.Positionsnr = QStringLiteral("20");
        ag.Positionstext = QStringLiteral("Kontur");
        ag.Arbeitsscheinnr = QStringLiteral("AS-7");
        ag.Kommentar = QStringLiteral("eilig");
        ag.upperResource = &plan.build.Resource("PG");
        ag.RessourcePreSim = {&tool};
        // The package's name differs from its key, so the setup group column proves that it shows
        // the name.
        plan.build.Package("P-Rot", {&ag}).name = QStringLiteral("Rot");
        // The group's lead time adds both members: 0.1 + 0.2 days are 7.2 hours, and ag brings
        // another 6.5, which gives the expected 13.70.
        first.t_r = 0.1;
        first.t_e = 0.2;
        plan.build.Group("G1", {&first, &ag});
        AddSetupValue("Farbe", "rot");
        AddSetupValue("Breite", "20");
        ag.AddAdditionalProperty(QStringLiteral("R__Gewicht"), QStringLiteral("2.5"), true, -1);
        // Tells two kinds of number columns apart: those using the caller's format show a comma,
        // those using the process's format keep the point.
        decimalComma.numberFormat.DecimalSeparator = u',';
    }

    // Property and value are fetched by key with true, so the lists hand back an entry even though
    // nothing has put one there before. The finished pair then belongs to the operation's own
    // setup data.
    void AddSetupValue(const char* property, const char* value) {
        auto setupValue = std::make_unique<TviewerDataSetupValue>();
        setupValue->SetupProperty =
            plan.data.setupPropertyList->GetItemByOrigID(QString::fromUtf8(property), true);
        setupValue->SetupValue =
            plan.data.setupValueList->GetItemByOrigID(QString::fromUtf8(value), true);
        ag.EditSetupData().fSetupValueList.Add(std::move(setupValue));
    }

    QString Text(const TviewerExportColAG& column) const {
        return ag.ExportProperty(column, decimalComma);
    }

    // Declaration order matters: the records are built from plan, and decimalComma reads its
    // settings. first stands before ag, which is why ag gets the ID 2 that the tests expect.
    PlanFixture plan;
    TviewerDataRessource& machine = plan.build.Resource("M1");
    TviewerDataRessource& tool = plan.build.Resource("T1");
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataAG& first = plan.build.Operation("A1-10", order, {&machine});
    TviewerDataAG& ag = plan.build.Operation("A1-20", order, {&machine, &tool});
    TviewerPropertyFormat decimalComma =
        TviewerPropertyFormat::FromSettings(plan.settings.config, TFormatSettings());
};

TEST_F(OperationColumnTest, EveryKindOfColumnInItsModes) {
    struct Case {
        Column column;
        const char* text;
    };
    // Some texts are derived: waiting runs from 1 March 12:00 to 4 March 6:30, which is 66.5
    // hours; 3.5 days of buffer are half a week; the sequence difference is 4 minus 2.5. The tool
    // as second resource leaves the machine-only column empty.
    const Case cases[] = {
        {Column(vepAGoriginalID), "A1-20"},
        {Column(vepAGID), "2"},
        {Column(vepAGname), "Fräsen"},
        {Column(vepAGshortName), "FR"},
        // every time mode
        {Column(vepAGstartTime, vetmTimestamp), "20240304063000"},
        {Column(vepAGstopWaiting, vetmTimestamp), "20240304063000"},
        {Column(vepAGstopTime, vetmReadableString), "04.03.2024 14:00:00"},
        {Column(vepAGstartWaiting, vetmDateOnly), "01.03.2024"},
        {Column(vepAGstopTL, vetmTimeOnly), "15:45:30"},
        {Column(vepAGstartWaitingPlanned, vetmWeekAndYear), "9 / 2024"},
        {Column(vepAGprioTime, vetmMonthAndYear), "5 / 2024"},
        {Column(vepAGFirstTimePlannedToday, vetmDateOnly), "02.03.2024"},
        {Column(vepAGstarted, vetmTimestamp), ""},
        {Column(vepAGFirstTimeTodayNoPred, vetmTimestamp), ""},
        {Column(vepAGTheoreticalLatestStart, vetmTimestamp), ""},
        // every duration mode, with the caller's decimal separator
        {Column(vepAGtr, vetmTimestamp, vedmSeond), "1800"},
        {Column(vepAGte, vetmTimestamp, vedmMinute), "360,00"},
        {Column(vepAGbruttoWaiting, vetmTimestamp, vedmHour), "66,50"},
        {Column(vepAGsingleTime, vetmTimestamp, vedmDay), "0,10"},
        {Column(vepAGbufferTime, vetmTimestamp, vedmWeek), "0,50"},
        {Column(vepAGtotalTime, vetmTimestamp, vedmMinute), "390,00"},
        {Column(vepAGprocessWaiting, vetmTimestamp, vedmHour), "3,00"},
        {Column(vepAGliegezeit, vetmTimestamp, vedmDay), "1,00"},
        {Column(vepAGteTotal, vetmTimestamp, vedmHour), "12,00"},
        {Column(vepAGSetupCosts, vetmTimestamp, vedmHour), "6,00"},
        {Column(vepAGgroupLeadTime, vetmTimestamp, vedmHour), "13,70"},
        // every Boolean mode
        {Column(vepAGmanualEdit, vetmTimestamp, vedmHour, vebmYesNo), "ja"},
        {Column(vepAGfix, vetmTimestamp, vedmHour, vebmYesNo), "nein"},
        {Column(vepAGinAllocList), "0"},
        {Column(vepAGhasOverlap), "1"},
        {Column(vepAGignoreShifts), "1"},
        {Column(vepAGunattendedShift), "0"},
        {Column(vepAGRequirementsOnStock), "1"},
        // numbers: fixed point with the caller's or the process's separator, or trimmed
        {Column(vepAGamount), "12,50"},
        {Column(vepAGremainAmount), "7,00"},
        {Column(vepAGremainDays), "3.26"},
        {Column(vepAGResOrderPrio), "2.5"},
        {Column(vepAGseqIs), "4"},
        {Column(vepAGSeqDiff), "1.5"},
        {Column(vepAGmanualPrio), "0"},
        {Column(vepAGvolumeNeed), "0"},
        {Column(vepAGPercentDone), "42.5 %"},
        {Column(vepAGallowChangeRes), "4"},
        {Column(vepAGpredecessors), "1"},
        // linked records and texts
        {Column(vepAGsetupGroup), "Rot"},
        {Column(vepAGResPreSim), "T1"},
        {Column(vepAGupperResID), "PG"},
        {Column(vepAGgroupID), "1"},
        {Column(vepAGgroupUniqueID), "G1"},
        {Column(vepAGsetupValues), "Farbe: rot - Breite: 20"},
        {Column(vepAGsecResName), "T1"},
        {Column(vepAGsecResNo), "T-9"},
        {Column(vepAGsecResIDonlyMachine), ""},
        {Column(vepAGPostiontext), "Kontur"},
        {Column(vepAGpositionsnr), "20"},
        {Column(vepAGasNr), "AS-7"},
        {Column(vepAGuserComment), "eilig"},
    };
    // All cases share one fixture, so an export that changed the operation would disturb the cases
    // after it. The trace names the column, since the texts alone often do not.
    for (const Case& entry : cases) {
        SCOPED_TRACE(ExportPropertyAGToName(entry.column.columnProperty).toStdString());
        EXPECT_EQ(Text(entry.column), QString::fromUtf8(entry.text));
    }
}

TEST_F(OperationColumnTest, UserDefinedAndForeignColumns) {
    Column userDefined(vepAGuserDefined);
    // The index counts the additional properties of the operation, and the fixture added a single
    // one. Its stored text 2.5 comes out with two decimals and a point, not with the caller's
    // comma.
    userDefined.userDefinedIndex = 0;
    EXPECT_EQ(Text(userDefined), "2.50");

    // A column made for resources does not fit an operation; it gives an empty text rather than an
    // error.
    TviewerExportColResource resourceColumn;
    resourceColumn.columnProperty = TviewerExportPropertyResource::vepResOriginalID;
    EXPECT_TRUE(ag.ExportProperty(resourceColumn, decimalComma).isEmpty());
}

TEST_F(OperationColumnTest, SecondMachineAndEmptyLinksShowAsSuch) {
    // The same second resource now counts as a machine, so the machine-only column names it, where
    // it is empty for a tool.
    tool.ResType = TviewerResourceType::vrtMachine;
    EXPECT_EQ(Text(Column(vepAGsecResIDonlyMachine)), "T1");
    EXPECT_EQ(first.ExportProperty(Column(vepAGsecResName), decimalComma), "");
    EXPECT_EQ(first.ExportProperty(Column(vepAGpredecessors), decimalComma), "0");
    // This operation stands in no list and has no links. Its columns must cope with that and stay
    // empty, rather than show a 0 that would look like a real figure.
    TviewerDataAG loose;
    for (const TviewerExportPropertyAG property :
         {vepAGsetupGroup, vepAGResPreSim, vepAGupperResID, vepAGgroupID, vepAGgroupLeadTime,
          vepAGResOrderPrio, vepAGseqIs, vepAGSeqDiff, vepAGsetupValues})
        EXPECT_EQ(loose.ExportProperty(Column(property), decimalComma), "")
            << ExportPropertyAGToName(property).toStdString();
    // A dash sets it apart from the operation first, which is in a plan and shows 0 because it has
    // no predecessor.
    EXPECT_EQ(loose.ExportProperty(Column(vepAGpredecessors), decimalComma), "-");
}

TEST_F(OperationColumnTest, ProcessingAndTotalTimeFollowCorridorVolumeAndCycling) {
    struct Case {
        const char* name;
        std::function<void(TviewerDataAG&)> set;
        const char* processing;
        const char* total;
    };
    const Case cases[] = {
        {"plain", [](TviewerDataAG&) {}, "0,50", "0,75"},
        {"corridor",
         [](TviewerDataAG& op) {
             // The corridor time takes the place of t_e in the processing column, while the total
             // still adds 0.25 and 0.5.
             op.hasCorridor = true;
             op.SetSeldom(&TviewerDataAGSeldom::t_e_inKorridor, 0.4);
         },
         "0,40", "0,75"},
        {"per volume",
         [](TviewerDataAG& op) {
             // Three units of volume at 0.5 days each make 1.5 days, and setup adds 0.25 once.
             // Without a volume, as in the next case, t_e stays as it is and is not multiplied by
             // zero.
             op.divideTeByVolume = true;
             op.SetTimingExtra(&TviewerDataAGTimingExtras::VolumeNeed, 3);
         },
         "1,50", "1,75"},
        {"per volume without volume", [](TviewerDataAG& op) { op.divideTeByVolume = true; }, "0,50",
         "0,75"},
        // VolumeNeed holds setup plus processing while cycling: it multiplies nothing then.
        {"continuous cycling",
         [](TviewerDataAG& op) {
             // With the need at 1 and an original setup time of 0.25, 0.75 days remain for
             // processing. Setup brings the total back to 1.
             op.divideTeByVolume = true;
             op.dauertaktungAktiv = true;
             op.SetTimingExtra(&TviewerDataAGTimingExtras::VolumeNeed, 1);
             op.EditSeldom().dauertaktungOrigTr = 0.25;
         },
         "0,75", "1,00"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        // A new operation for each case keeps flags from piling up, and the day mode shows the
        // figures in the unit the fields are stored in.
        TviewerDataAG op;
        op.t_r = 0.25;
        op.t_e = 0.5;
        entry.set(op);
        EXPECT_EQ(op.ExportProperty(Column(vepAGte, vetmTimestamp, vedmDay), decimalComma),
                  entry.processing);
        EXPECT_EQ(op.ExportProperty(Column(vepAGtotalTime, vetmTimestamp, vedmDay), decimalComma),
                  entry.total);
    }
}

TEST_F(OperationColumnTest, PriorityAsDecimalPlacesUsesTheDataSetsDecimals) {
    ag.prioKennzahl = 12.5;
    plan.data.decimalPlacesManualPrio = 3;
    // The data set's three decimals have no effect until the format asks for them.
    EXPECT_EQ(Text(Column(vepAGprio)), "12.5");
    // The format switches the fixed decimals on, and the data set says how many: 12.5 becomes
    // 12.500.
    decimalComma.manualPrioAsDecimalPlaces = true;
    EXPECT_EQ(Text(Column(vepAGprio)), "12.500");
    EXPECT_EQ(TviewerDataAG().ExportProperty(Column(vepAGprio), decimalComma), "0")
        << "no data set: no decimals";
}

TEST_F(OperationColumnTest, ReadingNetWaitingLeavesTheOperationAsItIs) {
    // Net waiting is worked out from an operation's times, so this gives ag a layout and fills
    // each result field. A calculation that used the operation itself as scratch space could not
    // hide.
    ag.Positions.Add({.leftTime = ag.StartIst, .rightTime = ag.resultEndTime});
    ag.SetResultSetupEndTime(DateTimeAt(2024, 3, 4, 7));
    ag.resultEndTimeTD = DateTimeAt(2024, 3, 4, 14, 30);
    // Differs from the 100 a new operation starts with, so that resetting the field to its default
    // would be noticed too.
    ag.usedLeistungsgrad = 80;
    // The texts are thrown away on purpose; what counts is the state after six reads over both
    // columns and three modes.
    for (const TviewerExportPropertyAG property : {vepAGnettoWaiting, vepAGnettoWaitingPlanned})
        for (const TviewerExportDurationMode mode : {vedmSeond, vedmHour, vedmDay})
            Text(Column(property, vetmTimestamp, mode));
    // Stops the test here if the layout is gone, because the next lines read its first entry.
    ASSERT_EQ(ag.Positions.Count(), 1);
    EXPECT_EQ(ag.Positions[0]->leftTime, DateTimeAt(2024, 3, 4, 6, 30));
    EXPECT_EQ(ag.Positions[0]->rightTime, DateTimeAt(2024, 3, 4, 14));
    EXPECT_EQ(ag.StartIst, DateTimeAt(2024, 3, 4, 6, 30));
    EXPECT_EQ(ag.resultEndTime, DateTimeAt(2024, 3, 4, 14));
    EXPECT_EQ(ag.resultSetupEndTime(), DateTimeAt(2024, 3, 4, 7));
    EXPECT_EQ(ag.resultEndTimeTL, DateTimeAt(2024, 3, 4, 15, 45, 30));
    EXPECT_EQ(ag.resultEndTimeTD, DateTimeAt(2024, 3, 4, 14, 30));
    EXPECT_EQ(ag.usedLeistungsgrad, 80);
}

TEST_F(OperationColumnTest, SetPropertyWritesTheAcceptedColumns) {
    const auto set = [&](TviewerExportPropertyAG property, const char* value) {
        ag.SetProperty(QString::fromUtf8(value), Column(property));
    };
    set(vepAGte, "0.5");
    EXPECT_EQ(ag.t_e, 0.5);
    set(vepAGtr, " 0.25 ");
    // Blanks around the number are accepted, whereas an empty text is rejected, as the next test
    // shows.
    EXPECT_EQ(ag.t_r, 0.25);
    set(vepAGprocessWaiting, "3600");
    // Waiting time is taken in seconds, unlike t_e and t_r, which take the fraction of a day as
    // written: 3600 seconds become 1/24.
    EXPECT_DOUBLE_EQ(ag.TimingExtras().Wartezeit, 1.0 / 24);
    set(vepAGmanualEdit, "0");
    EXPECT_FALSE(ag.manualEdit);
    set(vepAGmanualEdit, "x");
    // Anything but "0" that is tried here counts as true, so a text that is no number raises no
    // error for this column.
    EXPECT_TRUE(ag.manualEdit);
    set(vepAGname, "Drehen");
    EXPECT_EQ(ag.name, "Drehen");
    set(vepAGID, "77");
    EXPECT_EQ(ag.ID, 77);
    set(vepAGfix, "1");
    // A column that cannot be written is passed over silently, and a caller gets no sign of it.
    EXPECT_FALSE(ag.Fixiert) << "not a writable column";

    set(vepAGoriginalID, "A0-05");
    // The new key sorts before A1-10 where the old one sorted behind it. Finding both operations
    // by key shows that the list's order was brought up to date with the change.
    EXPECT_EQ(plan.data.Arbeitsgaenge->GetItemByOrigID("A0-05"), &ag) << "the list is re-sorted";
    EXPECT_EQ(plan.data.Arbeitsgaenge->GetItemByOrigID("A1-10"), &first);
}

TEST_F(OperationColumnTest, SetPropertyRejectsTextsThatAreNoNumbersAndKeepsTheValue) {
    // The comma is refused whatever the display format says, and "inf" is refused although many
    // number parsers accept it.
    for (const TviewerExportPropertyAG property : {vepAGte, vepAGtr, vepAGprocessWaiting})
        for (const char* text : {"abc", "", "1,5", "inf"})
            EXPECT_THROW(ag.SetProperty(QString::fromUtf8(text), Column(property)), EConvertError)
                << ExportPropertyAGToName(property).toStdString() << " " << text;
    // Digits followed by other characters must not be read as 7.
    EXPECT_THROW(ag.SetProperty(QStringLiteral("7a"), Column(vepAGID)), EConvertError);
    // The fixture's values are still there: the text is checked before anything is assigned, so a
    // rejected input leaves no 0 behind.
    EXPECT_EQ(ag.t_e, 0.25);
    EXPECT_EQ(ag.t_r, 0.5 / 24);
    EXPECT_EQ(ag.TimingExtras().Wartezeit, 0.125);
    EXPECT_EQ(ag.ID, 2);
}

// --- Labels and free text -----------------------------------------------------------------

TEST_F(OperationColumnTest, LabelAndFreeTextTakeOrderAndResourceColumns) {
    machine.Nummer = QStringLiteral("4711");
    TviewerEmbedInfoResource resourceNumber;
    resourceNumber.columnProperty = TviewerExportPropertyResource::vepResNo;
    TviewerEmbedInfoResource resourceKey;
    resourceKey.columnProperty = TviewerExportPropertyResource::vepResOriginalID;
    TviewerEmbedInfoAG name;
    name.columnProperty = vepAGname;
    EXPECT_EQ(ag.GetEmbedInfoText(name, decimalComma), "Fräsen");
    EXPECT_EQ(ag.GetEmbedInfoText(resourceNumber, decimalComma), "4711");
    // An operation without a resource gives an empty label instead of failing on the lookup.
    EXPECT_EQ(TviewerDataAG().GetEmbedInfoText(resourceNumber, decimalComma), "");

    // A tool as main resource: only its key column falls back to the imported key.
    TviewerDataAG& onTool = plan.build.Operation("A1-30", order, {&tool});
    onTool.SetSeldom(&TviewerDataAGSeldom::originalMaschineID, QStringLiteral("T-import"));
    EXPECT_EQ(ExportColumnValue(onTool, resourceKey, decimalComma), "T-import");
    // The tool has a number of its own, T-9, but it is not shown here: a number column stays empty
    // when the main resource is a tool.
    EXPECT_EQ(ExportColumnValue(onTool, resourceNumber, decimalComma), "");
    EXPECT_EQ(ExportColumnValue(ag, resourceNumber, decimalComma), "4711");

    TviewerFileTextfieldExport& freeText = *plan.settings.config.exportFreeAG;
    // Emptied so that the text depends on nothing but the two columns added below. No columns give
    // an empty text without any separator.
    freeText.Clear();
    EXPECT_EQ(ag.GenerateFreeText(freeText, decimalComma), "");
    freeText.AddFromString(QStringLiteral("columnProperty:vepAGfix;headline:fixiert"));
    freeText.AddFromString(QStringLiteral("columnProperty:vepResNo;headline:Maschine"));
    // Each column becomes its headline, an equals sign and its value, and a dollar sign stands
    // between two of them. Operation and resource columns may be mixed.
    EXPECT_EQ(ag.GenerateFreeText(freeText, decimalComma), "fixiert=0$Maschine=4711");
}

// --- Neighbours ---------------------------------------------------------------------------

TEST(OperationNeighbours, LinksAreKeptOnBothSidesAndNeverTwice) {
    PlanFixture plan;
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataAG& ag10 = plan.build.Operation("A1-10", order, {});
    TviewerDataAG& ag20 = plan.build.Operation("A1-20", order, {});
    TviewerDataAG& ag30 = plan.build.Operation("A1-30", order, {});

    // One call writes both directions: the successor list here and the predecessor list of the
    // other operation. The result says whether a new link was made.
    EXPECT_TRUE(ag10.AddSuccessor(&ag20));
    EXPECT_TRUE(ag10.AddSuccessor(&ag30));
    EXPECT_FALSE(ag10.AddSuccessor(&ag20)) << "linked already";
    EXPECT_FALSE(ag10.AddSuccessor(&ag10)) << "no operation follows itself";
    EXPECT_FALSE(ag10.AddSuccessor(nullptr));
    EXPECT_THAT(ag10.succAGList(), ElementsAre(&ag20, &ag30));
    EXPECT_THAT(ag20.predAGList(), ElementsAre(&ag10));
    EXPECT_THAT(ag30.predAGList(), ElementsAre(&ag10));

    // The gaps run parallel to the successors by position: 0.5 belongs to ag20 and 1.5 to ag30.
    ag10.EditBlockGaps().succAGgaps = {0.5, 1.5};
    ag10.RemoveSuccessor(&ag20);
    // Removing the link a second time, or removing null, must do nothing. If it took out a gap
    // regardless, the 1.5 that belongs to ag30 would be lost.
    ag10.RemoveSuccessor(&ag20);
    ag10.RemoveSuccessor(nullptr);
    EXPECT_THAT(ag10.succAGList(), ElementsAre(&ag30));
    EXPECT_THAT(ag10.BlockGaps().succAGgaps, ElementsAre(1.5)) << "the gap goes with its link";
    EXPECT_THAT(ag20.predAGList(), IsEmpty());
    EXPECT_TRUE(ag10.AddSuccessor(&ag20)) << "a removed link can be made again";

    EXPECT_TRUE(ag20.AddSuccessor(&ag30));
    EXPECT_THAT(ag30.predAGList(), ElementsAre(&ag10, &ag20));
}

// An order or a resource lists only operations that name it.
TEST(OperationLinks, OrdersAndResourcesChangeWithTheOperation) {
    PlanFixture plan;
    TviewerDataRessource& m1 = plan.build.Resource("M1");
    TviewerDataRessource& m2 = plan.build.Resource("M2");
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataAG& ag = plan.build.Operation("A1-10", order, {&m1});

    // The builder has already joined the two, so this call must leave both lists with a single
    // entry.
    ag.JoinOrder(order);
    EXPECT_THAT(order.AGs(), ElementsAre(&ag)) << "joined once";
    EXPECT_THAT(ag.AuftragList(), ElementsAre(&order));
    // The allocation list accepts an operation only if the operation names the resource, and this
    // one names M1 alone.
    ag.JoinAllocationList(m2);
    EXPECT_THAT(m2.AllocatedAGs(), IsEmpty()) << "a resource it does not use";
    ag.JoinAllocationList(m1);
    ag.JoinAllocationList(m1);
    EXPECT_THAT(m1.AllocatedAGs(), ElementsAre(&ag));

    // Fills the order's first and last lists with the operation; without this they would be empty
    // anyway and the checks below would prove nothing.
    order.SetFirstLastAGs();
    ag.LeaveOrder(order);
    // Leaving the resource also takes the operation off the allocation list it joined above.
    ag.LeaveResource(m1);
    EXPECT_THAT(ag.AuftragList(), IsEmpty());
    EXPECT_THAT(order.AGs(), IsEmpty());
    EXPECT_THAT(order.firstAGs(), IsEmpty());
    EXPECT_THAT(order.lastAGs(), IsEmpty());
    EXPECT_THAT(ag.RessourceMaschine(), IsEmpty());
    EXPECT_THAT(m1.AGs(), IsEmpty());
    EXPECT_THAT(m1.AllocatedAGs(), IsEmpty());
}

// A grouping lists exactly the operations that point to it.
TEST(OperationLinks, GroupingsChangeWithTheOperation) {
    PlanFixture plan;
    TviewerDataAG& ag = plan.build.Operation("A1-10", plan.build.Order("A1"), {});
    TviewerDataPaket& p1 = plan.build.Package("P1", {&ag});
    TviewerDataPaket& p2 = plan.build.Package("P2", {});
    // An operation can point to a package in two ways. It counts as a member while either pointer
    // names the package, so moving one pointer to P2 keeps it in P1 until the other is cleared
    // too.
    ag.SetDataPaket(&p1);
    ag.SetPaket(&p2);
    EXPECT_THAT(p1.members(), ElementsAre(&ag)) << "named as dataPaket still";
    EXPECT_THAT(p2.members(), ElementsAre(&ag));
    ag.SetDataPaket(nullptr);
    EXPECT_THAT(p1.members(), IsEmpty());

    const TviewerDataParallelStartAGlist& s1 = plan.build.ParallelStart({&ag});
    // An operation has one parallel start at a time, so joining the second must take it off the
    // first. The shared combinations below follow the same rule.
    const TviewerDataParallelStartAGlist& s2 = plan.build.ParallelStart({&ag});
    EXPECT_THAT(s1.members(), IsEmpty());
    EXPECT_THAT(s2.members(), ElementsAre(&ag));

    const TviewerDataAltResList& a1 = plan.build.SharedAltRes("ALT1", {&ag}).AltResList;
    const TviewerDataAltResList& a2 = plan.build.SharedAltRes("ALT2", {&ag}).AltResList;
    EXPECT_THAT(a1.usedbyAGList(), IsEmpty());
    EXPECT_THAT(a2.usedbyAGList(), ElementsAre(&ag));
    ag.SetAlternativeRes(nullptr);
    EXPECT_THAT(a2.usedbyAGList(), IsEmpty());
}

// An operation that goes back to its own combinations leaves the shared list, and its own
// list is the one it filled before.
TEST(OperationLinks, BackToItsOwnCombinationsFromASharedList) {
    PlanFixture plan;
    TviewerDataAG& ag = plan.build.Operation("A1-10", plan.build.Order("A1"), {});
    TviewerDataAltResList& own = ag.OwnAlternativeRes();
    // One entry makes the own list recognisable later: a fresh or emptied list would not have the
    // count of 1.
    own.Add(std::make_unique<TviewerDataAltRes>());
    const TviewerDataAltResList& shared = plan.build.SharedAltRes("ALT1", {&ag}).AltResList;
    ASSERT_EQ(ag.alternativeRes(), &shared);

    // Handing over the operation's own list must end the use of the shared one on both sides and
    // must not rebuild what was filled before.
    ag.SetAlternativeRes(&own);
    EXPECT_EQ(ag.alternativeRes(), &own);
    EXPECT_EQ(own.Count(), 1);
    EXPECT_THAT(shared.usedbyAGList(), IsEmpty());
    // Null means no combinations at all; the operation does not fall back to its own list.
    ag.SetAlternativeRes(nullptr);
    EXPECT_EQ(ag.alternativeRes(), nullptr) << "none, not its own";
}

// --- Construction -------------------------------------------------------------------------

TEST(OperationLifecycle, CreationTakesTheSettingsAndLeavesTheListAlone) {
    TestSettings settings;
    settings.config.AGColor = 0x00ABCDEF;
    // The mode for the time after differs from the other two, so mixing it up with one of them is
    // noticed.
    settings.config.simCalcTimeModeWait = TviewerCalcTimeMode::vctShift;
    settings.config.simCalcTimeModeWaitAfter = TviewerCalcTimeMode::vctCalendar;
    settings.config.simCalcTimeModeTransport = TviewerCalcTimeMode::vctShift;
    TviewerData data(settings.config);
    // The list passed in is the owner the operation gets its settings and data set from. Being
    // constructed does not put it into that list, which is why the count stays 0.
    TviewerDataAG ag(data.Arbeitsgaenge.get());

    EXPECT_EQ(data.Arbeitsgaenge->Count(), 0);
    EXPECT_EQ(ag.ID, 1);
    EXPECT_EQ(ag.color, 0x00ABCDEF);
    EXPECT_EQ(ag.ZeitmodusWartezeit, TviewerCalcTimeMode::vctShift);
    EXPECT_EQ(ag.ZeitmodusLiegezeit, TviewerCalcTimeMode::vctCalendar);
    EXPECT_EQ(ag.ZeitmodusTransportzeit, TviewerCalcTimeMode::vctShift);
    // The original modes start as copies of the working ones, ready to be put back after
    // continuous cycling has changed those.
    EXPECT_EQ(ag.dauertaktungOrigZeitmodusWartezeit, TviewerCalcTimeMode::vctShift);
    EXPECT_EQ(ag.dauertaktungOrigZeitmodusLiegezeit, TviewerCalcTimeMode::vctCalendar);
    EXPECT_EQ(ag.dauertaktungOrigZeitmodusTransportzeit, TviewerCalcTimeMode::vctShift);
    EXPECT_FALSE(ag.GroupSequenceSetManually());
    EXPECT_EQ(ag.Seldom().lastAGFID, -1);
    EXPECT_EQ(ag.Seldom().NachfolgerSpaetestens, -1);
    EXPECT_EQ(ag.Seldom().PurchaseBufferTime, -1);
    EXPECT_EQ(ag.usedLeistungsgrad, 100);
    EXPECT_TRUE(ag.SchichtplanTDzeit);
    EXPECT_TRUE(ag.allowWriteBack);
    EXPECT_EQ(ag.userRights, TviewerUserRights::vurWrite);
    EXPECT_EQ(ag.TimingExtras().Ueberlappung, -1);
    EXPECT_EQ(ag.subID(), 1);
    // The next two lines follow this pointer, so the test has to stop if it is null.
    ASSERT_NE(ag.alternativeRes(), nullptr);
    EXPECT_TRUE(ag.alternativeRes()->ownedByAG);
    EXPECT_EQ(ag.alternativeRes()->owner, &ag);
    // Both null checks must come before the calls below, since asking for the parts or the coupled
    // members creates the lists.
    EXPECT_EQ(ag.SubAGlist(), nullptr) << "the parts list is made when parts come";
    EXPECT_EQ(ag.KuppelAGlist(), nullptr) << "the members' list is made when members come";
    EXPECT_EQ(ag.Parts().owner(), &data);
    EXPECT_EQ(ag.KuppelMembers().owner(), &data);
    // Without an owning list there is no data set, and the parts list passes that on as a null
    // owner.
    EXPECT_EQ(TviewerDataAG().Parts().owner(), nullptr);
}

TEST(OperationLifecycle, OrderPropertyAndGroupSequenceMark) {
    PlanFixture plan;
    TviewerDataAuftrag& a1 = plan.build.Order("A1");
    TviewerDataAuftrag& a2 = plan.build.Order("A2");
    // Declared after plan and so destroyed before it, while the orders and the group it is linked
    // to still exist.
    TviewerDataAG ag;
    EXPECT_EQ(ag.Auftrag(), nullptr);
    ag.SetAuftrag(&a1);
    ag.JoinOrder(a2); // a coupled operation lists every member's order
    // The list goes from a1, a2 to a2, a2: setting the order replaces the first entry and keeps
    // the rest. The order itself still lists the operation once.
    ag.SetAuftrag(&a2);
    EXPECT_THAT(ag.AuftragList(), ElementsAre(&a2, &a2)) << "the first entry is replaced";
    EXPECT_THAT(a2.AGs(), ElementsAre(&ag));
    // Null empties the whole list, including the entry added by joining, and the order lets go of
    // the operation as well.
    ag.SetAuftrag(nullptr);
    EXPECT_THAT(ag.AuftragList(), IsEmpty());
    EXPECT_THAT(a2.AGs(), IsEmpty()) << "an order the operation no longer names";

    TviewerDataGroup& group = plan.build.Group("G1", {&ag});
    // Plants an answer in the group's cache. Setting the mark on a member must empty the cache, so
    // that the next question is worked out anew.
    group.fSequenceSetManually = false;
    ag.SetGroupSequenceSetManually(true);
    EXPECT_TRUE(ag.GroupSequenceSetManually());
    EXPECT_FALSE(group.fSequenceSetManually.has_value()) << "the group's cached answer is stale";
}

// --- Destruction --------------------------------------------------------------------------

// One operation with every kind of link the plan keeps to operations.
class OperationDestructionTest : public ::testing::Test {
protected:
    // Ties the victim to each kind of list and pointer that the tests check afterwards. A new kind
    // of link to operations needs a line here and a check in the first test.
    OperationDestructionTest() {
        // Has to run before the chaining: while no links exist, all three operations are both
        // first and last, so the victim sits in both lists and its neighbours remain there
        // afterwards.
        order.SetFirstLastAGs(); // each operation first and last while none is linked
        plan.build.Chain(ag10, victim);
        plan.build.Chain(victim, ag30);
        order.firstAG = &victim;
        // The order owns this list but not the operations in it, so a destroyed one has to be
        // taken out by hand.
        order.bottleneckAGs = std::make_unique<QList<TviewerDataAG*>>(QList{&ag10, &victim});
        victim.JoinAllocationList(m1);
        m1.FixedAGs.append(&victim);
        plan.build.Supply(victim, purchase);   // it consumes
        plan.build.Supply(otherAG, victim);    // it supplies another order's operation
        plan.build.Supply(otherOrder, victim); // and that order itself
        plan.build.Group("G1", {&ag10, &victim});
        plan.build.Package("P1", {&victim});
        // The two package pointers name different packages, so both have to be released.
        victim.SetDataPaket(&plan.build.Package("P2", {}));
        plan.build.ParallelStart({&victim, &ag30});
        plan.build.SharedAltRes("ALT", {&victim, &ag30});
        // The queue entry is an object of its own that names the victim and its order. It survives
        // the victim and must lose both names.
        auto entry = std::make_unique<TviewerDataAGQueue>(&m1.QueuedAGs);
        entry->origAG = &victim;
        entry->SetAuftrag(&order);
        queueEntry = m1.QueuedAGs.AppendUnsorted(std::move(entry));
        victim.views.Add(bar);
    }

    void DestroyVictim() {
        // The list owns its operations, so deleting the entry destroys the victim. From here on
        // the reference to it must not be used.
        plan.data.Arbeitsgaenge->Delete(plan.data.Arbeitsgaenge->IndexOf(&victim));
    }

    RecordingBar bar; // outlives the plan, as the charts do
    // Destroyed in reverse, the members below are references and need nothing; plan takes the
    // remaining records with it while bar still exists.
    PlanFixture plan;
    TviewerDataRessource& m1 = plan.build.Resource("M1");
    TviewerDataRessource& m2 = plan.build.Resource("M2");
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataAuftrag& otherOrder = plan.build.Order("B1");
    TviewerDataAG& ag10 = plan.build.Operation("A1-10", order, {&m1});
    // Uses both resources, so the destruction has to clean two operation lists.
    TviewerDataAG& victim = plan.build.Operation("A1-20", order, {&m1, &m2});
    TviewerDataAG& ag30 = plan.build.Operation("A1-30", order, {&m2});
    TviewerDataAG& otherAG = plan.build.Operation("B1-10", otherOrder, {&m1});
    TviewerDataBestellung& purchase = plan.build.Purchase("E1");
    TviewerDataAGQueue* queueEntry = nullptr;
};

TEST_F(OperationDestructionTest, DestroyedOperationLeavesNoReferenceBehind) {
    DestroyVictim();

    EXPECT_THAT(order.AGs(), ElementsAre(&ag10, &ag30));
    // Just the victim's entry goes. The lists are not worked out again, or the links that ended
    // with the victim could not be told from a new calculation.
    EXPECT_THAT(order.firstAGs(), ElementsAre(&ag10, &ag30));
    EXPECT_THAT(order.lastAGs(), ElementsAre(&ag10, &ag30));
    EXPECT_EQ(order.firstAG, nullptr);
    EXPECT_THAT(*order.bottleneckAGs, ElementsAre(&ag10));
    EXPECT_THAT(m1.AGs(), ElementsAre(&ag10, &otherAG));
    EXPECT_THAT(m2.AGs(), ElementsAre(&ag30));
    EXPECT_THAT(m1.AllocatedAGs(), IsEmpty());
    EXPECT_THAT(m1.FixedAGs, IsEmpty());
    EXPECT_THAT(ag10.succAGList(), IsEmpty());
    EXPECT_THAT(ag30.predAGList(), IsEmpty());
    EXPECT_THAT(purchase.DecktBedarfList(), IsEmpty());
    // The supplied operation outlives its supplier and must not keep a requirement that points to
    // it.
    EXPECT_EQ(otherAG.CountSubProc(), 0);
    EXPECT_EQ(otherOrder.CountSubProc(), 0) << "the mirror and the order's own requirement";
    // The records are fetched by their place in the plan's lists, which follows the order in which
    // the fixture built them.
    EXPECT_THAT(plan.data.Gruppen->Item(0)->members(), ElementsAre(&ag10));
    EXPECT_THAT(plan.data.Pakete->Item(0)->members(), IsEmpty());
    EXPECT_THAT(plan.data.Pakete->Item(1)->members(), IsEmpty());
    EXPECT_THAT((*plan.data.parallelStartAGlist)[0]->members(), ElementsAre(&ag30));
    EXPECT_THAT(plan.data.AlternativeRessourcen->Item(0)->AltResList.usedbyAGList(),
                ElementsAre(&ag30));
    // The entry stays in its queue. Its order is cleared along with the operation, even though
    // that order still exists.
    EXPECT_EQ(queueEntry->origAG, nullptr);
    EXPECT_EQ(queueEntry->Auftrag(), nullptr);
    EXPECT_TRUE(bar.cleared);
}

TEST_F(OperationDestructionTest, ClearingTheListKeepsOperationsOfOtherLists) {
    // A part of a divided operation and an operation of another list share the resource.
    auto part = std::make_unique<TviewerDataAG>(&victim.Parts());
    part->SetUpperAG(&victim);
    part->AddResource(m1);
    victim.SubAGlist()->AppendUnsorted(std::move(part));
    // A second list on the same data set. It is local to the test, so its operation goes before
    // the fixture's plan does and can still leave the order and the resource properly.
    TviewerDataAGList scratch(&plan.data);
    TviewerDataAG& stranger = *scratch.AppendUnsorted(std::make_unique<TviewerDataAG>(&scratch));
    stranger.JoinOrder(order);
    stranger.AddResource(m1);
    // A link across the two lists: clearing the plan's list destroys ag10, and the surviving
    // operation has to forget it.
    stranger.AddSuccessor(&ag10);

    // Destroys the four operations and, with the victim, its part. A shortcut that simply emptied
    // the order and the resource would take the stranger out too.
    plan.data.Arbeitsgaenge->Clear();

    EXPECT_THAT(order.AGs(), ElementsAre(&stranger));
    EXPECT_THAT(m1.AGs(), ElementsAre(&stranger));
    EXPECT_THAT(m2.AGs(), IsEmpty());
    EXPECT_THAT(stranger.succAGList(), IsEmpty());
    EXPECT_EQ(queueEntry->origAG, nullptr);
    EXPECT_THAT(purchase.DecktBedarfList(), IsEmpty());
    EXPECT_EQ(otherOrder.CountSubProc(), 0);
}

// The data set frees the queues with the resources, after the orders that the entries name.
TEST(OperationLifecycle, QueueEntryFreedAfterItsOrderTouchesNothing) {
    PlanFixture plan;
    TviewerDataRessource& m1 = plan.build.Resource("M1");
    TviewerDataAuftrag& order = plan.build.Order("A1");
    TviewerDataAG& ag = plan.build.Operation("A1-10", order, {&m1});
    auto entry = std::make_unique<TviewerDataAGQueue>(&m1.QueuedAGs);
    entry->origAG = &ag;
    // The entry names the order, which is already freed when the entry itself goes, so its
    // destruction must not try to sign off there.
    entry->SetAuftrag(&order);
    m1.QueuedAGs.AppendUnsorted(std::move(entry));

    plan.data.Clear(); // AddressSanitizer reports any touch of a freed order
    EXPECT_EQ(plan.data.Ressourcen->Count(), 0);
}

// --- Plan state ---------------------------------------------------------------------------

TEST(OperationState, ManualPlanStateByItsOrderOfTests) {
    struct Case {
        const char* name;
        bool simOnly;
        bool ranSim;
        // In days: 0.1 moves the start by 2 hours and 24 minutes, which is far beyond the
        // tolerance.
        TDateTime startShift; // from the imported start
        bool manualEdit;
        bool orderManualEdit;
        bool resourceChanged;
        bool noResourceBefore;
        // As the cases show, 2 stands for simulation-only mode before a run, 3 for a change in
        // that mode, 4 for unchanged, 1 for edited by hand and 0 for moved or put on another
        // resource without an edit.
        int state;
    };
    // Dates are fractional days, so two starts that mean the same moment can differ slightly; half
    // a millisecond must still count as unchanged.
    const TDateTime halfMillisecond = 0.5 / MSecsPerDay;
    // The order of tests shows in the mixed cases: an edit gives 1 even without a move, and an
    // edited order turns a moved operation from 0 into 1. In simulation-only mode a move and an
    // edit both end at 3.
    const Case cases[] = {
        {"simulation-only mode before a run", true, false, 0, false, false, false, false, 2},
        {"simulation-only mode, unchanged", true, true, 0, false, false, false, false, 4},
        {"simulation-only mode, moved", true, true, 0.1, false, false, false, false, 3},
        {"simulation-only mode, edited", true, true, 0, true, false, false, false, 3},
        {"unchanged", false, false, 0, false, false, false, false, 4},
        {"within a millisecond", false, false, halfMillisecond, false, false, false, false, 4},
        {"unchanged, edited", false, false, 0, true, false, false, false, 1},
        {"moved, order edited", false, false, 0.1, false, true, false, false, 1},
        {"moved", false, false, 0.1, false, false, false, false, 0},
        {"other resource than before the run", false, false, 0, false, false, true, false, 0},
        {"no resource before the run", false, false, 0, false, false, true, true, 4},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        PlanFixture plan;
        plan.data.simOnlyMode = entry.simOnly;
        TviewerDataRessource& m1 = plan.build.Resource("M1");
        TviewerDataRessource& m2 = plan.build.Resource("M2");
        TviewerDataAuftrag& order = plan.build.Order("A1");
        TviewerDataAG& ag = plan.build.Operation("A1-10", order, {&m1});
        ag.importedStartTime = 45000.25;
        ag.StartIst = ag.importedStartTime + entry.startShift;
        ag.manualEdit = entry.manualEdit;
        order.manualEdit = entry.orderManualEdit;
        // Leaving the earlier resources empty means there is nothing to compare with, so the
        // current resource does not count as a change.
        if (!entry.noResourceBefore)
            ag.RessourcePreSim = {entry.resourceChanged ? &m2 : &m1};
        EXPECT_EQ(ag.GetManualPlanState(entry.ranSim), entry.state);
    }
    TestSettings settings;
    // The test asks for the order's edit mark and the resources, and neither exists here; it must
    // still come out as unchanged.
    EXPECT_EQ(TviewerDataAG().GetManualPlanState(false), 4) << "no order, no resources";
}

TEST(OperationState, FileExportWritesChangedOperationsWithWriteRight) {
    struct Case {
        const char* name;
        std::function<void(TviewerDataAG&, TConfig&, TviewerDataRessource&)> set;
        bool selectionOnly;
        bool exported;
    };
    const Case cases[] = {
        {"unchanged", [](auto&, auto&, auto&) {}, false, true},
        {"unchanged under a minimum difference",
         [](auto&, TConfig& config, auto&) { config.exportUseMinDiff = true; }, false, false},
        {"moved within the minimum difference",
         [](TviewerDataAG& ag, TConfig& config, auto&) {
             // A day has 1440 minutes, so this moves the start by 9 minutes and the next case by
             // 11; the configured minimum lies between the two.
             config.exportUseMinDiff = true;
             ag.StartIst += 9.0 / 1440;
         },
         false, false},
        {"moved beyond the minimum difference",
         [](TviewerDataAG& ag, TConfig& config, auto&) {
             config.exportUseMinDiff = true;
             // Moved to an earlier time, which shows that the size of the shift counts and not its
             // direction.
             ag.StartIst -= 11.0 / 1440;
         },
         false, true},
        {"imported on another resource",
         [](TviewerDataAG& ag, TConfig& config, TviewerDataRessource& other) {
             // The start stays the same, so the changed resource alone has to get the operation
             // past the minimum difference.
             config.exportUseMinDiff = true;
             ag.importedResource = &other;
         },
         false, true},
        {"manual changes only, unchanged",
         [](auto&, TConfig& config, auto&) { config.exportAG->exportManualOnly = true; }, false,
         false},
        {"manual changes only, edited",
         [](TviewerDataAG& ag, TConfig& config, auto&) {
             // An edit by hand satisfies both filters at once: the operation is exported although
             // it has not moved at all.
             config.exportAG->exportManualOnly = true;
             config.exportUseMinDiff = true;
             ag.manualEdit = true;
         },
         false, true},
        {"block-write right",
         [](TviewerDataAG& ag, auto&, auto&) { ag.userRights = TviewerUserRights::vurBlockWrite; },
         false, true},
        {"read right",
         [](TviewerDataAG& ag, auto&, auto&) {
             // Edited by hand and still held back: the right to write is a condition that no
             // change can replace.
             ag.userRights = TviewerUserRights::vurRead;
             ag.manualEdit = true;
         },
         false, false},
        {"no write-back", [](TviewerDataAG& ag, auto&, auto&) { ag.allowWriteBack = false; }, false,
         false},
        {"no key", [](TviewerDataAG& ag, auto&, auto&) { ag.originalID.clear(); }, false, false},
        {"divided",
         [](TviewerDataAG& ag, auto&, auto&) {
             // Once an operation has parts it is no longer written itself.
             ag.Parts().AppendUnsorted(std::make_unique<TviewerDataAG>(&ag.Parts()));
         },
         false, false},
        {"selection, selected",
         [](TviewerDataAG& ag, auto&, auto&) { ag.Auftrag()->ExportSelect = true; }, true, true},
        {"selection, not selected", [](TviewerDataAG& ag, auto&, auto&) { ag.manualEdit = true; },
         true, false},
        {"selection without order",
         [](TviewerDataAG& ag, auto&, auto&) { ag.LeaveOrder(*ag.Auftrag()); }, true, false},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        PlanFixture plan;
        TviewerDataRessource& m1 = plan.build.Resource("M1");
        TviewerDataAuftrag& order = plan.build.Order("A1");
        TviewerDataAG& ag = plan.build.Operation("A1-10", order, {&m1});
        // The starting point is an unchanged operation on its imported resource and start, so each
        // case differs from it only by what its function sets.
        ag.importedResource = &m1;
        ag.importedStartTime = ag.StartIst = 45000.5;
        // The resource M2 is created for each case, but just the one about another resource uses
        // it.
        entry.set(ag, plan.settings.config, plan.build.Resource("M2"));
        EXPECT_EQ(ag.CheckDoFileExport(entry.selectionOnly, plan.settings.config), entry.exported);
    }
}

// --- NAV keys and the ERP call --------------------------------------------------------------

class OperationERPTest : public ::testing::Test {
protected:
    OperationERPTest() {
        // The key consists of five parts separated by double underscores: 3, FA1, 10, R1 and 20.
        // The expected filters take them apart in this order.
        ag.originalID = QStringLiteral("3__FA1__10__R1__20");
        ag.mandantIdx = 2;
    }

    // Drops the earlier recordings first, so each result holds the calls of one request. The first
    // argument false asks for the view and not for editing.
    QStringList Calls(bool aShowTools) {
        erp.calls.clear();
        ag.CallERP(false, aShowTools, Erp());
        return erp.calls;
    }
    // Built anew for each call, so a test can change settings.config between two calls and have
    // the change take effect.
    TviewerERPCallSettings Erp() const {
        return TviewerERPCallSettings::FromSettings(settings.config, {});
    }
    TviewerNavCallSettings Nav() const {
        return TviewerNavCallSettings::FromSettings(settings.config);
    }

    TestSettings settings;
    RecordingERPClient erp;
    TviewerDataAG ag;
};

TEST_F(OperationERPTest, NavKeyFillsTheTemplateWithTheKeyParts) {
    // With the web service neither asked for nor configured, the built-in template is filled and
    // the client is not touched.
    EXPECT_EQ(ag.GetNavID(false, false, Nav()),
              "Status=CONST(3),FA-Nr.=CONST(FA1),Arbeitsplanref.-Nr.=CONST(10),"
              "Arbeitsplannr.=CONST(R1),Arbeitsgangnr.=CONST(20)");
    EXPECT_THAT(erp.calls, IsEmpty()) << "the web service only when asked and configured";

    settings.config.navisionUseWS = true;
    // The template now comes from the service and has six places: five for the parts of the key
    // and the last for the first tool line.
    erp.keyFilter = QStringLiteral("a=%s,b=%s,c=%s,d=%s,e=%s,f=%s");
    ag.EditSeldom().FirstToolLineNo = QStringLiteral("10000");
    EXPECT_EQ(ag.GetNavID(true, true, Nav()), "a=3,b=FA1,c=10,d=R1,e=20,f=10000");
    // If tools are continued from another operation, its number takes the place of the operation's
    // own: 15 instead of 20.
    ag.EditSeldom().ToolContinuedFromOpNo = QStringLiteral("15");
    EXPECT_EQ(ag.GetNavID(true, true, Nav()), "a=3,b=FA1,c=10,d=R1,e=15,f=10000");
    // Two requests and two recordings: the template is fetched again each time and not remembered.
    EXPECT_THAT(erp.calls, ElementsAre("key:5411:-1", "key:5411:-1"));

    ag.isProject = true;
    // The service now answers with no template, so the built-in one for projects is used, although
    // the service was asked.
    erp.keyFilter.clear();
    EXPECT_EQ(ag.GetNavID(true, true, Nav()), "Lfd. Nr.=CONST(FA1)") << "the second part alone";
    EXPECT_EQ(erp.calls.last(), "key:5130116:-1");
}

TEST_F(OperationERPTest, NavKeyWithTooFewPartsLeavesTheMissingOnesEmpty) {
    // Two parts for five places: those present keep their position, and the rest become empty
    // constants rather than shifting or failing.
    ag.originalID = QStringLiteral("3__FA1");
    EXPECT_EQ(ag.GetNavID(false, false, Nav()),
              "Status=CONST(3),FA-Nr.=CONST(FA1),Arbeitsplanref.-Nr.=CONST(),"
              "Arbeitsplannr.=CONST(),Arbeitsgangnr.=CONST()");
    // An empty key has no second part either, so the project filter stays empty.
    ag.originalID.clear();
    ag.isProject = true;
    EXPECT_EQ(ag.GetNavID(false, false, Nav()), "Lfd. Nr.=CONST()");
    settings.config.ERPtype = TviewerERPType::erpNavision;
    // The call still goes out with an empty value; an incomplete key does not stop it.
    EXPECT_THAT(Calls(true), ElementsAre("mandant:2", "classic:5130148:2=:"));
}

TEST_F(OperationERPTest, CallDispatchesByERPAndClient) {
    EXPECT_THAT(Calls(false), ElementsAre("abas:3__FA1__10__R1__20 <(View)>"));
    erp.calls.clear();
    // The shorter overload with true asks for editing, which shows in the recorded command.
    ag.CallERP(true, Erp());
    EXPECT_THAT(erp.calls, ElementsAre("abas:3__FA1__10__R1__20 <(Edit)>"));
    // For this system the client gets no call at all, and no error is raised.
    settings.config.ERPtype = TviewerERPType::erpIVS;
    EXPECT_THAT(Calls(false), IsEmpty());

    settings.config.ERPtype = TviewerERPType::erpNavision;
    // The client number goes first, so that the classic call opens in the right one. The call then
    // carries the key parts twice, as a field list and as a view.
    EXPECT_THAT(Calls(false),
                ElementsAre("mandant:2", "classic:99000817:74,75,3,1,4=3,FA1,10,R1,20:"
                                         "&view=WHERE(Field74=1(3),Field75=1(FA1),Field3=1(10))"));
    // The tool list gets an empty field list, so the view alone narrows it down. The view names
    // all five parts.
    EXPECT_THAT(Calls(true), ElementsAre("mandant:2", "classic:99000844:=:&view=WHERE(Field22=1(3),"
                                                      "Field23=1(FA1),Field24=1(10),Field1=1(R1),"
                                                      "Field21=1(20))"));

    // With both switches on, the key template is asked for first and the page is then opened with
    // the filled filter; the classic pair of calls does not occur.
    settings.config.navisionUseWS = true;
    settings.config.navisionUseRTC = true;
    EXPECT_THAT(Calls(false),
                ElementsAre("key:5409:-1", "rtc:5409:Status=CONST(3),FA-Nr.=CONST(FA1),"
                                           "Arbeitsplanref.-Nr.=CONST(10),Arbeitsplannr.=CONST("
                                           "R1),Arbeitsgangnr.=CONST(20)"));
    // Only the page is of interest here; the filter behind it is the one checked above.
    EXPECT_EQ(Calls(true).last().left(9), "rtc:5411:");
    ag.isProject = true;
    EXPECT_THAT(Calls(true), ElementsAre("key:5130116:-1", "rtc:5130116:Lfd. Nr.=CONST(FA1)"));
}

TEST_F(OperationERPTest, CoupledOperationsAndSimulationProcessesOnlyExplain) {
    settings.config.ERPtype = TviewerERPType::erpNavision;
    ScriptedDialogs dialogs;
    // One answer for each of the two messages expected below.
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    ag.istKuppelAG = true;
    EXPECT_THAT(Calls(false), IsEmpty());
    // Cleared again, so that the second message can come from the simulation mark alone.
    ag.istKuppelAG = false;
    ag.Simulationsprozess = true;
    EXPECT_THAT(Calls(false), IsEmpty());

    // Ends the test when a message did not appear, since both are read by index next.
    ASSERT_EQ(dialogs.Questions().size(), 2u);
    EXPECT_THAT(dialogs.Questions()[0].text.toStdString(),
                ::testing::StartsWith("Dies ist für einen Kuppel-AG nicht möglich."));
    EXPECT_THAT(dialogs.Questions()[1].text.toStdString(),
                ::testing::StartsWith("Dies ist ein Simulationsprozess."));
    // The message merely informs, so it must offer nothing but OK.
    for (const ScriptedDialogs::Question& question : dialogs.Questions()) {
        EXPECT_EQ(question.type, TMsgDlgType::mtInformation);
        EXPECT_EQ(question.buttons, TMsgDlgButtons(TMsgDlgBtn::mbOK));
    }
}

// --- Positions dump -----------------------------------------------------------------------

TEST(OperationPositions, DumpAppendsAHeadingAndOneLinePerPosition) {
    TestSettings settings;
    TempFolder folder;
    TviewerDataAG ag;
    // Ends exactly at midnight, which the dump writes as a bare date without a time. The pause
    // flag is set and setup is not.
    ag.Positions.Add({.leftTime = DateTimeAt(2024, 3, 4, 6, 30),
                      .rightTime = DateTimeAt(2024, 3, 5),
                      .active = true,
                      .pause = true});
    // Setup is set and pause is not, the reverse of the first entry, so swapped columns would
    // show.
    ag.Positions.Add({.leftTime = DateTimeAt(2024, 3, 5),
                      .rightTime = DateTimeAt(2024, 3, 5, 8),
                      .active = true,
                      .setUp = true});
    const QString file = folder.FilePath(QStringLiteral("positions.csv"));

    ag.DebugExportPositionsToFile(file);
    // The second dump goes behind the first in the same file and brings its own heading, so the
    // file holds the block twice.
    ag.DebugExportPositionsToFile(file);

    // Data lines end with a semicolon and the heading does not. The lines end in CR LF on each
    // platform, which is why the file is compared as bytes.
    const QByteArray block = "Start;Stop;Aktiv;Setup;Pause\r\n"
                             "\"04.03.2024 06:30:00\";\"05.03.2024\";\"1\";\"0\";\"1\";\r\n"
                             "\"05.03.2024\";\"05.03.2024 08:00:00\";\"1\";\"1\";\"0\";\r\n";
    EXPECT_EQ(folder.ReadFile(QStringLiteral("positions.csv")), block + block);
    // The dump does not create folders; a path that cannot be opened is reported as an error.
    EXPECT_THROW(ag.DebugExportPositionsToFile(folder.FilePath(QStringLiteral("no/such/x.csv"))),
                 EFileError);
}

// A link or a named pipe planted under the dump's name never takes the lines: the dump fails,
// and what the link points to stays as it was.
TEST(OperationPositions, DumpNeverWritesThroughALinkNorWaitsOnAPipe) {
    TestSettings settings;
    TempFolder folder;
    // Gives the link's target a known content that is compared at the end.
    const QString kept = folder.WriteFile(QStringLiteral("kept.txt"), "kept");
    TviewerDataAG ag;
    ag.Positions.Add({.leftTime = DateTimeAt(2024, 3, 4), .rightTime = DateTimeAt(2024, 3, 5)});
    // Three kinds of name: a link to an existing file, a link whose target does not exist, and a
    // pipe that nobody reads. Opening such a pipe for writing in the usual way would block, so the
    // test would hang instead of failing.
    const QString planted[] = {
        folder.MakeLink(QStringLiteral("toKept.csv"), kept),
        folder.MakeLink(QStringLiteral("dangling.csv"), folder.FilePath(QStringLiteral("new.txt"))),
        folder.MakePipe(QStringLiteral("pipe.csv")),
    };
    for (const QString& name : planted)
        EXPECT_THROW(ag.DebugExportPositionsToFile(name), EFileError) << name.toStdString();
    EXPECT_EQ(folder.ReadFile(QStringLiteral("kept.txt")), "kept");
    // Opening a dangling link for creation would normally create its target, so the error alone is
    // not enough: the file must not have appeared.
    EXPECT_FALSE(QFileInfo::exists(folder.FilePath(QStringLiteral("new.txt"))));
}

// --- Position list ------------------------------------------------------------------------

// The left times of a layout's stretches as the list hands them out.
std::vector<double> LeftTimes(const TviewerDataAGPositionList& list) {
    std::vector<double> times;
    for (const TviewerDataAGPosition* position : list)
        times.push_back(position->leftTime);
    return times;
}

TEST(OperationPositionList, KeepsItsStretchesInOrderWhereverItKeepsThem) {
    const auto at = [](double left) {
        return TviewerDataAGPosition{.leftTime = left, .rightTime = left + 1};
    };
    TviewerDataAGPositionList list;
    // Up to two stretches are kept in the list itself. The insertion in front therefore has to
    // shift the first one within that small space.
    list.Add(at(2));
    list.Insert(0, at(1));
    EXPECT_EQ(LeftTimes(list), (std::vector<double>{1, 2}));
    // Inserting in the middle while the storage changes: the new stretch must land between 1 and 2
    // after the move.
    list.Insert(1, at(1.5)); // a third stretch moves them all into a block
    list.Add(at(3));
    EXPECT_EQ(LeftTimes(list), (std::vector<double>{1, 1.5, 2, 3}));

    // Taken while the stretches lie in the block. Changing the list afterwards must leave the copy
    // alone, so the two may not share that storage.
    const TviewerDataAGPositionList copy = list;
    list.Assign(std::vector<TviewerDataAGPosition>{at(5), at(6)});
    EXPECT_EQ(LeftTimes(list), (std::vector<double>{5, 6})) << "back in the list itself";
    EXPECT_EQ(LeftTimes(copy), (std::vector<double>{1, 1.5, 2, 3}));
    // Three stretches again exceed the space in the list, so this goes the way back into a block.
    list.Assign(std::vector<TviewerDataAGPosition>{at(7), at(8), at(9)});
    EXPECT_EQ(LeftTimes(list), (std::vector<double>{7, 8, 9}));
    EXPECT_EQ(list[2]->leftTime, 9);
    // Three entries allow the indexes 0 to 2; the one just behind the end must throw instead of
    // reading past it.
    EXPECT_THROW(list[3], std::out_of_range);

    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
    // A cleared list must be usable again and start from the front, with nothing of 7, 8 and 9
    // showing up.
    list.Add(at(4));
    EXPECT_EQ(LeftTimes(list), (std::vector<double>{4}));
    list.Add(at(5));
    list.Insert(0, at(3)); // spills again into the block the long layouts left
    EXPECT_EQ(LeftTimes(list), (std::vector<double>{3, 4, 5}));
}

} // namespace
