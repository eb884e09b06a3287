/*
 * Turns a comma-separated list of numbers into a background and paints it. SetAbasGradient keeps
 * the text and puts the plain colour into the palette; paintEvent parses the text again and draws
 * the bands over that colour. Each band goes through GradientBandRect for its place and
 * DrawGradient for its lines, with GradientLineColor mixing each line's colour.
 */
#include "ui/menus/vorlixPanel.h"

#include <QPainter>
#include <cmath>

namespace {

constexpr int bandNumbers = 8;

// The caller must make sure that three numbers exist from `first` on; just their range is checked
// here.
std::optional<QColor> ColorOf(const std::vector<int>& numbers, std::size_t first) {
    for (std::size_t index = first; index < first + 3; ++index)
        if (numbers[index] < 0 || numbers[index] > 255)
            return std::nullopt;
    return QColor(numbers[first], numbers[first + 1], numbers[first + 2]);
}

} // namespace

// An empty text fails at once, since split yields one empty part that is no number.
std::optional<TviewerAbasGradient> ParseAbasGradient(const QString& text) {
    std::vector<int> numbers;
    for (const QString& part : text.split(QLatin1Char(','))) {
        bool ok = false;
        numbers.push_back(part.trimmed().toInt(&ok));
        if (!ok)
            return std::nullopt;
    }
    if (numbers.size() < 3)
        return std::nullopt;
    TviewerAbasGradient gradient;
    const std::optional<QColor> panel = ColorOf(numbers, 0);
    if (!panel)
        return std::nullopt;
    gradient.panelColor = *panel;
    if (numbers.size() == 3)
        return gradient;
    // Takes whole groups of eight and leaves a shorter rest unread as a band. The panel colour is
    // also the first band's start colour, as both begin at number 0.
    for (std::size_t first = 0; first + bandNumbers <= numbers.size(); first += bandNumbers) {
        const std::optional<QColor> from = ColorOf(numbers, first);
        const std::optional<QColor> to = ColorOf(numbers, first + 4);
        if (!from || !to)
            return std::nullopt;
        gradient.bands.push_back({*from, numbers[first + 3], *to, numbers[first + 7]});
    }
    // With 9 or 17 numbers, one or two bands are followed by the direction number, and the
    // remainder by 4 is 1. With 8 or 16 there is none and the bands run from top to bottom.
    gradient.horizontal = numbers.size() % 4 == 1 && numbers.back() != 0;
    return gradient;
}

// For a height of 53 from 0, a band ending at 50 percent gets end = 53 * 50 / 100 = 26 and covers
// rows 0 to 25; one starting at 50 begins at row 26, so neighbours neither overlap nor leave a
// gap. The two-point QRect includes its last pixel, hence end - 1.
QRect GradientBandRect(const QRect& client, const TviewerGradientBand& band, bool horizontal) {
    const int extent = horizontal ? client.width() : client.height();
    const int origin = horizontal ? client.left() : client.top();
    int first = origin;
    int end = origin + extent; // one past the last pixel
    if (band.startPercent != 0)
        first = origin + extent * band.startPercent / 100;
    if (band.endPercent != 0)
        end = origin + extent * band.endPercent / 100;
    if (horizontal)
        return QRect(QPoint(first, client.top()), QPoint(end - 1, client.bottom()));
    return QRect(QPoint(client.left(), first), QPoint(client.right(), end - 1));
}

QColor GradientLineColor(const QColor& from, const QColor& to, int k, int n) {
    if (n <= 0)
        return from;
    const auto channel = [k, n](int c1, int c2) {
        // The double keeps the fraction that integer division would lose: from 0 to 5 at k = 1, n
        // = 2 gives 2.5, rounded to 2.
        return int(std::nearbyint(c1 + double(c2 - c1) * k / n));
    };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
}

void DrawGradient(QPainter& painter, const QColor& from, const QColor& to, bool horizontal,
                  const QRect& rect) {
    if (rect.isEmpty())
        return;
    painter.save();
    // One less than the number of lines, so that the last line has exactly the second colour; a
    // single line gives n = 0 and takes the first.
    const int n = (horizontal ? rect.width() : rect.height()) - 1;
    for (int k = 0; k <= n; ++k) {
        painter.setPen(QPen(GradientLineColor(from, to, k, n), 1));
        if (horizontal)
            painter.drawLine(rect.left() + k, rect.top(), rect.left() + k, rect.bottom());
        else
            painter.drawLine(rect.left(), rect.top() + k, rect.right(), rect.top() + k);
    }
    painter.restore();
}

TvorlixPanel::TvorlixPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PanelSymbols"));
}

void TvorlixPanel::SetAbasGradient(const QString& gradient) {
    abasGradient_ = gradient;
    const std::optional<TviewerAbasGradient> parsed = ParseAbasGradient(gradient);
    // Qt then fills the panel with the palette's Window colour before paintEvent; a plain "R,G,B"
    // has no bands and shows through this fill alone.
    setAutoFillBackground(parsed.has_value());
    if (parsed) {
        QPalette colours = palette();
        colours.setColor(QPalette::Window, parsed->panelColor);
        setPalette(colours);
    } else {
        // An empty palette drops the panel's own colour, so it inherits its colours again.
        setPalette(QPalette());
    }
    update();
}

void TvorlixPanel::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    const std::optional<TviewerAbasGradient> gradient = ParseAbasGradient(abasGradient_);
    if (!gradient)
        return;
    QPainter painter(this);
    for (const TviewerGradientBand& band : gradient->bands)
        DrawGradient(painter, band.from, band.to, gradient->horizontal,
                     GradientBandRect(rect(), band, gradient->horizontal));
}
