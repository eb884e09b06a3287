/*
 * Edits a print profile on a working copy: the controls write each change straight into working_,
 * and only accept() carries the result over to the caller's profile, after the name has passed its
 * check. The general settings, colours, fonts and extra columns are built once by the constructor.
 * The controls of the table columns are thrown away and recreated by RebuildRows() when a row is
 * added or deleted or its type of value changes. Those rebuilds are queued, since they delete the
 * very control whose signal asked for them. Fonts and colours come from two replaceable chooser
 * functions, where an empty result means cancelled.
 */
#include "ui/print/printProfileDialog.h"

#include "foundation/dialogService.h"
#include "foundation/text/translate.h"
#include "foundation/widgets/dialogButtons.h"
#include "views/paintStyle.h"
#include "views/print/printLayout.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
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

// A QFont carries no colour, so the caller passes the one the new spec is to have.
TFontSpec SpecOfFont(const QFont& font, TColor color) {
    return {.name = font.family(),
            .size = font.pointSize(),
            .bold = font.bold(),
            .italic = font.italic(),
            .underline = font.underline(),
            .strikeout = font.strikeOut(),
            .color = color};
}

// The font dialog reports a cancel through ok, which becomes nullopt here. The colour of the start
// font is kept, as the dialog cannot change it.
std::optional<TFontSpec> AskFont(const TFontSpec& start) {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, PrintFont(start), nullptr, QString());
    return ok ? std::optional(SpecOfFont(font, start.color)) : std::nullopt;
}

std::optional<TColor> AskColor(TColor start) {
    const QColor color = QColorDialog::getColor(ToQColor(start));
    // QColorDialog answers a cancel with an invalid colour.
    if (!color.isValid())
        return std::nullopt;
    // TColor holds red in the lowest byte, then green, then blue, the reverse of the usual
    // #rrggbb. Red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023, or 0x0080FF.
    return static_cast<TColor>(color.red() | color.green() << 8 | color.blue() << 16);
}

void ShowColor(QPushButton& button, TColor color) {
    button.setStyleSheet(QStringLiteral("background-color: %1").arg(ToQColor(color).name()));
}

QString FontLabel(const TFontSpec& font) {
    return FontCaption(&font);
}

} // namespace

// The controls are filled from working_, not from the profile, and their handlers keep pointers or
// indices into it. The default choosers are the system dialogs above; SetChoosers() can exchange
// them.
Tviewer_printMBLedit::Tviewer_printMBLedit(TviewerPrintMBL& profile, QWidget* parent)
    : QDialog(parent), profile_(profile), working_(profile), fontChooser_(AskFont),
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
    rowsPanel_ = new QWidget;
    rowsPanel_->setObjectName(QStringLiteral("PanelColumns"));
    rowsLayout_ = new QGridLayout(rowsPanel_);
    // Without the alignment the grid would spread a few rows over the whole height of the scroll
    // area.
    rowsLayout_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    scroll->setWidget(rowsPanel_);
    columnsLayout->addWidget(scroll);
    // Stretch 1 gives the spare height to the table columns; the other parts have no stretch.
    layout->addWidget(columns, 1);
    layout->addWidget(CreateExtraColumns());

    QDialogButtonBox* buttons = OkCancelButtons(*this);
    layout->addWidget(buttons);
    // A direct call is fine here, as no row control exists yet that could be in the middle of a
    // signal. It needs rowsPanel_ and rowsLayout_ from above.
    RebuildRows();
    resize(900, 700);
}

// The click handlers read these members at the time of the click, so a change also takes effect
// for controls already built. Neither function may be empty: calling an empty std::function
// throws.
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
    // The first arg() call fills the nine lowest markers, %1 to %9, and the second one the
    // remaining %10 and %11. Codes such as %d or %rname stay in the text as they are, because no
    // digit follows their percent sign.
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
    // One connection serves both radios: they share a parent and exclude each other, so choosing
    // landscape switches portrait off and arrives here with on = false. Connecting after the
    // preset keeps the set-up from writing to working_.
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
    // Each entry ties a caption and an object name to the colour in working_ that its button
    // edits. The captions are translated only in the loop, which has to run over exactly as many
    // entries as the table holds.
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
        // The handler must capture this pointer and not the table, which is gone when the function
        // returns. The pointer aims into working_ and stays valid as long as the dialog.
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
    // Built like the colour table, but the current choice shows in a label next to the button, so
    // the handler gets that label to update.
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
    // These widths belong to the profile as a whole, not to a row, so RebuildRows() leaves their
    // controls alone. 0 is a valid entry and hides the column, while the rows' own widths start at
    // 2.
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
        spin->setRange(0, 200);
        spin->setValue(*s.width);
        int* width = s.width;
        // The handler needs only the address of the width inside working_; passing this as context
        // ends the connection with the dialog.
        connect(spin, &QSpinBox::valueChanged, this, [width](int value) { *width = value; });
        row->addWidget(spin);
    }
    return group;
}

// A cancelled choice leaves both the font and its label as they were. The reference points into
// working_, so the new font counts from here on but reaches the profile only through accept().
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

