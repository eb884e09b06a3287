// The times of a production order derived from its operations: its actual start and end and
// the work still to do.
#include "data/dataOperation.h"
#include "data/dataOrder.h"
#include "foundation/clock.h"

#include <algorithm>

void TviewerDataAuftrag::CalcActStartStop() {
    if (AGs.isEmpty()) {
        StartIst = Now();
        SetStopIst(StartIst);
        return;
    }
    TDateTime stop = 0;
    for (const TviewerDataAG* last : lastAGs)
        stop = std::max(stop, last->resultEndTimeTL);
    TDateTime start = 0; // 0: none yet
    for (const TviewerDataAG* first : firstAGs) {
        if (start == 0 || first->StartIst < start)
            start = first->StartIst;
    }
    StartIst = start;
    SetStopIst(stop);
}

void TviewerDataAuftrag::CalcResttage() {
    if (AGs.isEmpty())
        return;
    arbeitsInhalt = 0;
    arbeitsInhaltMitTL = 0;
    for (auto operation = AGs.crbegin(); operation != AGs.crend(); ++operation) {
        TviewerDataAG& ag = **operation;
        ag.Resttage = ag.t_r + ag.t_e + arbeitsInhalt;
        arbeitsInhalt = ag.Resttage;
        arbeitsInhaltMitTL += ag.t_r + ag.t_e + ag.Wartezeit + ag.TransportLiegezeit;
    }
}
