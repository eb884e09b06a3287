/*
 * Edits the menu entries and the choice of toolbar buttons in a dialog with two pages. The working
 * state lives in model_, which is built from the caller's list; the widgets show it and pass user
 * actions on to it. On the menu page the current row is edited in fields below the list, with
 * filling_ marking changes made by code. On the button page an action changes the model and the
 * two lists are then rebuilt from it. EditMenuConfig commits the model to the caller's list and
 * saves it after OK.
 */
#include "widgets/menus/configMenuEditor.h"

#include "foundation/dialogService.h"
#include "foundation/exceptions.h"
#include "foundation/text/translate.h"
#include "session/menus/vclShortCut.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Gives the key in the platform's own notation, or an empty text when the number stands for no
// key.
QString ShortCutText(int shortCut) {
    const std::optional<QKeyCombination> key = VclShortCutToKey(shortCut);
    return key ? QKeySequence(*key).toString(QKeySequence::NativeText) : QString();
}

// A separator gets a fixed text in place of its caption.
QString RowCaption(const TviewerConfigMenu& entry) {
    return entry.separator ? Translate("(Trenner)") : entry.menuOrigCaption;
}

// The number of widths sets the number of columns, so a further column needs a width here and a
// header label in Translate.
QTreeWidget* NewList(const char* name, std::initializer_list<int> widths) {
    auto* list = new QTreeWidget;
    list->setObjectName(QString::fromLatin1(name));
    list->setRootIsDecorated(false);
    list->setColumnCount(int(widths.size()));
    int column = 0;
    for (const int width : widths)
        list->setColumnWidth(column++, width);
    return list;
}

// The name is how Translate finds the button again to set its caption; both places must use the
// same one.
QPushButton* NewButton(const char* name, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

Tviewer_configMenu::Tviewer_configMenu(const TviewerConfigMenuList& list, std::vector<int> reserved,
                                       QWidget* parent)
    : QDialog(parent), model_(list, std::move(reserved)) {
    setObjectName(QStringLiteral("Tviewer_configMenu"));
    auto* pages = new QTabWidget;
    pages->setObjectName(QStringLiteral("PageControl"));
    pages->addTab(CreateMenuPage(), QString());
    pages->addTab(CreateButtonPage(), QString());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addWidget(buttons);
    // Sets the texts that were left empty so far and fills the lists. It has to follow the layout
    // calls, because findChild sees a widget once it belongs to this dialog.
    Translate();
    // No row is current yet, so this disables the fields until an entry is chosen.
    ShowSelectedRow();
    resize(760, 520);
}

QWidget* Tviewer_configMenu::CreateMenuPage() {
    auto* page = new QWidget;
    listMenu_ = NewList("ListMenu", {250, 60, 90, 250});
    checkShowMenu_ = new QCheckBox;
    checkShowMenu_->setObjectName(QStringLiteral("CheckShowMenu"));
    hotkeyMenuShortCut_ = new QKeySequenceEdit;
    hotkeyMenuShortCut_->setObjectName(QStringLiteral("HotkeyMenuShortCut"));
    editMenuNewCaption_ = new QLineEdit;
    editMenuNewCaption_->setObjectName(QStringLiteral("EditMenuNewCaption"));
    auto* fields = new QFormLayout;
    fields->addRow(checkShowMenu_);
    labelShortCut_ = new QLabel;
    labelNewCaption_ = new QLabel;
    fields->addRow(labelShortCut_, hotkeyMenuShortCut_);
    fields->addRow(labelNewCaption_, editMenuNewCaption_);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(listMenu_);
    layout->addLayout(fields);
    connect(listMenu_, &QTreeWidget::currentItemChanged, this, [this] { ShowSelectedRow(); });
    // Ignored while code sets the box and when no editable row is current. The cell is updated in
    // place, so the list keeps its selection.
    connect(checkShowMenu_, &QCheckBox::toggled, this, [this](bool on) {
        if (filling_ || SelectedMenuRow() < 0)
            return;
        model_.SetShowMenu(SelectedMenuRow(), on);
        listMenu_->currentItem()->setText(1, YesNoText(on));
    });
    connect(hotkeyMenuShortCut_, &QKeySequenceEdit::editingFinished, this, [this] {
        const int row = SelectedMenuRow();
        if (filling_ || row < 0)
            return;
        const QKeySequence sequence = hotkeyMenuShortCut_->keySequence();
        // One entry holds one key combination, so the first of a sequence counts: Ctrl+K, Ctrl+C
        // is taken as Ctrl+K. An empty field gives 0, which clears the shortcut.
        const int shortCut = sequence.isEmpty() ? 0 : KeyToVclShortCut(sequence[0]);
        if (!model_.SetShortCut(row, shortCut))
            ShowErrorMessage(::Translate("Diese Tastenkombination ist schon einem anderen "
                                         "Menü-Eintrag zugeordnet."));
        // Reads the row back from the model. After a refusal the field returns to the old
        // shortcut; after a success the list's shortcut column is brought up to date.
        ShowSelectedRow();
    });
    // textEdited fires for typing alone, not for the setText in ShowSelectedRow, so filling_ need
    // not be checked.
    connect(editMenuNewCaption_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (SelectedMenuRow() < 0)
            return;
        model_.SetNewCaption(SelectedMenuRow(), text);
        listMenu_->currentItem()->setText(3, text);
    });
    return page;
}

