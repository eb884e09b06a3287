// The settings file: what the writer puts where, what the reader makes of it, migrations, and
// the side files of the owned objects.
#include "foundation/erp/SQLconfig.h"
#include "foundation/erp/configAbas.h"
#include "foundation/exceptions.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/files/systemHelpers.h"
#include "foundation/helpFunctions.h"
#include "foundation/print/printMBLconfig.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/settings/config.h"
#include "foundation/settings/configFields.h"
#include "foundation/settings/configRanges.h"
#include "foundation/settings/externalProgram.h"
#include "support/configFolder.h"
#include "support/fileOpenCount.h"
#include "support/scriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <clocale>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

// Ends the last line with CR LF too, so a test can append a further line, with or without an end,
// directly behind the result.
QByteArray FileOf(std::initializer_list<const char*> lines) {
    QByteArray file;
    for (const char* line : lines)
        file += QByteArray(line) + "\r\n";
    return file;
}

// Built with an explicit length, because a "\0" literal converted to QByteArray would be empty and
// the separator would vanish.
const QByteArray Nul(1, '\0');

// Matches whole lines: the first by its start, later ones by the CR LF before them, so "Zoom=20"
// is not found in "Zoom=200". The line must end in CR LF itself, even as the last one.
bool HasLine(const QByteArray& file, const QByteArray& line) {
    return file.startsWith(line + "\r\n") || file.contains("\r\n" + line + "\r\n");
}

// The first line in which two files differ, empty when they are equal.
std::string FirstDifference(const QByteArray& a, const QByteArray& b) {
    const QList<QByteArray> linesA = a.split('\n');
    const QList<QByteArray> linesB = b.split('\n');
    for (qsizetype i = 0; i < std::max(linesA.size(), linesB.size()); ++i) {
        const QByteArray lineA = linesA.value(i, "<none>");
        const QByteArray lineB = linesB.value(i, "<none>");
        if (lineA != lineB)
            return "line " + std::to_string(i + 1) + ": " + lineA.toStdString() + " | " +
                   lineB.toStdString();
    }
    return {};
}

// The keys of the file's lines in file order.
QStringList KeysOf(const QByteArray& file) {
    QStringList keys;
    // The first equals sign ends the key, so "RSTname=Rüst=Daten" gives RSTname. Lines without
    // one, or starting with one, are skipped.
    for (const QByteArray& line : file.split('\n'))
        if (const qsizetype equals = line.indexOf('='); equals > 0)
            keys.append(QString::fromUtf8(line.left(equals)));
    return keys;
}

// A value other than the default in every kind of key and list.
void SetEveryKindOfValue(TConfig& config) {
    config.ShowUnlimited = false;
    config.navisionOutputPrioSub = -17;
    config.Zoom = 200;
    // This value and the next are small enough to be written with an exponent, 1E-5 and -2.5E-9,
    // which the reader has to understand.
    config.simComplexSupplement = 0.00001;
    config.simPrioCallOrder = -2.5e-9;
    config.analyseHoursPerPixel = 0.1;
    config.LeitDeliveryTime = 0.75;
    config.simStartDate = 45000;
    // Times are held as fractions of a day, but their text differs by key: this one is written as
    // 07:30:15, the 90 seconds below as a plain 90, and 22:15 as 221500.
    config.ShiftLength = EncodeTime(7, 30, 15);
    config.simShortEndDays = 90 * OneSecond;
    config.Std30BKstart = EncodeTime(22, 15, 0);
    config.vorlixWelcomeCancelDate = EncodeDate(2023, 12, 24) + EncodeTime(18, 0, 5);
    config.WeekendColor = clRed;
    // A colour without a name, to be written as $00123456, next to one that is written by its
    // name.
    config.AGColor = 0x00123456;
    // Holds an equals sign and an umlaut: the value must be split off at the first "=" and be
    // stored as UTF-8.
    config.RSTname = QStringLiteral("Rüst=Daten");
    config.orderAGInfoSep = QStringLiteral("|");
    config.exportAG->columnSeparator = QStringLiteral(";");
    config.printMBL->FontLines =
        TFontSpec{.name = QStringLiteral("Courier New"), .size = 9, .bold = true, .color = clNavy};
    config.ViewColor = TViewColor::vcOperations;
    config.orderSort = TviewerExportPropertyOrder::vepOrderNr;
    config.resourceSort = TviewerExportPropertyResource::vepResName;
    config.printMBL->rangeType = TviewerRangeType::vrtDays;
    config.printOrder->lineHeightType = TviewerLineHeightType::vlhMaximum;
    config.QuickFilterIgnore = {TviewerFilterProperty::vfpOrderNr,
                                TviewerFilterProperty::vfpAGsetupGroup};
    // Written as one number: 'Q' is 81 and the two modifier keys add 24576, which gives the 24657
    // expected in the file.
    config.liveviewerStopHotkey = ShortCut('Q', scCtrl | scShift);
    config.navisionSQL->authType = TviewerAuthType::vatSavePw;
    config.navisionSQL->Password = QStringLiteral("geheim");
    config.IVSSQL->maxPrevDays = 3;

    config.AGSubbarColors = {clLime};
    config.Weekend = DaySet({5});
    config.StandardWorkdays = DaySet({1, 2, 3, 4, 5, 6});
    // Emptied first, as new settings already have columns here and AddFromString appends.
    config.simOrderColumns->Clear();
    config.simOrderColumns->AddFromString(QStringLiteral("property:vepOrderNr;width:33"));
    config.exportAGC->AddFromString(QStringLiteral("columnProperty:vepAGname"));
    config.navisionSQL->altMandantList.AddFromString(
        QStringLiteral("serverName:nav2;databaseName:db2;mandantName:Zweig"));
    // This list separates name and value with "*" instead of ":", so the colon in the path needs
    // no special care.
    config.abasEDPMultiClientList->AddFromString(
        QStringLiteral("Path*C:\\abas;Server*srv;Port*7000;Client*erp2;Password*pw"));
    // The list owns its programs; after the move below, `program` is null and must not be used.
    auto program = std::make_unique<TviewerConfigExternalProgram>();
    program->headline = QStringLiteral("Öffnen");
    program->ProgramPath = QStringLiteral("tools\\open.exe");
    program->ProgramParameter = QStringLiteral("--id=%vepAGID");
    config.ExternalProgramList.push_back(std::move(program));
}

