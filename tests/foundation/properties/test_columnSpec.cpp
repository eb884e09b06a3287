/*
 * Checks how lists of display and export columns get their default sets, are written to texts and
 * are filled from texts. The helpers write one text per element with WriteToString and feed texts
 * to AddFromString of a new list, so a round trip can be judged by comparing texts. The class of
 * the list decides which fields are written or read and which element class is made, so the
 * helpers are templates over it. Reading also reaches outside the list: it can raise global
 * highest user indexes and log warnings, so the fixture resets the indexes around a test and
 * captures the warnings.
 */
#include "foundation/exceptions.h"
#include "foundation/log/log.h"
#include "foundation/properties/columnOf.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/text/translate.h"
#include "support/uiLanguageScope.h"
#include "support/warningCapture.h"

#include <gtest/gtest.h>

namespace {

// Gives one text per element in list order, so comparing two results compares count, order and
// written fields. A field that the list class does not write cannot show up as a difference.
QStringList SpecTexts(const TviewerColumnSpecList& list) {
    QStringList texts;
    for (int i = 0; i < list.Count(); ++i)
        texts.append(list.WriteToString(i));
    return texts;
}

// Reads the texts of a list into a new list of the same class.
template <class List> std::unique_ptr<List> ReadBack(const List& list) {
    // The copy has to be of the same class, because another list class would read other fields
    // from the same text.
    auto copy = std::make_unique<List>();
    for (const QString& text : SpecTexts(list))
        copy->AddFromString(text);
    return copy;
}

// Makes one AddFromString call per text. A text may add nothing, so Count() can be smaller than
// the number of texts, and a conversion error passes through to the caller.
template <class List> std::unique_ptr<List> ReadList(std::initializer_list<const char*> texts) {
    auto list = std::make_unique<List>();
    for (const char* text : texts)
        list->AddFromString(QString::fromUtf8(text));
    return list;
}

// The catalogue that a column identifier's prefix names.
TviewerPropType KindOf(const QString& identifier) {
    // The comparison is case-sensitive, and whatever has neither of the two prefixes counts as a
    // resource property. It therefore suits names from PropertyName(), not arbitrary input.
    if (identifier.startsWith(u"vepAG"))
        return TviewerPropType::ptAG;
    return identifier.startsWith(u"vepOrder") ? TviewerPropType::ptOrder
                                              : TviewerPropType::ptResource;
}

template <class List> QStringList PropertyNames(const List& list) {
    QStringList names;
    for (int i = 0; i < list.Count(); ++i)
        names.append(list.Items(i).PropertyName());
    return names;
}

// An element without a headline contributes an empty string. The tests look for it with
// contains(QString()), since Qt treats null and empty strings as equal.
template <class List> QStringList Headlines(const List& list) {
    QStringList headlines;
    for (int i = 0; i < list.Count(); ++i)
        headlines.append(list.Items(i).headLine);
    return headlines;
}

// Every column of a default set is a column of its property's catalogue, renders Booleans as
// its list does, and is read back as written.
template <class List>
void ExpectColumnsOfTheirCatalogue(const List& list, TviewerExportBooleanMode booleanMode) {
    // Without this check an empty default set would pass, as the loop would have nothing to
    // compare. A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_GT(list.Count(), 0);
    for (int i = 0; i < list.Count(); ++i) {
        const TviewerExportColGeneric& column = list.Items(i);
        SCOPED_TRACE(column.PropertyName().toStdString());
        EXPECT_EQ(column.PropType(), KindOf(column.PropertyName()));
        EXPECT_EQ(column.booleanMode, booleanMode);
    }
    // This compares texts, so it says nothing about fields that the list leaves out, such as the
    // width in a file export.
    EXPECT_EQ(SpecTexts(*ReadBack(list)), SpecTexts(list));
}

// Fresh highest user indexes, and the warnings of the test in a list of its own.
class ColumnSpec : public testing::Test {
protected:
    // The highest indexes are global and outlive a test. Without the reset, a userIndex:9 read by
    // one test would break another that expects -1.
    void SetUp() override { ResetMaxUserIndexes(); }
    // Resetting again afterwards leaves nothing behind for tests that do not use this fixture.
    void TearDown() override { ResetMaxUserIndexes(); }

