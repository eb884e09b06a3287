#pragma once
// The list of abas client installations ("Mehrere EDP-Verbindungen/Mandanten"): which EDP
// connection applies when the program's path contains a text. The window edits copies of the
// entries, so Cancel leaves the settings as they were; passwords are masked in the list and in
// their field. OK refuses entries whose values the settings file cannot keep.

#include "foundation/erp/configAbas.h"

#include <QDialog>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class TConfig;

// The frame: the list of entries and the fields of the entry clicked.
class Tviewer_ConfMultiClient final : public QWidget {
public:
    explicit Tviewer_ConfMultiClient(QWidget* parent = nullptr);

    // Shows copies of the list's entries; nothing is selected and the fields are empty.
    void InitEdit(const TedpConfMultiClientList& list);
    // Makes the list hold exactly the edited entries in row order.
    void FinishEdit(TedpConfMultiClientList& list) const;
    // The message that tells which entry the settings file cannot keep; empty when all can be
    // kept.
    QString UnstorableEntryMessage() const;

    void Add();
    void Remove();

    QTreeWidget* ListView = nullptr;
    QLineEdit* EditPath = nullptr;
    QLineEdit* EditServer = nullptr;
    QLineEdit* EditPort = nullptr;
    QLineEdit* EditClient = nullptr;
    QLineEdit* EditPassword = nullptr;
    QLineEdit* EditRunguiClient = nullptr;
    QLineEdit* EditRunguiDDE = nullptr;
    QPushButton* ButtonAdd = nullptr;
    QPushButton* ButtonRemove = nullptr;

private:
    int SelectedRow() const;
    // The entry of the selected row into the fields, without writing back.
    void ShowSelected();
    // The fields into the selected entry and its row.
    void TakeFields();
    void ShowRow(int row);

    std::vector<TedpConfMultiClient> editMultiClientList;
    bool loading_ = false;
};

class Tviewer_EDPMultiClient final : public QDialog {
public:
    explicit Tviewer_EDPMultiClient(QWidget* parent = nullptr);

    void accept() override;

    Tviewer_ConfMultiClient* Frame = nullptr;
    QCheckBox* CheckUseMultiClient = nullptr;
};

// Opens the window on a list of clients and its "from the program's path" switch; OK stores
// the entries and the switch and gives true, Cancel leaves both.
bool EditMultiClients(TedpConfMultiClientList& clients, bool& useMulticlient,
                      QWidget* parent = nullptr);
