#pragma once
// The shop-floor connections of a hidden batch run: the polling threads start with the run's
// load, the bookings of their first poll are applied before the run simulates and exports, and
// the threads stop when the run ends. Nobody watches such a run: no lights, no views to follow
// the bookings, no sound.

#include "session/shopfloor/shopFloorConnection.h"

#include <functional>

class TviewerMainObjects;

class TviewerBatchShopFloor final : public TviewerShopFloorHost {
public:
    // Gives the objects their two workers over the threads; none without threads. planBusy:
    // whether the run's work holds the plan.
    TviewerBatchShopFloor(TviewerMainObjects& objects, TviewerPollThreadFactory* threads,
                          std::function<bool()> planBusy);
    // Stops the workers while this host, which they report to, still exists.
    ~TviewerBatchShopFloor() override;
    TviewerBatchShopFloor(const TviewerBatchShopFloor&) = delete;
    TviewerBatchShopFloor& operator=(const TviewerBatchShopFloor&) = delete;

    void ShowLights(TviewerShopFloorKind, TviewerShopFloorLights) override {}
    void AfterBDEapplied() override {}
    void AfterMDEapplied(bool) override {}
    bool PlanBusy() const override { return planBusy_(); }
    // Nobody listens: the sound counts as played, so that the connection keeps polling quietly.
    QString PlayNewMessageSound(TviewerBDEsound, const QString&) override { return {}; }

private:
    std::function<bool()> planBusy_;
    TviewerMainObjects* objects_ = nullptr; // set while the workers are bound
};
