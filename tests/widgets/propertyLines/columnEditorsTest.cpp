// The column editors offscreen: their limits, the colour controls of the title lines, the mode
// lists of time and duration lines, controls as wide as their texts, the columns they build, and
// the round trip of the default lists through an editor.

#include "foundation/properties/propertySettings.h"
#include "foundation/properties/propertyText.h"
#include "foundation/widgets/textFit.h"
#include "support/userPropertyHooks.h"
#include "widgets/propertyLines/colorBox.h"
#include "widgets/propertyLines/exportLines.h"
#include "widgets/propertyLines/propertyModels.h"
#include "widgets/propertyLines/simLines.h"
#include "widgets/propertyLines/titleLines.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using enum TviewerExportPropertyAG;
using enum TviewerExportPropertyOrder;
using enum TviewerExportPropertyResource;

// Gives each test its own settings, models and parent widget, so that a property hidden, unhidden
// or typed by one test does not carry over through them. The tests declare their editors as
// locals, which are therefore destroyed before the owner widget and the models they use.
class ColumnEditorsTest : public ::testing::Test {
protected:
    // Selects the entry of the property in the line's list, as the planner would.
    template <class Property> void Choose(TviewerGenericPropertyLine& line, Property property) {
        // The number alone does not identify a property, because operations, orders and resources
        // have separate enumerations. The kind comes from the enumeration type passed in, and both
        // together find the entry. Setting the index then triggers the same change handling as a
        // choice by hand.
        const TviewerComboProp prop{int(property), TExportPropertyRef(property).kind};
        line.ComboProperty->setCurrentIndex(line.GetComboIndex(prop));
    }

    // Stops at the first disabled button; a list without lines counts as enabled.
    static bool AllPlusEnabled(const TviewerPropertyLineList& lines) {
        for (int i = 0; i < lines.Count(); ++i)
            if (!lines.Line(i).ButtonPlus->isEnabled())
                return false;
        return true;
    }

    // One element text per line, for readable failures.
    template <class List> static std::string Texts(const List& list) {
        QStringList texts;
        for (int i = 0; i < list.Count(); ++i)
            texts << list.WriteToString(i);
        return texts.join(u'\n').toStdString();
    }

    UserPropertyHooks hooks;
    TviewerConfigProperties properties;
    // The models are built from the properties, so this member must stay declared after them.
    TviewerPropertyModels models{properties};
    QWidget owner;
};

TEST_F(ColumnEditorsTest, TitleAndSimulationListsHaveALimitExportListsNone) {
    Tviewer_konfig_OrderTitleLineList orderTitles(&owner, 30, models);
    Tviewer_konfig_ResourceTitleLineList resourceTitles(&owner, 30, models);
    Tviewer_konfig_SimLineList simColumns(&owner, 30, models);
    Tviewer_konfig_ExportAG exportColumns(&owner, 30, models);
    // The references let four different editor classes run through one loop by way of their common
    // base. For the export list the 40 is no limit, merely how far the test fills it.
    const struct {
        TviewerPropertyLineList& lines;
        int limit;
    } cases[] = {{orderTitles, 20}, {resourceTitles, 20}, {simColumns, 30}, {exportColumns, 40}};
    for (const auto& [lines, limit] : cases) {
        // The index names the line after which the new one goes, so -1 puts it at the top, here
        // into an empty list.
        lines.AddEmptyLine(-1);
        const int oneLineHigh = lines.PanelParent->height();
        while (lines.Count() < limit - 1)
            lines.Line(lines.Count() - 1).ButtonPlus->click();
        // Every list grows with its lines, the resource title too.
        EXPECT_EQ(lines.PanelParent->height(), oneLineHigh + (limit - 2) * 30) << limit;
        EXPECT_TRUE(AllPlusEnabled(lines)) << limit;
        // This line fills the list to its limit. The plus buttons must then go off on all lines at
        // once, since a click on any of them would add one too many; the export list keeps them
        // on.
        lines.AddEmptyLine(0);
        EXPECT_EQ(AllPlusEnabled(lines), limit == 40) << limit;
        // Removing one line from the middle makes room again, so the buttons must come back on the
        // lines that remain.
        lines.Line(3).ButtonMinus->click();
        EXPECT_TRUE(AllPlusEnabled(lines)) << limit;
    }
    // Both second lines start at 30, one line height down, but the title list sets its controls 8
    // pixels lower within the line.
    EXPECT_EQ(orderTitles.Line(1).ComboProperty->y(), 30 + 8);
    EXPECT_EQ(exportColumns.Line(1).ComboProperty->y(), 30);
}

