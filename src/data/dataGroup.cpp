/*
 * Detaches the member operations when their group is destroyed.
 */
#include "data/dataGroup.h"

#include "data/dataOperation.h"

TviewerDataGroup::~TviewerDataGroup() {
    for (TviewerDataAG* member : QList<TviewerDataAG*>(members_))
        member->LeaveGroup();
}