    // Has to stay declared before the reference below, which is bound to its list, because members
    // are initialised in the order of declaration.
    WarningCapture capture;
    TviewerMemLogList& warnings = capture.list;
};

} // namespace

// --- Default sets ---------------------------------------------------------------------------

TEST_F(ColumnSpec, DefaultExportFilesCarryTheirRecordsKeyAndWriteBooleansAsZeroOne) {
    // Pairs each default setter, as a member function pointer, with the identifier of the column
    // that its set must contain.
    const struct {
        void (TviewerFileExport::*setDefault)();
        const char* key;
    } files[] = {
        {&TviewerFileExport::SetDefaultAG, "vepAGoriginalID"},
        {&TviewerFileExport::SetDefaultOrder, "vepOrderOriginalID"},
        {&TviewerFileExport::SetDefaultSalesOrder, "vepOrderOriginalID"},
        {&TviewerFileExport::SetDefaultItems, "vepAGoriginalID"},
    };
    for (const auto& [setDefault, key] : files) {
        SCOPED_TRACE(key);
        // A new object for each setter is needed because defaults are appended to what a list
        // already holds.
        TviewerFileExport file;
        (file.*setDefault)();
        ExpectColumnsOfTheirCatalogue(file, TviewerExportBooleanMode::vebmZeroOne);
        EXPECT_TRUE(PropertyNames(file).contains(QString::fromLatin1(key)));
    }

    // The free-text fields name each value with its headline.
    TviewerFileTextfieldExport operations, orders;
    operations.SetDefaultAG();
    orders.SetDefaultOrder();
    // Two separate lists again, since a second default set in the same object would be added
    // behind the first.
    for (const TviewerFileTextfieldExport* freeText : {&operations, &orders}) {
        ExpectColumnsOfTheirCatalogue(*freeText, TviewerExportBooleanMode::vebmZeroOne);
        EXPECT_FALSE(Headlines(*freeText).contains(QString()));
    }
}

TEST_F(ColumnSpec, DefaultInformationColumnsHaveAWidthAndShowBooleansAsWords) {
    TviewerEmbedInfoList embed;
    TviewerOrderAGInfoList orderAG;
    // One class offers two default sets: SetDefault for the table and SetDefaultInfo for the
    // information line.
    TviewerAllocTableInfoList allocTable, infoLine;
    embed.SetDefault();
    orderAG.SetDefault();
    allocTable.SetDefault();
    infoLine.SetDefaultInfo();
    // Each list with its own class, which decides what is written and read back.
    const auto expectDrawable = [](const auto& list) {
        // Information columns show Booleans as yes or no, whereas the file exports above use zero
        // and one.
        ExpectColumnsOfTheirCatalogue(list, TviewerExportBooleanMode::vebmYesNo);
        for (int i = 0; i < list.Count(); ++i)
            EXPECT_GT(list.Items(i).width, 0) << list.Items(i).PropertyName().toStdString();
    };
    expectDrawable(embed);
    expectDrawable(orderAG);
    expectDrawable(allocTable);
    expectDrawable(infoLine);
    // Only the allocation table is held to this. The embedded list, for one, does not even write
    // its headlines.
    EXPECT_FALSE(Headlines(allocTable).contains(QString())) << "the table heads every column";
}

