/*
 * Lays out the profile editor over a working copy and writes that copy back only when OK passes
 * the name check. Text fields, check boxes and spin boxes change the working copy as the user
 * edits, while fonts and colours go through replaceable chooser functions that may return none.
 * Handlers for colours, fonts and extra widths keep pointers into the working copy, which work
 * because it is a member of the dialog and is not replaced while the dialog is open. The column
 * rows refer to the same copy, so a single ApplyTo carries over the edits of both.
 */
#include "widgets/print/printProfileDialog.h"

#include "foundation/dialogService.h"
#include "foundation/text/translate.h"
#include "foundation/widgets/dialogButtons.h"
#include "views/paintStyle.h"
#include "views/print/printLayout.h"
#include "widgets/print/printColumnRows.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

std::optional<TFontSpec> AskFont(const TFontSpec& start) {
    return DialogService().ChooseFont(start);
}

std::optional<TColor> AskColor(TColor start) {
    const QColor color = QColorDialog::getColor(ToQColor(start));
    // Cancelling the colour dialog yields an invalid colour, which is passed on as none.
    if (!color.isValid())
        return std::nullopt;
    // Red goes into the low byte, green into the second and blue into the third: red 255, green
    // 128, blue 0 gives 255 + 32768 = 33023. Alpha is not kept.
    return static_cast<TColor>(color.red() | color.green() << 8 | color.blue() << 16);
}

void ShowColor(QPushButton& button, TColor color) {
    button.setStyleSheet(QStringLiteral("background-color: %1").arg(ToQColor(color).name()));
}

QString FontLabel(const TFontSpec& font) {
    return FontCaption(&font);
}

} // namespace

// `profile` is kept by reference as the target for OK, so it has to outlive the dialog.
Tviewer_printMBLedit::Tviewer_printMBLedit(TviewerPrintMBL& profile, QWidget* parent)
    : QDialog(parent), dataMBL(profile), working_(profile), fontChooser_(AskFont),
      colorChooser_(AskColor) {
    setWindowTitle(Translate(QStringLiteral("Druckprofil bearbeiten")));
    auto* layout = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(Translate(QStringLiteral("Profil-Name:"))));
    auto* name = new QLineEdit(working_.profileName);
    name->setObjectName(QStringLiteral("EditProfileName"));
    connect(name, &QLineEdit::textChanged, this,
            [this](const QString& text) { working_.profileName = text; });
    nameRow->addWidget(name);
    layout->addLayout(nameRow);
    layout->addWidget(CreateGeneral());
    auto* looks = new QHBoxLayout;
    looks->addWidget(CreateColors());
    looks->addWidget(CreateFonts());
    layout->addLayout(looks);

    auto* columns = new QGroupBox(Translate(QStringLiteral("Tabellenspalten")));
    auto* columnsLayout = new QVBoxLayout(columns);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    // The lambda reads fontChooser_ at the time of the click, so a chooser set later through
    // SetChoosers reaches the column rows too. Passing fontChooser_ itself would give the rows a
    // copy of AskFont for good.
    auto* rows = new Tviewer_konfig_PrintMBL(
        working_, [this](const TFontSpec& font) { return fontChooser_(font); });
    rows->setObjectName(QStringLiteral("PanelColumns"));
    scroll->setWidget(rows);
    columnsLayout->addWidget(scroll);
    // The stretch of 1 gives spare height to the columns, the part that scrolls.
    layout->addWidget(columns, 1);
    layout->addWidget(CreateExtraColumns());

    QDialogButtonBox* buttons = OkCancelButtons(*this);
    layout->addWidget(buttons);
    resize(900, 700);
}

// Takes effect from the next click, since the choosers are looked up when used. Both have to be
// callable: an empty std::function throws when it is called.
void Tviewer_printMBLedit::SetChoosers(TFontChooser fontChooser, TColorChooser colorChooser) {
    fontChooser_ = std::move(fontChooser);
    colorChooser_ = std::move(colorChooser);
}

