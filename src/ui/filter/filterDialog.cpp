#include "ui/filter/filterDialog.h"

#include "filter/filter.h"
#include "foundation/clock.h"
#include "foundation/text/translate.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Left edge and width of the line's controls.
struct TColumn {
    int left;
    int width;
};
constexpr TColumn propertyColumn{8, 153};
constexpr TColumn modeColumn{167, 107};
constexpr TColumn inputColumn{280, 153};
constexpr int checkBoxOffset = 2;
constexpr const char* caseSensitiveCaption = TranslateLater("Groß-/Kleinschreibung");
constexpr const char* notSetCaption = TranslateLater("wähle Nicht-zutreffendes");
constexpr int propertyDropDownWidth = 330;
constexpr int visibleProperties = 20;

QString FilterWindowText(const char* german) {
    return Translate(QString::fromUtf8(german));
}

// The columns after the input: the two check boxes as wide as their captions need in the
// window's font (at least the designed 140 pixels), then "+" and "-".
struct TCheckColumns {
    TColumn caseSensitive;
    TColumn notSet;
    TColumn add;
    TColumn remove;

    int Right() const { return remove.left + remove.width; }
};

int CheckBoxWidth(const char* caption) {
    constexpr int designedWidth = 140;
    return std::max(designedWidth, QCheckBox(FilterWindowText(caption)).sizeHint().width());
}

TCheckColumns CheckColumns() {
    const TColumn caseSensitive{440, CheckBoxWidth(caseSensitiveCaption)};
    const TColumn notSet{caseSensitive.left + caseSensitive.width + 10,
                         CheckBoxWidth(notSetCaption)};
    const TColumn add{notSet.left + notSet.width + 5, 22};
    return {caseSensitive, notSet, add, {add.left + add.width + 3, 22}};
}

void Place(QWidget& control, TColumn column, int top) {
    control.setGeometry(column.left, top, column.width, control.sizeHint().height());
}

QDate QDateOf(TDateTime value) {
    return QDate(1899, 12, 30).addDays(qint64(std::floor(value)));
}
TDateTime DateTimeOf(const QDate& date) {
    return TDateTime(QDate(1899, 12, 30).daysTo(date));
}

// A radio group of the options: a group box with two exclusive items.
QGroupBox* RadioGroup(const char* caption, const char* first, const char* second,
                      QRadioButton*& firstItem, QRadioButton*& secondItem, QWidget* parent) {
    auto* group = new QGroupBox(FilterWindowText(caption), parent);
    auto* layout = new QVBoxLayout(group);
    firstItem = new QRadioButton(FilterWindowText(first), group);
    secondItem = new QRadioButton(FilterWindowText(second), group);
    layout->addWidget(firstItem);
    layout->addWidget(secondItem);
    return group;
}

} // namespace

// --- One line ---

TFilterFormLine::TFilterFormLine(QWidget& panel, const std::vector<TFilterPropertyChoice>& choices)
    : choices_(choices) {
    ComboProperty = new QComboBox(&panel);
    ComboProperty->setMaxVisibleItems(visibleProperties);
    ComboProperty->view()->setMinimumWidth(propertyDropDownWidth);
    ComboMode = new QComboBox(&panel);
    EditFilter = new QLineEdit(&panel);
    CheckCaseSensitive = new QCheckBox(FilterWindowText(caseSensitiveCaption), &panel);
    DateFilter = new QDateEdit(&panel);
    DateFilter->setCalendarPopup(true);
    SpinFilter = new QSpinBox(&panel);
    SpinFilter->setRange(INT_MIN, INT_MAX);
    CheckNotSet = new QCheckBox(FilterWindowText(notSetCaption), &panel);
    ButtonAdd = new QPushButton(QStringLiteral("+"), &panel);
    ButtonDelete = new QPushButton(QStringLiteral("-"), &panel);
    AddElemsToCombo();
    ChangeType(TviewerFilterLinetype::vflNone, TviewerFilterLinetype::vflText);
    for (QWidget* control :
         {static_cast<QWidget*>(ComboProperty), static_cast<QWidget*>(CheckNotSet),
          static_cast<QWidget*>(ButtonAdd), static_cast<QWidget*>(ButtonDelete)})
        control->show();
}

TFilterFormLine::~TFilterFormLine() {
    for (QWidget* control : Controls())
        delete control;
}

