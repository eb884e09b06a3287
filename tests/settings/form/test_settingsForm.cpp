// The settings window's engine without a window: converters, refusals, what "OK" copies back,
// the life cycle of filling, "OK" and "Abbrechen", and a round trip over every page table.

#include "foundation/colors.h"
#include "foundation/dateTime.h"
#include "foundation/exceptions.h"
#include "foundation/helpFunctions.h"
#include "foundation/print/printMBLconfig.h"
#include "foundation/settings/configFields.h"
#include "foundation/settings/configRanges.h"
#include "settings/form/configWindow.h"
#include "settings/form/connectionPages.h"
#include "settings/form/importPages.h"
#include "settings/form/printPages.h"
#include "settings/form/settingsConverters.h"
#include "settings/form/settingsPages.h"
#include "support/configFolder.h"
#include "support/settings/settingsFormValues.h"

#include <QDate>
#include <QDir>
#include <QTime>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <map>

namespace {

using enum TviewerSettingControlKind;

// Controls that show what filling put there until a test sets a value.
class FakeControls : public TviewerSettingsControls {
public:
    // Only a reference is kept, so the form has to outlive its controls.
    explicit FakeControls(const TviewerSettingsForm& form) : form_(form) {}
    std::optional<QVariant> Value(TviewerSettingPlace place) const override {
        // A value set by the test wins; any other place answers with what filling put there, which
        // the form must recognise as untouched.
        const auto set = values_.find({place.page, place.row});
        return set != values_.end() ? set->second : form_.Filled(place);
    }
    void Set(TviewerSettingPlace place, QVariant value) {
        values_[{place.page, place.row}] = std::move(value);
    }
    // Needed after a new filling, because values set for an earlier run would otherwise hide the
    // newly filled ones.
    void Reset() { values_.clear(); }

private:
    const TviewerSettingsForm& form_;
    // Keyed by page and row. An absent entry means that the control was not touched, which differs
    // from one set to its old value.
    std::map<std::pair<int, int>, QVariant> values_;
};

// A program folder that offers English and French besides German.
class SettingsFormTest : public ::testing::Test {
protected:
    SettingsFormTest() {
        for (const char* code : {"en", "fr"})
            QDir(env.folder.Path()).mkpath(QStringLiteral("locale/") + QLatin1String(code));
        // Held by pointer so that it can be built after the language folders exist; the tests
        // expect both languages in its list.
        config = std::make_unique<TConfig>();
    }

