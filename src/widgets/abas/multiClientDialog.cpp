/*
 * Edits a list of client entries, together with a switch, in a modal dialog. EditMultiClients
 * copies the entries into the frame with InitEdit and, once the dialog was accepted, writes them
 * back with FinishEdit. In between, row n of ListView shows editMultiClientList[n]. Selecting a
 * row fills the fields through ShowSelected, and a change in a field goes back through TakeFields
 * into the entry and its row. The dialog's accept first asks the frame for an entry that cannot be
 * stored and stays open if there is one.
 */
#include "widgets/abas/multiClientDialog.h"

#include "data/base/dataGeneric.h"
#include "foundation/dialogService.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"
#include "foundation/widgets/dialogButtons.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Taken by TakeFields when the port field does not hold a whole number.
constexpr int defaultEDPPort = 6550;

// The password column shows that there is a password, not how long it is.
QString MaskedPassword(const QString& password) {
    return password.isEmpty() ? QString() : QStringLiteral("********");
}

// The label is a message id.
QLineEdit* AddField(QFormLayout* form, const char* label) {
    // Created without a parent; the field gets one when the form is put into the frame's layout.
    auto* field = new QLineEdit;
    form->addRow(Translate(QString::fromUtf8(label)), field);
    return field;
}

} // namespace

// --- Tviewer_ConfMultiClient ----------------------------------------------------------------

Tviewer_ConfMultiClient::Tviewer_ConfMultiClient(QWidget* parent) : QWidget(parent) {
    ListView = new QTreeWidget;
    ListView->setRootIsDecorated(false);
    ListView->setHeaderLabels(
        {Translate(QStringLiteral("Verzeichnis")), Translate(QStringLiteral("Server")),
         Translate(QStringLiteral("Port")), Translate(QStringLiteral("Mandant")),
         Translate(QStringLiteral("Passwort"))});
    // Comes into play for clicks and for Add; InitEdit and Remove block the list's signals and
    // call ShowSelected themselves.
    connect(ListView, &QTreeWidget::itemSelectionChanged, this, [this] { ShowSelected(); });

    auto* form = new QFormLayout;
    EditPath = AddField(form, TranslateLater("Wenn Programm-Pfad enthält..."));
    EditServer = AddField(form, TranslateLater("...dann setze Server:"));
    EditPort = AddField(form, TranslateLater("...Port:"));
    EditClient = AddField(form, TranslateLater("...Mandant:"));
    EditPassword = AddField(form, TranslateLater("...Passwort:"));
    EditPassword->setEchoMode(QLineEdit::Password);
    EditRunguiClient = AddField(form, TranslateLater("...rungui-Mandant:"));
    EditRunguiDDE = AddField(form, TranslateLater("...DDE-Servername:"));
    // textChanged also fires when code sets the text, so ShowSelected has to raise loading_ while
    // it fills these fields.
    for (QLineEdit* field : {EditPath, EditServer, EditPort, EditClient, EditPassword,
                             EditRunguiClient, EditRunguiDDE})
        connect(field, &QLineEdit::textChanged, this, [this] { TakeFields(); });

    ButtonAdd = new QPushButton(Translate(QStringLiteral("Hinzufügen")));
    ButtonRemove = new QPushButton(Translate(QStringLiteral("Entfernen")));
    connect(ButtonAdd, &QPushButton::clicked, this, [this] { Add(); });
    connect(ButtonRemove, &QPushButton::clicked, this, [this] { Remove(); });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ButtonAdd);
    buttons->addWidget(ButtonRemove);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ListView);
    layout->addLayout(buttons);
    layout->addLayout(form);
}

void Tviewer_ConfMultiClient::InitEdit(const TedpConfMultiClientList& list) {
    editMultiClientList.clear();
    for (int index = 0; index < list.Count(); ++index)
        editMultiClientList.push_back(list.Items(index));
    // The blocker lasts until the function ends, so the rebuilding of the list triggers no
    // ShowSelected and the call at the end is needed to empty the fields.
    const QSignalBlocker blocker(ListView);
    ListView->clear();
    for (int row = 0; row < static_cast<int>(editMultiClientList.size()); ++row) {
        ListView->addTopLevelItem(new QTreeWidgetItem);
        ShowRow(row);
    }
    ShowSelected();
}

// Replaces the whole content of the list. The entries are copied again, so the frame keeps its own
// and could be edited further.
void Tviewer_ConfMultiClient::FinishEdit(TedpConfMultiClientList& list) const {
    list.Clear();
    for (const TedpConfMultiClient& client : editMultiClientList)
        list.Add(std::make_unique<TedpConfMultiClient>(client));
}

// Stops at the first entry that fails RoundTrips and names it by its path; later ones are reported
// after that one is corrected and OK is pressed again.
QString Tviewer_ConfMultiClient::UnstorableEntryMessage() const {
    for (const TedpConfMultiClient& client : editMultiClientList) {
        if (!client.RoundTrips())
            return FormatPlaceholders(
                Translate(QStringLiteral("Die Werte des Eintrags für das Verzeichnis \"%s\" "
                                         "dürfen weder \";\" noch \"*\" enthalten und weder mit "
                                         "Leerzeichen beginnen noch enden.")),
                {client.Path});
    }
    return QString();
}

