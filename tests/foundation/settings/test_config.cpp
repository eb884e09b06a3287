// The settings object: its defaults, its key table, and the values it derives.
#include "foundation/exceptions.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/settings/config.h"
#include "foundation/settings/configFields.h"
#include "support/configFolder.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Goes through the key table's own writer, so a test sees the text the settings file would hold.
// An unknown key gives a marker text instead of a null pointer access, and a mistyped key then
// fails as a readable mismatch.
QString WrittenValue(const TConfig& config, const char* key) {
    const TConfigKey* configKey = FindConfigKey(QString::fromLatin1(key));
    return configKey ? configKey->write(config) : QStringLiteral("<no such key>");
}

// The folder is declared before the settings object, so it is set up first and torn down last.
class ConfigObject : public testing::Test {
protected:
    ConfigFolder env;
    TConfig config;
};

// --- Defaults -------------------------------------------------------------------------------

TEST_F(ConfigObject, NewObjectHoldsTheCatalogueDefaults) {
    // The defaults are compared as written text, which checks the default and its file form
    // together. The form depends on the key: ShiftLength is written as a clock time, simStartTime
    // as a plain number, and the zero date of vorlixWelcomeCancelDate as a full time stamp.
    const struct {
        const char* key;
        const char* text;
    } cases[] = {
        {"Zoom", "12"},
        {"DefaultLineHeight", "24"},
        {"abasEDPport", "6550"},
        {"MemLogMax", "1000"},
        {"LogWarning", "0"},
        {"MessageLogName", "message.log"},
        {"ShiftAmount", "3"},
        {"ShiftLength", "08:00:00"},
        {"FirstShift", "06:00:00"},
        {"simShortEndDays", "5"},
        {"simStartDate", "45427"},
        {"simStartTime", "0.25"},
        {"navisionJobSetDate", "44697"},
        {"liveviewerStopHotkey", "16460"},
        {"orderSort", "vepOrderDeliveryDate"},
        {"resourceSort", "vepResDisplayNo"},
        {"WeekendColor", "clSilver"},
        {"SimstartColor", "$002B80FF"},
        {"LeitInitDir", "..\\..\\0 - Initialisierungsdaten\\Leitstand_Datenbank"},
        {"orderAGInfoSep", ", "},
        {"vorlixWelcomeCancelDate", "18991230000000"},
        {"exportAGfilename", "AGOUT"},
        {"exportKdOut", "KDOUT"},
        {"printProfileResource", "<Standard-Ressourcenbelegung>"},
        {"IsME6SP3", "0"},
    };
    for (const auto& [key, text] : cases)
        EXPECT_EQ(WrittenValue(config, key), QString::fromUtf8(text)) << key;

    // Days are numbered from Monday as 1, so 6 and 7 are Saturday and Sunday. The two sets share
    // no day and together cover the week.
    EXPECT_EQ(config.Weekend, DaySet({6, 7}));
    EXPECT_EQ(config.StandardWorkdays, DaySet({1, 2, 3, 4, 5}));
    EXPECT_EQ(config.QuickFilterFields.Count(), 27);
    EXPECT_EQ(config.AGSubbarColors, (TColorList{0x000080FF, 0x00808080}));
    EXPECT_EQ(config.LanguageCode, QStringLiteral("default"));
    EXPECT_EQ(config.exportAG->Count(), 6);
    EXPECT_EQ(config.exportItems->Count(), 2); // as for a file without item columns
    EXPECT_EQ(config.orderTitleElems->Count(), 7);
}

// --- Key table ------------------------------------------------------------------------------

