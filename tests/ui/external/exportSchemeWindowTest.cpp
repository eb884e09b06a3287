// The export scheme window's column and filter panels: the scheme file unchanged by a window
// confirmed untouched, the lines added, deleted and switched as the planner does it, and the
// window's picture.
#include "exchange/export/exportScheme.h"
#include "foundation/dateTime.h"
#include "foundation/properties/propertySettings.h"
#include "support/tempFolder.h"
#include "support/userPropertyHooks.h"
#include "ui/external/exportSchemeEditor.h"
#include "ui/filter/filterFormLine.h"
#include "views/paintStyle.h"
#include "widgets/propertyLines/exportLines.h"
#include "widgets/propertyLines/propertyModels.h"

#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

namespace {

using enum TviewerFilterProperty;

// A fixed day keeps the results independent of the run date. It is handed to every window and
// shows up again as the date preset in a freshly inserted rule line (2026-03-09).
const TDateTime today = EncodeDate(2026, 3, 9);

// Sets nothing but the property, so the other fields keep their defaults. Callers fill in what
// their kind of rule needs and then move the element into a filter, which takes ownership.
std::unique_ptr<TviewerFilterElem> Rule(TviewerFilterProperty property) {
    auto rule = std::make_unique<TviewerFilterElem>();
    rule->filterProperty = property;
    return rule;
}

// A scheme with headlines, a head line, a program, and rules of every kind of line on
// orders, resources and operations.
std::unique_ptr<TviewerExportScheme> FullScheme(TviewerExportTemplateType type) {
    auto scheme = std::make_unique<TviewerExportScheme>();
    scheme->name = QStringLiteral("Tagesexport");
    scheme->templateType = type;
    // Operations get their own default columns; vttOrder and vttSalesOrder share the order
    // defaults.
    if (type == TviewerExportTemplateType::vttWP)
        scheme->FileExport.SetDefaultAG();
    else
        scheme->FileExport.SetDefaultOrder();
    // Must follow the default columns: index 1 exists only once they are set.
    scheme->FileExport.Items(1).headLine = QStringLiteral("Zweite Spalte");
    scheme->FileExport.filename = QStringLiteral("ags_%ts");
    scheme->FileHeadline = QStringLiteral("Stand %mt");
    scheme->programParam = QStringLiteral("--datei=%fn");
    scheme->useFilter = true;
    scheme->sortExport = 2;
    TviewerFilter& filter = scheme->Filter;
    filter.matchAll = true;
    filter.TemplateEditBeforeExecute = true;
    auto text = Rule(vfpCustomerName);
    text->text = QStringLiteral("Müller");
    text->mode = TviewerFilterMode::vfmBeginsWith;
    text->caseSensitive = true;
    filter.AddFilterElem(std::move(text));
    // An "is empty" rule carries no text, just the mode and here the negation, so it checks that a
    // line without text still counts as a rule.
    auto empty = Rule(vfpCustomerName);
    empty->mode = TviewerFilterMode::vfmIsEmpty;
    empty->setNot = true;
    filter.AddFilterElem(std::move(empty));
    auto date = Rule(vfpDeliveryDate);
    date->date = EncodeDate(2026, 4, 1);
    date->modeDateValue = TviewerFilterModeDate::vfmdLater;
    filter.AddFilterElem(std::move(date));
    auto value = Rule(vfpOrderPrio);
    // A negative number, so that an input limited to values from 0 upwards would be noticed.
    value->value = -7;
    filter.AddFilterElem(std::move(value));
    // A flag rule consists of its property alone.
    filter.AddFilterElem(Rule(vfpOrderFix));
    // Resource and operation rules go only into a vttWP scheme, because the file of an order
    // scheme keeps only order rules. vttWP thus ends up with 5 + 3 = 8 rules, the others with 5.
    if (type == TviewerExportTemplateType::vttWP) {
        auto resource = Rule(vfpResourceNr);
        resource->text = QStringLiteral("M1");
        filter.AddFilterElem(std::move(resource));
        auto user = Rule(vfpUserDefined);
        // A user-defined rule is identified by type and index together with its property; the
        // built-in properties do without them.
        user->userDefinedType = TviewerPropType::ptAG;
        user->userDefinedIndex = 2;
        user->text = QStringLiteral("rot");
        filter.AddFilterElem(std::move(user));
        auto operation = Rule(vfpAGname);
        operation->text = QStringLiteral("Fräsen");
        filter.AddFilterElem(std::move(operation));
    }
    return scheme;
}

// GoogleTest builds a new fixture for each test, so settings changed in one test, such as the
// ignored filter properties, do not reach the next.
class ExportSchemeWindowTest : public ::testing::Test {
protected:
    // Selects the filter property in the rule line, as the planner would.
    static void Choose(TviewerGenericPropertyLine& line, TviewerFilterProperty property) {
        // Looks up the row by the full key of property, type and index, where -1 stands for a
        // property without an index. Setting the row emits the combo box's change signal if the
        // row differs from the current one, and that signal switches the line's input.
        line.ComboProperty->setCurrentIndex(
            line.GetComboIndex({int(property), TviewerPropType::ptFilterGeneric, -1}));
    }

