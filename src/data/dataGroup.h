#pragma once
// Operation groups: operations on one resource that are planned, moved and re-sequenced as one
// block. The data set's Gruppen owns the groups; each member points back through its Group.

#include "data/dataGeneric.h"

#include <QList>

class TviewerDataAG;

class TviewerDataGroup : public TviewerDataGeneric {
public:
    using TviewerDataGeneric::TviewerDataGeneric;
    // The members leave the group; the operations remain.
    ~TviewerDataGroup() override;

    bool fHasStartOrderSet = false; // fHasStartOrder is valid
    bool fHasStartOrder = false;
    bool fSequenceSetManually = false;
    bool fSequenceSetManuallySet = false; // fSequenceSetManually is valid
    double fSetupSum = -1;                // -1: not computed
    double fProcessSum = -1;              // -1: not computed
    double fPrio = 0;                     // not positive: not computed
    bool firstResOnly = false;
    QList<TviewerDataAG*> members; // in running order, not owned
    bool basedOnFirstResOnly = false;
};

class TviewerDataGroupList : public TviewerDataGenericListOf<TviewerDataGroup> {
    using Base = TviewerDataGenericListOf<TviewerDataGroup>;

public:
    using Base::Base;
};
