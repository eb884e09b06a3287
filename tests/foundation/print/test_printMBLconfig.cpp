/*
 * Checks how print layouts and their columns turn into text and back, how a list of them is saved
 * to and loaded from a profile file, and how the profiles appear in a combo box. Many tests fill a
 * layout from column texts or through FillTwoProfiles, write it, read it into a second object and
 * compare. The fixture's warning list tells input that is ignored with a warning from input that
 * raises. The same column texts are the values of the Column lines in the file, so a change to
 * their format affects both groups of tests.
 */
#include "foundation/exceptions.h"
#include "foundation/log/log.h"
#include "foundation/print/printMBLconfig.h"
#include "support/tempFolder.h"
#include "support/warningCapture.h"

#include <gtest/gtest.h>

namespace {

// Fresh highest user indexes, and the warnings of the test in a list of its own.
class PrintMBL : public testing::Test {
protected:
    // The maxima are global and rise when a column with a userIndex is read, so they are reset on
    // both sides: earlier tests cannot influence this one, and its values do not leak into later
    // ones.
    void SetUp() override { ResetMaxUserIndexes(); }
    void TearDown() override { ResetMaxUserIndexes(); }

    WarningCapture capture;
    // Refers into capture, so capture must stay declared first: members are initialised in
    // declaration order.
    TviewerMemLogList& warnings = capture.list;
};

// Comparing two of these lists covers number, order and written settings of the columns, but not
// fields the text leaves out, such as booleanMode.
QStringList LayoutTexts(const TviewerPrintMBL& layout) {
    QStringList texts;
    for (int i = 0; i < layout.Count(); ++i)
        texts.append(layout.WriteToString(i));
    return texts;
}

void AddColumns(TviewerPrintMBL& layout, std::initializer_list<const char*> texts) {
    for (const char* text : texts)
        layout.AddFromString(QString::fromUtf8(text));
}

// Two profiles over every field the file carries: colours by name and as hex, three fonts,
// both orientations, columns of all three kinds with and without own font, names and texts
// beyond ASCII, and a headline with "=".
void FillTwoProfiles(TviewerPrintMBLlist& list) {
    TviewerPrintMBL& first = list.Add(std::make_unique<TviewerPrintMBL>());
    first.profileName = QStringLiteral("Fräsen Schicht 1");
    first.headlineFormat = QStringLiteral("%d Belegung %rname = Maschine");
    first.ColorColumnHead = clTeal;
    first.ColorLineEven = static_cast<TColor>(0x00123456);
    first.ColorLineUneven = clCream;
    // The style flags become four digits in the file: underline alone is written as 0010,
    // strikeout alone, as in FontLines below, as 0001.
    first.FontHeadline = {.name = QStringLiteral("Liberation Sans"),
                          .size = 18,
                          .underline = true,
                          .color = static_cast<TColor>(0x00ABCDEF)};
    first.FontColumnHead = {.name = QStringLiteral("Courier New"), .size = 9, .color = clRed};
    first.FontLines = {.name = QStringLiteral("Arial"), .size = 7, .strikeout = true};
    first.repeatTableHead = false;
    first.orientation = TPrinterOrientation::poPortrait;
    first.printColumnPos = 0;
    first.printColumnComment = 45;
    first.printColumnDone = 12;
    // Adds the six standard columns at indexes 0 to 5, which puts the resource column below at
    // index 6, where a later test looks for it. The settings assigned above must survive this
    // call, since the file test expects them in the output.
    first.SetDefault();
    auto resource = std::make_unique<TviewerPrintColumnRes>();
    resource->columnProperty = TviewerExportPropertyResource::vepResUserDefined;
    resource->userDefinedIndex = 2;
    resource->headLine = QStringLiteral("Größe");
    // 0.1 has no exact binary form, so the round trip compares equal only if the width is written
    // with enough digits to read back the same double.
    resource->settings.width = 0.1;
    resource->settings.alignmentHoriz = TAlignment::taRightJustify;
    resource->settings.alignmentVert = TVerticalAlignment::taAlignBottom;
    resource->settings.wordWrap = false;
    resource->settings.ownFont =
        TFontSpec{.name = QStringLiteral("Tahoma"), .size = 8, .bold = true, .color = clNavy};
    first.Add(std::move(resource));

    TviewerPrintMBL& second = list.Add(std::make_unique<TviewerPrintMBL>());
    second.profileName = QStringLiteral("Aufträge");
    AddColumns(second, {"columnProperty*vepOrderDelay;durationMode*vedmHour;width*1.25",
                        "columnProperty*vepAGte;timeMode*vetmDateOnly;ownFont*Arial,10,0100,"
                        "$00F0E0D0"});
}

} // namespace

