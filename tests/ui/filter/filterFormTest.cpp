// What the filter window shows of a filter and takes back: the input kind of each property,
// rule sets of every kind through the form and back, and how the window's buttons end.

#include "ui/filter/filterForm.h"

#include "data/data.h"
#include "filter/filter.h"
#include "support/planBuilder.h"

#include <gtest/gtest.h>

namespace {

using enum TviewerFilterProperty;
using enum TviewerFilterLinetype;

constexpr TDateTime filterToday = 45720.0; // 2025-03-03

TviewerFilterElem& AddRule(TviewerFilter& filter, TviewerFilterProperty property,
                           const QString& text = {}) {
    auto rule = std::make_unique<TviewerFilterElem>();
    rule->filterProperty = property;
    rule->text = text;
    return *filter.AddFilterElem(std::move(rule));
}

TviewerFilterElem& AddUserRule(TviewerFilter& filter, TviewerPropType kind, int index) {
    auto rule = std::make_unique<TviewerFilterElem>();
    rule->filterProperty = vfpUserDefined;
    rule->userDefinedType = kind;
    rule->userDefinedIndex = index;
    return *filter.AddFilterElem(std::move(rule));
}

// The rule texts of a filter in the order the file keeps them, and its flags.
QStringList Written(const TviewerFilter& filter) {
    QStringList texts{filter.ParamsToString()};
    for (const TviewerFilterElemList* rules :
         {&filter.filterElemsOrder, &filter.filterElemsResource, &filter.filterElemsAG})
        for (const TviewerFilterElem* rule : *rules)
            texts << rule->WriteToString();
    return texts;
}

class FilterForm : public testing::Test {
protected:
    FilterForm() {
        data.Arbeitsgaenge->DeclareAdditionalProperty(QStringLiteral("R__Gewicht"));
        data.Arbeitsgaenge->DeclareAdditionalProperty(QStringLiteral("T__Termin"));
        data.Auftraege->DeclareAdditionalProperty(QStringLiteral("B__Eilig"));
        data.Ressourcen->DeclareAdditionalProperty(QStringLiteral("I__Platz"));
        data.Ressourcen->DeclareAdditionalProperty(QStringLiteral("S__Halle"));
    }

    TFilterForm FormOf(const TviewerFilter& filter, bool isTemplate = false) {
        return FilterToForm(filter, isTemplate, FilterPropertyChoices(&data), filterToday);
    }

    TestSettings settings;
    TviewerData data;
};

} // namespace

TEST_F(FilterForm, EachPropertyHasTheInputOfItsKind) {
    const struct {
        TviewerFilterProperty property;
        TviewerFilterLinetype lineType;
    } builtIn[] = {
        {vfpOrderNr, vflText},          {vfpResourceName, vflText},
        {vfpAGname, vflText},           {vfpOrderStartTime, vflDate},
        {vfpDeliveryDate, vflDate},     {vfpAGFirstTimeTodayNoPred, vflDate},
        {vfpCustomerPrio, vflValue},    {vfpDelay, vflValue},
        {vfpAGqueueTime, vflValue},     {vfpOrderFix, vflNone},
        {vfpOrderIsCallOrder, vflNone}, {vfpAGRequirementsOnStock, vflNone},
    };
    for (const auto& c : builtIn)
        EXPECT_EQ(FilterLineTypeOfProperty(c.property), c.lineType) << int(c.property);

    const struct {
        TviewerPropType kind;
        int index;
        TviewerFilterLinetype lineType;
    } userDefined[] = {
        {TviewerPropType::ptAG, 0, vflValue},      {TviewerPropType::ptAG, 1, vflDate},
        {TviewerPropType::ptOrder, 0, vflNone},    {TviewerPropType::ptResource, 0, vflValue},
        {TviewerPropType::ptResource, 1, vflText}, {TviewerPropType::ptResource, 7, vflText},
    };
    for (const auto& c : userDefined)
        EXPECT_EQ(GetFilterLineTypeByAdditionalPropType(&data, c.kind, c.index), c.lineType)
            << int(c.kind) << " " << c.index;
    // Without a data set every user-defined property is text.
    EXPECT_EQ(GetFilterLineTypeByAdditionalPropType(nullptr, TviewerPropType::ptAG, 0), vflText);

    // The combo offers every built-in property, then the data set's user-defined ones.
    const std::vector<TFilterPropertyChoice> choices = FilterPropertyChoices(&data);
    ASSERT_EQ(choices.size(), std::size_t(vfpUserDefined) + 5);
    EXPECT_EQ(choices[std::size_t(vfpUserDefined)].caption, QStringLiteral("Gewicht"));
    EXPECT_EQ(choices.back().caption, QStringLiteral("Halle"));
    EXPECT_EQ(FilterModeCaptions(vflText).size(), 5);
    EXPECT_EQ(FilterModeCaptions(vflDate), FilterModeCaptions(vflValue));
    EXPECT_TRUE(FilterModeCaptions(vflNone).isEmpty());
}

