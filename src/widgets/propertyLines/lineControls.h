#pragma once
// Controls that several kinds of editor line share: the alignment list, the mode list of time
// and duration lines, and the width box.

#include "foundation/properties/alignment.h"
#include "foundation/properties/columnSpec.h"
#include "foundation/properties/propertyEntries.h"

#include <QComboBox>
#include <QSpinBox>

// "links", "rechts", "zentriert" in the ordinal order of the alignment, the first selected.
QComboBox* NewAlignmentCombo(QWidget* parent);

// The mode list of a time line (the captions of the time modes) or of a duration line ("Dauer
// in Sekunden" ... "Dauer in Wochen"), in ordinal order, the first selected; nullptr for a
// generic line.
QComboBox* NewModeCombo(TviewerExportLineType type, QWidget* parent);
// The mode list's index as the column's time or duration mode, and back.
struct TviewerColumnModes {
    TviewerExportTimeMode timeMode;
    TviewerExportDurationMode durationMode;
};
int ModeIndex(TviewerExportLineType type, const TviewerColumnModes& modes);
void SetModeOf(TviewerExportLineType type, int index, TviewerExportTimeMode& timeMode,
               TviewerExportDurationMode& durationMode);

// A width box over `minimum` to `maximum`. A stored width outside them widens the range to it,
// so that confirming the window never changes a width the planner did not touch.
class TviewerWidthSpin : public QSpinBox {
public:
    TviewerWidthSpin(int minimum, int maximum, QWidget* parent);
    void SetWidth(int width);
};

// The fields of the column a line was made for. A line shows only some of them; while it still
// shows the column's property, the column it builds takes the others from here, so that confirming
// a list changes no field of a line the planner left alone.
class TviewerKeptColumn {
public:
    void Keep(const TviewerExportColGeneric& column);
    // Gives `column` the kept fields when it shows the kept property.
    void ApplyTo(TviewerExportColGeneric& column, const TviewerComboProp& prop) const;

private:
    std::optional<TviewerComboProp> prop_;
    TviewerExportTimeMode timeMode_{};
    TviewerExportDurationMode durationMode_{};
    TviewerExportBooleanMode booleanMode_{};
    QString headLine_;
    qint32 width_ = 0;
};
