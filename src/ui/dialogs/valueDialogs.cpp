/*
 * Runs each kind of value entry through one window that is reused from call to call. An entry
 * routine calls PrepareDialog, which hides all inputs and drops the previous check, then sets its
 * own check, fills and shows its inputs and runs the window modally. "OK" reaches accept, which
 * asks entryRefusal and closes only when no message comes back. The result is read from the input
 * widgets after the window has closed, since they live on with it.
 */
#include "ui/dialogs/valueDialogs.h"

#include "foundation/clock.h"
#include "foundation/dialogService.h"
#include "foundation/text/translate.h"
#include "foundation/widgets/dialogButtons.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <type_traits>

namespace {

// The narrowest prompt that leaves the window room for its whole title: the window manager
// cuts a title wider than the window. The title bar's font is the window manager's; the
// application's bold font with a margin for the bar's buttons stands in for it.
int PromptWidthForTitle(const QString& title, const QFont& font) {
    constexpr int promptWidth = 320;
    constexpr int titleBarButtons = 120;
    QFont bold = font;
    bold.setBold(true);
    // A title 150 pixels wide needs 270 and so keeps the 320; one 260 pixels wide gives 380.
    return std::max(promptWidth, QFontMetrics(bold).horizontalAdvance(title) + titleBarButtons);
}

} // namespace

Tviewer_changeValue::Tviewer_changeValue(QWidget* parent) : QDialog(parent) {
    // Asks for a title bar without the default window buttons, so "OK" and "Abbrechen" are the
    // visible ways out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    // Ties the window to the layout's size hint: showing or hiding an input or the warning resizes
    // it, and the planner cannot.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    PanelWarn = new QFrame;
    PanelWarn->setFrameShape(QFrame::StyledPanel);
    auto* warnLayout = new QVBoxLayout(PanelWarn);
    auto* warning = new QLabel(Translate(QString::fromUtf8(valueWarningText)));
    warning->setWordWrap(true);
    warnLayout->addWidget(warning);
    PanelWarn->hide();
    LabelPrompt = new QLabel;
    LabelPrompt->setWordWrap(true);
    EditValue = new QLineEdit;
    ComboValue = new QComboBox;
    ComboValue->setEditable(false);
    DateValue = new QDateEdit;
    DateValue->setCalendarPopup(true);
    DateValue->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    TimeValue = new QTimeEdit;
    TimeValue->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    for (QWidget* widget : std::initializer_list<QWidget*>{PanelWarn, LabelPrompt, EditValue,
                                                           ComboValue, DateValue, TimeValue})
        layout->addWidget(widget);
    layout->addWidget(OkCancelButtons(*this));
}

// Has to be the first step of an entry: a check or a visible input set up before it would be lost.
void Tviewer_changeValue::PrepareDialog(const QString& caption, const QString& prompt,
                                        bool showWarning) {
    setWindowTitle(caption);
    // The window takes its width from the layout, so the prompt's minimum width is what makes room
    // for the title.
    LabelPrompt->setMinimumWidth(PromptWidthForTitle(caption, font()));
    LabelPrompt->setText(prompt);
    for (QWidget* input :
         std::initializer_list<QWidget*>{EditValue, ComboValue, DateValue, TimeValue})
        input->hide();
    // The fixed-size layout grows or shrinks the window by the panel's height.
    PanelWarn->setVisible(showWarning);
    // Recomputes the layout at once instead of waiting for the event loop, so the size already
    // fits the new contents.
    layout()->activate();
    // The window is reused, so a check left over from the last entry would judge an input that is
    // hidden now.
    entryRefusal = nullptr;
}

// A refused entry never reaches QDialog::accept, so exec in the entry routine keeps running until
// the entry passes or the planner cancels.
void Tviewer_changeValue::accept() {
    const QString refusal = entryRefusal ? entryRefusal() : QString();
    if (refusal.isEmpty()) {
        QDialog::accept();
        return;
    }
    ShowErrorMessage(refusal);
    SelectEntry();
}

void Tviewer_changeValue::SelectEntry() {
    // isVisibleTo asks whether the input is shown within this dialog, whatever the state of the
    // dialog itself. For the drop-down list neither branch applies, and nothing is selected.
    if (EditValue->isVisibleTo(this)) {
        EditValue->setFocus();
        EditValue->selectAll();
    } else if (DateValue->isVisibleTo(this)) {
        DateValue->setFocus();
        DateValue->selectAll();
    }
}

TviewerValueDialogWindows::TviewerValueDialogWindows(QWidget* parent)
    : window_(std::make_unique<Tviewer_changeValue>(parent)) {}

TviewerValueDialogWindows::~TviewerValueDialogWindows() = default;

