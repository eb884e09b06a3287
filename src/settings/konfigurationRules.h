#pragma once
// The enabling rules (settingsRules.h) at work in the settings window: they run when the window
// is filled, when it is shown and when the planner changes a control, and their states are
// given to the built pages and the page tree. Besides the rule table, a few controls correct
// values as they change: the line height, the shift model and the views of the divided
// resource view.

#include "settings/form/settingsBinding.h"
#include "settings/form/settingsRules.h"
#include "settings/settingsPageWidget.h"

#include <QMultiHash>
#include <functional>
#include <map>
#include <vector>

class QLabel;
class QTreeWidgetItem;
class QWidget;
class TviewerNavCompanyListControl;
struct TviewerNavCompany;

class TviewerKonfigurationRules {
public:
    // `controls` gives the values of the built pages; the others stand as filled.
    TviewerKonfigurationRules(const TviewerSettingsForm& form,
                              const TviewerSettingsControls& controls);

    // The tree items of the pages, by page.
    void SetPageItems(std::vector<QTreeWidgetItem*> items) { pageItems_ = std::move(items); }
    // A page was built: its controls report their changes, and it takes the rules' states.
    void PageBuilt(int page, QWidget* widget, TviewerPageControls& controls);
    // A rebuilt page replaces the widget it had.
    void PageDropped(int page);
    // How a rule's warning shows the page it names.
    void SetShowPage(std::function<void(int page)> showPage) { showPage_ = std::move(showPage); }
    // How a correction builds the page of a control it changes.
    void SetBuildPage(std::function<void(int page)> buildPage) { buildPage_ = std::move(buildPage); }

    // While controls show filled values, their changes run no rule.
    void SetFilling(bool filling) { filling_ = filling; }
    void Filled() { RunAndApply(TviewerRuleRun::vrrFilling); }
    void Shown() { RunAndApply(TviewerRuleRun::vrrShow); }

private:
    void Changed(QStringView key);
    void RunAndApply(TviewerRuleRun moment);
    void ApplyStates();
    struct TPageWidgets {
        QMultiHash<QString, QWidget*> byName;
        QMultiHash<const QWidget*, QLabel*> labelsOf; // by the control each names
    };
    static TPageWidgets PageWidgets(const QWidget& page);
    void ApplyStates(const QWidget& page);
    void ApplyState(const TviewerEnablingRule& rule, QStringView key, const TPageWidgets& widgets);
    QWidget* ControlWidget(QStringView key) const;
    void ShowWarning();
    QVariant ValueOf(QStringView key) const;
    template <class Widget> Widget* Find(QStringView key) const;
    // The control of `key`, its page built when it was not.
    template <class Widget> Widget* Built(QStringView key);

    // The corrections as a control changes.
    void LineHeightRule(QStringView key);
    void ShiftAmountCheck(QStringView key);
    void ShiftLengthCheck(QStringView key);
    void DividedViewRule(QStringView key);
    void ExcludedQueryRule(QStringView key);
    void ExportFormatSwitch(QStringView key);
    void NavMultiCompanyRule(QStringView key);
    void NavMainCompanyRule(QStringView key);

    // The list of further NAV companies and the main connection it mirrors in its row 0.
    void ConnectNavCompanyList(TviewerPageControls& controls);
    TviewerNavCompanyListControl* NavCompanyList(bool build);
    TviewerNavCompany MainNavCompany() const;
    void SetMainNavCompany(const TviewerNavCompany& company);

    struct TCorrection {
        QStringView key;
        void (TviewerKonfigurationRules::*correct)(QStringView key);
    };
    static const TCorrection corrections[];

    const TviewerSettingsForm& form_;
    const TviewerSettingsControls& controls_;
    TviewerSettingsRules rules_;
    std::map<QString, TviewerSettingPlace, std::less<>> places_; // of the rows by key
    std::vector<QTreeWidgetItem*> pageItems_;
    std::vector<QWidget*> pages_; // per page, once built
    std::vector<TviewerPageControls*> pageControls_; // per page, once built
    std::vector<QString> pagePaths_;                 // per page
    std::function<void(int page)> showPage_;
    std::function<void(int page)> buildPage_;
    bool filling_ = false;
};