// --- Column texts ---------------------------------------------------------------------------

TEST_F(PrintMBL, DefaultColumnsAndTheirText) {
    TviewerPrintMBL layout;
    layout.SetDefault();
    const QString rest =
        QStringLiteral(";userIndex*-1;timeMode*vetmTimestamp;durationMode*vedmDay;alignmentHoriz*2;"
                       "alignmentVert*2;wordWrap*1;width*%1;headline*%2;dateTimeFormat*%3");
    // Builds the expected text from the parts that vary between the standard columns. No ownFont
    // part follows, since a column without a font of its own omits it.
    const auto text = [&](const char* property, const char* width, const char* headline,
                          const char* format = "dd.mm.yy hh:nn") {
        return QStringLiteral("columnProperty*") + QLatin1String(property) +
               rest.arg(QLatin1String(width), QString::fromUtf8(headline),
                        QString::fromUtf8(format));
    };
    EXPECT_EQ(LayoutTexts(layout),
              (QStringList{text("vepAGstartTime", "3", "Anfang", "ddd KW w hh:mm"),
                           text("vepOrderCustomerName", "4", "Kunde"),
                           text("vepOrderNr", "2", "Auftrag"), text("vepOrderAmount", "1", "Stk."),
                           text("vepOrderArticleNr", "2.5", "Artikel-ID"),
                           text("vepAGstopTime", "3", "Ende", "ddd KW w hh:mm")}));
    EXPECT_NE(dynamic_cast<TviewerPrintColumnAG*>(&layout.Items(0)), nullptr);
    EXPECT_NE(dynamic_cast<TviewerPrintColumnOrder*>(&layout.Items(1)), nullptr);
    EXPECT_EQ(layout.Items(4).settings.width, 2.5);
    // booleanMode is not part of the column text, so it has to be checked on the object.
    EXPECT_EQ(layout.Items(1).Definition().booleanMode, TviewerExportBooleanMode::vebmYesNo);
}

TEST_F(PrintMBL, ColumnsRoundTripThroughTheirText) {
    TviewerPrintMBLlist list;
    FillTwoProfiles(list);
    for (const TviewerPrintMBL* layout : {&list.Items(0), &list.Items(1)}) {
        // The copy must write the same texts it was read from. A field dropped by the writer would
        // pass unnoticed here, hence the field by field check of one column below.
        TviewerPrintMBL copy;
        for (const QString& text : LayoutTexts(*layout))
            copy.AddFromString(text);
        EXPECT_EQ(LayoutTexts(copy), LayoutTexts(*layout));
    }

    TviewerPrintMBL copy;
    copy.AddFromString(list.Items(0).WriteToString(6));
    const auto& resource = dynamic_cast<const TviewerPrintColumnRes&>(copy.Items(0));
    EXPECT_EQ(resource.columnProperty, TviewerExportPropertyResource::vepResUserDefined);
    EXPECT_EQ(resource.userDefinedIndex, 2);
    EXPECT_EQ(resource.headLine, "Größe");
    EXPECT_EQ(resource.settings.width, 0.1);
    EXPECT_EQ(resource.settings.alignmentHoriz, TAlignment::taRightJustify);
    EXPECT_EQ(resource.settings.alignmentVert, TVerticalAlignment::taAlignBottom);
    EXPECT_FALSE(resource.settings.wordWrap);
    EXPECT_EQ(resource.settings.ownFont, list.Items(0).Items(6).settings.ownFont);
    EXPECT_EQ(warnings.Count(), 0);
}