    ConfigFolder env;
    std::unique_ptr<TConfig> config;
};

// --- Converters -----------------------------------------------------------------------------

TEST_F(SettingsFormTest, LanguageListOffersSystemSettingFirstAndStoresCodes) {
    const QStringList items = languageConverter.items(*config);
    // Entry 0 is the system setting, so the list is one longer than the languages, and a language
    // sits at its index plus one.
    ASSERT_EQ(items.size(), config->Languages.Count() + 1);
    EXPECT_EQ(items.front(), QStringLiteral("<Systemeinstellung>"));

    const int french = config->Languages.GetIndexByCode(QStringLiteral("fr"));
    ASSERT_GE(french, 0);
    struct Case {
        QString code;
        int index;
    } const cases[] = {{QStringLiteral("default"), 0},
                       {QStringLiteral("fr"), french + 1},
                       {QStringLiteral("xx"), 0}}; // a language whose folder is missing
    for (const Case& c : cases) {
        config->LanguageCode = c.code;
        EXPECT_EQ(languageConverter.fill(*config, u"LanguageCode").toInt(), c.index)
            << c.code.toStdString();
    }
    // Entry 0 is stored as the code "default" and not as the code of any language.
    languageConverter.copyBack(*config, u"LanguageCode", 0);
    EXPECT_EQ(config->LanguageCode, QStringLiteral("default"));
    languageConverter.copyBack(*config, u"LanguageCode", french + 1);
    EXPECT_EQ(config->LanguageCode, QStringLiteral("fr"));
}

TEST_F(SettingsFormTest, WeekdayChecksMapMondayToBitZeroAndSundayToBitSix) {
    config->Weekend = DaySet({6, 7});
    config->StandardWorkdays = DaySet({1, 2, 3, 4, 5});
    // A day's bit is its number minus one: 6 and 7 set bits 5 and 6, and 1 to 5 set bits 0 to 4.
    EXPECT_EQ(weekendConverter.fill(*config, u"WeekendDay").toInt(), 0b1100000);
    EXPECT_EQ(standardWorkdaysConverter.fill(*config, u"StandardWorkdays").toInt(), 0b0011111);

    // Monday, Tuesday and Thursday: each box writes its own day into its own set.
    standardWorkdaysConverter.copyBack(*config, u"StandardWorkdays", 0b0001011);
    EXPECT_EQ(config->StandardWorkdays, DaySet({1, 2, 4}));
    EXPECT_EQ(config->Weekend, DaySet({6, 7}));
    weekendConverter.copyBack(*config, u"WeekendDay", 0b1000000);
    EXPECT_EQ(config->Weekend, DaySet({7}));
}

TEST_F(SettingsFormTest, CalendarLevelsShowDecimalPointsAndStoreZeroForNoNumber) {
    config->calendarLevels = {0.5, 4, 15, 400, 7100, 28000, 60000};
    EXPECT_EQ(calendarLevelsConverter.fill(*config, u"calendarLevels").toStringList(),
              QStringList({"0.5", "4", "15", "400", "7100", "28000", "60000"}));

    // A decimal comma makes no number here, so "1,5" gives 0 just like the empty text, while "1.5"
    // is kept. The values after them stay at their own positions.
    calendarLevelsConverter.copyBack(*config, u"calendarLevels",
                                     QStringList({"1.5", "1,5", "", "2", "3", "4", "5"}));
    EXPECT_EQ(config->calendarLevels, (TCalendarLevelArray{1.5, 0, 0, 2, 3, 4, 5}));
}

TEST_F(SettingsFormTest, ConvertersOfThePagesShowAndStoreByTheirRules) {
    const auto time = [](int hours, int minutes) { return QVariant(QTime(hours, minutes)); };
    // A row tests both directions: `stored` prepares the setting, fill must return `shown`, then
    // `entered` is copied back and `kept` judges the result.
    struct Case {
        const char* what;
        const TviewerSettingConverter* converter;
        QStringView key;
        // Durations are stored in days while the controls show other units: 0.125 appears as 3
        // hours, a third of a day as 08:00, and 0.0005 as 43 seconds, the whole part of 43.2.
        std::function<void(TConfig&)> stored; // the setting before the control shows it
        QVariant shown;                       // what the control shows
        // The same entry can mean different things: 00:00 stores a full day, 1.0, as a shift
        // length, but 0 as the start of the first shift. A line height of 4.55 shows as 45 tenths,
        // and copying 45 back stores 4.5.
        QVariant entered;                     // what the planner enters
        // Compares with == where the expected value is the same division, as in 5 / 24.0. The
        // simulation start time is compared with a tolerance instead.
        std::function<bool(const TConfig&)> kept;
    } const cases[] = {
        {"snap-in in hours", &snapInHoursConverter, u"resourceSnapIn",
         [](TConfig& c) { c.resourceSnapIn = 0.125; }, 3, 5,
         [](const TConfig& c) { return c.resourceSnapIn == 5 / 24.0; }},
        {"first entry is yes", &firstEntryTrueConverter, u"calendarSubMonthIsWeek",
         [](TConfig& c) { c.calendarSubMonthIsWeek = true; }, 0, 1,
         [](const TConfig& c) { return !c.calendarSubMonthIsWeek; }},
        {"second entry is yes", &secondEntryTrueConverter, u"resourceUseNewStyle",
         [](TConfig& c) { c.resourceUseNewStyle = false; }, 0, 1,
         [](const TConfig& c) { return c.resourceUseNewStyle; }},
        {"colour", &colorKeyConverter, u"AGColor", [](TConfig& c) { c.AGColor = clRed; },
         int(clRed), int(0x00B8FF8A), [](const TConfig& c) { return c.AGColor == 0x00B8FF8A; }},
        {"shift of a whole day", &shiftLengthConverter, u"ShiftLength",
         [](TConfig& c) { c.ShiftLength = 1.0 / 3; }, time(8, 0), time(0, 0),
         [](const TConfig& c) { return c.ShiftLength == 1.0; }},
        {"first shift at midnight", &firstShiftConverter, u"FirstShift",
         [](TConfig& c) { c.FirstShift = 0.25; }, time(6, 0), time(0, 0),
         [](const TConfig& c) { return c.FirstShift == 0; }},
        {"hours per pixel, no number", &hoursPerPixelConverter, u"analyseHoursPerPixel",
         [](TConfig& c) { c.analyseHoursPerPixel = 2; }, QStringLiteral("2"), QStringLiteral("1,5"),
         [](const TConfig& c) { return c.analyseHoursPerPixel == 1; }},
        {"setup recency in hours", &setupOptRecentHoursConverter, u"simSetupOptRecentDays",
         [](TConfig& c) { c.simSetupOptRecentDays = 2; }, 48, 5,
         [](const TConfig& c) { return c.simSetupOptRecentDays == 5 / 24.0; }},
        {"short phases in seconds", &integerKeyConverter, u"simShortEndDays",
         [](TConfig& c) { c.simShortEndDays = 0.0005; }, 43, 60,
         [](const TConfig& c) { return c.simShortEndDays == 60 / 86400.0; }},
        {"shift plan shows unchecked", &workingDaysShiftConverter, u"simCalcEarliestUseShift",
         [](TConfig& c) { c.simCalcEarliestUseShift = TviewerUseShiftMode::vusShiftPlan; }, false,
         true,
         [](const TConfig& c) {
             // The unchecked box stands for the shift plan and the checked one for working days.
             return c.simCalcEarliestUseShift == TviewerUseShiftMode::vusWorkingDays;
         }},
        {"start date as whole days", &dateKeyConverter, u"simStartDate",
         [](TConfig& c) { c.simStartDate = EncodeDate(2026, 3, 1) + 0.75; }, QDate(2026, 3, 1),
         QDate(2026, 12, 24),
         [](const TConfig& c) { return c.simStartDate == EncodeDate(2026, 12, 24); }},
        {"simulation start time", &simStartTimeConverter, u"simStartTime",
         [](TConfig& c) { c.simStartTime = 0.25; }, time(6, 0), time(13, 30),
         [](const TConfig& c) { return std::abs(c.simStartTime - 13.5 / 24) < 1e-9; }},
        {"line height in tenths, cut", &tenthsConverter, u"printMBLlineHeight",
         [](TConfig& c) { c.printMBL->lineHeight = 4.55; }, 45, 45,
         [](const TConfig& c) { return c.printMBL->lineHeight == 4.5; }},
        {"range of other type shows days", &printRangeTypeConverter, u"printMBLrangeType",
         [](TConfig& c) { c.printMBL->rangeType = TviewerRangeType::vrtDate; }, 2, 1,
         [](const TConfig& c) { return c.printMBL->rangeType == TviewerRangeType::vrtPages; }},
        {"range of all in pages becomes hours", &printAllRangeTypeConverter,
         u"printAllMBLrangeType",
         [](TConfig& c) { c.printMBL->printAllRangeType = TviewerRangeType::vrtPages; }, 1, 1,
         [](const TConfig& c) {
             // Pages are shown as entry 1, but entry 1 stores hours. Copying back what the control
             // shows therefore changes this setting.
             return c.printMBL->printAllRangeType == TviewerRangeType::vrtHours;
         }},
        {"range days with four decimals", &printRangeDaysConverter, u"printMBLrangeDays",
         [](TConfig& c) { c.printMBL->printRangeDays = 2.5; }, QStringLiteral("2.5"),
         QStringLiteral("3"), [](const TConfig& c) { return c.printMBL->printRangeDays == 3; }},
        {"order profile's line height type", &lineHeightTypeConverter, u"printOrderLineHeightType",
         [](TConfig& c) { c.printOrder->lineHeightType = TviewerLineHeightType::vlhMinimum; }, 1, 2,
         [](const TConfig& c) {
             // The board's profile is checked as well, because a converter that picked the wrong
             // profile for the key would change it instead.
             return c.printOrder->lineHeightType == TviewerLineHeightType::vlhMaximum &&
                    c.printMBL->lineHeightType == TviewerLineHeightType::vlhExact;
         }},
        {"standard profile by its text", &profileNameConverter, u"printProfilePlantora",
         [](TConfig& c) { c.printProfilePlantora = QStringLiteral("<Standard-Auftrag>"); },
         QStringLiteral("<Standard-Auftrag>"), QStringLiteral("<Standard-Ressourcenbelegung>"),
         [](const TConfig& c) {
             return c.printProfilePlantora == QStringLiteral("<Standard-Ressourcenbelegung>");
         }},
        {"overwrite zone in hours", &allocOverwriteHoursConverter, u"allocOverwriteTime",
         [](TConfig& c) { c.AllocOverwriteTime = 2; }, 48, 72,
         [](const TConfig& c) { return c.AllocOverwriteTime == 3; }},
        {"letters in a whole-number text", &wholeNumberOrZeroConverter, u"Std30SetDisplayFMline",
         [](TConfig& c) { c.Std30SetDisplayFMline = 500; }, QStringLiteral("500"),
         QStringLiteral("5a0"), [](const TConfig& c) { return c.Std30SetDisplayFMline == 0; }},
        {"coupled operations by the maximum", &coupleTimeMaximumConverter,
         u"navisionCoupleOperationTimeMode",
         [](TConfig& c) {
             c.navisionCoupleOperationTimeMode = TviewerCoupleOperationTimeMode::vcmCycleNo;
         },
         false, false,
         [](const TConfig& c) {
             // The box has two states for more than two modes: the cycle number mode shows as
             // unchecked, and unchecked is stored as the minimum times.
             return c.navisionCoupleOperationTimeMode ==
                    TviewerCoupleOperationTimeMode::vcmMinTimes;
         }},
        {"last order sort entry", &orderSortConverter, u"orderSort",
         [](TConfig& c) { c.orderSort = TviewerExportPropertyOrder::vepOrderAutoPrio; },
         int(TviewerExportPropertyOrder::vepOrderAutoPrio),
         int(TviewerExportPropertyOrder::vepOrderUserDefined),
         [](const TConfig& c) {
             return c.orderSort == TviewerExportPropertyOrder::vepOrderUserDefined;
         }}};
    for (const Case& c : cases) {
        // Fresh settings for each row, so no row can pass on what another one stored.
        TConfig settings;
        c.stored(settings);
        EXPECT_EQ(c.converter->fill(settings, c.key), c.shown) << c.what;
        c.converter->copyBack(settings, c.key, c.entered);
        EXPECT_TRUE(c.kept(settings)) << c.what;
    }
    // One more than the 77 order and 25 resource properties of the property dialog, since sorting
    // also offers the user-defined one, as its last entry.
    EXPECT_EQ(orderSortConverter.items(*config).size(), 78);
    EXPECT_EQ(resourceSortConverter.items(*config).size(), 26);
    EXPECT_EQ(orderSortConverter.items(*config).back(), QStringLiteral("Zusatzeigenschaft"));
    EXPECT_EQ(resourceSortConverter.items(*config).back(), QStringLiteral("Zusatzeigenschaft"));
    // The table above shows that text without a number falls back to 1. A readable 0 is refused
    // with an exception instead.
    EXPECT_THROW(
        hoursPerPixelConverter.copyBack(*config, u"analyseHoursPerPixel", QStringLiteral("0")),
        EConvertError);
}

TEST(FreeDayLabels, NameTheDayByTheTimeOfDay) {
    // Shifts that start at 22:00 or 23:00 begin on the evening before the free day; the other
    // times in the table begin on the day itself. The end label follows from that: 06:00 and 12:00
    // run into the next day, while midnight starts and ends on the free day.
    struct Case {
        QTime time;
        const char* start;
        const char* stop;
    } const cases[] = {{QTime(22, 0), "(am Vortag)", "(am freien Tag)"},
                       {QTime(6, 0), "(am freien Tag)", "(am folgenden Tag)"},
                       {QTime(0, 0), "(am freien Tag)", "(am freien Tag)"},
                       {QTime(12, 0), "(am freien Tag)", "(am folgenden Tag)"},
                       {QTime(23, 0), "(am Vortag)", "(am freien Tag)"}};
    for (const Case& c : cases) {
        EXPECT_EQ(FreeDayStartLabel(c.time), QString::fromUtf8(c.start)) << c.start;
        EXPECT_EQ(FreeDayStopLabel(c.time), QString::fromUtf8(c.stop)) << c.stop;
    }
}

// The start and end pickers of the calendar's clipping, with the box "whole day".
TEST_F(SettingsFormTest, CalendarClippingStoresOffsetAndPartOfTheDay) {
    const auto at = [](int hours) { return QVariant(QTime(hours, 0)); };
    // `offset` is the start as a fraction of a day and `part` the length, so 22:00 to 06:00 gives
    // 22/24 and 8/24 across midnight. Equal times mean a whole day, part 1, and not an empty span.
    struct Case {
        const char* what;
        bool fullDay;
        QVariant start, end;
        double offset, part;
    } const cases[] = {{"across midnight", false, at(22), at(6), 22 / 24.0, 8 / 24.0},
                       {"equal times", false, at(7), at(7), 7 / 24.0, 1},
                       {"whole day wins", true, at(22), at(6), 0, 1}};
    for (const Case& c : cases) {
        TConfig settings;
        // Starts with the opposite state, so the copy back of the box has to take effect before
        // the two times are judged.
        settings.calendarFullDay = !c.fullDay;
        // The box is copied before the times. Once it is checked, the entered 22:00 and 06:00 must
        // not replace offset 0 and part 1.
        calendarFullDayConverter.copyBack(settings, u"calendarFullDay", c.fullDay);
        calendarStartConverter.copyBack(settings, u"calendarOffset", c.start);
        calendarEndConverter.copyBack(settings, u"calendarPart", c.end);
        EXPECT_NEAR(settings.calendarOffset, c.offset, 1e-9) << c.what;
        EXPECT_NEAR(settings.calendarPart, c.part, 1e-9) << c.what;
    }
    // A start moved alone keeps the end where it was.
    TConfig settings;
    settings.calendarFullDay = false;
    settings.calendarOffset = 6 / 24.0;
    settings.calendarPart = 12 / 24.0;
    // The span was 06:00 to 18:00. Moving the start to 08:00 has to shorten the part from 12 to 10
    // hours, otherwise the end would wander to 20:00.
    calendarStartConverter.copyBack(settings, u"calendarOffset", at(8));
    EXPECT_NEAR(settings.calendarPart, 10 / 24.0, 1e-9);
    EXPECT_EQ(calendarEndConverter.fill(settings, u"calendarPart"), at(18));
}

TEST(LineHeightRule, RaisesTheLineHeightToFitBarAndParallelLanes) {
    struct Case {
        // For a bar of 20 and lanes of 10 the least height is 32, two more than their sum. 25 and
        // 31 are raised to it, 32 stays, and 40 is kept because the rule does not lower a height.
        int barHeight, parallelHeight, lineHeight, expected;
    } const cases[] = {{20, 10, 25, 32}, {20, 10, 31, 32}, {20, 10, 32, 32}, {20, 10, 40, 40}};
    for (const Case& c : cases) {
        TConfigValues values;
        values.AGHeight = c.barHeight;
        values.ParallelHeight = c.parallelHeight;
        values.DefaultLineHeight = c.lineHeight;
        ApplyLineHeightRule(values);
        EXPECT_EQ(values.DefaultLineHeight, c.expected) << c.lineHeight;
    }
}

// --- Engine ---------------------------------------------------------------------------------

constexpr const char* importItems[] = {"a", "b", "c"};
// A small page with different kinds of controls: a spin box with bounds, a free decimal text, a
// list with fixed entries, a list whose entries come from its converter, and a check box.
const TviewerSettingBinding testBindings[] = {
    {u"MemLogMax", "Anzahl:", vckSpin, &integerKeyConverter, TviewerSettingBounds{20, 10000}},
    {u"simComplexSupplement", "Zuschlag:", vckDecimalText, &textKeyConverter},
    {u"StandardImport", "Import:", vckCombo, &integerKeyConverter, std::nullopt, importItems},
    {u"LanguageCode", "Sprache:", vckCombo, &languageConverter},
    {u"alwaysAskExit", "Nachfragen", vckCheck, &boolKeyConverter},
};
const TviewerSettingsPage testPages[] = {{"Test", testBindings}};
// Page and row indexes into testPages. Moving a row of testBindings requires the same change here.
constexpr TviewerSettingPlace memLogMax{0, 0}, supplement{0, 1}, standardImport{0, 2},
    language{0, 3}, askExit{0, 4};

TEST_F(SettingsFormTest, RefusesMalformedAndOutOfRangeEntriesNamingTheRange) {
    TviewerSettingsForm form(testPages);
    form.Fill(*config);
    struct Case {
        TviewerSettingPlace place;
        // 19 and 10001 lie just outside the bounds of 20 to 10000. "1,5" fails because of its
        // comma, while "1e300" reads as a number and is refused all the same, by a message that
        // names the caption.
        QVariant value;
        QString expected; // a part of the refusal; empty: accepted
    } const cases[] = {
        {memLogMax, 19, QStringLiteral("von 20 bis 10000")},
        {memLogMax, 10001, QStringLiteral("von 20 bis 10000")},
        {memLogMax, 20, {}},
        {supplement, QStringLiteral("1,5"), QStringLiteral("\"1,5\" ist kein gültiger Wert")},
        {supplement, QStringLiteral("abc"), QStringLiteral("Dezimalzahl")},
        {supplement, QStringLiteral("-1.5"), {}},
        {supplement, QStringLiteral("1e300"), QStringLiteral("Zuschlag:")},
        {standardImport, 2, {}},
    };
    for (const Case& c : cases) {
        // New controls for each row, so a single entry differs from the filled values and exactly
        // one refusal can be expected.
        FakeControls controls(form);
        controls.Set(c.place, c.value);
        const std::vector<TviewerSettingRefusal> refusals = form.Refusals(controls);
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(refusals.empty()) << c.value.toString().toStdString();
            continue;
        }
        // Stops on a wrong count, because front() is read next and needs at least one refusal.
        ASSERT_EQ(refusals.size(), 1u) << c.value.toString().toStdString();
        EXPECT_EQ(refusals.front().place, c.place);
        EXPECT_TRUE(refusals.front().message.contains(c.expected))
            << refusals.front().message.toStdString();
    }
}

