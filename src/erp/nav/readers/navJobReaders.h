#pragma once
// The readers of NAV job rows: a job-structure line read as an order (with the operation, item
// or information the line's type gives it), as job information or as the purchase of a job,
// and the output rates that give an order's bottleneck operations alternative resources.

#include "erp/nav/navContext.h"

class TNavRow;
class TviewerDataAuftrag;
class TviewerDataBestellung;
class TviewerDataNAVLinkCodeList;
class TviewerDataProzessJobInfo;

// Fills the order of a job-structure line: key "JSL" S F0 C; by the line's type (column 10) its
// item (1), an operation through the routing-line reader (13, 16, 7; kept ones join the operation
// list, with a link code also linkCodes) or job information (0, 4).
void ReadInfosFromNavJobStructQuery(TNavReadContext& context, const TNavRow& row,
                                    TviewerDataAuftrag& order, bool firstRead,
                                    bool packagesReadSeparately,
                                    TviewerDataNAVLinkCodeList& linkCodes);

// Fills the job information of a job-structure line: key, level, sort number, dates, quantity and
// link code; a line of type 4 is an account.
void ReadFromNavJobQuery(TNavReadContext& context, const TNavRow& row,
                         TviewerDataProzessJobInfo& info);

// The columns of a job purchase's lead times; -1 where the statement has none.
struct TNavLeadTimeColumns {
    int vendor = -1;
    int stock = -1;
    int item = -1;
    int line = -1;
};

// Fills the purchase of a job-structure line: dates, the duration from the first lead time given (a
// NAV date formula plus navisionJobAddDaysToItemLeadTime, laid on the working-day calendar), item,
// numbers and the supply kind.
void ReadFromNavJobStructureQuery(TNavReadContext& context, const TNavRow& row,
                                  TviewerDataBestellung& purchase,
                                  const TNavLeadTimeColumns& leadTimes);

// The output row gives the order's bottleneck operations that have not started an alternative on
// its machine and tool.
void ProcessNavisionOutputQuery(TNavReadContext& context, const TNavRow& row,
                                TviewerDataAuftrag& order);
