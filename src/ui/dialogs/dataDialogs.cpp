/*
 * Implements the value windows of the plan's entities and the service that opens them.
 * TviewerDataDialogWindows creates its priority, time value and list windows once and reuses them,
 * so each call fills the window, runs it modally and copies the result back only after acceptance.
 * The list window works differently: it changes the caller's list directly while it is open and
 * rebuilds its rows after a change. Its rows have the same order as the list, which is how a
 * selected row finds its record.
 */
#include "ui/dialogs/dataDialogs.h"

#include "data/resource/dataTimeValues.h"
#include "foundation/clock.h"
#include "foundation/dialogService.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "foundation/widgets/dateEdit.h"
#include "foundation/widgets/dialogButtons.h"
#include "session/board/timeValueEditing.h"
#include "session/board/valueDialogService.h"
#include "ui/opList/groupEditDialog.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

Tviewer_setOrderPrio::Tviewer_setOrderPrio(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Translate(TranslateLater("Auftragspriorität ändern")));
    auto* form = new QFormLayout(this);
    LabelOrderID = new QLabel;
    LabelOrderNr = new QLabel;
    EditPrio = new QLineEdit;
    form->addRow(Translate(TranslateLater("Auftrag-ID:")), LabelOrderID);
    form->addRow(Translate(TranslateLater("Auftragsnr.:")), LabelOrderNr);
    form->addRow(Translate(TranslateLater("manuelle Priorität:")), EditPrio);
    QDialogButtonBox* buttons = OkCancelButtons(*this);
    // OK checks the number first; the window stays open for a text that is none.
    disconnect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OKClick(); });
    form->addRow(buttons);
}

// Takes the place of the dialog's plain accept. The number is parsed once here and left in
// newValue, so the caller need not read the text again.
void Tviewer_setOrderPrio::OKClick() {
    const std::optional<double> value = ParseFloatEntry(EditPrio->text());
    if (!value) {
        ShowErrorMessage(Translate(TranslateLater("%s ist kein gültiger Prioritätswert"))
                             .replace(QStringLiteral("%s"), EditPrio->text()));
        // Returning without accept keeps the window open with the refused text still in the field.
        return;
    }
    newValue = *value;
    okPressed = true;
    accept();
}

Tviewer_changeTimeValue::Tviewer_changeTimeValue(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Translate(TranslateLater("Zeitabschnitt bearbeiten")));
    auto* form = new QFormLayout(this);
    DateStart = NewDateEdit();
    DateStop = NewDateEdit();
    EditValue = new QLineEdit;
    LabelRatio = new QLabel(Translate(TranslateLater("Leistungsgrad:")));
    EditRatio = new QLineEdit;
    form->addRow(Translate(TranslateLater("Start:")), DateStart);
    form->addRow(Translate(TranslateLater("Ende:")), DateStop);
    form->addRow(Translate(TranslateLater("Wert:")), EditValue);
    form->addRow(LabelRatio, EditRatio);
    form->addRow(OkCancelButtons(*this));
    // A start after the stop pushes the stop along.
    connect(DateStart, &QDateEdit::dateChanged, this, [this](const QDate& date) {
        const TDateTime stop =
            StopAfterStartChange(DateTimeFromQDate(date), DateTimeFromQDate(DateStop->date()));
        DateStop->setDate(QDateFromDateTime(stop));
    });
}

// Fills every field from the record. The same window serves records with and without a ratio, so
// visibility and enabling are set on each call and nothing remains from the previous record.
void Tviewer_changeTimeValue::Show(const TviewerTimeValueDialogValues& values) {
    // Setting the start runs the constructor's handler, which reads the stop field. With the new
    // stop already there, it compares the two dates of this record and not the new start with an
    // old stop.
    DateStop->setDate(QDateFromDateTime(values.DateStop));
    DateStart->setDate(QDateFromDateTime(values.DateStart));
    DateStart->setEnabled(!values.datesFixed);
    DateStop->setEnabled(!values.datesFixed);
    EditValue->setText(values.EditValue);
    EditRatio->setText(values.EditRatio);
    LabelRatio->setVisible(values.showRatio);
    EditRatio->setVisible(values.showRatio);
}

