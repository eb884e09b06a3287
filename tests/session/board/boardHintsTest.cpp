/*
 * Checks the hint functions of the board: which hint an operation's bar gets, and the exact title
 * and text for resources, orders, purchases, relocations and analysis columns. Most tests build a
 * small plan, set just the fields that the hint reads, and compare the German text literally, so
 * line order and number format are part of the expectation. Functions that may have nothing to say
 * return a result that can be empty, while the others return a hint or a string directly. Each
 * test, and each row of the table-driven plan tests, builds its own plan, so a changed field
 * cannot leak into another.
 */
#include "session/board/boardHints.h"

#include "data/operation/dataOperation.h"
#include "data/order/dataCustomerOrder.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "data/resource/dataTimeValues.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/properties/propertyCatalogue.h"
#include "sim/analyses/analyse.h"
#include "support/dateTimeAt.h"
#include "support/planBuilder.h"

#include <gtest/gtest.h>

namespace {

// An order with one operation on a machine and a tool.
struct HintPlan : PlanFixture {
    // Members are initialised in the order they stand here, and ag takes order, machine and tool
    // as arguments, so it has to stay the last of the four.
    TviewerDataRessource& machine = build.Resource("M1");
    TviewerDataRessource& tool = build.Resource("W7");
    TviewerDataAuftrag& order = build.Order("A1");
    TviewerDataAG& ag = build.Operation("A1-10", order, {&machine, &tool});

    HintPlan() {
        machine.name = QStringLiteral("Drehbank");
        // The type is what puts W7, and not the machine, into the "Fertigungsmittel" hint. The
        // tool gets a short name and a name, the machine only a name, so the tests see both a full
        // "WZ7 / Spannzange" and a line with an empty first half.
        tool.ResType = TviewerResourceType::vrtTool;
        tool.kurzname = QStringLiteral("WZ7");
        tool.name = QStringLiteral("Spannzange");
    }
};

// Sets two switches and leaves the rest of the settings at their defaults. Tests that depend on
// another switch, such as showOperatingData, set it on the returned copy.
TviewerHintSettings Settings(bool additional, bool comments) {
    TviewerHintSettings settings;
    settings.showAdditionalPopup = additional;
    settings.showComments = comments;
    return settings;
}

} // namespace

