/*
 * Lets the planner set, for one source resource at a time, the change in its capacity. The list's
 * top-level items and rows_ run in parallel, so one index serves both, and currRedir points at the
 * row being edited. A new current item goes through SelectRow into the field; the field's text
 * goes back through ApplyField into the row's Diff and the change column. The date, resource,
 * capacity and unit labels are created empty for the caller to fill.
 */
#include "ui/dialogs/redistributeValue.h"

#include "data/resource/dataResource.h"
#include "foundation/dialogService.h"
#include "foundation/settings/configSections.h"
#include "foundation/text/translate.h"
#include "foundation/widgets/dialogButtons.h"
#include "session/board/redistribution.h"
#include "ui/dialogs/listColumns.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Index of "Änderung" in the column list the constructor sets up; the two must be changed
// together.
constexpr int changeColumn = 5;
} // namespace

Tviewer_redistributeValue::Tviewer_redistributeValue(const TviewerDrawingSettings& settings,
                                                     QWidget* parent)
    : QDialog(parent), settings_(settings) {
    setWindowTitle(Translate(TranslateLater("Kapazität umverteilen")));
    resize(820, 460);
    auto* layout = new QVBoxLayout(this);
    auto* head = new QFormLayout;
    LabelDate = new QLabel;
    LabelRessourceName = new QLabel;
    LabelCapacity = new QLabel;
    head->addRow(Translate(TranslateLater("Datum:")), LabelDate);
    head->addRow(Translate(TranslateLater("Ressource:")), LabelRessourceName);
    head->addRow(Translate(TranslateLater("Kapazität:")), LabelCapacity);
    layout->addLayout(head);

    auto* sources =
        new QGroupBox(Translate(TranslateLater("Verfügbare Ressourcen und ihre Kapazität")));
    auto* sourcesLayout = new QVBoxLayout(sources);
    ListResources = new QTreeWidget;
    ListResources->setRootIsDecorated(false);
    SetListColumns(*ListResources, {{TranslateLater("lfd. Nr."), 50},
                                    {TranslateLater("Suchwort"), 90},
                                    {TranslateLater("Bezeichnung"), 180},
                                    {TranslateLater("Gruppe"), 180},
                                    {TranslateLater("Kapazität"), 130},
                                    {TranslateLater("Änderung"), 100}});
    sourcesLayout->addWidget(ListResources);
    layout->addWidget(sources);

    auto* take = new QGroupBox(Translate(TranslateLater("Kapazität übernehmen von...")));
    auto* takeLayout = new QFormLayout(take);
    LabelResName = new QLabel;
    EditDiff = new QLineEdit;
    LabelUnit = new QLabel;
    auto* field = new QHBoxLayout;
    field->addWidget(EditDiff);
    field->addWidget(LabelUnit);
    takeLayout->addRow(Translate(TranslateLater("Ressource:")), LabelResName);
    takeLayout->addRow(Translate(TranslateLater("Abzuziehende Kapazität:")), field);
    layout->addWidget(take);

    QDialogButtonBox* buttons = OkCancelButtons(*this);
    // A direct connection to accept would close the window even when the field's text is refused,
    // so OKClick has to decide instead.
    disconnect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OKClick(); });
    layout->addWidget(buttons);
    // An item that is not in the list gives index -1, which SelectRow takes as "no row".
    connect(ListResources, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { SelectRow(ListResources->indexOfTopLevelItem(item)); });
    // The signal comes on Enter and when the field loses focus, so a click on another row stores
    // the text in the old row first.
    connect(EditDiff, &QLineEdit::editingFinished, this, [this] { ApplyField(); });
    Clear();
}

// SelectRow(-1) comes last so that currRedir no longer points at a dropped row; the row data
// itself is not deleted.
void Tviewer_redistributeValue::Clear() {
    ListResources->clear();
    rows_.clear();
    SelectRow(-1);
}

// Keeps the address of the row, which must therefore outlive its place in the list. A row without
// a source resource is listed with blank names.
void Tviewer_redistributeValue::AddRow(TviewerDataRedistributeValue& row, const QString& capacity) {
    const TviewerDataRessource* source = row.sourceRes;
    const TviewerDataRessource* group = source ? source->upperRes() : nullptr;
    auto* item = new QTreeWidgetItem(
        {QString::number(rows_.size() + 1), source ? source->kurzname : QString(),
         source ? source->name : QString(), group ? group->name : QString(), capacity, QString()});
    item->setTextAlignment(4, Qt::AlignRight);
    item->setTextAlignment(changeColumn, Qt::AlignRight);
    ListResources->addTopLevelItem(item);
    // The item and the row must both be in place before ShowChange reads them by index. With two
    // rows present, the new one shows number 3 and has index 2.
    rows_.append(&row);
    ShowChange(int(rows_.size()) - 1);
}

// An index outside the list counts as -1: the field is emptied and disabled.
void Tviewer_redistributeValue::SelectRow(int index) {
    currRedir = index >= 0 && index < rows_.size() ? rows_.at(index) : nullptr;
    EditDiff->setEnabled(currRedir != nullptr);
    if (!currRedir) {
        EditDiff->clear();
        LabelResName->clear();
        return;
    }
    LabelResName->setText(currRedir->sourceRes ? currRedir->sourceRes->name : QString());
    EditDiff->setText(RedistributionFieldText(currRedir->Diff));
    EditDiff->setFocus();
}

// Without a selected row there is nothing to take, so the result is true and "OK" can close. A
// refused text leaves Diff and the list unchanged.
bool Tviewer_redistributeValue::ApplyField() {
    if (!currRedir)
        return true;
    const TviewerRedistributionEntry entry = ReadRedistributionEntry(EditDiff->text());
    if (!entry.accepted) {
        ShowErrorMessage(entry.error);
        return false;
    }
    currRedir->Diff = entry.diff;
    ShowChange(int(rows_.indexOf(currRedir)));
    return true;
}

void Tviewer_redistributeValue::OKClick() {
    if (ApplyField())
        accept();
}

// The index must be valid in both the list and rows_; it is not checked here.
void Tviewer_redistributeValue::ShowChange(int index) {
    QTreeWidgetItem* item = ListResources->topLevelItem(index);
    const double diff = rows_.at(index)->Diff;
    item->setText(changeColumn, RedistributionChangeText(diff, settings_.DecimalPlacesDuration));
    // A resource that gives capacity stands out in red.
    const QBrush brush = diff < 0 ? QBrush(Qt::red) : QBrush();
    // The default brush also takes the red away again, when a change of -2 is corrected to 0 for
    // example.
    for (int column = 0; column < item->columnCount(); ++column)
        item->setForeground(column, brush);
}
