// Simulated orders: the supply that customer-order lines chosen for a trial plan would need.
// Each line's item is exploded through its master routing into simulated production orders
// with operations, recursively for the components the routing consumes, and into simulated
// purchases where an item is bought or has no routing; stock on hand is consumed first.
// Everything made carries Simulationsprozess and is taken back before the next explosion.

#include "data/base/dataSort.h"
#include "data/data.h"
#include "foundation/clock.h"
#include "foundation/dialogService.h"
#include "foundation/log/log.h"
#include "foundation/text/translate.h"

#include <QSet>
#include <algorithm>

namespace {

// The item an element of a master routing refers to; nullptr when it refers to none or to a
// master operation.
TviewerDataArtikel* ElementItem(const TviewerDataStammFLelem& element) {
    return dynamic_cast<TviewerDataArtikel*>(element.vorlixObject);
}

// Takes the demand from the item's stock and returns the quantity left to supply: stock on
// hand covers what it can and goes negative by the shortfall, which is supplied; a stock
// that is short already stays as it is and the whole demand is supplied.
double ConsumeStock(TviewerDataArtikel& item, double demand) {
    if (item.lagerbestand < 0)
        return demand;
    item.lagerbestand -= demand;
    return item.lagerbestand < 0 ? -item.lagerbestand : 0;
}

// A simulated purchase proposal of the item for the list, ending at endTime after the item's
// replenishment time.
std::unique_ptr<TviewerDataBestellung> NewSimPurchase(TviewerDataGenericList& list,
                                                      TviewerDataArtikel& item, TDateTime endTime,
                                                      double quantity, TDateTime now) {
    auto purchase = std::make_unique<TviewerDataBestellung>(&list);
    purchase->Simulationsprozess = true;
    purchase->Artikel = &item;
    purchase->Beschaffungsstatus = 0;
    purchase->Dauer = item.Wiederbeschaffungszeit;
    purchase->resultEndTime = endTime;
    purchase->StartIst = endTime - purchase->Dauer;
    purchase->StopSoll = endTime;
    purchase->FStartSoll = purchase->StartIst;
    purchase->Anlagedatum = now;
    purchase->menge = quantity;
    purchase->mengeGesamt = quantity;
    return purchase;
}

// A simulated operation of the quantity from an operation or subcontract element of a
// routing, with its times, position, name and alternative combinations; not yet laid out or
// linked.
std::unique_ptr<TviewerDataAG> NewSimOperation(TviewerDataGenericList& list,
                                               const TviewerDataStammFLelem& element,
                                               double quantity) {
    std::unique_ptr<TviewerDataAG> operation;
    if (element.Typ == TviewerFLelemTyp::vftSubcontract) {
        operation = std::make_unique<TviewerDataAGLohnfertigung>(&list);
        const TviewerDataArtikel* item = ElementItem(element);
        operation->t_r = 0;
        operation->t_e = item ? item->Wiederbeschaffungszeit : 0;
    } else {
        operation = std::make_unique<TviewerDataAG>(&list);
        operation->t_r = element.t_r;
        operation->t_e = element.t_e * quantity;
    }
    operation->Simulationsprozess = true;
    operation->Positionsnr = QString::number(element.Reihenfolge);
    operation->menge = quantity;
    operation->offeneMenge = quantity;
    operation->Einzelzeit =
        operation->offeneMenge != 0 ? operation->t_e / operation->offeneMenge : 0;
    if (const auto* named = dynamic_cast<const TviewerDataGenericKurzname*>(element.vorlixObject)) {
        operation->kurzname = named->kurzname;
        operation->name = named->name;
    }
    if (!element.AltResList.IsEmpty()) {
        for (const TviewerDataAltRes* combination : element.AltResList)
            operation->OwnAlternativeRes().Add(combination->Copy());
        operation->allowChangeResource = TviewerChangeResource::vcrAltResList;
    }
    return operation;
}

// The transport and lay time of the element: after the operation when the element counts it
// at the end (in working days or in shift time), else as the overlap with its successor.
void TakeTransportTime(TviewerDataAG& operation, const TviewerDataStammFLelem& element) {
    if (element.TransportLiegezeit <= 0)
        return;
    if (!element.TLende) {
        operation.SetTimingExtra(&TviewerDataAGTimingExtras::Ueberlappung,
                                 element.TransportLiegezeit);
        return;
    }
    operation.TransportLiegezeit = element.TransportLiegezeit;
    const TviewerCalcTimeMode mode =
        element.SchichtplanTL ? TviewerCalcTimeMode::vctWorkingDays : TviewerCalcTimeMode::vctShift;
    operation.ZeitmodusLiegezeit = mode;
    operation.ZeitmodusTransportzeit = mode;
}

// The routings of items refer to one another in a circle: a warning box and a failure line.
void ReportCircle(const TviewerDataArtikel& item) {
    const QString finding = FormatPlaceholders(
        Translate(QStringLiteral(
            "Bei der Auflösung  der Artikelfertigungsliste für den Artikel %s (Original-ID: %s) "
            "wurde eine Kreisbildung festgestellt, d.h., dass Artikel in ihren Fertigungslisten "
            "gegenseitig aufeinander verweisen.")),
        {item.Nummer, item.originalID});
    const QString advice = Translate(
        QStringLiteral("Die weitere Auflösung der Fertigungsliste für den Artikel wird "
                       "hier abgebrochen. Korrigieren Sie bitte die Daten im ERP-System."));
    DialogService().MessageDlg(finding + QStringLiteral("\n\r\n\r") + advice,
                               TMsgDlgType::mtWarning, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
    viewerLog().AddMessageFail(finding);
}

// One explosion: covers demands one after another, each recursively through the routings of
// the items it needs. The items whose routings are being exploded form the current path; a
// component already on it closes a circle of routings, however long, and is cut there, so
// that the recursion is as deep as the longest chain of distinct items at most.
class TSimSupplyExplosion {
public:
    // The operations are laid by the rules of settings.
    TSimSupplyExplosion(TviewerData& data, const TConfigValues& settings)
        : data_(data), layout_(TviewerLayoutOptions::FromSettings(settings)), now_(Now()) {}

    // Covers the demand of the process for the item: stock first, then a simulated production
    // order from the item's routing, or a simulated purchase when the item is bought or has no
    // routing. The new supplier is linked to the process.
    void CreateSimProcForDemand(TviewerDataProzess& demanding, TviewerDataArtikel& item,
                                double demand);

private:
    void CreateSimOrder(TviewerDataProzess& demanding, TviewerDataArtikel& item, double demand,
                        double quantity);
    void CreateSimPurchase(TviewerDataProzess& demanding, TviewerDataArtikel& item, double demand,
                           double quantity);
    // Walks the routing from its last element to its first: operations laid back to back so
    // that each ends where the next starts, components consumed by the operation after them.
    void ExplodeRouting(TviewerDataAuftrag& order, const TviewerDataStammFL& routing);
    // Makes the operation of the element, lays it to end at runningTime and moves
    // runningTime to its start; it comes first in the order and runs before successor.
    TviewerDataAG& AddSimOperation(TviewerDataAuftrag& order, const TviewerDataStammFLelem& element,
                                   TDateTime& runningTime, TviewerDataAG* successor);
    void AddSubcontractPurchase(TviewerDataAGLohnfertigung& operation, TviewerDataArtikel& item,
                                double quantity);
    // The component of an item element, consumed by the operation after it; cut with a
    // report when it is on the current path.
    void ExplodeComponent(const TviewerDataStammFLelem& element, TviewerDataAG& consumer);
    // The order's first and last operations, remaining work, dates and network marks.
    static void FinishSimOrder(TviewerDataAuftrag& order);

    TviewerData& data_;
    const TviewerLayoutOptions layout_;
    const TDateTime now_;
    QSet<const TviewerDataArtikel*> path_;
};

void TSimSupplyExplosion::CreateSimProcForDemand(TviewerDataProzess& demanding,
                                                 TviewerDataArtikel& item, double demand) {
    const double quantity = ConsumeStock(item, demand);
    if (quantity <= 0)
        return;
    if (item.Beschaffungstyp != TviewerItemSupplyType::vstPurchase && !item.StammFL.IsEmpty())
        CreateSimOrder(demanding, item, demand, quantity);
    else
        CreateSimPurchase(demanding, item, demand, quantity);
}

void TSimSupplyExplosion::CreateSimOrder(TviewerDataProzess& demanding, TviewerDataArtikel& item,
                                         double demand, double quantity) {
    auto made = std::make_unique<TviewerDataAuftrag>(data_.Auftraege.get());
    made->Simulationsprozess = true;
    made->istBA = true;
    made->Artikel = &item;
    made->menge = quantity;
    made->offeneMenge = quantity;
    made->StopSoll = demanding.StartIst;
    made->customerOrdersUnconfirmed = demanding.IsCustomerOrderLine();
    TviewerDataAuftrag& order = *data_.Auftraege->AppendUnsorted(std::move(made));

    demanding.SetSubProcess(&order, &item, demand, quantity, nullptr, QString(), 0, -1, false,
                            QString(), QString());
    order.HasUpperOrders();

    path_.insert(&item);
    ExplodeRouting(order, item.StammFL);
    path_.remove(&item);
    FinishSimOrder(order);
}

void TSimSupplyExplosion::CreateSimPurchase(TviewerDataProzess& demanding, TviewerDataArtikel& item,
                                            double demand, double quantity) {
    TviewerDataBestellung& purchase = *data_.Bestellungen->AppendUnsorted(
        NewSimPurchase(*data_.Bestellungen, item, demanding.StartIst, quantity, now_));
    demanding.SetSubProcess(&purchase, &item, demand, quantity, nullptr, QString(), 0, -1, false,
                            QString(), QString());
}

void TSimSupplyExplosion::ExplodeRouting(TviewerDataAuftrag& order,
                                         const TviewerDataStammFL& routing) {
    TDateTime runningTime = order.StopSoll > 0 ? order.StopSoll : now_;
    TviewerDataAG* successor = nullptr; // the operation made last, which runs after the next
    for (int index = routing.Count() - 1; index >= 0; --index) {
        const TviewerDataStammFLelem& element = *routing[index];
        if (element.Typ != TviewerFLelemTyp::vftItem)
            successor = &AddSimOperation(order, element, runningTime, successor);
        else if (successor) // items after the last operation are consumed by none
            ExplodeComponent(element, *successor);
    }
}

TviewerDataAG& TSimSupplyExplosion::AddSimOperation(TviewerDataAuftrag& order,
                                                    const TviewerDataStammFLelem& element,
                                                    TDateTime& runningTime,
                                                    TviewerDataAG* successor) {
    TviewerDataAG& operation = *data_.Arbeitsgaenge->AppendUnsorted(
        NewSimOperation(*data_.Arbeitsgaenge, element, order.menge));
    if (element.Resource)
        operation.AddResource(*element.Resource);
    runningTime = operation.PreparePositionList(runningTime, layout_);
    TakeTransportTime(operation, element);
    operation.JoinOrderAtFront(order);
    if (successor)
        operation.AddSuccessor(successor);
    TviewerDataArtikel* subcontracted = ElementItem(element);
    if (TviewerDataAGLohnfertigung* subcontract = operation.AsSubcontractOperation();
        subcontract && subcontracted)
        AddSubcontractPurchase(*subcontract, *subcontracted, order.menge);
    return operation;
}

void TSimSupplyExplosion::AddSubcontractPurchase(TviewerDataAGLohnfertigung& operation,
                                                 TviewerDataArtikel& item, double quantity) {
    TviewerDataBestellung& purchase = *data_.Lohnfertigung->AppendUnsorted(
        NewSimPurchase(*data_.Lohnfertigung, item, operation.resultEndTime, quantity, now_));
    purchase.istLohnfertigung = true;
    operation.BestellungList.append(&purchase);
}

void TSimSupplyExplosion::ExplodeComponent(const TviewerDataStammFLelem& element,
                                           TviewerDataAG& consumer) {
    TviewerDataArtikel* component = ElementItem(element);
    if (!component)
        return;
    if (path_.contains(component)) {
        ReportCircle(*component);
        return;
    }
    // The element's quantity as it stands, not multiplied by the order's quantity.
    CreateSimProcForDemand(consumer, *component, element.Menge);
}

void TSimSupplyExplosion::FinishSimOrder(TviewerDataAuftrag& order) {
    order.SetFirstLastAGs();
    order.CalcResttage();
    if (!order.AGs().isEmpty()) {
        order.resultEndTime = order.AGs().last()->resultEndTimeTL;
        order.StartIst = order.AGs().first()->StartIst;
    }
    order.SetLatestProcess(false);
    order.SetPrimaryOrderList();
    order.hasCustomerOrder = order.SetHasCustomerOrders();
}

// Takes the last explosion back: the active lines lose their simulated supply and their
// marks, the simulated orders, operations and purchases go, and the items' stock is as read.
void UndoSimulation(TviewerData& data) {
    for (TviewerDataKundenAuftrag* line : *data.Kundenauftraege) {
        if (!line->simulationsprozessAktiv)
            continue;
        while (TviewerDataProzess* supplier = line->GetSubProcess(0))
            line->RemoveSubProcess(supplier, true);
        line->simulationsprozessAktiv = false;
        line->confirmed = line->confirmedBeforeSim;
    }
    data.Auftraege->DeleteSimulationProcesses();
    for (TviewerDataArtikel* item : *data.Artikel) {
        if (item->originalLagerbestand != -1)
            item->lagerbestand = item->originalLagerbestand;
        else
            item->originalLagerbestand = item->lagerbestand;
    }
}

} // namespace

void TviewerData::CreateProdProcsForSimOrders(const QList<TviewerDataKundenAuftrag*>& aSimorderList,
                                              const TConfigValues& settings) {
    UndoSimulation(*this);

    // Earlier deliveries take the stock first.
    QList<TviewerDataKundenAuftrag*> lines = aSimorderList;
    std::sort(lines.begin(), lines.end(),
              [](const TviewerDataKundenAuftrag* a, const TviewerDataKundenAuftrag* b) {
                  return CompareOrderByLiefertermin(a, b) < 0;
              });
    TSimSupplyExplosion explosion(*this, settings);
    for (TviewerDataKundenAuftrag* line : lines) {
        if (!line->Artikel)
            continue;
        if (!line->simulationsprozessAktiv)
            line->confirmedBeforeSim = line->confirmed;
        line->simulationsprozessAktiv = true;
        line->confirmed = false;
        explosion.CreateSimProcForDemand(*line, *line->Artikel, line->menge);
        line->SetDatesSubProc(TviewerDataKundenAuftrag::TSupplierOrders::All, settings);
        if (line->Kunde)
            line->SetCustomerSubOrder(line->Kunde, settings);
    }
    CreateQueuedAGs(settings);
}
