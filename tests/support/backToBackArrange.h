#pragma once
// The arrange service as a test double: it lays operations back to back as the simulation's
// arrangement does, each keeping its length. With aMoveStartTime forward from the start (with
// aCancelGap only up to the first operation that starts after the running time), otherwise
// backward so that the last one ends at the given time.

#include "data/dataServices.h"
#include "data/operation/dataOperation.h"
#include "foundation/dateTime.h"
#include "support/serviceBinding.h"

#include <QList>

class BackToBackArrange : public TviewerArrangeService {
public:
    BackToBackArrange() = default;
    BackToBackArrange(const BackToBackArrange&) = delete;
    BackToBackArrange& operator=(const BackToBackArrange&) = delete;

    void ArrangeAGList(TDateTime aStartTime, const QList<TviewerDataAG*>& aAGlist,
                       TviewerArrangeAGListArgs args) override {
        ++calls;
        ignoredGroup = args.aIgnoreGroup;
        if (args.aMoveStartTime)
            LayForward(aStartTime, aAGlist, args.aCancelGap);
        else
            LayBackward(aStartTime, aAGlist);
    }

    int calls = 0;
    bool ignoredGroup = false;

private:
    static TDateTime Length(const TviewerDataAG& operation) {
        return operation.resultEndTimeTD - operation.StartIst;
    }

    static void Lay(TviewerDataAG& operation, TDateTime start) {
        const TDateTime length = Length(operation);
        operation.StartIst = start;
        operation.resultEndTime = operation.resultEndTimeTD = start + length;
    }

    static void LayForward(TDateTime running, const QList<TviewerDataAG*>& operations,
                           bool stopAtGap) {
        for (TviewerDataAG* operation : operations) {
            if (stopAtGap && CompareDateTimeMillisecond(operation->StartIst, running) > 0)
                break;
            Lay(*operation, running);
            running = operation->resultEndTimeTD;
        }
    }

    static void LayBackward(TDateTime end, const QList<TviewerDataAG*>& operations) {
        for (auto it = operations.crbegin(); it != operations.crend(); ++it) {
            Lay(**it, end - Length(**it));
            end = (*it)->StartIst;
        }
    }

    ServiceBinding<TviewerArrangeService, BindArrangeService> binding_{this};
};
