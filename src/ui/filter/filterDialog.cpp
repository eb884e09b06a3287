/*
 * Shows a filter as a form of options and rule lines and hands the edited form back. The data goes
 * one way round: FilterToForm makes a form, Load fills the controls, the planner edits, Read
 * collects a new form, and ApplyFilterForm writes it to the filter according to Result. The window
 * itself never touches the filter. Load has to run before Read, because it creates the rule lines.
 */
#include "ui/filter/filterDialog.h"

#include "data/data.h"
#include "filter/filter.h"
#include "foundation/clock.h"
#include "foundation/text/translate.h"
#include "ui/filter/filterFormLine.h"
#include "widgets/propertyLines/propertyModels.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The rule lines' columns; the lines start one line spacing and 6 pixels down the panel.
TFilterFormLineColumns RuleColumns(int lineSpacing) {
    // The columns must not overlap when a width is changed: the mode column ends at 167 + 107 =
    // 274, ahead of the input at 280, which ends at 433, ahead of the check box at 440. With a
    // line spacing of 32 the first line starts at 38.
    return {.propertyWidth = 153,
            .modeLeft = 167,
            .modeWidth = 107,
            .inputLeft = 280,
            .inputWidth = 153,
            .checkLeft = 440,
            .checkWidth = 140,
            .checkGap = 10,
            .top = lineSpacing + 6};
}

// A radio group of the options: a group box with two exclusive items.
QGroupBox* RadioGroup(const char* caption, const char* first, const char* second,
                      QRadioButton*& firstItem, QRadioButton*& secondItem, QWidget* parent) {
    auto* group = new QGroupBox(Translate(caption), parent);
    auto* layout = new QVBoxLayout(group);
    // Qt makes radio buttons with the same parent exclusive, so each pair needs its own group box
    // as parent. The two buttons are returned through the reference parameters.
    firstItem = new QRadioButton(Translate(first), group);
    secondItem = new QRadioButton(Translate(second), group);
    layout->addWidget(firstItem);
    layout->addWidget(secondItem);
    return group;
}

} // namespace

