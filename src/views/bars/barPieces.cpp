/*
 * Turns a position list into drawable pieces in one pass. The window is converted to page x once,
 * Lay drops the stretches outside it, and Piece clips the others and picks their kind and edges.
 * Edges go only to the outer ends of the bar and to the border between setup and the rest, so that
 * neighbouring stretches join without a line between them.
 */
#include "views/bars/barPieces.h"

#include "data/operation/dataOperation.h"

#include <algorithm>

namespace {

class TBarPieceLayer {
public:
    TBarPieceLayer(const TviewerDataAGPositionList& positions, const TviewerBarPieceArgs& args)
        : positions_(positions), args_(args), hasWindow_(args.minTime != 0 || args.maxTime != 0),
          minX_(hasWindow_ ? args.toX(args.minTime) : 0),
          maxX_(hasWindow_ ? args.toX(args.maxTime) : 0) {}

    QList<TviewerBarPiece> Lay() const {
        QList<TviewerBarPiece> pieces;
        for (int index = 0; index < positions_.Count(); ++index) {
            const TviewerDataAGPosition& position = *positions_[index];
            const int left = args_.toX(position.leftTime);
            const int right = args_.toX(position.rightTime);
            if (!hasWindow_ || (right >= minX_ && maxX_ >= left))
                pieces.append(Piece(index, position, left, right));
        }
        return pieces;
    }

private:
    TviewerBarPiece Piece(int index, const TviewerDataAGPosition& position, int left,
                          int right) const {
        TviewerBarPiece piece;
        piece.x1 = hasWindow_ && args_.minTime > position.leftTime ? minX_ : left;
        // A cut end may run shiftWidth pixels past the window but not past the stretch itself:
        // maxX_ 100, shiftWidth 1 and right 300 give x2 = 101.
        piece.x2 = hasWindow_ && args_.maxTime < position.rightTime
                       ? std::min(right, maxX_ + args_.shiftWidth)
                       : right;
        // Edges only needs an inactive stretch and showInactiveShiftAG; if the stretch is a pause,
        // showPauseShiftAG must be set as well.
        const bool filled = position.active || !args_.showInactiveShiftAG ||
                            (position.pause && !args_.showPauseShiftAG);
        const bool startsInWindow = !hasWindow_ || left >= minX_;
        const bool isLast = index == positions_.Count() - 1;
        if (!filled) {
            piece.kind = TviewerBarPieceKind::vbpEdgesOnly;
        } else if (position.setUp && args_.showSetup && !args_.drawInactive &&
                   piece.x2 > piece.x1) {
            piece.kind = TviewerBarPieceKind::vbpSetup;
            piece.leftEdge = index == 0 && startsInWindow;
            // isLast is tested first, which keeps index + 1 inside the list.
            const bool lastSetup = isLast || !positions_[index + 1]->setUp;
            piece.rightEdge = lastSetup && EndsInWindow(right);
        } else {
            const bool followsSetup = index > 0 && positions_[index - 1]->setUp && args_.showSetup;
            piece.leftEdge = (index == 0 || followsSetup) && startsInWindow;
            piece.rightEdge = isLast && EndsInWindow(right);
        }
        return piece;
    }

    // The window does not cut the piece's end.
    bool EndsInWindow(int right) const {
        // The last pixel of a piece is right - 1: with a window of 0 to 99, right = 100 keeps its
        // edge and right = 101 loses it.
        return !hasWindow_ || (maxX_ >= right - 1 && right - 1 >= minX_);
    }

    const TviewerDataAGPositionList& positions_;
    const TviewerBarPieceArgs& args_;
    const bool hasWindow_;
    const int minX_;
    const int maxX_;
};

} // namespace

QList<TviewerBarPiece> LayBarPieces(const TviewerDataAGPositionList& positions,
                                    const TviewerBarPieceArgs& args) {
    return TBarPieceLayer(positions, args).Lay();
}