class ConfigFile : public testing::Test {
protected:
    ConfigFolder env;
};

// --- Writing and reading back ---------------------------------------------------------------

TEST_F(ConfigFile, NewSettingsWrittenReadAndWrittenAgainGiveTheSameBytes) {
    TConfig config;
    // The first text comes from the built-in values, the second from what the reader made of that
    // text, so a key that is written but not read back shows as a difference as soon as its
    // reading changes the value.
    const QByteArray written = env.Save(config);
    const QByteArray rewritten = env.Save(*env.Load(written));
    // Values lose their blanks at both ends when they are read: only the default operation
    // information separator ", " has one.
    EXPECT_EQ(FirstDifference(rewritten, QByteArray(written).replace("\r\norderAGInfoSep=, \r\n",
                                                                     "\r\norderAGInfoSep=,\r\n")),
              "");
    // After one round trip the text must be stable: from here on, loading and saving change
    // nothing.
    EXPECT_EQ(FirstDifference(env.Save(*env.Load(rewritten)), rewritten), "");
    EXPECT_EQ(env.warnings.Count(), 0);

    EXPECT_TRUE(written.startsWith("Version=" + ExeFileVersion().toUtf8() + "\r\n"));
    EXPECT_TRUE(written.endsWith("\r\n"));
    EXPECT_EQ(written.count("\r\n"), written.count('\n')); // every line ends in CR LF
    // The file carries the connections' passwords among its values, so group and others get no
    // access to it.
    const QFileDevice::Permissions permissions = QFile::permissions(env.SettingsFile());
    EXPECT_TRUE(permissions.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_FALSE(permissions & (QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                QFileDevice::ReadOther | QFileDevice::WriteOther));

    // The version line, then the single-valued keys in the order of their groups.
    const QStringList keys = KeysOf(written);
    // Stops the test here if keys are missing, since the table below reads up to keys[890], which
    // needs at least 891 entries.
    ASSERT_GT(keys.size(), 890);
    EXPECT_EQ(keys[0], QStringLiteral("Version"));
    for (std::size_t i = 0; i < ConfigKeys().size(); ++i)
        ASSERT_EQ(keys[qsizetype(i) + 1], ConfigKeys()[i].key.toString()) << i;
    // The number is the index in `keys`, with the version line at 0. A new single-valued key moves
    // the places behind it, so these numbers have to be raised along with it.
    const std::pair<int, const char*> placesFromTheText[] = {
        {1, "RSTname"},
        {17, "showUnlimited"},
        {31, "MessageLogName"},
        {55, "WeekendColor"},
        {131, "ShiftWidth"},
        {180, "simManualPrioCustomer"},
        {523, "exportAGfilename"},
        {598, "printMBLheadlineFormat"},
        // Eight lines later: the bounds of the EDP and abas SQL imports in group 19, those of the
        // SQL loads and write-backs in group 20 and the update service's address in group 24.
        {889, "configLiveViewer"},
        {890, "AGSubbarColor"},
    };
    for (const auto& [line, key] : placesFromTheText)
        EXPECT_EQ(keys[line], QString::fromLatin1(key)) << line;
}

TEST_F(ConfigFile, EveryKindOfValueComesBackAsWritten) {
    TConfig config;
    SetEveryKindOfValue(config);
    const QByteArray written = env.Save(config);
    const std::unique_ptr<TConfig> loaded = env.Load(written);
    EXPECT_EQ(FirstDifference(env.Save(*loaded), written), "");
    EXPECT_EQ(env.warnings.Count(), 0);
    EXPECT_EQ(env.alerts.lines, QStringList());

    // Checked against fixed text because the round trip alone would also pass if writer and reader
    // shared the same mistake. Note the two forms for days: WeekendDay has a line per day,
    // StandardWorkdays one line with a semicolon after each day. An export column is written with
    // its defaults filled in, and the parts of an ExternalProgram line are separated by NUL bytes.
    const QByteArray expectedLines[] = {
        "showUnlimited=0",
        "navisionOutputPrioSub=-17",
        "Zoom=200",
        "simComplexSupplement=1E-5",
        "simPrioCallOrder=-2.5E-9",
        "analyseHoursPerPixel=0.1",
        "LeitDeliveryTime=0.75",
        "simStartDate=45000",
        "ShiftLength=07:30:15",
        "simShortEndDays=90",
        "Std30BKstart=221500",
        "vorlixWelcomeCancelDate=20231224180005",
        "WeekendColor=clRed",
        "AGColor=$00123456",
        "RSTname=Rüst=Daten",
        "exportAGcolumnSeperator=;",
        "printMBLfontLines=" + FontToText(config.printMBL->FontLines).toUtf8(),
        "viewColor=3",
        "orderSort=vepOrderNr",
        "resourceSort=vepResName",
        "printMBLrangeType=vrtDays",
        "printOrderLineHeightType=vlhMaximum",
        "QuickFilterIgnore=vfpOrderNr,vfpAGsetupGroup",
        "liveviewerStopHotkey=24657",
        "navisionAuthType=2",
        "navisionPassword=geheim",
        "IVSMaxPrevDays=3",
        "AGSubbarColor=clLime",
        "WeekendDay=5",
        "StandardWorkdays=1;2;3;4;5;6;",
        "exportAGCCol=columnProperty:vepAGname;userIndex:-1;timeMode:vetmTimestamp;"
        "durationMode:vedmDay;headline:",
        "navisionAlternativeMandant=serverName:nav2;databaseName:db2;mandantName:Zweig",
        "ExternalProgram=" + QByteArray("headline:Öffnen") + Nul + "propType:ptAG" + Nul +
            "programPath:tools\\open.exe" + Nul + "programParameter:--id=%vepAGID",
    };
    for (const QByteArray& line : expectedLines)
        EXPECT_TRUE(HasLine(written, line)) << line.toStdString();

    // Looks at the loaded object itself, since equal bytes would not show a value that was read
    // into the wrong member and written back from there.
    EXPECT_EQ(loaded->Zoom, 200);
    EXPECT_EQ(loaded->ExternalProgramList.at(0)->ProgramParameter, QStringLiteral("--id=%vepAGID"));
    EXPECT_EQ(loaded->abasEDPMultiClientList->Items(0).Port, 7000);
}

TEST_F(ConfigFile, AShiftOfTheWholeDaySurvivesTheFile) {
    TConfig config;
    // One shift of length 1.0, counted in days, fills the day. Its end must be written as
    // 24:00:00, because 00:00:00 would read back as a shift of length 0.
    config.ShiftAmount = 1;
    config.ShiftLength = 1.0;
    const QByteArray written = env.Save(config);
    EXPECT_TRUE(HasLine(written, "ShiftLength=24:00:00"));
    EXPECT_DOUBLE_EQ(env.Load(written)->ShiftLength, 1.0);
}

TEST_F(ConfigFile, NumbersUseAPointWhateverTheLocale) {
    // Copied into a string, because the text setlocale returns may be overwritten by the next
    // call.
    const std::string previousCLocale = std::setlocale(LC_ALL, nullptr);
    const QLocale previousQtLocale;
    // On a system without this locale setlocale returns null and changes nothing; the test then
    // still runs with the German Qt default.
    const bool germanLocale = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));

    TConfig config;
    config.analyseHoursPerPixel = 2.5;
    const QByteArray written = env.Save(config);
    const std::unique_ptr<TConfig> loaded = env.Load(written);

    // Both locales are put back before the first check, so a failure cannot leave the German ones
    // to the tests that follow.
    std::setlocale(LC_ALL, previousCLocale.c_str());
    QLocale::setDefault(previousQtLocale);
    EXPECT_TRUE(HasLine(written, "analyseHoursPerPixel=2.5"));
    EXPECT_TRUE(HasLine(written, "simStartTime=0.25"));
    EXPECT_EQ(loaded->analyseHoursPerPixel, 2.5);
    // Skipping comes last, so the checks above have already run and count even where the C locale
    // was missing.
    if (!germanLocale)
        GTEST_SKIP() << "no de_DE.UTF-8 locale here; only the Qt default locale was German";
}

