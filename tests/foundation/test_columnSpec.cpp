/*
 * Checks the lists of column specifications that settings store as text, one key:value;key:value
 * line per column. Default sets are compared with expected texts built by small helpers, then
 * written and read back, and hand-made texts probe the reading rules. AddFromString turns a text
 * into an element of the class the list calls for, and WriteToString gives the text back. Reading
 * also raises global highest user indexes, one for each kind of property, and may log warnings, so
 * the fixture resets the first and captures the second.
 */
#include "foundation/columnSpec.h"
#include "foundation/exceptions.h"
#include "foundation/log.h"
#include "support/warningCapture.h"

#include <gtest/gtest.h>

namespace {

QStringList Texts(const TviewerColumnSpecList& list) {
    QStringList texts;
    for (int i = 0; i < list.Count(); ++i)
        texts.append(list.WriteToString(i));
    return texts;
}

// Reads the texts of a list into a new list of the same class.
template <class List> std::unique_ptr<List> ReadBack(const List& list) {
    // The copy has the same list class because the class decides which keys are read and which
    // defaults apply to missing ones.
    auto copy = std::make_unique<List>();
    for (const QString& text : Texts(list))
        copy->AddFromString(text);
    return copy;
}

template <class List> std::unique_ptr<List> ReadList(std::initializer_list<const char*> texts) {
    auto list = std::make_unique<List>();
    for (const char* text : texts)
        list->AddFromString(QString::fromUtf8(text));
    return list;
}

// Expected text of a file export column. It has no booleanMode and no width, since these lists do
// not write them; a test that cares about either must look at the element itself.
QString FileText(const char* property, const char* headline = "") {
    return QStringLiteral("columnProperty:%1;userIndex:-1;timeMode:vetmTimestamp;"
                          "durationMode:vedmDay;headline:%2")
        .arg(QLatin1String(property), QString::fromUtf8(headline));
}

QString InfoText(const char* property, const char* timeMode = "vetmTimestamp",
                 const char* durationMode = "vedmDay", int width = 50) {
    // Information columns add booleanMode and width to the fields of a file column but carry no
    // headline. The defaults given here are the values that most of the default columns have.
    return QStringLiteral("columnProperty:%1;userIndex:-1;timeMode:%2;durationMode:%3;"
                          "booleanMode:0;width:%4")
        .arg(QLatin1String(property), QLatin1String(timeMode), QLatin1String(durationMode))
        .arg(width);
}

QString AllocText(const char* property, const char* timeMode, const char* durationMode, int width,
                  const char* headline) {
    // The headline is appended and not passed through arg, so a text containing a percent sign and
    // a digit could not be mistaken for a place marker.
    return InfoText(property, timeMode, durationMode, width) +
           ";headline:" + QString::fromUtf8(headline);
}

QString SimText(const char* property, int width, const char* headline,
                const char* timeMode = "vetmReadableString") {
    // Simulation columns use the key property, not columnProperty, and put width and headline
    // before the modes. Each arg call fills the lowest marker left, so the calls must follow the
    // numbering: property, width, then headline and time mode together.
    return QStringLiteral("property:%1;userIndex:-1;width:%2;alignment:0;headline:%3;"
                          "timeMode:%4;durationMode:vedmDay;booleanMode:0")
        .arg(QLatin1String(property))
        .arg(width)
        .arg(QString::fromUtf8(headline), QLatin1String(timeMode));
}

QString TitleText(const char* property, int width, const char* color, int alignment = 0) {
    // Title columns add a colour and an alignment, the latter written as its ordinal, for instance
    // 1 for taRightJustify. They write no headline and no modes.
    return QStringLiteral("property:%1;userIndex:-1;width:%2;color:%3;alignment:%4")
        .arg(QLatin1String(property))
        .arg(width)
        .arg(QLatin1String(color))
        .arg(alignment);
}

// Fresh highest user indexes, and the warnings of the test in a list of its own.
class ColumnSpec : public testing::Test {
protected:
    // The highest user indexes are global and outlive a test. Resetting them on both sides keeps
    // earlier tests from disturbing this one, and this one from disturbing later ones.
    void SetUp() override { ResetMaxUserIndexes(); }
    void TearDown() override { ResetMaxUserIndexes(); }

