#include "erp/shopfloor/mdeThread.h"

#include "foundation/exceptions.h"

#include <vector>

bool TviewerThreadMDEnav::QueryDB() {
    std::unique_ptr<TSqlRows> rows = RunPollQuery();
    if (!rows)
        return false;
    std::vector<std::unique_ptr<TviewerMDEnavMessage>> fetched;
    try {
        while (!IsTerminating() && rows->Next()) {
            auto message = std::make_unique<TviewerMDEnavMessage>();
            message->BookingDate = rows->Value(1).AsDateTime();
            message->resOriginalID = rows->Value(2).AsString();
            message->flagOriginalID = rows->Value(3).AsString();
            highestQueryID = std::max(highestQueryID, rows->Value(0).AsLargeInt());
            fetched.push_back(std::move(message));
        }
    } catch (const EViewerError& error) {
        SetError(error.Message());
    }
    if (fetched.empty())
        return false;
    TviewerMessageGuard guard(MDEmessageList.Lock());
    for (auto& message : fetched)
        MDEmessageList.Add(std::move(message));
    return true;
}

int TviewerThreadMDEnav::SharedCount() const {
    TviewerMessageGuard guard(MDEmessageList.Lock());
    return MDEmessageList.Count();
}
