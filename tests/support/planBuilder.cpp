/*
 * Fills a data set with small plans for tests. Keyed entities go through AddKeyed and both kinds
 * of operation through AddOperation; entities without a key are made in their own methods. A list
 * of the data set, or of a resource, takes over each new object, and the caller gets a reference
 * to set further fields. Grouping and linking methods take entities that already exist, so a test
 * creates orders, resources and operations first and connects them afterwards.
 */
#include "support/planBuilder.h"

namespace {

// A new entity with the key, created for the list and appended as the importers do.
template <class T, class List> T& AddKeyed(List& list, const QString& key) {
    // The key is set before the append, so the entity never stands in the list without it. The
    // move leaves the local pointer empty, hence the reference comes from what AppendUnsorted
    // returns.
    auto entity = std::make_unique<T>(&list);
    entity->originalID = key;
    return *list.AppendUnsorted(std::move(entity));
}

} // namespace

TviewerDataRessource& TPlanBuilder::Resource(const QString& key) {
    TviewerDataRessource& resource = AddKeyed<TviewerDataRessource>(*data_.Ressourcen, key);
    resource.name = key;
    return resource;
}

TviewerDataPeriode& TPlanBuilder::ShiftPlan(const QString& key, TDateTime validFrom,
                                            TDateTime validTill, TviewerDataRessource* resource,
                                            int lengthDays) {
    // The plan must be created for the same list it is appended to, so the list is chosen once,
    // here, and handed to AddKeyed.
    TviewerDataPeriodeList& plans = resource ? resource->Perioden : *data_.Perioden;
    TviewerDataPeriode& plan = AddKeyed<TviewerDataPeriode>(plans, key);
    plan.validFrom = validFrom;
    plan.validTill = validTill;
    plan.LengthDays = lengthDays;
    return plan;
}

TTimeIntervall& TPlanBuilder::Shift(TviewerDataPeriode& plan, double startTime, double endTime) {
    // Times are fractions of a day: 0.25 to 0.5 is 06:00 to 12:00 on day 0, and 1.25 is 06:00 on
    // day 1.
    TTimeIntervall shift;
    shift.name = QStringLiteral("Schicht");
    shift.StartTime = startTime;
    shift.EndTime = endTime;
    shift.aktiv = true;
    shift.leistungsgrad = 100;
    // Makes the 100 % count as the interval's own; with the flag off, the efficiency of the
    // resource applies.
    shift.leistungsgradSet = true;
    return *plan.Intervalls.Add(std::move(shift));
}

TviewerDataZuAbschlag& TPlanBuilder::Exception(TDateTime from, TDateTime till, bool aktiv,
                                               TviewerDataRessource* resource) {
    TviewerDataZuAbschlagList& exceptions =
        resource ? resource->ZuAbSchlaege : *data_.Betriebskalender;
    // An exception has no key here, so it is built directly instead of through AddKeyed.
    auto exception = std::make_unique<TviewerDataZuAbschlag>(&exceptions);
    exception->from = from;
    exception->till = till;
    exception->aktiv = aktiv;
    // Only the value is set, not leistungsgradSet. A test that wants an efficiency of its own,
    // such as 150 %, sets both on the returned exception.
    exception->leistungsgrad = aktiv ? 100 : 0;
    return *exceptions.AppendUnsorted(std::move(exception));
}

TviewerDataAuftrag& TPlanBuilder::Order(const QString& key) {
    return AddKeyed<TviewerDataAuftrag>(*data_.Auftraege, key);
}

namespace {

// Shared by plain and subcontracted operations, which differ only in T. The operation is in its
// list, with its key, before it is linked to anything.
template <class T>
T& AddOperation(TviewerDataAGList& list, const QString& key, TviewerDataAuftrag& order,
                std::initializer_list<TviewerDataRessource*> resources) {
    auto created = std::make_unique<T>(&list);
    created->originalID = key;
    // Taken before the move, after which created is null.
    T& operation = *created;
    list.AppendUnsorted(std::move(created));
    operation.JoinOrder(order);
    // The sequence of the braces is kept, since the first resource becomes the main one. An empty
    // list leaves the operation without a resource.
    for (TviewerDataRessource* resource : resources)
        operation.AddResource(*resource);
    return operation;
}

} // namespace

TviewerDataAG& TPlanBuilder::Operation(const QString& key, TviewerDataAuftrag& order,
                                       std::initializer_list<TviewerDataRessource*> resources) {
    return AddOperation<TviewerDataAG>(*data_.Arbeitsgaenge, key, order, resources);
}

TviewerDataAGLohnfertigung&
TPlanBuilder::SubcontractOperation(const QString& key, TviewerDataAuftrag& order,
                                   std::initializer_list<TviewerDataRessource*> resources) {
    // Subcontracted operations share the list Arbeitsgaenge with the plain ones.
    return AddOperation<TviewerDataAGLohnfertigung>(*data_.Arbeitsgaenge, key, order, resources);
}

