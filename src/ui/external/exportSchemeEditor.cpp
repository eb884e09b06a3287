/*
 * Builds the modal window for one export scheme and writes the input back into that scheme when it
 * is accepted. The constructor creates the fields, the column lines and the filter rule lines,
 * then fills the fields; from there on the widgets hold the edited state until accept runs
 * TakeOver. The scheme's template type decides which column editor, sort captions, filter caption
 * and rule kinds are offered. The scheme is held by reference and has to outlive the window.
 * BindExportSchemeWindow installs a function that opens a new window for each scheme it is called
 * with.
 */
#include "ui/external/exportSchemeEditor.h"

#include "data/data.h"
#include "exchange/export/exportScheme.h"
#include "foundation/clock.h"
#include "foundation/text/translate.h"
#include "foundation/widgets/dialogButtons.h"
#include "ui/filter/filterFormLine.h"
#include "widgets/propertyLines/exportLines.h"
#include "widgets/propertyLines/propertyModels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Lines a panel shows before it scrolls.
constexpr int visibleLines = 5;
// The filter rule lines' columns, from the top of their panel.
constexpr TFilterFormLineColumns ruleColumns{.propertyWidth = 200,
                                             .modeLeft = 215,
                                             .modeWidth = 105,
                                             .inputLeft = 325,
                                             .inputWidth = 140,
                                             .checkLeft = 475,
                                             .checkWidth = 150,
                                             .checkGap = 5};

// A host for a list of property lines, its lines from the top, scrolling when they outgrow
// `visibleLines`; the list puts its panel into the host's layout.
QWidget* NewLineHost(QScrollArea*& scroll, int lineSpacing, int panelWidth) {
    auto* host = new QWidget;
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignTop);
    scroll = new QScrollArea;
    // The host already has its layout here; Qt requires this order, as a layout added after
    // setWidget would leave the host invisible.
    scroll->setWidget(host);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // There is no horizontal scroll bar, so the minimum width includes the vertical one; otherwise
    // it would cover the right end of the lines. With a line spacing of 30 the minimum height is 5
    // * 30 + 8 = 158.
    scroll->setMinimumSize(panelWidth + scroll->verticalScrollBar()->sizeHint().width() + 4,
                           visibleLines * lineSpacing + 8);
    return host;
}

// Asks the scheme's filter and not the form made from it, because the form has a line even when
// there are no rules. One rule in one of the three groups is enough.
bool HasRules(const TviewerFilter& filter) {
    return !filter.filterElemsOrder.IsEmpty() || !filter.filterElemsResource.IsEmpty() ||
           !filter.filterElemsAG.IsEmpty();
}

} // namespace

Tviewer_ExportScheme::Tviewer_ExportScheme(TviewerExportScheme& scheme,
                                           TviewerConfigProperties& properties, TDateTime today,
                                           QWidget* parent)
    : QDialog(parent), scheme_(scheme),
      lineSpacing_(QFontMetrics(font()).boundingRect(QStringLiteral("AA")).height() + 16),
      filterForm_(FilterToForm(scheme.Filter, false, FilterPropertyChoices(viewerData), today)),
      models_(std::make_unique<TviewerPropertyModels>(properties)) {
    setObjectName(QStringLiteral("Tviewer_ExportScheme"));
    setWindowTitle(Translate(QStringLiteral("Export-Schema bearbeiten")) + QStringLiteral(" - ") +
                   ExportTemplateTypeName(scheme.templateType));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(NewFieldsPart());
    layout->addWidget(NewColumnPart());
    layout->addWidget(NewFilterPart(today));
    layout->addWidget(OkCancelButtons(*this));
    // Comes last, since it writes into widgets that the three parts have just created.
    FillFields();
}

// Defined here because the header only forward-declares the types behind the unique_ptr members,
// and deleting them needs the full types.
Tviewer_ExportScheme::~Tviewer_ExportScheme() = default;