// The headlines of views and lists are translated when the defaults are set; those of the
// free-text fields are file vocabulary and stay as they are.
TEST_F(ColumnSpec, DefaultHeadlinesFollowTheLanguageExceptInFreeTextFields) {
    const UiLanguageScope scope(QStringLiteral(VIEWER_PROGRAM_FOLDER));
    // The constructor sets the defaults, so the moment at which an object is made decides the
    // language of its headlines.
    struct Defaults {
        Defaults() {
            allocTable.SetDefault();
            infoLine.SetDefaultInfo();
            sim.SetDefault();
            freeText.SetDefaultAG();
        }
        TviewerAllocTableInfoList allocTable, infoLine;
        TviewerSimColumnList sim;
        TviewerFileTextfieldExport freeText;
    };
    // Has to be made before the catalogue is switched, or both objects would hold the same
    // headlines.
    const Defaults german;
    // Stops the test on failure, as the comparisons below mean nothing without the English
    // catalogue.
    ASSERT_TRUE(SwitchTranslationCatalogue(QStringLiteral("en")));
    const Defaults english;

    // Translates with the catalogue that is active when it is called, which is the English one
    // here. The list is taken by value, so the caller's headlines stay as they are.
    const auto translated = [](QStringList headlines) {
        for (QString& headline : headlines)
            headline = Translate(headline);
        return headlines;
    };
    EXPECT_EQ(Headlines(english.allocTable), translated(Headlines(german.allocTable)));
    EXPECT_EQ(Headlines(english.infoLine), translated(Headlines(german.infoLine)));
    EXPECT_EQ(Headlines(english.sim), translated(Headlines(german.sim)));
    // Guards the three comparisons above, which would also hold if Translate returned its input
    // unchanged.
    EXPECT_NE(Headlines(english.sim), Headlines(german.sim)) << "the catalogue translates them";
    EXPECT_EQ(Headlines(english.freeText), Headlines(german.freeText));
    EXPECT_NE(Headlines(english.freeText), translated(Headlines(german.freeText)))
        << "the catalogue knows the headline, the free text keeps it";
}

TEST_F(ColumnSpec, DefaultsAppendBehindExistingElements) {
    TviewerEmbedInfoList list;
    list.AddFromString(QStringLiteral("columnProperty:vepResNo"));
    list.SetDefault();
    // One element read plus one default: the resource number stays at index 0 and the default set
    // of this list adds a single column behind it.
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(1).PropertyName(), "vepAGname");
}

// --- Round trips ----------------------------------------------------------------------------

TEST_F(ColumnSpec, FileColumnsRoundTripButLoseBooleanModeAndWidth) {
    TviewerFileExport list;
    // Added before the defaults, so that this column has index 0 in the list and in its copy.
    auto column = std::make_unique<TviewerExportColOrder>();
    column->columnProperty = TviewerExportPropertyOrder::vepOrderUserDefined;
    column->userDefinedIndex = 4;
    column->timeMode = TviewerExportTimeMode::vetmWeekAndYear;
    column->durationMode = TviewerExportDurationMode::vedmSeond;
    // This value and the width below differ on purpose from what a newly read file column has.
    // Otherwise their loss could not be seen.
    column->booleanMode = TviewerExportBooleanMode::vebmYesNo;
    column->width = 33;
    column->headLine = QStringLiteral("Übersicht (alt)");
    list.Add(std::move(column));
    list.SetDefaultAG();

    const auto copy = ReadBack(list);
    // The texts agree although two fields get lost, because neither list writes those fields.
    EXPECT_EQ(SpecTexts(*copy), SpecTexts(list));
    // The cast shows that the reader chose the element class from the identifier in the text, here
    // an order column.
    const auto* order = dynamic_cast<const TviewerExportColOrder*>(&copy->Items(0));
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->columnProperty, TviewerExportPropertyOrder::vepOrderUserDefined);
    EXPECT_EQ(order->userDefinedIndex, 4);
    EXPECT_EQ(order->headLine, "Übersicht (alt)");
    // The column had vebmYesNo and width 33. The copy has the zero-one mode and width 0, as a file
    // list does not carry either field in its text.
    EXPECT_EQ(order->booleanMode, TviewerExportBooleanMode::vebmZeroOne);
    EXPECT_EQ(order->width, 0);
    // Index 3 is the third column of the default set, because the order column added first takes
    // index 0. One list can thus mix columns of several catalogues.
    EXPECT_NE(dynamic_cast<const TviewerExportColResource*>(&copy->Items(3)), nullptr);
}

