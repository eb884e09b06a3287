/*
 * Edits the entries of the external-program menu in a list with one set of fields beneath it. Show
 * reads the entries from their text form into entries_ and gives each a list row, and Value turns
 * entries_ back into texts. Row n of the list stands for entries_[n], so both have to grow and
 * shrink together and the list must stay unsorted. Selecting a row runs ShowSelected, which fills
 * the fields; changing a field runs TakeFields, which writes them to the entry at once. The flag
 * allowChangeExternalProgramList keeps the first from setting off the second.
 */
#include "settings/externalProgramList.h"

#include "foundation/text/translate.h"
#include "settings/externalProgramVarHelp.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The kinds an entry may have, in the order of the kind box.
constexpr TviewerPropType entryKinds[] = {TviewerPropType::ptAG, TviewerPropType::ptOrder,
                                          TviewerPropType::ptResource};
// Parallel to entryKinds: the box is filled from this array, and its index is then used to look up
// entryKinds. A new kind needs an entry at the same position in both.
constexpr const char* entryKindTexts[] = {TranslateLater("AG"), TranslateLater("Auftrag"),
                                          TranslateLater("Ressource")};

// The position of the kind in entryKinds, which is also its index in the kind box; -1 for a kind
// that is not in the array.
int KindIndex(TviewerPropType kind) {
    for (int index = 0; index < int(std::size(entryKinds)); ++index)
        if (entryKinds[index] == kind)
            return index;
    return -1;
}

// The kind's text; none for a kind the menu does not offer.
QString KindText(TviewerPropType kind) {
    const int index = KindIndex(kind);
    return index < 0 ? QString() : Translate(entryKindTexts[index]);
}

// Adds a captioned line edit to the form. The caption is translated here, so callers pass it
// marked with TranslateLater; the name becomes the object name.
QLineEdit* AddField(QFormLayout& form, const char* name, const char* caption, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    form.addRow(Translate(caption), field);
    return field;
}

} // namespace

// Everything shown hangs below box_, which owns it through Qt's parent chain. The list is created
// with box_ as its parent in the initialiser, so box_ has to stay declared before
// ListExternalPrograms in the class.
TviewerExternalProgramListControl::TviewerExternalProgramListControl(QWidget* parent)
    : box_(new QWidget(parent)), ListExternalPrograms(new QTreeWidget(box_)) {
    ListExternalPrograms->setObjectName(QStringLiteral("ListExternalPrograms"));
    ListExternalPrograms->setRootIsDecorated(false);
    ListExternalPrograms->setHeaderLabels(
        {Translate(QStringLiteral("Bezeichnung")), Translate(QStringLiteral("Art")),
         Translate(QStringLiteral("Programm")), Translate(QStringLiteral("Parameter"))});

    auto* group = new QGroupBox(Translate(QStringLiteral("Einstellungen für gewählten Eintrag")), box_);
    auto* form = new QFormLayout(group);
    EditExternalProgramHeadline = AddField(*form, "EditExternalProgramHeadline",
                                           TranslateLater("Bezeichnung des Menüpunktes:"), group);
    ComboExternalProgramsType = new QComboBox(group);
    ComboExternalProgramsType->setObjectName(QStringLiteral("ComboExternalProgramsType"));
    for (const char* text : entryKindTexts)
        ComboExternalProgramsType->addItem(Translate(text));
    form->addRow(Translate(QStringLiteral("Art des Menüpunkts:")), ComboExternalProgramsType);
    EditExternalProgramPath =
        AddField(*form, "EditExternalProgramPath", TranslateLater("Pfad und Programmname:"), group);
    EditExternalProgramParameter =
        AddField(*form, "EditExternalProgramParameter", TranslateLater("Parameter:"), group);
    ButtonExternalProgramsVariables =
        NewNamedButton("ButtonExternalProgramsVariables", TranslateLater("Variablen..."), group);
    form->addRow(QString(), ButtonExternalProgramsVariables);

    auto* buttons = new QHBoxLayout;
    QPushButton* add =
        NewNamedButton("ButtonExternalProgramAdd", TranslateLater("Hinzufügen"), box_);
    QPushButton* remove =
        NewNamedButton("ButtonExternalProgramsRemove", TranslateLater("Entfernen"), box_);
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(box_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ListExternalPrograms);
    layout->addLayout(buttons);
    layout->addWidget(group);

    // The connections are made only after the box has its items, so filling it calls nothing. With
    // box_ as context they end when box_ is destroyed, but the lambdas hold this, so the control
    // must exist as long as its widgets can send signals.
    QObject::connect(ListExternalPrograms, &QTreeWidget::itemSelectionChanged, box_,
                     [this] { ShowSelected(); });
    for (QLineEdit* field :
         {EditExternalProgramHeadline, EditExternalProgramPath, EditExternalProgramParameter})
        QObject::connect(field, &QLineEdit::textChanged, box_, [this] { TakeFields(); });
    QObject::connect(ComboExternalProgramsType, &QComboBox::currentIndexChanged, box_,
                     [this] { TakeFields(); });
    QObject::connect(add, &QPushButton::clicked, box_, [this] { Add(); });
    QObject::connect(remove, &QPushButton::clicked, box_, [this] { Remove(); });
    QObject::connect(ButtonExternalProgramsVariables, &QPushButton::clicked, box_,
                     [this] { AddVariable(); });
    // Nothing is selected yet, so this starts the fields disabled.
    ShowSelected();
}

