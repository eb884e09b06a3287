/*
 * Shows a group's members in a list and lets the planner reorder or remove them or tick the
 * optimal sequence. The state lives in edit_, whose list model the frame displays; the widgets
 * hold no copy that counts. A drop, a removal or a click on the check box changes edit_ first and
 * then calls ShowState, which reads the figures and the tick back. ExecGroupEdit runs the dialog
 * and hands out the order on acceptance.
 */
#include "ui/opList/groupEditDialog.h"

#include "foundation/text/translate.h"
#include "ui/opList/listAGsFrame.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

Tviewer_groupEdit::Tviewer_groupEdit(TviewerDataGroup& showGroup, const TConfigValues& settings,
                                     const TviewerAllocTableInfoList& columns, QWidget* parent)
    : QDialog(parent), edit_(showGroup, settings, columns) {
    setWindowTitle(Translate("Reihenfolge der gruppierten AG bearbeiten"));
    frameList = new Tviewer_frame_ListAGs(edit_.frameList(), this);
    // Called each time the context menu opens, with a fresh menu, so the entry is added anew; the
    // Delete key below takes the same path.
    frameList->fillContextMenu = [this](QMenu& menu) {
        menu.addAction(Translate("AG aus Gruppe entfernen"), this, [this] { RemoveSelectedAG(); });
    };
    frameList->deletePressed = [this] { RemoveSelectedAG(); };
    // The list has already moved the rows in the model when this is called, so the figures alone
    // need refreshing.
    frameList->dropped = [this] { ShowState(); };

    auto* figures = new QGroupBox(Translate("Eigenschaften der Gruppe insgesamt"), this);
    auto* grid = new QGridLayout(figures);
    LabelSetupSum = new QLabel(figures);
    LabelProcessingSum = new QLabel(figures);
    LabelLeadTime = new QLabel(figures);
    LabelPrio = new QLabel(figures);
    const std::pair<const char*, QLabel*> rows[] = {
        {TranslateLater("Summe der Rüstzeiten:"), LabelSetupSum},
        {TranslateLater("Summe der Bearbeitungszeiten:"), LabelProcessingSum},
        {TranslateLater("Gesamte Durchlaufzeit:"), LabelLeadTime},
        {TranslateLater("Wichtigste Priorität:"), LabelPrio}};
    for (int row = 0; row < 4; ++row) {
        grid->addWidget(new QLabel(Translate(rows[row].first), figures), row, 0);
        grid->addWidget(rows[row].second, row, 1, Qt::AlignRight);
        // The first three rows are times and get a unit label in the third column; the priority in
        // row 3 has none. A new row must keep the times first or change this test.
        if (row < 3) {
            unitLabels_.append(new QLabel(figures));
            grid->addWidget(unitLabels_.last(), row, 2);
        }
    }
    CheckOptSequenceMinSetup = new QCheckBox(
        Translate("Optimale Reihenfolge der AG zur Minimierung der Rüstzeiten"), this);
    CheckOptSequenceMinSetup->setVisible(edit_.OffersOptSequence());
    // clicked comes from the user's click and not from setChecked, so ShowState can set the tick
    // without coming back here.
    connect(CheckOptSequenceMinSetup, &QCheckBox::clicked, this, [this](bool ticked) {
        edit_.OptSequenceClicked(ticked);
        ShowState();
    });

    auto* buttons = new QDialogButtonBox(this);
    ButtonOK = buttons->addButton(Translate("OK"), QDialogButtonBox::AcceptRole);
    ButtonCancel = buttons->addButton(Translate("Abbrechen"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frameList, 1);
    layout->addWidget(figures);
    layout->addWidget(CheckOptSequenceMinSetup);
    layout->addWidget(buttons);
    resize(edit_.OffersOptSequence() ? 1000 : 700, 420);
    ShowState();
}

// SelectedRows is in ascending order, so with rows 2 and 4 selected one call removes row 2. When
// nothing is selected or RemoveRow refuses, the display stays as it is.
void Tviewer_groupEdit::RemoveSelectedAG() {
    const QList<int> rows = frameList->SelectedRows();
    if (!rows.isEmpty() && edit_.RemoveRow(rows.first()))
        ShowState();
}

void Tviewer_groupEdit::ShowState() {
    const TviewerGroupFigures figures = edit_.Figures();
    LabelSetupSum->setText(figures.setupSum);
    LabelProcessingSum->setText(figures.processingSum);
    LabelLeadTime->setText(figures.leadTime);
    LabelPrio->setText(figures.priority);
    for (QLabel* unit : unitLabels_)
        unit->setText(figures.unit);
    const QSignalBlocker quiet(CheckOptSequenceMinSetup);
    // The tick follows edit_ and not the last click, so a change of the order elsewhere in the
    // dialog can alter it too.
    CheckOptSequenceMinSetup->setChecked(edit_.OffersOptSequence() && edit_.OptSequenceTicked());
}

// On cancel memberOrder is left untouched. On acceptance the order is read while the dialog, which
// owns the edit state, still exists.
bool ExecGroupEdit(QWidget* parent, TviewerDataGroup& showGroup, const TConfigValues& settings,
                   const TviewerAllocTableInfoList& columns, QList<TviewerDataAG*>& memberOrder) {
    Tviewer_groupEdit dialog(showGroup, settings, columns, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    memberOrder = dialog.Edit().showAGlist();
    return true;
}
