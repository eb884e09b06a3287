/*
 * Turns what a QPainter draws into a list of PaintCall records in painting order. QPainter
 * announces changes of pen, brush and transform through updateState, and the engine keeps the
 * latest of each. The draw methods start from a record that Styled fills with the current colours,
 * then add their geometry in device coordinates. Nothing clears the list, so several painters used
 * in turn on one device add to the same record.
 */
#include "support/views/recordingPaintDevice.h"

#include <QTextItem>

RecordingPaintEngine::RecordingPaintEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

void RecordingPaintEngine::updateState(const QPaintEngineState& state) {
    // Only the flagged parts have changed; the others keep the value of an earlier call.
    if (state.state() & DirtyPen)
        pen_ = state.pen();
    if (state.state() & DirtyBrush)
        brush_ = state.brush();
    if (state.state() & DirtyTransform)
        transform_ = state.transform();
}

PaintCall RecordingPaintEngine::Styled(PaintCall::Kind kind) const {
    PaintCall call;
    call.kind = kind;
    // A pen that is off is recorded as transparent with width 0, so a test needs no pen style to
    // recognise it.
    const bool penOn = pen_.style() != Qt::NoPen;
    call.pen = penOn ? pen_.color() : QColor(Qt::transparent);
    call.penWidth = penOn ? pen_.width() : 0;
    call.brushStyle = brush_.style();
    call.brush = brush_.style() == Qt::NoBrush ? QColor(Qt::transparent) : brush_.color();
    return call;
}

void RecordingPaintEngine::drawRects(const QRectF* rects, int rectCount) {
    for (int i = 0; i < rectCount; ++i) {
        PaintCall call = Styled(PaintCall::Kind::Rect);
        // With the painter translated by (10, 5), a rectangle at (0, 0) of 20 x 8 is recorded at
        // (10, 5) with the same size; under a rotation mapRect gives the bounding rectangle.
        call.rect = transform_.mapRect(rects[i]);
        calls.push_back(call);
    }
}

void RecordingPaintEngine::drawLines(const QLineF* lines, int lineCount) {
    for (int i = 0; i < lineCount; ++i) {
        PaintCall call = Styled(PaintCall::Kind::Line);
        const QLineF line = transform_.map(lines[i]);
        call.polygon = QPolygonF({line.p1(), line.p2()});
        call.rect = call.polygon.boundingRect();
        calls.push_back(call);
    }
}

void RecordingPaintEngine::drawPolygon(const QPointF* points, int pointCount, PolygonDrawMode) {
    PaintCall call = Styled(PaintCall::Kind::Polygon);
    for (int i = 0; i < pointCount; ++i)
        call.polygon.append(transform_.map(points[i]));
    call.rect = call.polygon.boundingRect();
    calls.push_back(call);
}

void RecordingPaintEngine::drawTextItem(const QPointF& p, const QTextItem& textItem) {
    PaintCall call = Styled(PaintCall::Kind::Text);
    call.text = textItem.text();
    // QSizeF() is an invalid size, so only the position of this rectangle has a meaning.
    call.rect = QRectF(transform_.map(p), QSizeF());
    calls.push_back(call);
}

// Pixmaps and images share the kind Image; their pixels and source rectangle are not kept.
void RecordingPaintEngine::drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) {
    PaintCall call = Styled(PaintCall::Kind::Image);
    call.rect = transform_.mapRect(r);
    calls.push_back(call);
}

void RecordingPaintEngine::drawImage(const QRectF& r, const QImage&, const QRectF&,
                                     Qt::ImageConversionFlags) {
    PaintCall call = Styled(PaintCall::Kind::Image);
    call.rect = transform_.mapRect(r);
    calls.push_back(call);
}

RecordingPaintDevice::RecordingPaintDevice(int width, int height)
    : width_(width), height_(height), engine_(std::make_unique<RecordingPaintEngine>()) {}

RecordingPaintDevice::~RecordingPaintDevice() = default;

std::vector<PaintCall> RecordingPaintDevice::Calls(PaintCall::Kind kind) const {
    std::vector<PaintCall> result;
    for (const PaintCall& call : engine_->calls) {
        if (call.kind == kind)
            result.push_back(call);
    }
    return result;
}

int RecordingPaintDevice::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth:
        return width_;
    case PdmHeight:
        return height_;
    case PdmWidthMM:
        // 25.4 mm per inch at 96 dots per inch, in whole numbers: 2000 dots give 508000 / 960 =
        // 529 mm. It has to agree with the resolution reported below.
        return width_ * 254 / 960;
    case PdmHeightMM:
        return height_ * 254 / 960;
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        // Qt takes this ratio as an int multiplied by a fixed scale, so the bare scale means 1.0,
        // in line with the case above.
        return int(devicePixelRatioFScale());
    }
    return 0;
}