// Needs no commit step before it, because TakeFields has already put each edit into entries_. The
// texts have the form that Show reads, in row order.
QVariant TviewerExternalProgramListControl::Value() const {
    QStringList texts;
    for (const TviewerConfigExternalProgram& entry : entries_)
        texts.append(QString::fromUtf8(entry.ToRawByteString()));
    return texts;
}

// Replaces all rows and entries by those of the value; the items argument has no use here. Each
// entry is added together with its row, so ShowRow finds both under the same index.
void TviewerExternalProgramListControl::Show(const QVariant& value, const QStringList&) {
    entries_.clear();
    ListExternalPrograms->clear();
    for (const QString& text : value.toStringList()) {
        entries_.emplace_back().ReadFromString(text);
        new QTreeWidgetItem(ListExternalPrograms);
        ShowRow(int(entries_.size()) - 1);
    }
    // Clearing a list without a selection sends no selection signal, so the fields are reset
    // explicitly.
    ShowSelected();
}

// The index of the selected row, valid for entries_ as well, or -1 without a selection. Callers
// must test for -1 before they index.
int TviewerExternalProgramListControl::SelectedRow() const {
    const QList<QTreeWidgetItem*> selected = ListExternalPrograms->selectedItems();
    return selected.isEmpty() ? -1 : ListExternalPrograms->indexOfTopLevelItem(selected.front());
}

// The setters below send their change signals at once. Were the flag not off, setting the headline
// would run TakeFields while the other fields still show the previous entry, and its path and
// parameters would overwrite those of the newly selected one.
void TviewerExternalProgramListControl::ShowSelected() {
    allowChangeExternalProgramList = false;
    const int row = SelectedRow();
    const TviewerConfigExternalProgram shown =
        row < 0 ? TviewerConfigExternalProgram{} : entries_[std::size_t(row)];
    EditExternalProgramHeadline->setText(shown.headline);
    // A kind missing from the box gives -1, which leaves the box without a choice; TakeFields then
    // sees -1 and keeps the entry's kind.
    ComboExternalProgramsType->setCurrentIndex(row < 0 ? 0 : KindIndex(shown.PropType));
    EditExternalProgramPath->setText(shown.ProgramPath);
    EditExternalProgramParameter->setText(shown.ProgramParameter);
    for (QWidget* field : {static_cast<QWidget*>(EditExternalProgramHeadline),
                           static_cast<QWidget*>(ComboExternalProgramsType),
                           static_cast<QWidget*>(EditExternalProgramPath),
                           static_cast<QWidget*>(EditExternalProgramParameter),
                           static_cast<QWidget*>(ButtonExternalProgramsVariables)})
        field->setEnabled(row >= 0);
    allowChangeExternalProgramList = true;
}

// Runs on a change of any one field but takes all of them, which is harmless because the others
// still hold what the entry holds. It does nothing while ShowSelected fills the fields or when no
// row is selected.
void TviewerExternalProgramListControl::TakeFields() {
    const int row = SelectedRow();
    if (!allowChangeExternalProgramList || row < 0)
        return;
    TviewerConfigExternalProgram& entry = entries_[std::size_t(row)];
    entry.headline = EditExternalProgramHeadline->text();
    // An entry of a kind the box does not offer keeps it until another kind is chosen.
    if (const int kind = ComboExternalProgramsType->currentIndex(); kind >= 0)
        entry.PropType = entryKinds[kind];
    entry.ProgramPath = EditExternalProgramPath->text();
    entry.ProgramParameter = EditExternalProgramParameter->text();
    ShowRow(row);
}

void TviewerExternalProgramListControl::ShowRow(int row) {
    const TviewerConfigExternalProgram& entry = entries_[std::size_t(row)];
    QTreeWidgetItem* item = ListExternalPrograms->topLevelItem(row);
    item->setText(0, entry.headline);
    item->setText(1, KindText(entry.PropType));
    item->setText(2, entry.ProgramPath);
    item->setText(3, entry.ProgramParameter);
}

// Selecting the new row runs ShowSelected through the selection signal, which enables the fields.
// The focus is set after that, since a disabled field cannot take it.
void TviewerExternalProgramListControl::Add() {
    entries_.emplace_back(); // kind "AG"
    auto* item = new QTreeWidgetItem(ListExternalPrograms);
    ShowRow(int(entries_.size()) - 1);
    ListExternalPrograms->setCurrentItem(item);
    EditExternalProgramHeadline->setFocus();
}

void TviewerExternalProgramListControl::Remove() {
    const int row = SelectedRow();
    if (row < 0)
        return;
    entries_.erase(entries_.begin() + row);
    delete ListExternalPrograms->takeTopLevelItem(row);
    // No neighbouring row stays selected after a removal, so the fields end up blank and disabled
    // until the next choice.
    ListExternalPrograms->clearSelection();
    ShowSelected();
}

// Appends at the end of the parameters, not at the cursor: "-h " and a chosen "%configIPaddress"
// give "-h %configIPaddress". The entry needs no separate update, because setText sends
// textChanged and so runs TakeFields.
void TviewerExternalProgramListControl::AddVariable() {
    Tviewer_ExternalProgramVarHelp help(box_);
    if (help.exec() == QDialog::Accepted)
        EditExternalProgramParameter->setText(EditExternalProgramParameter->text() +
                                              help.selectedVarName);
}
