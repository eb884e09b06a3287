/*
 * Creates an order state and inserts it where a key search places it, behind its equals.
 */
#include "data/order/dataOrderRecords.h"

TviewerDataAuftragsstatus* TviewerDataAuftragsstatusList::AddStatus(const QString& aOrigID,
                                                                    const QString& aName,
                                                                    const QString& aShortName,
                                                                    TColor aColor) {
    auto status = std::make_unique<TviewerDataAuftragsstatus>(this);
    status->originalID = aOrigID;
    status->name = aName;
    status->kurzname = aShortName;
    status->Farbe = aColor;
    bool exists = false;
    int index = GetNextIDbyOrigID(aOrigID, exists);
    // With keys A, B, B, C and a new B, index 1 advances to 3, before C; testing Count() first
    // keeps Item within the list.
    while (exists && index < Count() && Item(index)->originalID == aOrigID)
        ++index;
    return static_cast<TviewerDataAuftragsstatus*>(InsertAt(index, std::move(status)));
}
