#pragma once
// Chart lines and bars as the views keep them: they only record what the data model tells them.
// The plan points at them: they outlive it, or the test unlinks them first.

#include "data/dataServices.h"
#include "data/resource/dataResource.h"

#include <QString>
#include <utility>

// A resource row: its resource until that clears the link, and the lanes the resource's lane
// computation sets.
class RecordingResourceLine final : public TviewerChartResLineLink {
public:
    // A row of the resource (or of none); the caller links the resource to it, if at all.
    explicit RecordingResourceLine(TviewerDataRessource* aResource = nullptr)
        : resource(aResource) {}
    // The resource's row in the resource chart: the resource keeps it as its
    // RessourceInRessChart.
    explicit RecordingResourceLine(TviewerDataRessource& aResource)
        : RecordingResourceLine(&aResource) {
        aResource.RessourceInRessChart = this;
    }
    RecordingResourceLine(const RecordingResourceLine&) = delete;
    RecordingResourceLine& operator=(const RecordingResourceLine&) = delete;

    TviewerDataRessource* OrigRessource() const override { return resource; }
    void ClearOrigRessource() override { resource = nullptr; }
    void SetMaxLines(int aMaxLines) override { maxLines = aMaxLines; }
    int MaxVirtualLines() const override { return maxVirtualLines; }
    void SetMaxVirtualLines(int aMaxVirtualLines) override { maxVirtualLines = aMaxVirtualLines; }

    TviewerDataRessource* resource = nullptr;
    int maxLines = -1; // never set
    int maxVirtualLines = 0;
};

// An order row: its order until that clears the link.
class RecordingOrderLine final : public TviewerChartProcLineLink {
public:
    explicit RecordingOrderLine(TviewerDataAuftragBase* order) : order_(order) {}

    TviewerDataAuftragBase* OrigOrder() const override { return order_; }
    void ClearOrigProc() override { order_ = nullptr; }

private:
    TviewerDataAuftragBase* order_;
};

// A bar on a resource line, an order line or neither (a priority-chart bar, say): records that
// its operation went, and the lane and cluster position its resource gives it.
class RecordingBar final : public TviewerChartAGLink {
public:
    explicit RecordingBar(TviewerChartResLineLink* resourceLine = nullptr,
                          TviewerChartProcLineLink* orderLine = nullptr, QString aName = {})
        : name(std::move(aName)), resourceLine_(resourceLine), orderLine_(orderLine) {}

    TviewerChartResLineLink* ResourceLine() const override { return resourceLine_; }
    TviewerChartProcLineLink* OrderLine() const override { return orderLine_; }
    void ClearOrigAG() override { cleared = true; }
    void SetDisplayLineNr(int aLane) override { lane = aLane; }
    void SetVirtualSearchLineNr(int aPosition) override { position = aPosition; }

    QString name; // how a test tells the bars apart
    bool cleared = false;
    int lane = 0;
    int position = 0;

private:
    TviewerChartResLineLink* resourceLine_;
    TviewerChartProcLineLink* orderLine_;
};
