/*
 * Keeps the controls of the settings window consistent while the user edits them. PageBuilt hooks
 * the controls of a new page to Changed, which passes the key to the rule set, applies the enabled
 * and visible states if that asks for it, runs the corrections listed for the key and shows a
 * pending warning. Values are read through ValueOf, which also works for unbuilt pages, while
 * corrections write into the widgets, found by the key as object name. Pages and controls belong
 * to the window and are held here as plain pointers from PageBuilt until PageDropped.
 */
#include "settings/konfigurationRules.h"

#include "foundation/dialogService.h"
#include "foundation/helpFunctions.h"
#include "foundation/text/translate.h"
#include "settings/navCompanyList.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTreeWidgetItem>
#include <QWidget>
#include <algorithm>
#include <ranges>

const TviewerKonfigurationRules::TCorrection TviewerKonfigurationRules::corrections[] = {
    {u"AGHeight", &TviewerKonfigurationRules::LineHeightRule},
    {u"ParallelHeight", &TviewerKonfigurationRules::LineHeightRule},
    {u"subSpace", &TviewerKonfigurationRules::LineHeightRule},
    {u"tooltipDelay", &TviewerKonfigurationRules::LineHeightRule},
    {u"ShiftAmount", &TviewerKonfigurationRules::ShiftAmountCheck},
    {u"ShiftLength", &TviewerKonfigurationRules::ShiftLengthCheck},
    {u"resourceSplittedShowOrders", &TviewerKonfigurationRules::DividedViewRule},
    {u"resourceSplittedShowCapa", &TviewerKonfigurationRules::DividedViewRule},
    {u"NavisionQueryAltRes", &TviewerKonfigurationRules::ExcludedQueryRule},
    {u"NavisionQueryOutput", &TviewerKonfigurationRules::ExcludedQueryRule},
    {u"exportTextFormat", &TviewerKonfigurationRules::ExportFormatSwitch},
    {u"navisionUseMultimandant", &TviewerKonfigurationRules::NavMultiCompanyRule},
    {u"navisionServername", &TviewerKonfigurationRules::NavMainCompanyRule},
    {u"navisionDatabase", &TviewerKonfigurationRules::NavMainCompanyRule},
    {u"navisionMandant", &TviewerKonfigurationRules::NavMainCompanyRule},
};

namespace {

void ShowRuleMessage(const char* message, TMsgDlgType type = TMsgDlgType::mtError) {
    DialogService().MessageDlg(Translate(message), type, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
}

} // namespace

TviewerKonfigurationRules::TviewerKonfigurationRules(const TviewerSettingsForm& form,
                                                     const TviewerSettingsControls& controls)
    : form_(form), controls_(controls), pages_(form.pages().size(), nullptr),
      pageControls_(form.pages().size(), nullptr) {
    for (int page = 0; page < int(form.pages().size()); ++page) {
        pagePaths_.push_back(SettingsPagePath(form.pages(), page));
        const auto bindings = form.pages()[std::size_t(page)].bindings;
        // emplace leaves an existing entry alone, so a key bound in several rows keeps its first
        // place; rows that bind nothing cannot be looked up.
        for (int row = 0; row < int(bindings.size()); ++row)
            if (bindings[std::size_t(row)].Binds())
                places_.emplace(bindings[std::size_t(row)].key.toString(),
                                TviewerSettingPlace{page, row});
    }
}

void TviewerKonfigurationRules::PageBuilt(int page, QWidget* widget,
                                          TviewerPageControls& controls) {
    pages_[std::size_t(page)] = widget;
    pageControls_[std::size_t(page)] = &controls;
    for (int row = 0; row < int(controls.size()); ++row)
        if (controls[std::size_t(row)]) {
            // The handler keeps this view and not a copy, so the key's text has to outlive the
            // control.
            const QStringView key = form_.Binding({page, row}).key;
            controls[std::size_t(row)]->SetChangedHandler([this, key] {
                if (!filling_)
                    Changed(key);
            });
        }
    ConnectNavCompanyList(controls);
    // The rules may have run while the page was still unbuilt, so its new controls take on the
    // present states now. The tree is not touched by this.
    ApplyStates(*widget);
}

void TviewerKonfigurationRules::PageDropped(int page) {
    pages_[std::size_t(page)] = nullptr;
    pageControls_[std::size_t(page)] = nullptr;
}

void TviewerKonfigurationRules::Changed(QStringView key) {
    if (rules_.Changed(key, [this](QStringView of) { return ValueOf(of); }))
        ApplyStates();
    // Runs whether or not the states changed, and after they were applied. The warning comes last,
    // so that it is shown over corrected values and a jump to another page happens when the
    // corrections are done.
    for (const TCorrection& correction : corrections)
        if (correction.key == key)
            (this->*correction.correct)(key);
    ShowWarning();
}

void TviewerKonfigurationRules::ShowWarning() {
    const std::optional<TviewerRuleWarning> warning = rules_.TakeWarning();
    if (!warning)
        return;
    ShowRuleMessage(warning->message, TMsgDlgType::mtWarning);
    // The paths stand in page order, so the position found is the page's number; a path that no
    // page has leaves the shown page as it is.
    const auto page = std::ranges::find(pagePaths_, warning->pagePath);
    if (page != pagePaths_.end() && showPage_)
        showPage_(int(page - pagePaths_.begin()));
}

void TviewerKonfigurationRules::RunAndApply(TviewerRuleRun moment) {
    rules_.Run(moment, [this](QStringView of) { return ValueOf(of); });
    ApplyStates();
}

void TviewerKonfigurationRules::ApplyStates() {
    for (QWidget* page : pages_)
        if (page)
            ApplyStates(*page);
    for (int page = 0; page < int(pageItems_.size()); ++page)
        pageItems_[std::size_t(page)]->setHidden(
            !rules_.PageVisible(pagePaths_[std::size_t(page)]));
}

// A page's named controls and the labels that name them, found in one walk over the page: a
// page holds hundreds of widgets and the rules name hundreds of keys.
TviewerKonfigurationRules::TPageWidgets
TviewerKonfigurationRules::PageWidgets(const QWidget& page) {
    TPageWidgets widgets;
    for (QWidget* widget : page.findChildren<QWidget*>()) {
        if (!widget->objectName().isEmpty())
            widgets.byName.insert(widget->objectName(), widget);
        if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy())
            widgets.labelsOf.insert(label->buddy(), label);
    }
    return widgets;
}

