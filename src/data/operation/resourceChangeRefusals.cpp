/*
 * Decides whether an operation's resources may change, by nested checks: the list check runs the
 * single-operation check on each entry, and that one runs the move check first. The first refusal
 * ends the chain and is handed up with its message unchanged.
 */
#include "data/operation/resourceChangeRefusals.h"

#include "data/operation/dataOperation.h"

TviewerChangeCheck CheckOperationMayMove(const TviewerDataAG& operation) {
    // Read and block-write rights leave the plan as it is without a word; the commands are not
    // even offered to such a user.
    if (operation.userRights != TviewerUserRights::vurWrite)
        return TviewerChangeCheck::Refuse(QString());
    // Both flags must be set; Fixiert alone does not refuse.
    if (operation.Fixiert && operation.FixiertReihenfolge)
        return TviewerChangeCheck::Refuse(Translate(QString::fromUtf8(fixedSequenceRefusal)));
    return TviewerChangeCheck::Allow();
}

TviewerChangeCheck CheckOperationMayChange(const TviewerDataAG& operation,
                                           TviewerAllocationPin pin) {
    if (TviewerChangeCheck check = CheckOperationMayMove(operation); !check.allowed)
        return check;
    // With carried, isInMBL is not looked at, because the caller handles the lists itself.
    if (pin == TviewerAllocationPin::refuses && operation.isInMBL)
        return TviewerChangeCheck::Refuse(Translate(QString::fromUtf8(allocationListRefusal)));
    return TviewerChangeCheck::Allow();
}

TviewerChangeCheck CheckOperationsMayChange(const QList<TviewerDataAG*>& operations,
                                            TviewerAllocationPin pin) {
    // An empty list is allowed; entries must not be null.
    for (const TviewerDataAG* operation : operations)
        if (TviewerChangeCheck check = CheckOperationMayChange(*operation, pin); !check.allowed)
            return check;
    return TviewerChangeCheck::Allow();
}
