#include "widgets/print/printColumnRows.h"

#include "foundation/text/translate.h"
#include "foundation/widgets/textFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

// `working` is held by reference and has to outlive this widget. The grid, made with this widget
// as parent, becomes its layout and is deleted with it.
Tviewer_konfig_PrintMBL::Tviewer_konfig_PrintMBL(TviewerPrintProfileEdit& working,
                                                 TFontChooser fontChooser, QWidget* parent)
    : QWidget(parent), working_(working), fontChooser_(std::move(fontChooser)),
      rowsLayout_(new QGridLayout(this)) {
    rowsLayout_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    RebuildRows();
}

// The queued call runs from the event loop, once the signal handler has returned. If this widget
// is destroyed first, the waiting call is dropped.
void Tviewer_konfig_PrintMBL::RebuildLater() {
    QMetaObject::invokeMethod(this, &Tviewer_konfig_PrintMBL::RebuildRows, Qt::QueuedConnection);
}

void Tviewer_konfig_PrintMBL::RebuildRows() {
    // takeAt hands over the item and returns null once the grid is empty, which ends the loop.
    // Deleting a layout item leaves its widget alive, so the widget is deleted separately.
    while (QLayoutItem* item = rowsLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The position in the list is the grid column. "Ausrichtung" in column 2 stands over both
    // alignment boxes; the check boxes in columns 4 and 5 carry their own captions.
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

void Tviewer_konfig_PrintMBL::AddRowControls(int index) {
    // Used only to fill the controls, before their signals are connected. The handlers fetch the
    // row again by index.
    Tviewer_konfig_PrintMBLLine& row = working_.Row(index);
    const int line = index + 1;
    const auto named = [index](QWidget* widget, const char* name) {
        widget->setObjectName(QStringLiteral("%1%2").arg(QString::fromLatin1(name)).arg(index));
        return widget;
    };
    auto* property = new QComboBox;
    for (const TviewerPrintPropertyChoice& choice : working_.Choices())
        property->addItem(choice.caption);
    property->setCurrentIndex(row.choice);
    property->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    property->setMinimumContentsLength(18);
    connect(property, &QComboBox::currentIndexChanged, this, [this, index](int choice) {
        const TviewerExportLineType before = working_.Row(index).lineType;
        working_.SetRowProperty(index, choice);
        // The kind of value decides what column 7 holds. A new property of the same kind leaves
        // the controls in place.
        if (working_.Row(index).lineType != before)
            RebuildLater();
    });
    rowsLayout_->addWidget(named(property, "ComboProperty"), line, 0);

    auto* width = new QSpinBox;
    // The range comes before the value: a spin box starts with 0 to 99 and would cut a width of
    // 150 down to 99.
    width->setRange(2, 200);
    width->setValue(row.spinWidth);
    connect(width, &QSpinBox::valueChanged, this,
            [this, index](int value) { working_.Row(index).spinWidth = value; });
    rowsLayout_->addWidget(named(width, "SpinWidth"), line, 1);

    auto* horizontal = new QComboBox;
    // The entry's position is cast to and from TAlignment, so the order has to follow the enum:
    // "rechts", at position 1, stores the enum value 1. The vertical box works the same way.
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
    ownFont->setChecked(row.fontOwn.has_value());
    SetCheckFontPopup(*ownFont, index);
    // setChecked does not send clicked, so correcting the box below does not run this handler
    // again. Ticking a row without its own font starts the chooser at Arial 12 in black; a
    // cancelled chooser returns none, which unticks the box.
    connect(ownFont, &QCheckBox::clicked, this, [this, index, ownFont](bool on) {
        std::optional<TFontSpec>& font = working_.Row(index).fontOwn;
        if (on)
            font = fontChooser_(font.value_or(
                TFontSpec{.name = QStringLiteral("Arial"), .size = 12, .color = clBlack}));
        else
            font.reset();
        ownFont->setChecked(font.has_value());
        SetCheckFontPopup(*ownFont, index);
    });
    rowsLayout_->addWidget(named(ownFont, "CheckFontOwn"), line, 5);

    auto* headline = new TviewerFittingLineEdit(row.headLine, nullptr);
    connect(headline, &QLineEdit::textChanged, this,
            [this, index](const QString& text) { working_.Row(index).headLine = text; });
    rowsLayout_->addWidget(named(headline, "EditHeadline"), line, 6);

    // For kinds other than time and duration the cell in column 7 stays empty.
    if (row.lineType == TviewerExportLineType::veltTime) {
        auto* format = new TviewerFittingLineEdit(row.dateTimeFormat, nullptr);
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
        mode->setCurrentIndex(static_cast<int>(row.durationMode));
        connect(mode, &QComboBox::currentIndexChanged, this, [this, index](int value) {
            working_.Row(index).durationMode = static_cast<TviewerExportDurationMode>(value);
        });
        rowsLayout_->addWidget(named(mode, "ComboMode"), line, 7);
    }

    auto* add = new QPushButton(QStringLiteral("+"));
    add->setFixedWidth(add->fontMetrics().horizontalAdvance(QStringLiteral("+")) + 16);
    // Asked only while building; the rebuild after an add or a remove brings both buttons up to
    // date.
    add->setEnabled(working_.CanAddRow());
    connect(add, &QPushButton::clicked, this, [this, index] {
        working_.AddRow(index);
        RebuildLater();
    });
    rowsLayout_->addWidget(named(add, "ButtonAdd"), line, 8);
    auto* remove = new QPushButton(QStringLiteral("-"));
    remove->setFixedWidth(add->width());
    remove->setEnabled(working_.CanDeleteRow());
    connect(remove, &QPushButton::clicked, this, [this, index] {
        working_.DeleteRow(index);
        RebuildLater();
    });
    rowsLayout_->addWidget(named(remove, "ButtonDelete"), line, 9);
}

void Tviewer_konfig_PrintMBL::SetCheckFontPopup(QCheckBox& check, int index) const {
    const std::optional<TFontSpec>& font = working_.Row(index).fontOwn;
    check.setToolTip(Translate(QStringLiteral("Eigene Schrift für diese Spalte")) +
                     (font ? QStringLiteral("\n") + Translate(QStringLiteral("Zurzeit gewählt:")) +
                                 u' ' + FontCaption(&*font)
                           : QString()));
}