// Creates the widgets without values; FillFields sets them later. The layouts give the widgets
// their parent once the part is placed in the window.
QWidget* Tviewer_ExportScheme::NewFieldsPart() {
    const bool operations = scheme_.templateType == TviewerExportTemplateType::vttWP;
    auto* part = new QWidget;
    auto* columns = new QHBoxLayout(part);
    columns->setContentsMargins(0, 0, 0, 0);
    auto* file = new QFormLayout;
    fileName = new QLineEdit;
    file->addRow(Translate(QStringLiteral("Dateiname (%ts für Zeitstempel):")), fileName);
    fileExtension = new QLineEdit;
    file->addRow(Translate(QStringLiteral("Erweiterung:")), fileExtension);
    columnSeparator = new QLineEdit;
    file->addRow(Translate(QStringLiteral("Trennzeichen:")), columnSeparator);
    fileHeadline = new QLineEdit;
    fileHeadline->setToolTip(
        Translate(QStringLiteral("%ts für Zeitstempel, %mt für minimale AG-Startzeit")));
    file->addRow(Translate(QStringLiteral("Kopfzeile:")), fileHeadline);
    useSeqNo = new QCheckBox(
        Translate(QStringLiteral("Fortlaufende Nr. zwischen Dateiname und Erweiterung benutzen")));
    file->addRow(useSeqNo);
    columns->addLayout(file, 1);

    auto* run = new QFormLayout;
    sortExport = new QComboBox;
    // The scheme stores the position in this list, so the captions must keep their sequence. The
    // same number means different things by type: 1 is "Ressourcen" for an operation scheme and
    // "Einlese-Reihenfolge" for the others.
    const QStringList sorts = operations
                                  ? QStringList{Translate(QStringLiteral("Arbeitsgang-ID")),
                                                Translate(QStringLiteral("Ressourcen")),
                                                Translate(QStringLiteral("Aufträge"))}
                                  : QStringList{Translate(QStringLiteral("Auftrag-ID")),
                                                Translate(QStringLiteral("Einlese-Reihenfolge")),
                                                Translate(QStringLiteral("Auftrag-Ist-Ende"))};
    sortExport->addItems(sorts);
    run->addRow(Translate(QStringLiteral("Sortierung:")), sortExport);
    runProgram =
        new QCheckBox(Translate(QStringLiteral("nach dem Export ein externes Programm aufrufen")));
    run->addRow(runProgram);
    programCall = new QLineEdit;
    auto* choose = new QPushButton(QStringLiteral("..."));
    choose->setFixedWidth(30);
    connect(choose, &QPushButton::clicked, this, [this] { ChooseProgram(); });
    auto* programRow = new QHBoxLayout;
    programRow->addWidget(programCall);
    programRow->addWidget(choose);
    run->addRow(Translate(QStringLiteral("Programm:")), programRow);
    programParam = new QLineEdit;
    run->addRow(Translate(QStringLiteral("Parameter:")), programParam);
    columns->addLayout(run, 1);
    return part;
}

// The operation column editor for an operation scheme, else the order column editor; with
// head lines, one line per column, one empty line for none.
QWidget* Tviewer_ExportScheme::NewColumnPart() {
    auto* part = new QWidget;
    auto* layout = new QVBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(Translate(QStringLiteral("Spalten:"))));
    QScrollArea* scroll = nullptr;
    PanelExportCols = NewLineHost(scroll, lineSpacing_, TviewerPropertyLineList::defaultPanelWidth);
    PanelExportCols->setObjectName(QStringLiteral("PanelExportCols"));
    if (scheme_.templateType == TviewerExportTemplateType::vttWP)
        exportCols_ =
            std::make_unique<Tviewer_konfig_ExportAG>(PanelExportCols, lineSpacing_, *models_);
    else
        exportCols_ =
            std::make_unique<Tviewer_konfig_ExportOrder>(PanelExportCols, lineSpacing_, *models_);
    // Switched on before AddLines, so that it already holds when the lines are made.
    exportCols_->useHeadline = true;
    std::vector<const TviewerExportColGeneric*> columns;
    for (int index = 0; index < scheme_.FileExport.Count(); ++index)
        columns.push_back(&scheme_.FileExport.Items(index));
    exportCols_->AddLines(columns);
    // Remembers that the line now shown stands for no column; UntouchedPlaceholder needs this
    // later, when the line count alone no longer tells.
    noColumnsFilled_ = columns.empty();
    layout->addWidget(scroll);
    return part;
}