void Tviewer_printMBLedit::RebuildRows() {
    // takeAt() only removes the item from the layout, so the widget and the item must both be
    // deleted here. The widget goes first because it is reached through the item. The loop ends
    // when the empty layout returns nullptr.
    while (QLayoutItem* item = rowsLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The texts stand for grid columns 0 to 7. The empty ones lie above vertical alignment, word
    // wrap and own font; the two buttons in columns 8 and 9 have no heading.
    const QStringList heads{Translate(QStringLiteral("Eigenschaft")),
                            Translate(QStringLiteral("Breite (mm)")),
                            Translate(QStringLiteral("Ausrichtung")),
                            QString(),
                            QString(),
                            QString(),
                            Translate(QStringLiteral("Überschrift")),
                            Translate(QStringLiteral("Zeitformat"))};
    for (int h = 0; h < heads.size(); ++h)
        rowsLayout_->addWidget(new QLabel(heads[h]), 0, h);
    for (int r = 0; r < working_.Rows().size(); ++r)
        AddRowControls(r);
}

void Tviewer_printMBLedit::AddRowControls(int index) {
    // This reference serves only to preset the controls. The handlers look the row up again by its
    // index, since adding or deleting rows may leave an old reference pointing at the wrong place.
    TviewerPrintColumnRow& row = working_.Row(index);
    const int line = index + 1;
    const auto named = [index](QWidget* widget, const char* name) {
        widget->setObjectName(QStringLiteral("%1%2").arg(QString::fromLatin1(name)).arg(index));
        return widget;
    };
    auto* property = new QComboBox;
    for (const TviewerPrintPropertyChoice& choice : working_.Choices())
        property->addItem(choice.caption);
    property->setCurrentIndex(row.choice);
    // The width follows from 18 characters instead of the longest caption, so one long property
    // name cannot push the other columns aside.
    property->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    property->setMinimumContentsLength(18);
    // Connected only after the items and the preset are in: the first addItem() already moves the
    // current index to 0, and a handler connected by then would overwrite the row's property with
    // choice 0.
    connect(property, &QComboBox::currentIndexChanged, this, [this, index](int choice) {
        const TviewerExportLineType before = working_.Row(index).lineType;
        working_.SetRowProperty(index, choice);
        // The last control of the row depends on the line type, so a new type needs new controls.
        // The call is queued because the rebuild deletes this combo box, which is still sending
        // its signal.
        if (working_.Row(index).lineType != before)
            QMetaObject::invokeMethod(this, &Tviewer_printMBLedit::RebuildRows,
                                      Qt::QueuedConnection);
    });
    rowsLayout_->addWidget(named(property, "ComboProperty"), line, 0);

    auto* width = new QSpinBox;
    width->setRange(2, 200);
    width->setValue(row.spinWidth);
    connect(width, &QSpinBox::valueChanged, this,
            [this, index](int value) { working_.Row(index).spinWidth = value; });
    rowsLayout_->addWidget(named(width, "SpinWidth"), line, 1);

    // The index is cast to TAlignment and back, so the order of the entries must follow the values
    // of the enum: left 0, right 1, centred 2. The vertical choice below depends on
    // TVerticalAlignment in the same way.
    auto* horizontal = new QComboBox;
    horizontal->addItems({Translate(QStringLiteral("links")), Translate(QStringLiteral("rechts")),
                          Translate(QStringLiteral("zentriert"))});
    horizontal->setCurrentIndex(static_cast<int>(row.alignmentHoriz));
    connect(horizontal, &QComboBox::currentIndexChanged, this, [this, index](int value) {
        working_.Row(index).alignmentHoriz = static_cast<TAlignment>(value);
    });
    rowsLayout_->addWidget(named(horizontal, "ComboAlignHoriz"), line, 2);
    auto* vertical = new QComboBox;
    vertical->addItems({Translate(QStringLiteral("oben")), Translate(QStringLiteral("unten")),
                        Translate(QStringLiteral("zentriert"))});
    vertical->setCurrentIndex(static_cast<int>(row.alignmentVert));
    connect(vertical, &QComboBox::currentIndexChanged, this, [this, index](int value) {
        working_.Row(index).alignmentVert = static_cast<TVerticalAlignment>(value);
    });
    rowsLayout_->addWidget(named(vertical, "ComboAlignVert"), line, 3);

    auto* wrap = new QCheckBox(Translate(QStringLiteral("ZU")));
    wrap->setToolTip(Translate(QStringLiteral("Zeilenumbruch")));
    wrap->setChecked(row.wordWrap);
    connect(wrap, &QCheckBox::toggled, this,
            [this, index](bool on) { working_.Row(index).wordWrap = on; });
    rowsLayout_->addWidget(named(wrap, "CheckWordWrap"), line, 4);

    auto* ownFont = new QCheckBox(Translate(QStringLiteral("Schrift")));
    // Reads the font from working_ on each call, so the tooltip is right both at set-up and after
    // a click. The handler below holds its own copy of this lambda.
    const auto fontHint = [this, index, ownFont] {
        const std::optional<TFontSpec>& font = working_.Row(index).ownFont;
        ownFont->setToolTip(Translate(QStringLiteral("Eigene Schrift für diese Spalte")) +
                            (font ? QStringLiteral("\n") +
                                        Translate(QStringLiteral("Zurzeit gewählt:")) + u' ' +
                                        FontLabel(*font)
                                  : QString()));
    };
    ownFont->setChecked(row.ownFont.has_value());
    fontHint();
    // clicked comes only from the user, unlike toggled, so the setChecked() in the handler does
    // not call it again.
    connect(ownFont, &QCheckBox::clicked, this, [this, index, ownFont, fontHint](bool on) {
        std::optional<TFontSpec>& font = working_.Row(index).ownFont;
        // Switching on asks for a font, starting from Arial 12 in black when the row has none. A
        // cancel returns nullopt and leaves the row without a font of its own.
        if (on)
            font = fontChooser_(font.value_or(
                TFontSpec{.name = QStringLiteral("Arial"), .size = 12, .color = clBlack}));
        else
            font.reset();
        // The box follows the stored font, not the click: after a cancelled choice it goes back to
        // unchecked.
        ownFont->setChecked(font.has_value());
        fontHint();
    });
    rowsLayout_->addWidget(named(ownFont, "CheckFontOwn"), line, 5);

    auto* headline = new QLineEdit(row.headLine);
    connect(headline, &QLineEdit::textChanged, this,
            [this, index](const QString& text) { working_.Row(index).headLine = text; });
    rowsLayout_->addWidget(named(headline, "EditHeadline"), line, 6);

    // Only times and durations get a control in column 7, a format text or a unit; for other types
    // the cell stays empty.
    if (row.lineType == TviewerExportLineType::veltTime) {
        auto* format = new QLineEdit(row.dateTimeFormat);
        connect(format, &QLineEdit::textChanged, this,
                [this, index](const QString& text) { working_.Row(index).dateTimeFormat = text; });
        rowsLayout_->addWidget(named(format, "EditDateTimeFormat"), line, 7);
    } else if (row.lineType == TviewerExportLineType::veltDuration) {
        auto* mode = new QComboBox;
        mode->addItems({Translate(QStringLiteral("Dauer in Sekunden")),
                        Translate(QStringLiteral("Dauer in Minuten")),
                        Translate(QStringLiteral("Dauer in Stunden")),
                        Translate(QStringLiteral("Dauer in Tagen")),
                        Translate(QStringLiteral("Dauer in Wochen"))});
        // The entries stand in the order of the TviewerExportDurationMode values, from seconds at
        // 0 to weeks at 4, because the index is cast both ways.
        mode->setCurrentIndex(static_cast<int>(row.durationMode));
        connect(mode, &QComboBox::currentIndexChanged, this, [this, index](int value) {
            working_.Row(index).durationMode = static_cast<TviewerExportDurationMode>(value);
        });
        rowsLayout_->addWidget(named(mode, "ComboMode"), line, 7);
    }

    auto* add = new QPushButton(QStringLiteral("+"));
    // Whether rows can be added or deleted is asked only while building. That is enough, as both
    // buttons trigger a rebuild that asks again for every row.
    add->setEnabled(working_.CanAddRow());
    connect(add, &QPushButton::clicked, this, [this, index] {
        working_.AddRow(index);
        QMetaObject::invokeMethod(this, &Tviewer_printMBLedit::RebuildRows, Qt::QueuedConnection);
    });
    rowsLayout_->addWidget(named(add, "ButtonAdd"), line, 8);
    auto* remove = new QPushButton(QStringLiteral("-"));
    remove->setEnabled(working_.CanDeleteRow());
    // After a deletion the later rows move up: with row 1 gone, the former row 2 has index 1. The
    // handlers still hold the old indices until the rebuild replaces them, so it must not be left
    // out.
    connect(remove, &QPushButton::clicked, this, [this, index] {
        working_.DeleteRow(index);
        QMetaObject::invokeMethod(this, &Tviewer_printMBLedit::RebuildRows, Qt::QueuedConnection);
    });
    rowsLayout_->addWidget(named(remove, "ButtonDelete"), line, 9);
}

void Tviewer_printMBLedit::accept() {
    // An error text keeps the dialog open and the profile untouched, so the user can correct the
    // name without losing the other changes.
    if (const std::optional<QString> error = working_.NameError(profile_)) {
        ShowErrorMessage(*error);
        return;
    }
    // The profile is written before the dialog closes, so it is complete when exec() returns
    // Accepted.
    working_.ApplyTo(profile_);
    QDialog::accept();
}

// Blocks until the dialog is closed. True means that the changes are in profile; after a cancel
// they are dropped with the dialog's copy. The profile must live at least as long as this call.
bool EditPrintProfile(TviewerPrintMBL& profile, QWidget* parent) {
    Tviewer_printMBLedit dialog(profile, parent);
    return dialog.exec() == QDialog::Accepted;
}
