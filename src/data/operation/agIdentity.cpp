/*
 * Ties an identity to an operation's serial, with 0 standing for no operation.
 */
#include "data/operation/agIdentity.h"

#include "data/operation/dataOperation.h"

TviewerAGIdentity::TviewerAGIdentity(const TviewerDataAG* ag) : serial_(ag ? ag->serial() : 0) {}

bool TviewerAGIdentity::Is(const TviewerDataAG& ag) const {
    return serial_ != 0 && ag.serial() == serial_;
}