std::vector<QWidget*> TFilterFormLine::Controls() const {
    return {ComboProperty, ComboMode,   EditFilter, CheckCaseSensitive, DateFilter,
            SpinFilter,    CheckNotSet, ButtonAdd,  ButtonDelete};
}

void TFilterFormLine::Hide() {
    for (QWidget* control : Controls())
        control->hide();
}

void TFilterFormLine::AddElemsToCombo() {
    for (const TFilterPropertyChoice& choice : choices_)
        ComboProperty->addItem(choice.caption);
    ComboProperty->setCurrentIndex(0);
}

void TFilterFormLine::ChangeType(TviewerFilterLinetype oldType, TviewerFilterLinetype newType) {
    using enum TviewerFilterLinetype;
    lineType = newType;
    const QStringList modes = FilterModeCaptions(newType);
    if (modes != FilterModeCaptions(oldType) || ComboMode->count() != modes.size()) {
        ComboMode->clear();
        ComboMode->addItems(modes);
        ComboMode->setCurrentIndex(modes.isEmpty() ? -1 : 0);
    }
    ComboMode->setVisible(newType != vflNone);
    EditFilter->setVisible(newType == vflText);
    CheckCaseSensitive->setVisible(newType == vflText);
    DateFilter->setVisible(newType == vflDate);
    SpinFilter->setVisible(newType == vflValue);
}

void TFilterFormLine::SetValues(const TFilterFormLineValues& values) {
    const QSignalBlocker blocker(ComboProperty);
    ComboProperty->setCurrentIndex(values.choice);
    const TviewerFilterLinetype newType = choices_.at(std::size_t(values.choice)).lineType;
    ChangeType(lineType, newType);
    if (newType != TviewerFilterLinetype::vflNone)
        ComboMode->setCurrentIndex(values.mode);
    EditFilter->setText(values.text);
    CheckCaseSensitive->setChecked(values.caseSensitive);
    DateFilter->setDate(QDateOf(values.date));
    SpinFilter->setValue(values.value);
    CheckNotSet->setChecked(values.notSet);
}

TFilterFormLineValues TFilterFormLine::Values() const {
    TFilterFormLineValues values;
    values.choice = ComboProperty->currentIndex();
    values.mode = std::max(0, ComboMode->currentIndex());
    values.text = EditFilter->text();
    values.caseSensitive = CheckCaseSensitive->isChecked();
    values.date = DateTimeOf(DateFilter->date());
    values.value = SpinFilter->value();
    values.notSet = CheckNotSet->isChecked();
    return values;
}

void TFilterFormLine::MoveToRow(int index, int lineSpacing) {
    const int top = (index + 1) * lineSpacing + 6;
    Place(*ComboProperty, propertyColumn, top);
    Place(*ComboMode, modeColumn, top);
    Place(*EditFilter, inputColumn, top);
    Place(*DateFilter, inputColumn, top);
    Place(*SpinFilter, inputColumn, top);
    const TCheckColumns columns = CheckColumns();
    Place(*CheckCaseSensitive, columns.caseSensitive, top + checkBoxOffset);
    Place(*CheckNotSet, columns.notSet, top + checkBoxOffset);
    Place(*ButtonAdd, columns.add, top);
    Place(*ButtonDelete, columns.remove, top);
}

// --- The lines ---

TFilterFormLineList::TFilterFormLineList(QWidget& panel,
                                         const std::vector<TFilterPropertyChoice>& choices,
                                         int lineSpacing)
    : panel_(panel), choices_(choices), lineSpacing_(lineSpacing) {}

TFilterFormLineList::~TFilterFormLineList() = default;

int TFilterFormLineList::IndexOf(const TFilterFormLine* line) const {
    for (std::size_t index = 0; index < lines_.size(); ++index)
        if (lines_[index].get() == line)
            return int(index);
    return -1;
}

void TFilterFormLineList::AddLine(int index, const TFilterFormLineValues& values) {
    auto line = std::make_unique<TFilterFormLine>(panel_, choices_);
    TFilterFormLine* added = line.get();
    line->SetValues(values);
    lines_.insert(lines_.begin() + (index + 1), std::move(line));
    QObject::connect(added->ComboProperty, &QComboBox::currentIndexChanged, &panel_,
                     [this, added] { EvaluePropChangeForLine(IndexOf(added)); });
    QObject::connect(added->ButtonAdd, &QPushButton::clicked, &panel_, [this, added] {
        TFilterFormLineValues empty;
        empty.date = Now();
        AddLine(IndexOf(added), empty);
    });
    QObject::connect(added->ButtonDelete, &QPushButton::clicked, &panel_,
                     [this, added] { DeleteLine(IndexOf(added)); });
    Relayout();
}