TEST_F(SettingsFormTest, CopyBackIsAllOrNothing) {
    TviewerSettingsForm form(testPages);
    form.Fill(*config);
    FakeControls controls(form);
    controls.Set(askExit, true);
    controls.Set(memLogMax, 5); // refused
    // All entries are judged before any is stored: the refused number keeps the valid check box
    // from reaching the settings too.
    EXPECT_THROW(form.CopyBack(*config, controls), EConvertError);
    EXPECT_FALSE(config->AlwaysAskExit);

    // The same controls can be copied again after the entry is corrected, and the check box set
    // earlier now arrives as well.
    controls.Set(memLogMax, 500);
    form.CopyBack(*config, controls);
    EXPECT_TRUE(config->AlwaysAskExit);
    EXPECT_EQ(config->MemLogMax, 500);
}

// Only controls that differ from their filled value are written back. Without that rule an
// untouched "OK" would turn the unknown language "xx" into "default" and lose the import number 7.
TEST_F(SettingsFormTest, UntouchedControlsKeepTheirSettingsExactly) {
    config->LanguageCode = QStringLiteral("xx"); // not offered: the list shows entry 0
    config->StandardImport = 7;                  // no entry of its own: the list selects none
    TviewerSettingsForm form(testPages);
    form.Fill(*config);
    EXPECT_EQ(form.Filled(language).toInt(), 0);

    FakeControls controls(form);
    // A combo box without a selection reports -1, which must count as untouched and must not be
    // stored as an entry.
    controls.Set(standardImport, -1);
    form.CopyBack(*config, controls);
    EXPECT_EQ(config->LanguageCode, QStringLiteral("xx"));
    EXPECT_EQ(config->StandardImport, 7);

    // A real choice is stored, and only for its own control; the language still keeps the value
    // its list cannot show.
    controls.Set(standardImport, 1);
    form.CopyBack(*config, controls);
    EXPECT_EQ(config->StandardImport, 1);
    EXPECT_EQ(config->LanguageCode, QStringLiteral("xx"));
}

