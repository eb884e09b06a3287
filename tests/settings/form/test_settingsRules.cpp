// The settings window's enabling rules without a window: the rule table by cases, chained rules,
// the table against the pages, and the value checks of the shift model, the line height, the
// calendar levels and the choice of the import page.

#include "settings/form/settingsBinding.h"
#include "settings/form/settingsPages.h"
#include "settings/form/settingsRules.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

using enum TviewerRuleEffect;
using enum TviewerRuleRun;

// Control values by key; a key not set is invalid, as for a control the window lacks.
struct Values {
    // The transparent std::less<> lets find() below compare a QStringView with the QString keys
    // directly, so a lookup builds no temporary string.
    std::map<QString, QVariant, std::less<>> values;
    // The returned function holds a pointer to this object and reads the map at each call. The
    // Values object must therefore outlive it, and a value changed after Of() is still seen by the
    // next lookup.
    TviewerSettingsRules::ValueOf Of() const {
        return [this](QStringView key) {
            const auto found = values.find(key);
            return found == values.end() ? QVariant() : found->second;
        };
    }
};

// Each case sets one control and leaves the others invalid, so the outcome rests on a single
// trigger. The cases come in pairs where timing matters: the same value is tried at a moment when
// the rule must run and at one when it must not.
TEST(SettingsRulesTest, TheTableEnablesAndShowsByItsTriggers) {
    struct Case {
        const char* name;
        QString trigger;
        QVariant value;
        TviewerRuleRun moment; // filling or show; vrrChange: the planner changed `changed`
        // The key reported to Changed(), which need not be the trigger. In "change rule run by a
        // further box" FilterAllocTable is reported, yet the separator goes off because
        // FilterAllowOr reads false.
        QString changed;
        QString dependent;
        bool enabled;
    };
    // The values are control values as the window would hold them: a bool for a box, an entry
    // index for a radio group or list. With importDirMode, entry 0 turns importDirName off and
    // entry 1 turns it on.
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
        {"password saved", "navisionAuthType", 2, vrrFilling, {}, "navisionPassword", true},
        {"password asked", "IVSAuthType", 1, vrrFilling, {}, "IVSUser", false},
        {"overwrite zone", "allocOverwriteMode", 1, vrrFilling, {}, "allocOverwriteTime", false},
        {"range by days", "printMBLrangeType", 1, vrrShow, {}, "printMBLrangeDays", false},
        {"interval box governs its spin box", "IVSinterval", false, vrrFilling, {},
         "IVSinterval", false},
        {"NAV exclusion", "NavisionQueryAltRes", true, vrrChange, "NavisionQueryAltRes",
         "NavisionQueryOutput", false},
        {"NAV exclusion waits for a click", "NavisionQueryOutput", true, vrrFilling, {},
         "NavisionQueryAltRes", true},
        {"jobs", "navisionReadJobs", false, vrrFilling, {}, "ButtonNavisionJobFAFA", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Values values{{{c.trigger, c.value}}};
        // A new object per case keeps states from carrying over. A dependent whose rule has not
        // run yet counts as enabled, which is why the cases where a rule must stay idle expect
        // true.
        TviewerSettingsRules rules;
        // Only a change by the planner names a control. Filling and showing run over the whole
        // table, so those cases leave `changed` empty.
        if (c.moment == vrrChange)
            rules.Changed(c.changed, values.Of());
        else
            rules.Run(c.moment, values.Of());
        EXPECT_EQ(rules.Enabled(c.dependent), c.enabled);
    }
}

// Two things are checked: a page box hides or shows its page during filling, and a change rule
// that has run once is brought up to date by later fillings.
TEST(SettingsRulesTest, PagesFollowTheirBoxesAndAFillingBringsRunChangeRulesInLine) {
    Values values{{{QStringLiteral("configProjects"), false},
                   {QStringLiteral("configLiveViewer"), true},
                   {QStringLiteral("FilterAllowOr"), true}}};
    TviewerSettingsRules rules;
    // FilterAllowOr is on here, but filling does not run its rule yet. The first run comes from
    // the Changed() call below.
    rules.Run(vrrFilling, values.Of());
    EXPECT_FALSE(rules.PageVisible(u"Projekte"));
    EXPECT_TRUE(rules.PageVisible(u"Live-Viewer"));

    // This call is what makes the final expectation hold. Without it the second filling would
    // leave the separator enabled, as the case "change rule left alone by filling" shows.
    rules.Changed(u"FilterAllowOr", values.Of());
    values.values[QStringLiteral("FilterAllowOr")] = false; // cancelled, the stored value again
    rules.Run(vrrFilling, values.Of());
    EXPECT_FALSE(rules.Enabled(u"FilterOrSeperator"));
}

