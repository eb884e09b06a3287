#include "data/order/dataOrder.h"

#include "data/operation/dataOperation.h"
#include "data/order/dataMaster.h"
#include "data/order/dataStock.h"
#include "foundation/clock.h"

#include <utility>

// A plan holds one per five operations or so; as with the operation, fields that few orders set
// belong in the record made when set.
static_assert(sizeof(TviewerDataAuftrag) <= 792 || sizeof(void*) != 8);

TviewerDataProzessKeinAG::TviewerDataProzessKeinAG(TviewerProcessKind kind,
                                                   TviewerDataGenericList* OwnerList)
    : TviewerDataProzess(kind, OwnerList), Anlagedatum(Now()) {}

TviewerDataAuftrag::~TviewerDataAuftrag() {
    if (Stueckliste && Stueckliste->Auftrag == this)
        Stueckliste->Auftrag = nullptr;
}

void TviewerDataAuftrag::UnlinkFromPlan() {
    // The lists are emptied first, so that each operation's leaving finds them clean: O(n).
    const QList<TviewerDataAG*> operations = std::exchange(AGs_, {});
    firstAGs_.clear();
    lastAGs_.clear();
    for (TviewerDataAG* operation : operations)
        operation->LeaveOrder(*this);
    firstAG = nullptr;
    if (Artikel)
        Artikel->Auftraege.removeAll(this);
    TviewerDataAuftragBase::UnlinkFromPlan();
}