// --- Reading --------------------------------------------------------------------------------

TEST_F(ConfigFile, ReadsTheValuesAsTheFileFormatDefines) {
    // The last line has no line end and holds a second "=" inside a parameter: both must survive,
    // as must the NUL between its parts.
    const std::unique_ptr<TConfig> config = env.Load(
        FileOf({
            "Version=2.6.0.1",
            "showUnlimited=true", // only "1" is true
            "orderAGInfoSep=, ",  // values are trimmed
            "exportAUcolumnSeperator=\t", "  AGHeight  =  22  ", "WeekendDay=6", "WeekendDay=7",
            "WeekendDay=300", // outside the day numbers: ignored
            "StandardWorkdays=2;4;;", "orderSort=vepNoSuchProperty",
            "resourceSort=vepNoSuchProperty", "calendarPart=0",
            "QuickFilterFields=vfpOrderNr, vfpUnknown ,vfpLotName", "no equals sign in this line",
            "UnknownKey=1", "Zoom=3",
            "Zoom=8", // the last line of a key wins
        }) +
        "ExternalProgram=headline:X" + Nul + "programParameter:a=b");
    EXPECT_FALSE(config->ShowUnlimited);
    EXPECT_EQ(config->orderAGInfoSep, QStringLiteral(","));
    // The tab counts as a blank, so trimming leaves an empty separator.
    EXPECT_EQ(config->exportAU->columnSeparator, QString());
    EXPECT_EQ(config->AGHeight, 22);
    EXPECT_EQ(config->Weekend, DaySet({6, 7}));
    EXPECT_EQ(config->StandardWorkdays, DaySet({2, 4}));
    // A property name that is not known gives the default order. Like the other oddities in this
    // file, it is passed over without a warning.
    EXPECT_EQ(config->orderSort, TviewerExportPropertyOrder::vepOrderDeliveryDate);
    EXPECT_EQ(config->resourceSort, TviewerExportPropertyResource::vepResDisplayNo);
    // The 0 in the file is raised to 1 rather than reported.
    EXPECT_EQ(config->calendarPart, 1);
    EXPECT_EQ(config->QuickFilterFields, (TviewerPropertySet{TviewerFilterProperty::vfpOrderNr,
                                                             TviewerFilterProperty::vfpLotName}));
    EXPECT_EQ(config->Zoom, 8);
    ASSERT_EQ(config->ExternalProgramList.size(), 1u);
    EXPECT_EQ(config->ExternalProgramList[0]->ProgramParameter, QStringLiteral("a=b"));
    EXPECT_EQ(env.warnings.Count(), 0);
}