// Reads the record back from the widgets. The two flags are recovered from the state Show gave the
// fields, so they make the round trip without members of their own.
TviewerTimeValueDialogValues Tviewer_changeTimeValue::Values() const {
    TviewerTimeValueDialogValues values;
    values.DateStart = DateTimeFromQDate(DateStart->date());
    values.DateStop = DateTimeFromQDate(DateStop->date());
    values.EditValue = EditValue->text();
    values.EditRatio = EditRatio->text();
    // isVisibleTo asks whether the field would show if the window did. isVisible would be false
    // here, since the window is already hidden when exec has returned.
    values.showRatio = EditRatio->isVisibleTo(this);
    values.datesFixed = !DateStart->isEnabled();
    return values;
}

Tviewer_changeTimeValueList::Tviewer_changeTimeValueList(const TviewerDrawingSettings& settings,
                                                         QWidget* parent)
    : QDialog(parent), settings_(settings) {
    setWindowTitle(Translate(TranslateLater("Liste bearbeiten")));
    resize(480, 360);
    auto* layout = new QVBoxLayout(this);
    auto* warning = new QLabel(Translate(valueWarningText));
    warning->setWordWrap(true);
    warning->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(warning);
    ListValues = new QTreeWidget;
    ListValues->setRootIsDecorated(false);
    layout->addWidget(ListValues);
    auto* row = new QHBoxLayout;
    ButtonAdd = new QPushButton(Translate(TranslateLater("Hinzufügen")));
    ButtonRemove = new QPushButton(Translate(TranslateLater("Entfernen")));
    ButtonEdit = new QPushButton(Translate(TranslateLater("Bearbeiten")));
    auto* close = new QPushButton(Translate(TranslateLater("Schließen")));
    // Return closes the window unless another button has the focus; nothing has to be confirmed,
    // as changes are already in the list.
    close->setDefault(true);
    for (QPushButton* button : {ButtonAdd, ButtonRemove, ButtonEdit, close})
        row->addWidget(button);
    layout->addLayout(row);
    connect(ButtonAdd, &QPushButton::clicked, this, [this] { AddClick(); });
    connect(ButtonRemove, &QPushButton::clicked, this, [this] { RemoveClick(); });
    connect(ButtonEdit, &QPushButton::clicked, this, [this] { EditClick(); });
    connect(ListValues, &QTreeWidget::itemDoubleClicked, this, [this] { EditClick(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

// Binds the window to the list, which is borrowed and must outlive the time it is shown. A volume
// list gets four columns, any other list three, and the header is rebuilt because the previous
// list may have been of the other kind.
void Tviewer_changeTimeValueList::ShowList(TviewerDataTimeValueList& list) {
    showTimeValueList = &list;
    const bool volume = IsVolumeList(list);
    setWindowTitle(volume ? Translate(TranslateLater("Volumenangebote bearbeiten"))
                          : Translate(TranslateLater("Kapazitäten bearbeiten")));
    QStringList columns{Translate(TranslateLater("Start")), Translate(TranslateLater("Ende"))};
    if (volume)
        columns << Translate(TranslateLater("Volumen"))
                << Translate(TranslateLater("Leistungsgrad"));
    else
        columns << Translate(TranslateLater("Kapazität"));
    ListValues->setColumnCount(int(columns.size()));
    ListValues->setHeaderLabels(columns);
    for (int column = 0; column < columns.size(); ++column) {
        ListValues->setColumnWidth(column, 100);
        // Columns 0 and 1 hold the dates; from column 2 on come numbers, right-aligned here and in
        // FillList alike.
        if (column >= 2)
            ListValues->headerItem()->setTextAlignment(column, Qt::AlignRight);
    }
    FillList();
}

// Rebuilds all rows from the list. The decimals are read from the settings each time, so a changed
// setting shows at the next fill. Clearing also drops the current row.
void Tviewer_changeTimeValueList::FillList() {
    ListValues->clear();
    if (!showTimeValueList)
        return;
    const int decimals = settings_.DecimalPlacesGeneric;
    for (int i = 0; i < showTimeValueList->Count(); ++i) {
        // Row i is record i. RemoveClick and EditClick use the row's index for the list, so the
        // rows must not be sorted or filtered on their own.
        auto* item = new QTreeWidgetItem(TimeValueRowTexts(*(*showTimeValueList)[i], decimals));
        for (int column = 2; column < item->columnCount(); ++column)
            item->setTextAlignment(column, Qt::AlignRight);
        ListValues->addTopLevelItem(item);
    }
    UpdateButtons();
}

// Looks at whether there are rows, not whether one is selected; the click handlers deal with a
// missing selection themselves.
void Tviewer_changeTimeValueList::UpdateButtons() {
    const bool rows = ListValues->topLevelItemCount() > 0;
    ButtonEdit->setEnabled(rows);
    ButtonRemove->setEnabled(rows);
}

// The current time is passed on to AddTimeValue for the new record; the rows are rebuilt only if
// it reports success.
void Tviewer_changeTimeValueList::AddClick() {
    if (showTimeValueList && AddTimeValue(*showTimeValueList, Now()))
        FillList();
}

void Tviewer_changeTimeValueList::RemoveClick() {
    // Without a current row the index is -1, and the click does nothing.
    const int index = ListValues->indexOfTopLevelItem(ListValues->currentItem());
    if (!showTimeValueList || index < 0)
        return;
    showTimeValueList->Delete(index);
    FillList();
}

void Tviewer_changeTimeValueList::EditClick() {
    const int index = ListValues->indexOfTopLevelItem(ListValues->currentItem());
    if (!showTimeValueList || index < 0)
        return;
    // A successful edit may move the record; the rows follow the list's order.
    if ((*showTimeValueList)[index]->Edit())
        FillList();
}

// The settings and the column list are kept by reference and must outlive this object. The windows
// have a Qt parent but belong to the unique pointers, so this object has to be destroyed before
// that parent.
TviewerDataDialogWindows::TviewerDataDialogWindows(const TConfig& settings, QWidget* parent)
    : parent_(parent), groupColumns_(*settings.resourceAllocTableInfos),
      prio_(std::make_unique<Tviewer_setOrderPrio>(parent)),
      timeValue_(std::make_unique<Tviewer_changeTimeValue>(parent)),
      timeValueList_(std::make_unique<Tviewer_changeTimeValueList>(settings, parent)) {}

TviewerDataDialogWindows::~TviewerDataDialogWindows() = default;

bool TviewerDataDialogWindows::EditGroupSequence(TviewerDataGroup& showGroup,
                                                 const TConfigValues& settings,
                                                 QList<TviewerDataAG*>& memberOrder) {
    return ExecGroupEdit(parent_, showGroup, settings, groupColumns_, memberOrder);
}

// Edits a priority as text. A text that does not parse as a number opens as 0, and prioText is
// left untouched unless OK was accepted.
bool TviewerDataDialogWindows::EditOrderPrio(const QString& orderID, const QString& orderNr,
                                             QString& prioText) {
    prio_->LabelOrderID->setText(orderID);
    prio_->LabelOrderNr->setText(orderNr);
    // The entity's text is in the files' format; the planner reads and types the screen's.
    prio_->EditPrio->setText(FloatEntryText(ParseFloatEntry(prioText).value_or(0)));
    // The window is reused, so an earlier OK must not count for this call.
    prio_->okPressed = false;
    prio_->EditPrio->setFocus();
    prio_->exec();
    if (!prio_->okPressed)
        return false;
    // Written back from the parsed number and not from the field's text, so the screen format does
    // not reach the entity.
    prioText = FloatToGeneralText(prio_->newValue);
    return true;
}

// On cancel the caller's values stay as they were.
bool TviewerDataDialogWindows::EditTimeValue(TviewerTimeValueDialogValues& values) {
    timeValue_->Show(values);
    if (timeValue_->exec() != QDialog::Accepted)
        return false;
    values = timeValue_->Values();
    return true;
}

void TviewerDataDialogWindows::EditTimeValueList(TviewerDataTimeValueList& list) {
    timeValueList_->ShowList(list);
    timeValueList_->exec();
    // The list is only borrowed for the call. Null makes the handlers and FillList return early
    // instead of using a list that may be gone.
    timeValueList_->showTimeValueList = nullptr;
}