TEST_F(ColumnSpec, InformationElementsRoundTrip) {
    // Puts the same column into both lists, so that a difference between the copies comes from the
    // list class alone.
    const auto fill = [](TviewerEmbedInfoList& list) {
        auto column = std::make_unique<TviewerEmbedInfoResource>();
        column->columnProperty = TviewerExportPropertyResource::vepResShiftLength;
        column->userDefinedIndex = 2;
        column->timeMode = TviewerExportTimeMode::vetmTimeOnly;
        column->durationMode = TviewerExportDurationMode::vedmWeek;
        column->booleanMode = TviewerExportBooleanMode::vebmZeroOne;
        column->width = 7;
        column->headLine = QStringLiteral("Schicht");
        list.Add(std::move(column));
    };
    // The embedded list does not write its headline, the allocation table does.
    TviewerEmbedInfoList embed;
    TviewerAllocTableInfoList allocTable;
    fill(embed);
    fill(allocTable);
    // Set after the fill, so the column with the headline keeps index 0.
    allocTable.SetDefault();

    const auto embedCopy = ReadBack(embed);
    EXPECT_EQ(SpecTexts(*embedCopy), SpecTexts(embed));
    // The column was given "Schicht", but this list does not write it, so the copy has no
    // headline. The allocation table below returns it.
    EXPECT_EQ(embedCopy->Items(0).headLine, "");
    // Unlike the file lists, the information lists carry Boolean mode and width in their texts.
    EXPECT_EQ(embedCopy->Items(0).booleanMode, TviewerExportBooleanMode::vebmZeroOne);
    EXPECT_EQ(embedCopy->Items(0).width, 7);
    EXPECT_NE(dynamic_cast<const TviewerEmbedInfoResource*>(&embedCopy->Items(0)), nullptr);

    const auto allocCopy = ReadBack(allocTable);
    EXPECT_EQ(SpecTexts(*allocCopy), SpecTexts(allocTable));
    EXPECT_EQ(allocCopy->Items(0).headLine, "Schicht");

    TviewerOrderAGInfoList orderAG;
    orderAG.SetDefault();
    EXPECT_EQ(SpecTexts(*ReadBack(orderAG)), SpecTexts(orderAG));
}

TEST_F(ColumnSpec, SimulationAndTitleElementsRoundTrip) {
    TviewerSimColumnList sim;
    sim.SetDefault();
    auto simColumn = std::make_unique<TviewerSimColumn>();
    simColumn->columnProperty = TviewerExportPropertyOrder::vepOrderCustomerColor;
    simColumn->alignment = TAlignment::taRightJustify;
    simColumn->booleanMode = TviewerExportBooleanMode::vebmZeroOne;
    simColumn->durationMode = TviewerExportDurationMode::vedmMinute;
    simColumn->userDefinedIndex = 0;
    sim.Add(std::move(simColumn));
    const auto simCopy = ReadBack(sim);
    EXPECT_EQ(SpecTexts(*simCopy), SpecTexts(sim));
    // The default set takes indexes 0 to 10, so the added column is at 11. A change in the number
    // of defaults moves this index.
    EXPECT_EQ(simCopy->Items(11).alignment, TAlignment::taRightJustify);

    TOrderTitleConfigList orderTitle;
    orderTitle.SetDefault();
    // The property is not set here, so the check on vepOrderCustomerName below shows the value the
    // class starts with.
    auto title = std::make_unique<TOrderTitleConfig>();
    title->color = static_cast<TColor>(0x00123456);
    title->alignment = TAlignment::taCenter;
    orderTitle.Add(std::move(title));
    const auto orderCopy = ReadBack(orderTitle);
    EXPECT_EQ(SpecTexts(*orderCopy), SpecTexts(orderTitle));
    // Seven default titles come first, which puts the added one at index 7.
    EXPECT_EQ(orderCopy->Items(7).color, static_cast<TColor>(0x00123456));
    EXPECT_EQ(orderCopy->Items(7).columnProperty, TviewerExportPropertyOrder::vepOrderCustomerName);

    TviewerResourceTitleConfigList resourceTitle;
    resourceTitle.SetDefault();
    EXPECT_EQ(SpecTexts(*ReadBack(resourceTitle)), SpecTexts(resourceTitle));
    // Texts that the lists wrote themselves must be read back without a warning.
    EXPECT_EQ(warnings.Count(), 0);
}

// --- Reading rules --------------------------------------------------------------------------