TEST_F(ConfigFile, KeysMissingFromAFileTakeTheReadersDefaults) {
    // A file that lacks a key and a file that does not exist are different cases. With the file
    // present, the reader's own defaults apply and turn vorlixAutoUpdate on; without it, the
    // values of a new TConfig stay, where it is off and the weekend is days 6 and 7.
    const std::unique_ptr<TConfig> config = env.Load(FileOf({"Version=2.6.0.1"}));
    EXPECT_EQ(config->Weekend, TWeekend());                       // no WeekendDay line
    EXPECT_EQ(config->StandardWorkdays, DaySet({1, 2, 3, 4, 5})); // no line: unchanged
    EXPECT_TRUE(config->vorlixAutoUpdate);
    EXPECT_TRUE(config->SetScrollChange);
    EXPECT_FALSE(config->exportItems->enabled);
    EXPECT_FALSE(config->exportSales->enabled);
    EXPECT_EQ(config->exportItems->Count(), 2);
    EXPECT_EQ(config->printMBL->Count(), 6);
    EXPECT_EQ(config->AGSubbarColors, DefaultAGSubbarColors());
    EXPECT_EQ(config->orderCellSpacing, 6); // the default title: Round(38 / 6)

    TConfig withoutFile;
    withoutFile.LoadFromFile(env.folder.FilePath(QStringLiteral("missing.ini")));
    EXPECT_FALSE(withoutFile.vorlixAutoUpdate);
    EXPECT_EQ(withoutFile.Weekend, DaySet({6, 7}));
    // The name is taken over although nothing was read, so a later save has a target.
    EXPECT_EQ(withoutFile.getFilename(), env.folder.FilePath(QStringLiteral("missing.ini")));
}

TEST_F(ConfigFile, CompanionExportColumnsAreDroppedWhileNotInUse) {
    // Both companion exports get a column, but only the AG one is switched off by its key; the AU
    // one has no such line and keeps its column.
    const std::unique_ptr<TConfig> config = env.Load(FileOf({
        "Version=2.6.0.1",
        "exportAGuseC=0",
        "exportAGCCol=columnProperty:vepAGname",
        "exportAUCCol=columnProperty:vepOrderNr",
    }));
    EXPECT_EQ(config->exportAGC->Count(), 0);
    EXPECT_EQ(config->exportAUC->Count(), 1);

    // Added again after loading to show that the writer, too, leaves out the columns of an export
    // not in use. Its other keys, such as the file name, are still written.
    config->exportAGC->AddFromString(QStringLiteral("columnProperty:vepAGname"));
    const QByteArray written = env.Save(*config);
    EXPECT_FALSE(written.contains("exportAGCCol="));
    EXPECT_TRUE(HasLine(written, "exportAGCfilename=AGOUT"));
}

TEST_F(ConfigFile, OlderKeysAreReadAndReplacedByTheirCurrentKeys) {
    // The last of these keys has the opposite sense of its successor: a 0 here becomes true in
    // Std30TLUseShiftsInsteadOfWorkingDays.
    const std::unique_ptr<TConfig> config = env.Load(FileOf({
        "Version=2.6.0.1",
        "navisionDaysCalendarEntry=42",
        "simArrangeUseLatestStampTime=1",
        "simTLpauseWeekend=0",
    }));
    EXPECT_EQ(config->navisionSQL->pastDays, 42);
    EXPECT_EQ(config->simArrangeStart, TviewerSimArrangeStart::vsasLatestStampTime);
    EXPECT_TRUE(config->Std30TLUseShiftsInsteadOfWorkingDays);

    const QByteArray written = env.Save(*config);
    EXPECT_TRUE(HasLine(written, "navisionPastDays=42"));
    EXPECT_FALSE(written.contains("navisionDaysCalendarEntry"));
    EXPECT_FALSE(written.contains("simTLpauseWeekend"));
}

