/*
 * Works out which settings fields are enabled and which pages are visible from the values of other
 * fields. Each row of the rule table ties a trigger to its dependents; Run and Changed pick the
 * rows that are due, and Apply reads the trigger through the caller's valueOf and records the
 * outcome in enabled_ or pageVisible_. Enabled and PageVisible answer from those two maps, so a
 * rule has to run before its effect shows. The free functions at the end compute shift lengths,
 * line heights and the import page from their arguments alone.
 */
#include "foundation/settings/form/settingsRules.h"

#include "foundation/settings/configFields.h"
#include "foundation/exceptions.h"

#include <algorithm>
#include <cmath>

namespace {

using enum TviewerRuleEffect;
using enum TviewerRuleRun;

// Marks a trigger that is read as a boolean. Other entry values are compared with the trigger's
// integer value, so -1 cannot serve as an entry to match.
constexpr int whileChecked = -1;

// --- "Allgemein", "Erweitert" ----------------------------------------------------------------

constexpr QStringView messageLogDependents[] = {u"MessageLogName"};
constexpr QStringView importDirDependents[] = {u"importDirName"};
constexpr QStringView filterOrSeparatorDependents[] = {u"FilterOrSeperator"};
constexpr QStringView scrollChangeDependents[] = {u"ScrollChange"};
// Page rules list captions instead of field keys; their results go to pageVisible_ and are asked
// for through PageVisible.
constexpr QStringView projectsPageDependents[] = {u"Projekte"};
constexpr QStringView liveViewerPageDependents[] = {u"Live-Viewer"};

// --- "Anzeige" -------------------------------------------------------------------------------

constexpr QStringView dateModeKWDependents[] = {u"dateModeShowKW"};
constexpr QStringView agSubbarsDependents[] = {u"MaxAGSubbars", u"AGSubbarHeight"};
constexpr QStringView forcePeriodDependents[] = {u"calendarForcePeriodPastDays",
                                       u"calendarForcePeriodFutureDays"};
// The rule for these is vreEnabledWhileOff: both are disabled while calendarFullDay is checked.
constexpr QStringView calendarClippingDependents[] = {u"calendarOffset", u"calendarPart"};
// Enabled while resourceUseNewStyle equals 1; another nonzero value counts as off.
constexpr QStringView resourceTitleDependents[] = {u"resourceSort", u"resourceTitleWidth",
                                         u"resourceTitleVisibleWidth", u"resourceTitleElem"};
constexpr QStringView snapInDependents[] = {u"resourceSnapIn"};
constexpr QStringView embedInfoDependents[] = {u"resourceEmbedAGInfo",        u"resourceEmbedInfoSep",
                                     u"resourceEmbedInfoAlign",     u"resourceEmbedInfoMultiLine",
                                     u"resourceEmbedInfoHighRes"};
constexpr QStringView orderAGInfoDependents[] = {u"orderAGInfos", u"orderAGInfoSep"};
constexpr QStringView earliestExeLineDependents[] = {u"OrderShowEarliestExeLine"};
constexpr QStringView statusColorTextDependents[] = {u"OrderStatusColorTitleText"};
constexpr QStringView uniformColumnColorDependents[] = {u"analyseUniformColumnColor"};

// A page only adds its rows here.
constexpr TviewerEnablingRule enablingRules[] = {
    {u"useMessageLog", whileChecked, vreEnabledWhileOn, messageLogDependents, vrrShow},
    {u"importDirMode", 1, vreEnabledWhileOn, importDirDependents, vrrFilling},
    {u"FilterAllowOr", whileChecked, vreEnabledWhileOn, filterOrSeparatorDependents, vrrChange,
     u"FilterAllocTable"},
    {u"SetScrollChange", whileChecked, vreEnabledWhileOn, scrollChangeDependents, vrrFilling},
    {u"configProjects", whileChecked, vrePageVisibleWhileOn, projectsPageDependents, vrrFilling},
    {u"configLiveViewer", whileChecked, vrePageVisibleWhileOn, liveViewerPageDependents, vrrFilling},

    {u"dateMode", 1, vreEnabledWhileOn, dateModeKWDependents, vrrFilling},
    {u"ShowAdditionalPropAsAGSubbars", whileChecked, vreEnabledWhileOn, agSubbarsDependents, vrrFilling},
    {u"calendarForcePeriod", whileChecked, vreEnabledWhileOn, forcePeriodDependents, vrrFilling},
    {u"calendarFullDay", whileChecked, vreEnabledWhileOff, calendarClippingDependents, vrrFilling},
    {u"resourceUseNewStyle", 1, vreEnabledWhileOn, resourceTitleDependents, vrrFilling},
    {u"resourceUseSnapIn", whileChecked, vreEnabledWhileOn, snapInDependents, vrrFilling},
    {u"resourceShowEmbedInfo", whileChecked, vreEnabledWhileOn, embedInfoDependents, vrrFilling},
    {u"orderShowAGInfos", whileChecked, vreEnabledWhileOn, orderAGInfoDependents, vrrFilling},
    {u"OrderShowEarliestExe", whileChecked, vreEnabledWhileOn, earliestExeLineDependents, vrrFilling},
    {u"OrderStatusColorTitleArea", whileChecked, vreEnabledWhileOff, statusColorTextDependents, vrrChange},
    {u"analyseUseExpandedUniformColor", whileChecked, vreEnabledWhileOn, uniformColumnColorDependents,
     vrrFilling},
};

bool TriggerOn(const QVariant& value, int entry) {
    // An invalid variant converts to 0, so without the isValid test a missing value would match a
    // rule for entry 0.
    return entry == whileChecked ? value.toBool() : value.isValid() && value.toInt() == entry;
}

bool NamesKey(std::span<const QStringView> keys, QStringView key) {
    return std::ranges::find(keys, key) != keys.end();
}

constexpr qint64 dayMsecs = 24 * 60 * 60 * 1000;

// A shift of 00:00 is one of the whole day.
qint64 ShiftMsecs(QTime length) {
    // An invalid QTime also gives 0 here and so counts as a whole day.
    const qint64 msecs = length.msecsSinceStartOfDay();
    return msecs == 0 ? dayMsecs : msecs;
}

} // namespace

