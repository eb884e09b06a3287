/*
 * Shows proposed order link removals as rows with check boxes and returns the entries whose rows
 * stay checked. TviewerRemovalWindows keeps one window for repeated questions and lends it the
 * proposals for the length of one call. The window holds them as a plain pointer, UseEntfList, and
 * matches rows to entries by position, so the rows must be filled from the same list the pointer
 * names. Saving and printing work on that list too and leave the dialog open, while the two
 * closing buttons end exec and let ChooseRemovals collect the result.
 */
#include "ui/info/removalList.h"

#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "foundation/dialogService.h"
#include "foundation/exceptions.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/config.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"
#include "ui/dialogs/listColumns.h"
#include "ui/print/printerChoice.h"
#include "views/print/removalListPrint.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Line breaks of the program's message texts: line feed, then carriage return.
const QString messageBreak = QStringLiteral("\n\r");

// Number, delivery date, item and open quantity of an order.
QStringList OrderTexts(const TviewerDataAuftrag& order, int quantityDecimals) {
    // Gives exactly four texts, because the caller strings two such blocks together under fixed
    // headers. An order without an item yields an empty text rather than a shorter list.
    return {
        order.Nummer,
        FormatDateTime(QStringLiteral("dd.mm.yyyy"), order.Liefertermin, DisplayFormatSettings()),
        order.Artikel ? order.Artikel->name : QString(),
        TrimmedText(order.offeneMenge, quantityDecimals, DisplayFormatSettings())};
}

} // namespace

