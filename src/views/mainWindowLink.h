#pragma once
// What the views use of the main window: the scales it creates the charts with, the
// process-wide painting switch, the shared page bitmap and the highlight menu. The main window
// implements TviewerMainWindowLink and binds it at start; the default owns a shared page bitmap
// of its own, so that the views work in tests and batch runs without a window. Message boxes
// go through the foundation's dialog service.

#include "views/chart/pageBitmap.h"

#include <QString>
#include <QtGlobal>
#include <vector>

class TviewerChartStyle;

// The scale (pixels per day) of every chart but the capacity analysis: the frame's width less
// the title column and scroll bar (224 pixels, at least 1 left) over the span of the zoom level
// in days.
double ChartScaleForWidth(int formWidth, int zoomLevel, double calendarPart);
// The scale of the capacity-analysis tab: one column and its space per week.
double AnalyseChartScale(int analyseColumnWidth, int analyseColumnSpace);

// The view frames paint nothing while it is off; on at start.
bool chartPaintingEnabled();
// Switches painting off for its lifetime (the main window re-zooming every frame) and back to
// what it was.
class TChartPaintingSuspended {
public:
    TChartPaintingSuspended();
    ~TChartPaintingSuspended();
    TChartPaintingSuspended(const TChartPaintingSuspended&) = delete;
    TChartPaintingSuspended& operator=(const TChartPaintingSuspended&) = delete;

private:
    bool previous_;
};

// The calendar head that every chart draws. It starts as the style's `calendarMode` says; the
// right button in a head switches it for the rest of the session, while the settings keep the
// planner's saved choice.
bool ShiftBasedCalendarHead(const TviewerChartStyle& style);
void SwitchCalendarHead(const TviewerChartStyle& style);

// Purchases drawn as buffer times rather than as supply bars in every order chart: off at start,
// switched by the display menu for the rest of the session; no settings file keeps it.
bool PurchasesShownAsBuffer();
void ShowPurchasesAsBuffer(bool asBuffer);

// One entry of the highlight menu: the colour mode it sets and its caption (a message id, shown
// through Translate).
struct THighlightMenuEntry {
    quint8 colorMode;
    const char* caption;
};
// The entries in menu order: modes 0, 1, 2 and 5 to 21.
const std::vector<THighlightMenuEntry>& HighlightMenuEntries();

class TviewerMainWindowLink {
public:
    virtual ~TviewerMainWindowLink() = default;
    // The one page bitmap that the resource, order, customer-order, queue, priority and
    // analysis charts share.
    virtual TviewerPageBitmap& SharedPageBitmap() { return sharedPage_; }
    // The date and time under the mouse in a chart, for the first panel of the status bar.
    virtual void SetStatusTimeText(const QString& /*text*/) {}

private:
    TviewerPageBitmap sharedPage_;
};

TviewerMainWindowLink& MainWindowLink();
// Binds the main window's link (nullptr: the default); returns the link bound before.
TviewerMainWindowLink* BindMainWindowLink(TviewerMainWindowLink* link);
