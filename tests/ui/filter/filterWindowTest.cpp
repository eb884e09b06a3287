// The filter window on screen (offscreen), and filtering from the main window on the sample
// plan: rule sets built in the window, kept as templates, read back and applied show exactly
// the matching lines; the hits in the status bar, the zoom before filtering, the quick filter's
// delay, filtering by a clicked operation, and the template editor.

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "exchange/export/exportScheme.h"
#include "filter/filter.h"
#include "filter/filterList.h"
#include "foundation/settings/config.h"
#include "session/mainObjects.h"
#include "support/manualTimers.h"
#include "support/planBuilder.h"
#include "support/scriptedDialogs.h"
#include "support/sessionFixture.h"
#include "ui/external/framePopupObjects.h"
#include "ui/filter/filterDialog.h"
#include "ui/filter/filterFormLine.h"
#include "ui/filter/filterListEdit.h"
#include "ui/filter/mainFilter.h"
#include "ui/mainwindow/commands/mainExternalLinks.h"
#include "ui/mainwindow/main.h"
#include "ui/mainwindow/tabs/viewTabs.h"
#include "ui/mainwindow/tabs/zoomBack.h"
#include "ui/sampleMainWindow.h"
#include "views/order/chartOrder.h"
#include "views/resource/chartRessource.h"
#include "views/widgets/Anzeige_generic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using enum TviewerFilterProperty;
using KeySet = QSet<QString>;

// Compares for equality, so a key such as "A1" does not also match "A10". The filter owns the rule
// and files it by its property: an order number lands in filterElemsOrder, an operation name in
// filterElemsAG. The reference returned is to the rule held there.
TviewerFilterElem& AddKeyRule(TviewerFilter& filter, TviewerFilterProperty property,
                              const QString& text) {
    auto rule = std::make_unique<TviewerFilterElem>();
    rule->filterProperty = property;
    rule->text = text;
    rule->mode = TviewerFilterMode::vfmIsEqual;
    return *filter.AddFilterElem(std::move(rule));
}

// Takes the expected keys from the plan's data and not from the chart, so the two sides of a
// comparison are found independently.
KeySet ResourcesOf(const TviewerDataAG& operation) {
    KeySet keys;
    for (const TviewerDataRessource* resource : operation.RessourceMaschine())
        keys << resource->originalID;
    return keys;
}

// The union over the order's operations: two operations on the same resource count once, and an
// order without operations gives an empty set.
KeySet ResourcesOf(const TviewerDataAuftrag& order) {
    KeySet keys;
    for (const TviewerDataAG* operation : order.AGs())
        keys += ResourcesOf(*operation);
    return keys;
}

// The sample plan in the main window, tools not shown (their lines follow other rules).
class FilterSampleWindow : public testing::Test {
protected:
    // The members, and with them the window and its loaded plan, exist before this body runs.
    // EXPECT is used because gtest's ASSERT returns from the function, which a constructor does
    // not allow.
    FilterSampleWindow() {
        EXPECT_TRUE(sample.loaded);
        window.commandRunner().Run(QStringLiteral("MenuItemShowFMnever"));
    }

    TviewerFilterControl& control() { return window.mainFilter().control(); }
    TviewerData& data() { return window.objects().data(); }

    // Reads the flag the filter sets on each line, so it does not matter what is scrolled into
    // view. Lines of another type or without a resource are left out, and several lines of one
    // resource give one key.
    KeySet ShownResources() {
        KeySet keys;
        for (const TviewerChartLine* line : window.viewTabs().resourceChart().lines)
            if (const auto* resourceLine = dynamic_cast<const TviewerChartLineRessource*>(line);
                resourceLine && resourceLine->origRessource && line->showLineFilter)
                keys << resourceLine->origRessource->originalID;
        return keys;
    }
    // Looks at level 0 alone, so the line of a sub-order does not add its key. TwoOrders picks its
    // orders from the same level.
    KeySet ShownOrders() {
        KeySet keys;
        for (const TviewerChartLine* line : window.viewTabs().orderChart().lines)
            if (const auto* orderLine = dynamic_cast<const TviewerChartLineOrder*>(line);
                orderLine && orderLine->origOrder() && line->level == 0 && line->showLineFilter)
                keys << orderLine->origOrder()->originalID;
        return keys;
    }
    // Two orders of the sample, each on a top line of the order chart without sub-orders,
    // whose operations lie on different sets of resources.
    std::pair<TviewerDataAuftrag*, TviewerDataAuftrag*> TwoOrders() {
        // Keeps the first suitable order and returns it with the first later one whose resources
        // differ. If both lay on the same resources, a filter for one could not be told from a
        // filter for the other by the resource lines.
        TviewerDataAuftrag* first = nullptr;
        for (const TviewerChartLine* line : window.viewTabs().orderChart().lines) {
            const auto* orderLine = dynamic_cast<const TviewerChartLineOrder*>(line);
            auto* order =
                orderLine ? dynamic_cast<TviewerDataAuftrag*>(orderLine->origOrder()) : nullptr;
            // Nested lines and orders with sub-orders are passed over because their lines could be
            // shown on account of another order. Orders without operations are passed over because
            // the callers take the first operation.
            if (!order || line->level > 0 || !line->subLines.isEmpty() || order->AGs().isEmpty())
                continue;
            if (!first)
                first = order;
            else if (ResourcesOf(*order) != ResourcesOf(*first))
                return {first, order};
        }
        // ADD_FAILURE marks the test as failed but does not leave the function, so a pair still
        // has to be returned.
        ADD_FAILURE() << "the sample plan lacks two such orders";
        return {first, first};
    }

