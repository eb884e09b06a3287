/*
 * Constructs customer-order lines and purchases and unlinks lines from their heads. A line and its
 * head point at each other without ownership, so each destructor clears the other's pointer and
 * either may go first.
 */
#include "data/order/dataCustomerOrder.h"

#include "data/data.h"
#include "foundation/clock.h"

TviewerDataKundenAuftrag::TviewerDataKundenAuftrag(TviewerDataGenericList* OwnerList)
    : TviewerDataAuftragBase(TviewerProcessKind::vpkCustomerOrderLine, OwnerList) {
    SAPstatus = 1;
    const TviewerData* data = OwnerData();
    if (!data)
        return;
    for (TviewerAdditionalPropertyType type : data->Kundenauftraege->additionalPropertyType) {
        const bool textual = type == TviewerAdditionalPropertyType::vapString ||
                             type == TviewerAdditionalPropertyType::vapTimestamp;
        // One value per declared type, in the same order, keeps the indexes aligned.
        EditAdditionalProperty().append(textual ? QString() : QStringLiteral("0"));
    }
}

TviewerDataKundenAuftrag::~TviewerDataKundenAuftrag() {
    if (Kopf)
        Kopf->Zeilen.removeAll(this);
}

// purchaseStop copies purchaseStart, which must therefore stay declared before it.
TviewerDataBestellung::TviewerDataBestellung(TviewerDataGenericList* OwnerList)
    : TviewerDataAuftragBase(TviewerProcessKind::vpkPurchase, OwnerList), purchaseStart(Now()),
      purchaseStop(purchaseStart) {}

TviewerDataKundenauftragKopf::~TviewerDataKundenauftragKopf() {
    for (TviewerDataKundenAuftrag* line : Zeilen)
        if (line->Kopf == this)
            line->Kopf = nullptr;
}
