/*
 * Creates dated values empty: start and stop share one clock reading.
 */
#include "data/dataRecords.h"

#include "foundation/clock.h"

TviewerDataTimeValue::TviewerDataTimeValue(TviewerDataTimeValueList* setOwner)
    : start(Now()), stop(start), owner(setOwner) {}
