/*
 * Binds the operating-data and machine-data workers of a batch run to its main objects on
 * construction and unbinds them on destruction; without a thread factory neither step does
 * anything.
 */
#include "session/shopfloor/batchShopFloor.h"

#include "session/mainObjects.h"

TviewerBatchShopFloor::TviewerBatchShopFloor(TviewerMainObjects& objects,
                                             TviewerPollThreadFactory* threads,
                                             std::function<bool()> planBusy)
    : planBusy_(std::move(planBusy)) {
    if (!threads)
        return;
    // No machine-allocation window in a batch run: nothing to remove operations from.
    objects.BindWorkers(std::make_unique<TviewerBDEconnection>(objects.data(), objects.config(),
                                                               *threads, *this, nullptr),
                        std::make_unique<TviewerMDEconnection>(
                            objects.data(), objects.config(), *threads, *this));
    // Set only after both workers are bound, so the destructor unbinds just what this host has
    // bound.
    objects_ = &objects;
}

TviewerBatchShopFloor::~TviewerBatchShopFloor() {
    if (objects_)
        objects_->BindWorkers(nullptr, nullptr);
}