TEST_F(ColumnSpec, FieldsAreTrimmedCutAtTheSecondColonAndKeysAreExact) {
    // One text per rule: a second colon in a value, blanks around keys and values, keys in wrong
    // case, a repeated key, and keys without a colon.
    const auto list = ReadList<TviewerAllocTableInfoList>({
        "columnProperty:vepAGname;headline:Start: Ende",
        "  columnProperty : vepAGname ;  width :  80 ; headline :  Menge  ",
        "columnProperty:vepAGname;Headline:X;Width:3",
        "columnProperty:vepAGname;width:10;width:20",
        "columnProperty:vepAGname;width;headline",
    });
    ASSERT_EQ(list->Count(), 5);
    // The value ends at the second colon, so " Ende" is lost and a headline cannot contain a
    // colon.
    EXPECT_EQ(list->Items(0).headLine, "Start");
    EXPECT_EQ(list->Items(1).headLine, "Menge");
    EXPECT_EQ(list->Items(1).width, 80);
    EXPECT_EQ(list->Items(2).headLine, "");
    // "Width" is not the key "width", so its 3 is ignored and the column keeps the 50 it starts
    // with.
    EXPECT_EQ(list->Items(2).width, 50);
    // With a repeated key the last value counts: 10 is read first, then replaced by 20.
    EXPECT_EQ(list->Items(3).width, 20);
    EXPECT_EQ(list->Items(4).width, 50);
}

TEST_F(ColumnSpec, TheListDecidesWhichFieldsAndClassesApply) {
    // The same text goes to both lists, so the differences below come from the list class.
    const char* text = "columnProperty:vepResName;width:80";
    const auto file = ReadList<TviewerFileExport>({text});
    const auto info = ReadList<TviewerEmbedInfoList>({text});
    ASSERT_EQ(file->Count(), 1);
    ASSERT_EQ(info->Count(), 1);
    EXPECT_NE(dynamic_cast<const TviewerExportColResource*>(&file->Items(0)), nullptr);
    EXPECT_EQ(dynamic_cast<const TviewerEmbedInfoResource*>(&file->Items(0)), nullptr);
    // The file list does not know the width field and skips its 80, while the information list
    // takes it.
    EXPECT_EQ(file->Items(0).width, 0);
    EXPECT_NE(dynamic_cast<const TviewerEmbedInfoResource*>(&info->Items(0)), nullptr);
    EXPECT_EQ(info->Items(0).width, 80);

    // Title elements take no headline or time mode from their text.
    const auto title = ReadList<TOrderTitleConfigList>(
        {"property:vepOrderNr;headline:X;timeMode:vetmDateOnly;color:$00FF0000;alignment:1"});
    ASSERT_EQ(title->Count(), 1);
    EXPECT_EQ(title->Items(0).headLine, "");
    EXPECT_EQ(title->Items(0).timeMode, TviewerExportTimeMode::vetmReadableString);
    // TColor holds blue in the third byte and red in the lowest, so $00FF0000 is blue.
    EXPECT_EQ(title->Items(0).color, clBlue);
    // Alignment is given as an ordinal, and 1 stands for right-justified.
    EXPECT_EQ(title->Items(0).alignment, TAlignment::taRightJustify);
}

TEST_F(ColumnSpec, TextsWithoutAPropertyTheListCanShow) {
    // In turn: an empty text, no property field, a filter identifier, which is no column, a
    // semicolon in place of the colon, and the key "property", which the title and simulation
    // lists use.
    for (const char* text : {"", "width:20", "columnProperty:vfpAGfix;userIndex:9",
                             "columnProperty;vepAGname", "property:vepAGname"}) {
        EXPECT_EQ(ReadList<TviewerFileExport>({text})->Count(), 0) << text;
        EXPECT_EQ(ReadList<TviewerEmbedInfoList>({text})->Count(), 0) << text;
    }
    // The third text carries userIndex:9, yet the index stays at -1: a text without a usable
    // column prefix is dropped before its index counts.
    EXPECT_EQ(maxUserIndexAG.Value(), -1);
    EXPECT_EQ(warnings.Count(), 0);

    // The simulation list falls back to the original ID.
    const auto sim = ReadList<TviewerSimColumnList>({"width:20"});
    // The text names no property, but the element is still added and its width read.
    ASSERT_EQ(sim->Count(), 1);
    EXPECT_EQ(sim->Items(0).columnProperty, TviewerExportPropertyOrder::vepOrderOriginalID);
    EXPECT_EQ(sim->Items(0).width, 20);
}

