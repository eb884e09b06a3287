// The pieces of an operation bar: fill or edges, the setup split, the edge rules and the window.

#include "data/operation/dataOperation.h"
#include "support/planDay.h"
#include "views/bars/barPieces.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using enum TviewerBarPieceKind;

// Hours count from time 0. The defaults make a plain {9, 12} an active working stretch, and {8, 9,
// true, true} adds the setup flag.
struct Stretch {
    double fromHour;
    double tillHour;
    bool active = true;
    bool setUp = false;
    bool pause = false;
};

// The position list of an operation laid as the stretches say.
struct Positions : TviewerDataAGPositionList {
    Positions(std::initializer_list<Stretch> stretches) {
        for (const Stretch& s : stretches)
            Add({.leftTime = s.fromHour * Hour,
                 .rightTime = s.tillHour * Hour,
                 .active = s.active,
                 .setUp = s.setUp,
                 .pause = s.pause});
    }
};

// Ten pixels per hour.
TviewerBarPieceArgs Args() {
    TviewerBarPieceArgs args;
    // Rounds to the nearest pixel: an hour is not an exact binary fraction of a day, so a plain
    // cast could drop 09:00 from 90 to 89.
    args.toX = [](TDateTime t) { return static_cast<int>(std::nearbyint(t / Hour * 10)); };
    return args;
}

// The two flags after the kind are the left and the right edge. With the setup shown, 08-09 and
// 09-12 each get both; without it both pieces are filled and only the outer ends at 80 and 120
// keep an edge, so the seam at 90 disappears.
TEST(BarPieces, SetupIsSplitAndTheWorkingBlockStartsWithAnEdgeAtTheSetupEnd) {
    const Positions positions({{8, 9, true, true}, {9, 12}});
    EXPECT_EQ(
        LayBarPieces(positions, Args()),
        (QList<TviewerBarPiece>{{80, 90, vbpSetup, true, true}, {90, 120, vbpFilled, true, true}}));
    TviewerBarPieceArgs noSetup = Args();
    noSetup.showSetup = false;
    EXPECT_EQ(LayBarPieces(positions, noSetup),
              (QList<TviewerBarPiece>{{80, 90, vbpFilled, true, false},
                                      {90, 120, vbpFilled, false, true}}));
    TviewerBarPieceArgs inactive = Args();
    // Drawing as inactive overrides the setup kind: the first piece comes out filled although
    // showSetup is unchanged.
    inactive.drawInactive = true;
    EXPECT_EQ(LayBarPieces(positions, inactive).first().kind, vbpFilled);
}

TEST(BarPieces, FillDecisionByPieceStateAndShowFlags) {
    struct Case {
        bool active;
        bool pause;
        bool showInactive;
        bool showPause;
        TviewerBarPieceKind expected;
    };
    // A pause does not follow showInactive: with that flag alone it stays filled, and it takes
    // showPause to reduce it to its edges.
    for (const Case& c :
         {Case{true, false, true, true, vbpFilled}, Case{false, false, false, false, vbpFilled},
          Case{false, false, true, false, vbpEdgesOnly}, Case{false, true, true, false, vbpFilled},
          Case{false, true, true, true, vbpEdgesOnly}}) {
        // The stretch under test lies between two active ones, which makes it the piece at index
        // 1.
        const Positions positions({{6, 22}, {22, 30, c.active, false, c.pause}, {30, 32}});
        TviewerBarPieceArgs args = Args();
        args.showInactiveShiftAG = c.showInactive;
        args.showPauseShiftAG = c.showPause;
        EXPECT_EQ(LayBarPieces(positions, args).at(1).kind, c.expected)
            << c.active << c.pause << c.showInactive << c.showPause;
    }
}

TEST(BarPieces, WindowSkipsPiecesOutsideAndCutsTheOthersWithoutEdges) {
    const Positions positions({{0, 4}, {4, 8}, {8, 12}});
    TviewerBarPieceArgs args = Args();
    args.minTime = 5 * Hour;
    args.maxTime = 6 * Hour;
    // Only the middle piece meets 05:00-06:00; it is cut to the window plus the shift width.
    EXPECT_EQ(LayBarPieces(positions, args),
              (QList<TviewerBarPiece>{{50, 61, vbpFilled, false, false}}));
    // From 07:00 the first piece drops out and the middle one is cut at 70. The last piece ends at
    // 12:00, inside the window, so it keeps its right edge at 120.
    args.minTime = 7 * Hour;
    args.maxTime = 13 * Hour;
    EXPECT_EQ(LayBarPieces(positions, args),
              (QList<TviewerBarPiece>{{70, 80, vbpFilled, false, false},
                                      {80, 120, vbpFilled, false, true}}));
}

} // namespace
