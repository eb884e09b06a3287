/*
 * Reads the link code and job-structure number of a process and finds a process by this pair with
 * a halving search.
 */
#include "data/process/dataLinkCodes.h"

#include "data/base/dataHalvingBounds.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"

TviewerProcessLinkCodes GetProcessLinkCodes(const TviewerDataProzess& process) {
    if (const TviewerDataAuftrag* order = process.AsProductionOrder())
        return {order->ProcessSeldom().Verbindungscode, order->OrderSeldom().jobStructureNo};
    if (const TviewerDataAG* operation = process.AsOperation()) {
        const TviewerDataAuftrag* order = operation->Auftrag();
        return {operation->ProcessSeldom().Verbindungscode,
                order ? order->OrderSeldom().jobStructureNo : QString()};
    }
    return {};
}

TviewerDataProzess*
TviewerDataNAVLinkCodeList::GetItemByLinkCode(const QString& aLinkCode,
                                              const QString& aJobStructNo) const {
    // The link code decides first and the job-structure number only on a tie, which must match the
    // sort order of the list. On an unsorted list the search can miss an entry that is there. The
    // returned pointer is the list's own entry, and a negative index means no match.
    const int index = FirstEqualIndex(static_cast<int>(size()), [&](int probe) {
        const TviewerProcessLinkCodes codes = GetProcessLinkCodes(*at(probe));
        const int byLinkCode = aLinkCode.compare(codes.linkCode);
        return byLinkCode != 0 ? byLinkCode : aJobStructNo.compare(codes.jobStructureNo);
    });
    return index < 0 ? nullptr : at(index);
}