    // Must stay ahead of the references below: members are initialised in the order of
    // declaration, and these bind to parts of the sample.
    SampleMainWindow sample;
    Tviewer_main& window = sample.window;
    TestProgramFolder& program = sample.program;
    TempFolder& planFolder = sample.planFolder;
};

} // namespace

TEST(FilterWindow, LinesFollowTheirPropertiesAndLeaveAPicture) {
    TestSettings settings;
    TviewerConfigProperties properties;
    Tviewer_Filter window(properties);
    TviewerFilter filter;
    AddKeyRule(filter, vfpOrderNr, QStringLiteral("A-1"));
    // Without a data set the combo holds the built-in properties alone, in the order of the enum.
    // The test relies on this when it uses a property's number as the combo index.
    window.Load(FilterToForm(filter, true, FilterPropertyChoices(nullptr), 45720.0));
    // Needed before the checks: isVisible is false for children of a window that is not shown, and
    // the layout must have placed the inputs before their positions are compared.
    window.show();
    TFilterFormLineList& lines = window.FilterLines();
    ASSERT_EQ(lines.Count(), 1);
    TFilterFormLine& line = lines.RuleLine(0);
    EXPECT_EQ(line.ComboProperty->geometry().top(), window.lineSpacing() + 6);
    EXPECT_GT(line.ComboMode->geometry().left(), line.ComboProperty->geometry().right());
    EXPECT_EQ(line.CheckNotSet->geometry().top(), window.lineSpacing() + 8);
    // The check boxes have the room their captions need, one after the other.
    for (const QCheckBox* box : {line.CheckCaseSensitive, line.CheckNotSet})
        EXPECT_GE(box->width(), box->sizeHint().width()) << box->text().toStdString();
    EXPECT_GT(line.CheckNotSet->geometry().left(), line.CheckCaseSensitive->geometry().right());
    EXPECT_GT(line.ButtonPlus->geometry().left(), line.CheckNotSet->geometry().right());
    EXPECT_TRUE(window.CheckTemplateEditBeforeExecute->isVisible());
    // A sole line cannot be removed, so its "-" is off.
    EXPECT_FALSE(line.ButtonMinus->isEnabled());

    // Text, date, flag: the input follows the property.
    const struct {
        TviewerFilterProperty property;
        bool text, date, mode;
    } steps[] = {{vfpAGstartTime, false, true, true},
                 {vfpAGfix, false, false, false},
                 {vfpAGname, true, false, true}};
    // The line starts as a text line, so the first step must take the text input away, the second
    // leaves no input at all, and the third has to bring the text input back. The number input
    // stays hidden in all three.
    for (const auto& step : steps) {
        line.ComboProperty->setCurrentIndex(int(step.property));
        EXPECT_EQ(line.EditFilter->isVisible(), step.text) << int(step.property);
        EXPECT_EQ(line.CheckCaseSensitive->isVisible(), step.text);
        EXPECT_EQ(line.DateFilter->isVisible(), step.date);
        EXPECT_FALSE(line.SpinFilter->isVisible());
        EXPECT_EQ(line.ComboMode->isVisible(), step.mode);
    }

    // "+" adds a date line below, the window grows; the date picked is the rule's day.
    const int heightBefore = window.sizeHint().height();
    line.ButtonPlus->click();
    ASSERT_EQ(lines.Count(), 2);
    EXPECT_GT(window.sizeHint().height(), heightBefore);
    TFilterFormLine& added = lines.RuleLine(1);
    EXPECT_EQ(added.ComboProperty->geometry().top(), 2 * window.lineSpacing() + 6);
    // The property comes first because it decides which modes the combo offers: the index set
    // below means "later" only while this is a date line.
    added.ComboProperty->setCurrentIndex(int(vfpDeliveryDate));
    added.DateFilter->setDate(QDate(2025, 3, 14));
    added.ComboMode->setCurrentIndex(int(TviewerFilterModeDate::vfmdLater));
    line.EditFilter->setText(QStringLiteral("Bohren"));
    window.RadioMatchAll->setChecked(true);
    EXPECT_TRUE(window.grab().save(QStringLiteral(VIEWER_UI_OUTPUT_FOLDER "/filterWindow.png")));
    // Sets the result that is read below. The window's lines stay usable afterwards, which the
    // last part of the test relies on.
    window.ButtonOK->click();

    TviewerFilter edited;
    ASSERT_TRUE(ApplyFilterForm(window.Read(), window.Result(), edited));
    EXPECT_TRUE(edited.matchAll && edited.active);
    // The two rules go to different lists by their property, the delivery date to the order rules
    // and the operation name to the operation rules, so each is found at index 0 of its own list.
    ASSERT_EQ(edited.filterElemsOrder.Count(), 1);
    EXPECT_EQ(edited.filterElemsOrder[0]->date, EncodeDate(2025, 3, 14));
    EXPECT_EQ(edited.filterElemsOrder[0]->modeDateValue, TviewerFilterModeDate::vfmdLater);
    ASSERT_EQ(edited.filterElemsAG.Count(), 1);
    EXPECT_EQ(edited.filterElemsAG[0]->text, QStringLiteral("Bohren"));

    // "-" takes a line away; the last line stays.
    lines.RuleLine(1).ButtonMinus->click();
    EXPECT_EQ(lines.Count(), 1);
    // The button of a sole line was off above, so the list is called directly here: it must refuse
    // by itself to remove the last line.
    lines.DeleteLine(0);
    EXPECT_EQ(lines.Count(), 1);
}