    UserPropertyHooks hooks;
    TviewerConfigProperties properties;
    TempFolder folder;
};

// Confirming the window untouched writes the same scheme file; cancelling changes nothing.
TEST_F(ExportSchemeWindowTest, UntouchedWindowKeepsTheSchemeFileByteEqual) {
    for (const TviewerExportTemplateType type :
         {TviewerExportTemplateType::vttWP, TviewerExportTemplateType::vttOrder,
          TviewerExportTemplateType::vttSalesOrder}) {
        TviewerExportSchemeList schemes;
        schemes.Add(FullScheme(type));
        // Its window shows one placeholder line in each panel. Taking them over must not turn them
        // into a column or a rule, or the second file would differ.
        schemes.Add(std::make_unique<TviewerExportScheme>()); // no columns, no rules
        const QString file = folder.FilePath(QStringLiteral("exportSchemes.qms"));
        schemes.SaveToFile(file);
        // The reference is what the scheme list itself wrote, so the comparison at the end sets
        // two saves against each other and leaves only the windows' influence.
        const QByteArray stored = folder.ReadFile(QStringLiteral("exportSchemes.qms"));
        for (int index = 0; index < schemes.Count(); ++index) {
            TviewerExportScheme& scheme = *schemes.Schemes(index);
            // Never taken over. If building or destroying a window wrote into the scheme, the byte
            // comparison would show it just as it would for a faulty TakeOver.
            Tviewer_ExportScheme cancelled(scheme, properties, today);
            Tviewer_ExportScheme window(scheme, properties, today);
            window.TakeOver();
        }
        schemes.SaveToFile(file);
        EXPECT_EQ(folder.ReadFile(QStringLiteral("exportSchemes.qms")).toStdString(),
                  stored.toStdString())
            << int(type);
    }
}

TEST_F(ExportSchemeWindowTest, PanelsShowOneLinePerColumnAndRuleOrOneEmptyLine) {
    std::unique_ptr<TviewerExportScheme> scheme = FullScheme(TviewerExportTemplateType::vttWP);
    Tviewer_ExportScheme window(*scheme, properties, today);
    EXPECT_EQ(window.ExportCols().Count(), scheme->FileExport.Count());
    // Five order rules plus the resource, user-defined and operation rules that FullScheme adds
    // for vttWP.
    EXPECT_EQ(window.FilterLines().Count(), 8);
    // The second line starts exactly one line spacing below the top of its parent widget.
    EXPECT_EQ(window.ExportCols().Line(1).ComboProperty->y(), window.lineSpacing());
    // Kinds of rule line: text, date, value and flag.
    const TFilterFormLine& text = static_cast<TFilterFormLine&>(window.FilterLines().Line(0));
    EXPECT_EQ(text.EditFilter->text(), QStringLiteral("Müller"));
    EXPECT_TRUE(text.CheckCaseSensitive->isChecked());
    // Lines follow the order in which FullScheme adds the rules: 0 text, 1 "is empty", 2 date, 3
    // value, 4 flag.
    const auto& date = static_cast<TFilterFormLine&>(window.FilterLines().Line(2));
    // The window is not shown in this test, so isVisible would be false for every input. isHidden
    // reports whether the line itself has hidden the widget.
    EXPECT_FALSE(date.DateFilter->isHidden());
    EXPECT_TRUE(date.EditFilter->isHidden());
    EXPECT_EQ(date.DateFilter->date(), QDate(2026, 4, 1));
    const auto& value = static_cast<TFilterFormLine&>(window.FilterLines().Line(3));
    EXPECT_EQ(value.SpinFilter->value(), -7);
    const auto& flag = static_cast<TFilterFormLine&>(window.FilterLines().Line(4));
    // A flag has nothing to compare, so its line offers no mode.
    EXPECT_TRUE(flag.ComboMode->isHidden());

    TviewerExportScheme bare;
    bare.templateType = TviewerExportTemplateType::vttOrder;
    Tviewer_ExportScheme empty(bare, properties, today);
    EXPECT_EQ(empty.ExportCols().Count(), 1);
    EXPECT_EQ(empty.FilterLines().Count(), 1);
    // The last remaining line cannot be deleted, which keeps at least one line in the panel.
    EXPECT_FALSE(empty.FilterLines().Line(0).ButtonMinus->isEnabled());
    EXPECT_TRUE(empty.filterAddActiveResGrp->isHidden());
    EXPECT_EQ(empty.useFilter->text(),
              QStringLiteral("Nur Aufträge exportieren, die den Filter erfüllen"));
    EXPECT_EQ(empty.windowTitle(), QStringLiteral("Export-Schema bearbeiten - Aufträge"));
    // OK on the empty lines: no column, no rule.
    empty.TakeOver();
    EXPECT_EQ(bare.FileExport.Count(), 0);
    EXPECT_EQ(bare.Filter.filterElemsOrder.Count(), 0);
}

// The planner's edits by line: "+" inserts below, "-" deletes, a new property switches the
// line's input; OK builds the columns and rules in line order.
TEST_F(ExportSchemeWindowTest, LineEditsBecomeColumnsAndRulesInLineOrder) {
    TviewerExportScheme scheme;
    scheme.templateType = TviewerExportTemplateType::vttOrder;
    scheme.FileExport.SetDefaultOrder();
    const int columnsBefore = scheme.FileExport.Count();
    // Stored as text before the window opens, to compare the untouched columns after TakeOver.
    const QString first = scheme.FileExport.WriteToString(0);
    const QString third = scheme.FileExport.WriteToString(2);
    Tviewer_ExportScheme window(scheme, properties, today);

    Tviewer_konfig_Export& columns = window.ExportCols();
    columns.Line(0).ButtonPlus->click();
    auto& added = static_cast<Tviewer_konfig_ExportLine&>(columns.Line(1));
    added.ComboProperty->setCurrentIndex(added.GetComboIndex(
        {int(TviewerExportPropertyOrder::vepOrderDeliveryDate), TviewerPropType::ptOrder, -1}));
    ASSERT_NE(added.ComboMode, nullptr); // a time line
    added.editHeadline->setText(QStringLiteral("Liefertermin"));
    columns.Line(2).ButtonMinus->click(); // the former second column

    TFilterFormLineList& rules = window.FilterLines();
    auto& rule = static_cast<TFilterFormLine&>(rules.Line(0));
    Choose(rule, vfpDeliveryDate);
    EXPECT_FALSE(rule.DateFilter->isHidden());
    EXPECT_EQ(rule.ComboMode->count(), 3);
    rule.DateFilter->setDate(QDate(2026, 5, 4));
    rule.ButtonPlus->click();
    auto& emptyText = static_cast<TFilterFormLine&>(rules.Line(1));
    EXPECT_FALSE(emptyText.EditFilter->isHidden());
    // The hidden date input of a new line is already preset with the day given to the window.
    EXPECT_EQ(emptyText.DateFilter->date(), QDate(2026, 3, 9));
    emptyText.ButtonPlus->click();
    auto& isEmpty = static_cast<TFilterFormLine&>(rules.Line(2));
    // Uses the mode's enum value as the row, so the entries of a text line's mode box must stay in
    // the order of TviewerFilterMode.
    isEmpty.ComboMode->setCurrentIndex(int(TviewerFilterMode::vfmIsEmpty));
    isEmpty.CheckNotSet->setChecked(true);
    // Row 1 links the rules so that all must match; matchAll is checked at the end.
    window.ruleLink->setCurrentIndex(1);

    window.TakeOver();
    // One column added and one deleted leave the number unchanged. The assertion stops the test
    // before the columns are read by index.
    ASSERT_EQ(scheme.FileExport.Count(), columnsBefore);
    EXPECT_EQ(scheme.FileExport.WriteToString(0), first);
    EXPECT_EQ(scheme.FileExport.Items(1).headLine, QStringLiteral("Liefertermin"));
    EXPECT_EQ(scheme.FileExport.WriteToString(2), third);
    // The empty text line is no rule; an "ist leer" line needs no text.
    const TviewerFilterElemList& orderRules = scheme.Filter.filterElemsOrder;
    ASSERT_EQ(orderRules.Count(), 2);
    EXPECT_EQ(orderRules[0]->filterProperty, vfpDeliveryDate);
    EXPECT_EQ(orderRules[0]->date, EncodeDate(2026, 5, 4));
    EXPECT_EQ(orderRules[1]->mode, TviewerFilterMode::vfmIsEmpty);
    EXPECT_TRUE(orderRules[1]->setNot);
    EXPECT_TRUE(scheme.Filter.matchAll);
}

// Filter properties the property settings hide are not offered, unless a rule shows one; a
// scheme of orders offers only order properties, as its file keeps only order rules. The
// entries take the colour of their catalogue.
TEST_F(ExportSchemeWindowTest, OfferedFilterPropertiesAndTheirColours) {
    properties.ignorePropFilter.Include(vfpCustomerName); // the first filter property
    properties.ignorePropFilter.Include(vfpDeliveryDate);
    properties.ignorePropFilter.Include(vfpOrderPrio);
    TviewerExportScheme orders;
    orders.templateType = TviewerExportTemplateType::vttOrder;
    // The property is hidden by the settings but used by this rule, so it has to be offered all
    // the same.
    orders.Filter.AddFilterElem(Rule(vfpOrderPrio));
    TviewerExportScheme operations; // one empty rule line
    Tviewer_ExportScheme orderWindow(orders, properties, today);
    Tviewer_ExportScheme operationWindow(operations, properties, today);
    // Holds the windows by reference, since widgets cannot be copied.
    const struct {
        Tviewer_ExportScheme& window;
        TviewerFilterProperty property;
        bool offered;
    } cases[] = {
        {orderWindow, vfpOrderPrio, true},         {orderWindow, vfpDeliveryDate, false},
        {orderWindow, vfpResourceNr, false},       {orderWindow, vfpAGname, false},
        {operationWindow, vfpResourceNr, true},    {operationWindow, vfpAGname, true},
        {operationWindow, vfpCustomerName, false},
    };
    for (const auto& [window, property, offered] : cases) {
        const auto* model = dynamic_cast<const TviewerPropertyEntryModel*>(
            window.FilterLines().Line(0).ComboProperty->model());
        ASSERT_NE(model, nullptr);
        // A negative result means that the property is missing from the list, so 0 already counts
        // as offered.
        EXPECT_EQ(FindPropertyEntry(model->Entries(), int(property),
                                    TviewerPropType::ptFilterGeneric, -1) >= 0,
                  offered)
            << int(property);
    }
    // Opening the windows changes the shared settings: the property used by a rule has left the
    // ignored set, while the one no rule uses stays in it.
    EXPECT_FALSE(properties.ignorePropFilter.Contains(vfpOrderPrio));
    EXPECT_TRUE(properties.ignorePropFilter.Contains(vfpCustomerName));

    const QComboBox& combo = *operationWindow.FilterLines().Line(0).ComboProperty;
    const auto& entries = static_cast<const TviewerPropertyEntryModel*>(combo.model())->Entries();
    // The position in the model's entries also serves as the row in the combo box.
    const int resource =
        FindPropertyEntry(entries, int(vfpResourceNr), TviewerPropType::ptFilterGeneric, -1);
    EXPECT_EQ(combo.itemData(resource, Qt::ForegroundRole).value<QBrush>().color(),
              ToQColor(properties.colorRes));
}

TEST_F(ExportSchemeWindowTest, WindowWithBothPanelsFitsTheScreen) {
    // The vttWP scheme has the most rule lines, so it needs the most room.
    std::unique_ptr<TviewerExportScheme> scheme = FullScheme(TviewerExportTemplateType::vttWP);
    Tviewer_ExportScheme window(*scheme, properties, today);
    window.show();
    EXPECT_LE(window.width(), 1024);
    EXPECT_LE(window.height(), 768);
    // Saving a picture does not create missing folders, so the save below would fail without this.
    QDir().mkpath(VIEWER_UI_OUTPUT_FOLDER);
    EXPECT_TRUE(window.grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/exportScheme.png")));
}

} // namespace