// Two rows share one key: the box decides whether there is an interval at all, the spin box how
// long it is. The tests below read the result from BDEinterval.
const TviewerSettingBinding intervalBindings[] = {
    {u"IVSinterval", "Wiederholen", vckCheck, &intervalOnConverter},
    {u"IVSinterval", "Intervall:", vckSpin, &intervalSecondsConverter,
     TviewerSettingBounds{10, 86400}},
};
const TviewerSettingsPage intervalPages[] = {{"Test", intervalBindings}};

TEST_F(SettingsFormTest, RepeatedQueryStoresItsIntervalOnlyWhileItsBoxIsChecked) {
    constexpr TviewerSettingPlace box{0, 0}, seconds{0, 1};
    struct Case {
        int stored;
        // Empty in this field or the next means that the planner leaves that control alone.
        std::optional<bool> checked;
        std::optional<int> entered;
        // Checking the box alone stores 10, the least value, which the spin box already shows.
        // Unchecking it stores 0 even if seconds were entered, and seconds entered beside an
        // unchecked box have no effect.
        int expected;
    } const cases[] = {
        {0, true, 30, 30},  {0, true, std::nullopt, 10}, {60, false, std::nullopt, 0},
        {60, false, 30, 0}, {0, std::nullopt, 30, 0},    {60, std::nullopt, 30, 30}};
    for (const Case& c : cases) {
        config->BDEinterval = c.stored;
        TviewerSettingsForm form(intervalPages);
        form.Fill(*config);
        EXPECT_EQ(form.Filled(box).toBool(), c.stored >= 1);
        // The spin box cannot go below its minimum, so a stored 0 is shown as 10 seconds.
        EXPECT_EQ(form.Filled(seconds).toInt(), std::max(c.stored, 10));
        FakeControls controls(form);
        if (c.checked)
            controls.Set(box, *c.checked);
        if (c.entered)
            controls.Set(seconds, *c.entered);
        form.CopyBack(*config, controls);
        EXPECT_EQ(config->BDEinterval, c.expected) << c.stored << " " << c.expected;
    }
}