    WarningCapture capture;
    // Bound to the list inside capture, so it must be declared after it: members are initialised
    // in the order of their declaration.
    TviewerMemLogList& warnings = capture.list;
};

} // namespace

// --- Default sets ---------------------------------------------------------------------------

TEST_F(ColumnSpec, FileExportDefaults) {
    TviewerFileExport exportFile;
    EXPECT_EQ(exportFile.filename, "");
    EXPECT_EQ(exportFile.fileExtension, "SIM");
    EXPECT_EQ(exportFile.columnSeparator, "#");
    EXPECT_FALSE(exportFile.exportManualOnly);
    EXPECT_TRUE(exportFile.enabled);

    exportFile.SetDefaultAG();
    // Spelt out in full once, so that the field order is not vouched for by the FileText helper
    // alone.
    EXPECT_EQ(exportFile.WriteToString(4), "columnProperty:vepAGstopTime;userIndex:-1;"
                                           "timeMode:vetmTimestamp;durationMode:vedmDay;headline:");
    EXPECT_EQ(Texts(exportFile),
              (QStringList{FileText("vepOrderOriginalID"), FileText("vepAGoriginalID"),
                           FileText("vepResOriginalID"), FileText("vepAGstartTime"),
                           FileText("vepAGstopTime"), FileText("vepAGmanualEdit")}));
    // The type of a property goes with the kind of element, here a resource column among operation
    // columns. The text shows neither this nor booleanMode, so both are read from the element.
    EXPECT_EQ(exportFile.Items(2).PropType(), TviewerPropType::ptResource);
    EXPECT_EQ(exportFile.Items(2).booleanMode, TviewerExportBooleanMode::vebmZeroOne);

    // Separate lists are needed because a default set is added to what the list already holds.
    TviewerFileExport orders, sales, items;
    orders.SetDefaultOrder();
    sales.SetDefaultSalesOrder();
    items.SetDefaultItems();
    EXPECT_EQ(Texts(orders),
              (QStringList{FileText("vepOrderOriginalID"), FileText("vepOrderStartTime"),
                           FileText("vepOrderStopTime"), FileText("vepOrderManualEdit"),
                           FileText("vepOrderManualPrio")}));
    EXPECT_EQ(Texts(sales),
              (QStringList{FileText("vepOrderOriginalID"), FileText("vepOrderHeadID"),
                           FileText("vepOrderStopTime"), FileText("vepOrderManualPrio")}));
    EXPECT_EQ(Texts(items), (QStringList{FileText("vepAGoriginalID"), FileText("vepAGstopTime")}));
}

TEST_F(ColumnSpec, TextfieldExportDefaults) {
    TviewerFileTextfieldExport operations, orders;
    EXPECT_EQ(operations.filename, "");
    EXPECT_EQ(operations.fileExtension, "");
    EXPECT_EQ(operations.columnSeparator, "$");

    operations.SetDefaultAG();
    orders.SetDefaultOrder();
    EXPECT_EQ(Texts(operations), QStringList{FileText("vepAGfix", "fixiert")});
    EXPECT_EQ(Texts(orders),
              QStringList{FileText("vepOrderDeliveryDate", "LieferterminUeberschreibend")});
}

