#pragma once
// The background calendar of a chart line as data: the coloured bands and the shift marks that
// the line paints behind its bars, in painting order (a later band covers an earlier one). The
// painter only turns times into x; building the list first keeps the calendar rules testable
// without a display.

#include "foundation/colors.h"
#include "foundation/dateTime.h"
#include "foundation/defaultedComparison.h"
#include "views/head/calendarHead.h"

#include <QList>

class TviewerChartStyle;
class TviewerData;
class TviewerDataRessource;

// What a band of the background shows; each kind has its colour in the settings.
enum class TviewerBandKind : quint8 {
    vbkBackground, // working time: the line's BackgroundColor
    vbkFrozenZone,
    vbkWeekend,
    vbkInactive,  // no shift, or an inactive shift or capacity exception
    vbkPause,     // a pause of the shift plan
    vbkAmendment, // an inactive capacity exception of the resource itself
};

struct TviewerCalendarBand {
    TDateTime from = 0;
    TDateTime till = 0;
    TviewerBandKind kind = TviewerBandKind::vbkBackground;
    TColor color = clNone;
    friend bool operator==(const TviewerCalendarBand&,
                           const TviewerCalendarBand&) VIEWER_DEFAULTED_COMPARISON;
};

// A vertical shift mark, ShiftWidth pixels wide: FirstShiftColor for the first shift start of
// a day (or the bound of an upper head segment), ShiftColor otherwise.
struct TviewerShiftMark {
    TDateTime at = 0;
    bool firstOfDay = false;
    friend bool operator==(const TviewerShiftMark&,
                           const TviewerShiftMark&) VIEWER_DEFAULTED_COMPARISON;
};

// Everything the background depends on besides the settings.
struct TviewerLineBackgroundArgs {
    const TviewerData* data = nullptr;        // standard plan and factory calendar; nullptr: none
    TviewerDataRessource* resource = nullptr; // nullptr: the data set's standard plan
    TDateTime minTime = 0;                    // the window the bands are clipped to
    TDateTime maxTime = 0;
    TColor backgroundColor = clNone; // the line's BackgroundColor; clNone: the default
    TDateTime simStart = 0;          // start and default frozen zone of the simulation
    int frozenHours = 0;
    bool showInactiveShiftCalendar = true;
    bool showPauseShiftCalendar = false;
    bool shiftBasedHead = false;     // shift marks from the shift plan rather than the head
    double scale = 0;                // pixels per day
    TviewerSegmentLevels headLevels; // the time-based head's rows
};

// The simulation's start and default frozen zone, which the main window keeps up to date
// after every run; the frozen zone and the simulation-start mark are drawn from it.
struct TviewerSimulationTimes {
    TDateTime simStart = 0;
    int frozenHours = 0;
};
TviewerSimulationTimes& SimulationTimes();

struct TviewerLineBackground {
    QList<TviewerCalendarBand> bands;
    QList<TviewerShiftMark> marks; // shift bounds (shift-based head) or head segment bounds
};

// The bands and marks of one line over the window: fill, frozen zone, weekends, shift plan,
// factory calendar and the resource's exceptions, in this order. O(intervals + exceptions +
// days in the window).
TviewerLineBackground BuildLineBackground(const TviewerChartStyle& style,
                                          const TviewerLineBackgroundArgs& args);

// The colour of a band kind from the settings; the working-time background is the line's.
TColor BandColor(const TviewerChartStyle& style, TviewerBandKind kind, TColor backgroundColor);