// The filter switches and the rule lines: the order rules and, for an operation scheme, the
// resource and operation rules; one empty line for none.
QWidget* Tviewer_ExportScheme::NewFilterPart(TDateTime today) {
    // Indexed by the numeric value of the template type, so the sequence must follow the enum; a
    // type beyond the third needs its own entry, or the index runs past the end. The texts are
    // only marked here and translated when the check box is made.
    const char* filterCaption[] = {
        TranslateLater("Nur Arbeitsgänge exportieren, die den Filter erfüllen"),
        TranslateLater("Nur Aufträge exportieren, die den Filter erfüllen"),
        TranslateLater("Nur Kundenaufträge exportieren, die den Filter erfüllen"),
    };
    auto* part = new QWidget;
    auto* layout = new QVBoxLayout(part);
    layout->setContentsMargins(0, 0, 0, 0);
    useFilter = new QCheckBox(
        Translate(QString::fromUtf8(filterCaption[static_cast<int>(scheme_.templateType)])));
    layout->addWidget(useFilter);
    filterAddActiveResGrp = new QCheckBox(Translate(
        QStringLiteral("aktive Ressourcengruppe aus Maschinenbelegung zum Filter hinzufügen")));
    // Hidden, not left out: FillFields and TakeOver still use the box, so a scheme of orders gets
    // its stored value back unchanged.
    filterAddActiveResGrp->setVisible(scheme_.templateType == TviewerExportTemplateType::vttWP);
    layout->addWidget(filterAddActiveResGrp);
    auto* link = new QHBoxLayout;
    link->addWidget(new QLabel(Translate(QStringLiteral("Verknüpfung der Regeln"))));
    ruleLink = new QComboBox;
    // Position 0 stands for matchAll false and 1 for true; FillFields and TakeOver both count on
    // this.
    ruleLink->addItems({Translate(QStringLiteral("mindestens eine Regel muss zutreffen")),
                        Translate(QStringLiteral("alle Regeln müssen zutreffen"))});
    link->addWidget(ruleLink);
    link->addStretch();
    layout->addLayout(link);
    layout->addWidget(new QLabel(Translate(QStringLiteral("Filterregeln:"))));
    QScrollArea* scroll = nullptr;
    PanelFilter = NewLineHost(scroll, lineSpacing_, TFilterFormLineList::panelWidth);
    PanelFilter->setObjectName(QStringLiteral("PanelFilter"));
    filterLines_ = std::make_unique<TFilterFormLineList>(PanelFilter, lineSpacing_, *models_,
                                                         filterForm_.choices, today, ruleColumns);
    // The scheme file keeps only the order rules of a scheme of orders.
    if (scheme_.templateType != TviewerExportTemplateType::vttWP)
        filterLines_->offeredKind = TviewerPropType::ptOrder;
    // Without rules the form holds an empty line on the first property, hidden or not; the
    // list's own empty line shows the first offered one.
    std::vector<const TFilterFormLineValues*> rules;
    // The pointers lead into filterForm_, a member, and not into a temporary that would be gone
    // after this method.
    if (HasRules(scheme_.Filter))
        for (const TFilterFormLineValues& rule : filterForm_.lines)
            rules.push_back(&rule);
    filterLines_->AddLines(rules);
    layout->addWidget(scroll);
    return part;
}

// The counterpart of TakeOver for the plain fields: a field added here has to be read back there,
// or its edits are lost. Columns and rules are not touched, as their parts have already filled
// them.
void Tviewer_ExportScheme::FillFields() {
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
}