// Parent box -> child box -> grandchild, the child's rule chained to the parent's.
constexpr QStringView childOnly[] = {u"child"};
// The arrays and the rule table stand at namespace scope and so live for the whole run. A rules
// object or a rule that merely refers to them cannot be left dangling.
constexpr QStringView grandchildOnly[] = {u"grandchild"};
// Only the first rule runs on filling. The second is marked vrrChained and takes its turn after
// the rule that governs its trigger, so the grandchild is on only while the child is both enabled
// and checked.
constexpr TviewerEnablingRule chain[] = {
    {u"parent", -1, vreEnabledWhileOn, childOnly, vrrFilling},
    {u"child", -1, vreEnabledWhileOn, grandchildOnly, vrrChained},
};

// The steps separate the two conditions for the grandchild: first the child is checked but
// disabled, then enabled but unchecked, then both enabled and checked.
TEST(SettingsRulesTest, AChainedRuleFollowsItsTriggersState) {
    Values values{{{QStringLiteral("parent"), true}, {QStringLiteral("child"), true}}};
    // Passing a table replaces the window's own rules, so the test does not depend on which chains
    // that table happens to hold.
    TviewerSettingsRules rules(chain);
    rules.Run(vrrFilling, values.Of());
    EXPECT_TRUE(rules.Enabled(u"grandchild"));

    values.values[QStringLiteral("parent")] = false;
    // Only the parent is reported. The child's rule has to follow by itself, since no Changed()
    // call for the child comes with it.
    rules.Changed(u"parent", values.Of());
    EXPECT_FALSE(rules.Enabled(u"child"));
    EXPECT_FALSE(rules.Enabled(u"grandchild")) << "whatever the child's box shows";

    values.values[QStringLiteral("parent")] = true;
    values.values[QStringLiteral("child")] = false;
    // Both values moved but one call is made: the parent enables the child again, and the chained
    // rule then reads the child's new value, false, and keeps the grandchild off.
    rules.Changed(u"parent", values.Of());
    EXPECT_TRUE(rules.Enabled(u"child"));
    EXPECT_FALSE(rules.Enabled(u"grandchild"));
    values.values[QStringLiteral("child")] = true;
    // A chained rule also runs when its own trigger is changed directly, not just through the
    // parent.
    rules.Changed(u"child", values.Of());
    EXPECT_TRUE(rules.Enabled(u"grandchild"));
}

// The window applies the states again only when a change moved one of them.
TEST(SettingsRulesTest, AChangeSaysWhetherItMovedAState) {
    Values values{{{QStringLiteral("parent"), true}, {QStringLiteral("child"), true}}};
    TviewerSettingsRules rules(chain);
    // The filling sets the baseline against which the following changes are measured; here all
    // states are enabled.
    rules.Run(vrrFilling, values.Of());
    EXPECT_FALSE(rules.Changed(u"unruled", values.Of())) << "a control no rule names";
    EXPECT_FALSE(rules.Changed(u"parent", values.Of())) << "the same value again";
    values.values[QStringLiteral("parent")] = false;
    // The answer is true once, when child and grandchild go off. Reporting the same value again
    // moves nothing and returns false.
    EXPECT_TRUE(rules.Changed(u"parent", values.Of()));
    EXPECT_FALSE(rules.Changed(u"parent", values.Of()));
    values.values[QStringLiteral("child")] = false;
    // The child's value did change from true to false, but the result compares states, not values.
    EXPECT_FALSE(rules.Changed(u"child", values.Of())) << "the grandchild is off with the child";
}

