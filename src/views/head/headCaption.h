#pragma once

#include <QStringList>

class QFontMetrics;

// Room between a head cell's sides and its caption.
inline constexpr int headCellInset = 2;

// A head cell's caption wraps into at most this many lines; the head grows to hold them. Two
// keep the charts of a tab stacked in a laptop's window their ten lines each.
inline constexpr int headCaptionMaxLines = 2;

// The lines a caption shows in `width` pixels: wrapped at the places a line may break (blanks,
// hyphens), each line as long as fits. A line that does not fit even on its own takes the rest
// of the caption, cut with an ellipsis, as does the last line there is room for. A cell too
// narrow for a letter shows no line.
QStringList HeadCaptionLines(const QFontMetrics& metrics, const QString& caption, int width);