TviewerDataBestellung& TPlanBuilder::SubcontractPurchase(const QString& key,
                                                         TviewerDataAGLohnfertigung& operation) {
    // Goes into Lohnfertigung, whereas Purchase fills Bestellungen.
    TviewerDataBestellung& purchase = AddKeyed<TviewerDataBestellung>(*data_.Lohnfertigung, key);
    // The operation gets a plain pointer; the purchase itself was handed to the data set's list.
    operation.BestellungList.append(&purchase);
    return purchase;
}

// Links one pair per call, so a chain of three operations takes two calls.
void TPlanBuilder::Chain(TviewerDataAG& predecessor, TviewerDataAG& successor) {
    predecessor.AddSuccessor(&successor);
}

TviewerDataKundenAuftrag& TPlanBuilder::CustomerOrder(const QString& key) {
    return AddKeyed<TviewerDataKundenAuftrag>(*data_.Kundenauftraege, key);
}

TviewerDataBestellung& TPlanBuilder::Purchase(const QString& key) {
    return AddKeyed<TviewerDataBestellung>(*data_.Bestellungen, key);
}

TviewerDataUmlagerung& TPlanBuilder::Transfer(const QString& key) {
    return AddKeyed<TviewerDataUmlagerung>(*data_.Umlagerungen, key);
}

TviewerDataArtikel& TPlanBuilder::Item(const QString& key) {
    return AddKeyed<TviewerDataArtikel>(*data_.Artikel, key);
}

TviewerDataKunde& TPlanBuilder::Customer(const QString& key) {
    return AddKeyed<TviewerDataKunde>(*data_.Kunden, key);
}

void TPlanBuilder::Supply(TviewerDataProzess& consumer, TviewerDataProzess& supplier,
                          double quantity) {
    // The same quantity fills both amounts. The text is derived from the consumer's key, A1 giving
    // A1-Bedarf, so two supplies of one consumer carry the same text.
    consumer.SetSubProcess(&supplier, nullptr, quantity, quantity, nullptr,
                           consumer.originalID + QStringLiteral("-Bedarf"), 0, -1, false, QString(),
                           QString());
}

TviewerDataGroup& TPlanBuilder::Group(const QString& key,
                                      std::initializer_list<TviewerDataAG*> members) {
    TviewerDataGroup& group = AddKeyed<TviewerDataGroup>(*data_.Gruppen, key);
    // Joining goes through the member, so that the operation and the group are linked in one step.
    for (TviewerDataAG* member : members)
        member->JoinGroup(group);
    return group;
}

TviewerDataPaket& TPlanBuilder::Package(const QString& key,
                                        std::initializer_list<TviewerDataAG*> members) {
    TviewerDataPaket& package = AddKeyed<TviewerDataPaket>(*data_.Pakete, key);
    for (TviewerDataAG* member : members)
        member->SetPaket(&package);
    return package;
}

TviewerDataParallelStartAGlist&
TPlanBuilder::ParallelStart(std::initializer_list<TviewerDataAG*> members) {
    // The list has no key, so it is created bare and added directly; the members are attached once
    // it has its place in the data set.
    TviewerDataParallelStartAGlist& list =
        *data_.parallelStartAGlist->Add(std::make_unique<TviewerDataParallelStartAGlist>());
    for (TviewerDataAG* member : members)
        member->SetParallelStartList(&list);
    return list;
}

TviewerDataKundenauftragKopf&
TPlanBuilder::CustomerOrderHead(const QString& key,
                                std::initializer_list<TviewerDataKundenAuftrag*> lines) {
    TviewerDataKundenauftragKopf& head =
        AddKeyed<TviewerDataKundenauftragKopf>(*data_.Kundenauftragskoepfe, key);
    for (TviewerDataKundenAuftrag* line : lines) {
        // Both directions are written by hand here: the head lists the line and the line points
        // back to its head. Setting just one would leave the two disagreeing.
        head.Zeilen.append(line);
        line->Kopf = &head;
    }
    return head;
}

TviewerDataAltResListStandAlone&
TPlanBuilder::SharedAltRes(const QString& key, std::initializer_list<TviewerDataAG*> users) {
    TviewerDataAltResListStandAlone& shared =
        AddKeyed<TviewerDataAltResListStandAlone>(*data_.AlternativeRessourcen, key);
    for (TviewerDataAG* user : users)
        user->SetAlternativeRes(&shared.AltResList);
    return shared;
}

TviewerDataLager& TPlanBuilder::StockLedger(TviewerDataArtikel& item) {
    // Item and ledger point at each other. Calling this twice for one item adds a second ledger,
    // and item.Lager then points at the newer one.
    TviewerDataLager& ledger = *data_.Lager->Add(std::make_unique<TviewerDataLager>());
    ledger.Artikel = &item;
    item.Lager = &ledger;
    return ledger;
}