TEST_F(ColumnSpec, InformationDefaults) {
    TviewerEmbedInfoList embed;
    TviewerOrderAGInfoList orderAG;
    TviewerAllocTableInfoList allocTable, infoLine;
    embed.SetDefault();
    orderAG.SetDefault();
    allocTable.SetDefault();
    infoLine.SetDefaultInfo();

    EXPECT_EQ(Texts(embed), QStringList{InfoText("vepAGname")});
    EXPECT_EQ(Texts(orderAG), (QStringList{InfoText("vepAGremainAmount"), InfoText("vepAGname"),
                                           InfoText("vepResName"), InfoText("vepResNo")}));
    // The text names only the property. The cast shows that a resource property also got an
    // element of the resource class.
    EXPECT_NE(dynamic_cast<TviewerEmbedInfoResource*>(&orderAG.Items(2)), nullptr);

    // Shortens the tables below, where nearly all columns keep the time stamp mode.
    const char* ts = "vetmTimestamp";
    EXPECT_EQ(Texts(allocTable),
              (QStringList{AllocText("vepAGstartTime", "vetmDateOnly", "vedmDay", 75, "Start"),
                           AllocText("vepOrderBANr", ts, "vedmDay", 80, "BA"),
                           AllocText("vepOrderPrimaryOrderNr", ts, "vedmDay", 90, "Verwendung"),
                           AllocText("vepOrderCustomerName", ts, "vedmDay", 80, "Kunde"),
                           AllocText("vepOrderArticleNr", ts, "vedmDay", 80, "Artikel-Nr."),
                           AllocText("vepOrderArticleName", ts, "vedmDay", 180, "Artikel"),
                           AllocText("vepAGgroupUniqueID", ts, "vedmDay", 40, "Grp."),
                           AllocText("vepAGremainAmount", ts, "vedmDay", 75, "off. Mge."),
                           AllocText("vepAGname", ts, "vedmDay", 120, "Arbeitsgang"),
                           AllocText("vepAGtotalTime", ts, "vedmHour", 80, "Dauer [h]")}));
    // SetDefaultInfo fills the same class as SetDefault but with another set: twelve columns, each
    // 25 wide, in an order that differs from the table's.
    EXPECT_EQ(Texts(infoLine),
              (QStringList{AllocText("vepOrderCustomerName", ts, "vedmDay", 25, "Kunde"),
                           AllocText("vepOrderAmount", ts, "vedmDay", 25, "BA-Menge"),
                           AllocText("vepAGname", ts, "vedmDay", 25, "Arbeitsgang"),
                           AllocText("vepAGtr", ts, "vedmMinute", 25, "Rüstzeit"),
                           AllocText("vepOrderPrimaryOrderNr", ts, "vedmDay", 25, "Verwendung"),
                           AllocText("vepOrderArticleNr", ts, "vedmDay", 25, "Artikelnummer"),
                           AllocText("vepResName", ts, "vedmDay", 25, "Ressource"),
                           AllocText("vepAGsingleTime", ts, "vedmMinute", 25, "Einzelzeit"),
                           AllocText("vepOrderBANr", ts, "vedmDay", 25, "BA-Nr."),
                           AllocText("vepOrderArticleName", ts, "vedmDay", 25, "Art.-Bez."),
                           AllocText("vepResNo", ts, "vedmDay", 25, "Ress.-Nr."),
                           AllocText("vepAGtotalTime", ts, "vedmHour", 25, "Dauer")}));
}