QWidget* Tviewer_printMBLedit::CreateGeneral() {
    auto* group = new QGroupBox(Translate(QStringLiteral("Allgemeine Einstellungen")));
    auto* grid = new QGridLayout(group);
    grid->addWidget(new QLabel(Translate(QStringLiteral("Seiten-Überschrift"))), 0, 0);
    auto* headline = new QLineEdit(working_.headlineFormat);
    headline->setObjectName(QStringLiteral("EditHeadline"));
    connect(headline, &QLineEdit::textChanged, this,
            [this](const QString& text) { working_.headlineFormat = text; });
    grid->addWidget(headline, 0, 1, 1, 2);
    // arg replaces only a percent sign followed by a number, so %d, %rname and the like stay
    // visible as the placeholders to type. The first call fills %1 to %9 with its nine texts; the
    // second fills the lowest numbers left, %10 and %11.
    const QString legend =
        QStringLiteral("%d %1, %t %2, %dt %3\n%4 %rname %5, %rno %6, %rid %7\n%8 %anr %9, %aname "
                       "%10, %asname %11")
            .arg(Translate(QStringLiteral("aktuelles Datum")),
                 Translate(QStringLiteral("aktuelle Uhrzeit")),
                 Translate(QStringLiteral("Datum und Uhrzeit")),
                 Translate(QStringLiteral("Zusätzlich für Ressourcen:")),
                 Translate(QStringLiteral("Ressourcenname")),
                 Translate(QStringLiteral("Ressourcenr.")),
                 Translate(QStringLiteral("Ressourcen-ID")),
                 Translate(QStringLiteral("Zusätzlich für Aufträge:")),
                 Translate(QStringLiteral("Auftragsnr.")))
            .arg(Translate(QStringLiteral("Auftragsbeschreibung")),
                 Translate(QStringLiteral("Auftrag-Kurzbeschreibung")));
    grid->addWidget(new QLabel(legend), 1, 1, 1, 2);
    auto* repeat =
        new QCheckBox(Translate(QStringLiteral("Tabellen-Kopf bei neuer Seite wiederholen")));
    repeat->setObjectName(QStringLiteral("CheckRepeatTableHead"));
    repeat->setChecked(working_.repeatTableHead);
    connect(repeat, &QCheckBox::toggled, this, [this](bool on) { working_.repeatTableHead = on; });
    grid->addWidget(repeat, 2, 0, 1, 2);
    auto* orientation = new QGroupBox(Translate(QStringLiteral("Ausrichtung")));
    auto* orientationLayout = new QHBoxLayout(orientation);
    auto* portrait = new QRadioButton(Translate(QStringLiteral("Hochformat")));
    portrait->setObjectName(QStringLiteral("RadioPortrait"));
    auto* landscape = new QRadioButton(Translate(QStringLiteral("Querformat")));
    landscape->setObjectName(QStringLiteral("RadioLandscape"));
    (working_.orientation == TPrinterOrientation::poPortrait ? portrait : landscape)
        ->setChecked(true);
    // One connection covers both buttons: radio buttons under the same parent exclude each other,
    // so choosing landscape switches portrait off and arrives here with `on` false. The initial
    // state is set before connecting and writes nothing back.
    connect(portrait, &QRadioButton::toggled, this, [this](bool on) {
        working_.orientation =
            on ? TPrinterOrientation::poPortrait : TPrinterOrientation::poLandscape;
    });
    orientationLayout->addWidget(portrait);
    orientationLayout->addWidget(landscape);
    grid->addWidget(orientation, 2, 2);
    return group;
}

QWidget* Tviewer_printMBLedit::CreateColors() {
    auto* group = new QGroupBox(Translate(QStringLiteral("Hintergrundfarben")));
    auto* grid = new QGridLayout(group);
    // Each entry ties a caption and an object name to the member of the working copy its button
    // edits. The captions contain umlauts and are therefore read as UTF-8 when the label is made.
    const struct {
        const char* caption;
        const char* name;
        TColor* color;
    } colors[] = {
        {TranslateLater("Gerade Tabellenzeilen:"), "ColorLinesEven", &working_.ColorLineEven},
        {TranslateLater("Ungerade Tabellenzeilen:"), "ColorLinesUneven", &working_.ColorLineUneven},
        {TranslateLater("Spaltenüberschriften:"), "ColorColumnHead", &working_.ColorColumnHead}};
    for (int c = 0; c < 3; ++c) {
        grid->addWidget(new QLabel(Translate(QString::fromUtf8(colors[c].caption))), c, 0);
        auto* button = new QPushButton;
        button->setObjectName(QString::fromLatin1(colors[c].name));
        ShowColor(*button, *colors[c].color);
        // The handler needs its own copy of the pointer, since the array and the loop counter are
        // gone by the time of a click.
        TColor* color = colors[c].color;
        connect(button, &QPushButton::clicked, this,
                [this, color, button] { ChooseColor(*color, *button); });
        grid->addWidget(button, c, 1);
    }
    return group;
}

