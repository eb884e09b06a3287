#pragma once
// The machine-data (MDE) polling thread: new machine-state changes from NAV. Each poll asks
// only for entries above the highest entry number read so far ("%maxID"), so no change is read
// twice; the first reads them all (-1).

#include "erp/threadBase.h"
#include "session/shopfloor/mdeMessages.h"

// The columns of NAV's machine-state changes (statement MachStateChange), by position from 0 as
// the statement selects them.
struct TviewerMachStateChangeColumns {
    static constexpr int entryNo = 0;    // [Entry No_]
    static constexpr int timeStamp = 1;  // [Time Stamp]
    static constexpr int workCentre = 2; // [Work Center No_]
    static constexpr int stateCode = 3;  // [Machine State Code]
};

class TviewerThreadMDEnav : public TviewerThreadBase {
public:
    TviewerThreadMDEnav(TviewerPollConfig config, TDateTime queryStartDate,
                        TviewerMDEnavMessageList& messages, TviewerThreadReport report)
        : TviewerThreadBase(std::move(config), queryStartDate, std::move(report)),
          MDEmessageList(messages) {}

protected:
    // Columns by position: TviewerMachStateChangeColumns.
    bool QueryDB() override;
    int SharedCount() const override;

private:
    TviewerMDEnavMessageList& MDEmessageList;
};