// A misspelt key or page in the table would govern nothing.
TEST(SettingsRulesTest, EveryRuleNamesControlsAndPagesOfTheWindow) {
    // The names are gathered from the pages themselves, so renaming a control or page there
    // without adapting the rule table makes this test fail.
    std::set<QString> keys;
    std::set<QString> pages;
    const std::span<const TviewerSettingsPage> allPages = SettingsPages();
    for (int page = 0; page < int(allPages.size()); ++page) {
        pages.insert(SettingsPagePath(allPages, page));
        // A binding without a key is left out. Otherwise the set would hold an empty name, and a
        // rule with an empty trigger would pass the check below.
        for (const TviewerSettingBinding& binding : allPages[std::size_t(page)].bindings)
            if (!binding.key.isEmpty())
                keys.insert(binding.key.toString());
    }
    // EXPECT rather than ASSERT lets the loop go on, so one run lists every unknown name, each
    // with its text.
    const auto named = [&](const std::set<QString>& names, QStringView name) {
        EXPECT_TRUE(names.contains(name.toString())) << name.toString().toStdString();
    };
    for (const TviewerEnablingRule& rule : EnablingRules()) {
        named(keys, rule.trigger);
        for (QStringView also : rule.alsoRunBy)
            named(keys, also);
        // Both conditions are optional and an empty key means that the rule does not use them. The
        // trigger above has no such exception and must name a control.
        for (QStringView key : {rule.onlyWhileEnabled, rule.unlessOn})
            if (!key.isEmpty())
                named(keys, key);
        // Under these four effects the dependents are page paths; under the others they are
        // control keys. A new effect that works on pages has to be added here, or its paths are
        // searched among the keys and fail.
        const bool namesPages = rule.effect == vrePageVisibleWhileOn ||
                                rule.effect == vrePageVisibleWhileOff ||
                                rule.effect == vreImportPage || rule.effect == vreWarnAndShowPage;
        for (QStringView dependent : rule.dependents)
            named(namesPages ? pages : keys, dependent);
    }
}

// Three independent choices are tested together. ERPtype 1 shows the abas page and 2 the NAV page,
// BDEtype 1 shows IVS and 2 text, and MDEtype 2 shows its NAV page while 0 and 1 do not.
TEST(SettingsRulesTest, ConnectionChoicesShowTheirPages) {
    const QString abas = QStringLiteral("Anbindungen > ERP-System > abas");
    const QString nav = QStringLiteral("Anbindungen > ERP-System > Microsoft Dynamics NAV");
    const QString bde = QStringLiteral("Anbindungen > BDE > Datenbank/Anbindung");
    const QString bdeText = bde + QStringLiteral(" > Text-Anbindung");
    const QString bdeIvs = bde + QStringLiteral(" > IVS / ISGUS");
    const QString mdeNav = QStringLiteral("Anbindungen > MDE > Microsoft Dynamics NAV");
    struct Case {
        int erp, bde, mde;
        // Lists just the pages a case makes a claim about; a page left out is not checked.
        std::map<QString, bool> visible;
    };
    const Case cases[] = {
        {0, 0, 0, {{abas, false}, {nav, false}, {bde, false}, {mdeNav, false}}},
        {1, 2, 1, {{abas, true}, {nav, false}, {bde, true}, {bdeText, true}, {bdeIvs, false},
                   {mdeNav, false}}},
        {2, 1, 2, {{abas, false}, {nav, true}, {bdeText, false}, {bdeIvs, true}, {mdeNav, true}}},
    };
    for (const Case& c : cases) {
        // The trace runs the three entries together, so the last case reads 212.
        SCOPED_TRACE(testing::Message() << c.erp << c.bde << c.mde);
        Values values{{{QStringLiteral("ERPtype"), c.erp},
                       {QStringLiteral("BDEtype"), c.bde},
                       {QStringLiteral("MDEtype"), c.mde}}};
        TviewerSettingsRules rules;
        rules.Run(vrrFilling, values.Of());
        for (const auto& [page, visible] : c.visible)
            EXPECT_EQ(rules.PageVisible(page), visible) << page.toStdString();
    }
    // The NAV page "Projekte" of the import is not the page "Projekte" of the projects box.
    Values noProjects{{{QStringLiteral("configProjects"), false}, {QStringLiteral("ERPtype"), 2}}};
    // A new object is needed because the ones above are local to the loop. The two pages share
    // their last name, so the test passes only if pages are told apart by their whole path.
    TviewerSettingsRules rules;
    rules.Run(vrrFilling, noProjects.Of());
    EXPECT_FALSE(rules.PageVisible(u"Projekte"));
    EXPECT_TRUE(rules.PageVisible(u"Import > Dynamics NAV > Projekte"));
}