Tviewer_Filter::Tviewer_Filter(TviewerConfigProperties& properties, QWidget* parent)
    : QDialog(parent), models_(std::make_unique<TviewerPropertyModels>(properties)) {
    setWindowTitle(Translate(QStringLiteral("Filter")));
    // Taken from the font, so the rule lines grow with it: a font height of 16 gives a spacing of
    // 32.
    lineSpacing_ = QFontMetrics(font()).height() + 16;
    auto* layout = new QVBoxLayout(this);
    auto* options = new QGroupBox(Translate(QStringLiteral("Optionen")), this);
    auto* optionsLayout = new QHBoxLayout(options);
    optionsLayout->addWidget(RadioGroup(TranslateLater("Filter auf AG-Ebene"),
                                        TranslateLater("nur Übereinstimmungen anzeigen"),
                                        TranslateLater("Übereinstimmungen nur markieren"),
                                        RadioAGOnlyMatches, RadioAGMarkMatches, options));
    auto* resOrder = new QWidget(options);
    auto* resOrderLayout = new QVBoxLayout(resOrder);
    resOrderLayout->addWidget(RadioGroup(TranslateLater("Filter auf Ressourcen/Auftrags-Ebene"),
                                         TranslateLater("nur Übereinstimmungen anzeigen"),
                                         TranslateLater("Übereinstimmungen nur markieren"),
                                         RadioResOrderOnlyMatches, RadioResOrderMarkMatches,
                                         resOrder));
    CheckHideResOrder = new QCheckBox(
        Translate(QStringLiteral("Ressourcen/Aufträge ohne übereinstimmende AGs ausblenden")),
        resOrder);
    resOrderLayout->addWidget(CheckHideResOrder);
    optionsLayout->addWidget(resOrder);
    auto* matching = new QWidget(options);
    auto* matchingLayout = new QVBoxLayout(matching);
    matchingLayout->addWidget(RadioGroup(TranslateLater("Verknüpfung der Regeln"),
                                         TranslateLater("mindestens eine Regel muss zutreffen"),
                                         TranslateLater("alle Regeln müssen zutreffen"),
                                         RadioMatchAny, RadioMatchAll, matching));
    CheckTemplateEditBeforeExecute = new QCheckBox(
        Translate(QStringLiteral("Vor Filter-Ausführung Fenster zum Bearbeiten anzeigen")),
        matching);
    matchingLayout->addWidget(CheckTemplateEditBeforeExecute);
    optionsLayout->addWidget(matching);
    layout->addWidget(options);

    // Stays empty here; Load puts the rule lines into it.
    rulePanel_ = new QWidget(this);
    layout->addWidget(rulePanel_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ButtonOK = new QPushButton(Translate(QStringLiteral("OK")), this);
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(Translate(QStringLiteral("Abbrechen")), this);
    ButtonClear = new QPushButton(Translate(QStringLiteral("Filter ausschalten")), this);
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCancel);
    buttons->addWidget(ButtonClear);
    layout->addLayout(buttons);
    // OK and the clear button both end in `accept()`, so the dialog code cannot tell them apart.
    // The flags do, and they are set before the window closes.
    connect(ButtonOK, &QPushButton::clicked, this, [this] {
        okPressed = true;
        accept();
    });
    connect(ButtonClear, &QPushButton::clicked, this, [this] {
        clearPressed = true;
        accept();
    });
    // Cancel sets no flag, and neither does Escape or closing the window, so all three count as
    // cancelled.
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

Tviewer_Filter::~Tviewer_Filter() = default;

void Tviewer_Filter::Load(const TFilterForm& form) {
    // Reset so that an earlier answer does not carry over when the window is loaded again.
    okPressed = false;
    clearPressed = false;
    // The copy outlives this call, unlike the caller's form, which may be a temporary. The rule
    // lines get their choices from the copy, and Read starts from it.
    form_ = form;
    lines_ = std::make_unique<TFilterFormLineList>(rulePanel_, lineSpacing_, *models_,
                                                   form_.choices, Now(), RuleColumns(lineSpacing_));
    // The window follows the lines' panel, which lies inside the rule panel.
    lines_->onHeightChanged = [this] {
        rulePanel_->updateGeometry();
        adjustSize();
    };
    (form.hideAGs ? RadioAGOnlyMatches : RadioAGMarkMatches)->setChecked(true);
    (form.hideLines ? RadioResOrderOnlyMatches : RadioResOrderMarkMatches)->setChecked(true);
    CheckHideResOrder->setChecked(form.hideEmptyLines);
    (form.matchAll ? RadioMatchAll : RadioMatchAny)->setChecked(true);
    // Only a template can ask for the window before it runs, so the option is hidden for an
    // ordinary filter.
    CheckTemplateEditBeforeExecute->setVisible(form.isTemplate);
    CheckTemplateEditBeforeExecute->setChecked(form.templateEditBeforeExecute);
    // The pointers refer to the caller's form and are needed only for the AddLines call below.
    std::vector<const TFilterFormLineValues*> lines;
    for (const TFilterFormLineValues& line : form.lines)
        lines.push_back(&line);
    // Comes after `onHeightChanged` is set, so that height changes made while the lines are added
    // already resize the window.
    lines_->AddLines(lines);
    // Needs at least one rule line to exist after AddLines, even for a form without rules.
    lines_->RuleLine(0).EditFilter->setFocus();
}

TFilterForm Tviewer_Filter::Read() const {
    // Starting from the loaded form keeps what has no control here, such as `isTemplate` and the
    // choices.
    TFilterForm form = form_;
    // Asking one button of each pair is enough: Load checks one of the two, and exclusivity keeps
    // it that way.
    form.hideAGs = RadioAGOnlyMatches->isChecked();
    form.hideLines = RadioResOrderOnlyMatches->isChecked();
    form.hideEmptyLines = CheckHideResOrder->isChecked();
    form.matchAll = RadioMatchAll->isChecked();
    // For an ordinary filter this gives false, whatever state the hidden check box has.
    form.templateEditBeforeExecute = form.isTemplate && CheckTemplateEditBeforeExecute->isChecked();
    form.lines = lines_->Values();
    return form;
}

TFilterWindowResult Tviewer_Filter::Result() const {
    if (okPressed)
        return TFilterWindowResult::ok;
    return clearPressed ? TFilterWindowResult::clear : TFilterWindowResult::cancel;
}

bool EditFilterInWindow(TviewerFilter& filter, bool isTemplate,
                        TviewerConfigProperties& properties) {
    Tviewer_Filter window(properties);
    window.Load(FilterToForm(filter, isTemplate, FilterPropertyChoices(viewerData), Now()));
    // The return value is not used, because it is the same for OK and clear; Result gives the full
    // answer. Read runs after a cancel too, and ApplyFilterForm receives the result along with the
    // form.
    window.exec();
    return ApplyFilterForm(window.Read(), window.Result(), filter);
}

void BindFilterWindow(TviewerConfigProperties& properties) {
    // `properties` is captured by reference and must live as long as `FilterEditor` can be called.
    FilterEditor = [&properties](TviewerFilter& filter, bool isTemplate) {
        return EditFilterInWindow(filter, isTemplate, properties);
    };
}