// Every kind of rule set shows in the window and comes back from "OK" as it was.
TEST_F(FilterForm, RuleSetsOfEveryKindComeBackUnchanged) {
    const struct {
        const char* what;
        std::function<void(TviewerFilter&)> build;
    } cases[] = {
        {"text rules under AND",
         [](TviewerFilter& f) {
             f.matchAll = true;
             AddRule(f, vfpOrderNr, "A-1").mode = TviewerFilterMode::vfmBeginsWith;
             TviewerFilterElem& name = AddRule(f, vfpAGname, "Fräsen");
             name.caseSensitive = true;
             name.setNot = true;
             AddRule(f, vfpResourceName).mode = TviewerFilterMode::vfmIsEmpty;
         }},
        {"date and value rules under OR",
         [](TviewerFilter& f) {
             f.hideAGs = true;
             f.hideLines = false;
             TviewerFilterElem& start = AddRule(f, vfpAGstartTime);
             start.date = filterToday + 2;
             start.modeDateValue = TviewerFilterModeDate::vfmdLater;
             TviewerFilterElem& delay = AddRule(f, vfpDelay);
             delay.value = -3;
             delay.modeDateValue = TviewerFilterModeDate::vfmdEqual;
         }},
        {"flags and user-defined properties",
         [](TviewerFilter& f) {
             f.hideEmptyLines = false;
             AddRule(f, vfpAGfix).setNot = true;
             AddUserRule(f, TviewerPropType::ptOrder, 0);
             AddUserRule(f, TviewerPropType::ptResource, 1).text = "Halle 2";
             TviewerFilterElem& weight = AddUserRule(f, TviewerPropType::ptAG, 0);
             weight.value = 12;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TviewerFilter filter;
        c.build(filter);
        const QStringList before = Written(filter);

        TviewerFilter edited;
        EXPECT_TRUE(ApplyFilterForm(FormOf(filter), TFilterWindowResult::ok, edited));

        EXPECT_EQ(Written(edited), before);
        EXPECT_TRUE(edited.active);
    }
}

TEST_F(FilterForm, TheButtonsDecideWhatHappensToTheFilter) {
    TviewerFilter original;
    original.name = QStringLiteral("Vorlage");
    AddRule(original, vfpOrderNr, "A-1");
    original.active = true;

    TviewerFilter cancelled;
    cancelled.CopyFrom(original);
    cancelled.active = true;
    EXPECT_FALSE(ApplyFilterForm(FormOf(cancelled), TFilterWindowResult::cancel, cancelled));
    EXPECT_EQ(Written(cancelled), Written(original));
    EXPECT_TRUE(cancelled.active);

    TviewerFilter switchedOff;
    switchedOff.CopyFrom(original);
    switchedOff.active = true;
    EXPECT_TRUE(ApplyFilterForm(FormOf(switchedOff), TFilterWindowResult::clear, switchedOff));
    EXPECT_FALSE(switchedOff.active);
    EXPECT_EQ(Written(switchedOff).size(), 1); // the flags only

    // A filter without rules opens with one empty text line; OK with it clears the filter.
    TviewerFilter empty;
    TFilterForm form = FormOf(empty);
    ASSERT_EQ(form.lines.size(), 1u);
    EXPECT_EQ(form.LineType(form.lines[0]), vflText);
    form.lines.push_back(form.EmptyLine(filterToday));
    EXPECT_TRUE(ApplyFilterForm(form, TFilterWindowResult::ok, empty));
    EXPECT_FALSE(empty.active);
    EXPECT_EQ(Written(empty).size(), 1);

    // An empty text is a rule when it tests for emptiness, or in a template that is edited
    // before each run; "edit before execute" belongs to templates only.
    form.lines[0].mode = int(TviewerFilterMode::vfmIsEmpty);
    form.templateEditBeforeExecute = true;
    EXPECT_TRUE(ApplyFilterForm(form, TFilterWindowResult::ok, empty));
    EXPECT_EQ(empty.filterElemsOrder.Count(), 1);
    EXPECT_FALSE(empty.TemplateEditBeforeExecute);
    form.isTemplate = true;
    EXPECT_TRUE(ApplyFilterForm(form, TFilterWindowResult::ok, empty));
    EXPECT_EQ(empty.filterElemsOrder.Count(), 2);
    EXPECT_TRUE(empty.TemplateEditBeforeExecute);
}

// A template may name a property the combo does not offer (more user-defined properties than
// the data set has, or one the combo leaves out): it shows and comes back unchanged.
TEST_F(FilterForm, ARulePropertyTheComboLacksIsKept) {
    TviewerFilter filter;
    AddUserRule(filter, TviewerPropType::ptAG, 9).text = "x";
    AddRule(filter, vfpAGname, "Bohren");
    std::vector<TFilterPropertyChoice> fewChoices = FilterPropertyChoices(&data);
    fewChoices.erase(fewChoices.begin() + int(vfpAGname));

    const TFilterForm form = FilterToForm(filter, false, fewChoices, filterToday);

    ASSERT_EQ(form.choices.size(), fewChoices.size() + 2);
    TviewerFilter edited;
    ApplyFilterForm(form, TFilterWindowResult::ok, edited);
    EXPECT_EQ(Written(edited), Written(filter));
}