void TFilterFormLineList::DeleteLine(int index) {
    if (index < 0 || index >= Count() || Count() == 1)
        return;
    // The button that asked for it is still in its click handler: the line is hidden now and
    // freed with the list.
    std::unique_ptr<TFilterFormLine>& line = lines_[std::size_t(index)];
    line->Hide();
    deleted_.push_back(std::move(line));
    lines_.erase(lines_.begin() + index);
    Relayout();
}

void TFilterFormLineList::EvaluePropChangeForLine(int index) {
    if (index < 0 || index >= Count())
        return;
    TFilterFormLine& line = Line(index);
    const int choice = line.ComboProperty->currentIndex();
    if (choice >= 0) {
        const TviewerFilterLinetype newType = choices_.at(std::size_t(choice)).lineType;
        if (newType != line.lineType)
            line.ChangeType(line.lineType, newType);
    }
    Relayout();
}

void TFilterFormLineList::Relayout() {
    for (int index = 0; index < Count(); ++index) {
        TFilterFormLine& line = Line(index);
        line.MoveToRow(index, lineSpacing_);
        line.ButtonDelete->setEnabled(Count() > 1);
        line.ButtonAdd->setEnabled(true);
    }
    panel_.setMinimumHeight((Count() + 1) * lineSpacing_ + 6);
    if (onCountChanged)
        onCountChanged();
}

// --- The window ---

Tviewer_Filter::Tviewer_Filter(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Translate(QStringLiteral("Filter")));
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

    rulePanel_ = new QWidget(this);
    rulePanel_->setMinimumWidth(CheckColumns().Right() + 8);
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
    connect(ButtonOK, &QPushButton::clicked, this, [this] {
        okPressed = true;
        accept();
    });
    connect(ButtonClear, &QPushButton::clicked, this, [this] {
        clearPressed = true;
        accept();
    });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

Tviewer_Filter::~Tviewer_Filter() = default;

void Tviewer_Filter::Load(const TFilterForm& form) {
    okPressed = false;
    clearPressed = false;
    form_ = form;
    lines_ = std::make_unique<TFilterFormLineList>(*rulePanel_, form_.choices, lineSpacing_);
    lines_->onCountChanged = [this] { FitHeight(); };
    (form.hideAGs ? RadioAGOnlyMatches : RadioAGMarkMatches)->setChecked(true);
    (form.hideLines ? RadioResOrderOnlyMatches : RadioResOrderMarkMatches)->setChecked(true);
    CheckHideResOrder->setChecked(form.hideEmptyLines);
    (form.matchAll ? RadioMatchAll : RadioMatchAny)->setChecked(true);
    CheckTemplateEditBeforeExecute->setVisible(form.isTemplate);
    CheckTemplateEditBeforeExecute->setChecked(form.templateEditBeforeExecute);
    for (const TFilterFormLineValues& line : form.lines)
        lines_->AddLine(lines_->Count() - 1, line);
    if (lines_->Count() > 0)
        lines_->Line(0).EditFilter->setFocus();
}

TFilterForm Tviewer_Filter::Read() const {
    TFilterForm form = form_;
    form.hideAGs = RadioAGOnlyMatches->isChecked();
    form.hideLines = RadioResOrderOnlyMatches->isChecked();
    form.hideEmptyLines = CheckHideResOrder->isChecked();
    form.matchAll = RadioMatchAll->isChecked();
    form.templateEditBeforeExecute = form.isTemplate && CheckTemplateEditBeforeExecute->isChecked();
    form.lines.clear();
    for (int index = 0; index < lines_->Count(); ++index)
        form.lines.push_back(lines_->Line(index).Values());
    return form;
}

TFilterWindowResult Tviewer_Filter::Result() const {
    if (okPressed)
        return TFilterWindowResult::ok;
    return clearPressed ? TFilterWindowResult::clear : TFilterWindowResult::cancel;
}

void Tviewer_Filter::FitHeight() {
    adjustSize();
}

bool EditFilterInWindow(TviewerFilter& filter, bool isTemplate) {
    Tviewer_Filter window;
    window.Load(FilterToForm(filter, isTemplate, FilterPropertyChoices(viewerData), Now()));
    window.exec();
    return ApplyFilterForm(window.Read(), window.Result(), filter);
}

void BindFilterWindow() {
    FilterEditor = EditFilterInWindow;
}