TEST(ConfigKeyTable, WritesEveryKeyOnceInTheGroupsOfTheFile) {
    // Keys per group, in group order; the 26 numbers add up to the 889 checked below. Whoever adds
    // a key has to raise its group's number and both totals.
    const int expectedCounts[ConfigKeyGroupCount] = {16, 14, 12, 12, 76, 18, 21, 10, 113,
                                                     53, 55, 26, 20, 66, 10, 75, 53, 38,
                                                     47, 64, 14, 31, 4,  7,  11, 23};
    int counts[ConfigKeyGroupCount] = {};
    QSet<QString> names;
    int previousGroup = 1;
    int expectedPosition = 1;
    for (const TConfigKey& key : ConfigKeys()) {
        // Groups may only stay equal or rise along the table. The check is an ASSERT because the
        // group, counted from 1, indexes the counts array below, and a value under 1 would reach
        // outside it.
        ASSERT_GE(key.group, previousGroup) << key.key.toString().toStdString();
        if (key.group != previousGroup)
            expectedPosition = 1;
        // Positions count from 1 without gaps inside each group, and the count restarts when the
        // group changes.
        EXPECT_EQ(key.position, expectedPosition++) << key.key.toString().toStdString();
        previousGroup = key.group;
        ++counts[key.group - 1];
        names.insert(key.key.toString());
        // Comparing addresses also catches duplicates: a name used twice would lead the lookup to
        // a single entry, and the other one would fail here.
        EXPECT_EQ(FindConfigKey(key.key), &key);
        // A name belongs to either the plain keys or the list keys, so a line of the file can't be
        // claimed by both.
        EXPECT_EQ(FindConfigListKey(key.key), nullptr);
    }
    // Five keys beyond the program's own: the update service's address, the bounds of an
    // unattended EDP import and of an unattended abas SQL import, and those of an unattended SQL
    // load and write-back.
    EXPECT_EQ(ConfigKeys().size(), 889u);
    EXPECT_EQ(names.size(), 889);
    for (int group = 0; group < ConfigKeyGroupCount; ++group)
        EXPECT_EQ(counts[group], expectedCounts[group]) << "group " << group + 1;
    EXPECT_EQ(ConfigKeys().front().key, u"RSTname");
    EXPECT_EQ(ConfigKeys().back().key, u"configLiveViewer");
    EXPECT_EQ(FindConfigKey(u"showunlimited"), nullptr); // keys are case-sensitive
}

TEST_F(ConfigObject, FloatsAreWrittenInTheGeneralFormWithFifteenDigits) {
    // The rows lie on both sides of the switch to an exponent: 0.0001 is still written out but
    // 0.00001 becomes 1E-5, and fifteen digits before the point are written out but 1e15, which
    // needs sixteen, is not. The exponent carries no plus sign and no leading zeros.
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},           {100, "100"},
        {-0.5, "-0.5"},     {1.0 / 3, "0.333333333333333"},
        {0.0001, "0.0001"}, {0.00001, "1E-5"},
        {2.5e-7, "2.5E-7"}, {999999999999999, "999999999999999"},
        {1e15, "1E15"},     {123456789012345678.0, "1.23456789012346E17"},
    };
    const TConfigKey& key = *FindConfigKey(u"calendarOffset");
    for (const auto& [value, text] : cases) {
        config.calendarOffset = value;
        EXPECT_EQ(key.write(config), QString::fromLatin1(text));
    }
    key.read(config, QStringLiteral("1.5E3"));
    EXPECT_EQ(config.calendarOffset, 1500);
    // A decimal comma, an empty text, infinity and a second point are all refused. The read throws
    // before it stores anything, so the 1500 from the line above survives.
    for (const char* malformed : {"1,5", "", "inf", "1.5.3"})
        EXPECT_THROW(key.read(config, QString::fromLatin1(malformed)), EConvertError) << malformed;
    EXPECT_EQ(config.calendarOffset, 1500);
}

// --- Derived values -------------------------------------------------------------------------

