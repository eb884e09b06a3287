#pragma once
// A colour selection list: the standard and extended colours by name, any other colour by its
// red, green and blue parts, each beside a swatch of it, and an entry "Weitere Farben..." that
// opens the colour dialog. Its value is the program's colour value ($00BBGGRR).

#include "foundation/colors.h"

#include <QComboBox>

class TviewerColorBox : public QComboBox {
public:
    explicit TviewerColorBox(QWidget* parent);

    TColor Color() const;
    // A colour that has no entry yet gets one named by its parts.
    void SetColor(TColor color);

private:
    void AddColor(TColor color, const QString& name);
    void ChooseColor();

    TColor lastColor_ = clBlack;
};