std::span<const TviewerEnablingRule> EnablingRules() {
    return enablingRules;
}

TviewerSettingsRules::TviewerSettingsRules(std::span<const TviewerEnablingRule> rules)
    : rules_(rules) {}

// Applies the rules of one moment in table order. A vrrChange rule joins a filling once Changed
// has run it; before that its dependents keep their earlier state, which is enabled if nothing has
// set them.
void TviewerSettingsRules::Run(TviewerRuleRun moment, const ValueOf& valueOf) {
    for (const TviewerEnablingRule& rule : rules_)
        if (rule.runs == moment || (moment == vrrFilling && ranChangeRules_.contains(&rule)))
            Apply(rule, valueOf);
}

// Applies the rules that the key triggers, whatever moment they are meant for. With alsoRunBy the
// value still comes from the rule's own trigger: a change of FilterAllocTable evaluates
// FilterAllowOr again.
void TviewerSettingsRules::Changed(QStringView key, const ValueOf& valueOf) {
    for (const TviewerEnablingRule& rule : rules_)
        if (rule.trigger == key || (!rule.alsoRunBy.isEmpty() && rule.alsoRunBy == key)) {
            if (rule.runs == vrrChange)
                ranChangeRules_.insert(&rule);
            Apply(rule, valueOf);
        }
}

// A key that no applied rule has named counts as enabled, so fields without a rule need no entry.
bool TviewerSettingsRules::Enabled(QStringView key) const {
    const auto found = enabled_.find(key);
    return found == enabled_.end() || found->second;
}

bool TviewerSettingsRules::PageVisible(QStringView caption) const {
    const auto found = pageVisible_.find(caption);
    return found == pageVisible_.end() || found->second;
}