// A control and the label that names it share its state.
void TviewerKonfigurationRules::ApplyStates(const QWidget& page) {
    const TPageWidgets widgets = PageWidgets(page);
    for (const TviewerEnablingRule& rule : rules_.rules()) {
        if (rule.effect != TviewerRuleEffect::vreEnabledWhileOn &&
            rule.effect != TviewerRuleEffect::vreEnabledWhileOff &&
            rule.effect != TviewerRuleEffect::vreVisibleWhileOn)
            continue;
        for (QStringView key : rule.dependents)
            ApplyState(rule, key, widgets);
    }
}

void TviewerKonfigurationRules::ApplyState(const TviewerEnablingRule& rule, QStringView key,
                                           const TPageWidgets& widgets) {
    // A box that switches a value of its own key on governs the other control of that key.
    QWidget* trigger = key == rule.trigger ? ControlWidget(key) : nullptr;
    for (QWidget* control : widgets.byName.values(key.toString())) {
        // The box must stay usable: if it disabled itself when switched off, the user could not
        // switch it on again. Widgets inside it are passed over for the same reason. Where the
        // rule's trigger has another key the pointer is null, and the controls of this name take
        // the state without exception.
        if (trigger && (control == trigger || trigger->isAncestorOf(control)))
            continue;
        if (rule.effect == TviewerRuleEffect::vreVisibleWhileOn)
            control->setVisible(rules_.Visible(key));
        else
            control->setEnabled(rules_.Enabled(key));
        for (QLabel* label : widgets.labelsOf.values(control)) {
            label->setEnabled(control->isEnabled());
            // Asked of the rules and not of the control: isVisible() is false as long as the page
            // itself is not on screen, which would hide the labels of a page just being built.
            label->setVisible(rules_.Visible(key));
        }
    }
}

// The control at a key's first row, once its page is built.
QWidget* TviewerKonfigurationRules::ControlWidget(QStringView key) const {
    const auto place = places_.find(key);
    if (place == places_.end())
        return nullptr;
    const TviewerPageControls* controls = pageControls_[std::size_t(place->second.page)];
    if (!controls || !(*controls)[std::size_t(place->second.row)])
        return nullptr;
    return (*controls)[std::size_t(place->second.row)]->Widget();
}

QVariant TviewerKonfigurationRules::ValueOf(QStringView key) const {
    const auto place = places_.find(key);
    if (place == places_.end())
        return {};
    // The control's value on a built page, else the one the form was filled with, so a rule can
    // ask for fields the user has not opened yet. The unknown key above gives an invalid value,
    // which reads as false, 0 or an empty text.
    return controls_.Value(place->second).value_or(form_.Filled(place->second));
}

