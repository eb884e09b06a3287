/*
 * Edits one EDP query definition in a modal dialog that works on its own copy of the lines. Load
 * fills the controls and editingLines, and Store writes both back once the dialog was accepted.
 * Row n of ListView shows editingLines[n], so adding and removing must change both together. A
 * selection change runs ShowSelected, which fills the line controls; a change in those controls
 * runs TakeLineControls, which writes the line and redraws its row. loading_ keeps these two
 * directions from triggering each other.
 */
#include "widgets/abas/edpQueryEditor.h"

#include "foundation/clock.h"
#include "foundation/text/translate.h"
#include "foundation/widgets/dialogButtons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// columnCount comes last and so equals the number of columns, 5. The header labels in the
// constructor must stand in this same order.
enum TColumn { colNumber, colOutput, colType, colContent, colHeadline, columnCount };

// The captions of the line types, in the order of TviewerEDPLineType.
const char* const typeCaptions[] = {TranslateLater("Feld"), TranslateLater("Konstante"),
                                    TranslateLater("Ausdruck / Formel")};

// The enumerator's value is the index into typeCaptions, so a further line type needs a caption at
// the matching place.
QString TypeCaption(TviewerEDPLineType type) {
    return Translate(QString::fromUtf8(typeCaptions[static_cast<int>(type)]));
}

// A field line leaves the switch and takes the palette's text colour, so it follows the widget's
// colour scheme, while the other two types have fixed colours.
QColor TextColour(TviewerEDPLineType type, const QPalette& palette) {
    switch (type) {
    case TviewerEDPLineType::velConstant:
        return Qt::darkGreen;
    case TviewerEDPLineType::velExpression:
        return Qt::blue;
    case TviewerEDPLineType::velField:
        break;
    }
    return palette.color(QPalette::Text);
}

} // namespace

