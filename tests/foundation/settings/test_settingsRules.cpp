// The settings window's enabling rules without a window: the rule table by cases, chained rules,
// the table against the pages, and the value checks of the shift model, the line height, the
// calendar levels and the choice of the import page.

#include "foundation/settings/form/settingsPages.h"
#include "foundation/settings/form/settingsRules.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

using enum TviewerRuleEffect;
using enum TviewerRuleRun;

// Control values by key; a key not set is invalid, as for a control the window lacks.
struct Values {
    // The transparent std::less<> lets find compare a QStringView with the stored keys without
    // building a QString first.
    std::map<QString, QVariant, std::less<>> values;
    // The returned function holds a pointer to this object and not a copy of the map. Later
    // changes to values are therefore seen by the next rule run, and the object must outlive the
    // function.
    TviewerSettingsRules::ValueOf Of() const {
        return [this](QStringView key) {
            const auto found = values.find(key);
            return found == values.end() ? QVariant() : found->second;
        };
    }
};

TEST(SettingsRulesTest, TheTableEnablesAndShowsByItsTriggers) {
    struct Case {
        const char* name;
        QString trigger;
        QVariant value;
        TviewerRuleRun moment; // filling or show; vrrChange: the planner changed `changed`
        QString changed;
        QString dependent;
        bool enabled;
    };
    // Each case sets a single trigger; other controls read as invalid. A dependent that no rule
    // has touched counts as enabled, which is why the cases where a rule must stay idle expect
    // true although the trigger's value would disable the control.
    const Case cases[] = {
        {"show rule waits for the showing", "useMessageLog", false, vrrFilling, {},
         "MessageLogName", true},
        {"show rule", "useMessageLog", false, vrrShow, {}, "MessageLogName", false},
        {"radio entry off", "importDirMode", 0, vrrFilling, {}, "importDirName", false},
        {"radio entry on", "importDirMode", 1, vrrFilling, {}, "importDirName", true},
        {"enabled while unchecked", "calendarFullDay", true, vrrFilling, {}, "calendarPart",
         false},
        {"second entry of the title style", "resourceUseNewStyle", 0, vrrFilling, {},
         "resourceTitleElem", false},
        {"change rule left alone by filling", "FilterAllowOr", false, vrrFilling, {},
         "FilterOrSeperator", true},
        {"change rule run by its own box", "FilterAllowOr", false, vrrChange, "FilterAllowOr",
         "FilterOrSeperator", false},
        {"change rule run by a further box", "FilterAllowOr", false, vrrChange,
         "FilterAllocTable", "FilterOrSeperator", false},
        {"other boxes leave a change rule alone", "OrderStatusColorTitleArea", true, vrrChange,
         "FilterAllocTable", "OrderStatusColorTitleText", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Values values{{{c.trigger, c.value}}};
        TviewerSettingsRules rules;
        // A change is reported with the key of the box that moved, which need not be the trigger.
        // When FilterAllocTable changes, the rule still takes its state from FilterAllowOr, here
        // false, and so disables FilterOrSeperator.
        if (c.moment == vrrChange)
            rules.Changed(c.changed, values.Of());
        else
            rules.Run(c.moment, values.Of());
        EXPECT_EQ(rules.Enabled(c.dependent), c.enabled);
    }
}

TEST(SettingsRulesTest, PagesFollowTheirBoxesAndAFillingBringsRunChangeRulesInLine) {
    Values values{{{QStringLiteral("configProjects"), false},
                   {QStringLiteral("configLiveViewer"), true},
                   {QStringLiteral("FilterAllowOr"), true}}};
    TviewerSettingsRules rules;
    rules.Run(vrrFilling, values.Of());
    EXPECT_FALSE(rules.PageVisible(u"Projekte"));
    EXPECT_TRUE(rules.PageVisible(u"Live-Viewer"));

    // Running the change rule once is what makes the next filling apply it too. On fresh rules the
    // same filling with FilterAllowOr off would leave FilterOrSeperator enabled, as the table test
    // above expects.
    rules.Changed(u"FilterAllowOr", values.Of());
    values.values[QStringLiteral("FilterAllowOr")] = false; // cancelled, the stored value again
    rules.Run(vrrFilling, values.Of());
    EXPECT_FALSE(rules.Enabled(u"FilterOrSeperator"));
}

// Parent box -> child box -> grandchild, the child's rule chained to the parent's.
constexpr QStringView childOnly[] = {u"child"};
constexpr QStringView grandchildOnly[] = {u"grandchild"};
// A small table of its own keeps the chaining test independent of the window's real rules. The
// second rule has the moment vrrChained, so its result depends on the child's enabled state as
// well as on the child's value.
constexpr TviewerEnablingRule chain[] = {
    {u"parent", -1, vreEnabledWhileOn, childOnly, vrrFilling},
    {u"child", -1, vreEnabledWhileOn, grandchildOnly, vrrChained},
};

TEST(SettingsRulesTest, AChainedRuleFollowsItsTriggersState) {
    Values values{{{QStringLiteral("parent"), true}, {QStringLiteral("child"), true}}};
    TviewerSettingsRules rules(chain);
    rules.Run(vrrFilling, values.Of());
    EXPECT_TRUE(rules.Enabled(u"grandchild"));

    // The child's value stays true here. The grandchild must go off all the same, because the
    // child itself is now disabled.
    values.values[QStringLiteral("parent")] = false;
    rules.Changed(u"parent", values.Of());
    EXPECT_FALSE(rules.Enabled(u"child"));
    EXPECT_FALSE(rules.Enabled(u"grandchild")) << "whatever the child's box shows";

    // The opposite case: the parent enables the child again, but the child's own value is off, so
    // the grandchild stays disabled until the child changes.
    values.values[QStringLiteral("parent")] = true;
    values.values[QStringLiteral("child")] = false;
    rules.Changed(u"parent", values.Of());
    EXPECT_TRUE(rules.Enabled(u"child"));
    EXPECT_FALSE(rules.Enabled(u"grandchild"));
    values.values[QStringLiteral("child")] = true;
    rules.Changed(u"child", values.Of());
    EXPECT_TRUE(rules.Enabled(u"grandchild"));
}

// A misspelt key in the table would govern nothing.
TEST(SettingsRulesTest, EveryRuleNamesControlsAndPagesOfTheWindow) {
    // Keys and captions are collected in separate sets because a rule's dependents may be either,
    // and a caption must not pass for a control key.
    std::set<QString> keys;
    std::set<QString> pages;
    for (const TviewerSettingsPage& page : SettingsPages()) {
        pages.insert(QString::fromUtf8(page.caption));
        for (const TviewerSettingBinding& binding : page.bindings)
            if (!binding.key.isEmpty())
                keys.insert(binding.key.toString());
    }
    for (const TviewerEnablingRule& rule : EnablingRules()) {
        EXPECT_TRUE(keys.contains(rule.trigger.toString())) << rule.trigger.toString().toStdString();
        if (!rule.alsoRunBy.isEmpty())
            EXPECT_TRUE(keys.contains(rule.alsoRunBy.toString()));
        // The effect decides the set: rules that show pages name captions, the others name control
        // keys.
        for (QStringView dependent : rule.dependents)
            EXPECT_TRUE((rule.effect == vrePageVisibleWhileOn ? pages : keys)
                            .contains(dependent.toString()))
                << dependent.toString().toStdString();
    }
}

TEST(SettingsRulesTest, ShiftModel) {
    struct Case {
        int amount;
        QTime length;
        bool fits;
        int fittingAmount;
    };
    // An amount fits when that many shifts fill no more than 24 hours. With 9:00 the day holds
    // 2.67 shifts, so 2 is the fitting amount. Seven shifts of 03:25:42.858 come to 86,400,006 ms,
    // 6 ms over the day, and must still pass, so the check needs some tolerance.
    const Case cases[] = {
        {3, QTime(8, 0), true, 3},
        {4, QTime(8, 0), false, 3},
        {3, QTime(9, 0), false, 2},
        // 0.4 day: 2.5 shifts fit, so 2, not 2.5 rounded up
        {3, QTime(9, 36), false, 2},
        // a seventh of a day, a millisecond long
        {7, QTime(3, 25, 42, 858), true, 7},
        {8, QTime(3, 25, 42, 858), false, 7},
        // 00:00 is a shift of the whole day
        {1, QTime(0, 0), true, 1},
        {2, QTime(0, 0), false, 1},
        {10, QTime(2, 24), true, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.length.toString(u"HH:mm:ss.zzz").toStdString() << " x " << c.amount);
        EXPECT_EQ(ShiftsFit(c.amount, c.length), c.fits);
        EXPECT_EQ(FittingShiftAmount(c.length), c.fittingAmount);
    }
    // A QTime cannot hold 24:00, so the length for one shift is 00:00, the value that the cases
    // above read as a whole day.
    EXPECT_EQ(FittingShiftLength(3), QTime(8, 0));
    EXPECT_EQ(FittingShiftLength(1), QTime(0, 0));
    // A seventh of a day is no whole number of milliseconds (86,400,000 / 7 = 12,342,857.14). The
    // length offered must nevertheless be accepted by the check for the same amount.
    EXPECT_TRUE(ShiftsFit(7, FittingShiftLength(7)));
}

TEST(SettingsRulesTest, LiveLineHeightAndCalendarLevels) {
    // For 30 and 6 the minimum is 38. A height of 20 is raised to it, while 45 lies above it and
    // stands. The minimum is reported in both cases.
    const std::optional<TviewerLineHeight> raised = LiveLineHeight(30, 6, 20);
    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->value, 38);
    EXPECT_EQ(raised->minimum, 38);
    EXPECT_EQ(LiveLineHeight(30, 6, 45)->value, 45);
    EXPECT_EQ(LiveLineHeight(30, 6, 45)->minimum, 38);
    // Without the first number there is no result at all, so callers must test the optional before
    // using it.
    EXPECT_FALSE(LiveLineHeight(std::nullopt, 6, 20));

    // The decimal sign is a point whatever the language of the user, and an empty text is no
    // level.
    EXPECT_TRUE(IsCalendarLevelText(QStringLiteral("1.5")));
    EXPECT_FALSE(IsCalendarLevelText(QStringLiteral("1,5")));
    EXPECT_FALSE(IsCalendarLevelText(QString()));
}