TEST_F(ConfigFile, AByteOrderMarkAndAnyLineEndsAreAccepted) {
    // The last line stays without an end in all three forms, and a lone CR has to separate lines
    // as well.
    for (const QByteArray& lineEnd : {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r")}) {
        const std::unique_ptr<TConfig> config =
            env.Load("\xEF\xBB\xBFVersion=2.6.0.1" + lineEnd + "Zoom=4" + lineEnd + "AGHeight=9");
        // If the byte order mark hid the version line, the file would count as one without a
        // version and its zoom would be migrated from 4 to 5.
        EXPECT_EQ(config->Zoom, 4) << "no migration: the version line was read";
        EXPECT_EQ(config->AGHeight, 9);
    }
}

TEST_F(ConfigFile, AValueThatDoesNotConvertOrLiesOutsideItsRangeIsReportedAndTheRestIsRead) {
    // Two keys fail to convert in different ways, an empty number and an unknown colour, and
    // others are numbers outside their range. AGHeight in the middle is valid and shows that
    // reading goes on. MemLogMax fails twice, so it gives two alerts.
    const std::unique_ptr<TConfig> config = env.Load(FileOf({
        "Version=2.6.0.1",
        "MemLogMax=",
        "viewColor=9",
        "Zoom=256",
        "WeekendColor=clNoColour",
        "AGHeight=20",
        "MemLogMax=-5", // the warning list would drop entries it does not have
        "AGSubbarHeight=0",
        "simShortEndDays=-3",
        "calendarOffset=1e300",
    }));
    EXPECT_EQ(config->MemLogMax, 1000);
    EXPECT_EQ(config->ViewColor, TViewColor::vcCustomers);
    EXPECT_EQ(config->Zoom, 12);
    EXPECT_EQ(config->WeekendColor, 0x00C0C0C0);
    EXPECT_EQ(config->AGHeight, 20);
    EXPECT_EQ(config->AGSubbarHeight, 5);
    // Here the default is 5 seconds, held as a fraction of a day; the range, however, is checked
    // on the seconds as they stand in the file.
    EXPECT_DOUBLE_EQ(config->simShortEndDays, 5 * OneSecond);
    EXPECT_EQ(config->calendarOffset, 0);

    // Each on standard error and as a failure line of the log, which a run without window
    // and a log without warnings still show.
    const QStringList& alerts = env.alerts.lines;
    ASSERT_EQ(alerts.size(), 8);
    EXPECT_TRUE(alerts[0].contains(QStringLiteral("Zeile 2, Schlüssel MemLogMax")));
    EXPECT_TRUE(alerts[3].contains(QStringLiteral("WeekendColor")));
    EXPECT_TRUE(alerts[4].contains(QStringLiteral("Zeile 7, Schlüssel MemLogMax: Der Wert -5 "
                                                  "liegt nicht zwischen 0 und 10000000; es gilt "
                                                  "der Standardwert 1000.")))
        << alerts[4].toStdString();
    EXPECT_TRUE(alerts[6].contains(QStringLiteral("simShortEndDays: Der Wert -3")));

    // Saving writes the defaults that replaced the bad values, so the faults do not come back at
    // the next start.
    const QByteArray written = env.Save(*config);
    EXPECT_TRUE(HasLine(written, "MemLogMax=1000"));
    EXPECT_TRUE(HasLine(written, "AGHeight=20"));
    env.Load(written);
    EXPECT_EQ(alerts.size(), 8) << "the saved file reads without alerts";
}

TEST_F(ConfigFile, EveryNumericKeyHasARangeThatHoldsItsDefault) {
    const TConfig config;
    int numericKeys = 0;
    for (const TConfigKey& key : ConfigKeys()) {
        const TConfigRange* range = FindConfigRange(key.key);
        // Works in both directions: a numeric key needs a range, and a key that is not numeric
        // must have none. A new numeric key therefore fails here until its range is added.
        EXPECT_EQ(range != nullptr, key.numeric) << key.key.toString().toStdString();
        // The check above does not end the test, so a missing range has to be skipped before it is
        // used.
        if (!range || !key.numeric)
            continue;
        ++numericKeys;
        // The default goes through the key's own writer, because ranges apply to the number in the
        // file. A default of 5 seconds is tested as 5, not as the tiny fraction of a day held in
        // memory.
        EXPECT_TRUE(range->Contains(TextToFloat(key.write(config))))
            << key.key.toString().toStdString();
    }
    // Catches leftovers the loop cannot see: a range whose key was renamed or removed makes the
    // table longer than the count.
    EXPECT_EQ(numericKeys, int(ConfigRanges().size())) << "a range names no numeric key";
}

TEST_F(ConfigFile, ADamagedFileIsReadAsFarAsItGoesSaidAndNeverOverwritten) {
    TConfig written;
    written.AGHeight = 33;
    const QByteArray whole = env.Save(written);
    // The cut has to fall inside a line, hence the 3 bytes off the middle; right behind a CR LF
    // only whole lines would remain. The NUL case gives its length, 13, since the text would
    // otherwise end at the NUL: ten characters, the NUL, CR and LF.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"cut in half", whole.left(whole.size() / 2 - 3), "ihre letzte Zeile ist abgeschnitten"},
        {"empty", QByteArray(), "die Datei ist leer"},
        {"binary garbage", "\xff\xd8\xff\xe0\x10JFIF\x89\r\n", "Zeile 1 ist kein UTF-8-Text"},
        {"a stray line", "AGHeight=33\r\nverloren\r\n", "Zeile 2 ist keine Einstellung"},
        {"NUL outside a program line", QByteArray("AGHeight=3\0\r\n", 13),
         "Zeile 1 enthält Binärdaten"},
    };
    for (const auto& [name, bytes, reason] : cases) {
        // Each case counts its own alerts, so those of the case before must go.
        env.alerts.lines.clear();
        const std::unique_ptr<TConfig> config = env.Load(bytes);
        ASSERT_EQ(env.alerts.lines.size(), 1) << name;
        EXPECT_TRUE(env.alerts.lines[0].contains(QStringLiteral("konnte nicht vollständig "
                                                                "gelesen werden: ") +
                                                 QString::fromUtf8(reason)))
            << name << ": " << env.alerts.lines[0].toStdString();
        // A file that was not read completely must not be replaced by settings that lack its
        // unread part; saving under the loaded name throws and the bytes stay as they were.
        EXPECT_THROW(config->SaveToFile(), EFileError) << name;
        EXPECT_EQ(env.folder.ReadFile(QStringLiteral("vorlix_viewer.ini")), bytes) << name;
    }
    // Relies on AGHeight standing in the first half of the file.
    const std::unique_ptr<TConfig> cut = env.Load(whole.left(whole.size() / 2));
    EXPECT_EQ(cut->AGHeight, 33) << "the lines before the cut are read";

    // Saved under another name, the settings are written as usual.
    cut->SaveToFileAs(env.folder.FilePath(QStringLiteral("repariert.ini")));
    EXPECT_FALSE(env.folder.ReadFile(QStringLiteral("repariert.ini")).isEmpty());
}

// What the load checks of the file, how its text ends among the rest, it checks in what it
// read: a second look by name might find a named pipe renamed over the file meanwhile, which
// would hold the start for good.
TEST_F(ConfigFile, TheSettingsFileIsOpenedOnce) {
    TConfig written;
    const QByteArray whole = env.Save(written);
    // The second text lacks its final LF, so both outcomes of the check on the file's end are
    // covered.
    for (const QByteArray& bytes : {whole, whole.left(whole.size() - 1)}) {
        env.folder.WriteFile(QStringLiteral("vorlix_viewer.ini"), bytes);
        // Created after the file is written, so that the test's own access is not part of the
        // count.
        FileOpenCount opens(env.folder.Path());
        TConfig config;
        config.LoadFromFile(env.SettingsFile());
        EXPECT_EQ(opens.Opens().value(QStringLiteral("vorlix_viewer.ini")), 1) << bytes.size();
    }
}

