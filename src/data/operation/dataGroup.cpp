#include "data/operation/dataGroup.h"

#include "data/operation/dataOperation.h"

TviewerDataGroup::~TviewerDataGroup() {
    for (TviewerDataAG* member : members)
        if (member->Group == this)
            member->Group = nullptr;
}
