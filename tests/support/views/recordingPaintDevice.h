#pragma once
// A paint device whose engine records what a QPainter paints on it, so that drawing code is
// checked by its calls (rectangles, polygons, lines, texts with their pen and brush) instead
// of by pixels that depend on fonts and anti-aliasing:
//
//     RecordingPaintDevice device;
//     QPainter painter(&device);
//     line.DrawParallels(painter);
//     painter.end();
//     EXPECT_EQ(device.Calls(PaintCall::Kind::Text).size(), 0u);

#include <QColor>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

struct PaintCall {
    enum class Kind { Rect, Polygon, Line, Text, Image };
    Kind kind = Kind::Rect;
    QRectF rect;       // Rect and Image: the rectangle; Polygon and Line: the bounding box
    QPolygonF polygon; // Polygon: its points; Line: both ends
    QString text;      // Text: the text; its position is rect.topLeft() (baseline)
    QColor pen;        // Qt::transparent when the pen is off
    int penWidth = 0;
    QColor brush; // Qt::transparent when the brush is off
    Qt::BrushStyle brushStyle = Qt::NoBrush;
};

class RecordingPaintEngine final : public QPaintEngine {
public:
    RecordingPaintEngine();

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override;
    void drawRects(const QRectF* rects, int rectCount) override;
    void drawLines(const QLineF* lines, int lineCount) override;
    void drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode mode) override;
    void drawTextItem(const QPointF& p, const QTextItem& textItem) override;
    void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override;
    void drawImage(const QRectF& r, const QImage& pm, const QRectF& sr,
                   Qt::ImageConversionFlags flags) override;
    Type type() const override { return QPaintEngine::User; }

    std::vector<PaintCall> calls;

private:
    PaintCall Styled(PaintCall::Kind kind) const;

    QPen pen_;
    QBrush brush_;
    QTransform transform_;
};

class RecordingPaintDevice final : public QPaintDevice {
public:
    explicit RecordingPaintDevice(int width = 2000, int height = 2000);
    ~RecordingPaintDevice() override;

    QPaintEngine* paintEngine() const override { return engine_.get(); }

    const std::vector<PaintCall>& Calls() const { return engine_->calls; }
    std::vector<PaintCall> Calls(PaintCall::Kind kind) const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    int width_;
    int height_;
    std::unique_ptr<RecordingPaintEngine> engine_;
};
