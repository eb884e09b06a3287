#pragma once
// The export scheme's window (`Tviewer_ExportScheme`): the scheme's file, head line, order,
// filter switches and program as fields, its columns and filter rules as lines in the form the
// scheme file keeps them. OK takes everything over only when every line could be read.

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class TviewerExportScheme;

// Takes the scheme-file lines ("key=value") over into the scheme: first tried on a fresh scheme,
// so that a line that cannot be read raises EConvertError naming it and leaves the scheme as it
// was; then the scheme's filter and columns are emptied and the lines applied.
void ApplySchemeLines(const QStringList& lines, TviewerExportScheme& scheme);

class Tviewer_ExportScheme final : public QDialog {
public:
    Tviewer_ExportScheme(TviewerExportScheme& scheme, QWidget* parent = nullptr);

    // The scheme's lines as the fields show them.
    QStringList Lines() const;
    void accept() override;

    QLineEdit* fileName = nullptr;
    QLineEdit* fileExtension = nullptr;
    QLineEdit* columnSeparator = nullptr;
    QLineEdit* fileHeadline = nullptr;
    QCheckBox* useSeqNo = nullptr;
    QComboBox* sortExport = nullptr;
    QCheckBox* useFilter = nullptr;
    QCheckBox* filterAddActiveResGrp = nullptr;
    QComboBox* ruleLink = nullptr;
    QCheckBox* runProgram = nullptr;
    QLineEdit* programCall = nullptr;
    QLineEdit* programParam = nullptr;
    QPlainTextEdit* columns = nullptr;
    QPlainTextEdit* rules = nullptr;

private:
    void FillFields();
    void ChooseProgram();

    TviewerExportScheme& scheme_;
};

// Binds the window as the editor of every scheme (`TviewerExportScheme.Edit`).
void BindExportSchemeWindow(QWidget* parent);