TEST_F(ColumnEditorsTest, TitleLinesOfPropertiesWithColoursOfTheirOwnHaveNoColour) {
    Tviewer_konfig_OrderTitleLineList orderTitles(&owner, 30, models);
    orderTitles.AddEmptyLine(-1);
    // The list hands out its lines as the general line type; the cast is valid because this list
    // creates lines of exactly this class.
    auto& line = static_cast<Tviewer_konfig_OrderTitleLine&>(orderTitles.Line(0));
    EXPECT_EQ(line.LabelWidth->text(), "Breite:");
    EXPECT_EQ(line.LabelColor->text(), "Farbe:");
    EXPECT_EQ(line.LabelAlignment->text(), "Ausrichtung:");
    EXPECT_EQ(line.ComboAlignment->itemText(2), "zentriert");
    for (const auto property :
         {vepOrderDelay, vepOrderDeliveryDate, vepOrderCustomerName, vepOrderRequirementsOnStock}) {
        // Going back to the order number first switches the colour on again, so each property in
        // the loop has to switch it off itself and cannot pass on the state left by the one
        // before.
        Choose(line, vepOrderNr);
        EXPECT_TRUE(line.ColorText->isEnabled());
        Choose(line, property);
        EXPECT_FALSE(line.ColorText->isEnabled()) << int(property);
        EXPECT_FALSE(line.LabelColor->isEnabled());
    }

    Tviewer_konfig_ResourceTitleLineList resourceTitles(&owner, 30, models);
    TviewerResourceTitleConfig capacity;
    capacity.columnProperty = vepResCapa;
    capacity.width = 900; // beyond the box's 700: kept, not clamped
    resourceTitles.AddLine(-1, &capacity);
    auto& resourceLine = static_cast<Tviewer_konfig_ResourceTitleLine&>(resourceTitles.Line(0));
    // The line was made from existing content and nothing has been chosen in it yet, so the colour
    // must already be off when the line is created, not just after a change.
    EXPECT_FALSE(resourceLine.ColorText->isEnabled());
    EXPECT_EQ(resourceTitles.CreateTitles().front()->width, 900);
    Choose(resourceLine, vepResName);
    EXPECT_TRUE(resourceLine.ColorText->isEnabled());
}

TEST_F(ColumnEditorsTest, ExportLinesSwitchTheirModeListWithTheProperty) {
    Tviewer_konfig_ExportAG editor(&owner, 30, models);
    // The operation editor takes order columns as well, so this one can be shown in it without
    // conversion.
    TviewerExportColOrder deliveryDate;
    deliveryDate.columnProperty = vepOrderDeliveryDate;
    deliveryDate.timeMode = TviewerExportTimeMode::vetmDateOnly;
    editor.AddLine(-1, &deliveryDate);
    auto& line = static_cast<Tviewer_konfig_ExportLine&>(editor.Line(0));
    ASSERT_NE(line.ComboMode, nullptr);
    EXPECT_EQ(line.ComboMode->currentText(), TimeModeCaption(TviewerExportTimeMode::vetmDateOnly));
    EXPECT_GT(line.ComboMode->x(), line.ComboProperty->geometry().right());

    Choose(line, vepAGname);
    // A generic property has no modes, so the list is removed and the pointer set to null. Code
    // that holds the old pointer must fetch it again after a change of property.
    EXPECT_EQ(line.ComboMode, nullptr);
    EXPECT_EQ(line.lineType, TviewerExportLineType::veltGeneric);

    Choose(line, vepAGte);
    ASSERT_NE(line.ComboMode, nullptr);
    EXPECT_EQ(line.ComboMode->count(), 5);
    // The line began with a time mode, but the new list is one of duration modes and opens on its
    // own entry, not on a position kept from before.
    EXPECT_EQ(line.ComboMode->currentText(), "Dauer in Sekunden");
    // The line has by now lost one mode list and gained another, so an entry left behind by the
    // first would raise this count.
    EXPECT_EQ(line.ControlList.size(), 4u);
}