// --- Migrations -----------------------------------------------------------------------------

TEST_F(ConfigFile, MigrationsApplyToFilesOfTheirVersionOrOlder) {
    const struct {
        const char* version; // nullptr: no version line
        int zoom;
        int expectedZoom;
        bool expectedUseMandantIni;
        bool expectedUseWS;
    } cases[] = {
        {nullptr, 4, 5, false, true}, // 4 + 1, then 5 is not above 5
        {nullptr, 5, 7, false, true},
        {nullptr, 6, 9, false, true},
        {"2.5.0.6", 6, 7, false, true},
        {"2.5.1", 6, 7, false, false}, // 2.5.1.0: newer than 2.5.0.6, older than 2.5.1.3
        {"2.5.1.24", 6, 6, false, false},
        {"2.6.0.1", 6, 6, true, false},
    };
    for (const auto& [version, zoom, expectedZoom, expectedUseMandantIni, expectedUseWS] : cases) {
        // The version line is put at the end, behind the values it governs, so migrating line by
        // line while reading would fail here.
        QByteArray file = "Zoom=" + QByteArray::number(zoom) + "\r\nnavisionUseRTC=1\r\n" +
                          "navisionUseWS=0\r\nabasUseMandantIni=1\r\n";
        if (version)
            file += "Version=" + QByteArray(version) + "\r\n";
        const std::unique_ptr<TConfig> config = env.Load(file);
        const char* name = version ? version : "none";
        EXPECT_EQ(config->Zoom, expectedZoom) << name;
        EXPECT_EQ(config->abasUseMandantIni, expectedUseMandantIni) << name;
        EXPECT_EQ(config->navisionUseWS, expectedUseWS) << name;
    }
}

TEST_F(ConfigFile, FilesWithoutVersionShowTheCompareDateInTheOrderTitle) {
    const std::unique_ptr<TConfig> config =
        env.Load(FileOf({"orderTitleElem=property:vepOrderDeliveryDate;width:60"}));
    // Ends the test if the list is not as expected, as the next check reads its first entry.
    ASSERT_EQ(config->orderTitleElems->Count(), 1);
    EXPECT_EQ(config->orderTitleElems->Items(0).columnProperty,
              TviewerExportPropertyOrder::vepOrderCompareDate);
}

// --- Failed writes --------------------------------------------------------------------------

TEST_F(ConfigFile, AFileThatCannotBeCreatedRaisesAndWritesNoSideFile) {
    TConfig config;
    // A first save that succeeds gives the object a file name, which the failed one must not
    // replace.
    config.SaveToFileAs(env.SettingsFile());
    // With a plain file in the place of the folder, no file can be created below it.
    env.folder.WriteFile(QStringLiteral("blocker"), "a file where a folder should be");
    EXPECT_THROW(
        config.SaveToFileAs(env.folder.FilePath(QStringLiteral("blocker/vorlix_viewer.ini"))),
        EFileError);
    EXPECT_EQ(config.getFilename(), env.SettingsFile());
}

TEST_F(ConfigFile, AWriteThatFailsPartWayLeavesThePreviousFile) {
    TConfig config;
    const QByteArray previous = env.Save(config);
    // Makes the new content differ from the old, so that a replaced file would be noticed.
    config.AGHeight = 99;

    // Files may grow to 4 KB only, so the write fails after its first bytes.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // Passing the size limit raises SIGXFSZ, which ends the process by default. Ignored, the
    // signal leaves the write to fail with an error, which is the case to be tested.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard one stays, so the process may raise the limit again
    // without special rights.
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_THROW(config.SaveToFileAs(env.SettingsFile()), EFileError);
    // Limit and signal handler are restored before the checks, so nothing the test program writes
    // later runs into the 4 KB.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(env.folder.ReadFile(QStringLiteral("vorlix_viewer.ini")), previous);
    // The pattern also finds names that continue the settings file's name, so one hit means the
    // file itself and no remnant beside it.
    EXPECT_EQ(QDir(env.folder.Path()).entryList({QStringLiteral("vorlix_viewer.ini*")}).size(), 1)
        << "no temporary file left";
}

// --- Side files -----------------------------------------------------------------------------

TEST_F(ConfigFile, SideFilesAreReadFromTheProgramFolderOrAsNamed) {
    TempFolder elsewhere;
    // Named with its full path in the settings, whereas the IVS file below is found in the
    // program's folder under its default name. The line "*++*" ends a statement and is not part of
    // its text.
    const QString digizeitFile =
        elsewhere.WriteFile(QStringLiteral("digi.qmf"), "SELECT * FROM Buchungen\r\n*++*\r\n");
    env.folder.WriteFile(QStringLiteral("vorlixIVS.qmf"), "SELECT * FROM Sicht\r\n*++*\r\n");
    // The text behind qPrintable lives until the end of this statement, which is long enough
    // because FileOf copies it at once. Keeping the pointer in a variable would leave it dangling.
    const std::unique_ptr<TConfig> config =
        env.Load(FileOf({"Version=2.6.0.1", qPrintable("DigizeitSQLFile=" + digizeitFile)}));
    EXPECT_EQ(config->IVSSQL->BDEview.Text(), QStringLiteral("SELECT * FROM Sicht"));
    EXPECT_EQ(config->DigiZeitSQL->BDEquery.Text(), QStringLiteral("SELECT * FROM Buchungen"));
    EXPECT_EQ(env.warnings.Count(), 0);
}