TEST_F(ColumnSpec, SimulationAndTitleDefaults) {
    TviewerSimColumnList sim;
    sim.SetDefault();
    // Written out once in full for the same reason as in the file export test: it ties the SimText
    // helper to the real field order.
    EXPECT_EQ(sim.WriteToString(0), "property:vepOrderNr;userIndex:-1;width:100;alignment:0;"
                                    "headline:Auftragsnr.;timeMode:vetmReadableString;"
                                    "durationMode:vedmDay;booleanMode:0");
    const char* dateOnly = "vetmDateOnly";
    EXPECT_EQ(Texts(sim),
              (QStringList{SimText("vepOrderNr", 100, "Auftragsnr."),
                           SimText("vepOrderCustomerNr", 130, "Kundennr."),
                           SimText("vepOrderCustomerName", 130, "Kundenname"),
                           SimText("vepOrderArticleName", 70, "Artikel"),
                           SimText("vepOrderManualPrio", 80, "man. Prio."),
                           SimText("vepOrderDeliveryDate", 100, "Liefertermin", dateOnly),
                           SimText("vepOrderOldStopTime", 100, "altes Ist-Ende", dateOnly),
                           SimText("vepOrderStopTime", 100, "neues Ist-Ende", dateOnly),
                           SimText("vepOrderDiffOldNewStop", 90, "Abweichung (Tage)"),
                           SimText("vepOrderDelay", 70, "Abweichung Ist-Ende/Liefertermin (Tage)"),
                           SimText("vepOrderFix", 50, "fixiert")}));

    TOrderTitleConfigList orderTitle;
    TviewerResourceTitleConfigList resourceTitle;
    orderTitle.SetDefault();
    resourceTitle.SetDefault();
    EXPECT_EQ(Texts(orderTitle), (QStringList{TitleText("vepOrderCompareDate", 45, "clBlack"),
                                              TitleText("vepOrderDelay", 20, "clBlack"),
                                              TitleText("vepOrderArticleNr", 40, "clNavy"),
                                              TitleText("vepOrderArticleName", 90, "clNavy"),
                                              TitleText("vepOrderBANr", 40, "clBlack"),
                                              TitleText("vepOrderPrimaryOrderNr", 60, "clGray"),
                                              TitleText("vepOrderCustomerName", 50, "clBlack")}));
    EXPECT_EQ(Texts(resourceTitle), (QStringList{TitleText("vepResCapa", 20, "clBlack", 2),
                                                 TitleText("vepResDepName", 80, "clNavy"),
                                                 TitleText("vepResNo", 45, "clBlack"),
                                                 TitleText("vepResName", 150, "clBlack"),
                                                 TitleText("vepResOpRatio", 35, "clNavy")}));
    // A title does not write its time mode, so comparing texts could not reveal a wrong one.
    EXPECT_EQ(orderTitle.Items(0).timeMode, TviewerExportTimeMode::vetmReadableString);
}

TEST_F(ColumnSpec, DefaultsAppendBehindExistingElements) {
    TviewerEmbedInfoList list;
    // The element read first must keep index 0, with the single default column behind it at index
    // 1. A caller that wants only the defaults has to start with an empty list.
    list.AddFromString(QStringLiteral("columnProperty:vepResNo"));
    list.SetDefault();
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(1).PropertyName(), "vepAGname");
}

// --- Round trips ----------------------------------------------------------------------------

TEST_F(ColumnSpec, FileColumnsRoundTripButLoseBooleanModeAndWidth) {
    TviewerFileExport list;
    // Gives the column values that differ from the usual ones, so that a field dropped on the way
    // shows up. The umlaut and the brackets in the headline test the text handling as well.
    auto column = std::make_unique<TviewerExportColOrder>();
    column->columnProperty = TviewerExportPropertyOrder::vepOrderUserDefined;
    column->userDefinedIndex = 4;
    column->timeMode = TviewerExportTimeMode::vetmWeekAndYear;
    column->durationMode = TviewerExportDurationMode::vedmSeond;
    column->booleanMode = TviewerExportBooleanMode::vebmYesNo;
    column->width = 33;
    column->headLine = QStringLiteral("Übersicht (alt)");
    list.Add(std::move(column));
    list.SetDefaultAG();

    const auto copy = ReadBack(list);
    // Equal texts prove only the fields that are written. The checks below therefore look at the
    // element: booleanMode and width were set to vebmYesNo and 33, but come back as the class
    // defaults vebmZeroOne and 0.
    EXPECT_EQ(Texts(*copy), Texts(list));
    const auto* order = dynamic_cast<const TviewerExportColOrder*>(&copy->Items(0));
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->columnProperty, TviewerExportPropertyOrder::vepOrderUserDefined);
    EXPECT_EQ(order->userDefinedIndex, 4);
    EXPECT_EQ(order->headLine, "Übersicht (alt)");
    EXPECT_EQ(order->booleanMode, TviewerExportBooleanMode::vebmZeroOne);
    EXPECT_EQ(order->width, 0);
    // The hand-made column takes index 0, so the resource column, at index 2 in the default set,
    // is at 3 here.
    EXPECT_NE(dynamic_cast<const TviewerExportColResource*>(&copy->Items(3)), nullptr);
}

