#pragma once
// The editor of the further Dynamics NAV companies on the page "Mandantenübergreifende
// Planung": the companies in a list (server, database, company), the fields of the selected
// one below it, and "Weiteren Mandanten hinzufügen" and "Gewählten Mandanten löschen". Row 0 is
// the company of the main connection (navCompanyRows.h). It edits its own rows; "OK" stores
// them like any other control.

#include "settings/form/navCompanyRows.h"
#include "settings/settingControls.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// How the list reaches the controls of the main connection, on another page.
struct TviewerNavMainConnection {
    std::function<bool()> multiCompany;         // the box "Mandantenübergreifende Planung"
    std::function<TviewerNavCompany()> company; // the main server, database and company
    std::function<void(const TviewerNavCompany&)> edited; // row 0 was edited
};

class TviewerNavCompanyListControl : public TviewerSettingControl {
public:
    explicit TviewerNavCompanyListControl(QWidget* parent);

    QWidget* Widget() const override { return box_; }
    bool ShowsCaption() const override { return true; }
    QVariant Value() const override { return rows_.Texts(); }
    void Show(const QVariant& value, const QStringList& items) override;

    void Connect(TviewerNavMainConnection main);
    // The planner switched multi-company planning on or off.
    void MultiCompanySwitched(bool multiCompany);
    // The main connection's fields changed.
    void MainChanged();
    // Fields and buttons enabled by the box and the selected row.
    void UpdateNavMultiCompanyControls();

private:
    int SelectedRow() const;
    void ShowRows();
    void ShowRow(int row);
    // The selected row into the fields, or empty fields without one.
    void ListNAVmultimandantClick();
    void FieldEdited(TviewerNavCompanyField field, const QString& text);
    void Add();
    void Delete();

    QWidget* box_;
    QTreeWidget* ListNAVmultimandant;
    QLineEdit* fields_[3]; // by TviewerNavCompanyField
    QLabel* labels_[3];
    QPushButton* ButtonNAVaddMandant;
    QPushButton* ButtonNAVdeleteMandant;
    TviewerNavCompanyRows rows_;
    TviewerNavMainConnection main_;
    bool showing_ = false; // while the fields show a row, their changes are not edits
};