// The process's working folder while it lives.
class WorkingFolderScope {
public:
    // The old folder is remembered before the change; the members are initialised before the body
    // runs.
    explicit WorkingFolderScope(const QString& folder) : previous_(QDir::currentPath()) {
        QDir::setCurrent(folder);
    }
    ~WorkingFolderScope() { QDir::setCurrent(previous_); }
    // A copy would set the working folder back a second time, at a moment nobody expects.
    WorkingFolderScope(const WorkingFolderScope&) = delete;
    WorkingFolderScope& operator=(const WorkingFolderScope&) = delete;

private:
    QString previous_;
};

// The NAV and IVS statement sets and the print profiles, named with a folder, are read and
// written as named (a relative name from the working folder); the operating-data statements lie
// below the program's folder whatever their name. Below the program's folder the same names hold
// other statements, which must not be read.
TEST_F(ConfigFile, StatementAndPrintProfileFilesNamedWithAFolderAreTakenAsNamed) {
    TempFolder working;
    // Declared after `working`, so it is destroyed first and the process leaves the temporary
    // folder before that object goes.
    const WorkingFolderScope workingFolder(working.Path());
    for (const TempFolder* folder : {&working, &env.folder})
        ASSERT_TRUE(QDir(folder->Path()).mkpath(QStringLiteral("conf")));
    // Fills one folder with the three sets under the same relative names, all holding the given
    // statement. The statement's text later tells from which of the two folders a set was read.
    const auto writeSets = [](const TempFolder& folder, const QString& statement) {
        TviewerNavisionSQLs nav;
        nav.Init();
        nav.AG.SetLines({statement});
        nav.SaveToFile(folder.FilePath(QStringLiteral("conf/nav.qmf")));
        TviewerIVSERPSQLs erp;
        erp.Init();
        erp.AG.SetLines({statement});
        erp.SaveToFile(folder.FilePath(QStringLiteral("conf/erp.qmf")));
        TviewerIVSSQLs ivs;
        ivs.Init();
        ivs.BDEview.SetLines({statement});
        ivs.SaveToFile(folder.FilePath(QStringLiteral("conf/ivs.qmf")));
    };
    writeSets(working, QStringLiteral("SELECT 'wie benannt'"));
    writeSets(env.folder, QStringLiteral("SELECT 'Programmordner'"));

    // The first name has a backslash between folder and file and must be taken as a path all the
    // same.
    std::unique_ptr<TConfig> config = env.Load(
        FileOf({"Version=2.6.0.1", "navisionSQLFile=conf\\nav.qmf", "erpivsSQLFile=conf/erp.qmf",
                "IVSSQLFile=conf/ivs.qmf", "printProfilesFilename=conf/druck.qmf"}));
    EXPECT_EQ(config->navisionSQL->AG.Text(), "SELECT 'wie benannt'");
    EXPECT_EQ(config->ERPIVSSQL->AG.Text(), "SELECT 'wie benannt'");
    // The operating-data set is the exception: the same kind of name leads below the program's
    // folder, although the working folder has such a file as well.
    EXPECT_EQ(config->IVSSQL->BDEview.Text(), "SELECT 'Programmordner'");

    env.Save(*config);
    // The profile file did not exist before, so its place shows how the name was resolved for
    // writing.
    EXPECT_TRUE(QFile::exists(working.FilePath(QStringLiteral("conf/druck.qmf"))));
    EXPECT_FALSE(QFile::exists(env.folder.FilePath(QStringLiteral("conf/druck.qmf"))));
}

