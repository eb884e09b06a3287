#pragma once
// The editor of a template list: the filter templates or the export schemes. The planner adds
// (after naming and editing the new template), renames, edits and deletes templates; "OK"
// saves the list to its file, "Abbrechen" reads the file again, so that nothing of the session
// in the editor remains.

#include <QDialog>
#include <QString>

class QLineEdit;
class QGroupBox;
class QMenu;
class QPushButton;
class QTreeWidget;
class TviewerTemplateList;

// A new template's name must not be empty: the error box says so and nothing is added (false).
bool TemplateNameGiven(const QString& name);
// Ends an editing session on the list: saved to its file, or else the file read again
// (an absent file leaves no template; one that cannot be read leaves the list as it is).
void FinishTemplateListEdit(TviewerTemplateList& list, bool okPressed);

class Tviewer_filterListEdit : public QDialog {
public:
    explicit Tviewer_filterListEdit(QWidget* parent = nullptr);

    // The list to edit; set before the window shows (`FormActivate`).
    void SetList(TviewerTemplateList& list);
    // `ButtonAddClick`: for filter templates a new filter of the name is edited and appended
    // on OK; for export schemes the type popup opens first.
    void ButtonAddClick();
    void ButtonRenameClick();
    void ButtonEditClick();
    void ButtonDeleteClick();
    bool okPressed() const { return okPressed_; }

    QLineEdit* EditName = nullptr;
    QTreeWidget* ListElems = nullptr;
    QPushButton* ButtonAdd = nullptr;
    QPushButton* ButtonRename = nullptr;
    QPushButton* ButtonEdit = nullptr;
    QPushButton* ButtonDelete = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QMenu* PopupAddExportScheme = nullptr;

protected:
    // On closing: FinishTemplateListEdit, the list saved after OK, else read again.
    void done(int result) override;

private:
    bool EditsSchemes() const;
    void FillRows();
    void ListElemsClick();
    int SelectedIndex() const;
    // Appends the template after its window confirmed it.
    void AddEdited(std::unique_ptr<class TviewerTemplate> fresh);

    TviewerTemplateList* useList = nullptr;
    QGroupBox* GroupName = nullptr;
    QGroupBox* GroupList = nullptr;
    bool okPressed_ = false;
};

// "Vorlagen verwalten..." and its twin for the export schemes: the editor on the list, modal.
void EditTemplateList(TviewerTemplateList& list, QWidget* parent);