TEST_F(SettingsFormTest, ErpChoiceOffersNavAndIvsOnlyWithAllErpSystems) {
    // The choice is limited by this switch alone: two entries in each list without it, and four
    // ERP and three MDE types with it.
    config->configAllERP = false;
    EXPECT_EQ(erpTypeConverter.items(*config),
              QStringList({QStringLiteral("andere"), QStringLiteral("abas")}));
    EXPECT_EQ(mdeTypeConverter.items(*config),
              QStringList({QStringLiteral("keins"), QStringLiteral("IVS")}));
    config->configAllERP = true;
    EXPECT_EQ(erpTypeConverter.items(*config).size(), 4);
    EXPECT_EQ(mdeTypeConverter.items(*config).size(), 3);

    // After a text that is no number the port setting holds 6550; a readable port is stored as
    // entered.
    portConverter.copyBack(*config, u"abasEDPport", QStringLiteral("abc"));
    EXPECT_EQ(config->abasEDPport, 6550);
    portConverter.copyBack(*config, u"abasSQLport", QStringLiteral("5433"));
    EXPECT_EQ(config->abasSQLport, 5433);
}

// --- Life cycle -----------------------------------------------------------------------------

// A window that answers "OK" or "Abbrechen" and sets one control before it closes.
class ScriptedWindow : public TviewerConfigWindow {
public:
    explicit ScriptedWindow(std::span<const TviewerSettingsPage> pages)
        : form(pages), controls(form) {}
    // The entered values are dropped only after the form is filled, so the controls show the new
    // values. The counter lets a test see that a run filled the window again.
    void Fill(const TConfig& config) override {
        form.Fill(config);
        controls.Reset();
        ++fills;
    }
    // `edit` acts at the point where a planner would: after filling and before the answer that
    // decides about copying back.
    bool RunModal() override {
        if (edit)
            edit(controls);
        return ok;
    }
    void CopyBack(TConfig& config) override { form.CopyBack(config, controls); }