// Records the state of the dependents, then recurses into the chained rules they trigger. Chained
// rules must not form a cycle, because the recursion has no other end. If two rules name the same
// dependent, the one applied last decides.
void TviewerSettingsRules::Apply(const TviewerEnablingRule& rule, const ValueOf& valueOf) {
    bool on = TriggerOn(valueOf(rule.trigger), rule.entry);
    // A chained trigger that is checked but disabled counts as off. Under vreEnabledWhileOff that
    // enables the dependents.
    if (rule.runs == vrrChained)
        on = on && Enabled(rule.trigger);
    for (QStringView dependent : rule.dependents) {
        switch (rule.effect) {
        case vreEnabledWhileOn:
            enabled_.insert_or_assign(dependent.toString(), on);
            break;
        case vreEnabledWhileOff:
            enabled_.insert_or_assign(dependent.toString(), !on);
            break;
        case vrePageVisibleWhileOn:
            pageVisible_.insert_or_assign(dependent.toString(), on);
            break;
        }
    }
    // A chained rule follows the state its trigger has just been given.
    for (const TviewerEnablingRule& next : rules_)
        if (next.runs == vrrChained && NamesKey(rule.dependents, next.trigger))
            Apply(next, valueOf);
}

// With 13 shifts of 01:50:46.154 the total is 86,400,002 ms, 2 ms over the day but below the limit
// of 86,400,013, so they fit.
bool ShiftsFit(int amount, QTime length) {
    // amount x length < a day + amount ms: each shift may be up to a millisecond long.
    return amount * ShiftMsecs(length) < dayMsecs + amount;
}

int FittingShiftAmount(QTime length) {
    // The division rounds down and can lose a shift whose length was rounded up: 86,400,000 /
    // 6,646,154 gives 12, and the check below restores 13. A length of 05:00 stays at 4, since
    // five shifts would need 25 hours.
    int amount = int(dayMsecs / ShiftMsecs(length));
    if (ShiftsFit(amount + 1, length))
        ++amount;
    return std::max(1, amount);
}

QTime FittingShiftLength(int amount) {
    // One shift rounds to the full 86,400,000 ms, which QTime cannot hold; the remainder turns it
    // into 00:00, which ShiftMsecs reads back as a whole day. Amounts below 1 are treated as 1.
    return QTime::fromMSecsSinceStartOfDay(
        int(std::llround(double(dayMsecs) / std::max(1, amount)) % dayMsecs));
}

std::optional<TviewerLineHeight> LiveLineHeight(std::optional<int> agHeight, int parallelHeight,
                                                int defaultLineHeight) {
    if (!agHeight)
        return std::nullopt;
    // With heights 20 and 5 the least is 27: a default of 24 is raised to 27, while a default of
    // 40 is kept and 27 is returned beside it.
    const int least = *agHeight + parallelHeight + 2;
    return TviewerLineHeight{std::max(defaultLineHeight, least), least};
}

// The converted number is dropped; what matters is whether TextToFloat raises EConvertError. Other
// exceptions pass through to the caller.
bool IsCalendarLevelText(const QString& text) {
    try {
        TextToFloat(text);
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

TviewerImportPageSelection SelectImportPage(const TviewerImportPageChoice& choice) {
    TviewerImportPageSelection selection{};
    switch (choice.erpEntry) {
    case 0:
    case 1:
        selection.page = choice.standardImportEntry == 0 ? TviewerImportPage::vipLeitstand
                                                         : TviewerImportPage::vipStd30;
        break;
    case 2:
        selection.page = TviewerImportPage::vipNavision;
        break;
    // Also reached by a negative entry, such as the -1 of a list without a selection.
    default:
        selection.page = TviewerImportPage::vipIVS;
    }
    // The tab flags matter to vipStd30 alone; for the other pages they keep their initial values.
    if (selection.page != TviewerImportPage::vipStd30)
        return selection;
    selection.standardTabsVisible = choice.showAllOptions;
    // Without showAllOptions the format decides: entry 1 shows the options and EDP tabs, entry 2
    // the options and SQL tabs, entry 0 none of them.
    selection.optionsTabVisible = choice.showAllOptions || choice.abasFormatEntry != 0;
    selection.edpTabVisible = choice.abasFormatEntry == 1;
    selection.sqlTabVisible = choice.abasFormatEntry == 2;
    selection.selectOptions = !choice.showAllOptions;
    return selection;
}
