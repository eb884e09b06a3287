/*
 * Shows properties as rows of name and value and copies or edits the value of a double-clicked
 * row. The three Add methods get their rows from the row functions and hand them to ShowRows,
 * which replaces whatever was listed. rows_ and items_ run in parallel, so one index finds both
 * the data and its line in the tree. settings must be set before filling, and the window must be
 * filled anew before each showing, because closing empties it.
 */
#include "ui/info/allInfos.h"

#include "foundation/dialogService.h"
#include "foundation/exceptions.h"
#include "foundation/text/translate.h"
#include "views/paintStyle.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Both the starting width in pixels and the lower limit after the column is fitted to its
// contents.
constexpr int propertyColumnWidth = 200;

QString GroupCaption(TviewerAllInfoGroup group) {
    switch (group) {
    case TviewerAllInfoGroup::operation:
        return Translate(QStringLiteral("Arbeitsgang-Eigenschaften"));
    case TviewerAllInfoGroup::order:
        return Translate(QStringLiteral("Auftrag-Eigenschaften"));
    case TviewerAllInfoGroup::resource:
        return Translate(QStringLiteral("Ressourcen-Eigenschaften"));
    case TviewerAllInfoGroup::none:
        break;
    }
    // Reached for none, whose heading stays empty.
    return {};
}

} // namespace

Tviewer_AllInfos::Tviewer_AllInfos(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Translate(QStringLiteral("Alle Informationen anzeigen")));
    resize(600, 600);
    auto* layout = new QVBoxLayout(this);
    ListAllInfo = new QTreeWidget;
    ListAllInfo->setHeaderLabels(
        {Translate(QStringLiteral("Eigenschaft")), Translate(QStringLiteral("Wert"))});
    ListAllInfo->setColumnWidth(0, propertyColumnWidth);
    ListAllInfo->setColumnWidth(1, 350);
    ListAllInfo->setRootIsDecorated(false);
    layout->addWidget(ListAllInfo);
    auto* note =
        new QLabel(Translate(QStringLiteral("Durch einen Doppelklick können Sie den Inhalt einer "
                                            "Zeile in die Zwischenablage kopieren.")));
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* buttons = new QDialogButtonBox;
    QPushButton* close =
        buttons->addButton(Translate(QStringLiteral("Schließen")), QDialogButtonBox::RejectRole);
    // Enter closes the window without the button having the focus.
    close->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Group headings are not in items_, so indexOf gives -1 for them and a double click there does
    // nothing.
    connect(ListAllInfo, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (const qsizetype index = items_.indexOf(item); index >= 0)
            RowDoubleClicked(int(index));
    });
    // QDialog sends finished however the dialog is ended through done, so the rows, through which
    // values are read from and written to the entities, are not kept after closing.
    connect(this, &QDialog::finished, this, [this] { Clear(); });
    copyToClipboard = [](const QString& text) { QGuiApplication::clipboard()->setText(text); };
}

void Tviewer_AllInfos::AddAGOrderResToAllInfos(TviewerDataAG& ag) {
    ShowRows(OperationOrderResourceInfoRows(ag, settings), settings.useGroups);
}

// The leading :: is needed: inside the class the method of the same name hides the free function
// that builds the rows.
void Tviewer_AllInfos::AddOrderToAllInfos(TviewerDataProzessKeinAG& process) {
    ShowRows(::AddOrderToAllInfos(process, TviewerAllInfoGroup::none, settings), false);
}

void Tviewer_AllInfos::AddResToAllInfos(TviewerDataRessource& resource) {
    ShowRows(::AddResToAllInfos(resource, TviewerAllInfoGroup::none, settings), false);
}

// Clearing the tree deletes its items, so items_ must be emptied with it or it would hold dangling
// pointers.
void Tviewer_AllInfos::Clear() {
    ListAllInfo->clear();
    rows_.clear();
    items_.clear();
}

// Expects the rows of a group next to each other, since a heading is added whenever the group
// differs from the row before. Two operation rows followed by one order row give two headings and
// three entries in items_; the same group coming back later would get a second heading.
void Tviewer_AllInfos::ShowRows(QList<TviewerAllInfoRow> rows, bool groupView) {
    Clear();
    rows_ = std::move(rows);
    ListAllInfo->setRootIsDecorated(groupView);
    QTreeWidgetItem* groupItem = nullptr;
    TviewerAllInfoGroup currentGroup = TviewerAllInfoGroup::none;
    for (const TviewerAllInfoRow& row : rows_) {
        auto* item = new QTreeWidgetItem({row.caption, row.value});
        for (int column : {0, 1})
            item->setForeground(column, ToQColor(AllInfoRowColor(row, settings)));
        // The test for a missing heading matters for a first row of group none: it equals the
        // starting value of currentGroup, and the row would have no parent to be added to.
        if (groupView && (!groupItem || row.group != currentGroup)) {
            currentGroup = row.group;
            // Created directly in the tree, because spanning and expanding have no effect on an
            // item that is not yet in a view.
            groupItem = new QTreeWidgetItem(ListAllInfo, {GroupCaption(row.group)});
            groupItem->setFirstColumnSpanned(true);
            groupItem->setExpanded(true);
        }
        if (groupView)
            groupItem->addChild(item);
        else
            ListAllInfo->addTopLevelItem(item);
        items_.append(item);
    }
    // Property names are long German words: their column takes the widest, never less than
    // designed.
    ListAllInfo->resizeColumnToContents(0);
    // A fitted width of 150 is raised to 200, one of 260 stays.
    ListAllInfo->setColumnWidth(0, std::max(propertyColumnWidth, ListAllInfo->columnWidth(0)));
}

void Tviewer_AllInfos::RowDoubleClicked(int index) {
    if (index < 0 || index >= rows_.size())
        return;
    if (debugMode) {
        EditRow(index);
        return;
    }
    const QString value = rows_.at(index).value;
    copyToClipboard(value);
    // The text is translated with its %s still in place, so that the lookup key does not depend on
    // the value.
    DialogService().MessageDlg(
        Translate(QStringLiteral("\"%s\" wurde in die Zwischenablage kopiert."))
            .replace(QStringLiteral("%s"), value),
        TMsgDlgType::mtInformation, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
}

// Relies on RowDoubleClicked having checked the index. A cancelled input leaves both the entity
// and the row as they were.
void Tviewer_AllInfos::EditRow(int index) {
    // A reference into rows_, so that a later copy or edit starts from the new value.
    TviewerAllInfoRow& row = rows_[index];
    QString value = row.value;
    if (!DialogService().InputQuery(Translate(QStringLiteral("Eigenschaft ändern")), row.caption,
                                    value))
        return;
    // An EViewerError is shown and does not end the method: the row is read again below in either
    // case.
    try {
        WriteInfoRowValue(row, value);
    } catch (const EViewerError& error) {
        ShowErrorMessage(error.Message());
    }
    // The entity may have refused or normalised the value: the row shows what it holds now.
    row.value = ReadInfoRowValue(row, settings);
    items_.at(index)->setText(1, row.value);
}