// ListView is created before BuildLinePanel runs, because the handlers connected there look up the
// selected row in it.
Tviewer_EditEDPQuery::Tviewer_EditEDPQuery(QWidget* parent) : QDialog(parent) {
    ListView = new QTreeWidget;
    ListView->setRootIsDecorated(false);
    ListView->setColumnCount(columnCount);
    ListView->setHeaderLabels(
        {Translate(QStringLiteral("lfd. Nr.")), Translate(QStringLiteral("Importieren?")),
         Translate(QStringLiteral("Typ")), Translate(QStringLiteral("Inhalt/Feld")),
         Translate(QStringLiteral("Überschrift"))});
    ListView->header()->setStretchLastSection(true);
    connect(ListView, &QTreeWidget::itemSelectionChanged, this, [this] { ShowSelected(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(BuildQueryPanel());
    layout->addWidget(ListView, 1);
    layout->addWidget(BuildLinePanel());
    layout->addWidget(OkCancelButtons(*this));
    resize(720, 560);
}

QWidget* Tviewer_EditEDPQuery::BuildQueryPanel() {
    auto* panel = new QWidget;
    auto* form = new QFormLayout(panel);
    CheckEnabled = new QCheckBox(Translate(QStringLiteral("Abfrage ist aktiv")));
    EditDatabase = new QLineEdit;
    EditGroup = new QLineEdit;
    EditKey = new QLineEdit;
    EditCondition = new QLineEdit;
    CheckTable = new QCheckBox(Translate(QStringLiteral("Tabellen- statt Kopfteil abfragen")));
    CheckDiff = new QCheckBox(Translate(QStringLiteral("Differenz-Import")));
    form->addRow(CheckEnabled);
    form->addRow(Translate(QStringLiteral("Datenbank:")), EditDatabase);
    form->addRow(Translate(QStringLiteral("Gruppe:")), EditGroup);
    form->addRow(Translate(QStringLiteral("Schlüssel:")), EditKey);
    form->addRow(Translate(QStringLiteral("Bedingung:")), EditCondition);
    form->addRow(CheckTable);
    form->addRow(CheckDiff);
    return panel;
}

QWidget* Tviewer_EditEDPQuery::BuildLinePanel() {
    auto* panel = new QWidget;
    auto* form = new QFormLayout(panel);
    ComboType = new QComboBox;
    // The items are added in enumerator order, so the combo box index and the line type convert
    // into each other by a plain cast.
    for (const char* caption : typeCaptions)
        ComboType->addItem(Translate(QString::fromUtf8(caption)));
    LabelContent = new QLabel(TypeCaption(TviewerEDPLineType::velField) + u':');
    // Wide enough for the longest caption, which the label shows for an expression.
    LabelContent->setMinimumWidth(LabelContent->fontMetrics().horizontalAdvance(
        TypeCaption(TviewerEDPLineType::velExpression) + u':'));
    EditContent = new QLineEdit;
    EditHeadline = new QLineEdit;
    CheckOutput = new QCheckBox(Translate(QStringLiteral("Zeile soll beim Importieren ausgegeben "
                                                         "werden")));
    ButtonAdd = new QPushButton(Translate(QStringLiteral("Hinzufügen")));
    ButtonRemove = new QPushButton(Translate(QStringLiteral("Entfernen")));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonAdd);
    buttons->addWidget(ButtonRemove);
    buttons->addStretch();
    form->addRow(Translate(QStringLiteral("Typ")) + u':', ComboType);
    form->addRow(LabelContent, EditContent);
    form->addRow(Translate(QStringLiteral("Überschrift:")), EditHeadline);
    form->addRow(CheckOutput);
    form->addRow(buttons);

    // The connections come after the combo box is filled, because adding its first item already
    // changes the current index from -1 to 0. currentIndexChanged and toggled also fire when code
    // sets the value, which is why TakeLineControls checks loading_; textEdited fires for typing
    // alone.
    connect(ComboType, &QComboBox::currentIndexChanged, this, [this] { TakeLineControls(); });
    connect(EditContent, &QLineEdit::textEdited, this, [this] { TakeLineControls(); });
    connect(EditHeadline, &QLineEdit::textEdited, this, [this] { TakeLineControls(); });
    connect(CheckOutput, &QCheckBox::toggled, this, [this] { TakeLineControls(); });
    connect(ButtonAdd, &QPushButton::clicked, this, [this] { Add(); });
    connect(ButtonRemove, &QPushButton::clicked, this, [this] { Remove(); });
    return panel;
}

void Tviewer_EditEDPQuery::Load(const TviewerConfigEDPQuery& query) {
    setWindowTitle(Translate(QStringLiteral("EDP-Abfrage bearbeiten")) + QStringLiteral(": ") +
                   query.GetQueryCaption());
    CheckEnabled->setChecked(query.enabled);
    EditDatabase->setText(query.database);
    EditGroup->setText(query.group);
    EditKey->setText(query.key);
    EditCondition->setText(query.condition);
    CheckTable->setChecked(query.QueryTable);
    CheckDiff->setChecked(query.UseDiffImport);
    editingLines = query.Lines();
    // The handler of selection changes stays quiet while the rows are rebuilt, since list and
    // editingLines do not match until the loop is done.
    loading_ = true;
    ListView->clear();
    for (int row = 0; row < static_cast<int>(editingLines.size()); ++row) {
        // The empty item has to be in the list first, because ShowRow looks it up by its row.
        ListView->addTopLevelItem(new QTreeWidgetItem);
        ShowRow(row);
    }
    loading_ = false;
    // Must follow the reset of loading_, as ShowSelected returns at once while it is set. With no
    // row selected it empties and disables the line controls.
    ShowSelected();
}

void Tviewer_EditEDPQuery::Store(TviewerConfigEDPQuery& query) const {
    query.enabled = CheckEnabled->isChecked();
    query.database = EditDatabase->text();
    query.group = EditGroup->text();
    query.key = EditKey->text();
    query.condition = EditCondition->text();
    query.QueryTable = CheckTable->isChecked();
    query.UseDiffImport = CheckDiff->isChecked();
    query.SetLines(editingLines);
    // The date is renewed on each call, even if no value differs from before.
    query.ConfigDate = Now();
}

// Gives -1 when nothing is selected. The tree is in its default single selection mode, so the
// first selected item is the selected one, and its position is also the index into editingLines.
int Tviewer_EditEDPQuery::SelectedRow() const {
    const QList<QTreeWidgetItem*> selected = ListView->selectedItems();
    return selected.isEmpty() ? -1 : ListView->indexOfTopLevelItem(selected.first());
}

// A row outside the list, such as -1, has no item and leaves nothing selected.
void Tviewer_EditEDPQuery::Select(int row) {
    ListView->clearSelection();
    if (QTreeWidgetItem* item = ListView->topLevelItem(row)) {
        item->setSelected(true);
        ListView->setCurrentItem(item);
    }
    // Called directly because the selection signal may not come: after the last line is removed
    // there is no selection left to change, yet the controls still show the removed line.
    ShowSelected();
}

// Redraws a row from its line; both must already exist at this index. The number shown counts from
// 1, so row 0 reads "1".
void Tviewer_EditEDPQuery::ShowRow(int row) {
    const TviewerConfigEDPLine& line = editingLines[row];
    QTreeWidgetItem* item = ListView->topLevelItem(row);
    item->setText(colNumber, QString::number(row + 1));
    item->setText(colOutput, line.wantOutput ? Translate(QStringLiteral("ja"))
                                             : Translate(QStringLiteral("nein")));
    item->setText(colType, TypeCaption(line.lineType));
    item->setText(colContent, line.content);
    item->setText(colHeadline, line.headline);
    const QColor text = TextColour(line.lineType, ListView->palette());
    for (int column = 0; column < columnCount; ++column) {
        item->setForeground(column, text);
        // The empty brush restores the normal background when a silver row is switched back to
        // output.
        item->setBackground(column, line.wantOutput ? QBrush() : QBrush(QColor(192, 192, 192)));
    }
}

void Tviewer_EditEDPQuery::ShowSelected() {
    if (loading_)
        return;
    const int row = SelectedRow();
    // With no selection a default line supplies the values that the disabled controls show.
    const TviewerConfigEDPLine line = row >= 0 ? editingLines[row] : TviewerConfigEDPLine();
    // Setting the combo box would otherwise call TakeLineControls before the text fields are
    // filled, and the content of the line shown before would be written into the line now
    // selected.
    loading_ = true;
    ComboType->setCurrentIndex(static_cast<int>(line.lineType));
    LabelContent->setText(TypeCaption(line.lineType) + u':');
    EditContent->setText(line.content);
    EditHeadline->setText(line.headline);
    CheckOutput->setChecked(line.wantOutput);
    for (QWidget* control : std::initializer_list<QWidget*>{ComboType, EditContent, EditHeadline,
                                                            CheckOutput, ButtonRemove})
        control->setEnabled(row >= 0);
    loading_ = false;
}

// Writes all four values whichever control changed, so the controls must already show the selected
// line. Does nothing while they are being filled or when no row is selected.
void Tviewer_EditEDPQuery::TakeLineControls() {
    const int row = SelectedRow();
    if (loading_ || row < 0)
        return;
    TviewerConfigEDPLine& line = editingLines[row];
    line.lineType = static_cast<TviewerEDPLineType>(ComboType->currentIndex());
    line.content = EditContent->text();
    line.headline = EditHeadline->text();
    line.wantOutput = CheckOutput->isChecked();
    LabelContent->setText(TypeCaption(line.lineType) + u':');
    ShowRow(row);
}

// Line and list item are appended as a pair before ShowRow uses them. With two lines present the
// new one gets row 2 and is numbered 3.
void Tviewer_EditEDPQuery::Add() {
    editingLines.emplace_back();
    ListView->addTopLevelItem(new QTreeWidgetItem);
    const int row = static_cast<int>(editingLines.size()) - 1;
    ShowRow(row);
    Select(row);
}

void Tviewer_EditEDPQuery::Remove() {
    const int row = SelectedRow();
    if (row < 0)
        return;
    editingLines.erase(editingLines.begin() + row);
    // Taking the item out can move the selection; ShowSelected must not run on that before the
    // rows are renumbered.
    loading_ = true;
    // takeTopLevelItem hands the item over to the caller, so it has to be deleted here.
    delete ListView->takeTopLevelItem(row);
    for (int below = row; below < static_cast<int>(editingLines.size()); ++below)
        ShowRow(below); // their numbers move up
    loading_ = false;
    // Removing row 2 of three lines gives min(2, 1) = 1, the new last row. Removing the sole line
    // gives min(0, -1) = -1, which selects nothing.
    Select(std::min(row, static_cast<int>(editingLines.size()) - 1));
}

bool EditEDPQuery(TviewerConfigEDPQuery& query, QWidget* parent) {
    Tviewer_EditEDPQuery editor(parent);
    editor.Load(query);
    // exec blocks until the dialog is closed; up to then the edits live in the editor alone.
    if (editor.exec() != QDialog::Accepted)
        return false;
    editor.Store(query);
    return true;
}