TEST_F(ConfigObject, TitleCellSpacingSpreadsTheElementsRoundingHalvesToEven) {
    // The space left over is the title width less the element widths less 17, shared among the
    // gaps between elements. For three elements of 100 in 400 that is 400 - 300 - 17 = 83 over two
    // gaps, 41.5, rounded to the even 42. Two elements have one gap, so 400 - 200 - 17 = 183 goes
    // to it whole.
    const struct {
        QList<int> widths;
        int titleWidth;
        int expected;
    } cases[] = {
        {{100, 100, 100}, 400, 42},                       // 83 / 2 = 41.5
        {{100, 100, 100}, 402, 42},                       // 85 / 2 = 42.5
        {{100, 100}, 400, 183},     {{200, 200}, 400, 3}, // no room left: at least 3
        {{100}, 400, 99},                                 // one element: the previous spacing stays
    };
    for (const auto& [widths, titleWidth, expected] : cases) {
        config.orderTitleElems->Clear();
        for (int width : widths) {
            auto element = std::make_unique<TOrderTitleConfig>();
            element->width = width;
            config.orderTitleElems->Add(std::move(element));
        }
        config.orderTitleWidth = titleWidth;
        // A value that the calculation gives in none of the other rows, so the row with one
        // element shows that the field was left untouched. One element has no gap to divide by.
        config.orderCellSpacing = 99;
        config.CalcOrderTitleCellSpacing();
        EXPECT_EQ(config.orderCellSpacing, expected) << titleWidth << " / " << widths.size();
    }
}

TEST_F(ConfigObject, ResourceTitleCellSpacingLeavesTenForTheMargin) {
    config.resourceTitleElems->Clear();
    for (int i = 0; i < 3; ++i)
        config.resourceTitleElems->Add(std::make_unique<TviewerResourceTitleConfig>());
    config.resourceTitleWidth = 400; // three elements of the default width 100
    config.CalcResourceTitleCellSpacing();
    // Worked out: 400 - 3 * 100 - 10 = 90, over two gaps gives 45. The order title takes off 17
    // instead, so the two calculations are not interchangeable.
    EXPECT_EQ(config.resourceCellSpacing, 45);
}

TEST_F(ConfigObject, SavingRaisesEachQueueLimitAboveThePreviousOne) {
    // The limits are settled from left to right, each against the already corrected one before it.
    // In the first row 10 is not above 10 and becomes 11, and 5 is then measured against 11 and
    // becomes 12. The first limit is never changed, and limits that already rise stay as they are.
    const struct {
        int limits[3];
        int expected[3];
    } cases[] = {
        {{10, 10, 5}, {10, 11, 12}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-2, -3, 7}, {-2, -1, 7}},
    };
    for (const auto& [limits, expected] : cases) {
        config.QueueLimit1 = limits[0];
        config.QueueLimit2 = limits[1];
        config.QueueLimit3 = limits[2];
        // Saving corrects the object in memory as well as the file, so both are checked after it.
        const QByteArray file = env.Save(config);
        EXPECT_EQ(config.QueueLimit2, expected[1]);
        EXPECT_EQ(config.QueueLimit3, expected[2]);
        EXPECT_TRUE(file.contains("\r\nQueueLimit2=" + QByteArray::number(expected[1]) + "\r\n"));
        EXPECT_TRUE(file.contains("\r\nQueueLimit3=" + QByteArray::number(expected[2]) + "\r\n"));
    }
}

TEST_F(ConfigObject, StoringTheNavVariantSavesTheFileAtOnce) {
    // Saving under a path first gives the object a file of its own, which the setter below then
    // writes to.
    config.SaveToFileAs(env.SettingsFile());
    // No save call follows: the setter itself has to write the file, which the next check reads
    // straight from the disk.
    config.SetisME6SP3(TviewerIsME6SP3::vmeTrue);
    EXPECT_TRUE(
        env.folder.ReadFile(QStringLiteral("vorlix_viewer.ini")).contains("\r\nIsME6SP3=1\r\n"));
    // Loads the file into a separate object, so the value must come from the disk and not from the
    // object that was just changed.
    EXPECT_EQ(env.Load(env.folder.ReadFile(QStringLiteral("vorlix_viewer.ini")))->isME6SP3(),
              TviewerIsME6SP3::vmeTrue);
}

} // namespace