QWidget* Tviewer_printMBLedit::CreateFonts() {
    auto* group = new QGroupBox(Translate(QStringLiteral("Schriftarten")));
    auto* grid = new QGridLayout(group);
    const struct {
        const char* caption;
        const char* name;
        TFontSpec* font;
    } fonts[] = {
        {TranslateLater("Überschrift:"), "ButtonHeadline", &working_.FontHeadline},
        {TranslateLater("Spalten-Überschrift:"), "ButtonColumnHead", &working_.FontColumnHead},
        {TranslateLater("Tabellentext:"), "ButtonLines", &working_.FontLines}};
    for (int f = 0; f < 3; ++f) {
        grid->addWidget(new QLabel(Translate(QString::fromUtf8(fonts[f].caption))), f, 0);
        // Kept for the handler, which renews this text after a font has been chosen.
        auto* label = new QLabel(FontLabel(*fonts[f].font));
        grid->addWidget(label, f, 1);
        auto* button = new QPushButton(Translate(QStringLiteral("Auswählen...")));
        button->setObjectName(QString::fromLatin1(fonts[f].name));
        TFontSpec* font = fonts[f].font;
        connect(button, &QPushButton::clicked, this,
                [this, font, label] { ChooseFont(*font, *label); });
        grid->addWidget(button, f, 2);
    }
    return group;
}

QWidget* Tviewer_printMBLedit::CreateExtraColumns() {
    auto* group = new QGroupBox(
        Translate(QStringLiteral("Zusätzliche Spalten (Breite in mm, 0 = Spalte ausblenden)")));
    auto* row = new QHBoxLayout(group);
    const struct {
        const char* caption;
        const char* name;
        int* width;
    } spins[] = {
        {TranslateLater("laufende Nr. (erste Spalte):"), "SpinColPos", &working_.printColumnPos},
        {TranslateLater("Bemerkung (vorletzte Spalte):"), "SpinColComment",
         &working_.printColumnComment},
        {TranslateLater("erledigt (letzte Spalte):"), "SpinColDone", &working_.printColumnDone}};
    for (const auto& s : spins) {
        row->addWidget(new QLabel(Translate(QString::fromUtf8(s.caption))));
        auto* spin = new QSpinBox;
        spin->setObjectName(QString::fromLatin1(s.name));
        // Here 0 is allowed because it hides the column. The range is set first, as the default
        // upper limit of 99 would cut larger widths.
        spin->setRange(0, 200);
        spin->setValue(*s.width);
        int* width = s.width;
        connect(spin, &QSpinBox::valueChanged, this, [width](int value) { *width = value; });
        row->addWidget(spin);
    }
    return group;
}

// `font` refers into the working copy, so the profile itself stays untouched until OK. A cancelled
// chooser leaves both font and label as they were.
void Tviewer_printMBLedit::ChooseFont(TFontSpec& font, QLabel& label) {
    if (const std::optional<TFontSpec> chosen = fontChooser_(font)) {
        font = *chosen;
        label.setText(FontLabel(font));
    }
}

void Tviewer_printMBLedit::ChooseColor(TColor& color, QPushButton& button) {
    if (const std::optional<TColor> chosen = colorChooser_(color)) {
        color = *chosen;
        ShowColor(button, color);
    }
}

// Returning early skips QDialog::accept, so the dialog stays open with the edits intact. ApplyTo
// comes before it, so the profile is already up to date when the dialog reports acceptance.
void Tviewer_printMBLedit::accept() {
    if (const std::optional<QString> error = working_.NameError(dataMBL)) {
        ShowErrorMessage(*error);
        return;
    }
    working_.ApplyTo(dataMBL);
    QDialog::accept();
}

// exec blocks until the dialog closes. After Cancel the working copy is destroyed with the dialog
// and the profile keeps its old values.
bool EditPrintProfile(TviewerPrintMBL& profile, QWidget* parent) {
    Tviewer_printMBLedit dialog(profile, parent);
    return dialog.exec() == QDialog::Accepted;
}