// Works on a copy of the form as it was filled and replaces just the rule link and the lines, so
// the form's other options go into ApplyFilterForm with the values they had when the window
// opened.
void Tviewer_ExportScheme::TakeOver() {
    TFilterForm form = filterForm_;
    form.matchAll = ruleLink->currentIndex() == 1;
    form.lines = filterLines_->Values();
    // The window offers no "edit before execute"; the flag stays as the scheme file has it.
    const bool editBeforeExecute = scheme_.Filter.TemplateEditBeforeExecute;
    ApplyFilterForm(form, TFilterWindowResult::ok, scheme_.Filter);
    // Has to follow ApplyFilterForm, which is given the whole filter to write to and could change
    // the flag.
    scheme_.Filter.TemplateEditBeforeExecute = editBeforeExecute;
    // The new columns are complete before the scheme's old ones are cleared below.
    std::vector<std::unique_ptr<TviewerExportColFile>> columns =
        exportCols_->CreateExportCols(false);
    if (UntouchedPlaceholder())
        columns.clear();
    // The columns are replaced as a whole, so removed lines disappear and the sequence of the
    // lines becomes that of the columns. Without the clearing, a scheme of three columns would
    // have six after an OK with no edits.
    scheme_.FileExport.Clear();
    // Ownership passes to the scheme; the local vector is left with empty pointers and is not used
    // again.
    for (std::unique_ptr<TviewerExportColFile>& column : columns)
        scheme_.FileExport.Add(std::move(column));
    scheme_.FileExport.filename = fileName->text();
    scheme_.FileExport.fileExtension = fileExtension->text();
    scheme_.FileExport.columnSeparator = columnSeparator->text();
    scheme_.FileHeadline = fileHeadline->text();
    scheme_.useSeqNo = useSeqNo->isChecked();
    scheme_.sortExport = sortExport->currentIndex();
    scheme_.useFilter = useFilter->isChecked();
    scheme_.FilterAddActiveResGrp = filterAddActiveResGrp->isChecked();
    scheme_.runProgram = runProgram->isChecked();
    scheme_.programCall = programCall->text();
    scheme_.programParam = programParam->text();
}

// The one empty line a scheme without columns is shown with adds no column while the planner
// has neither chosen a property nor typed a headline in it.
bool Tviewer_ExportScheme::UntouchedPlaceholder() const {
    // A scheme that was opened with columns and cut down to one line does not count as untouched,
    // whatever that line holds.
    if (!noColumnsFilled_ || exportCols_->Count() != 1)
        return false;
    // The cast is unchecked: both column editors have to make lines of this type. If the planner
    // types the headline "Nr" and leaves the first property selected, the result is false and the
    // column is kept.
    const auto& line = static_cast<const Tviewer_konfig_ExportLine&>(exportCols_->Line(0));
    return line.ComboProperty->currentIndex() == 0 && line.editHeadline->text().isEmpty();
}

// The scheme is written before the base class ends exec, so the caller finds the new values as
// soon as it gets the result. Cancelling goes through reject, which is not overridden, and so
// never reaches TakeOver.
void Tviewer_ExportScheme::accept() {
    TakeOver();
    QDialog::accept();
}

void Tviewer_ExportScheme::ChooseProgram() {
    const QString file = QFileDialog::getOpenFileName(
        this, Translate(QStringLiteral("Programm auswählen")), programCall->text(),
        Translate(QStringLiteral("Alle Dateien")) + QStringLiteral(" (*)"));
    // A cancelled file dialog returns an empty name, and the program entered before then stays.
    // The choice only fills the field; the scheme gets it in TakeOver.
    if (!file.isEmpty())
        programCall->setText(file);
}

// The installed function keeps the parent pointer and a reference to the properties, so both must
// live as long as it can be called. Binding again replaces the earlier function.
void BindExportSchemeWindow(QWidget* parent, TviewerConfigProperties& properties) {
    ExportSchemeEditor = [parent, &properties](TviewerExportScheme& scheme) {
        // A new window per call, so the date for new date rules is that of the opening and not of
        // the binding.
        Tviewer_ExportScheme window(scheme, properties, Now(), parent);
        return window.exec() == QDialog::Accepted;
    };
}