TEST(SettingsRulesTest, SelectImportPage) {
    using enum TviewerImportPage;
    struct Case {
        TviewerImportPageChoice choice;
        TviewerImportPage page;
        bool standardTabs, optionsTab, edpTab, sqlTab, selectOptions;
    };
    // In the vipStd30 cases the third value decides between two outcomes: true shows the standard
    // tabs, false hides them and sets selectOptions. The EDP and SQL tabs follow a last value of 1
    // or 2, but a 1 there has no effect once the page is vipNavision or vipIVS.
    const Case cases[] = {
        {{0, 0, true, 0}, vipLeitstand, false, false, false, false, false},
        {{1, 2, true, 0}, vipStd30, true, true, false, false, false},
        {{2, 1, true, 1}, vipNavision, false, false, false, false, false},
        {{3, 1, true, 1}, vipIVS, false, false, false, false, false},
        {{1, 1, false, 1}, vipStd30, false, true, true, false, true},
        {{1, 1, false, 2}, vipStd30, false, true, false, true, true},
        {{0, 1, false, 0}, vipStd30, false, false, false, false, true},
        {{1, 1, true, 2}, vipStd30, true, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.choice.erpEntry << c.choice.standardImportEntry
                                        << c.choice.showAllOptions << c.choice.abasFormatEntry);
        const TviewerImportPageSelection selection = SelectImportPage(c.choice);
        EXPECT_EQ(selection.page, c.page);
        EXPECT_EQ(selection.standardTabsVisible, c.standardTabs);
        EXPECT_EQ(selection.optionsTabVisible, c.optionsTab);
        EXPECT_EQ(selection.edpTabVisible, c.edpTab);
        EXPECT_EQ(selection.sqlTabVisible, c.sqlTab);
        EXPECT_EQ(selection.selectOptions, c.selectOptions);
    }
}

} // namespace