// The page depends on four controls at once. ERPtype 2 leads to Dynamics NAV although
// StandardImport is 1; with ERPtype 1 the 3.x page appears, abasImportFormat picks EDP (1) or SQL
// (2), and the "all options" box adds the remaining tabs.
TEST(SettingsRulesTest, TheImportPagesFollowTheErpChoiceAndTheImportSettings) {
    const QString std30 = QStringLiteral("Import > Schnittstelle 3.x / AP");
    struct Case {
        const char* name;
        int erp, standardImport, abasFormat;
        bool showAll;
        std::map<QString, bool> visible;
    };
    const Case cases[] = {
        {"control-station file", 0, 0, 0, false,
         {{std30, false}, {QStringLiteral("Import > Leitstand-Datei"), true}}},
        {"options alone", 1, 1, 0, false,
         {{std30, true}, {std30 + QStringLiteral(" > Import-Optionen"), true}, {std30 + QStringLiteral(" > Standard"), false},
          {std30 + QStringLiteral(" > EDP"), false}, {std30 + QStringLiteral(" > SQL"), false}}},
        {"EDP without all options", 1, 1, 1, false,
         {{std30 + QStringLiteral(" > Import-Optionen"), true}, {std30 + QStringLiteral(" > EDP"), true},
          {std30 + QStringLiteral(" > Erweiterungen"), false}}},
        {"SQL with all options", 1, 2, 2, true,
         {{std30 + QStringLiteral(" > Standard"), true}, {std30 + QStringLiteral(" > SQL"), true}, {std30 + QStringLiteral(" > EDP"), false}}},
        {"NAV", 2, 1, 1, true,
         {{std30, false}, {QStringLiteral("Import > Dynamics NAV"), true},
          {QStringLiteral("Import > IVS/ISGUS"), false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Values values{{{QStringLiteral("ERPtype"), c.erp},
                       {QStringLiteral("StandardImport"), c.standardImport},
                       {QStringLiteral("abasImportFormat"), c.abasFormat},
                       {QStringLiteral("Std30ShowAllOptions"), c.showAll}}};
        TviewerSettingsRules rules;
        rules.Run(vrrFilling, values.Of());
        for (const auto& [page, visible] : c.visible)
            EXPECT_EQ(rules.PageVisible(page), visible) << page.toStdString();
    }
    // Each of the four controls chooses anew.
    Values values{{{QStringLiteral("ERPtype"), 1}, {QStringLiteral("StandardImport"), 1}}};
    TviewerSettingsRules rules;
    rules.Run(vrrFilling, values.Of());
    // This control had no value at the filling. Setting it to 2 and reporting only this key must
    // be enough to bring up the SQL tab.
    values.values[QStringLiteral("abasImportFormat")] = 2;
    rules.Changed(u"abasImportFormat", values.Of());
    EXPECT_TRUE(rules.PageVisible(std30 + QStringLiteral(" > SQL")));
    // StandardImport is still 1 and the format still 2, yet entry 3 takes the choice to IVS/ISGUS
    // and hides the 3.x page.
    values.values[QStringLiteral("ERPtype")] = 3;
    rules.Changed(u"ERPtype", values.Of());
    EXPECT_FALSE(rules.PageVisible(std30));
    EXPECT_TRUE(rules.PageVisible(u"Import > IVS/ISGUS"));
}

// The same values are first filled in and then reported as a change. The enabled states are set by
// the filling already, whereas the warning needs the change.
TEST(SettingsRulesTest, TheWebServiceWarningComesOnlyFromThePlannersChoice) {
    Values values{{{QStringLiteral("navisionInteractiveMode"), 2},
                   {QStringLiteral("navisionUseWS"), false}}};
    TviewerSettingsRules rules;
    rules.Run(vrrFilling, values.Of());
    EXPECT_FALSE(rules.TakeWarning()) << "no warning while the window is filled";
    EXPECT_FALSE(rules.Enabled(u"navisionInteractiveTable"));
    EXPECT_FALSE(rules.Enabled(u"navisionQueueSend"));

    // The value is still 2, as at the filling. The warning depends on the planner's change being
    // reported, not on a difference to the earlier value.
    rules.Changed(u"navisionInteractiveMode", values.Of());
    const std::optional<TviewerRuleWarning> warning = rules.TakeWarning();
    // ASSERT stops the test here if there is no warning, because the next line dereferences it.
    ASSERT_TRUE(warning);
    EXPECT_EQ(warning->pagePath,
              u"Anbindungen > ERP-System > Microsoft Dynamics NAV > Web Service / RTC");
    // TakeWarning() hands the warning over and clears it, so one change cannot lead to two
    // messages.
    EXPECT_FALSE(rules.TakeWarning()) << "once";

    // With the web service on, entry 2 no longer warns. The step after it moves to entry 1, which
    // is also quiet and enables navisionQueueSend again.
    values.values[QStringLiteral("navisionUseWS")] = true;
    rules.Changed(u"navisionInteractiveMode", values.Of());
    EXPECT_FALSE(rules.TakeWarning());
    values.values[QStringLiteral("navisionInteractiveMode")] = 1;
    rules.Changed(u"navisionInteractiveMode", values.Of());
    EXPECT_FALSE(rules.TakeWarning());
    EXPECT_TRUE(rules.Enabled(u"navisionQueueSend"));
}

// Format 0 is the table and 1 is EDP. The AGC fields need format 0 and the companion box, the BA
// fields need format 1, and the item separator needs format 0 with items kept out of the
// operations file.
TEST(SettingsRulesTest, ExportFormatGovernsCompanionFilesAndSeparators) {
    struct Case {
        const char* name;
        int format;
        bool agUseC, includeItems;
        bool agcVisible, baVisible, agSeparator, itemsSeparator, itemsFile;
    };
    const Case cases[] = {
        {"table with companion file", 0, true, false, true, false, true, true, true},
        {"table without companion file", 0, false, false, false, false, true, true, true},
        {"EDP: no companion, no separators", 1, true, false, false, true, false, false, true},
        {"items in the operations file", 0, true, true, true, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // exportEDPwriteToBA is on in each case, so the BA column's visibility here varies with
        // the format alone.
        Values values{{{QStringLiteral("exportTextFormat"), c.format},
                       {QStringLiteral("exportAGuseC"), c.agUseC},
                       {QStringLiteral("exportEDPwriteToBA"), true},
                       {QStringLiteral("exportAGincludeItems"), c.includeItems}}};
        TviewerSettingsRules rules;
        rules.Run(vrrFilling, values.Of());
        EXPECT_EQ(rules.Visible(u"exportAGCCol"), c.agcVisible);
        EXPECT_EQ(rules.Visible(u"exportBACol"), c.baVisible);
        EXPECT_EQ(rules.Enabled(u"exportAGcolumnSeperator"), c.agSeparator);
        EXPECT_EQ(rules.Enabled(u"exportItemsColumnSeperator"), c.itemsSeparator);
        EXPECT_EQ(rules.Enabled(u"exportMatOut"), c.itemsFile);
    }
    // Unchecking the companion box hides its fields at once; the format switch shows them again.
    Values values{{{QStringLiteral("exportTextFormat"), 0}, {QStringLiteral("exportAGuseC"), true}}};
    TviewerSettingsRules rules;
    rules.Run(vrrFilling, values.Of());
    values.values[QStringLiteral("exportAGuseC")] = false;
    rules.Changed(u"exportAGuseC", values.Of());
    EXPECT_FALSE(rules.Visible(u"exportAGCCol"));
    values.values[QStringLiteral("exportAGuseC")] = true;
    // The companion box is checked again in the same step but only the format is reported. The
    // fields must stay hidden, since format 1 outweighs the box.
    values.values[QStringLiteral("exportTextFormat")] = 1;
    rules.Changed(u"exportTextFormat", values.Of());
    EXPECT_FALSE(rules.Visible(u"exportAGCCol"));
    // Back at format 0 the rule reads the box anew. It is checked, so the fields return without a
    // change of the box being reported.
    values.values[QStringLiteral("exportTextFormat")] = 0;
    rules.Changed(u"exportTextFormat", values.Of());
    EXPECT_TRUE(rules.Visible(u"exportAGCCol"));
}

// The shifts fit if amount times length stays within 24 hours. 3 x 8:00 is exactly 24 hours and
// fits; 3 x 9:00 is 27 and does not, and 24 / 9 = 2.67 leaves 2 as the fitting amount.
TEST(SettingsRulesTest, ShiftModel) {
    struct Case {
        int amount;
        QTime length;
        bool fits;
        int fittingAmount;
    };
    // A day divided by seven is 12,342,857.14 ms, and the length used here is 12,342,858 ms. Seven
    // of these exceed the day by 6 ms and must still fit, so the check has to tolerate rounding to
    // whole milliseconds.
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
    EXPECT_EQ(FittingShiftLength(3), QTime(8, 0));
    // One shift lasts 24 hours, which a QTime cannot hold. The result is 00:00, matching the
    // reading of 00:00 as a whole day in the cases above.
    EXPECT_EQ(FittingShiftLength(1), QTime(0, 0));
    // Seven has no exact length in milliseconds, so this makes sure that a proposed length passes
    // the program's own check.
    EXPECT_TRUE(ShiftsFit(7, FittingShiftLength(7)));
}

TEST(SettingsRulesTest, LiveLineHeightAndCalendarLevels) {
    // The first two arguments give a minimum of 38 here, and the third is the height wanted: 20 is
    // raised to 38, while 45 further down is kept. Without a first argument there is no result at
    // all.
    const std::optional<TviewerLineHeight> raised = LiveLineHeight(30, 6, 20);
    ASSERT_TRUE(raised);
    EXPECT_EQ(raised->value, 38);
    EXPECT_EQ(raised->minimum, 38);
    EXPECT_EQ(LiveLineHeight(30, 6, 45)->value, 45);
    EXPECT_EQ(LiveLineHeight(30, 6, 45)->minimum, 38);
    EXPECT_FALSE(LiveLineHeight(std::nullopt, 6, 20));

    // The decimal sign is a point whatever the planner's language; a comma and an empty text are
    // both refused.
    EXPECT_TRUE(IsCalendarLevelText(QStringLiteral("1.5")));
    EXPECT_FALSE(IsCalendarLevelText(QStringLiteral("1,5")));
    EXPECT_FALSE(IsCalendarLevelText(QString()));
}

// Tests the choice as a plain function, without a rules object or page paths; the test of the
// import pages above covers the same choice through the table.
TEST(SettingsRulesTest, SelectImportPage) {
    using enum TviewerImportPage;
    struct Case {
        TviewerImportPageChoice choice;
        TviewerImportPage page;
        bool standardTabs, optionsTab, edpTab, sqlTab, selectOptions;
    };
    // In the cases with vipStd30 the standard tabs follow showAllOptions and the format entry
    // picks the tab: 1 for EDP, 2 for SQL. For NAV and IVS the tabs stay off even with
    // showAllOptions set and format 1.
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

// Switching to EDP and back should undo only what the switch itself proposed. A program the
// planner has entered must survive in both directions.
TEST(SettingsRulesTest, TheExportFormatSwitchRenamesExtensionsAndProposesTheEdpClient) {
    const QString client = edpClientProgram.toString();
    // The parameters proposed along with the client. They are expected only where the client is
    // proposed, and they go again when it is removed.
    const QString clientParameters = QStringLiteral("AGOUT.%ts.%seq.EDP /run /close /nofail");
    struct Case {
        const char* name;
        TviewerExportFormatFields before;
        bool toEdp, clientPresent;
        TviewerExportFormatFields after;
    };
    // The second entry is there to show that just the extension of the old format is renamed: MAN
    // becomes EDP and back, while txt stays.
    const QStringList man = {QStringLiteral("MAN"), QStringLiteral("txt")};
    const QStringList edp = {QStringLiteral("EDP"), QStringLiteral("txt")};
    // Proposing the client or removing it turns runProgram off; the cases that leave the program
    // field alone keep it on. On the way back the program must equal the client exactly, so the
    // client with " /x" appended counts as the planner's own entry.
    const Case cases[] = {
        {"proposed", {{man.begin(), man.end()}, {}, {}, true}, true, true,
         {{edp.begin(), edp.end()}, client, clientParameters, false}},
        {"a program set stays", {{man.begin(), man.end()}, QStringLiteral("run.sh"), {}, true}, true, true,
         {{edp.begin(), edp.end()}, QStringLiteral("run.sh"), {}, true}},
        {"no client beside the program", {{man.begin(), man.end()}, {}, {}, true}, true, false,
         {{edp.begin(), edp.end()}, {}, {}, true}},
        {"back removes the proposal", {{edp.begin(), edp.end()}, client, clientParameters, true}, false, true,
         {{man.begin(), man.end()}, {}, {}, false}},
        {"back keeps another program", {{edp.begin(), edp.end()}, client + QStringLiteral(" /x"), {}, true}, false, true,
         {{man.begin(), man.end()}, client + QStringLiteral(" /x"), {}, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TviewerExportFormatFields after = SwitchExportFormat(c.before, c.toEdp, c.clientPresent);
        EXPECT_EQ(after.extensions, c.after.extensions);
        EXPECT_EQ(after.program, c.after.program);
        EXPECT_EQ(after.parameters, c.after.parameters);
        EXPECT_EQ(after.runProgram, c.after.runProgram);
    }
}

} // namespace
