/*
 * Polls NAV for machine-state changes, gathering the rows in a private list first and moving them
 * into the shared message list under its lock.
 */
#include "erp/shopfloor/mdeThread.h"

#include "foundation/exceptions.h"

#include <vector>

bool TviewerThreadMDEnav::QueryDB() {
    std::unique_ptr<TSqlRows> rows = RunPollQuery();
    if (!rows)
        return false;
    std::vector<std::unique_ptr<TviewerMDEnavMessage>> fetched;
    try {
        using Column = TviewerMachStateChangeColumns;
        while (!IsTerminating() && rows->Next()) {
            auto message = std::make_unique<TviewerMDEnavMessage>();
            message->BookingDate = rows->Value(Column::timeStamp).AsDateTime();
            message->resOriginalID = rows->Value(Column::workCentre).AsString();
            message->flagOriginalID = rows->Value(Column::stateCode).AsString();
            highestQueryID = std::max(highestQueryID, rows->Value(Column::entryNo).AsLargeInt());
            fetched.push_back(std::move(message));
        }
    } catch (const EViewerError& error) {
        // Rows read before the error are still delivered below: highestQueryID already covers
        // them, so the next poll would not ask for them again.
        SetError(error.Message());
    }
    if (fetched.empty())
        return false;
    // Locked only after the reading, so a slow query never blocks the list's other users.
    TviewerMessageGuard guard(MDEmessageList.Lock());
    for (auto& message : fetched)
        MDEmessageList.Add(std::move(message));
    return true;
}

int TviewerThreadMDEnav::SharedCount() const {
    TviewerMessageGuard guard(MDEmessageList.Lock());
    return MDEmessageList.Count();
}