// An unattended load must not run other statements than the configured ones without a word: a
// side file that is refused (a pipe, a device, a folder or a file far too large in its place, or
// a link to a file elsewhere, which whoever may write the program's folder can plant) gives its
// defaults and one line naming it on standard error and in the log, whatever the log switches
// say.
TEST(ConfigSideFiles, ARefusedSideFileGivesItsDefaultsAndOneAlertLineNamingIt) {
    using Plant = std::function<void(const TempFolder&, const QString&)>;
    const Plant pipe = [](const TempFolder& folder, const QString& name) {
        folder.MakeEndlessInput(name, TEndlessInput::pipe);
    };
    const Plant device = [](const TempFolder& folder, const QString& name) {
        folder.MakeEndlessInput(name, TEndlessInput::zeroDevice);
    };
    const Plant directory = [](const TempFolder& folder, const QString& name) {
        // A failed assertion leaves the lambda, not the test; the test would then go on and fail
        // at its count of alerts.
        ASSERT_TRUE(QDir(folder.Path()).mkdir(name));
    };
    const Plant oversized = [](const TempFolder& folder, const QString& name) {
        QFile file(folder.WriteFile(name, "SELECT 1\r\n"));
        // One byte above the limit is the smallest size that must be refused.
        ASSERT_TRUE(file.resize(sideFileMaxBytes + 1)); // sparse: no disk space taken
    };
    // The link plant holds a reference to this folder, and the links point into it, so it has to
    // live as long as the loads below.
    const TempFolder elsewhere;
    const Plant link = [&elsewhere](const TempFolder& folder, const QString& name) {
        // The target is an ordinary, readable file, so a refusal can only come from the link
        // itself.
        folder.MakeLink(name, elsewhere.WriteFile(name, "SELECT 'anderswo'\r\n"));
    };
    // In the order in which the load reads them: the alerts are compared with this list by index.
    const char* const names[] = {"vorlixSQL.qmf",      "vorlixERPIVS.qmf",        "vorlixIVS.qmf",
                                 "vorlixDigizeit.qmf", "vorlixPrintProfiles.qmf", "edpquery.qmf",
                                 "abassqlquery.qmf"};
    // Matched to the names by position, so the list needs an entry per name: the pipe takes the
    // place of vorlixSQL.qmf, the oversized file that of vorlixDigizeit.qmf.
    const std::vector<const Plant*> mixed = {&pipe, &device,    &directory, &oversized,
                                             &pipe, &directory, &device};
    const std::vector<const Plant*> links(std::size(names), &link);
    for (const auto* plants : {&mixed, &links}) {
        // A new folder per round, so that the second starts without the obstacles, alerts and log
        // lines of the first.
        ConfigFolder env;
        for (std::size_t index = 0; index < std::size(names); ++index)
            (*(*plants)[index])(env.folder, QString::fromLatin1(names[index]));
        const TConfig fresh;
        const std::unique_ptr<TConfig> config = env.Load(FileOf({"Version=2.6.0.1"}));

        // The statements equal those of settings that never loaded a file, which shows that the
        // defaults apply.
        EXPECT_EQ(config->IVSSQL->BDEview.Lines(), fresh.IVSSQL->BDEview.Lines());
        // Must hold before the loop, which reads an alert for each name.
        ASSERT_EQ(env.alerts.lines.size(), std::size(names));
        for (std::size_t index = 0; index < std::size(names); ++index) {
            const QString& line = env.alerts.lines[static_cast<qsizetype>(index)];
            EXPECT_TRUE(line.contains(env.folder.FilePath(QString::fromLatin1(names[index]))))
                << line.toStdString();
            EXPECT_TRUE(line.contains(QStringLiteral("es gelten ihre Standardeinstellungen")));
            // One alert has to stay one line, since both standard error and the log are read line
            // by line.
            EXPECT_FALSE(line.contains(u'\n') || line.contains(u'\r')) << line.toStdString();
        }
        const QByteArray messageLog = env.folder.ReadFile(QStringLiteral("message.log"));
        for (const QByteArray& line : messageLog.split('\n')) {
            if (line.contains("Standardeinstellungen")) {
                // The mark at the start has to be on the very line with the message; a message
                // broken over two lines would fail here.
                EXPECT_TRUE(line.startsWith("! [")) << "one line each: " << line.toStdString();
            }
        }
        // Exactly one entry per refused file, neither missing nor repeated.
        EXPECT_EQ(messageLog.count("es gelten ihre Standardeinstellungen"),
                  qsizetype(std::size(names)));
    }
}

TEST_F(ConfigFile, SavingWritesTheSideFilesOfTheActiveConnections) {
    // The two settings act independently: the operating-data type decides on the IVS and Digizeit
    // files, the abas import format on the EDP and SQL files. The text type and the file format
    // need none of them.
    const struct {
        TviewerBDEtype bde;
        TviewerAbasImportFormat abasImport;
        bool ivs;
        bool digizeit;
        bool edp;
        bool sql;
    } cases[] = {
        {TviewerBDEtype::bdeNone, TviewerAbasImportFormat::vaiFile, false, false, false, false},
        {TviewerBDEtype::bdeText, TviewerAbasImportFormat::vaiEDP, false, false, true, false},
        {TviewerBDEtype::bdeIVS, TviewerAbasImportFormat::vaiPostgreSQL, true, false, false, true},
        {TviewerBDEtype::bdeDigizeit, TviewerAbasImportFormat::vaiFile, false, true, false, false},
    };
    const auto exists = [&](const char* name) {
        return QFile::exists(env.folder.FilePath(QString::fromLatin1(name)));
    };
    for (const auto& [bde, abasImport, ivs, digizeit, edp, sql] : cases) {
        // Files left by the case before would look as if this one had written them.
        for (const char* name : {"vorlixIVS.qmf", "vorlixDigizeit.qmf", "edpquery.qmf",
                                 "abassqlquery.qmf", "vorlixPrintProfiles.qmf"})
            QFile::remove(env.folder.FilePath(QString::fromLatin1(name)));
        TConfig config;
        config.BDEtype = bde;
        config.abasImportFormat = abasImport;
        env.Save(config);
        EXPECT_EQ(exists("vorlixIVS.qmf"), ivs);
        EXPECT_EQ(exists("vorlixDigizeit.qmf"), digizeit);
        EXPECT_EQ(exists("edpquery.qmf"), edp);
        EXPECT_EQ(exists("abassqlquery.qmf"), sql);
        // The print profiles belong to no connection and are written in each of these cases.
        EXPECT_TRUE(exists("vorlixPrintProfiles.qmf"));
    }
}

TEST_F(ConfigFile, ASideFileThatCannotBeWrittenIsShownAndTheOthersAreStillWritten) {
    // A folder under the file's name makes writing it fail while the program's folder itself stays
    // writable.
    QDir(env.folder.Path()).mkdir(QStringLiteral("vorlixPrintProfiles.qmf"));
    ScriptedDialogs dialogs;
    // The answer has to be ready before the save, because the message appears while saving.
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    TConfig config;
    env.Save(config);
    // One message for one failed file; the checks below need this entry.
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_TRUE(dialogs.Questions()[0].text.startsWith(
        QStringLiteral("Die Druckprofile konnten nicht gespeichert werden.\n\nFehlermeldung:\n")));
    EXPECT_EQ(dialogs.Questions()[0].type, TMsgDlgType::mtError);
    // The failure of one side file does not end the save.
    EXPECT_TRUE(QFile::exists(env.folder.FilePath(QStringLiteral("edpquery.qmf"))));
    // The settings file itself was written, so its name is kept despite the message.
    EXPECT_EQ(config.getFilename(), env.SettingsFile());
}

} // namespace