    // Has to stay declared before `controls`, whose constructor takes a reference to it; members
    // are initialised in the order of their declaration.
    TviewerSettingsForm form;
    FakeControls controls;
    std::function<void(FakeControls&)> edit;
    bool ok = true;
    int fills = 0;
};

TEST_F(SettingsFormTest, CancelChangesNothingAndTheNextRunShowsTheStoredValues) {
    // Save returns the bytes it wrote. They are compared with the file and with a second save, so
    // "Abbrechen" is shown to change neither the disk nor the settings in memory.
    const QByteArray stored = env.Save(*config);
    ScriptedWindow window(testPages);
    window.ok = false;
    window.edit = [](FakeControls& controls) {
        controls.Set(askExit, true);
        controls.Set(memLogMax, 300);
    };
    EditConfig(*config, window);
    // Asks for a new filling at the next opening; without it the cancelled entries would still
    // stand in the controls.
    EXPECT_TRUE(config->needSetFormValues);
    EXPECT_EQ(env.folder.ReadFile(QStringLiteral("vorlix_viewer.ini")), stored);
    EXPECT_EQ(env.Save(*config), stored);

    window.edit = nullptr;
    EditConfig(*config, window);
    EXPECT_EQ(window.fills, 2);
    EXPECT_EQ(window.controls.Value(askExit), QVariant(false));
}

TEST_F(SettingsFormTest, OkCopiesBackRaisesTheLineHeightAndSaves) {
    // With 20 and 10 the line height must be at least 32, so 25 has to be raised on "OK" although
    // the test page has no control for any of the three.
    config->AGHeight = 20;
    config->ParallelHeight = 10;
    config->DefaultLineHeight = 25;
    env.Save(*config);
    ScriptedWindow window(testPages);
    window.edit = [](FakeControls& controls) { controls.Set(askExit, true); };
    EditConfig(*config, window);
    // Loaded anew from the file, which shows that the raise came before the save and not only in
    // memory afterwards.
    const std::unique_ptr<TConfig> saved =
        env.Load(env.folder.ReadFile(QStringLiteral("vorlix_viewer.ini")));
    EXPECT_TRUE(saved->AlwaysAskExit);
    EXPECT_EQ(saved->DefaultLineHeight, 32);

    // The next run shows what was stored, the raised line height included, and tells the
    // planner's changes from those values.
    EXPECT_TRUE(config->needSetFormValues);
    window.edit = nullptr;
    EditConfig(*config, window);
    EXPECT_EQ(window.fills, 2);
}

TEST_F(SettingsFormTest, SwitchingArrangementOnActivatesIt) {
    env.Save(*config);
    ScriptedWindow window(testPages);
    window.edit = [this](FakeControls&) {
        // Stands for the control of the simulation page that sets it.
        config->simArrangePermanent = TviewerSimArrangePermanent::vsapAlways;
    };
    // The edit sets only simArrangePermanent; EditConfig itself has to turn arrangePermanentActive
    // on.
    EditConfig(*config, window);
    EXPECT_TRUE(config->arrangePermanentActive);
}

