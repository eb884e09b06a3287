#include "ui/external/exportSchemeEditor.h"

#include "exchange/export/exportScheme.h"
#include "foundation/dialogService.h"
#include "foundation/exceptions.h"
#include "foundation/text/translate.h"
#include "foundation/widgets/dialogButtons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString columnKey = QStringLiteral("fileCol=");
const QString ruleKey = QStringLiteral("filterElem=");

void ApplyLines(const QStringList& lines, TviewerExportScheme& scheme) {
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0)
            scheme.ReadSetting(line.left(equals).trimmed(), line.mid(equals + 1));
    }
}

// The values of the lines with the key, without it.
QStringList ValuesOf(const QStringList& lines, const QString& key) {
    QStringList values;
    for (const QString& line : lines)
        if (line.startsWith(key))
            values << line.mid(key.size());
    return values;
}

QString ValueOf(const QStringList& lines, const QString& key) {
    const QStringList values = ValuesOf(lines, key + u'=');
    return values.isEmpty() ? QString() : values.first();
}

QString Flag(const QCheckBox* box) {
    return box->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

QStringList NonEmptyLines(const QPlainTextEdit* edit) {
    QStringList lines;
    for (const QString& line : edit->toPlainText().split(u'\n'))
        if (!line.trimmed().isEmpty())
            lines << line;
    return lines;
}

// The scheme file skips a column text it cannot read; typed by the planner, it is refused.
void CheckColumnsRead(const QStringList& lines, const TviewerExportScheme& trial) {
    const QStringList texts = ValuesOf(lines, columnKey);
    if (trial.FileExport.Count() == texts.size())
        return;
    TviewerExportScheme single;
    for (const QString& text : texts) {
        const int before = single.FileExport.Count();
        single.ReadSetting(QStringLiteral("fileCol"), text);
        if (single.FileExport.Count() == before)
            throw EConvertError(
                Translate(QStringLiteral("Die Spalte \"%1\" kann nicht gelesen werden."))
                    .arg(text));
    }
}

} // namespace

void ApplySchemeLines(const QStringList& lines, TviewerExportScheme& scheme) {
    TviewerExportScheme trial;
    trial.templateType = scheme.templateType;
    ApplyLines(lines, trial);
    CheckColumnsRead(lines, trial);
    scheme.Filter.ClearAll();
    scheme.FileExport.Clear();
    ApplyLines(lines, scheme);
}

Tviewer_ExportScheme::Tviewer_ExportScheme(TviewerExportScheme& scheme, QWidget* parent)
    : QDialog(parent), scheme_(scheme) {
    setObjectName(QStringLiteral("Tviewer_ExportScheme"));
    setWindowTitle(Translate(QStringLiteral("Export-Schema bearbeiten")) + QStringLiteral(" - ") +
                   ExportTemplateTypeName(scheme.templateType));
    const bool operations = scheme.templateType == TviewerExportTemplateType::vttWP;
    auto* form = new QFormLayout;
    fileName = new QLineEdit;
    form->addRow(Translate(QStringLiteral("Dateiname (%ts für Zeitstempel):")), fileName);
    fileExtension = new QLineEdit;
    form->addRow(Translate(QStringLiteral("Erweiterung:")), fileExtension);
    columnSeparator = new QLineEdit;
    form->addRow(Translate(QStringLiteral("Trennzeichen:")), columnSeparator);
    useSeqNo = new QCheckBox(
        Translate(QStringLiteral("Fortlaufende Nr. zwischen Dateiname und Erweiterung benutzen")));
    form->addRow(useSeqNo);
    fileHeadline = new QLineEdit;
    fileHeadline->setToolTip(
        Translate(QStringLiteral("%ts für Zeitstempel, %mt für minimale AG-Startzeit")));
    form->addRow(Translate(QStringLiteral("Kopfzeile:")), fileHeadline);
    sortExport = new QComboBox;
    const QStringList sorts = operations
                                  ? QStringList{Translate(QStringLiteral("Arbeitsgang-ID")),
                                                Translate(QStringLiteral("Ressourcen")),
                                                Translate(QStringLiteral("Aufträge"))}
                                  : QStringList{Translate(QStringLiteral("Auftrag-ID")),
                                                Translate(QStringLiteral("Einlese-Reihenfolge")),
                                                Translate(QStringLiteral("Auftrag-Ist-Ende"))};
    sortExport->addItems(sorts);
    form->addRow(Translate(QStringLiteral("Sortierung:")), sortExport);
    const char* filterCaption[] = {
        TranslateLater("Nur Arbeitsgänge exportieren, die den Filter erfüllen"),
        TranslateLater("Nur Aufträge exportieren, die den Filter erfüllen"),
        TranslateLater("Nur Kundenaufträge exportieren, die den Filter erfüllen"),
    };
    useFilter = new QCheckBox(
        Translate(QString::fromUtf8(filterCaption[static_cast<int>(scheme.templateType)])));
    form->addRow(useFilter);
    filterAddActiveResGrp = new QCheckBox(Translate(
        QStringLiteral("aktive Ressourcengruppe aus Maschinenbelegung zum Filter hinzufügen")));
    filterAddActiveResGrp->setVisible(operations);
    form->addRow(filterAddActiveResGrp);
    ruleLink = new QComboBox;
    ruleLink->addItems({Translate(QStringLiteral("mindestens eine Regel muss zutreffen")),
                        Translate(QStringLiteral("alle Regeln müssen zutreffen"))});
    form->addRow(Translate(QStringLiteral("Verknüpfung der Regeln")), ruleLink);
    rules = new QPlainTextEdit;
    form->addRow(Translate(QStringLiteral("Filterregeln:")), rules);
    columns = new QPlainTextEdit;
    form->addRow(Translate(QStringLiteral("Spalten:")), columns);
    runProgram =
        new QCheckBox(Translate(QStringLiteral("nach dem Export ein externes Programm aufrufen")));
    form->addRow(runProgram);
    programCall = new QLineEdit;
    auto* choose = new QPushButton(QStringLiteral("..."));
    connect(choose, &QPushButton::clicked, this, [this] { ChooseProgram(); });
    auto* programRow = new QHBoxLayout;
    programRow->addWidget(programCall);
    programRow->addWidget(choose);
    form->addRow(Translate(QStringLiteral("Programm:")), programRow);
    programParam = new QLineEdit;
    form->addRow(Translate(QStringLiteral("Parameter:")), programParam);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(OkCancelButtons(*this));
    FillFields();
}