Tviewer_EntfAuftrag::Tviewer_EntfAuftrag(const TConfig& config, QWidget* parent)
    : QDialog(parent), config_(config) {
    setWindowTitle(Translate(TranslateLater("Auftragsbeziehungen löschen")));
    resize(1000, 450);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(Translate(TranslateLater("Zu löschende Auftragsbeziehungen")));
    auto* groupLayout = new QVBoxLayout(group);
    auto* marks = new QHBoxLayout;
    auto* all = new QPushButton(Translate(TranslateLater("Alles markieren")));
    auto* none = new QPushButton(Translate(TranslateLater("Nichts markieren")));
    marks->addWidget(all);
    marks->addWidget(none);
    marks->addStretch();
    groupLayout->addLayout(marks);
    ListEntfAuftrag = new QTreeWidget;
    ListEntfAuftrag->setRootIsDecorated(false);
    // Sorting must stay off: CheckedEntries takes row i for entry i of the list, and a reordered
    // view would return the wrong links.
    ListEntfAuftrag->setSortingEnabled(false);
    ListEntfAuftrag->setSelectionBehavior(QAbstractItemView::SelectRows);
    SetListColumns(*ListEntfAuftrag, {{TranslateLater("lfd. Nr."), 46},
                                      {TranslateLater("Übergeordneter Auftrag"), 120},
                                      {TranslateLater("Lieferdatum"), 70},
                                      {TranslateLater("Artikel"), 70},
                                      {TranslateLater("Menge"), 45},
                                      {TranslateLater("Untergeordneter Auftrag"), 120},
                                      {TranslateLater("Lieferdatum"), 70},
                                      {TranslateLater("Artikel"), 70},
                                      {TranslateLater("Auftragsmenge"), 80},
                                      {TranslateLater("gesamt benötigte Menge"), 90},
                                      {TranslateLater("noch benötigte Menge"), 90}});
    groupLayout->addWidget(ListEntfAuftrag);
    layout->addWidget(group);

    auto* buttons = new QDialogButtonBox;
    // ActionRole buttons trigger neither accepted nor rejected, so printing and saving do not end
    // the dialog; they are connected to their own handlers below.
    QPushButton* print = buttons->addButton(Translate(TranslateLater("Liste drucken")),
                                            QDialogButtonBox::ActionRole);
    QPushButton* save = buttons->addButton(Translate(TranslateLater("Liste in Datei speichern")),
                                           QDialogButtonBox::ActionRole);
    QPushButton* remove =
        buttons->addButton(Translate(TranslateLater("Ausgewählte Auftragsbeziehungen entfernen")),
                           QDialogButtonBox::AcceptRole);
    remove->setDefault(true);
    buttons->addButton(Translate(TranslateLater("Abbrechen")), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(all, &QPushButton::clicked, this, [this] { CheckAll(true); });
    connect(none, &QPushButton::clicked, this, [this] { CheckAll(false); });
    connect(print, &QPushButton::clicked, this, [this] { PrintListClick(); });
    connect(save, &QPushButton::clicked, this, [this] { SaveListClick(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Both questions are held as replaceable functions, so the click handlers can run without
    // opening a real dialog. An empty file name or a null printer stands for cancelling.
    askFileName = [this] {
        return QFileDialog::getSaveFileName(
            this, Translate(TranslateLater("Liste speichern")), QString(),
            Translate(TranslateLater("Textdateien (*.txt)")) + QStringLiteral(";;") +
                Translate(TranslateLater("Alle Dateien (*)")));
    };
    askPrinter = [this] { return ChoosePrinter(this); };
}

// Fills the rows but does not set UseEntfList; the caller has to point it at the same list, or
// CheckedEntries, saving and printing do nothing.
void Tviewer_EntfAuftrag::AddEntfListToListBox(const TviewerDataEntfAuftragList& delList) {
    ListEntfAuftrag->clear();
    const int decimals = config_.DecimalPlacesGeneric;
    int number = 0;
    for (const TviewerDataEntfAuftrag* entry : delList) {
        QStringList texts{QString::number(++number)};
        // The cells must match the eleven headers of the constructor: 1 number, 4 for the upper
        // order, 4 for the lower order and 2 quantities.
        texts << OrderTexts(*entry->OberAuftrag, decimals)
              << OrderTexts(*entry->UnterAuftrag, decimals)
              << TrimmedText(entry->Gesamtmenge, decimals, DisplayFormatSettings())
              << TrimmedText(entry->Restmenge, decimals, DisplayFormatSettings());
        auto* item = new QTreeWidgetItem(texts);
        // The check box sits in column 0, where CheckAll and CheckedEntries look for it.
        item->setCheckState(0, Qt::Checked);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        ListEntfAuftrag->addTopLevelItem(item);
    }
}

void Tviewer_EntfAuftrag::CheckAll(bool checked) {
    for (int i = 0; i < ListEntfAuftrag->topLevelItemCount(); ++i)
        ListEntfAuftrag->topLevelItem(i)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

QList<TviewerDataEntfAuftrag*> Tviewer_EntfAuftrag::CheckedEntries() const {
    QList<TviewerDataEntfAuftrag*> checked;
    if (!UseEntfList)
        return checked;
    // Both counts limit the loop, so a list and a view of different length cannot lead past the
    // end of either. With three rows and the second unchecked, the result holds entries 0 and 2.
    // The pointers are those of the list, not copies.
    for (int i = 0; i < ListEntfAuftrag->topLevelItemCount() && i < UseEntfList->Count(); ++i)
        if (ListEntfAuftrag->topLevelItem(i)->checkState(0) == Qt::Checked)
            checked << (*UseEntfList)[i];
    return checked;
}

void Tviewer_EntfAuftrag::SaveListClick() {
    if (!UseEntfList)
        return;
    const QString fileName = askFileName();
    if (fileName.isEmpty())
        return;
    try {
        // Writes the whole list, whatever is checked. An EViewerError skips the success message
        // and goes to the handler below; other exceptions pass through to the caller.
        UseEntfList->WriteToFile(fileName);
        DialogService().MessageDlg(
            Translate(TranslateLater("Die Liste wurde als \"%s\" gespeichert."))
                .replace(QStringLiteral("%s"), fileName),
            TMsgDlgType::mtInformation, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
    } catch (const EViewerError& error) {
        // The file name is put into the translated sentence before the reason is appended, so a
        // "%s" inside the reason is left as it is.
        ShowErrorMessage(
            Translate(TranslateLater("Beim Versuch, die Liste in der Datei %s zu speichern, "
                                     "ist ein Fehler augetreten."))
                .replace(QStringLiteral("%s"), fileName) +
            messageBreak + messageBreak + Translate(TranslateLater("Fehlermeldung: ")) +
            error.Message());
    }
    // Brings the window back to the front after the file dialog and the message, on success as
    // well as on failure.
    activateWindow();
}

void Tviewer_EntfAuftrag::PrintListClick() {
    if (!UseEntfList)
        return;
    const std::unique_ptr<QPrinter> printer = askPrinter();
    if (!printer)
        return;
    try {
        // Like saving, this takes the full list and ignores the check marks. The printer belongs
        // to this call and is released when it returns.
        PrintList(*UseEntfList, config_.DecimalPlacesGeneric, *printer);
    } catch (const EViewerError& error) {
        ShowErrorMessage(error.Message());
    }
    activateWindow();
}

TviewerRemovalWindows::TviewerRemovalWindows(const TConfig& config, QWidget* parent)
    : window_(std::make_unique<Tviewer_EntfAuftrag>(config, parent)) {}

TviewerRemovalWindows::~TviewerRemovalWindows() = default;

// Waits until the planner closes the window. Cancelling gives an empty list, just as confirming
// with nothing checked does, so the caller cannot tell the two apart.
QList<TviewerDataEntfAuftrag*>
TviewerRemovalWindows::ChooseRemovals(const TviewerDataEntfAuftragList& proposals) {
    // Set before exec, because the print and save buttons need the list while the dialog is open.
    window_->UseEntfList = &proposals;
    window_->AddEntfListToListBox(proposals);
    const bool confirmed = window_->exec() == QDialog::Accepted;
    // The choice is collected before the cleanup below: with UseEntfList null or the rows cleared,
    // CheckedEntries would return nothing. The reset keeps the window from holding a pointer to
    // proposals that may not outlive the call.
    QList<TviewerDataEntfAuftrag*> chosen =
        confirmed ? window_->CheckedEntries() : QList<TviewerDataEntfAuftrag*>{};
    window_->UseEntfList = nullptr;
    window_->ListEntfAuftrag->clear();
    return chosen;
}