QWidget* Tviewer_configMenu::CreateButtonPage() {
    auto* page = new QWidget;
    listButtonsAvailable_ = NewList("ListButtonsAvailable", {200, 60});
    listButtonsSelected_ = NewList("ListButtonsSelected", {110, 90});
    QPushButton* add = NewButton("ButtonAdd", page);
    QPushButton* remove = NewButton("ButtonRemove", page);
    QPushButton* up = NewButton("ButtonUp", page);
    QPushButton* down = NewButton("ButtonDown", page);
    QPushButton* separator = NewButton("ButtonSeparator", page);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    middle->addWidget(add);
    middle->addWidget(remove);
    middle->addStretch();
    auto* right = new QVBoxLayout;
    right->addStretch();
    right->addWidget(up);
    right->addWidget(down);
    right->addWidget(separator);
    right->addStretch();
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(listButtonsAvailable_, 3);
    layout->addLayout(middle);
    layout->addWidget(listButtonsSelected_, 2);
    layout->addLayout(right);
    connect(add, &QPushButton::clicked, this, [this] {
        const QTreeWidgetItem* item = listButtonsAvailable_->currentItem();
        // The item carries its row in the model as user data, since its position in this list may
        // differ from it. The lists are rebuilt if the model reports that it took the button.
        if (item && model_.Add(item->data(0, Qt::UserRole).toInt()))
            FillButtonLists();
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        model_.Remove(SelectedChosenIndex());
        FillButtonLists();
    });
    // The model gives back the index to select after the move, and SelectChosen restores the
    // selection that rebuilding the lists drops.
    connect(up, &QPushButton::clicked, this,
            [this] { SelectChosen(model_.Up(SelectedChosenIndex())); });
    connect(down, &QPushButton::clicked, this,
            [this] { SelectChosen(model_.Down(SelectedChosenIndex())); });
    connect(separator, &QPushButton::clicked, this, [this] {
        // Read before the model changes and the lists are rebuilt, because afterwards no item is
        // current.
        const int index = SelectedChosenIndex();
        model_.ToggleSeparator(index);
        SelectChosen(index);
    });
    return page;
}

// This member hides the free function of the same name, hence the :: before the calls to it.
void Tviewer_configMenu::Translate() {
    setWindowTitle(::Translate("Menü und Symbolleiste anpassen"));
    auto* pages = findChild<QTabWidget*>(QStringLiteral("PageControl"));
    pages->setTabText(0, ::Translate("Menü und Shortcuts"));
    pages->setTabText(1, ::Translate("Symbolleiste"));
    listMenu_->setHeaderLabels({::Translate("Menü-Eintrag"), ::Translate("anzeigen"),
                                ::Translate("Shortcut"), ::Translate("abweichende Bezeichnung")});
    listButtonsAvailable_->setHeaderLabels({::Translate("Menü-Eintrag"), ::Translate("gewählt")});
    listButtonsSelected_->setHeaderLabels(
        {::Translate("Menü-Eintrag"), ::Translate("vorher Trenner")});
    checkShowMenu_->setText(::Translate("Menü-Eintrag anzeigen"));
    labelShortCut_->setText(::Translate("Shortcut:"));
    labelNewCaption_->setText(::Translate("abweichende Bezeichnung:"));
    // The names are those given to NewButton in CreateButtonPage. The result of findChild is used
    // unchecked, so a name without a button here would crash the dialog.
    const struct {
        const char* name;
        const char* caption;
    } buttons[] = {{"ButtonAdd", TranslateLater("Hinzufügen >>")},
                   {"ButtonRemove", TranslateLater("<< Entfernen")},
                   {"ButtonUp", TranslateLater("auf")},
                   {"ButtonDown", TranslateLater("ab")},
                   {"ButtonSeparator", TranslateLater("Trenner")}};
    for (const auto& button : buttons)
        findChild<QPushButton*>(QString::fromLatin1(button.name))
            ->setText(::Translate(button.caption));
    // Captions of separators and the yes/no cells are translated texts too, so the rows are built
    // anew with the headers.
    FillMenuList();
    FillButtonLists();
}