template <class Widget> Widget* TviewerKonfigurationRules::Find(QStringView key) const {
    // Searches built pages only, and by type as well as name, so a widget of another type with the
    // same name does not get in the way.
    for (QWidget* page : pages_)
        if (page)
            if (auto* found = page->findChild<Widget*>(key.toString()))
                return found;
    return nullptr;
}

template <class Widget> Widget* TviewerKonfigurationRules::Built(QStringView key) {
    if (auto* found = Find<Widget>(key))
        return found;
    const auto place = places_.find(key);
    if (place == places_.end() || !buildPage_)
        return nullptr;
    // The window answers by calling PageBuilt, which enters the page in pages_; only then can the
    // second search find the field.
    buildPage_(place->second.page);
    return Find<Widget>(key);
}

// The default line height holds a bar and its parallel lanes; not while the bar height's field
// is being cleared to type anew.
void TviewerKonfigurationRules::LineHeightRule(QStringView) {
    auto* agHeight = Find<QSpinBox>(u"AGHeight");
    auto* parallelHeight = Find<QSpinBox>(u"ParallelHeight");
    auto* defaultLineHeight = Find<QSpinBox>(u"DefaultLineHeight");
    if (!agHeight || !parallelHeight || !defaultLineHeight)
        return;
    const std::optional<TviewerLineHeight> height = LiveLineHeight(
        agHeight->cleanText().isEmpty() ? std::nullopt : std::optional(agHeight->value()),
        parallelHeight->value(), defaultLineHeight->value());
    if (!height)
        return;
    // Minimum before value, as the box cuts a value to its range: going from a minimum of 40 to a
    // height of 30, setting the value first would leave 40.
    defaultLineHeight->setMinimum(height->minimum);
    defaultLineHeight->setValue(height->value);
}

void TviewerKonfigurationRules::ShiftAmountCheck(QStringView) {
    // The field just edited gives way and the other stays: here the length is kept and the amount
    // replaced, in ShiftLengthCheck the reverse. The replacement follows the message, so the
    // refused entry still stands in its field when the message opens.
    const QTime length = ValueOf(u"ShiftLength").toTime();
    if (ShiftsFit(ValueOf(u"ShiftAmount").toInt(), length))
        return;
    ShowRuleMessage(
        TranslateLater("Die Schichtanzahl ist bei der gegebenen Schichtlänge nicht möglich."));
    if (auto* amount = Find<QSpinBox>(u"ShiftAmount"))
        amount->setValue(FittingShiftAmount(length));
}

void TviewerKonfigurationRules::ShiftLengthCheck(QStringView) {
    const int amount = ValueOf(u"ShiftAmount").toInt();
    if (ShiftsFit(amount, ValueOf(u"ShiftLength").toTime()))
        return;
    ShowRuleMessage(TranslateLater(
        "Die Länge der Schicht ist bei der angegebenen Schichtanzahl nicht möglich."));
    if (auto* length = Find<QTimeEdit>(u"ShiftLength"))
        length->setTime(FittingShiftLength(amount));
}

// The lower part of the divided resource view shows at least one of its two views.
void TviewerKonfigurationRules::DividedViewRule(QStringView key) {
    if (ValueOf(u"resourceSplittedShowOrders").toBool() ||
        ValueOf(u"resourceSplittedShowCapa").toBool())
        return;
    ShowRuleMessage(
        TranslateLater("Mindestens eine der beiden Sichten muss aktiviert sein. Aktivieren "
                       "ggf. Sie zunächst die andere Sicht, danach können Sie die gerade "
                       "angeklickte deaktivieren."),
        TMsgDlgType::mtWarning);
    // The key is that of the box just cleared. With resourceSplittedShowOrders on and
    // resourceSplittedShowCapa off, clearing the first makes both false, so the first is ticked
    // again and the second stays off.
    if (auto* clicked = Find<QCheckBox>(key))
        clicked->setChecked(true);
}

// Alternative resources and output rates are never read together: checking one query unchecks
// the other, which its rule has disabled.
void TviewerKonfigurationRules::ExcludedQueryRule(QStringView key) {
    // Only ticking excludes the other query. If clearing the other box below reports a change of
    // its own, that ends here, so the two do not answer each other in turn.
    if (!ValueOf(key).toBool())
        return;
    const QStringView other = key == u"NavisionQueryAltRes" ? QStringView(u"NavisionQueryOutput")
                                                            : u"NavisionQueryAltRes";
    if (auto* box = Find<QCheckBox>(other))
        box->setChecked(false);
}