TEST_F(PrintMBL, AddFromStringChoosesTheClassByPrefix) {
    struct TCase {
        const char* text;
        std::optional<TviewerPropType> kind; // none: nothing added
        int warnings;
    };
    // Spaces around keys and values are trimmed, columnProperty may stand anywhere and its value
    // is matched without regard to case. An unknown prefix such as vepXY adds nothing silently,
    // while a known prefix with an unknown property, such as vepResNameX, adds nothing and warns
    // once.
    const TCase cases[] = {
        {"columnProperty*vepResName;width*2", TviewerPropType::ptResource, 0},
        {" headline * Kopf ; columnProperty * vepOrderNr ", TviewerPropType::ptOrder, 0},
        {"columnProperty*VEPagName", TviewerPropType::ptAG, 0},
        {"columnPropertyX*vepAGname", TviewerPropType::ptAG, 0},
        {"columnProperty*vepXYname;width*2", std::nullopt, 0},
        {"columnProperty*", std::nullopt, 0},
        {"width*2;headline*Kopf", std::nullopt, 0},
        {"", std::nullopt, 0},
        {"columnProperty*vepAGnoSuchProperty;width*2", std::nullopt, 1},
        {"columnProperty*vepResNameX", std::nullopt, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.text);
        TviewerPrintMBL layout;
        warnings.Clear();
        layout.AddFromString(QString::fromUtf8(c.text));
        // ASSERT rather than EXPECT, because Items(0) below needs a column to exist.
        ASSERT_EQ(layout.Count(), c.kind ? 1 : 0);
        if (c.kind) {
            EXPECT_EQ(layout.Items(0).Definition().PropType(), *c.kind);
        }
        ASSERT_EQ(warnings.Count(), c.warnings);
        if (c.warnings) {
            EXPECT_EQ(warnings[0].component, TviewerLogComponent::vlcMBL);
        }
    }
}

// Changing one of these defaults changes the meaning of stored column texts that leave the field
// out.
TEST_F(PrintMBL, ResourceColumnWithWidthKeepsEveryOtherDefault) {
    TviewerPrintMBL layout;
    layout.AddFromString(QStringLiteral("columnProperty*vepResName;width*2"));
    ASSERT_EQ(layout.Count(), 1);
    const auto& column = dynamic_cast<const TviewerPrintColumnRes&>(layout.Items(0));
    EXPECT_EQ(column.columnProperty, TviewerExportPropertyResource::vepResName);
    EXPECT_EQ(column.settings.width, 2.0);
    EXPECT_EQ(column.userDefinedIndex, -1);
    EXPECT_EQ(column.timeMode, TviewerExportTimeMode::vetmTimestamp);
    EXPECT_EQ(column.durationMode, TviewerExportDurationMode::vedmDay);
    EXPECT_EQ(column.booleanMode, TviewerExportBooleanMode::vebmYesNo);
    EXPECT_EQ(column.headLine, "");
    EXPECT_EQ(column.settings.alignmentHoriz, TAlignment::taCenter);
    EXPECT_EQ(column.settings.alignmentVert, TVerticalAlignment::taVerticalCenter);
    EXPECT_TRUE(column.settings.wordWrap);
    EXPECT_EQ(column.settings.dateTimeFormat, "dd.mm.yy hh:nn");
    EXPECT_FALSE(column.settings.ownFont);
}

TEST_F(PrintMBL, FieldsAreReadByExactKeyAndUnknownValuesAreIgnored) {
    TviewerPrintMBL layout;
    // In the first text, Width and wordwrap differ in case from the real keys, foo is unknown and
    // headline has no "*", so width stays 4 and the headline empty. In the third, a key is given
    // twice and the last value, 7.5, wins.
    AddColumns(layout, {"columnProperty*vepAGname;Width*9;wordwrap*0;foo*bar;headline",
                        "columnProperty*vepAGname;wordWrap*yes;alignmentHoriz*3;alignmentVert*-1;"
                        "timeMode*vetmNoSuchMode",
                        "columnProperty*vepAGname;width*1;width*7.5;headline*"});
    ASSERT_EQ(layout.Count(), 3);
    EXPECT_EQ(layout.Items(0).settings.width, 4.0);
    EXPECT_TRUE(layout.Items(0).settings.wordWrap);
    EXPECT_EQ(layout.Items(0).Definition().headLine, "");

    // "yes" counts as false and so overrides the default of true, whereas the out-of-range
    // alignments 3 and -1 and the unknown time mode leave their defaults in place.
    EXPECT_FALSE(layout.Items(1).settings.wordWrap);
    EXPECT_EQ(layout.Items(1).settings.alignmentHoriz, TAlignment::taCenter);
    EXPECT_EQ(layout.Items(1).settings.alignmentVert, TVerticalAlignment::taVerticalCenter);
    EXPECT_EQ(layout.Items(1).Definition().timeMode, TviewerExportTimeMode::vetmTimestamp);
    // One for each of the two alignments and one for the time mode; the unknown keys and "yes"
    // pass silently.
    EXPECT_EQ(warnings.Count(), 3);

    EXPECT_EQ(layout.Items(2).settings.width, 7.5);
}