// The first hint that applies, by the settings and what the operation carries.
TEST(BoardHints, AnOperationBarShowsTheFirstHintThatApplies) {
    struct Case {
        const char* name;
        bool additional, comments, cycling, commented, userValue;
        const char* title;
        const char* text;
    };
    // The rows walk down the order of precedence: properties, cycling, comment, tools. The second
    // row keeps the comment and the user value on the operation, so it shows both that the switch
    // silences the properties and that cycling wins over a comment that would be allowed. The last
    // row has both switches on but nothing to show for them, so the tools still get their turn.
    const Case cases[] = {
        {"properties first", true, true, true, true, true, "Zusätzliche Informationen",
         "Gewicht: 2.50"},
        {"properties off: cycling", false, true, true, true, true, "AG mit Dauertaktung",
         "Verfügbarer Zeitraum: 1,5 Tage\ngesamter Aufwand: 12 (Stunden)"},
        {"no cycling: the comment", false, true, false, true, false, "Kommentar", "eilig"},
        {"comments off: the tools", false, false, false, true, false, "Fertigungsmittel des AG",
         "WZ7 / Spannzange"},
        {"empty comment: the tools", true, true, false, false, false, "Fertigungsmittel des AG",
         "WZ7 / Spannzange"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HintPlan plan;
        plan.ag.dauertaktungAktiv = c.cycling;
        // The cycling time and t_e are set in every row, but only rows with the active flag show
        // them. 1.5 is shown as 1,5 days, and the 0.5 is a day fraction that comes out as 0.5 * 24
        // = 12 hours.
        plan.ag.EditSeldom().dauertaktungZeit = 1.5;
        plan.ag.t_e = 0.5;
        if (c.commented)
            plan.ag.Kommentar = QStringLiteral("eilig");
        // The hint shows this property as "Gewicht: 2.50": the name without its "R__" prefix, and
        // the text value "2.5" with two decimals and a point.
        if (c.userValue)
            plan.ag.AddAdditionalProperty(QStringLiteral("R__Gewicht"), QStringLiteral("2.5"), true,
                                          -1);
        const auto hint =
            OperationBarHint(plan.ag, &plan.machine, 0, Settings(c.additional, c.comments));
        // ASSERT rather than EXPECT, because the next lines dereference the hint. A failure here
        // also leaves the test function, so the remaining rows do not run.
        ASSERT_TRUE(hint);
        EXPECT_EQ(hint->title, QString::fromUtf8(c.title));
        EXPECT_EQ(hint->text, QString::fromUtf8(c.text));
    }
}

TEST(BoardHints, ToolLinesListTheOtherResourcesAndALoneOperationHasNoHint) {
    HintPlan plan;
    // Asked from the tool's line, the tool itself is left out and only the machine remains.
    const auto fromTool = FurtherResourcesHint(plan.ag, &plan.tool);
    ASSERT_TRUE(fromTool);
    EXPECT_EQ(fromTool->title, "Weitere Ressourcen des AG");
    EXPECT_EQ(fromTool->text, " / Drehbank"); // a machine without number or short name

    // This operation has no tool, comment, user property or start stamp, so the result is empty
    // even with both switches on. The plan's own ag would not do here, since its tool always gives
    // a hint.
    TviewerDataAG& alone = plan.build.Operation("A1-20", plan.order, {&plan.machine});
    EXPECT_FALSE(OperationBarHint(alone, &plan.machine, 0, Settings(true, true)));
}

// On a volume-based resource the need is per day when the volume is spread over the
// operation's duration (2 days here), else in total; the offer is the record at the mouse.
TEST(BoardHints, AVolumeBasedLineComparesTheOperationsNeedWithTheOfferAtTheMouse) {
    // The need is 2.5 m³ and the offer 7.5 m³ in every row. Spread over two days the need becomes
    // 2.5 / 2 = 1.25, while the offer keeps its figure and only its caption gains "pro Tag". With
    // multiCapa set, distribute has no effect. A mouse position without an offer gives 0,0000 and
    // not a missing hint.
    const struct {
        const char* name;
        bool distribute, multiCapa;
        TDateTime mouse;
        const char* text;
    } cases[] = {
        {"spread", true, false, DateTimeAt(2025, 3, 4, 12),
         "Volumenbedarf des AG pro Tag: 1,2500 m³\n"
         "Volumenangebot zum aktuellen Zeitpunkt pro Tag: 7,5000 m³"},
        {"in total", false, false, DateTimeAt(2025, 3, 4, 12),
         "Volumenbedarf des AG gesamt: 2,5000 m³\n"
         "Volumenangebot zum aktuellen Zeitpunkt: 7,5000 m³"},
        {"volume as units is never spread", true, true, DateTimeAt(2025, 3, 4, 12),
         "Volumenbedarf des AG gesamt: 2,5000 m³\n"
         "Volumenangebot zum aktuellen Zeitpunkt: 7,5000 m³"},
        {"no offer at the mouse", false, false, DateTimeAt(2025, 3, 9),
         "Volumenbedarf des AG gesamt: 2,5000 m³\n"
         "Volumenangebot zum aktuellen Zeitpunkt: 0,0000 m³"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HintPlan plan;
        plan.machine.capaType = TRessourceCapacityType::rctVolumeBased;
        plan.machine.volumeAsMultiCapa = c.multiCapa;
        plan.machine.VolumenEinheit = QStringLiteral("m³");
        // static_cast checks nothing at run time, so this relies on Volumen creating
        // TviewerDataVolume elements. The single record is for 4 March: a mouse at noon that day
        // finds it, a mouse on 9 March does not.
        auto* offer = static_cast<TviewerDataVolume*>(
            plan.machine.Volumen.InsertNewElemForDay(DateTimeAt(2025, 3, 4)));
        offer->volume = 7.5;
        plan.ag.SetTimingExtra(&TviewerDataAGTimingExtras::VolumeNeed, 2.5);
        // These two times make the duration of two days by which the need is divided.
        plan.ag.StartIst = DateTimeAt(2025, 3, 4);
        plan.ag.resultEndTime = DateTimeAt(2025, 3, 6);
        TviewerHintSettings settings = Settings(false, false);
        settings.distributeVolume = c.distribute;
        // The operation also runs on the tool W7, so the listing of further resources is switched
        // off to leave the volume lines as the whole text.
        settings.showFurtherResources = false;

        const auto hint = OperationBarHint(plan.ag, &plan.machine, c.mouse, settings);

        ASSERT_TRUE(hint);
        EXPECT_EQ(hint->title, "Volumenbasierte Planung");
        EXPECT_EQ(hint->text, QString::fromUtf8(c.text));
    }
    // The machine keeps its default capacity type here. VolumeHint checks the type itself and
    // stays empty, even when it is called directly with spreading requested.
    HintPlan limited;
    EXPECT_FALSE(VolumeHint(limited.ag, limited.machine, DateTimeAt(2025, 3, 4), true));
}

// Last of the bar's hints, and only with an operating-data source configured.
TEST(BoardHints, AStartedOperationTellsSinceWhenAndByWhom) {
    HintPlan plan;
    // An operation on the machine alone, because the tools hint of the plan's ag would come before
    // the operating data.
    TviewerDataAG& alone = plan.build.Operation("A1-20", plan.order, {&plan.machine});
    TviewerHintSettings settings = Settings(false, false);
    EXPECT_FALSE(OperationBarHint(alone, &plan.machine, 0, settings)); // not started
    // The start stamp and the setting are added one at a time, so the checks show that neither the
    // setting's absence nor a missing stamp lets the hint through.
    alone.SetTimingExtra(&TviewerDataAGTimingExtras::Angestempelt, DateTimeAt(2025, 3, 3, 7, 15));
    EXPECT_FALSE(OperationBarHint(alone, &plan.machine, 0, settings)); // no source
    settings.showOperatingData = true;
    // Comparing the optional with a plain hint is false when the optional is empty, so no separate
    // check for a value is needed.
    EXPECT_EQ(OperationBarHint(alone, &plan.machine, 0, settings),
              (TviewerHint{"AG wird bearbeitet", "Angefangen am: 03.03.2025 07:15"}));

    // The interruption and the person each add a line of their own; the comparison above shows
    // that they are left out while unset. OperatingDataHint takes no settings, so the switch is
    // applied by OperationBarHint and not here.
    alone.SetSeldom(&TviewerDataAGSeldom::AngestempeltUnterbrochen, DateTimeAt(2025, 3, 3, 11));
    alone.EditSeldom().AngestempeltPersname = QStringLiteral("Meier");
    alone.EditSeldom().angestempeltPersnr = QStringLiteral("4711");
    EXPECT_EQ(OperatingDataHint(alone)->text, "Angefangen am: 03.03.2025 07:15\n"
                                              "Unterbrochen seit: 03.03.2025 11:00\n"
                                              "Bearbeitet von: Meier (Pers-Nr.: 4711)");
}

TEST(BoardHints, ARelocationShowsItsLocationsAndNaForWhatItLacks) {
    TviewerDataUmlagerung relocation;
    relocation.altesLager = QStringLiteral("L1");
    relocation.StartIst = DateTimeAt(2025, 3, 5, 9);
    relocation.menge = 12.5;
    // With 2 passed, the quantity 12.5 is shown as "12,5", without a trailing zero.
    const TviewerHint hint = RelocationHint(relocation, 2);
    EXPECT_EQ(hint.title, "Umlagerung");
    // A missing value keeps its line and shows "n/a", so there are seven lines whatever is set.
    // Splitting the text makes a failure point to the line that differs.
    EXPECT_EQ(hint.text.split(u'\n'),
              QStringList({"alter Lagerort: L1", "neuer Lagerort: n/a",
                           "Umlagerungstermin: 05.03.2025 09:00", "Menge: 12,5", "Artikel: n/a",
                           "Artikelnr.: n/a", "Beschaffungsart: n/a"}));
}

TEST(BoardHints, TitlesAndEmptyStretchesShowTheirComments) {
    HintPlan plan;
    plan.machine.Kommentar = QStringLiteral("Wartung am Freitag");
    EXPECT_EQ(ResourceTitleHint(plan.machine, Settings(false, true)),
              (TviewerHint{"Kommentar", "Wartung am Freitag"}));
    // The same comment is still on the machine, so it is the switch alone that empties the result.
    EXPECT_FALSE(ResourceTitleHint(plan.machine, Settings(false, false)));
    EXPECT_FALSE(ProcessTitleHint(plan.order, Settings(false, true))); // no comment
    EXPECT_EQ(CapacityExceptionHint(QStringLiteral("Betriebsurlaub")),
              (TviewerHint{"Grund für Kapazitätsabschlag", "Betriebsurlaub"}));
    // A reason made only of blanks counts as no reason.
    EXPECT_FALSE(CapacityExceptionHint(QStringLiteral("  ")));
    EXPECT_EQ(OrderTitleFieldHint(TviewerOrderTitleField::customer),
              "Klicken, um die zugehörigen Kundenaufträge aufzulisten.");
    // This function returns a plain string, so "nothing to say" is an empty text and not an empty
    // optional.
    EXPECT_EQ(OrderTitleFieldHint(TviewerOrderTitleField::other), "");
}

TEST(BoardHints, AManualReleaseFromAnUpperOrderTellsTheAutomaticDateItOverrode) {
    HintPlan plan;
    // fruehesterStartErg is the release that applies and goes into the first line.
    // fruehesterStartSync is the automatic date that was overridden and goes into the last one.
    plan.order.fruehesterStartGrund = TviewerEarliestExeReason::veeManualSetUpper;
    plan.order.fruehesterStartErg = DateTimeAt(2025, 3, 4, 6);
    plan.order.fruehesterStartSync = DateTimeAt(2025, 3, 2, 14, 30);

    const TviewerHint overriding = EarliestStartHint(plan.order, true);
    EXPECT_EQ(overriding.title, "Manuelle Auftragsfreigabe");
    const QStringList lines = overriding.text.split(u'\n');
    // The lines are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], "Freigabe-Zeipunkt: 04.03.2025 06:00");
    // Only the beginning of the explanation is compared; the rest of its wording is left open.
    EXPECT_TRUE(lines[1].startsWith("Eine manuell gesetzte Auftragsfreigabe"));
    EXPECT_EQ(lines[2], "Dadurch wurde eine automatische Freigabe aus der "
                        "Auftragssynchronisation ignoriert.");
    EXPECT_EQ(lines[3], "Diese wäre gewesen am: 02.03.2025 14:30");

    // Without the override setting, or for an automatic reason, the two lines stay away.
    EXPECT_EQ(EarliestStartHint(plan.order, false).text.count(u'\n'), 1);
    // The synchronisation date is still set and the override setting is on, so it is the reason
    // that removes the two lines. One line break means two lines: the date and the explanation.
    plan.order.fruehesterStartGrund = TviewerEarliestExeReason::veeAutoCalcSync;
    EXPECT_EQ(EarliestStartHint(plan.order, true).text.count(u'\n'), 1);
}

TEST(BoardHints, APurchaseShowsNaForWhatItLacks) {
    HintPlan plan;
    TviewerDataBestellung& purchase = plan.build.Purchase("B1");
    // Status 1 gives the title "Bestellung". Supplier number, item, wished date and replenishment
    // time stay unset and have to appear as "n/a".
    purchase.Beschaffungsstatus = 1;
    purchase.Lieferantenname = QStringLiteral("Stahl AG");
    purchase.menge = 40;
    purchase.offeneMenge = 12.5;
    purchase.Zusagetermin = DateTimeAt(2025, 3, 10, 8);

    const TviewerHint hint = PurchaseHint(purchase, 2);
    EXPECT_EQ(hint.title, "Bestellung");
    // The lines are looked up one by one, so their order and any further lines are not fixed by
    // this test.
    const QStringList lines = hint.text.split(u'\n');
    EXPECT_TRUE(lines.contains("Lieferantennr: n/a"));
    EXPECT_TRUE(lines.contains("Lieferantenname: Stahl AG"));
    EXPECT_TRUE(lines.contains("Artikel: n/a"));
    EXPECT_TRUE(lines.contains("offene Menge: 12,5"));
    EXPECT_TRUE(lines.contains("Bestätigter Termin: 10.03.2025 08:00"));
    EXPECT_TRUE(lines.contains("Wunschtermin: n/a"));
    EXPECT_TRUE(lines.contains("Wiederbeschaffungszeit (Tage): n/a"));

    // Status and buffer flag change together, so the test fixes the title and the leading notice
    // for the pair, not for either one alone.
    purchase.Beschaffungsstatus = 0;
    purchase.BufferOnly = true;
    const TviewerHint buffer = PurchaseHint(purchase, 2);
    EXPECT_EQ(buffer.title, "Bestellvorschlag");
    EXPECT_TRUE(buffer.text.startsWith("Diese Bestellung wird in der Simulation"));
}

TEST(BoardHints, AnAnalysisColumnNamesItsPeriodByWeekOrMonth) {
    // Week periods carry the ISO week and its year. 1 January 2024 is a Monday, so 29 January,
    // four weeks later, starts week 5. The week from 30 December 2024 has its Thursday on 2
    // January 2025, which makes it week 1 of 2025. Months show number and year, and any other
    // period has no bracket at all.
    const struct {
        TDateTime start, stop;
        TviewerPeriodKind kind;
        const char* caption;
    } cases[] = {
        {DateTimeAt(2024, 1, 29), DateTimeAt(2024, 2, 4), TviewerPeriodKind::week,
         "Zeitraum: 29.01.2024 - 04.02.2024 (KW 5 / 2024)"},
        // The ISO week of the turn of the year belongs to the following year.
        {DateTimeAt(2024, 12, 30), DateTimeAt(2025, 1, 5), TviewerPeriodKind::week,
         "Zeitraum: 30.12.2024 - 05.01.2025 (KW 1 / 2025)"},
        {DateTimeAt(2024, 3, 1), DateTimeAt(2024, 3, 31), TviewerPeriodKind::month,
         "Zeitraum: 01.03.2024 - 31.03.2024 (Monat 3 / 2024)"},
        {DateTimeAt(2024, 3, 1), DateTimeAt(2024, 3, 2), TviewerPeriodKind::other,
         "Zeitraum: 01.03.2024 - 02.03.2024"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AnalysePeriodCaption(c.start, c.stop, c.kind), QString::fromUtf8(c.caption));
}

// Hours from the day fractions the analysis keeps, every figure with one decimal.
TEST(BoardHints, AnAnalysisColumnShowsHoursAndLoadsOrTheVolumeOfAVolumeResource) {
    HintPlan plan;
    TviewerAnalyseResource analyse(nullptr, DateTimeAt(2024, 1, 29), DateTimeAt(2024, 2, 4), 0,
                                   false);
    // Times are in days: 0.5 gives 12 hours, 0.125 gives 3, 1 gives 24 and 2 gives 48. The
    // percentages are set by hand to agree with them: 0.125 of 0.5 is 25, 0.5 of 1 is 50 and 0.5
    // of 2 is 25.
    analyse.BusyTime = 0.5;
    analyse.SetupTime = 0.125;
    analyse.SetupPercent = 25;
    analyse.AvailTime = 1;
    analyse.loadAvail = 50;
    analyse.TotalTime = 2;
    analyse.loadTotal = 100.0 / 4;
    const TviewerHint hours = AnalyseColumnHint(analyse, TviewerPeriodKind::week);
    EXPECT_EQ(hours.title, "Zeitraum: 29.01.2024 - 04.02.2024 (KW 5 / 2024)");
    EXPECT_EQ(hours.text, "Auslastung (Stunden): 12,0\n"
                          "davon Rüstzeit (Stunden): 3,0\n"
                          "in %: 25,0\n"
                          "verfügbare Zeit (Stunden): 24,0\n"
                          "Auslastung in %: 50,0\n"
                          "gesamte Zeit (Stunden): 48,0\n"
                          "Auslastung in %: 25,0");

    // With a volume-based resource behind the analysis, the busy, setup and total figures give way
    // to volumes, while the available time stays. The unit comes from the resource. One decimal
    // turns 12.24 into 12,2 and 40.83 into 40,8.
    plan.machine.capaType = TRessourceCapacityType::rctVolumeBased;
    plan.machine.VolumenEinheit = QStringLiteral("m³");
    // analyse holds a pointer into the plan. The plan is declared first and so is destroyed last.
    analyse.origResource = &plan.machine;
    analyse.AvailVolume = 30;
    analyse.UsedVolume = 12.24;
    analyse.loadVolume = 40.83;
    EXPECT_EQ(AnalyseColumnHint(analyse, TviewerPeriodKind::week).text,
              "verfügbare Zeit (Stunden): 24,0\n"
              "verfügbares Volumen (m³): 30,0\n"
              "benutztes Volumen: 12,2\n"
              "in %: 40,8");
}

TEST(BoardHints, AHeadCellNamesItsPropertyOrItsUserDefinedProperty) {
    TviewerExportColOrder column;
    column.columnProperty = TviewerExportPropertyOrder::vepOrderNr;
    EXPECT_EQ(HeadCellHint(column, QString()),
              PropertyCaption(QStringLiteral("vepOrderNr"), false));
    // Guards the comparison above, which would also pass if both sides were empty.
    EXPECT_FALSE(HeadCellHint(column, QString()).isEmpty());
    // For a user-defined column the caption is the name passed in, not the catalogue's text.
    column.columnProperty = TviewerExportPropertyOrder::vepOrderUserDefined;
    column.userDefinedIndex = 1;
    EXPECT_EQ(HeadCellHint(column, QStringLiteral("Farbe")), "Farbe");
}
