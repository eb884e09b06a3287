// The data set's stock services: dropping all requirement links before order chaining links
// the orders anew, and the check of the requirements against the opening stock of the ledgers
// that the ERP import fills.

#include "data/base/dataSort.h"
#include "data/data.h"

#include <memory>

using enum TviewerDataRequirementOnStockStatus;

void TviewerData::DeleteAllOrderConnection() {
    const auto dropLinks = [](const auto& list) {
        for (TviewerDataProzess* process : list)
            process->DeleteConnections();
    };
    dropLinks(*Auftraege);
    dropLinks(*Kundenauftraege);
    dropLinks(*Bestellungen);
    dropLinks(*Arbeitsgaenge);
}

namespace {

// The processes whose own requirements the check looks at: every operation with requirements
// and every production order without operations (an order's operations carry its needs). Every
// operation and order starts again from vmsOnStock, so that no shortage of an earlier check
// stays behind.
QList<TviewerDataProzess*> ResetAndCollectConsumers(const TviewerData& data) {
    QList<TviewerDataProzess*> consumers;
    for (TviewerDataAG* operation : *data.Arbeitsgaenge) {
        operation->BedarfAusLagerGedeckt = vmsOnStock;
        if (!operation->BedarfList.IsEmpty())
            consumers.append(operation);
    }
    for (TviewerDataAuftrag* order : *data.Auftraege) {
        order->BedarfAllerAGausLager = vmsOnStock;
        if (order->AGs().isEmpty() && !order->BedarfList.IsEmpty())
            consumers.append(order);
    }
    SortByCompare(consumers, CompareProcByStartIst);
    return consumers;
}

void MarkShortage(TviewerDataBedarf& requirement) {
    requirement.GedecktAusLager = vmsShortage;
    requirement.owner->MarkStockShortage(false);
}

TviewerDataAuftragBase* OrderOf(TviewerDataProzess& consumer) {
    if (TviewerDataAuftrag* order = consumer.OrderOfOperation())
        return order;
    return consumer.AsOrderLike();
}

// Books each requirement as an issue of its ledger; a requirement without item or ledger is a
// shortage at once.
void BookIssues(TviewerData& data, const QList<TviewerDataProzess*>& consumers) {
    for (TviewerDataProzess* consumer : consumers) {
        for (TviewerDataBedarf* requirement : consumer->BedarfList)
            requirement->GedecktAusLager = vmsOnStock;
        for (TviewerDataBedarf* requirement : consumer->BedarfList) {
            TviewerDataLager* ledger = requirement->Artikel
                                           ? data.Lager->GetLagerByArtikelID(
                                                 requirement->Artikel->originalID,
                                                 requirement->RequirementSeldom().Lagerort,
                                                 requirement->RequirementSeldom().Variantencode)
                                           : nullptr;
            if (!ledger) {
                MarkShortage(*requirement);
                continue;
            }
            auto issue = std::make_unique<TviewerDataZuAbgang>();
            issue->Bedarf = requirement;
            issue->Auftrag = OrderOf(*consumer);
            issue->Menge = requirement->menge;
            issue->offeneMenge = requirement->offeneMenge;
            issue->Zeit = consumer->StartIst;
            ledger->Abgaenge.Add(std::move(issue));
        }
    }
}

} // namespace

void TviewerData::AnalyseRequirementOnStock() {
    if (Lager->IsEmpty())
        return;
    const QList<TviewerDataProzess*> consumers = ResetAndCollectConsumers(*this);
    Lager->SortByItem();
    for (TviewerDataLager* ledger : *Lager)
        ledger->Abgaenge.Clear();
    BookIssues(*this, consumers);
    // The whole quantity of each requirement counts, not its open quantity, against the
    // opening stock alone: receipts are not looked at, so the check errs on the safe side.
    for (TviewerDataLager* ledger : *Lager) {
        double stock = ledger->Anfangsbestand;
        for (TviewerDataZuAbgang* issue : ledger->Abgaenge) {
            stock -= issue->Menge;
            if (stock < 0)
                MarkShortage(*issue->Bedarf);
        }
        ledger->Abgaenge.Clear();
    }
}
