/*
 * Runs a dialog that manages a list of filter templates or export schemes. Adding, renaming,
 * editing and deleting act at once on the caller's list; done settles the outcome, writing the
 * list to its file after OK and otherwise going back to the stored state. SetList has to come
 * before the dialog is shown, since the handlers use useList unchecked. Row numbers in the tree
 * double as list indices, so FillRows rebuilds the rows after an item is added or removed.
 */
#include "ui/filter/filterListEdit.h"

#include "exchange/export/exportScheme.h"
#include "filter/filter.h"
#include "foundation/dialogService.h"
#include "foundation/files/pathPolicy.h"
#include "foundation/text/translate.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
QString ListEditText(const char* german) {
    return Translate(QString::fromUtf8(german));
}
} // namespace

bool TemplateNameGiven(const QString& name) {
    if (!name.isEmpty())
        return true;
    DialogService().MessageDlg(
        Translate(QStringLiteral("Bitte geben Sie vor dem Hinzufügen zunächst einen Namen an.")),
        TMsgDlgType::mtError, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
    return false;
}

// The edits are already in the list, so dropping them means restoring what is stored; without a
// file that is the empty list.
void FinishTemplateListEdit(TviewerTemplateList& list, bool okPressed) {
    if (okPressed) {
        list.SaveToFile(list.listFilename);
        return;
    }
    // Reading replaces the list only when the file could be read.
    if (!QFileInfo::exists(LocalPath(list.listFilename)))
        list.Clear();
    else
        list.LoadFromFile(list.listFilename);
}

Tviewer_filterListEdit::Tviewer_filterListEdit(QWidget* parent) : QDialog(parent) {
    auto* layout = new QVBoxLayout(this);
    GroupName = new QGroupBox(this);
    EditName = new QLineEdit(GroupName);
    (new QVBoxLayout(GroupName))->addWidget(EditName);
    layout->addWidget(GroupName);
    GroupList = new QGroupBox(this);
    auto* listLayout = new QHBoxLayout(GroupList);
    ListElems = new QTreeWidget(GroupList);
    ListElems->setRootIsDecorated(false);
    ListElems->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Keeps names from being typed into the rows, where the list item would not follow; renaming
    // goes through ButtonRename.
    ListElems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listLayout->addWidget(ListElems);
    auto* listButtons = new QVBoxLayout;
    ButtonAdd = new QPushButton(Translate(QStringLiteral("Hinzufügen")), GroupList);
    ButtonRename = new QPushButton(Translate(QStringLiteral("Umbenennen")), GroupList);
    ButtonEdit = new QPushButton(Translate(QStringLiteral("Bearbeiten...")), GroupList);
    ButtonDelete = new QPushButton(Translate(QStringLiteral("Entfernen")), GroupList);
    for (QPushButton* button : {ButtonAdd, ButtonRename, ButtonEdit, ButtonDelete})
        listButtons->addWidget(button);
    listButtons->addStretch();
    listLayout->addLayout(listButtons);
    layout->addWidget(GroupList);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    ButtonOK = new QPushButton(Translate(QStringLiteral("OK")), this);
    // Return in the name field therefore closes with OK; it neither adds nor renames.
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(Translate(QStringLiteral("Abbrechen")), this);
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCancel);
    layout->addLayout(buttons);

    PopupAddExportScheme = new QMenu(this);
    const struct {
        const char* caption;
        TviewerExportTemplateType type;
    } schemeTypes[] = {
        {TranslateLater("Arbeitsgänge"), TviewerExportTemplateType::vttWP},
        {TranslateLater("Aufträge"), TviewerExportTemplateType::vttOrder},
        {TranslateLater("Kundenaufträge"), TviewerExportTemplateType::vttSalesOrder}};
    for (const auto& entry : schemeTypes) {
        // The lambda runs after schemeTypes is gone, so it captures a copy of the type.
        const TviewerExportTemplateType type = entry.type;
        connect(PopupAddExportScheme->addAction(ListEditText(entry.caption)), &QAction::triggered,
                this, [this, type] {
                    auto scheme = std::make_unique<TviewerExportScheme>();
                    // Read when the menu entry is picked; ButtonAddClick has made sure of a name
                    // before opening the menu.
                    scheme->name = EditName->text();
                    scheme->templateType = type;
                    AddEdited(std::move(scheme));
                });
    }

    connect(ListElems, &QTreeWidget::itemSelectionChanged, this,
            &Tviewer_filterListEdit::ListElemsClick);
    connect(ButtonAdd, &QPushButton::clicked, this, &Tviewer_filterListEdit::ButtonAddClick);
    connect(ButtonRename, &QPushButton::clicked, this, &Tviewer_filterListEdit::ButtonRenameClick);
    connect(ButtonEdit, &QPushButton::clicked, this, &Tviewer_filterListEdit::ButtonEditClick);
    connect(ButtonDelete, &QPushButton::clicked, this, &Tviewer_filterListEdit::ButtonDeleteClick);
    connect(ButtonOK, &QPushButton::clicked, this, [this] {
        // Has to be set before accept(), which leads into done(), where the flag is read.
        okPressed_ = true;
        accept();
    });
    // Leads into done() as well, with okPressed_ still false, so the edits are dropped.
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool Tviewer_filterListEdit::EditsSchemes() const {
    // Decided by the type of the list, so an empty scheme list still counts as one; a null useList
    // gives false.
    return dynamic_cast<TviewerExportSchemeList*>(useList) != nullptr;
}

void Tviewer_filterListEdit::SetList(TviewerTemplateList& list) {
    useList = &list;
    // An OK given for an earlier list must not count for this one.
    okPressed_ = false;
    if (EditsSchemes()) {
        setWindowTitle(Translate(QStringLiteral("Export-Schemata verwalten")));
        GroupName->setTitle(Translate(QStringLiteral("Name für neues oder umzubennendes Schema")));
        GroupList->setTitle(Translate(QStringLiteral("vorhandene Export-Schemata")));
        ListElems->setHeaderLabels(
            {Translate(QStringLiteral("Name")), Translate(QStringLiteral("Typ"))});
        ListElems->setHeaderHidden(false);
        ListElems->setColumnWidth(0, 250);
        ListElems->setColumnWidth(1, 100);
    } else {
        setWindowTitle(Translate(QStringLiteral("Filter-Vorlagen verwalten")));
        GroupName->setTitle(Translate(QStringLiteral("Name für neuen oder umbenannten Filter")));
        GroupList->setTitle(Translate(QStringLiteral("vorhandene Filter-Vorlagen")));
        ListElems->setHeaderLabels({Translate(QStringLiteral("Name"))});
        ListElems->setHeaderHidden(true);
        ListElems->setColumnWidth(0, 350);
    }
    FillRows();
}

void Tviewer_filterListEdit::FillRows() {
    ListElems->clear();
    for (int index = 0; index < useList->Count(); ++index) {
        QStringList columns{useList->Items(index)->name};
        if (const auto* scheme = dynamic_cast<const TviewerExportScheme*>(useList->Items(index)))
            columns << ExportTemplateTypeName(scheme->templateType);
        ListElems->addTopLevelItem(new QTreeWidgetItem(columns));
    }
    ListElems->clearSelection();
    // Called directly because clearing an empty selection emits no signal; it empties the name
    // field and disables rename, delete and edit.
    ListElemsClick();
}

int Tviewer_filterListEdit::SelectedIndex() const {
    const QList<QTreeWidgetItem*> selected = ListElems->selectedItems();
    return selected.isEmpty() ? -1 : ListElems->indexOfTopLevelItem(selected.first());
}

void Tviewer_filterListEdit::ListElemsClick() {
    const int index = SelectedIndex();
    // Selecting a row replaces whatever was typed, so the new name for a rename is entered after
    // the selection.
    EditName->setText(index >= 0 ? useList->Items(index)->name : QString());
    for (QPushButton* button : {ButtonRename, ButtonDelete, ButtonEdit})
        button->setEnabled(index >= 0);
}

void Tviewer_filterListEdit::ButtonAddClick() {
    if (!TemplateNameGiven(EditName->text()))
        return;
    if (EditsSchemes()) {
        // popup() returns at once; the scheme is made later in the action's handler, once its type
        // is chosen. Dismissing the menu adds nothing.
        PopupAddExportScheme->popup(ButtonAdd->mapToGlobal(QPoint(0, ButtonAdd->height())));
        return;
    }
    auto filter = std::make_unique<TviewerFilter>();
    filter->name = EditName->text();
    AddEdited(std::move(filter));
}

void Tviewer_filterListEdit::AddEdited(std::unique_ptr<TviewerTemplate> fresh) {
    // The list is untouched until the edit succeeds; after a cancelled edit the unique_ptr deletes
    // the new template.
    if (!fresh->Edit(true))
        return;
    useList->Add(std::move(fresh));
    FillRows();
}

void Tviewer_filterListEdit::ButtonRenameClick() {
    const int index = SelectedIndex();
    if (index < 0)
        return;
    useList->Items(index)->name = EditName->text();
    // Updating the one cell keeps the selection, which FillRows would clear.
    ListElems->topLevelItem(index)->setText(0, EditName->text());
}

void Tviewer_filterListEdit::ButtonEditClick() {
    // In its template form, so that the filter window keeps the "edit before execute" flag.
    if (const int index = SelectedIndex(); index >= 0)
        useList->Items(index)->Edit(true);
}

void Tviewer_filterListEdit::ButtonDeleteClick() {
    const int index = SelectedIndex();
    if (index < 0)
        return;
    useList->Delete(index);
    // After index 0 of three is deleted, the old items 1 and 2 are 0 and 1, and the rebuilt rows
    // match them again.
    FillRows();
}

void Tviewer_filterListEdit::done(int result) {
    // Accepting, rejecting and closing the window all end up here, so the list is settled in one
    // place. okPressed_ decides, not result; without a list there is nothing to settle.
    if (useList)
        FinishTemplateListEdit(*useList, okPressed_);
    QDialog::done(result);
}

void EditTemplateList(TviewerTemplateList& list, QWidget* parent) {
    Tviewer_filterListEdit editor(parent);
    editor.SetList(list);
    // Blocks until the dialog closes; by then done() has saved the list or gone back to the stored
    // one.
    editor.exec();
}