TEST_F(PrintMBL, UserIndexRaisesTheMaximumOfItsKind) {
    TviewerPrintMBL layout;
    // Each kind has its own maximum. For AG the indexes 3 and then 1 leave 3, since a lower index
    // does not pull it down; the order column's -1 leaves the reset value.
    AddColumns(layout, {"columnProperty*vepAGuserDefined;userIndex*3",
                        "columnProperty*vepResUserDefined;userIndex*5",
                        "columnProperty*vepAGuserDefined;userIndex*1",
                        "columnProperty*vepOrderNr;userIndex*-1"});
    EXPECT_EQ(maxUserIndexAG.Value(), 3);
    EXPECT_EQ(maxUserIndexRes.Value(), 5);
    EXPECT_EQ(maxUserIndexOrder.Value(), -1);
    EXPECT_EQ(layout.Items(1).Definition().userDefinedIndex, 5);
}

// Text that is not a number raises, while a number out of range only warns. "1,5" fails because
// the decimal separator is a point, and "2x" because the whole value must convert.
TEST_F(PrintMBL, ValuesThatDoNotConvertRaiseAndAddNothing) {
    for (const char* text :
         {"columnProperty*vepAGname;width*abc", "columnProperty*vepAGname;width*1,5",
          "columnProperty*vepAGname;width*nan", "columnProperty*vepAGname;userIndex*2x",
          "columnProperty*vepAGname;alignmentVert*mitte",
          "columnProperty*vepAGname;ownFont*Arial"}) {
        SCOPED_TRACE(text);
        TviewerPrintMBL layout;
        EXPECT_THROW(layout.AddFromString(QString::fromUtf8(text)), EConvertError);
        // The column must be read completely before it enters the layout, so a failure partway
        // through the text leaves no half-filled entry.
        EXPECT_EQ(layout.Count(), 0);
    }
}

// ";" and "*" separate the pairs and their parts, and "," the parts of a font: values holding
// them are written as they are and do not read back.
TEST_F(PrintMBL, SeparatorsInValuesDoNotReadBack) {
    TviewerPrintMBL layout;
    auto column = std::make_unique<TviewerPrintColumnAG>();
    column->headLine = QStringLiteral("Anfang; geplant");
    column->settings.dateTimeFormat = QStringLiteral("dd.mm*yy");
    layout.Add(std::move(column));
    auto fontColumn = std::make_unique<TviewerPrintColumnAG>();
    fontColumn->settings.ownFont = TFontSpec{.name = QStringLiteral("Font,Narrow")};
    layout.Add(std::move(fontColumn));

    TviewerPrintMBL copy;
    // Splitting at ";" gives "headline*Anfang" and " geplant"; the latter has no "*" and is
    // ignored. "dateTimeFormat*dd.mm*yy" falls into three parts, of which the second is taken as
    // the value.
    copy.AddFromString(layout.WriteToString(0));
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_EQ(copy.Items(0).Definition().headLine, "Anfang");
    EXPECT_EQ(copy.Items(0).settings.dateTimeFormat, "dd.mm");
    // The comma in the name gives the font five parts instead of four, which raises.
    EXPECT_THROW(copy.AddFromString(layout.WriteToString(1)), EConvertError);
}

// --- Profile file ---------------------------------------------------------------------------

