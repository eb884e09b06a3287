#pragma once
// The tool-bar panel and its abas look: the panel paints the abas client's colours, given as
// "R,G,B" (a plain colour) or as bands of 8 numbers "R1,G1,B1,start%,R2,G2,B2,end%" with an
// optional last number that makes every band run from left to right when it is not 0. The
// parsing, the band rectangles and the colour of each gradient line are pure functions.

#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

class QPainter;

struct TviewerGradientBand {
    QColor from;
    int startPercent = 0;
    QColor to;
    int endPercent = 0;
};

struct TviewerAbasGradient {
    QColor panelColor; // the first R,G,B
    std::vector<TviewerGradientBand> bands;
    bool horizontal = false; // colour changes from left to right
};

// None for an empty text and for a text that is no such list (a value that is no number or
// lies outside 0..255 for a colour, fewer than three numbers): the panel paints as usual.
std::optional<TviewerAbasGradient> ParseAbasGradient(const QString& text);

// The part of the client rectangle a band covers: its start and end percent of the width
// (horizontal bands) or height, truncated; a percent of 0 leaves that edge where it is.
QRect GradientBandRect(const QRect& client, const TviewerGradientBand& band, bool horizontal);

// The colour of line k of n: each channel c1 + (c2 − c1) · k / n, rounded half to even; the
// first colour when n is 0.
QColor GradientLineColor(const QColor& from, const QColor& to, int k, int n);

// `DrawGradient`: fills the rectangle one pixel line at a time from the first colour to the
// second.
void DrawGradient(QPainter& painter, const QColor& from, const QColor& to, bool horizontal,
                  const QRect& rect);

// `TvorlixPanel`: a panel that paints `abasGradient` behind its children.
class TvorlixPanel : public QWidget {
public:
    explicit TvorlixPanel(QWidget* parent = nullptr);
    // `abasGradient`: the text as set, also one that is no gradient (the panel then paints as
    // usual).
    void SetAbasGradient(const QString& gradient);
    const QString& abasGradient() const { return abasGradient_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString abasGradient_;
};