TEST_F(SettingsFormTest, OkGivesTheCompanionExportFilesTheNamesOfTheirMainFiles) {
    env.Save(*config);
    ScriptedWindow window(testPages);
    window.edit = [this](FakeControls&) {
        // Stands for the file-name controls of the export page.
        config->exportAG->filename = QStringLiteral("AGNEU");
        config->exportAU->filename = QStringLiteral("AUNEU");
    };
    EditConfig(*config, window);
    // The edit named only the main files. The companions have no control of their own and take
    // over the names when "OK" is processed.
    EXPECT_EQ(config->exportAGC->filename, QStringLiteral("AGNEU"));
    EXPECT_EQ(config->exportAUC->filename, QStringLiteral("AUNEU"));
}

TEST_F(SettingsFormTest, SeparatorsKeepOnlyWhatTheFilesCodePageHolds) {
    // The section sign exists in the files' code page and is kept. The arrow does not, so it is
    // stored as the question mark that a written file would contain.
    textKeyConverter.copyBack(*config, u"exportAGcolumnSeperator", QStringLiteral("§"));
    EXPECT_EQ(config->exportAG->columnSeparator, QStringLiteral("§"));
    textKeyConverter.copyBack(*config, u"exportAGcolumnSeperator", QStringLiteral("\u2192"));
    EXPECT_EQ(config->exportAG->columnSeparator, QStringLiteral("?"));
}

TEST_F(SettingsFormTest, ChangedLanguageTranslatesEveryWindowInRegistrationOrder) {
    env.Save(*config);
    QObject first, second;
    std::vector<QObject*> translated;
    // The callbacks record which window was translated, so the comparison below checks the order
    // and that each was called once.
    config->TranslateWindows.Add(&first, [&] { translated.push_back(&first); });
    config->TranslateWindows.Add(&second, [&] { translated.push_back(&second); });
    ScriptedWindow window(testPages);
    const int french = config->Languages.GetIndexByCode(QStringLiteral("fr"));
    window.edit = [&](FakeControls& controls) { controls.Set(language, french + 1); };
    EditConfig(*config, window);
    EXPECT_EQ(config->LanguageCode, QStringLiteral("fr"));
    EXPECT_EQ(translated, (std::vector<QObject*>{&first, &second}));
    EXPECT_TRUE(config->needSetFormValues);
    // The interface language outlives this test's settings, so German is set again for the tests
    // that follow.
    SetUILanguage(QStringLiteral("de"), config->Languages, config->TranslateWindows);
}

// --- Every page table -----------------------------------------------------------------------

bool IsRegistered(QStringView key) {
    // A key may be registered as a single setting or as a list; a page may bind either.
    return FindConfigKey(key) || FindConfigListKey(key);
}

QByteArrayList LinesOfKey(const QByteArray& file, QStringView key) {
    QByteArrayList lines;
    // The equals sign is part of the prefix, so a key that is only the beginning of a longer key
    // does not pick up the longer one's lines.
    const QByteArray prefix = key.toUtf8() + '=';
    for (const QByteArray& line : file.split('\n'))
        if (line.startsWith(prefix))
            lines.append(line);
    return lines;
}

// Calls `each` with every row of every page that binds a setting.
template <class Each> void ForEachBoundRow(Each each) {
    // Rows without a setting are left out here, so callers may rely on the key of the row they
    // receive.
    for (const TviewerSettingsPage& page : SettingsPages())
        for (const TviewerSettingBinding& binding : page.bindings)
            if (binding.Binds())
                each(binding);
}

TEST_F(SettingsFormTest, EveryPageKeyIsRegisteredWithinItsRange) {
    for (const TviewerSettingsPage& page : SettingsPages())
        for (const TviewerSettingBinding& binding : page.bindings) {
            if (!binding.Binds())
                continue;
            EXPECT_TRUE(IsRegistered(binding.key)) << binding.key.toString().toStdString();
            // Null for a key without a registered range; such a key has no limits to compare with.
            const TConfigRange* range = FindConfigRange(binding.key);
            // Bounds in the key's own unit; a converter that scales (days shown in hours)
            // bounds the shown unit.
            if (binding.bounds && range && binding.converter == &integerKeyConverter) {
                // Both ends must lie in the key's range, or the control would let the planner
                // choose a value outside it.
                EXPECT_TRUE(range->Contains(binding.bounds->minimum) &&
                            range->Contains(binding.bounds->maximum))
                    << binding.key.toString().toStdString();
            }
        }
}

// Captions end in one colon at most: they are shown, and translated, as they stand.
TEST_F(SettingsFormTest, NoCaptionHasADoubledColon) {
    // The check for null comes first, because a row may have no caption or no unit.
    for (const TviewerSettingsPage& page : SettingsPages())
        for (const TviewerSettingBinding& binding : page.bindings)
            for (const char* text : {binding.caption, binding.unit})
                EXPECT_FALSE(text && QString::fromUtf8(text).contains(QStringLiteral("::")))
                    << text;
}