TEST_F(ColumnSpec, InformationElementsRoundTrip) {
    // Fills both list classes with the same resource column, which makes the headline the telling
    // difference after reading back. Mode, width and index differ from the defaults, so losing one
    // of them would be noticed.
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
    // The defaults come after fill, which leaves the hand-made column at index 0 for the checks
    // below.
    allocTable.SetDefault();

    const auto embedCopy = ReadBack(embed);
    EXPECT_EQ(Texts(*embedCopy), Texts(embed));
    EXPECT_EQ(embedCopy->Items(0).headLine, "");
    EXPECT_EQ(embedCopy->Items(0).booleanMode, TviewerExportBooleanMode::vebmZeroOne);
    EXPECT_EQ(embedCopy->Items(0).width, 7);
    EXPECT_NE(dynamic_cast<const TviewerEmbedInfoResource*>(&embedCopy->Items(0)), nullptr);

    const auto allocCopy = ReadBack(allocTable);
    EXPECT_EQ(Texts(*allocCopy), Texts(allocTable));
    EXPECT_EQ(allocCopy->Items(0).headLine, "Schicht");

    TviewerOrderAGInfoList orderAG;
    orderAG.SetDefault();
    EXPECT_EQ(Texts(*ReadBack(orderAG)), Texts(orderAG));
}

TEST_F(ColumnSpec, SimulationAndTitleElementsRoundTrip) {
    TviewerSimColumnList sim;
    sim.SetDefault();
    auto simColumn = std::make_unique<TviewerSimColumn>();
    simColumn->columnProperty = TviewerExportPropertyOrder::vepOrderCustomerColor;
    simColumn->alignment = TAlignment::taRightJustify;
    simColumn->booleanMode = TviewerExportBooleanMode::vebmZeroOne;
    simColumn->durationMode = TviewerExportDurationMode::vedmMinute;
    // Index 0 is a real user index and must not be confused with -1, which the default columns
    // write for none.
    simColumn->userDefinedIndex = 0;
    sim.Add(std::move(simColumn));
    const auto simCopy = ReadBack(sim);
    EXPECT_EQ(Texts(*simCopy), Texts(sim));
    // The default set has eleven columns, so the added one is at index 11.
    EXPECT_EQ(simCopy->Items(11).alignment, TAlignment::taRightJustify);

    TOrderTitleConfigList orderTitle;
    orderTitle.SetDefault();
    auto title = std::make_unique<TOrderTitleConfig>();
    // This colour has no identifier and is written as a hexadecimal number, which reading must
    // turn back into the same value.
    title->color = static_cast<TColor>(0x00123456);
    title->alignment = TAlignment::taCenter;
    orderTitle.Add(std::move(title));
    const auto orderCopy = ReadBack(orderTitle);
    EXPECT_EQ(Texts(*orderCopy), Texts(orderTitle));
    EXPECT_EQ(orderCopy->Items(7).color, static_cast<TColor>(0x00123456));
    // The test never sets columnProperty on the added title, so this is the value a new
    // TOrderTitleConfig starts with, carried through the text.
    EXPECT_EQ(orderCopy->Items(7).columnProperty, TviewerExportPropertyOrder::vepOrderCustomerName);

    TviewerResourceTitleConfigList resourceTitle;
    resourceTitle.SetDefault();
    EXPECT_EQ(Texts(*ReadBack(resourceTitle)), Texts(resourceTitle));
    // Reading what the lists themselves wrote must not log a warning.
    EXPECT_EQ(warnings.Count(), 0);
}

// --- Reading rules --------------------------------------------------------------------------

TEST_F(ColumnSpec, FieldsAreTrimmedCutAtTheSecondColonAndKeysAreExact) {
    // The texts cover one rule each. A value ends at the next colon, so Start: Ende gives Start.
    // Blanks around keys and values are dropped. Headline and Width with capitals are unknown
    // keys, which leaves the width at its default of 50. Of two widths the later one counts, and a
    // key without a colon changes nothing.
    const auto list = ReadList<TviewerAllocTableInfoList>({
        "columnProperty:vepAGname;headline:Start: Ende",
        "  columnProperty : vepAGname ;  width :  80 ; headline :  Menge  ",
        "columnProperty:vepAGname;Headline:X;Width:3",
        "columnProperty:vepAGname;width:10;width:20",
        "columnProperty:vepAGname;width;headline",
    });
    ASSERT_EQ(list->Count(), 5);
    EXPECT_EQ(list->Items(0).headLine, "Start");
    EXPECT_EQ(list->Items(1).headLine, "Menge");
    EXPECT_EQ(list->Items(1).width, 80);
    EXPECT_EQ(list->Items(2).headLine, "");
    EXPECT_EQ(list->Items(2).width, 50);
    EXPECT_EQ(list->Items(3).width, 20);
    EXPECT_EQ(list->Items(4).width, 50);
}

