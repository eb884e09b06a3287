#include "data/dataGroup.h"

#include "data/dataOperation.h"

TviewerDataGroup::~TviewerDataGroup() {
    for (TviewerDataAG* member : members)
        if (member->Group == this)
            member->Group = nullptr;
}
