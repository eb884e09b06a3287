#pragma once
// The orders in which charts sort their lines and lines their bars. Every rule is a three-way
// comparison (negative, 0, positive) for std::stable_sort; rules that the sorting chart may
// reverse take the `reverse` flag, and every rule ends with the entity's own key, so that equal
// lines always come in the same order.

#include "foundation/propertyCatalogue.h"

class TviewerDataRessource;

// Two resource lines by the chart's sort key (reversed with `reverse`), ties by DisplayOrder
// ascending in both directions, then by the resources' keys. sortUserIndex names the
// user-defined property of vepResUserDefined. Keys without a rule of their own leave the
// order to DisplayOrder.
int CompareResourceLines(const TviewerDataRessource& a, int displayOrderA,
                         const TviewerDataRessource& b, int displayOrderB,
                         TviewerExportPropertyResource key, bool reverse, int sortUserIndex);
