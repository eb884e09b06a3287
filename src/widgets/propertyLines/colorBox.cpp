#include "widgets/propertyLines/colorBox.h"

#include "foundation/text/translate.h"
#include "views/paintStyle.h"

#include <QColorDialog>
#include <QIcon>
#include <QPixmap>

TviewerColorBox::TviewerColorBox(QWidget* parent) : QComboBox(parent) {
    struct TNamedColor {
        TColor color;
        const char* name;
    };
    static constexpr TNamedColor namedColors[] = {
        {clBlack, TranslateLater("Schwarz")},       {clMaroon, TranslateLater("Kastanienbraun")},
        {clGreen, TranslateLater("Grün")},          {clOlive, TranslateLater("Olivgrün")},
        {clNavy, TranslateLater("Marineblau")},     {clPurple, TranslateLater("Purpur")},
        {clTeal, TranslateLater("Blaugrün")},       {clGray, TranslateLater("Grau")},
        {clSilver, TranslateLater("Silber")},       {clRed, TranslateLater("Rot")},
        {clLime, TranslateLater("Hellgrün")},       {clYellow, TranslateLater("Gelb")},
        {clBlue, TranslateLater("Blau")},           {clFuchsia, TranslateLater("Pink")},
        {clAqua, TranslateLater("Türkis")},         {clWhite, TranslateLater("Weiß")},
        {clMoneyGreen, TranslateLater("Mintgrün")}, {clSkyBlue, TranslateLater("Himmelblau")},
        {clCream, TranslateLater("Creme")},         {clMedGray, TranslateLater("Mittelgrau")}};
    addItem(Translate("Weitere Farben..."));
    for (const TNamedColor& named : namedColors)
        AddColor(named.color, Translate(named.name));
    setCurrentIndex(0);
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (index == count() - 1)
            ChooseColor();
        else
            lastColor_ = Color();
    });
}

TColor TviewerColorBox::Color() const {
    return itemData(currentIndex()).toInt();
}

namespace {

// A colour without a name by its red, green and blue parts, which colour dialogs show as well;
// a system colour by the parts the program draws it with.
QString ColorValueCaption(TColor color) {
    const QColor shown = ToQColor(color);
    return QStringLiteral("RGB %1, %2, %3").arg(shown.red()).arg(shown.green()).arg(shown.blue());
}

} // namespace

void TviewerColorBox::SetColor(TColor color) {
    if (findData(color) < 0)
        AddColor(color, ColorValueCaption(color));
    setCurrentIndex(findData(color));
    lastColor_ = color;
}

// Entries go before the last one, which opens the colour dialog.
void TviewerColorBox::AddColor(TColor color, const QString& name) {
    QPixmap swatch(16, 16);
    swatch.fill(ToQColor(color));
    insertItem(count() - 1, QIcon(swatch), name, color);
}

void TviewerColorBox::ChooseColor() {
    const QColor chosen = QColorDialog::getColor(ToQColor(lastColor_), this);
    SetColor(chosen.isValid() ? TColor(chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16))
                              : lastColor_);
}
