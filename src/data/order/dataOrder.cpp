#include "data/order/dataOrder.h"

#include "data/operation/dataOperation.h"
#include "data/order/dataMaster.h"
#include "data/order/dataStock.h"
#include "foundation/clock.h"

TviewerDataProzessKeinAG::TviewerDataProzessKeinAG(TviewerProcessKind kind,
                                                   TviewerDataGenericList* OwnerList)
    : TviewerDataProzess(kind, OwnerList), Anlagedatum(Now()) {}

TviewerDataProzessKeinAG::~TviewerDataProzessKeinAG() {
    if (ProcLineInOrderChart)
        ProcLineInOrderChart->ClearOrigProc();
}

TviewerDataAuftrag::~TviewerDataAuftrag() {
    if (Stueckliste && Stueckliste->Auftrag == this)
        Stueckliste->Auftrag = nullptr;
}

void TviewerDataAuftrag::UnlinkFromPlan() {
    for (TviewerDataAG* operation : AGs)
        operation->AuftragList.removeAll(this);
    AGs.clear();
    firstAGs.clear();
    lastAGs.clear();
    firstAG = nullptr;
    if (Artikel)
        Artikel->Auftraege.removeAll(this);
    TviewerDataAuftragBase::UnlinkFromPlan();
}