TEST_F(PrintMBL, ProfileFileRoundTripsByteForByte) {
    TempFolder folder;
    const QString path = folder.FilePath(QStringLiteral("vorlixPrintProfiles.qmf"));
    TviewerPrintMBLlist list;
    FillTwoProfiles(list);
    list.SaveToFile(path);
    const QByteArray written = folder.ReadFile(QStringLiteral("vorlixPrintProfiles.qmf"));

    // 8-bit code page, CR LF, one section per profile.
    EXPECT_TRUE(written.startsWith("*++*Fr\xE4sen Schicht 1\r\n"
                                   "headlineFormat=%d Belegung %rname = Maschine\r\n"
                                   "ColorColumnHead=clTeal\r\n"
                                   "ColorLineEven=$00123456\r\n"
                                   "ColorLineUneven=clCream\r\n"
                                   "FontHeadline=Liberation Sans,18,0010,$00ABCDEF\r\n"
                                   "FontColumnHead=Courier New,9,0000,clRed\r\n"
                                   "FontLines=Arial,7,0001,clWindowText\r\n"
                                   "repeatTableHead=0\r\n"
                                   "Orientation=0\r\n"
                                   "ColPos=0\r\n"
                                   "ColComment=45\r\n"
                                   "ColDone=12\r\n"
                                   "Column=columnProperty*vepAGstartTime;"));
    // FillTwoProfiles sets neither headline format nor colours on the second profile, so these are
    // defaults: the writer puts them out too instead of skipping them.
    EXPECT_TRUE(written.contains("\r\n*++*Auftr\xE4ge\r\nheadlineFormat=%dt Maschinenbelegung "
                                 "%rname\r\nColorColumnHead=clNavy\r\nColorLineEven=clSilver\r\n"));
    EXPECT_TRUE(written.endsWith(";ownFont*Arial,10,0100,$00F0E0D0\r\n"));

    TviewerPrintMBLlist loaded;
    loaded.LoadFromFile(path);
    ASSERT_EQ(loaded.Count(), 2);
    const TviewerPrintMBL& first = loaded.Items(0);
    EXPECT_EQ(first.owner, &loaded);
    EXPECT_EQ(first.profileName, "Fräsen Schicht 1");
    EXPECT_EQ(first.headlineFormat, "%d Belegung %rname = Maschine");
    EXPECT_EQ(first.ColorLineEven, static_cast<TColor>(0x00123456));
    EXPECT_EQ(first.FontHeadline, list.Items(0).FontHeadline);
    EXPECT_EQ(first.orientation, TPrinterOrientation::poPortrait);
    EXPECT_FALSE(first.repeatTableHead);
    EXPECT_EQ(first.printColumnPos, 0);
    EXPECT_EQ(LayoutTexts(first), LayoutTexts(list.Items(0)));
    // Landscape is the default, which the second profile keeps; the first needs its Orientation=0
    // line to come back as portrait.
    EXPECT_EQ(loaded.Items(1).orientation, TPrinterOrientation::poLandscape);
    EXPECT_EQ(LayoutTexts(loaded.Items(1)), LayoutTexts(list.Items(1)));

    const QString again = folder.FilePath(QStringLiteral("again.qmf"));
    // Saving what was loaded must give the same bytes, which also covers the fields not compared
    // one by one above.
    loaded.SaveToFile(again);
    EXPECT_EQ(folder.ReadFile(QStringLiteral("again.qmf")), written);
}

TEST_F(PrintMBL, ProfileFileReaderRules) {
    TempFolder folder;
    // Lines end with LF, a lone CR or CR LF here, and each form must be accepted. After a "*++*"
    // line the settings go to that profile until the next such line.
    const QString path = folder.WriteFile(QStringLiteral("profiles.qmf"),
                                          "ColPos=99\n"        // before the first profile: ignored
                                          "*++*\n"             // a profile without name
                                          "  ColPos =  20  \n" // trimmed
                                          "colpos=30\n"        // keys are exact
                                          "Unknown=1\n"        // ignored
                                          "headlineFormat=a=b = c\n" // cut at the first "=" only
                                          "repeatTableHead=true\n"   // only "1" is true
                                          "Orientation=2\r" // out of range: ignored with a warning
                                          "*++* Zweites \r\n" // the rest of the line is the name
                                          "Column=columnProperty*vepResNo;headline*x=y\n"
                                          "Column=columnProperty*vepXYname\n"); // adds nothing
    TviewerPrintMBLlist list;
    list.LoadFromFile(path);
    ASSERT_EQ(list.Count(), 2);
    const TviewerPrintMBL& first = list.Items(0);
    EXPECT_EQ(first.profileName, "");
    EXPECT_EQ(first.printColumnPos, 20);
    EXPECT_EQ(first.headlineFormat, "a=b = c");
    EXPECT_FALSE(first.repeatTableHead);
    EXPECT_EQ(first.orientation, TPrinterOrientation::poLandscape);
    EXPECT_EQ(first.ColorColumnHead, clNavy);
    // From Orientation=2 alone: unknown keys, the line before the first profile and the column
    // with the prefix vepXY are dropped without one.
    EXPECT_EQ(warnings.Count(), 1);

    const TviewerPrintMBL& second = list.Items(1);
    EXPECT_EQ(second.profileName, " Zweites ");
    ASSERT_EQ(second.Count(), 1);
    EXPECT_EQ(second.Items(0).Definition().headLine, "x=y");
}

