#pragma once
// The rules that keep the settings window's dependent controls in step with the controls that
// govern them: a field that only matters while an option is on is enabled only then, a page
// that only matters for an option is shown only with it, and a few values are corrected as they
// are typed. The rules write no setting; a disabled or hidden control keeps its value and "OK"
// copies it back like any other. Nothing here needs a display: the window hands in the
// controls' values and applies the states.

#include <QString>
#include <QTime>
#include <QVariant>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <tuple>
#include <utility>
#include <vector>

enum class TviewerRuleEffect {
    vreEnabledWhileOn,      // the dependents are enabled exactly while the trigger is on
    vreEnabledWhileOff,     // ... while it is off
    vreVisibleWhileOn,      // the dependents are shown exactly while the trigger is on
    vrePageVisibleWhileOn,  // the dependents are pages (by path, SettingsPagePath), shown while
                            // the trigger is on
    vrePageVisibleWhileOff, // ... while it is off
    // The sub-pages of "Import" (SelectImportPage): the trigger is the ERP choice, `alsoRunBy`
    // the standard import, the abas import format and "show all options", in this order; the
    // dependents the paths of importPagePaths.
    vreImportPage,
    // Only on the planner's change: while the trigger is on and `unlessOn` is off, the window
    // warns with `message` and shows the page dependents[0].
    vreWarnAndShowPage
};

// When a rule runs besides the planner's change of its trigger.
enum class TviewerRuleRun {
    vrrFilling, // once the window's values are filled
    vrrShow,    // each time the window is shown
    vrrChange,  // only on a change: until then its dependents stay enabled
    vrrChained  // also when a rule changes its trigger's state; on only while the trigger is
                // enabled
};

struct TviewerEnablingRule {
    QStringView trigger; // the key of the governing control
    // The trigger is on: a check box while checked (entry -1), a radio group or drop-down list
    // while this entry is chosen.
    int entry;
    TviewerRuleEffect effect;
    std::span<const QStringView> dependents; // keys of controls, or page captions
    TviewerRuleRun runs;
    std::span<const QStringView> alsoRunBy = {}; // further controls whose change runs the rule
    // The dependents are enabled only while this control is enabled as well.
    QStringView onlyWhileEnabled = {};
    QStringView unlessOn = {};    // of vreWarnAndShowPage
    const char* message = nullptr; // of vreWarnAndShowPage, TranslateLater
};

// A warning the planner's change raised, and the page to show after it.
struct TviewerRuleWarning {
    const char* message;
    QString pagePath;
};

// Every rule of the window's pages, in the order they run.
std::span<const TviewerEnablingRule> EnablingRules();

// The enabled and visible states the rules have given so far; anything no rule has decided is
// enabled and visible.
class TviewerSettingsRules {
public:
    // The value of a control by its key, as the engine has it (settingsBinding.h); an invalid
    // value for a key the window does not have.
    using ValueOf = std::function<QVariant(QStringView key)>;

    explicit TviewerSettingsRules(std::span<const TviewerEnablingRule> rules = EnablingRules());

    std::span<const TviewerEnablingRule> rules() const { return rules_; }

    // Runs the rules of this moment (filling or show). Filling also runs the change rules that
    // ran before, since the filled values are set anew.
    void Run(TviewerRuleRun moment, const ValueOf& valueOf);
    // Runs the rules of a control the planner changed; true when they changed a state. (Most
    // controls govern nothing, and the window then has nothing to apply.)
    bool Changed(QStringView key, const ValueOf& valueOf);

    bool Enabled(QStringView key) const;
    bool Visible(QStringView key) const;
    bool PageVisible(QStringView path) const;
    // The warning of the last change, once.
    std::optional<TviewerRuleWarning> TakeWarning() { return std::exchange(warning_, std::nullopt); }

private:
    using TStates = std::tuple<std::map<QString, bool, std::less<>>,
                               std::map<QString, bool, std::less<>>,
                               std::map<QString, bool, std::less<>>>;
    TStates States() const { return {enabled_, visible_, pageVisible_}; }
    void Apply(const TviewerEnablingRule& rule, const ValueOf& valueOf, bool byChange);
    void ApplyImportPage(const TviewerEnablingRule& rule, const ValueOf& valueOf);

    std::span<const TviewerEnablingRule> rules_;
    std::map<QString, bool, std::less<>> enabled_;
    std::map<QString, bool, std::less<>> visible_;
    std::map<QString, bool, std::less<>> pageVisible_;
    std::optional<TviewerRuleWarning> warning_;
    std::set<const TviewerEnablingRule*> ranChangeRules_;
};

// The shift model of the page "Schichten": a shift length is the time of day of a fraction of a
// day (00:00 a whole day). Shifts fit while amount x length is not more than a day; lengths
// less than a millisecond apart count as equal.
bool ShiftsFit(int amount, QTime length);
// The most shifts of `length` that fit into a day, at least 1.
int FittingShiftAmount(QTime length);
// The length of `amount` shifts filling a day.
QTime FittingShiftLength(int amount);

// The live line-height rule while heights are typed: the default line height holds a bar and
// its parallel lanes, `agHeight` + `parallelHeight` + 2, which is also its least value. None
// while the bar height's field is empty.
struct TviewerLineHeight {
    int value;
    int minimum;
};
std::optional<TviewerLineHeight> LiveLineHeight(std::optional<int> agHeight, int parallelHeight,
                                                int defaultLineHeight);

// A resolution limit of the calendar levels: a decimal number with "." as separator.
bool IsCalendarLevelText(const QString& text);

// The sub-page of the page "Import" and the tabs of its inner page control "Schnittstelle 3.x /
// AP", from the ERP choice, the standard import, "show all options" and the abas import format.
enum class TviewerImportPage { vipStd30, vipLeitstand, vipNavision, vipIVS };
struct TviewerImportPageChoice {
    int erpEntry;            // 0 "andere", 1 "abas", 2 "Dynamics NAV", 3 "IVS"
    int standardImportEntry; // 0 "Leitstand-Datei", 1 and 2 the standard interfaces
    bool showAllOptions;
    int abasFormatEntry; // 0 from files, 1 EDP, 2 SQL
};
struct TviewerImportPageSelection {
    TviewerImportPage page;
    // Of the inner pages of "Schnittstelle 3.x / AP" only.
    bool standardTabsVisible = false; // "Standard", "Erweiterungen", "Import-Optionen", ...
    bool optionsTabVisible = false;   // "Import-Optionen"
    bool edpTabVisible = false;
    bool sqlTabVisible = false;
    // "Import-Optionen" is selected rather than the inner page selected before; it is also
    // selected when the page selected before is hidden now.
    bool selectOptions = false;
};
TviewerImportPageSelection SelectImportPage(const TviewerImportPageChoice& choice);

// The export fields a planner's switch of the export format changes: "MAN" extensions become
// "EDP" and back, and the EDP client is proposed as the program to run after the export when
// no program is set and the client lies beside the program; switching back removes only that
// proposal, untouched.
struct TviewerExportFormatFields {
    std::vector<QString> extensions; // of the operation, order, customer-order and item files
    QString program;
    QString parameters;
    bool runProgram = false;
};
inline constexpr QStringView edpClientProgram = u"vorlixedpclient.exe";
TviewerExportFormatFields SwitchExportFormat(TviewerExportFormatFields fields, bool toEdp,
                                             bool edpClientPresent);
