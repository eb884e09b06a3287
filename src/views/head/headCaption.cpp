#include "views/head/headCaption.h"

#include <QFontMetrics>
#include <QTextBoundaryFinder>

namespace {

// Where a line of the caption may end: at every place it may break, and at its end.
QList<qsizetype> LineEnds(const QString& caption) {
    QList<qsizetype> positions;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, caption);
    while (finder.toNextBoundary() != -1)
        positions.append(finder.position());
    return positions;
}

} // namespace

QStringList HeadCaptionLines(const QFontMetrics& metrics, const QString& caption, int width) {
    const auto fits = [&](const QString& text) { return metrics.horizontalAdvance(text) <= width; };
    const auto piece = [&](qsizetype from, qsizetype to) {
        return caption.mid(from, to - from).trimmed();
    };
    QStringList lines;
    qsizetype start = 0;
    qsizetype fitsUpTo = -1; // the last break before which the current line still fits
    for (const qsizetype position : LineEnds(caption)) {
        if (lines.size() == headCaptionMaxLines - 1)
            break;
        if (fits(piece(start, position))) {
            fitsUpTo = position;
            continue;
        }
        if (fitsUpTo <= start)
            break; // a word wider than the cell: the rest is cut
        lines.append(piece(start, fitsUpTo));
        start = fitsUpTo;
        if (!fits(piece(start, position)))
            break;
        fitsUpTo = position;
    }
    const QString rest = piece(start, caption.size());
    // Measured as every line before it: the ellipsis only where the rest does not fit.
    const QString shown = fits(rest) ? rest : metrics.elidedText(rest, Qt::ElideRight, width);
    if (!shown.isEmpty() && (shown.size() > 1 || shown == rest))
        lines.append(shown);
    return lines;
}
