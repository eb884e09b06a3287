#pragma once
// The machine-data (MDE) polling thread: new machine-state changes from NAV. Each poll asks
// only for entries above the highest entry number read so far ("%maxID"), so no change is read
// twice; the first reads them all (-1).

#include "erp/threadBase.h"
#include "session/shopfloor/mdeMessages.h"

class TviewerThreadMDEnav : public TviewerThreadBase {
public:
    TviewerThreadMDEnav(TviewerPollConfig config, TDateTime queryStartDate,
                        TviewerMDEnavMessageList& messages, TviewerThreadReport report)
        : TviewerThreadBase(std::move(config), queryStartDate, std::move(report)),
          MDEmessageList(messages) {}

protected:
    // Columns by position: entry number, time stamp, work centre, state code.
    bool QueryDB() override;
    int SharedCount() const override;

private:
    TviewerMDEnavMessageList& MDEmessageList;
};
