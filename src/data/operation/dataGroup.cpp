/*
 * Dissolves a group by releasing its members, unless the whole plan is being dissolved.
 */
#include "data/operation/dataGroup.h"

#include "data/base/planDissolution.h"
#include "data/operation/dataOperation.h"

TviewerDataGroup::~TviewerDataGroup() {
    if (TviewerPlanDissolution::Active())
        return;
    // Iterates over a copy, since leaving changes members_.
    for (TviewerDataAG* member : QList<TviewerDataAG*>(members_))
        member->LeaveGroup();
}
