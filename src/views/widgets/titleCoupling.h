#pragma once
// Frames shown one above the other keep their title columns in step: moving one frame's title
// splitter gives the others the same title width, and scrolling one title column scrolls the
// others, so that their title cells and their time axes stay aligned.

#include <QList>

class Tviewer_Anzeige_generic;

// Couples the frames' title columns for as long as the first frame lives; with
// horizontalScroll their chart areas' horizontal scroll positions too (frames whose charts
// share one scale but not one divided view).
void CoupleTitleColumns(const QList<Tviewer_Anzeige_generic*>& frames,
                        bool horizontalScroll = false);
