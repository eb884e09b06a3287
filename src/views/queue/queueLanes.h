#pragma once
// The lanes of a resource's queue: every waiting span gets a lane (the smallest free one at its
// start), and the queue's load is the list of intervals with how many operations wait there.
// Free of painting, so that the queue chart's rows and band are tested by table.

#include "foundation/colors.h"
#include "foundation/dateTime.h"

#include <QList>

// A waiting span: from when the operation could start to when it starts.
struct TviewerQueueSpan {
    TDateTime from = 0;
    TDateTime till = 0;
};

// An interval in which `count` operations wait at once.
struct TviewerQueueLoad {
    TDateTime from = 0;
    TDateTime till = 0;
    int count = 0;
};

struct TviewerQueueLanes {
    QList<int> lanes;             // per span in the order given, from 1; 0 for an empty span
    QList<TviewerQueueLoad> load; // by time, only intervals with waiting operations
    int maxLanes = 0;
};

// O(k log k) for k spans. Spans shorter than a millisecond take no lane and count nowhere.
TviewerQueueLanes CalcQueueLanes(const QList<TviewerQueueSpan>& spans);

class TviewerChartStyle;

// The band colour of a count of waiting operations: QueueLimit1Color up to QueueLimit1, then
// QueueLimit2Color, QueueLimit3Color, and QueueLimit4Color above QueueLimit3.
TColor QueueBandColor(const TviewerChartStyle& style, int count);
