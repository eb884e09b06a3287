/*
 * Swaps a line's mode list when its property changes type; an equal type keeps the list and its
 * selection.
 */
#include "widgets/propertyLines/modeLine.h"

#include <QComboBox>

void TviewerModePropertyLine::ChangeType(TviewerExportLineType oldType,
                                         TviewerExportLineType newType) {
    if (oldType == newType)
        return;
    lineType = newType;
    if (ComboMode)
        RemoveControl(ComboMode);
    CreateSpecificElements();
}