TEST_F(PrintMBL, ProfileFileWithByteOrderMarkIsReadInItsEncoding) {
    TempFolder folder;
    // EF BB BF is the UTF-8 byte order mark; a file without one is read in the 8-bit code page.
    // The literal is split before "e" because the hex escape would otherwise take that letter in
    // as another digit.
    const QString path =
        folder.WriteFile(QStringLiteral("utf8.qmf"), "\xEF\xBB\xBF*++*Gr\xC3\xB6\xC3\x9F"
                                                     "e\r\n");
    TviewerPrintMBLlist list;
    list.LoadFromFile(path);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0).profileName, "Größe");

    // C3 starts a two-byte UTF-8 sequence that CR cannot continue, so decoding fails.
    const QString broken =
        folder.WriteFile(QStringLiteral("broken.qmf"), "\xEF\xBB\xBF*++*Gr\xC3\r\n");
    EXPECT_THROW(list.LoadFromFile(broken), EFileError);
    // The profile from the first load is gone as well: a failed load leaves the list empty rather
    // than with its old content.
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(PrintMBL, LoadFromFileFailures) {
    TempFolder folder;
    TviewerPrintMBLlist list;
    FillTwoProfiles(list);
    // A missing file is not an error: the load empties the list and returns.
    list.LoadFromFile(folder.FilePath(QStringLiteral("missing.qmf")));
    EXPECT_EQ(list.Count(), 0);

    // A bad font text stops the load; nothing half-read stays in the list.
    FillTwoProfiles(list);
    const QString corrupt =
        folder.WriteFile(QStringLiteral("corrupt.qmf"), "*++*Gut\r\nColPos=5\r\n*++*Schlecht\r\n"
                                                        "FontLines=Arial 10\r\n");
    // A try block instead of EXPECT_THROW, because the message is examined: it has to name the
    // file, the line and the cause.
    try {
        list.LoadFromFile(corrupt);
        ADD_FAILURE() << "no error for a bad font text";
    } catch (const EConvertError& error) {
        EXPECT_TRUE(error.Message().contains(corrupt));
        EXPECT_TRUE(error.Message().contains(QStringLiteral("Zeile 4")));
        EXPECT_TRUE(error.Message().contains(QStringLiteral("invalid font-format")));
    }
    EXPECT_EQ(list.Count(), 0);

    // An unknown colour name, a fraction where an integer is needed and a bad width inside a
    // column text raise the same type of error.
    for (const char* bytes : {"*++*A\nColorLineEven=clNoSuchColour\n", "*++*A\nColDone=1.5\n",
                              "*++*A\nColumn=columnProperty*vepAGname;width*x\n"}) {
        SCOPED_TRACE(bytes);
        EXPECT_THROW(list.LoadFromFile(folder.WriteFile(QStringLiteral("bad.qmf"), bytes)),
                     EConvertError);
    }

    // A folder in place of the file cannot be read.
    EXPECT_THROW(list.LoadFromFile(folder.Path()), EFileError);
}

TEST_F(PrintMBL, SaveToFileRaisesWhenTheFileCannotBeWritten) {
    TempFolder folder;
    TviewerPrintMBLlist list;
    FillTwoProfiles(list);
    EXPECT_THROW(list.SaveToFile(folder.FilePath(QStringLiteral("no/such/folder/p.qmf"))),
                 EFileError);

    TviewerPrintMBLlist empty;
    // A list without profiles is saved without an error and gives no bytes, not even a header.
    empty.SaveToFile(folder.FilePath(QStringLiteral("empty.qmf")));
    EXPECT_EQ(folder.ReadFile(QStringLiteral("empty.qmf")), QByteArray());
}

// --- Profiles by name and combo box entries -------------------------------------------------

