#pragma once
// The pieces of an operation bar: one per stretch of the operation's position list that meets
// the time window, with its x extent on the page and how it is drawn. Deciding this apart from
// the painting keeps the edge rules testable without a display.

#include "foundation/dateTime.h"
#include "foundation/defaultedComparison.h"

#include <QList>
#include <functional>

class TviewerDataAGPositionList;

enum class TviewerBarPieceKind : quint8 {
    vbpFilled,    // a filled rectangle with the bar's brush
    vbpSetup,     // upper half in SetupColor, lower half in the bar colour
    vbpEdgesOnly, // only top and bottom edges: the line's background shows through
};

struct TviewerBarPiece {
    int x1 = 0;
    int x2 = 0;
    TviewerBarPieceKind kind = TviewerBarPieceKind::vbpFilled;
    bool leftEdge = false; // setup pieces: from the middle to the bottom
    bool rightEdge = false;
    friend bool operator==(const TviewerBarPiece&,
                           const TviewerBarPiece&) VIEWER_DEFAULTED_COMPARISON;
};

struct TviewerBarPieceArgs {
    std::function<int(TDateTime)> toX; // page x of an instant
    TDateTime minTime = 0;             // the window; both 0: the whole page
    TDateTime maxTime = 0;
    bool showInactiveShiftAG = false; // inactive shift time shows as edges only
    bool showPauseShiftAG = false;    // pauses show as edges only
    bool showSetup = true;
    bool drawInactive = false; // the whole bar in InactiveAGColor, no setup split
    int shiftWidth = 1;
};

// The pieces in position order; stretches outside the window are left out before any drawing.
QList<TviewerBarPiece> LayBarPieces(const TviewerDataAGPositionList& positions,
                                    const TviewerBarPieceArgs& args);
