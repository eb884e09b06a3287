#pragma once
// A property line whose last control depends on the property's type: times and durations get a
// list of display modes, other properties none.

#include "foundation/properties/columnSpec.h"
#include "widgets/propertyLines/propertyLine.h"

class QComboBox;

class TviewerModePropertyLine : public TviewerGenericPropertyLine {
public:
    // The mode list of a time or duration line.
    virtual void CreateSpecificElements() = 0;
    // Switches the line to another type: the old mode list goes, the new type's comes.
    void ChangeType(TviewerExportLineType oldType, TviewerExportLineType newType);

    TviewerExportLineType lineType = TviewerExportLineType::veltGeneric;
    QComboBox* ComboMode = nullptr;
};