TEST_F(PrintMBL, GetProfileByNameFindsTheFirstExactName) {
    TviewerPrintMBLlist list;
    // Names need not be unique: with Fräsen at 0 and 2 the lookup returns 0, so the later one
    // cannot be reached by name.
    for (const char* name : {"Fräsen", "Drehen", "Fräsen"})
        list.Add(std::make_unique<TviewerPrintMBL>()).profileName = QString::fromUtf8(name);
    EXPECT_EQ(list.GetProfileByName(QStringLiteral("Fräsen")), &list.Items(0));
    EXPECT_EQ(list.GetProfileByName(QStringLiteral("Drehen")), &list.Items(1));
    EXPECT_EQ(list.GetProfileByName(QStringLiteral("drehen")), nullptr);
    EXPECT_EQ(list.GetProfileByName(QString()), nullptr);
}

TEST_F(PrintMBL, ProfileNamesToComboboxListsTheBuiltInLayoutsFirst) {
    TviewerPrintMBLlist list;
    TviewerProfileComboItems combo;
    combo.Add(QStringLiteral("alt"), nullptr);
    combo.SetItemIndex(0);
    list.ProfileNamesToCombobox(combo);
    EXPECT_EQ(combo.Texts(), (QStringList{"<Standard-Ressourcenbelegung>", "<Standard-Auftrag>"}));
    // The built-in layouts have no profile object, so Profile alone cannot tell them apart; index
    // or text must.
    EXPECT_EQ(combo.Profile(0), nullptr);
    EXPECT_EQ(combo.Profile(1), nullptr);
    EXPECT_EQ(combo.ItemIndex(), -1);

    FillTwoProfiles(list);
    list.ProfileNamesToCombobox(combo);
    EXPECT_EQ(combo.Texts(), (QStringList{"<Standard-Ressourcenbelegung>", "<Standard-Auftrag>",
                                          "Fräsen Schicht 1", "Aufträge"}));
    // Two built-in entries come first, so list index 1 is at combo index 3. The entries point to
    // profiles the list owns and are valid only as long as those exist.
    EXPECT_EQ(combo.Profile(3), &list.Items(1));

    // Looks the text up exactly, including case, and among the built-in entries too; a name that
    // is not found clears the selection instead of keeping the old one.
    TviewerPrintMBLlist::SetComboIndexForProfilename(combo, QStringLiteral("Aufträge"));
    EXPECT_EQ(combo.ItemIndex(), 3);
    TviewerPrintMBLlist::SetComboIndexForProfilename(combo, QStringLiteral("aufträge"));
    EXPECT_EQ(combo.ItemIndex(), -1);
    TviewerPrintMBLlist::SetComboIndexForProfilename(combo, QStringLiteral("<Standard-Auftrag>"));
    EXPECT_EQ(combo.ItemIndex(), 1);
}

TEST_F(PrintMBL, ComboEntriesFollowTheirProfile) {
    TviewerPrintMBLlist list;
    FillTwoProfiles(list);
    TviewerPrintMBL& first = list.Items(0);
    TviewerPrintMBL& second = list.Items(1);
    TviewerProfileComboItems combo;
    list.ProfileNamesToCombobox(combo);

    // Renaming keeps the selection.
    combo.SetItemIndex(2);
    first.profileName = QStringLiteral("Fräsen");
    // The name has already changed at this point, so the entry has to be found through its profile
    // and not through the old text.
    first.RefreshCombo(combo);
    EXPECT_EQ(combo.Texts()[2], "Fräsen");
    EXPECT_EQ(combo.ItemIndex(), 2);

    // Removing an entry before the selected one keeps the selected entry.
    combo.SetItemIndex(3);
    // Here first is at index 2 and second at 3. Once first is gone, second moves to 2 and the
    // selected index has to move with it.
    first.RemoveFromCombo(combo);
    EXPECT_EQ(combo.ItemIndex(), 2);
    EXPECT_EQ(combo.Profile(2), &second);

    // Removing the selected entry selects entry 0; removing an absent one changes nothing.
    second.RemoveFromCombo(combo);
    EXPECT_EQ(combo.ItemIndex(), 0);
    EXPECT_EQ(combo.Count(), 2);
    second.RemoveFromCombo(combo);
    EXPECT_EQ(combo.Count(), 2);

    // A removed profile can be added again and goes to the end, here index 2 behind the two
    // built-in entries.
    second.AddToCombo(combo);
    EXPECT_EQ(combo.Texts().last(), "Aufträge");
    EXPECT_EQ(combo.IndexOfProfile(&second), 2);
    // Only indexes 0 to 2 exist; one beyond the end means no selection instead of an error.
    combo.SetItemIndex(7);
    EXPECT_EQ(combo.ItemIndex(), -1);
}
