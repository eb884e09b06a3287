#pragma once
// "Liste möglicher Variablen": the "%" variables the parameters of an external program may
// use, in five collapsible groups; a double click on a row hands its variable back.

#include <QDialog>
#include <QString>
#include <vector>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

struct TviewerProgramVariable {
    QString name; // without the "%"
    QString description;
};

struct TviewerProgramVariableGroup {
    QString caption;
    std::vector<TviewerProgramVariable> variables;
};

// The groups in their order, translated: settings values, additional properties (with the
// "<name>" the planner replaces), then the operation, order and resource catalogues without
// their user-defined values.
std::vector<TviewerProgramVariableGroup> ProgramVariableGroups();

class Tviewer_ExternalProgramVarHelp final : public QDialog {
public:
    explicit Tviewer_ExternalProgramVarHelp(QWidget* parent = nullptr);

    // The caption of the row chosen by a double click, "%" included; empty until then.
    QString selectedVarName;

    QTreeWidget* ListVars = nullptr;
    QPushButton* ButtonClose = nullptr;

private:
    void FillVariables();
    void AddVariable(QTreeWidgetItem& group, const TviewerProgramVariable& variable);
    void ListVarsDblClick();
};
