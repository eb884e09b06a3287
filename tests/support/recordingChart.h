#pragma once
// Chart lines and bars as the views keep them: they only record what the data model tells them.
// The plan points at them: they outlive it, or the test unlinks them first.

#include "data/dataServices.h"
#include "data/resource/dataResource.h"

#include <QString>
#include <QStringList>
#include <utility>

// A resource row: its resource until that goes, the lanes the resource's lane computation sets,
// and what the resource told it.
class RecordingResourceLine final : public TviewerChartResLineLink {
public:
    // A row of the resource (or of none); the caller adds it to the resource's views, if at all.
    explicit RecordingResourceLine(TviewerDataRessource* aResource = nullptr,
                                   TviewerViewFamily family = TviewerViewFamily::vvfResourceChart)
        : resource(aResource), family_(family) {}
    // The resource's row in a chart of the family: one of the resource's views.
    explicit RecordingResourceLine(TviewerDataRessource& aResource,
                                   TviewerViewFamily family = TviewerViewFamily::vvfResourceChart)
        : RecordingResourceLine(&aResource, family) {
        aResource.views.Add(*this);
    }
    RecordingResourceLine(const RecordingResourceLine&) = delete;
    RecordingResourceLine& operator=(const RecordingResourceLine&) = delete;

    TviewerDataRessource* OrigRessource() const override { return resource; }
    TviewerViewFamily ViewFamily() const override { return family_; }
    void EntityGone() override { resource = nullptr; }
    void EntityChanged(const TviewerEntityChange& change) override {
        if (change.kind == TviewerEntityChange::Kind::vecReordered)
            told.append(QStringLiteral("sort"));
    }
    void SetMaxLines(int aMaxLines) override { maxLines = aMaxLines; }
    int MaxVirtualLines() const override { return maxVirtualLines; }
    void SetMaxVirtualLines(int aMaxVirtualLines) override { maxVirtualLines = aMaxVirtualLines; }

    TviewerDataRessource* resource = nullptr;
    int maxLines = -1; // never set
    int maxVirtualLines = 0;
    QStringList told;

private:
    TviewerViewFamily family_;
};

// An order row: its order until that goes.
class RecordingOrderLine final : public TviewerChartProcLineLink {
public:
    explicit RecordingOrderLine(TviewerDataAuftragBase* order) : order_(order) {}

    TviewerDataAuftragBase* OrigOrder() const override { return order_; }
    TviewerViewFamily ViewFamily() const override { return TviewerViewFamily::vvfOrderChart; }
    void EntityGone() override { order_ = nullptr; }

private:
    TviewerDataAuftragBase* order_;
};

// A bar on a resource line, an order line or neither (a queue-chart bar, say): records that
// its operation went or moved, and the lane and cluster position its resource gives it. Its
// family is that of its line: the order chart's on an order line, else the resource chart's
// unless given.
class RecordingBar final : public TviewerChartAGLink {
public:
    explicit RecordingBar(TviewerChartResLineLink* resourceLine = nullptr,
                          TviewerChartProcLineLink* orderLine = nullptr, QString aName = {})
        : name(std::move(aName)), resourceLine_(resourceLine), orderLine_(orderLine),
          family_(resourceLine ? resourceLine->ViewFamily()
                  : orderLine  ? TviewerViewFamily::vvfOrderChart
                               : TviewerViewFamily::vvfResourceChart) {}
    RecordingBar(TviewerViewFamily family, TviewerChartResLineLink* resourceLine,
                 QString aName = {})
        : name(std::move(aName)), resourceLine_(resourceLine), orderLine_(nullptr),
          family_(family) {}

    TviewerChartResLineLink* ResourceLine() const override { return resourceLine_; }
    TviewerChartProcLineLink* OrderLine() const override { return orderLine_; }
    TviewerViewFamily ViewFamily() const override { return family_; }
    void EntityGone() override { cleared = true; }
    void EntityChanged(const TviewerEntityChange& change) override { changes.append(change); }
    void SetDisplayLineNr(int aLane) override { lane = aLane; }
    void SetVirtualSearchLineNr(int aPosition) override { position = aPosition; }

    QString name; // how a test tells the bars apart
    bool cleared = false;
    int lane = 0;
    int position = 0;
    QList<TviewerEntityChange> changes;

private:
    TviewerChartResLineLink* resourceLine_;
    TviewerChartProcLineLink* orderLine_;
    TviewerViewFamily family_;
};