void Tviewer_ConfMultiClient::Add() {
    editMultiClientList.emplace_back();
    ListView->addTopLevelItem(new QTreeWidgetItem);
    const int row = static_cast<int>(editMultiClientList.size()) - 1;
    ShowRow(row);
    // Making the new row current also selects it, and the selection signal then fills the fields
    // through ShowSelected. Entry and row must therefore be complete by now.
    ListView->setCurrentItem(ListView->topLevelItem(row));
    EditPath->setFocus();
}

void Tviewer_ConfMultiClient::Remove() {
    const int row = SelectedRow();
    if (row < 0)
        return;
    editMultiClientList.erase(editMultiClientList.begin() + row);
    // The entry is already erased but its row is still there, so a selection signal at this moment
    // would read the list and the entries out of step.
    const QSignalBlocker blocker(ListView);
    delete ListView->takeTopLevelItem(row);
    // The view may have selected a neighbouring row; after a removal nothing is to be selected,
    // and ShowSelected then empties the fields.
    ListView->clearSelection();
    ShowSelected();
}

// Gives -1 when nothing is selected; otherwise the row, which is also the index into
// editMultiClientList.
int Tviewer_ConfMultiClient::SelectedRow() const {
    const QList<QTreeWidgetItem*> selected = ListView->selectedItems();
    return selected.isEmpty() ? -1 : ListView->indexOfTopLevelItem(selected.first());
}

void Tviewer_ConfMultiClient::ShowSelected() {
    const int row = SelectedRow();
    const TedpConfMultiClient* client = row < 0 ? nullptr : &editMultiClientList[row];
    // Each setText below can fire textChanged. Without the flag the first one would call
    // TakeFields, which copies all seven fields, so values of the entry shown before would
    // overwrite the entry that client points to.
    loading_ = true;
    EditPath->setText(client ? client->Path : QString());
    EditServer->setText(client ? client->Server : QString());
    // Without an entry the port field stays empty instead of showing a number.
    EditPort->setText(client ? QString::number(client->Port) : QString());
    EditClient->setText(client ? client->Client : QString());
    EditPassword->setText(client ? client->Password : QString());
    EditRunguiClient->setText(client ? client->runguiClient : QString());
    EditRunguiDDE->setText(client ? client->runguiDDE : QString());
    loading_ = false;
}

// Copies all fields whichever one changed. Does nothing while ShowSelected fills them or when no
// row is selected, so text typed without a selection is not kept.
void Tviewer_ConfMultiClient::TakeFields() {
    const int row = SelectedRow();
    if (loading_ || row < 0)
        return;
    TedpConfMultiClient& client = editMultiClientList[row];
    client.Path = EditPath->text();
    client.Server = EditServer->text();
    bool isNumber = false;
    const int port = EditPort->text().toInt(&isNumber);
    // An empty field or a text like "65a" is no number and gives 6550. The field keeps what was
    // typed while the list already shows the default, so the user can go on typing.
    client.Port = isNumber ? port : defaultEDPPort;
    client.Client = EditClient->text();
    client.Password = EditPassword->text();
    client.runguiClient = EditRunguiClient->text();
    client.runguiDDE = EditRunguiDDE->text();
    ShowRow(row);
}

// Redraws a row from its entry; the item must already be in the list. The column numbers follow
// the header labels set in the constructor.
void Tviewer_ConfMultiClient::ShowRow(int row) {
    const TedpConfMultiClient& client = editMultiClientList[row];
    QTreeWidgetItem* item = ListView->topLevelItem(row);
    item->setText(0, client.Path);
    item->setText(1, client.Server);
    item->setText(2, QString::number(client.Port));
    item->setText(3, client.Client);
    item->setText(4, MaskedPassword(client.Password));
}

// --- Tviewer_EDPMultiClient -----------------------------------------------------------------

Tviewer_EDPMultiClient::Tviewer_EDPMultiClient(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setWindowTitle(Translate(QStringLiteral("Mehrere EDP-Verbindungen/Mandanten")));
    setMinimumSize(696, 400);
    CheckUseMultiClient =
        new QCheckBox(Translate(QStringLiteral("EDP-Konfiguration aus Programmpfad ermitteln")));
    Frame = new Tviewer_ConfMultiClient;

    QDialogButtonBox* buttons = OkCancelButtons(*this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(CheckUseMultiClient);
    layout->addWidget(Frame);
    layout->addWidget(buttons);
}

// Returning without QDialog::accept keeps the window open with all edits, and exec in
// EditMultiClients does not return yet.
void Tviewer_EDPMultiClient::accept() {
    const QString unstorable = Frame->UnstorableEntryMessage();
    if (!unstorable.isEmpty()) {
        ShowWarningMessage(unstorable);
        return;
    }
    QDialog::accept();
}

bool EditMultiClients(TedpConfMultiClientList& clients, bool& useMulticlient, QWidget* parent) {
    Tviewer_EDPMultiClient dialog(parent);
    dialog.CheckUseMultiClient->setChecked(useMulticlient);
    dialog.Frame->InitEdit(clients);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Reached after accept found no unstorable entry, so the list receives entries that passed
    // RoundTrips.
    dialog.Frame->FinishEdit(clients);
    useMulticlient = dialog.CheckUseMultiClient->isChecked();
    return true;
}
