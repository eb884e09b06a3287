#pragma once
// The decisions behind an order line's title cells and background, free of painting.

#include "foundation/colors.h"
#include "foundation/dateTime.h"
#include "foundation/defaultedComparison.h"

#include <QString>

class TviewerChartLineOrder;

// The colour of late dates and delays: white on a red background, else red.
TColor LateColor(TColor background);

struct TviewerTitleCellText {
    QString text;
    TColor font = clBlack;
    friend bool operator==(const TviewerTitleCellText&,
                           const TviewerTitleCellText&) VIEWER_DEFAULTED_COMPARISON;
};

// A date cell: "n/a" in red for no date or an offer; else the date ("yy" years) in the late
// colour when the line is late (delayDays > 0), else in green.
TviewerTitleCellText DateCell(TDateTime date, bool offer, int delayDays, TColor lateColor);
// The delay cell: "n/a" in green for an offer, else the days, late or green.
TviewerTitleCellText DelayCell(bool offer, int delayDays, TColor lateColor);
// A date as the title cells show it: the short date with a two-digit year.
QString TitleDateText(TDateTime date);

// The background of an order line and its title cells, first match of the state table.
TColor OrderLineBackground(const TviewerChartLineOrder& line);