// A field widens to the text it holds, and the same field of every other line with it, so that
// the columns still line up; the lists take their widest entry; a mode list that goes gives its
// room back.
TEST_F(ColumnEditorsTest, ControlsWidenToTheirTextAndTheColumnsLineUp) {
    Tviewer_konfig_SimLineList columns(&owner, 30, models);
    TviewerSimColumn number, delay;
    number.columnProperty = vepOrderNr;
    number.headLine = QStringLiteral("Nr.");
    delay.columnProperty = vepOrderDelay;
    delay.headLine = QStringLiteral("Abweichung Ist-Ende/Liefertermin in Tagen, gerundet");
    const TviewerSimColumn* contents[] = {&number, &delay};
    columns.AddLines(contents);
    // The trailing underscores are needed because short and long are keywords.
    auto& short_ = static_cast<Tviewer_konfig_SimLine&>(columns.Line(0));
    auto& long_ = static_cast<Tviewer_konfig_SimLine&>(columns.Line(1));

    EXPECT_GE(long_.EditHeadline->width(),
              LineEditWidthForText(*long_.EditHeadline, delay.headLine));
    // Only the second line holds the long text, yet the first must take over the same position and
    // width; otherwise the controls to the right of it would no longer stand in columns.
    EXPECT_EQ(short_.EditHeadline->x(), long_.EditHeadline->x());
    EXPECT_EQ(short_.EditHeadline->width(), long_.EditHeadline->width());
    EXPECT_EQ(short_.ComboAlignment->x(), long_.ComboAlignment->x());
    EXPECT_GT(short_.ComboAlignment->x(), long_.EditHeadline->geometry().right());
    EXPECT_EQ(short_.ButtonPlus->x(), long_.ButtonPlus->x());
    // The minus button is the rightmost control checked here, so the panel must be at least wide
    // enough to reach its edge.
    EXPECT_GE(columns.PanelParent->minimumWidth(), long_.ButtonMinus->geometry().right());
    EXPECT_GE(short_.ComboProperty->width(),
              ComboWidthForText(*short_.ComboProperty,
                                short_.ComboProperty->fontMetrics().horizontalAdvance(
                                    short_.ComboProperty->currentText())));

    // A line without a mode list keeps the room of that column where another line has one.
    Tviewer_konfig_ExportAG information(&owner, 30, models);
    // Both switches are set before AddLines, because the lines get their controls when they are
    // created.
    information.useHeadline = information.useWidth = true;
    TviewerExportColAG name, setup;
    name.columnProperty = vepAGname;
    setup.columnProperty = vepAGte;
    const TviewerExportColGeneric* informationContents[] = {&name, &setup};
    information.AddLines(informationContents);
    auto& withMode = static_cast<Tviewer_konfig_ExportLine&>(information.Line(1));
    ASSERT_NE(withMode.ComboMode, nullptr);
    EXPECT_EQ(static_cast<Tviewer_konfig_ExportLine&>(information.Line(0)).editHeadline->x(),
              withMode.editHeadline->x());

    ASSERT_NE(long_.ComboMode, nullptr); // a delay counts in days
    // The position is noted while the long line still has its mode list. Once the property
    // changes, no line needs that column, so the buttons of both lines must move left and stay
    // aligned.
    const int buttonWithMode = long_.ButtonPlus->x();
    Choose(long_, vepOrderNr);
    EXPECT_EQ(long_.ComboMode, nullptr);
    EXPECT_LT(long_.ButtonPlus->x(), buttonWithMode);
    EXPECT_EQ(short_.ButtonPlus->x(), long_.ButtonPlus->x());
}