// Each rule set goes through the filter window into a template, the template file and back,
// and applied from the template menu shows exactly the lines it matches.
TEST_F(FilterSampleWindow, RuleSetsKeptAsTemplatesShowExactlyTheMatchingLines) {
    // Both orders, the operation and the resource are taken from the plan at run time, so the
    // cases do not depend on fixed keys of the sample. The operation and resource belong to
    // orderX, which the AND case needs in order to have a match.
    auto [orderX, orderY] = TwoOrders();
    const TviewerDataAG& operation = *orderX->AGs().first();
    const TviewerDataRessource& resource = *operation.RessourceMaschine().first();
    // What the resource rule should leave in the order chart: the orders with at least one
    // operation on that resource. Operations without an order contribute nothing.
    KeySet ordersOnResource;
    for (const TviewerDataAG* ag : resource.AGs())
        if (ag->Auftrag())
            ordersOnResource << ag->Auftrag()->originalID;

    // Each case states its rules and the keys expected in both charts. Two order rules under OR
    // give the union of both orders' resources; an order rule and a resource rule under AND leave
    // that one resource, although the order may lie on more.
    const struct {
        const char* name;
        bool matchAll;
        std::vector<std::pair<TviewerFilterProperty, QString>> rules;
        KeySet resources;
        KeySet orders;
    } cases[] = {
        {"order",
         false,
         {{vfpOrderOriginalID, orderX->originalID}},
         ResourcesOf(*orderX),
         {orderX->originalID}},
        {"resource",
         false,
         {{vfpResourceOriginalID, resource.originalID}},
         {resource.originalID},
         ordersOnResource},
        {"operation",
         false,
         {{vfpAGoriginalID, operation.originalID}},
         ResourcesOf(operation),
         {orderX->originalID}},
        {"two orders, OR",
         false,
         {{vfpOrderOriginalID, orderX->originalID}, {vfpOrderOriginalID, orderY->originalID}},
         ResourcesOf(*orderX) + ResourcesOf(*orderY),
         {orderX->originalID, orderY->originalID}},
        {"order and resource, AND",
         true,
         {{vfpOrderOriginalID, orderX->originalID}, {vfpResourceOriginalID, resource.originalID}},
         {resource.originalID},
         {orderX->originalID}},
    };
    const QString templateFile = planFolder.FilePath(QStringLiteral("vorlagen.qmf"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The filter of the previous case is still in force here. Applying the next template must
        // therefore replace its rules; if it added to them, the sets below would not fit.
        TviewerFilter built;
        built.matchAll = c.matchAll;
        for (const auto& [property, text] : c.rules)
            AddKeyRule(built, property, text);
        Tviewer_Filter filterWindow(window.objects().viewerConfigProperties());
        filterWindow.Load(FilterToForm(built, true, FilterPropertyChoices(&data()), 45720.0));
        // The window is not shown; the click alone sets the result, and Read then returns the
        // rules as the window holds them.
        filterWindow.ButtonOK->click();
        auto kept = std::make_unique<TviewerFilter>();
        // The name is not part of the form. It is set before the form is applied and must survive
        // that, since the status bar is expected to show it at the end.
        kept->name = QString::fromUtf8(c.name);
        ASSERT_TRUE(ApplyFilterForm(filterWindow.Read(), filterWindow.Result(), *kept));
        TviewerFilterList& templates = window.objects().filterList();
        // Leaves the new template as the sole entry, so it gets number 0 in the menu.
        templates.Clear();
        templates.Add(std::move(kept));
        templates.SaveToFile(templateFile);
        // Emptied between saving and loading, so that the rules applied below can come from the
        // file alone and not from the object still in memory.
        templates.Clear();
        templates.LoadFromFile(templateFile);
        // The numbered commands follow the list as it was when the menu was built, so it is
        // rebuilt before number 0 is run.
        window.mainFilter().BuildFilterTemplateMenu();

        ASSERT_EQ(window.commandRunner().Run(QStringLiteral("FilterVorlageAuswahl.0")),
                  TviewerCommandOutcome::done);

        EXPECT_TRUE(viewerFilter->active);
        EXPECT_EQ(ShownResources(), c.resources);
        EXPECT_EQ(ShownOrders(), c.orders);
        EXPECT_TRUE(window.statusPanelText(1).endsWith(
            QStringLiteral(" (Filter: %1)").arg(QString::fromUtf8(c.name))));
    }

    window.commandRunner().Run(QStringLiteral("AlleFilteraufheben1"));
    EXPECT_FALSE(viewerFilter->active);
    // Sets are compared with the line count, so this holds only when each line of the chart is
    // shown and stands for a resource of its own. Tool lines were switched off by the fixture.
    EXPECT_EQ(ShownResources().size(), window.viewTabs().resourceChart().lines.Count());
    EXPECT_EQ(window.statusPanelText(1), QString());
}

TEST(FilterStatus, TheHitsAndTheTemplatesName) {
    // The counts are made up, so the text is tested without a plan. A count of zero is still
    // written out, as the customer orders show.
    const TviewerFilterCounts counts{
        .filterActive = true, .AGs = 4, .Auftraege = 2, .Kundenauftraege = 0, .Ressourcen = 2};
    EXPECT_EQ(FilterStatusText(counts, {}),
              "Filter aktiv. Treffer: 4 Arbeitsgänge, 2 Aufträge, 0 Kundenaufträge, 2 Ressourcen");
    EXPECT_EQ(FilterStatusText(counts, QStringLiteral("Drehen")),
              "Filter aktiv. Treffer: 4 Arbeitsgänge, 2 Aufträge, 0 Kundenaufträge, 2 Ressourcen "
              "(Filter: Drehen)");
    // Counts left at their defaults mean that no filter is active: the text stays empty even
    // though a template name is handed in.
    EXPECT_EQ(FilterStatusText({}, QStringLiteral("Drehen")), QString());
}

TEST_F(FilterSampleWindow, ClearingTheFilterReturnsToTheZoomOfBefore) {
    window.zoom().SetZoom(5, false, 0);
    // The rule is put straight into the filter in force, past the window and the templates, so the
    // filter must be switched on and applied by hand.
    AddKeyRule(*viewerFilter, vfpOrderOriginalID, TwoOrders().first->originalID);
    viewerFilter->active = true;
    control().ApplyFilter(true);
    // Changes the zoom while the filter is on. Clearing must lead back to 5, the index from before
    // the filter, and not stay at 8.
    window.zoom().SetZoom(8, true, 0);
    // Counted right before the clearing, so the difference below belongs to that command alone.
    const int backSteps = window.zoom().backList().Count();

    window.commandRunner().Run(QStringLiteral("AlleFilteraufheben1"));

    EXPECT_EQ(window.zoom().zoomIndex(), 5);
    // The return to the old zoom is itself recorded as one step, so the user can go back to the
    // zoom used under the filter.
    EXPECT_EQ(window.zoom().backList().Count(), backSteps + 1);
}

TEST_F(FilterSampleWindow, TheQuickFilterAppliesOnceAfterTheLastKeystroke) {
    // From here on time does not pass by itself: a delay ends when the test fires the armed
    // timers.
    ManualTimers timers;
    QLineEdit& edit = *window.mainFilter().EditQuickFilter();
    // Two changes in a row must leave one armed timer, not two. Otherwise the plan would be
    // filtered once per keystroke instead of once at the end.
    edit.setText(QStringLiteral("zzz"));
    edit.setText(QStringLiteral("zzzz-nichts"));
    ASSERT_EQ(timers.Armed().size(), 1u);
    EXPECT_EQ(timers.Armed()[0]->interval, window.objects().config().QuickfilterDelay);
    EXPECT_FALSE(viewerFilter->active);

    // Returns how many timers were fired; the filter comes on with this call and not before.
    EXPECT_EQ(timers.FireArmed(), 1);
    EXPECT_TRUE(viewerFilter->active);
    EXPECT_TRUE(ShownOrders().isEmpty());
    EXPECT_TRUE(window.CommandAction(QStringLiteral("EditQuickFilterRightButton"))->isEnabled());

    window.commandRunner().Run(QStringLiteral("EditQuickFilterRightButton"));
    EXPECT_FALSE(viewerFilter->active);
    EXPECT_TRUE(edit.text().isEmpty());
    // The command empties the input, which is a text change as well. It must not arm the delay
    // again, or a filter would be applied just after being cleared.
    EXPECT_EQ(timers.FireArmed(), 0);
}

TEST(OperationFilter, RulesOnTheOperationItsOrderAndItsResources) {
    PlanFixture plan;
    TviewerDataRessource& m1 = plan.build.Resource(QStringLiteral("M1"));
    TviewerDataRessource& m2 = plan.build.Resource(QStringLiteral("M2"));
    TviewerDataAuftrag& order = plan.build.Order(QStringLiteral("A1"));
    // Two operations of the same order, one on two resources and one on none, so that the resource
    // rule is the part in which they differ.
    TviewerDataAG& both = plan.build.Operation(QStringLiteral("A1-10"), order, {&m1, &m2});
    TviewerDataAG& none = plan.build.Operation(QStringLiteral("A1-20"), order, {});
    ScriptedDialogs dialogs;
    TviewerFilter filter;

    // The separator joins the resource keys into one rule text. An empty setting falls back to the
    // semicolon, giving "M1;M2"; with "|" set the text is "M1|M2".
    const struct {
        QString separator;
        QString resourceRule;
    } cases[] = {{QString(), QStringLiteral("M1;M2")},
                 {QStringLiteral("|"), QStringLiteral("M1|M2")}};
    for (const auto& c : cases) {
        plan.settings.config.FilterOrSeperator = c.separator;
        ASSERT_TRUE(
            SetOperationFilter(filter, both, TviewerOperationFilter::order, plan.settings.config));
        // The rules on order, operation and resource must hold together, hence matchAll. Lines
        // without a match are hidden, while operations on the lines that stay are not.
        EXPECT_TRUE(filter.matchAll && filter.hideLines && filter.hideEmptyLines);
        EXPECT_FALSE(filter.hideAGs);
        // The same filter object goes through both rounds, so a count of one in the second round
        // shows that the earlier rules were replaced and not added to.
        ASSERT_EQ(filter.filterElemsResource.Count(), 1);
        EXPECT_EQ(filter.filterElemsResource[0]->text, c.resourceRule);
        EXPECT_EQ(filter.filterElemsResource[0]->mode, TviewerFilterMode::vfmIsEqual);
        EXPECT_EQ(filter.filterElemsOrder[0]->text, QStringLiteral("A1"));
        EXPECT_EQ(filter.filterElemsAG[0]->text, QStringLiteral("A1-10"));
        // The resource keys are alternatives however often the filter is applied, also where
        // the settings allow none, and the settings stay as they are.
        EXPECT_FALSE(plan.settings.config.FilterAllowOr);
        // With OR not allowed by the settings, the joined text would be compared as one key and
        // match no resource. The match shows that the filter carries its own OR mode for these
        // rules.
        EXPECT_TRUE(filter.FilterAG(both, plan.settings.config));
        EXPECT_EQ(plan.settings.config.FilterOrSeperator, c.separator);
    }
    // The loop ended with "|" as separator. This brings the filter back to "M1;M2", the known
    // state that the refused call below must leave untouched.
    plan.settings.config.FilterOrSeperator.clear();
    SetOperationFilter(filter, both, TviewerOperationFilter::order, plan.settings.config);

    // By resource without a resource: the information, and the filter as it was.
    dialogs.AnswerMessageDlg(TModalResult::mrOk);
    EXPECT_FALSE(
        SetOperationFilter(filter, none, TviewerOperationFilter::resource, plan.settings.config));
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].text, "Dieser Arbeitsgang ist keiner Ressource zugeordnet");
    EXPECT_EQ(filter.filterElemsResource[0]->text, QStringLiteral("M1;M2"));
    // By order, an operation without resources gets no resource rule.
    EXPECT_TRUE(
        SetOperationFilter(filter, none, TviewerOperationFilter::order, plan.settings.config));
    // The rules must hold together, so a leftover "M1;M2" rule would shut out this operation,
    // which has no resource.
    EXPECT_EQ(filter.filterElemsResource.Count(), 0);
    // A filter cleared for other rules reads them as the settings say again.
    filter.ClearAll();
    // The filter's own OR mode is an optional value; without one the settings decide again. If it
    // outlived the clearing, later rules would be read as alternatives although the settings
    // forbid it.
    EXPECT_FALSE(filter.orMode.has_value());
}