TEST_F(ColumnSpec, TheFirstColumnPropertyFieldNamesTheProperty) {
    // The first text names two properties and the first one wins, unlike width, where the last
    // value counts. The second shows that the key may have further characters behind
    // "columnProperty", the third that its case matters.
    const auto list = ReadList<TviewerEmbedInfoList>({
        "columnProperty:vepAGname;columnProperty:vepResName",
        "columnPropertyX:vepResNo",
        "width:5;COLUMNPROPERTY:vepAGname",
    });
    ASSERT_EQ(list->Count(), 2);
    EXPECT_EQ(list->Items(0).PropertyName(), "vepAGname");
    EXPECT_EQ(list->Items(1).PropertyName(), "vepResNo");
}

TEST_F(ColumnSpec, IdentifiersAndPrefixesIgnoreCase) {
    const auto list = ReadList<TviewerFileExport>(
        {"columnProperty:VEPAGNAME", "columnProperty:vepresname;timeMode:VETMDATEONLY"});
    ASSERT_EQ(list->Count(), 2);
    // The name comes back in the catalogue's spelling, not in that of the text.
    EXPECT_EQ(list->Items(0).PropertyName(), "vepAGname");
    EXPECT_EQ(list->Items(1).PropertyName(), "vepResName");
    EXPECT_EQ(list->Items(1).timeMode, TviewerExportTimeMode::vetmDateOnly);
}

TEST_F(ColumnSpec, UnknownIdentifiersAreDroppedOrIgnoredWithAWarning) {
    // A known prefix with an unknown identifier drops the column.
    EXPECT_EQ(ReadList<TviewerFileExport>({"columnProperty:vepAGnonsense"})->Count(), 0);
    // A known prefix makes the text a column, so its unknown identifier is reported. Texts without
    // such a prefix are dropped silently.
    EXPECT_EQ(warnings.Count(), 1);

    // Unknown modes and out-of-range ordinals keep the class default.
    const auto sim = ReadList<TviewerSimColumnList>(
        {"property:vepOrderNr;timeMode:vetmNever;durationMode:vedmSecond;booleanMode:7;"
         "alignment:3"});
    ASSERT_EQ(sim->Count(), 1);
    const TviewerSimColumn& column = sim->Items(0);
    EXPECT_EQ(column.timeMode, TviewerExportTimeMode::vetmReadableString);
    EXPECT_EQ(column.durationMode, TviewerExportDurationMode::vedmDay);
    EXPECT_EQ(column.booleanMode, TviewerExportBooleanMode::vebmYesNo);
    EXPECT_EQ(column.alignment, TAlignment::taLeftJustify);
    // One warning from the dropped column plus four from this text: time mode, duration mode,
    // Boolean mode and alignment. "vedmSecond" counts among them because the catalogue spells it
    // "vedmSeond".
    EXPECT_EQ(warnings.Count(), 5);
    EXPECT_EQ(warnings[1].component, TviewerLogComponent::vlcRemain);
}

TEST_F(ColumnSpec, ElementsWhosePropertyNamesNoValueAreDroppedAfterCountingTheirIndex) {
    // A resource property does not fit an order title, so nothing is added. The index still
    // counts, and it counts for orders, the kind of the list, not for resources.
    EXPECT_EQ(ReadList<TOrderTitleConfigList>({"property:vepResName;userIndex:7"})->Count(), 0);
    EXPECT_EQ(maxUserIndexOrder.Value(), 7);
    // The highest index is still 7 from the step above, so a value above 7 is needed here to show
    // that this text counts as well.
    EXPECT_EQ(ReadList<TviewerSimColumnList>({"userIndex:9;property:nonsense"})->Count(), 0);
    EXPECT_EQ(maxUserIndexOrder.Value(), 9);
    // The last property field counts.
    EXPECT_EQ(ReadList<TviewerResourceTitleConfigList>({"property:x;property:vepResNo"})->Count(),
              1);
    // The same fields in reverse order: "x" comes last and names nothing, so the element is
    // dropped although a valid property came before it.
    EXPECT_EQ(ReadList<TviewerResourceTitleConfigList>({"property:vepResNo;property:x"})->Count(),
              0);
    EXPECT_EQ(warnings.Count(), 0);
}