TEST_F(ColumnSpec, TheListDecidesWhichFieldsAndClassesApply) {
    // One text is read by two lists to show that the list, not the text, picks the element class
    // and the keys. The file list passes over width and leaves 0, while the information list takes
    // 80.
    const char* text = "columnProperty:vepResName;width:80";
    const auto file = ReadList<TviewerFileExport>({text});
    const auto info = ReadList<TviewerEmbedInfoList>({text});
    ASSERT_EQ(file->Count(), 1);
    ASSERT_EQ(info->Count(), 1);
    EXPECT_NE(dynamic_cast<const TviewerExportColResource*>(&file->Items(0)), nullptr);
    EXPECT_EQ(dynamic_cast<const TviewerEmbedInfoResource*>(&file->Items(0)), nullptr);
    EXPECT_EQ(file->Items(0).width, 0);
    EXPECT_NE(dynamic_cast<const TviewerEmbedInfoResource*>(&info->Items(0)), nullptr);
    EXPECT_EQ(info->Items(0).width, 80);

    // Title elements take no headline or time mode from their text.
    const auto title = ReadList<TOrderTitleConfigList>(
        {"property:vepOrderNr;headline:X;timeMode:vetmDateOnly;color:$00FF0000;alignment:1"});
    ASSERT_EQ(title->Count(), 1);
    EXPECT_EQ(title->Items(0).headLine, "");
    EXPECT_EQ(title->Items(0).timeMode, TviewerExportTimeMode::vetmReadableString);
    EXPECT_EQ(title->Items(0).color, clBlue);
    EXPECT_EQ(title->Items(0).alignment, TAlignment::taRightJustify);
}

TEST_F(ColumnSpec, TextsWithoutAPropertyTheListCanShow) {
    // None of these names a property under the key these lists read. The prefix vfp belongs to no
    // known kind, a semicolon does not replace the colon, and property is the key of other lists.
    for (const char* text : {"", "width:20", "columnProperty:vfpAGfix;userIndex:9",
                             "columnProperty;vepAGname", "property:vepAGname"}) {
        EXPECT_EQ(ReadList<TviewerFileExport>({text})->Count(), 0) << text;
        EXPECT_EQ(ReadList<TviewerEmbedInfoList>({text})->Count(), 0) << text;
    }
    // The text with vfpAGfix carries userIndex:9, yet the highest index stays at -1: a column
    // without a usable property is dropped before its index is counted, and without a warning.
    EXPECT_EQ(maxUserIndexAG.Value(), -1);
    EXPECT_EQ(warnings.Count(), 0);

    // The simulation list falls back to the original ID.
    const auto sim = ReadList<TviewerSimColumnList>({"width:20"});
    ASSERT_EQ(sim->Count(), 1);
    EXPECT_EQ(sim->Items(0).columnProperty, TviewerExportPropertyOrder::vepOrderOriginalID);
    EXPECT_EQ(sim->Items(0).width, 20);
}

TEST_F(ColumnSpec, TheFirstColumnPropertyFieldNamesTheProperty) {
    // The search for the property is looser than the reading of other fields. A key that merely
    // begins with columnProperty is accepted, so columnPropertyX yields vepResNo, but the
    // comparison heeds case and COLUMNPROPERTY finds nothing.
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
    // Reading maps any casing to the enum value, so the name comes back in its declared spelling.
    EXPECT_EQ(list->Items(0).PropertyName(), "vepAGname");
    EXPECT_EQ(list->Items(1).PropertyName(), "vepResName");
    EXPECT_EQ(list->Items(1).timeMode, TviewerExportTimeMode::vetmDateOnly);
}

