#include "data/operation/dataGroup.h"

#include "data/operation/dataOperation.h"

TviewerDataGroup::~TviewerDataGroup() {
    for (TviewerDataAG* member : QList<TviewerDataAG*>(members_))
        member->LeaveGroup();
}