TEST_F(ColumnEditorsTest, UserDefinedPropertiesGetAModeListByTheirTypeInTheData) {
    // Raises the highest user index for operations to 0, so that user-defined property 0 exists
    // and can be offered.
    RaiseMaxUserIndex(TviewerPropType::ptAG, 0);
    TviewerExportColAG userColumn;
    userColumn.columnProperty = vepAGuserDefined;
    userColumn.userDefinedIndex = 0;
    Tviewer_konfig_ExportAG withoutHook(&owner, 30, models);
    // The hook has not been given a type for the property yet, so the line falls back to generic
    // and shows no mode list.
    withoutHook.AddLine(-1, &userColumn);
    EXPECT_EQ(static_cast<Tviewer_konfig_ExportLine&>(withoutHook.Line(0)).ComboMode, nullptr);

    hooks.NameProperties(1, TviewerAdditionalPropertyType::vapTimestamp);
    // A second editor is built because the line settles its type when it is made; the same column
    // now gets a mode list, as its data type is a timestamp.
    Tviewer_konfig_ExportAG withHook(&owner, 30, models);
    withHook.AddLine(-1, &userColumn);
    EXPECT_NE(static_cast<Tviewer_konfig_ExportLine&>(withHook.Line(0)).ComboMode, nullptr);
    EXPECT_EQ(withHook.Line(0).SelectedProp(),
              (TviewerComboProp{int(vepAGuserDefined), TviewerPropType::ptAG, 0}));
}

TEST_F(ColumnEditorsTest, AUserDefinedPropertysLineTypeFollowsItsTypeInTheData) {
    using enum TviewerAdditionalPropertyType;
    // This check has to come before the first NameProperties call, since it covers the state in
    // which no type can be asked for.
    EXPECT_EQ(Tviewer_konfig_Export::GetLineTypeByAdditionalPropType(TviewerPropType::ptAG, 0),
              TviewerExportLineType::veltGeneric); // no data loaded: no type hook
    const struct {
        TviewerAdditionalPropertyType type;
        TviewerExportLineType line;
    } cases[] = {{vapTimestamp, TviewerExportLineType::veltTime},
                 {vapDuration, TviewerExportLineType::veltDuration},
                 {vapReal, TviewerExportLineType::veltGeneric},
                 {vapString, TviewerExportLineType::veltGeneric}};
    for (const auto& c : cases) {
        // Each call replaces the type of the single property at index 0, so one index serves all
        // four cases.
        hooks.NameProperties(1, c.type);
        EXPECT_EQ(
            Tviewer_konfig_Export::GetLineTypeByAdditionalPropType(TviewerPropType::ptOrder, 0),
            c.line)
            << int(c.type);
    }
}

TEST_F(ColumnEditorsTest, ColumnsTakeTheClassDefaultsForWhatTheLineDoesNotShow) {
    Tviewer_konfig_ExportAG editor(&owner, 30, models);
    TviewerEmbedInfoOrder orderNr;
    orderNr.columnProperty = vepOrderNr;
    // Both 80 and the zero/one mode differ from the class defaults, 50 and yes/no, so the test can
    // tell a kept value from a default.
    orderNr.width = 80;
    orderNr.booleanMode = TviewerExportBooleanMode::vebmZeroOne;
    editor.AddLine(-1, &orderNr);
    editor.AddEmptyLine(0);
    Choose(editor.Line(1), vepOrderNr);
    std::vector<std::unique_ptr<TviewerExportColFile>> columns = editor.CreateExportCols(true);
    ASSERT_EQ(columns.size(), 2u);
    // The argument true asks for columns of the embedded information. The cast gives null for
    // another class, so it checks the class and opens the way to its members.
    const auto* column = dynamic_cast<const TviewerEmbedInfoOrder*>(columns[1].get());
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->columnProperty, vepOrderNr);
    EXPECT_EQ(column->width, 50); // a new line: the class default, as the editor shows no widths
    EXPECT_EQ(column->booleanMode, TviewerExportBooleanMode::vebmYesNo);
    // The line made for the column keeps what it does not show while its property stays.
    EXPECT_EQ(columns[0]->width, 80);
    EXPECT_EQ(columns[0]->booleanMode, TviewerExportBooleanMode::vebmZeroOne);
    // Another property drops what was kept from the original column, so its width falls from 80 to
    // the class default of 50.
    Choose(editor.Line(0), vepOrderDelay);
    EXPECT_EQ(editor.CreateExportCols(true)[0]->width, 50);

    // The assignment destroys the columns built before, so the pointer taken from them above must
    // not be used from here on. With false the editor builds file export columns, and the two
    // casts check that they are of that class and not of the embedded one.
    columns = editor.CreateExportCols(false);
    EXPECT_NE(dynamic_cast<const TviewerExportColOrder*>(columns[1].get()), nullptr);
    EXPECT_EQ(dynamic_cast<const TviewerEmbedInfoOrder*>(columns[1].get()), nullptr);
}