// The entered text stays in EditValue, where the callers read it after a true result.
bool TviewerValueDialogWindows::RunTextEntry(const QString& caption, const QString& prompt,
                                             const QString& text, bool showWarning,
                                             QString (*refusal)(const QString&)) {
    window_->PrepareDialog(caption, prompt, showWarning);
    // Set after PrepareDialog, which clears it. The text is read when "OK" is pressed, so each new
    // attempt is checked as it then stands.
    if (refusal)
        window_->entryRefusal = [this, refusal] { return refusal(window_->EditValue->text()); };
    window_->EditValue->setText(text);
    window_->EditValue->show();
    window_->EditValue->selectAll();
    window_->EditValue->setFocus();
    return window_->exec() == QDialog::Accepted;
}

// The refusal keeps the window open on a bad entry, and parse reads the accepted text afterwards.
// If parse still yields nothing, the old value is returned.
template <class V>
V TviewerValueDialogWindows::RunNumberEntry(const QString& caption, const QString& prompt, V value,
                                            bool showWarning,
                                            std::optional<V> (*parse)(const QString&),
                                            QString (*refusal)(const QString&)) {
    // Both branches are compiled for each V, so FloatEntryText must also be callable with an int
    // although it is not used for one.
    const QString text = std::is_integral_v<V> ? QString::number(value) : FloatEntryText(value);
    if (!RunTextEntry(caption, prompt, text, showWarning, refusal))
        return value;
    return parse(window_->EditValue->text()).value_or(value);
}

int TviewerValueDialogWindows::EditIntegerValue(const QString& caption, const QString& prompt,
                                                int value, bool showWarning) {
    return RunNumberEntry(caption, prompt, value, showWarning, &ParseIntegerEntry,
                          &IntegerEntryRefusal);
}

double TviewerValueDialogWindows::EditFloatValue(const QString& caption, const QString& prompt,
                                                 double value, bool showWarning) {
    return RunNumberEntry(caption, prompt, value, showWarning, &ParseFloatEntry,
                          &FloatEntryRefusal);
}

int TviewerValueDialogWindows::EditChoiceValue(const QString& caption, const QString& prompt,
                                               const QStringList& items, int index,
                                               bool showWarning) {
    window_->PrepareDialog(caption, prompt, showWarning);
    QComboBox& combo = *window_->ComboValue;
    // The items of the previous choice are still in the reused list and would otherwise stay above
    // the new ones.
    combo.clear();
    combo.addItems(items);
    combo.setCurrentIndex(ChoicePreselection(index, int(items.size())));
    combo.show();
    combo.setFocus();
    const bool accepted = window_->exec() == QDialog::Accepted;
    // The caller's index goes along because the preselected row may differ from it.
    return ChoiceEntryResult(accepted, combo.currentIndex(), index);
}

TDateTime TviewerValueDialogWindows::EditDateTimeValue(const QString& caption,
                                                       const QString& prompt, TDateTime value,
                                                       bool showWarning) {
    // On "Abbrechen" the caller gets its own value back, not the proposal the pickers showed.
    return RunDateEntry(caption, prompt, DateTimeProposal(value, Now()), showWarning)
        .value_or(value);
}

std::optional<TDateTime> TviewerValueDialogWindows::SetDateTime(const QString& prompt,
                                                                TDateTime proposal,
                                                                const TviewerDateCheck& check) {
    return RunDateEntry(Translate(QString::fromUtf8(setDateTimeCaption)), prompt, proposal, false,
                        check);
}

std::optional<TDateTime> TviewerValueDialogWindows::RunDateEntry(const QString& caption,
                                                                 const QString& prompt,
                                                                 TDateTime proposal,
                                                                 bool showWarning,
                                                                 const TviewerDateCheck& check) {
    window_->PrepareDialog(caption, prompt, showWarning);
    // The lambda holds its own copy of check, because entryRefusal stays set after this call until
    // the next PrepareDialog.
    if (check)
        window_->entryRefusal = [this, check] { return check(EnteredDateTime()); };
    window_->DateValue->setDate(QDateFromDateTime(proposal));
    window_->TimeValue->setTime(QDateTimeFromDateTime(proposal).time());
    window_->DateValue->show();
    window_->TimeValue->show();
    window_->DateValue->setFocus();
    if (window_->exec() != QDialog::Accepted)
        return std::nullopt;
    return EnteredDateTime();
}

TDateTime TviewerValueDialogWindows::EnteredDateTime() const {
    // Whole days of the date plus the time of day: local and naive, so no zone can shift it.
    const TDateTime time = window_->TimeValue->time().msecsSinceStartOfDay() / MSecsPerDay;
    // 06:00:00 is 21,600,000 ms, a quarter of a day, so 0.25 is combined with the whole days of
    // the date.
    return ComposeDateTime(DateTimeFromQDate(window_->DateValue->date()), time);
}

// No refusal is given, so an emptied line is accepted and returned as an empty text; "Abbrechen"
// returns the old one.
QString TviewerValueDialogWindows::EditTextValue(const QString& caption, const QString& prompt,
                                                 const QString& text, bool showWarning) {
    return RunTextEntry(caption, prompt, text, showWarning) ? window_->EditValue->text() : text;
}
