#pragma once
// The table columns of a print layout as rows: per row the property, the width in mm, the two
// alignments, word wrap, an own font, the heading and, by the kind of the property's value, the
// date-time format or the duration unit; "+" adds a row below, "-" removes the row. The
// print-profile editor and the print pages of the settings window both show the columns here;
// the rows edit the working copy (printProfileEdit.h) they are made on.

#include "widgets/print/printProfileEdit.h"

#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QGridLayout;

class Tviewer_konfig_PrintMBL : public QWidget {
public:
    // Asks for a column's own font, starting from one; none when the planner cancels.
    using TFontChooser = std::function<std::optional<TFontSpec>(const TFontSpec&)>;

    Tviewer_konfig_PrintMBL(TviewerPrintProfileEdit& working, TFontChooser fontChooser,
                            QWidget* parent = nullptr);

    // Builds the rows' controls anew from the working copy.
    void RebuildRows();

private:
    void AddRowControls(int index);
    // The own-font box's hint: what it is for and, when the row has its own font, which.
    void SetCheckFontPopup(QCheckBox& check, int index) const;
    // After a row was added or removed or changed its kind of value; not at once, since the
    // control that asks is one of those rebuilt.
    void RebuildLater();

    TviewerPrintProfileEdit& working_;
    TFontChooser fontChooser_;
    QGridLayout* rowsLayout_;
};