TEST_F(FilterSampleWindow, FilteringByAnOperationShowsItsViewAndGoesBack) {
    TviewerDataAG& operation = *TwoOrders().first->AGs().first();
    // Makes the test depend on the filter's own OR mode when the operation has several resources.
    // The check after the call makes sure the setting was not switched on to get there.
    window.objects().mutableConfig().FilterAllowOr = false;
    // Remembered because filtering by order changes to the order view, and clearing must lead back
    // to the page from before.
    const int startTab = window.viewTabs().currentIndex();

    window.mainFilter().FilterByOperation(&operation, TviewerOperationFilter::order);

    EXPECT_FALSE(window.objects().config().FilterAllowOr);
    EXPECT_TRUE(control().filterIsAG);
    EXPECT_EQ(window.viewTabs().CurrentPage(), &window.viewTabs().orderFrame());
    // The rules must hold together, so one order is left, and in the resource chart just the
    // resources of this operation, not those of the order's other operations.
    EXPECT_EQ(ShownOrders(), KeySet{operation.Auftrag()->originalID});
    EXPECT_EQ(ShownResources(), ResourcesOf(operation));
    EXPECT_TRUE(window.CommandAction(QStringLiteral("MenuItemOrderClearAGFilter"))->isEnabled());

    window.commandRunner().Run(QStringLiteral("MenuItemOrderClearAGFilter"));
    EXPECT_FALSE(viewerFilter->active);
    EXPECT_FALSE(control().filterIsAG);
    EXPECT_EQ(window.viewTabs().currentIndex(), startTab);
}

