#pragma once
// The refusals of a change of an operation's resources that every path of the change shows
// alike: a drag in the resource view, the commands of the context menus and the moves in the
// allocation table.

#include "foundation/translate.h"

inline constexpr const char* fixedSequenceRefusal =
    TranslateLater("Dieser AG ist \"Reihenfolge-Fixiert\" und darf daher nicht verschoben werden.");
inline constexpr const char* allocationListRefusal = TranslateLater(
    "Der Arbeitsgang ist dieser Ressource über die Maschinenbelegliste zugeordnet und kann daher "
    "nicht auf eine andere Ressource verschoben werden. Entfernen Sie den Arbeitsgang aus der "
    "Maschinenbelegliste, um ihn einer anderen Ressource zuordnen zu können.");
