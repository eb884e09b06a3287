#include "data/process/dataSchedulePass.h"

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/process/dataProcessWalk.h"
#include "data/resource/dataResource.h"

#include <QVarLengthArray>

#include <algorithm>
#include <utility>

namespace {

// The suppliers reachable below a process, each with the number of links from reachable
// consumers it still waits for, in the order the walk first reached them.
class TSupplyOrder {
public:
    explicit TSupplyOrder(const TviewerDataProzess& top) : top_(top) {
        TviewerProcessWalk(TviewerWalkDirection::Down).Run(&top, [this](TviewerDataProzess* next) {
            if (next != &top_) {
                TWaiting* waiting = reached_.Find(next);
                ++(waiting ? *waiting : reached_.Add(next, {})).links;
            }
            return TviewerWalkStep::Descend;
        });
        Release(top);
    }

    // The next supplier whose consumers are all handled; where only a cycle is left, the first
    // reached that is not handled yet. nullptr when all are handled.
    TviewerDataProzess* Next() {
        TviewerDataProzess* next = nullptr;
        if (readyHead_ < ready_.size()) {
            next = ready_[readyHead_++];
        } else {
            while (cycleCursor_ < reached_.Size() && reached_.At(cycleCursor_).value.handled)
                ++cycleCursor_;
            if (cycleCursor_ == reached_.Size())
                return nullptr;
            next = reached_.At(cycleCursor_).process;
        }
        reached_.Find(next)->handled = true;
        return next;
    }

    // The consumer is handled: its suppliers wait for one link less.
    void Release(const TviewerDataProzess& consumer) {
        for (const TviewerDataBedarf* requirement : consumer.BedarfList)
            for (TviewerDataProzess* supplier : requirement->BedarfsdeckerList()) {
                TWaiting* waiting = reached_.Find(supplier);
                if (waiting && --waiting->links == 0 && !waiting->handled)
                    ready_.append(supplier);
            }
    }

private:
    struct TWaiting {
        int links = 0;
        bool handled = false;
    };
    const TviewerDataProzess& top_;
    TviewerProcessTable<TWaiting> reached_;
    QVarLengthArray<TviewerDataProzess*, 16> ready_;
    qsizetype readyHead_ = 0;
    qsizetype cycleCursor_ = 0;
};

} // namespace

TviewerBackwardLayouts::TviewerBackwardLayouts(const TviewerDataAGList* operations) {
    if (!operations)
        return;
    // IDs are issued one after another; a list whose IDs ran far past its size gets a table
    // of four times its size, and the operations beyond go to the hash.
    byID_.resize(std::min(std::size_t(std::max(operations->LastUsedID, 0)) + 1,
                          4 * std::size_t(operations->Count()) + 64));
}

void TviewerBackwardLayouts::Forget() {
    std::fill(byID_.begin(), byID_.end(), TSlot{});
    others_.clear();
}

std::size_t TviewerBackwardLayouts::IndexOf(const TviewerDataAG& operation) const {
    if (operation.ID < 0 || std::size_t(operation.ID) >= byID_.size())
        return byID_.size();
    return std::size_t(operation.ID);
}

bool TviewerBackwardLayouts::StillLaidTo(const TviewerDataAG& operation, TDateTime stop) const {
    const TLaid* laid = nullptr;
    if (const std::size_t index = IndexOf(operation);
        index < byID_.size() && byID_[index].operation == &operation) {
        laid = &byID_[index].laid;
    } else if (const auto other = others_.constFind(&operation); other != others_.cend()) {
        laid = &*other;
    }
    return laid && laid->stop == stop && laid->start == operation.StartIst &&
           laid->end == operation.StopIst();
}

void TviewerBackwardLayouts::Laid(const TviewerDataAG& operation, TDateTime stop) {
    const TLaid laid{stop, operation.StartIst, operation.StopIst()};
    const std::size_t index = IndexOf(operation);
    if (index < byID_.size() &&
        (!byID_[index].operation || byID_[index].operation == &operation))
        byID_[index] = {&operation, laid};
    else
        others_.insert(&operation, laid);
}

bool InBackwardMode(const TviewerDataProzess& process) {
    const TviewerData* data = process.OwnerData();
    return data && data->backwardMode;
}

TviewerSchedulePass::TviewerSchedulePass(TviewerNetworkPass kind) : pass_(kind) {}

TviewerSchedulePass::~TviewerSchedulePass() {
    if (!pass_.Opened())
        return;
    for (TviewerDataRessource* resource : std::as_const(pass_.state().lanesToRebuild))
        resource->CalcParallels({.sortAGList = true});
}

void TviewerSchedulePass::RebuildLanesOf(const TviewerDataAG& operation) {
    for (TviewerDataRessource* resource : operation.RessourceMaschine())
        pass_.state().lanesToRebuild.insert(resource);
}

void TviewerSchedulePass::Need(TviewerDataProzess* supplier, TDateTime latestEnd) {
    TDateTime* need = pass_.state().needs.Find(supplier);
    if (!need)
        pass_.state().needs.Add(supplier, latestEnd);
    else if (CompareDateTimeMillisecond(latestEnd, *need) < 0)
        *need = latestEnd;
}

void TviewerSchedulePass::LaySuppliers(const TviewerDataProzess& top,
                                       const TviewerBackwardScheduleArgs& args) {
    // A process without requirements has nothing below it to lay or walk.
    if (!pass_.Opened() || top.BedarfList.IsEmpty())
        return;
    TviewerBackwardScheduleArgs supply = args;
    supply.aStartAG = nullptr;
    TSupplyOrder order(top);
    while (TviewerDataProzess* supplier = order.Next()) {
        const TDateTime* need = pass_.state().needs.Find(supplier);
        const bool staysLaid = need && InBackwardMode(*supplier) &&
                               supplier->backwardForwardVisited &&
                               CompareDateTimeMillisecond(*need, supplier->StopIst()) >= 0;
        if (need && !staysLaid)
            supplier->BackwardSchedule(*need, supply);
        order.Release(*supplier);
    }
}
