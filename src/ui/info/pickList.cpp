/*
 * Lets the planner pick one record from a list that shrinks as a filter is typed, and hands back
 * its number. Prepare stores the list and the options and sets up the columns, then FillList
 * builds the visible rows, again on each change of the filter. rows_ mirrors the visible rows, so
 * OKClick can turn the current row's index into an entry. The result travels through selectedID,
 * which is reset on each Prepare and read after exec.
 */
#include "ui/info/pickList.h"

#include "foundation/dialogService.h"
#include "foundation/text/translate.h"
#include "foundation/widgets/dialogButtons.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The optional columns widen the window by their own width: with both shown it is 465 + 80 + 100 =
// 645 wide.
constexpr int pickBaseWidth = 465;
constexpr int statusWidth = 80;
constexpr int unitWidth = 100;
} // namespace

Tviewer_selectFromKurzname::Tviewer_selectFromKurzname(QWidget* parent) : QDialog(parent) {
    setWindowTitle(Translate(TranslateLater("Element auswählen")));
    auto* layout = new QVBoxLayout(this);
    auto* filter = new QFormLayout;
    EditQuickFilter = new QLineEdit;
    EditQuickFilter->setClearButtonEnabled(true);
    filter->addRow(Translate(TranslateLater("Filter:")), EditQuickFilter);
    layout->addLayout(filter);
    ListKurzname = new QTreeWidget;
    ListKurzname->setRootIsDecorated(false);
    layout->addWidget(ListKurzname);
    QDialogButtonBox* buttons = OkCancelButtons(*this);
    // OK must not reach accept directly, or the dialog would close without a selected row and
    // without setting selectedID; OKClick decides instead.
    disconnect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OKClick(); });
    layout->addWidget(buttons);
    connect(EditQuickFilter, &QLineEdit::textChanged, this,
            [this](const QString& text) { FillList(text); });
    connect(ListKurzname, &QTreeWidget::itemDoubleClicked, this, [this] { OKClick(); });
}

void Tviewer_selectFromKurzname::Prepare(const QList<TviewerPickEntry>& Alist,
                                         const QString& AsetID, bool showStatus, bool showUnit) {
    // The list and the options are stored before the filter is touched below, because the refill
    // reads them. Keeping the list also allows refilling after this call has returned.
    showList = Alist;
    presetID = AsetID;
    showStatus_ = showStatus;
    showUnit_ = showUnit;
    // Drops the choice of an earlier use, since the same window can be prepared repeatedly.
    selectedID.clear();
    QStringList columns{Translate(TranslateLater("lfd. Nr.")), Translate(TranslateLater("Nummer")),
                        Translate(TranslateLater("Bezeichnung"))};
    int width = pickBaseWidth;
    if (showStatus) {
        columns << Translate(TranslateLater("Status"));
        width += statusWidth;
    }
    if (showUnit) {
        columns << Translate(TranslateLater("Einheit"));
        width += unitWidth;
    }
    ListKurzname->setColumnCount(int(columns.size()));
    ListKurzname->setHeaderLabels(columns);
    ListKurzname->setColumnWidth(1, 120);
    ListKurzname->setColumnWidth(2, 250);
    resize(width, height());
    // Clearing a filled filter emits textChanged, which calls FillList; clearing an empty one
    // emits nothing, so that case fills directly. Either way the list is filled once with the
    // whole selection.
    if (EditQuickFilter->text().isEmpty())
        FillList(QString());
    else
        EditQuickFilter->clear(); // refills
    EditQuickFilter->setFocus();
}

QString Tviewer_selectFromKurzname::SelectIDfromKurznameList(const QList<TviewerPickEntry>& Alist,
                                                             const QString& AsetID,
                                                             bool AshowStatus, bool AshowUnit) {
    Prepare(Alist, AsetID, AshowStatus, AshowUnit);
    return exec() == QDialog::Accepted ? selectedID : QString();
}

void Tviewer_selectFromKurzname::FillList(const QString& filter) {
    ListKurzname->clear();
    rows_ = PickListRows(showList, filter);
    for (const TviewerPickRow& row : rows_) {
        // The texts must follow the column order set in Prepare: status before unit. A status
        // without a text still adds an empty cell, otherwise the unit would slip into the status
        // column.
        QStringList texts{QString::number(row.number), row.entry->id, row.entry->name};
        if (showStatus_)
            texts << PickStatusText(row.entry->status).value_or(QString());
        if (showUnit_)
            texts << row.entry->unit;
        ListKurzname->addTopLevelItem(new QTreeWidgetItem(texts));
    }
    // The preset is looked up again after each filter change, as its row index moves with the
    // filter; when the filter hides it, no row is selected here.
    if (const std::optional<int> preset = PresetPickRow(rows_, presetID))
        ListKurzname->setCurrentItem(ListKurzname->topLevelItem(*preset));
}

void Tviewer_selectFromKurzname::OKClick() {
    const int index = ListKurzname->indexOfTopLevelItem(ListKurzname->currentItem());
    if (index < 0 || index >= rows_.size()) {
        DialogService().MessageDlg(
            Translate(TranslateLater("Bitte wählen Sie zunächst einen Eintrag aus.")),
            TMsgDlgType::mtInformation, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
        return;
    }
    // Set before accept(), because SelectIDfromKurznameList reads it as soon as exec returns.
    selectedID = rows_.at(index).entry->id;
    accept();
}