TEST(TemplateEditor, CancelReadsTheFileAgainAndOKWritesIt) {
    TestSettings settings;
    TempFolder folder;
    ScriptedDialogs dialogs;
    TviewerFilterList list;
    for (const char* name : {"Drehen", "Fräsen"}) {
        auto filter = std::make_unique<TviewerFilter>();
        filter->name = QString::fromUtf8(name);
        AddKeyRule(*filter, vfpAGname, filter->name);
        list.Add(std::move(filter));
    }
    const QString fileName = folder.FilePath(QStringLiteral("filter.qmf"));
    list.SaveToFile(fileName);
    // The file's bytes are kept as they are, so after Cancel a rewrite with other contents would
    // be noticed even if it still loaded.
    const QByteArray saved = folder.ReadFile(QStringLiteral("filter.qmf"));
    // A new template is edited in the filter window; this one confirms with a rule.
    const TviewerFilterEditor previous =
        std::exchange(FilterEditor, [](TviewerFilter& filter, bool isTemplate) {
            EXPECT_TRUE(isTemplate);
            AddKeyRule(filter, vfpOrderNr, QStringLiteral("A-7"));
            return true;
        });

    // Cancel comes first on purpose: it must bring the list back to "Drehen" and "Fräsen", and the
    // second round starts from exactly that, as the count asserted at its start demands.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Abbrechen");
        Tviewer_filterListEdit editor;
        editor.SetList(list);
        ASSERT_EQ(editor.ListElems->topLevelItemCount(), 2);
        EXPECT_FALSE(editor.ButtonRename->isEnabled());
        // Without a name nothing is added.
        dialogs.AnswerMessageDlg(TModalResult::mrOk);
        editor.ButtonAddClick();
        EXPECT_EQ(list.Count(), 2);
        editor.EditName->setText(QStringLiteral("Bohren"));
        editor.ButtonAddClick();
        // The list is now "Drehen", "Fräsen", "Bohren". Renaming entry 0 and deleting entry 1
        // leave "Drehen neu" and "Bohren".
        editor.ListElems->setCurrentItem(editor.ListElems->topLevelItem(0));
        EXPECT_EQ(editor.EditName->text(), QStringLiteral("Drehen"));
        // Must follow the selection, since selecting an entry puts its name into the input and
        // would overwrite a text typed before.
        editor.EditName->setText(QStringLiteral("Drehen neu"));
        editor.ButtonRenameClick();
        editor.ListElems->setCurrentItem(editor.ListElems->topLevelItem(1));
        editor.ButtonDeleteClick();
        // The count is two again, as at the start, so it is the names that tell the edited list
        // from the original one.
        ASSERT_EQ(list.Count(), 2);
        EXPECT_EQ(list.Filters(0).name, QStringLiteral("Drehen neu"));
        EXPECT_EQ(list.Filters(1).name, QStringLiteral("Bohren"));

        (ok ? editor.ButtonOK : editor.ButtonCancel)->click();

        // The edits above went straight into the list, so Cancel has something to undo: it
        // restores both entries from the file and leaves the file's bytes alone.
        if (!ok) {
            EXPECT_EQ(folder.ReadFile(QStringLiteral("filter.qmf")), saved);
            ASSERT_EQ(list.Count(), 2);
            EXPECT_EQ(list.Filters(0).name, QStringLiteral("Drehen"));
            EXPECT_EQ(list.Filters(1).name, QStringLiteral("Fräsen"));
        }
    }
    // Reads into a new list, so the result shows what OK wrote and not what the edited list still
    // holds.
    TviewerFilterList read;
    read.LoadFromFile(fileName);
    ASSERT_EQ(read.Count(), 2);
    EXPECT_EQ(read.Filters(0).name, QStringLiteral("Drehen neu"));
    // This rule was added by the exchanged editor function, so it proves that what the editor does
    // to a new template reaches the file.
    EXPECT_EQ(read.Filters(1).filterElemsOrder[0]->text, QStringLiteral("A-7"));
    ASSERT_EQ(dialogs.Questions().size(), 2u);
    EXPECT_EQ(dialogs.Questions()[0].text,
              "Bitte geben Sie vor dem Hinzufügen zunächst einen Namen an.");
    FilterEditor = previous;
}

