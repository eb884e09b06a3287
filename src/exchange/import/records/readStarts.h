#pragma once
// The starts the records of one import gave its operations, as read. Laying an operation over
// its resource's calendar moves its start to where that resource works; two machines with
// different calendars can so turn close starts of one routing around. An order's routing is
// put in order by the starts as read, so that no machine's calendar reorders it.

#include "exchange/import/records/operationTable.h"
#include "foundation/dateTime.h"

class TviewerDataAG;

class TviewerReadStarts {
public:
    // The start the operation's record gave, before the operation was laid.
    void Note(const TviewerDataAG& operation, TDateTime readStart);
    // The start noted for the operation; its own start for an operation no record read.
    TDateTime Of(const TviewerDataAG& operation) const;

private:
    TviewerOperationTable<TDateTime> starts_;
};