void Tviewer_ExportScheme::FillFields() {
    const QStringList lines = scheme_.SettingsLines();
    fileName->setText(scheme_.FileExport.filename);
    fileExtension->setText(scheme_.FileExport.fileExtension);
    columnSeparator->setText(scheme_.FileExport.columnSeparator);
    fileHeadline->setText(scheme_.FileHeadline);
    useSeqNo->setChecked(scheme_.useSeqNo);
    sortExport->setCurrentIndex(scheme_.sortExport);
    useFilter->setChecked(scheme_.useFilter);
    filterAddActiveResGrp->setChecked(scheme_.FilterAddActiveResGrp);
    ruleLink->setCurrentIndex(scheme_.Filter.matchAll ? 1 : 0);
    runProgram->setChecked(scheme_.runProgram);
    programCall->setText(scheme_.programCall);
    programParam->setText(scheme_.programParam);
    rules->setPlainText(ValuesOf(lines, ruleKey).join(u'\n'));
    columns->setPlainText(ValuesOf(lines, columnKey).join(u'\n'));
}

QStringList Tviewer_ExportScheme::Lines() const {
    // The filter's flags stay as they were except the rule link.
    TviewerFilter flags;
    flags.StringToParams(ValueOf(scheme_.SettingsLines(), QStringLiteral("filterParams")));
    flags.matchAll = ruleLink->currentIndex() == 1;
    QStringList lines{
        QStringLiteral("templateType=%1").arg(static_cast<int>(scheme_.templateType)),
        QStringLiteral("useFilter=") + Flag(useFilter),
        QStringLiteral("filterParams=") + flags.ParamsToString(),
        QStringLiteral("filterAddActiveResGrp=") + Flag(filterAddActiveResGrp),
        QStringLiteral("fileName=") + fileName->text(),
        QStringLiteral("fileExtension=") + fileExtension->text(),
        QStringLiteral("fileHeadline=") + fileHeadline->text(),
        QStringLiteral("columnSeperator=") + columnSeparator->text(),
        QStringLiteral("sortAGs=%1").arg(sortExport->currentIndex()),
        QStringLiteral("useSeqNo=") + Flag(useSeqNo),
        QStringLiteral("runProgram=") + Flag(runProgram),
        QStringLiteral("programCall=") + programCall->text(),
        QStringLiteral("programParam=") + programParam->text(),
    };
    for (const QString& rule : NonEmptyLines(rules))
        lines << ruleKey + rule;
    for (const QString& column : NonEmptyLines(columns))
        lines << columnKey + column;
    return lines;
}

void Tviewer_ExportScheme::accept() {
    try {
        ApplySchemeLines(Lines(), scheme_);
    } catch (const EConvertError& error) {
        // The window stays open with the planner's lines; the scheme is unchanged.
        ShowErrorMessage(
            Translate(QStringLiteral("Die Angaben des Export-Schemas können nicht übernommen "
                                     "werden.")) +
            QStringLiteral("\n\r\n\r") + Translate(QStringLiteral("Fehlermeldung:")) +
            QStringLiteral("\n\r") + error.Message());
        return;
    }
    QDialog::accept();
}

void Tviewer_ExportScheme::ChooseProgram() {
    const QString file = QFileDialog::getOpenFileName(
        this, Translate(QStringLiteral("Programm auswählen")), programCall->text(),
        Translate(QStringLiteral("Alle Dateien")) + QStringLiteral(" (*)"));
    if (!file.isEmpty())
        programCall->setText(file);
}

void BindExportSchemeWindow(QWidget* parent) {
    ExportSchemeEditor = [parent](TviewerExportScheme& scheme) {
        Tviewer_ExportScheme window(scheme, parent);
        return window.exec() == QDialog::Accepted;
    };
}