void Tviewer_configMenu::FillMenuList() {
    // Taken before the list is cleared. A separator counts as no selection and is not selected
    // again afterwards.
    const int selected = SelectedMenuRow();
    filling_ = true;
    listMenu_->clear();
    for (int row = 0; row < int(model_.rows().size()); ++row) {
        const TviewerConfigMenu& entry = model_.rows()[std::size_t(row)];
        auto* item = new QTreeWidgetItem(listMenu_);
        item->setText(0, RowCaption(entry));
        // The visible flag is not editable for a separator, so its cell stays empty.
        if (!entry.separator)
            item->setText(1, YesNoText(entry.showMenu));
        item->setText(2, ShortCutText(entry.menuShortCut));
        item->setText(3, entry.menuNewCaption);
        item->setData(0, Qt::UserRole, row);
    }
    // The items were added in model order, so the row in the model is also the position in the
    // list.
    if (selected >= 0)
        listMenu_->setCurrentItem(listMenu_->topLevelItem(selected));
    filling_ = false;
}

// Rebuilds both lists and thereby drops their current items; callers that want to keep a selection
// go through SelectChosen.
void Tviewer_configMenu::FillButtonLists() {
    listButtonsAvailable_->clear();
    for (const int row : model_.AvailableRows()) {
        auto* item = new QTreeWidgetItem(listButtonsAvailable_);
        item->setText(0, RowCaption(model_.rows()[std::size_t(row)]));
        item->setText(1, YesNoText(model_.IsChosen(row)));
        item->setData(0, Qt::UserRole, row);
    }
    listButtonsSelected_->clear();
    // These items carry no row number, because their position is the index into chosen(). If
    // chosen() holds rows 7 and 2, the item for row 7 is at index 0, and 0 is what
    // SelectedChosenIndex gives.
    for (const int row : model_.chosen()) {
        const TviewerConfigMenu& entry = model_.rows()[std::size_t(row)];
        auto* item = new QTreeWidgetItem(listButtonsSelected_);
        item->setText(0, RowCaption(entry));
        item->setText(1, YesNoText(entry.buttonSeparator));
    }
}

// Gives -1 without a current item and also for a separator. The handlers and ShowSelectedRow rely
// on this to keep separators from being edited.
int Tviewer_configMenu::SelectedMenuRow() const {
    const QTreeWidgetItem* item = listMenu_->currentItem();
    if (!item)
        return -1;
    const int row = item->data(0, Qt::UserRole).toInt();
    return model_.rows()[std::size_t(row)].separator ? -1 : row;
}

// Gives the position among the chosen buttons, not the row in the menu list; -1 when none is
// current.
int Tviewer_configMenu::SelectedChosenIndex() const {
    QTreeWidgetItem* item = listButtonsSelected_->currentItem();
    return item ? listButtonsSelected_->indexOfTopLevelItem(item) : -1;
}

// An index outside the rebuilt list, such as -1, leaves nothing selected.
void Tviewer_configMenu::SelectChosen(int index) {
    FillButtonLists();
    if (index >= 0 && index < listButtonsSelected_->topLevelItemCount())
        listButtonsSelected_->setCurrentItem(listButtonsSelected_->topLevelItem(index));
}

void Tviewer_configMenu::ShowSelectedRow() {
    const int row = SelectedMenuRow();
    // setChecked below fires toggled, and the flag keeps that handler from writing to the model
    // while the fields are only being shown.
    filling_ = true;
    const bool editable = row >= 0;
    for (QWidget* field :
         {static_cast<QWidget*>(checkShowMenu_), static_cast<QWidget*>(hotkeyMenuShortCut_),
          static_cast<QWidget*>(editMenuNewCaption_)})
        field->setEnabled(editable);
    // Stays null for a separator or no current row; the fields are then emptied as well as
    // disabled.
    const TviewerConfigMenu* entry = editable ? &model_.rows()[std::size_t(row)] : nullptr;
    checkShowMenu_->setChecked(entry && entry->showMenu);
    const std::optional<QKeyCombination> key =
        entry ? VclShortCutToKey(entry->menuShortCut) : std::nullopt;
    hotkeyMenuShortCut_->setKeySequence(key ? QKeySequence(*key) : QKeySequence());
    editMenuNewCaption_->setText(entry ? entry->menuNewCaption : QString());
    // The handler of the shortcut field does not touch the list itself, so its new shortcut
    // reaches the column here.
    if (listMenu_->currentItem() && entry)
        listMenu_->currentItem()->setText(2, ShortCutText(entry->menuShortCut));
    filling_ = false;
}

bool EditMenuConfig(TviewerConfigMenuList& list, std::vector<int> reserved, QWidget* parent) {
    Tviewer_configMenu editor(list, std::move(reserved), parent);
    if (editor.exec() != QDialog::Accepted)
        return false;
    // Up to this point the edits are in the editor's model. The commit comes first, so that
    // sorting and saving work on the edited entries, and the file name is renewed before it is
    // used for saving.
    editor.model().CommitTo(list);
    list.TakeNewFilename();
    list.SortByMenuOrder();
    try {
        list.SaveToFile(list.menuFilename);
    } catch (const EViewerError& error) {
        // A failed save is reported, but the result stays true because the list in memory has
        // already taken over the edits.
        ShowErrorMessage(error.Message());
    }
    return true;
}