TEST_F(SettingsFormTest, EveryPageRoundTripsEveryControl) {
    // The test works in three stages: changed settings must reach the file under their own keys,
    // the filled controls must carry them into fresh settings, and an "OK" without a change must
    // leave the file alone.
    const QByteArray defaults = env.Save(*config);

    // Each control set to another value writes its own key.
    ChangeEverySettingOfThePages(*config);
    const QByteArray edited = env.Save(*config);
    ForEachBoundRow([&](const TviewerSettingBinding& binding) {
        // An empty column list has no element to vary.
        if (binding.kind == vckListEditorPlace && LinesOfKey(defaults, binding.key).isEmpty())
            return;
        // Looking at the lines of the row's own key also exposes a row whose value ends up under
        // another key.
        EXPECT_NE(LinesOfKey(edited, binding.key), LinesOfKey(defaults, binding.key))
            << binding.key.toString().toStdString();
    });

    // Filled from the edited settings, every control carries its value into fresh settings.
    TviewerSettingsForm editedForm(SettingsPages());
    editedForm.Fill(*config);
    auto fresh = std::make_unique<TConfig>();
    // Filled from the defaults, so that the edited values count as changes when they are copied
    // back; controls that are equal in both need no copy.
    TviewerSettingsForm freshForm(SettingsPages());
    freshForm.Fill(*fresh);
    // Answers for the fresh form with the values of the edited one. Both forms are built from
    // SettingsPages, so the same page and row mean the same setting in both.
    class EditedControls : public TviewerSettingsControls {
    public:
        explicit EditedControls(const TviewerSettingsForm& form) : form_(form) {}
        std::optional<QVariant> Value(TviewerSettingPlace place) const override {
            return form_.Filled(place);
        }

    private:
        const TviewerSettingsForm& form_;
    } const editedControls(editedForm);
    freshForm.CopyBack(*fresh, editedControls);
    // The companion file names are bound to no control, so copying the controls alone would leave
    // them at their defaults and the files would differ.
    ApplyCompanionFileNames(*fresh); // as "OK" does
    EXPECT_EQ(env.Save(*fresh), edited);

    // "OK" without a touch leaves the file byte for byte.
    const std::unique_ptr<TConfig> reloaded = env.Load(edited);
    // Saved once more after loading, so the last comparison measures only what the untouched copy
    // back does and not what loading changed.
    const QByteArray beforeOk = env.Save(*reloaded);
    TviewerSettingsForm untouchedForm(SettingsPages());
    untouchedForm.Fill(*reloaded);
    // No value is set on these controls, so they answer for all places with the filled values,
    // just as a window would that nobody touched.
    untouchedForm.CopyBack(*reloaded, FakeControls(untouchedForm));
    EXPECT_EQ(env.Save(*reloaded), beforeOk);
}

// The keys the settings window does not offer: set by the program itself, edited by windows
// of their own, or kept in the file for settings no page names.
constexpr QStringView keysNotShown[] = {
    // Files of the standard interface that no page names.
    u"Std30AGSPLITOUTFile", u"Std30TAGESPLANFile", u"Std30TAGESPLANPAUSEFile",
    u"Std30SCHICHTPLANFile", u"Std30FMStammFile",
    // Kept by the quick filter and the board's own commands.
    u"QuickFilterFields", u"QuickFilterIgnore", u"orderAllowIgnoreMoveBlock",
    u"orderAllowSetRoughPlanning", u"orderAllowSetBlockMove", u"resourceAllowSplit",
    // The companion export files take the names of their main files on "OK".
    u"exportAGCfilename", u"exportAGCfileExtension", u"exportAGCcolumnSeperator",
    u"exportAGCmanualOnly", u"exportAUCfilename", u"exportAUCfileExtension",
    u"exportAUCcolumnSeperator", u"exportAUCmanualOnly",
    // Export and connection settings of the file only.
    u"exportRelocationFilename", u"exportPurchaseFilename", u"exportAFLout",
    u"exportWaitSignalFileTimeout", u"abasEDPmaxRecords", u"abasEDPmaxQuerySeconds",
    u"abasEDPbatchMaxWaitSeconds", u"abasEDPbatchMaxImportSeconds", u"abasSQLbatchMaxImportSeconds",
    u"SQLbatchMaxImportSeconds", u"SQLbatchMaxExportSeconds",
    u"navisionExportCustomerorderDatesFilename",
    u"navisionBackupConfigFile", u"IsME6SP3",
    // Edited by the font buttons of the print pages and by the EDP multi-client window.
    u"printMBLfontHeadline", u"printMBLfontColumnHead", u"printMBLfontLines",
    u"printOrderFontHeadline", u"printOrderFontColumnHead", u"printOrderFontLines",
    u"abasEDPuseMulticlient",
    // Set by the program: the welcome and update state, and what the licence offers.
    u"vorlixWelcomeShown", u"vorlixWelcomeCancelDate", u"vorlixUpdateFailedCount",
    u"configAllERP", u"debugMode", u"showDataMenu", u"showHideOrder",
};

TEST_F(SettingsFormTest, EveryKeyIsOnAPageOrDeliberatelyNotShown) {
    // Guards against forgotten settings: a key added to ConfigKeys has to be bound on a page or be
    // entered in keysNotShown on purpose.
    std::set<QString> bound;
    ForEachBoundRow([&](const TviewerSettingBinding& binding) { bound.insert(binding.key.toString()); });
    // Missing keys are collected first, so a failure names all of them at once.
    QStringList missing;
    for (const TConfigKey& key : ConfigKeys())
        if (!bound.contains(key.key.toString()) && std::ranges::find(keysNotShown, key.key) == std::end(keysNotShown))
            missing.append(key.key.toString());
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u' ').toStdString();
}

} // namespace
