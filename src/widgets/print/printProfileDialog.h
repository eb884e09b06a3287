#pragma once
// The print-profile editor "Druckprofil bearbeiten": name, page heading with its placeholders,
// head repetition, orientation, the three background colours and fonts, the table columns as
// rows, and the widths of the extra columns. It edits a working copy (printProfileEdit.h) and
// copies it into the profile on OK.

#include "widgets/print/printProfileEdit.h"

#include <QDialog>
#include <functional>
#include <optional>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;

class Tviewer_printMBLedit : public QDialog {
    Q_OBJECT
public:
    // Asks for a font, starting from one; none when the planner cancels. A colour the same way.
    using TFontChooser = std::function<std::optional<TFontSpec>(const TFontSpec&)>;
    using TColorChooser = std::function<std::optional<TColor>(TColor)>;

    Tviewer_printMBLedit(TviewerPrintMBL& profile, QWidget* parent = nullptr);

    // The font and colour dialogs; tests answer in their place.
    void SetChoosers(TFontChooser fontChooser, TColorChooser colorChooser);
    TviewerPrintProfileEdit& Working() { return working_; }

    // OK: refused with an error box while the name is empty or another profile's; otherwise the
    // working copy goes into the profile.
    void accept() override;

private:
    QWidget* CreateGeneral();
    QWidget* CreateColors();
    QWidget* CreateFonts();
    QWidget* CreateExtraColumns();
    void ChooseFont(TFontSpec& font, QLabel& label);
    void ChooseColor(TColor& color, QPushButton& button);

    TviewerPrintMBL& dataMBL; // the profile edited; OK writes the working copy into it
    TviewerPrintProfileEdit working_;
    TFontChooser fontChooser_;
    TColorChooser colorChooser_;
};

// Edits the profile in the modal dialog; whether OK was pressed.
bool EditPrintProfile(TviewerPrintMBL& profile, QWidget* parent);