TEST_F(ColumnSpec, UnknownIdentifiersAreDroppedOrIgnoredWithAWarning) {
    // A known prefix with an unknown identifier drops the column.
    EXPECT_EQ(ReadList<TviewerFileExport>({"columnProperty:vepAGnonsense"})->Count(), 0);
    // Unlike an unknown prefix, which is passed over silently, an unknown name behind a known
    // prefix is logged.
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
    // One warning from the dropped column above and one for each of the four bad fields.
    // vedmSecond is among them because the identifier is spelt vedmSeond; correcting that spelling
    // would make stored texts unreadable.
    EXPECT_EQ(warnings.Count(), 5);
    EXPECT_EQ(warnings[1].component, TviewerLogComponent::vlcRemain);
}

TEST_F(ColumnSpec, ElementsWhosePropertyNamesNoValueAreDroppedAfterCountingTheirIndex) {
    // vepResName is a resource property and means nothing to an order title, so no element is
    // added. Its index 7 still raises the order counter, because the list counts by its own kind
    // and not by the prefix.
    EXPECT_EQ(ReadList<TOrderTitleConfigList>({"property:vepResName;userIndex:7"})->Count(), 0);
    EXPECT_EQ(maxUserIndexOrder.Value(), 7);
    EXPECT_EQ(ReadList<TviewerSimColumnList>({"userIndex:9;property:nonsense"})->Count(), 0);
    EXPECT_EQ(maxUserIndexOrder.Value(), 9);
    // The last property field counts.
    EXPECT_EQ(ReadList<TviewerResourceTitleConfigList>({"property:x;property:vepResNo"})->Count(),
              1);
    // For property the last field decides, the opposite of columnProperty, where the first one
    // does. A bad name at the end therefore discards a good one before it.
    EXPECT_EQ(ReadList<TviewerResourceTitleConfigList>({"property:vepResNo;property:x"})->Count(),
              0);
    EXPECT_EQ(warnings.Count(), 0);
}

TEST_F(ColumnSpec, UserIndexesRaiseTheHighestIndexOfTheirKind) {
    // The counters keep the maximum, not the latest value: for orders 3 is followed by 1 and stays
    // 3. They are also shared between list classes, as the resource counter shows, with 2 from a
    // file export and 4 from a title.
    ReadList<TviewerFileExport>({"columnProperty:vepOrderUserDefined;userIndex:3",
                                 "columnProperty:vepOrderUserDefined;userIndex:1",
                                 "columnProperty:vepResUserDefined;userIndex:2"});
    ReadList<TviewerEmbedInfoList>({"columnProperty:vepAGname;userIndex:5"});
    ReadList<TviewerResourceTitleConfigList>({"property:vepResName;userIndex:4"});
    EXPECT_EQ(maxUserIndexOrder.Value(), 3);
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
    // A value that is no number or colour raises, whereas an unknown identifier or an ordinal out
    // of range is only logged. The case with 99999999999 fails because it exceeds 32 bits. The
    // list must stay empty after the exception, with no half-read element left in it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::unique_ptr<TviewerColumnSpecList> list;
        if (c.kind == 0)
            list = std::make_unique<TviewerFileExport>();
        else if (c.kind == 1)
            list = std::make_unique<TviewerEmbedInfoList>();
        else
            list = std::make_unique<TOrderTitleConfigList>();
        EXPECT_THROW(list->AddFromString(QString::fromLatin1(c.text)), EConvertError);
        EXPECT_EQ(list->Count(), 0);
    }
    // The first case has a valid userIndex:5 ahead of its bad width. The counter still stands at
    // -1, so an index counts only once the whole text has been converted.
    EXPECT_EQ(maxUserIndexAG.Value(), -1);

    // A plain decimal number is a valid colour, in contrast to the unknown name in the table
    // above.
    const auto title = ReadList<TOrderTitleConfigList>({"property:vepOrderNr;color:255"});
    EXPECT_EQ(title->Items(0).color, clRed);
}