// Both template menus offer every template in list order, named as in the list ("..." when
// it asks for its window first); the button's pop-up ends with "Alle Filter aufheben" and opens
// on the button's command. Without templates the menu says so and the button is off.
TEST_F(FilterSampleWindow, BothTemplateMenusOfferTheTemplatesAndThePopUpOpensFromItsButton) {
    TviewerFilterList& templates = window.objects().filterList();
    TviewerMainFilter& filter = window.mainFilter();
    // Captions in menu order with "-" for a separator, so one comparison covers the entries, their
    // order and the dividing line.
    const auto texts = [](const QMenu& menu) {
        QStringList captions;
        for (const QAction* action : menu.actions())
            captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return captions;
    };
    templates.Clear();
    filter.BuildFilterTemplateMenu();
    EXPECT_EQ(texts(*filter.MenuFilterVorlage()), QStringList{"(keine Vorlagen definiert)"});
    EXPECT_FALSE(filter.MenuFilterVorlage()->actions()[0]->isEnabled());
    // The two menus differ when there are no templates: the main menu shows a disabled
    // placeholder, while the pop-up is left without entries, not even the one that clears the
    // filters.
    EXPECT_TRUE(filter.PopUpFilterTemplates()->actions().isEmpty());
    EXPECT_FALSE(window.CommandAction(QStringLiteral("ButtonFilterTemplates"))->isEnabled());

    for (const char* name : {"Drehen", "Fragt"}) {
        auto kept = std::make_unique<TviewerFilter>();
        kept->name = QString::fromUtf8(name);
        // Of the two templates only "Fragt" asks first, so the dots must appear on one entry and
        // not on the other.
        kept->TemplateEditBeforeExecute = kept->name == QStringLiteral("Fragt");
        templates.Add(std::move(kept));
    }
    filter.BuildFilterTemplateMenu();
    EXPECT_EQ(texts(*filter.MenuFilterVorlage()), (QStringList{"Drehen", "Fragt..."}));
    EXPECT_EQ(texts(*filter.PopUpFilterTemplates()),
              (QStringList{"Drehen", "Fragt...", "-", "Alle Filter aufheben"}));
    ASSERT_TRUE(window.CommandAction(QStringLiteral("ButtonFilterTemplates"))->isEnabled());

    ASSERT_EQ(window.commandRunner().Run(QStringLiteral("ButtonFilterTemplates")),
              TviewerCommandOutcome::done);
    // The command has already returned while the menu is open, so it does not wait for a choice.
    EXPECT_TRUE(filter.PopUpFilterTemplates()->isVisible());
    // An open pop-up would otherwise remain past the end of the test.
    filter.PopUpFilterTemplates()->close();
}

