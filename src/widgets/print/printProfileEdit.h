#pragma once
// The working copy behind the print-profile editor: the profile's fields and one row per table
// column, with the rules of the editor (at most 30 rows, never none, the row's kind of value by
// its property, a unique profile name). The dialog only shows and forwards; OK copies the
// working copy back into the profile.

#include "foundation/print/printMBLconfig.h"

#include <QList>
#include <QString>
#include <optional>

// One entry of a row's property combo: a property of the operation, order or resource
// catalogue, or one of their user-defined properties.
struct TviewerPrintPropertyChoice {
    TviewerPropType kind = TviewerPropType::ptAG;
    QString identifier; // "vepAG...", "vepOrder..." or "vepRes..."
    int userIndex = -1; // for the user-defined value
    QString caption;
};

// Every property a print column can show: operation, order and resource properties, each
// catalogue followed by its user-defined properties known so far.
QList<TviewerPrintPropertyChoice> PrintPropertyChoices();

// Whether a property is shown as a point in time (a date-time format), a duration (a duration
// unit) or as it is.
TviewerExportLineType PrintLineType(TviewerPropType kind, const QString& identifier);

// One row of the column editor.
struct Tviewer_konfig_PrintMBLLine {
    int choice = 0; // index into the editor's Choices(); -1: none
    TviewerExportLineType lineType = TviewerExportLineType::veltGeneric;
    int spinWidth = 40; // the width in mm, 2 to 200
    TAlignment alignmentHoriz = TAlignment::taCenter;
    TVerticalAlignment alignmentVert = TVerticalAlignment::taVerticalCenter;
    bool wordWrap = true;
    std::optional<TFontSpec> fontOwn{}; // the row's own font; none: the profile's
    QString headLine{};
    QString dateTimeFormat{};
    TviewerExportDurationMode durationMode = TviewerExportDurationMode::vedmDay;
};

class TviewerPrintProfileEdit {
public:
    static constexpr int maxRows = 30;

    // The working copy of the profile; a profile without columns gets one row.
    explicit TviewerPrintProfileEdit(const TviewerPrintMBL& profile);

    // The properties the rows choose from, as they were when the editor opened.
    const QList<TviewerPrintPropertyChoice>& Choices() const { return choices_; }
    const QList<Tviewer_konfig_PrintMBLLine>& Rows() const { return rows_; }
    Tviewer_konfig_PrintMBLLine& Row(int index) { return rows_[index]; }
    // A new row with the first property after the row at index (-1: at the top).
    void AddRow(int index);
    void DeleteRow(int index);
    bool CanAddRow() const { return rows_.size() < maxRows; }
    bool CanDeleteRow() const { return rows_.size() > 1; }
    // Another property for the row; its kind of value follows the property.
    void SetRowProperty(int index, int choice);

    // Why OK may not close the editor of a profile in a list: an empty name, or the name of
    // another profile of the list. None for a built-in profile.
    std::optional<QString> NameError(const TviewerPrintMBL& edited) const;
    // Copies the working copy into the profile; its columns are made anew from the rows.
    void ApplyTo(TviewerPrintMBL& profile) const;

    QString profileName;
    QString headlineFormat;
    TColor ColorColumnHead = clNavy;
    TColor ColorLineEven = clSilver;
    TColor ColorLineUneven = clWhite;
    bool repeatTableHead = true;
    TPrinterOrientation orientation = TPrinterOrientation::poLandscape;
    TFontSpec FontHeadline;
    TFontSpec FontColumnHead;
    TFontSpec FontLines;
    int printColumnPos = 0;
    int printColumnComment = 0;
    int printColumnDone = 0;

private:
    QList<TviewerPrintPropertyChoice> choices_;
    QList<Tviewer_konfig_PrintMBLLine> rows_;
};