// The planner's switch of the export format renames the "MAN" extensions and proposes the EDP
// client, or takes its proposal back.
void TviewerKonfigurationRules::ExportFormatSwitch(QStringView key) {
    constexpr QStringView extensionKeys[] = {u"exportAGfileExtension", u"exportAUfileExtension",
                                             u"exportKdFileExtension", u"exportItemsFileExtension"};
    std::vector<QLineEdit*> extensions;
    // Built and not Find: the new texts are written into the fields, so the pages that hold them
    // have to exist, opened by the user or not.
    for (QStringView extensionKey : extensionKeys)
        extensions.push_back(Built<QLineEdit>(extensionKey));
    auto* program = Built<QLineEdit>(u"exportRunExternalCall");
    auto* parameters = Built<QLineEdit>(u"exportRunExternalParam");
    auto* runProgram = Built<QCheckBox>(u"exportRunExternal");
    if (std::ranges::count(extensions, nullptr) > 0 || !program || !parameters || !runProgram)
        return;
    // A snapshot of the fields goes through SwitchExportFormat, and the result is written back.
    // The extensions must come back in the same order and number, as they return to their fields
    // by index.
    TviewerExportFormatFields fields{
        {}, program->text(), parameters->text(), runProgram->isChecked()};
    for (const QLineEdit* extension : extensions)
        fields.extensions.push_back(extension->text());
    fields = SwitchExportFormat(std::move(fields), ValueOf(key).toInt() == 1,
                                QFile::exists(ExeFolder() + edpClientProgram.toString()));
    for (std::size_t index = 0; index < extensions.size(); ++index)
        extensions[index]->setText(fields.extensions[index]);
    program->setText(fields.program);
    parameters->setText(fields.parameters);
    runProgram->setChecked(fields.runProgram);
}

// The main connection's fields, whether their page is built or not.
TviewerNavCompany TviewerKonfigurationRules::MainNavCompany() const {
    return {ValueOf(u"navisionServername").toString(), ValueOf(u"navisionDatabase").toString(),
            ValueOf(u"navisionMandant").toString()};
}

void TviewerKonfigurationRules::SetMainNavCompany(const TviewerNavCompany& company) {
    const std::pair<QStringView, const QString&> fields[] = {
        {u"navisionServername", company.server},
        {u"navisionDatabase", company.database},
        {u"navisionMandant", company.company}};
    // An unchanged field is left alone, as setText would move its cursor and clear its undo
    // history. A changed one can come back through Changed and NavMainCompanyRule to the list.
    for (const auto& [key, text] : fields)
        if (auto* field = Built<QLineEdit>(key); field && field->text() != text)
            field->setText(text);
}

void TviewerKonfigurationRules::ConnectNavCompanyList(TviewerPageControls& controls) {
    // A row without a control gives a null pointer, which the cast passes on as null. The list
    // gets functions instead of values, so it sees the main company and the multi-company switch
    // as they stand when it asks.
    for (const auto& control : controls)
        if (auto* list = dynamic_cast<TviewerNavCompanyListControl*>(control.get()))
            list->Connect(
                {.multiCompany = [this] { return ValueOf(u"navisionUseMultimandant").toBool(); },
                 .company = [this] { return MainNavCompany(); },
                 .edited =
                     [this](const TviewerNavCompany& company) { SetMainNavCompany(company); }});
}

// The list's control, its page built first when `build` asks for it.
TviewerNavCompanyListControl* TviewerKonfigurationRules::NavCompanyList(bool build) {
    const auto place = places_.find(u"navisionAlternativeMandant");
    if (place == places_.end())
        return nullptr;
    const int page = place->second.page;
    if (!pageControls_[std::size_t(page)] && build && buildPage_)
        buildPage_(page);
    // Read anew, as buildPage_ has meanwhile entered the controls through PageBuilt. Still null if
    // the page was not to be built.
    TviewerPageControls* controls = pageControls_[std::size_t(page)];
    return controls ? dynamic_cast<TviewerNavCompanyListControl*>(
                          (*controls)[std::size_t(place->second.row)].get())
                    : nullptr;
}

// Switching multi-company planning empties the list, and switching it on starts it with the
// main company.
void TviewerKonfigurationRules::NavMultiCompanyRule(QStringView key) {
    // Built if need be: the list is kept by its control, and for an unbuilt page the filled list
    // would go on counting as the value.
    if (auto* list = NavCompanyList(true))
        list->MultiCompanySwitched(ValueOf(key).toBool());
}

// Row 0 of the company list is the main connection's company.
void TviewerKonfigurationRules::NavMainCompanyRule(QStringView) {
    // Without multi-company planning row 0 need not follow the main connection, and the return
    // also keeps the list's page from being built for nothing.
    if (!ValueOf(u"navisionUseMultimandant").toBool())
        return;
    if (auto* list = NavCompanyList(true))
        list->MainChanged();
}