// A template that asks for its window first applies only when the window confirms; cancelled,
// the filter in force stays as it was.
TEST_F(FilterSampleWindow, ATemplateCancelledInItsWindowLeavesTheFilterAsItWas) {
    const QString orderKey = TwoOrders().first->originalID;
    AddKeyRule(*viewerFilter, vfpOrderOriginalID, orderKey);
    viewerFilter->active = true;
    control().ApplyFilter(true);
    // Recorded with the order filter in force, as the state that a cancelled template must leave
    // behind.
    const KeySet shown = ShownOrders();
    auto asking = std::make_unique<TviewerFilter>();
    asking->name = QStringLiteral("Fragt");
    asking->TemplateEditBeforeExecute = true;
    AddKeyRule(*asking, vfpAGname, QStringLiteral("x"));
    TviewerFilterList& templates = window.objects().filterList();
    templates.Add(std::move(asking));
    window.mainFilter().BuildFilterTemplateMenu();
    // Confirms that number 0 is the template just added before the command is run; the list was
    // not cleared here.
    EXPECT_EQ(window.CommandAction(QStringLiteral("FilterVorlageAuswahl.0"))->text(),
              QStringLiteral("Fragt..."));
    // Captured by reference, so changing this variable later changes the editor's answer without
    // exchanging the function again.
    bool confirm = false;
    const TviewerFilterEditor previous =
        std::exchange(FilterEditor, [&confirm](TviewerFilter&, bool) { return confirm; });

    // Cancelling in the window is not a refusal of the command: the outcome is still "done", so
    // the rules have to be looked at to see that nothing was applied.
    ASSERT_EQ(window.commandRunner().Run(QStringLiteral("FilterVorlageAuswahl.0")),
              TviewerCommandOutcome::done);
    EXPECT_TRUE(viewerFilter->active);
    // Checks the rules as well as the lines shown, because a filter that was overwritten but not
    // yet applied would leave the chart unchanged.
    ASSERT_EQ(viewerFilter->filterElemsOrder.Count(), 1);
    EXPECT_EQ(viewerFilter->filterElemsOrder[0]->text, orderKey);
    EXPECT_EQ(ShownOrders(), shown);

    confirm = true;
    window.commandRunner().Run(QStringLiteral("FilterVorlageAuswahl.0"));
    EXPECT_EQ(viewerFilter->name, QStringLiteral("Fragt"));
    // The template replaces the rules in force: the order rule is gone and the template's
    // operation rule stands alone.
    EXPECT_EQ(viewerFilter->filterElemsOrder.Count(), 0);
    EXPECT_EQ(viewerFilter->filterElemsAG.Count(), 1);
    FilterEditor = previous;
}