TEST_F(ColumnSpec, UserIndexesRaiseTheHighestIndexOfTheirKind) {
    // The lists are discarded at once, as the test is about the global indexes, which remain. The
    // order index goes to 3 and is not lowered by the 1 that follows.
    ReadList<TviewerFileExport>({"columnProperty:vepOrderUserDefined;userIndex:3",
                                 "columnProperty:vepOrderUserDefined;userIndex:1",
                                 "columnProperty:vepResUserDefined;userIndex:2"});
    // The index counts although vepAGname is not a user-defined property.
    ReadList<TviewerEmbedInfoList>({"columnProperty:vepAGname;userIndex:5"});
    ReadList<TviewerResourceTitleConfigList>({"property:vepResName;userIndex:4"});
    EXPECT_EQ(maxUserIndexOrder.Value(), 3);
    // The file column raised it to 2 and the title list then to 4, so different list classes share
    // one index per kind.
    EXPECT_EQ(maxUserIndexRes.Value(), 4);
    EXPECT_EQ(maxUserIndexAG.Value(), 5);
}

TEST_F(ColumnSpec, ValuesThatDoNotConvertRaiseAndAddNothing) {
    const struct {
        const char* text;
        int kind; // 0 file, 1 info, 2 title
    } cases[] = {
        {"columnProperty:vepAGname;userIndex:5;width:abc", 1},
        {"columnProperty:vepAGname;userIndex:", 0},
        {"columnProperty:vepAGname;userIndex:99999999999", 0},
        {"columnProperty:vepAGname;booleanMode:ja", 1},
        {"property:vepOrderNr;color:notAColour", 2},
        {"property:vepOrderNr;alignment:left", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Held through the base class, so one call below serves the three list classes.
        std::unique_ptr<TviewerColumnSpecList> list;
        if (c.kind == 0)
            list = std::make_unique<TviewerFileExport>();
        else if (c.kind == 1)
            list = std::make_unique<TviewerEmbedInfoList>();
        else
            list = std::make_unique<TOrderTitleConfigList>();
        // Text that is no number raises, unlike an out-of-range ordinal, which only gives a
        // warning. The value 99999999999 fails because it exceeds a 32-bit integer.
        EXPECT_THROW(list->AddFromString(QString::fromLatin1(c.text)), EConvertError);
        EXPECT_EQ(list->Count(), 0);
    }
    // The first case has a valid userIndex:5 before the faulty width, so this shows that an index
    // is not counted until the whole text has been converted.
    EXPECT_EQ(maxUserIndexAG.Value(), -1);

    const auto title = ReadList<TOrderTitleConfigList>({"property:vepOrderNr;color:255"});
    // A decimal number is accepted too: 255 fills the lowest byte, which is red.
    EXPECT_EQ(title->Items(0).color, clRed);
}

// Needs no fixture, as it neither reads texts nor touches the indexes.
TEST(ColumnOf, TakesOnlyColumnsOfItsOwnCatalogue) {
    using TAGColumn = TviewerExportColOf<TviewerExportPropertyAG, TviewerPropType::ptAG>;
    using TOrderColumn = TviewerExportColOf<TviewerExportPropertyOrder, TviewerPropType::ptOrder>;
    const TviewerExportColAG agColumn;
    const TviewerExportColOrder orderColumn;
    // The result is the address of the column passed in, not of a copy, so it is valid only as
    // long as that column.
    EXPECT_EQ(ColumnOf<TAGColumn>(agColumn), &agColumn);
    EXPECT_EQ(ColumnOf<TOrderColumn>(orderColumn), &orderColumn);
    // A column of another catalogue gives a null pointer, which callers have to expect.
    EXPECT_EQ(ColumnOf<TAGColumn>(orderColumn), nullptr);
    EXPECT_EQ(ColumnOf<TOrderColumn>(agColumn), nullptr);
}