class ColumnEditorsRoundTrip : public ColumnEditorsTest {
protected:
    // Shows the list's elements in the editor and reads them back into a list of the same class.
    template <class List, class Editor, class Read>
    void ExpectRoundTrip(const List& list, Editor& editor, Read read) {
        // These pointers lead into the list's own elements, so the list must stay unchanged until
        // the editor has taken them.
        std::vector<const typename Editor::Content*> contents;
        for (int i = 0; i < list.Count(); ++i)
            contents.push_back(&list.Items(i));
        editor.AddLines(contents);
        List back;
        // The editor returns newly made columns, and each is moved into the new list, which then
        // owns it.
        for (auto& column : read(editor))
            back.Add(std::move(column));
        // The comparison goes by the written texts, so it covers what an element writes out and
        // nothing beyond that.
        EXPECT_EQ(Texts(back), Texts(list));
    }
};

// Each default list shown in its editor and read back gives the same texts.
TEST_F(ColumnEditorsRoundTrip, DefaultListsRoundTripThroughTheirEditors) {
    const auto titles = [](const auto& editor) { return editor.CreateTitles(); };
    TOrderTitleConfigList orderTitles;
    orderTitles.SetDefault();
    Tviewer_konfig_OrderTitleLineList orderTitleEditor(&owner, 30, models);
    ExpectRoundTrip(orderTitles, orderTitleEditor, titles);
    TviewerResourceTitleConfigList resourceTitles;
    resourceTitles.SetDefault();
    Tviewer_konfig_ResourceTitleLineList resourceTitleEditor(&owner, 30, models);
    ExpectRoundTrip(resourceTitles, resourceTitleEditor, titles);

    TviewerSimColumnList simColumns;
    simColumns.SetDefault();
    Tviewer_konfig_SimLineList simEditor(&owner, 30, models);
    ExpectRoundTrip(simColumns, simEditor,
                    [](const auto& editor) { return editor.CreateSimColumns(); });

    // The two callbacks differ only in the flag: true builds the columns for information lists,
    // false, further down, those for file export. The choice must match the element class of the
    // list under test.
    const auto infoColumns = [](const auto& editor) { return editor.CreateExportCols(true); };
    TviewerAllocTableInfoList information;
    information.SetDefaultInfo();
    Tviewer_konfig_ExportAG informationEditor(&owner, 30, models);
    informationEditor.useHeadline = informationEditor.useWidth = true;
    ExpectRoundTrip(information, informationEditor, infoColumns);
    TviewerOrderAGInfoList orderInformation;
    orderInformation.SetDefault();
    // Headline and width are not switched on here, so whatever the default list holds in them must
    // survive through the content kept by each line.
    Tviewer_konfig_ExportAG orderInformationEditor(&owner, 30, models);
    ExpectRoundTrip(orderInformation, orderInformationEditor, infoColumns);

    const auto fileColumns = [](const auto& editor) { return editor.CreateExportCols(false); };
    TviewerFileExport operations;
    operations.SetDefaultAG();
    Tviewer_konfig_ExportAG operationEditor(&owner, 30, models);
    operationEditor.useHeadline = true;
    ExpectRoundTrip(operations, operationEditor, fileColumns);
    TviewerFileExport orders;
    orders.SetDefaultOrder();
    Tviewer_konfig_ExportOrder orderEditor(&owner, 30, models);
    ExpectRoundTrip(orders, orderEditor, fileColumns);
}

} // namespace