// The same editor serves the export schemes: name and type columns, and a new scheme's type
// chosen from the popup.
TEST(TemplateEditor, ExportSchemesGetTheirTypeFromThePopup) {
    TestSettings settings;
    TempFolder folder;
    TviewerExportSchemeList schemes;
    // The list carries its own file name; OK writes there, and the new list at the end reads from
    // it.
    schemes.listFilename = folder.FilePath(QStringLiteral("exportSchemes.qms"));
    const TviewerExportSchemeEditor previous =
        std::exchange(ExportSchemeEditor, [](TviewerExportScheme&) { return true; });
    {
        Tviewer_filterListEdit editor;
        editor.SetList(schemes);
        EXPECT_EQ(editor.windowTitle(), "Export-Schemata verwalten");
        EXPECT_EQ(editor.ListElems->columnCount(), 2);
        EXPECT_FALSE(editor.ListElems->isHeaderHidden());
        editor.EditName->setText(QStringLiteral("Aufträge nach Termin"));
        editor.ButtonAddClick();
        // Adding a scheme does not create it at once but opens a popup with three types. The call
        // returns while the popup is open, so the test can choose an entry.
        ASSERT_EQ(editor.PopupAddExportScheme->actions().size(), 3);
        // Entry 1 is the order type. Triggering an action from code does not close the popup it
        // sits in, which is why it is closed separately.
        editor.PopupAddExportScheme->actions()[1]->trigger();
        editor.PopupAddExportScheme->close();

        ASSERT_EQ(schemes.Count(), 1);
        EXPECT_EQ(schemes.Schemes(0)->templateType, TviewerExportTemplateType::vttOrder);
        // The type's name stands in the second column, index 1; the first holds the scheme's name.
        EXPECT_EQ(editor.ListElems->topLevelItem(0)->text(1),
                  ExportTemplateTypeName(TviewerExportTemplateType::vttOrder));
        editor.ButtonOK->click();
    }
    TviewerExportSchemeList read;
    read.LoadFromFile(schemes.listFilename);
    ASSERT_EQ(read.Count(), 1);
    EXPECT_EQ(read.Schemes(0)->name, QStringLiteral("Aufträge nach Termin"));
    ExportSchemeEditor = previous;
}

// The context menu's command filters by the operation under the menu.
TEST_F(FilterSampleWindow, TheContextMenuCommandTakesTheOperationUnderTheMenu) {
    // Gives the operation whose bar the menu is opened on, or null if there is none; the test
    // cannot go on without it.
    const TviewerDataAG* popup = PopupOnFirstResourceBar(window);
    ASSERT_TRUE(popup);
    const TviewerDataAG& operation = *popup;
    Tviewer_Anzeige_generic& frame = window.viewTabs().resourceFrame();
    // The command can be enabled only once there is an operation under the menu, so the states are
    // refreshed after that was set and before the check below.
    static_cast<TviewerCommandHost&>(window).CommandStatesChanged();
    EXPECT_TRUE(window.CommandAction(QStringLiteral("MenuItemSetResFilter"))->isEnabled());

    ASSERT_EQ(window.commandRunner().Run(QStringLiteral("MenuItemSetResFilter")),
              TviewerCommandOutcome::done);

    EXPECT_TRUE(control().filterIsAG);
    // This command filters in the resource view and does not change to the order view. The page is
    // compared with the frame's parent because here the frame sits inside its page, while the
    // order frame is a page itself.
    EXPECT_EQ(window.viewTabs().CurrentPage(), frame.parentWidget());
    ASSERT_EQ(viewerFilter->filterElemsAG.Count(), 1);
    EXPECT_EQ(viewerFilter->filterElemsAG[0]->text, operation.originalID);
    EXPECT_EQ(ShownResources(), ResourcesOf(operation));
    // Takes the frame out again, so that the popup objects do not keep pointing to it while the
    // window is taken down.
    window.externalLinks().popupObjects().SetPopupFrame(nullptr);
}
