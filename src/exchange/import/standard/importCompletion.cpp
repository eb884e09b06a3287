/*
 * Completes a plan whose records have all been read, running one fixed sequence of steps over the
 * lists in data_. Links come first: unwanted purchases go, missing order relations are chained,
 * then cycles are handled. Marked operations and orders are deleted next, so that the passes over
 * orders, customer orders and resources work on what remains. Those passes derive states, dates,
 * sequences and lanes; queues and order dates are computed last, from their results. What the
 * readers requested arrives as flags in context_ and on the entities, what the user chose in
 * config_.
 */
#include "exchange/import/standard/importCompletion.h"

#include "data/base/dataSort.h"
#include "data/data.h"
#include "exchange/chaining/orderChaining.h"
#include "exchange/export/records/relationFiles.h"
#include "exchange/import/records/recordLoop.h"
#include "exchange/import/standard/stdImportContext.h"
#include "foundation/dialogService.h"
#include "foundation/exceptions.h"
#include "foundation/files/pathPolicy.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/textPool.h"
#include "foundation/text/translate.h"

#include <QDir>

using enum TviewerImportQuery;

namespace {

// The plan's long lists grew while the import read; they stay as they are now.
void ReleaseSpareRoom(TviewerData& data) {
    // The four lists have different types, so the element type is spelled out to let their
    // pointers convert to the common base.
    for (TviewerDataGenericList* list : std::initializer_list<TviewerDataGenericList*>{
             data.Arbeitsgaenge.get(), data.Auftraege.get(), data.Kundenauftraege.get(),
             data.Bestellungen.get()})
        list->ShrinkToFit();
    for (TviewerDataRessource* resource : *data.Ressourcen) {
        resource->ZuAbSchlaege.ShrinkToFit();
        resource->ReleaseSpareRoom();
    }
    for (TviewerDataAltResListStandAlone* shared : *data.AlternativeRessourcen)
        shared->AltResList.ReleaseSpareRoom();
}

// An import reads most texts into a buffer of their own, but many texts of a plan repeat: the
// few planners and line numbers, an item's description on each of its orders, the standard
// texts and comments of operations, and the primary-order numbers and customer-order-line keys
// that orders name. Each such text is kept once, shared by all that read it alike; an order
// that is its own primary order shares its number, without a look-up. (Each reader of
// operations shares their standard texts and comments already; here they are shared across
// the readers.)
void ShareRepeatedTexts(TviewerData& data) {
    // The pool lives only for this call. The texts outlive it, because a QString holds a counted
    // reference to its buffer.
    TviewerTextPool texts;
    const auto share = [&texts](QString& text) {
        if (!text.isEmpty())
            text = texts.Intern(text);
    };
    const auto shareOrderTexts = [&share](TviewerDataAuftragBase& order) {
        // The assignment changes no characters: it drops the text's own buffer and takes a
        // reference to that of Nummer.
        if (order.PrimaerauftragNr == order.Nummer)
            order.PrimaerauftragNr = order.Nummer;
        else
            share(order.PrimaerauftragNr);
        for (QString* text : {&order.name, &order.Disponent, &order.Zeilennr, &order.Projektnr})
            share(*text);
    };
    for (TviewerDataKundenAuftrag* line : *data.Kundenauftraege) {
        // Customer-order lines go through the same pool as the orders' kundenAuftragID below, so a
        // key and the orders naming it end up on one buffer.
        share(line->originalID);
        shareOrderTexts(*line);
    }
    for (TviewerDataAuftrag* order : *data.Auftraege) {
        shareOrderTexts(*order);
        share(order->kundenAuftragID);
    }
    for (TviewerDataBestellung* purchase : *data.Bestellungen)
        shareOrderTexts(*purchase);
    for (TviewerDataAG* operation : *data.Arbeitsgaenge) {
        share(operation->Positionstext);
        share(operation->Kommentar);
    }
}

// A step whose code is not in this version: the import goes on without it.
void LogStepNotAvailable(const QString& step) {
    LogMessageInfo(FormatPlaceholders(
        Translate(QStringLiteral("%s: in dieser Version nicht verfügbar, wird übersprungen.")),
        {step}));
}

// Any mode but vamCycleNo gives vcmMainAG, vamNone included; CoupleOperations therefore returns on
// vamNone before it asks.
TviewerCoupleOperationTimeMode CoupleTimeMode(TviewerDataCoupleAbasMode mode) {
    return mode == TviewerDataCoupleAbasMode::vamCycleNo
               ? TviewerCoupleOperationTimeMode::vcmCycleNo
               : TviewerCoupleOperationTimeMode::vcmMainAG;
}

} // namespace

void TviewerStdImportCompletion::Run() {
    // Comes before the chaining, so that BuildMissingRelations no longer finds the purchases
    // removed here.
    RemoveUnwantedSupplies();
    if (context_.relationsMissing)
        BuildMissingRelations();
    // Placed after BuildMissingRelations so that computed links are checked as well as those read.
    // A false result means that the step is not available, not that a cycle was found.
    if (!PlanCheckService().FindAndHandleCycles(data_))
        LogStepNotAvailable(Translate(QStringLiteral("Auflösen von Bedarfskreisen")));
    DeleteMarkedOperations();
    // Coupling follows the deletion, so it starts from the operations that stay in the plan.
    CoupleOperations();
    // Has to precede the CompleteOrder loop, whose steps test isPrimaryOrder.
    data_.Auftraege->SetPrimaryOrders(false);
    LogMessageInfo(Translate(QStringLiteral("Speicher bereinigen...")));
    // deleteMarks governs production orders only; a customer order goes by its own deleteOrder
    // flag, whatever deleteMarks says.
    if (context_.deleteMarks)
        data_.Auftraege->DeleteMarkedOrders(config_);
    DeleteMarkedCustomerOrders();
    // Changes the links between operations, so it must be done before ArrangeOperations numbers
    // and sorts them.
    ConnectOperationsAsRequested();
    for (TviewerDataAuftrag* order : *data_.Auftraege)
        CompleteOrder(*order);
    // Must follow the order loop: AttachCustomerOrder may have added customer orders there, and
    // these need the same completion.
    CompleteCustomerOrders();
    // The shift plans were found by their keys while the import read; they keep none.
    for (TviewerDataPeriode* shiftPlan : *data_.Perioden)
        shiftPlan->originalID.clear();
    CompleteResources();
    DateMilestoneRelocations();
    if (config_.Std30ConvertAllPurchaseIntoBuffertime ||
        context_.productionList.needConvertPurchase)
        ConvertPurchasesIntoBufferTimes();
    if (!context_.keepMasterOperations)
        data_.StammAGs->Clear();
    // Trimmed only now, after the deletions and after the last customer orders were added; growing
    // a list later would bring spare room back.
    ReleaseSpareRoom(data_);
    ShareRepeatedTexts(data_);
    LogMessageInfo(Translate(QStringLiteral("Warteschlangen werden berechnet...")));
    data_.CreateQueuedAGs(config_);
    data_.SetOrderDates(false, config_);
}

// Purchases of items whose supplies are not wanted go with their links; with
// Std30RemoveMinorSupplies a purchase also stops covering the requirements it covers only in
// small part.
void TviewerStdImportCompletion::RemoveUnwantedSupplies() {
    TviewerDataBestellungList& purchases = *data_.Bestellungen;
    // Runs from the end, so that deleting an entry does not shift those still to be visited. The
    // links are removed before Delete, while the purchase still exists; the reference must not be
    // used afterwards.
    for (int index = purchases.Count() - 1; index >= 0; --index) {
        TviewerDataBestellung& purchase = *purchases[index];
        if (purchase.Artikel && purchase.Artikel->deleteSupplies) {
            purchase.RemoveAllSubUpProcs();
            purchases.Delete(index);
        } else if (config_.Std30RemoveMinorSupplies) {
            RemoveMinorCoverage(purchase);
        }
    }
}

// An order with operations keeps even a small supply: its operations wait for it.
void TviewerStdImportCompletion::RemoveMinorCoverage(TviewerDataBestellung& purchase) const {
    // The percentage becomes a factor of the required quantity. With 5 percent and a requirement
    // of 200 the limit is 10: a coverage of 9 is removed, one of exactly 10 stays.
    const double share = config_.Std30RemoveMinorSuppliesPercent / 100.0;
    // DecktBedarfList and DecktBedarfMenge are read by the same index, entry for entry. Walking
    // backwards keeps the remaining indexes valid when RemoveSubProcess takes the current link
    // away.
    for (qsizetype at = purchase.DecktBedarfList().size() - 1; at >= 0; --at) {
        const TviewerDataBedarf& requirement = *purchase.DecktBedarfList()[at];
        TviewerDataProzess* owner = requirement.owner;
        const TviewerDataAuftrag* order = owner ? owner->AsProductionOrder() : nullptr;
        // Requirements without an owner are passed over. An owner that is no production order, or
        // an order without operations, goes on to the quantity test.
        if (!owner || (order && !order->AGs().isEmpty()))
            continue;
        if (purchase.DecktBedarfMenge()[at] < requirement.menge * share)
            owner->RemoveSubProcess(&purchase, true);
    }
}

// Without relation records the orders are chained from the parts lists and stock.
void TviewerStdImportCompletion::BuildMissingRelations() {
    // One of the two kinds of parts list is enough for the chaining. With neither, the import goes
    // on without computed relations and only warns.
    TviewerImportAbas& reader = context_.Reader();
    if (reader.WantImport(viqPartsList) || reader.WantImport(viqOrderPartsList)) {
        LogMessageInfo(Translate(QStringLiteral(
            "Auftragsbeziehungsdatei nicht vorhanden, erstelle Beziehungen aus Stücklisten...")));
        TviewerOrderChaining(data_, config_, reader.DataFolderListing())
            .ConnectOrdersFromStl(reader.timestamp());
        // Reached only when the relations were computed here; relations that came with the data
        // are not written back.
        if (config_.Std30ExportAuftrBez)
            ExportComputedRelations();
        return;
    }
    viewerLog().AddMessageWarn(
        Translate(QStringLiteral("Warnung: Auftragsbeziehungsdatei und Stücklisten nicht "
                                 "vorhanden, Auftragsbeziehungen können nicht erstellt werden.")),
        TviewerLogComponent::vlcImport);
}

// The links the chaining computed, for the ERP and for a later import. A failure is reported
// and the import goes on.
void TviewerStdImportCompletion::ExportComputedRelations() const {
    const QDir folder(LocalPath(data_.dataDir));
    // Joins the configured name and the timestamp of the data read: a name "rel" with the
    // timestamp "123" gives "rel.123" in the data folder.
    const auto fileOf = [&](const QString& name) {
        return folder.filePath(name + u'.' + data_.dataTimestamp);
    };
    const QString relationFile = fileOf(config_.Std30AuftrBEZFile);
    LogMessageInfo(FormatPlaceholders(
        Translate(QStringLiteral("Berechnete Auftragsbeziehungen werden nach %s geschrieben...")),
        {relationFile}));
    // The three files are written one after another, so a failure skips those that follow and
    // leaves finished ones in place. Only EFileError is handled; any other exception leaves the
    // import step.
    try {
        ExportAUFTRBEZ(data_, relationFile);
        ExportKDAUFTRBEZ(data_, fileOf(config_.Std30KdAuftrBezFile));
        ExportBestellBez(data_, fileOf(config_.Std30BestellBezFile));
    } catch (const EFileError&) {
        viewerLog().AddMessageFail(Translate(QStringLiteral(
            "Beim Exportieren der Auftragsbeziehungen ist ein Fehler aufgetreten.")));
        DialogService().MessageDlg(
            FormatPlaceholders(Translate(QStringLiteral("Beim Exportieren der "
                                                        "Auftragsbeziehungen nach %s ist ein "
                                                        "Fehler aufgetreten.")),
                               {relationFile}),
            TMsgDlgType::mtError, TMsgDlgBtn::mbOK, TMsgDlgBtn::mbOK);
    }
}

void TviewerStdImportCompletion::DeleteMarkedOperations() {
    LogMessageInfo(Translate(QStringLiteral("Löschen von Arbeitsgängen...")));
    data_.Arbeitsgaenge->DoAGdeletion(config_);
}

// The production list asked for coupled operations.
void TviewerStdImportCompletion::CoupleOperations() {
    const TviewerDataCoupleAbasMode coupling = context_.productionList.needKuppelAGs;
    if (coupling == TviewerDataCoupleAbasMode::vamNone)
        return;
    LogMessageInfo(Translate(QStringLiteral("Erstellen von Kuppel-AG...")));
    data_.Arbeitsgaenge->SetKuppelAGs(CoupleTimeMode(coupling));
}

void TviewerStdImportCompletion::DeleteMarkedCustomerOrders() {
    TviewerDataKundenAuftragList& customerOrders = *data_.Kundenauftraege;
    // Backwards for the same reason as with the purchases: Delete moves the later entries up.
    for (int index = customerOrders.Count() - 1; index >= 0; --index) {
        TviewerDataKundenAuftrag& customerOrder = *customerOrders[index];
        if (customerOrder.deleteOrder) {
            customerOrder.RemoveAllSubUpProcs();
            customerOrders.Delete(index);
        }
    }
}

void TviewerStdImportCompletion::ConnectOperationsAsRequested() {
    for (TviewerDataAG* operation : *data_.Arbeitsgaenge) {
        // The two requests are independent and may both be set. This one runs first, so that it
        // cannot undo the link that ConnectToAG makes; an empty succAGoverwrite means no such link
        // is wanted.
        if (operation->wantRemoveConnections)
            operation->ConnectPredSuccAG(true);
        if (!operation->Seldom().succAGoverwrite.isEmpty())
            operation->ConnectToAG(operation->Seldom().succAGoverwrite);
    }
}

// --- Orders -------------------------------------------------------------------------------

void TviewerStdImportCompletion::CompleteOrder(TviewerDataAuftrag& order) {
    // Goes first, since later steps read the order's first and last operations and their
    // successors.
    ArrangeOperations(order);
    if (context_.productionList.needSetTools)
        order.SetToolToSuccessor();
    // When lay times are ignored altogether, by Std30IgnoreTL, the special case for one resource
    // is not needed.
    if (config_.Std30IgnoreTLsameRes && !config_.Std30IgnoreTL)
        DropLayTimeOnSameResource(order);
    SetOrderStates(order);
    // The release date only fills in or brings forward the earliest start of the first operations.
    // With a release on day 10, a start of 0 or 12 becomes 10, while 8 stays 8.
    if (order.freigabeErsterAG > 0) {
        for (TviewerDataAG* first : order.firstAGs())
            if (first->TimingExtras().fruehesterStart == 0 ||
                first->TimingExtras().fruehesterStart >= order.freigabeErsterAG)
                first->SetTimingExtra(&TviewerDataAGTimingExtras::fruehesterStart,
                                      order.freigabeErsterAG);
    }
    // A positive hand-over quantity always counts, 0 only when simAllowSendAheadQty0 permits it,
    // and a negative one never.
    if (order.Uebergabemenge > 0 || (order.Uebergabemenge == 0 && config_.simAllowSendAheadQty0))
        HandOverToLastOperations(order);
    if (order.isAktuell && order.isPrimaryOrder && !order.kundenAuftragID.isEmpty())
        AttachCustomerOrder(order);
    if (order.manuelleFreigabe > 0)
        order.SetEarliestManualSubOrder(order.manuelleFreigabe);
    order.SetPrimaryOrderList();
    if (order.softFix && !order.softFixIsSet)
        order.SetSoftFix(true);
}

// An order whose operations form a network runs them by their place in it.
void TviewerStdImportCompletion::ArrangeOperations(TviewerDataAuftrag& order) {
    // Production list mode takes the network path for every order, even one not marked
    // complexAGsquence.
    if (!order.complexAGsquence && !context_.productionListMode) {
        order.CalcAGseqNo();
        return;
    }
    order.SetFirstLastAGs();
    order.CalcAGseqNo();
    order.SortAGs(CompareAGByAuftragReihenfolgezahl);
    // The order views follow the network too, as a state of the loaded plan.
    data_.sortOrderOpBySequence = true;
    order.CalcActStartStop();
}

// Between two operations on the same resource nothing is transported.
void TviewerStdImportCompletion::DropLayTimeOnSameResource(const TviewerDataAuftrag& order) const {
    for (TviewerDataAG* operation : order.AGs()) {
        // Only a single successor counts. With two, the lay time stays even if one of them runs on
        // the same resource, because the other may need the transport.
        const auto& successors = operation->succAGList();
        if (successors.size() == 1 && operation->IsSameResource(*successors.first(), config_))
            operation->TransportLiegezeit = 0;
    }
}

void TviewerStdImportCompletion::SetOrderStates(TviewerDataAuftrag& order) const {
    // Orders under a customer order are left out here; CompleteCustomerOrders passes that customer
    // down to them later.
    if (order.isPrimaryOrder && !order.hasCustomerOrder)
        order.SetCustomerSubOrder(order.Kunde, config_);
    // With simFixSuborder set, only primary orders are fixed from here; without it each fixed
    // order is handled by itself.
    if (order.fixiert && (order.isPrimaryOrder || !config_.simFixSuborder))
        order.SetzeFixierung({.settings = config_, .isFix = true, .aSetManualEditFlag = true});
    order.SetLatestProcess(false);
    if (order.IgnoreBlocksByData)
        order.SetIgnoreBlocks(true);
    if (order.isPrimaryOrder && order.hasCustomerOrder)
        order.SetCustomerUnconfirmed();
    if (order.isPrimaryOrder && order.roughPlanningDone)
        order.SetRoughPlanning(true);
}

void TviewerStdImportCompletion::HandOverToLastOperations(const TviewerDataAuftrag& order) const {
    for (TviewerDataAG* last : order.lastAGs()) {
        last->SetSeldom(&TviewerDataAGSeldom::Uebergabemenge, order.Uebergabemenge);
        last->SetDynamicOverlap(true, config_);
    }
}

// A current primary order supplies the customer order it names, made from the order when the
// data have none.
void TviewerStdImportCompletion::AttachCustomerOrder(TviewerDataAuftrag& order) {
    TviewerDataKundenAuftragList& customerOrders = *data_.Kundenauftraege;
    TviewerDataKundenAuftrag* customerOrder = customerOrders.GetItemByOrigID(order.kundenAuftragID);
    if (!customerOrder) {
        auto made = std::make_unique<TviewerDataKundenAuftrag>(&customerOrders);
        made->originalID = made->Nummer = order.kundenAuftragID;
        made->Kunde = order.Kunde;
        made->Artikel = order.Artikel;
        // The order knows one delivery date, so all three dates of the new customer order start
        // from it.
        made->Liefertermin = made->Wunschtermin = made->Zusagetermin = order.Liefertermin;
        // Ownership is handed over here, so the code below uses the returned pointer and no longer
        // made.
        customerOrder = customerOrders.AddIfNotExists(made);
    }
    customerOrder->isAktuell = true;
    customerOrder->SetSubProcess(&order, customerOrder->Artikel, 0, 0, nullptr, QString(), 0, -1,
                                 false, QString(), QString());
}

// --- Customer orders, resources and relocations -------------------------------------------

void TviewerStdImportCompletion::CompleteCustomerOrders() {
    for (TviewerDataKundenAuftrag* customerOrder : *data_.Kundenauftraege) {
        // Adds onto the stored value, so this must run once per import: 20 and 5 give 25, a second
        // pass would give 30.
        customerOrder->prioZuschlag += customerOrder->autoPrioZuschlag;
        customerOrder->SetCustomerSubOrder(customerOrder->Kunde, config_);
        if (customerOrder->CallOrder)
            customerOrder->SetCallOrderSubOrder(true);
        if (customerOrder->softFixSub)
            customerOrder->SetSoftFixSub(true);
        // Brings the orders' creation dates forward to that of the customer order, never back.
        // With day 10 here, an order with 0 or 12 gets 10 and one with 8 keeps it. Supplies that
        // are not production orders are skipped.
        if (customerOrder->AnlageTermin > 0) {
            for (TviewerDataProzess* sub : customerOrder->SubProcesses()) {
                TviewerDataAuftrag* order = sub->AsProductionOrder();
                if (order && (order->AnlageTermin == 0 ||
                              order->AnlageTermin >= customerOrder->AnlageTermin))
                    order->AnlageTermin = customerOrder->AnlageTermin;
            }
        }
        if (customerOrder->manuelleFreigabe > 0)
            customerOrder->SetEarliestManualSubOrder(customerOrder->manuelleFreigabe);
    }
}

void TviewerStdImportCompletion::CompleteResources() {
    for (TviewerDataRessource* resource : *data_.Ressourcen)
        CompleteResource(*resource);
}

void TviewerStdImportCompletion::CompleteResource(TviewerDataRessource& resource) const {
    using enum TRessourceCapacityType;
    // Kept before the setting below can overwrite capaType, so that the type from the data remains
    // known.
    resource.importedCapaType = resource.capaType;
    if (config_.Std30AllResourcesUnlimited)
        resource.capaType = rctUnlimitedCapacity;
    // Read after the override: when all resources are made unlimited, none counts as volume-based,
    // and both the standard volume and the warning below fall away.
    const bool volumeBased = resource.capaType == rctVolumeBased;
    if (volumeBased && resource.Volumen.IsEmpty() && config_.Std30CreateVolumeFromCapa)
        resource.CreateStandardVolume(resource.Anzahl);
    // Some amendment readers append without sorting and rely on this call. It has to come before
    // the calculations further down that work on the resource's times.
    resource.ZuAbSchlaege.SortByFrom();
    resource.Volumen.SortByStart();
    if (resource.Perioden.Count() > 1 || resource.Volumen.Count() > 1)
        resource.CloseVolumeGaps();
    if (!resource.setupTimeList.IsEmpty())
        resource.setupOptMode = TviewerSetupOptMode::vsoMinSetupChain;
    if (resource.ResType != TviewerResourceType::vrtTool && resource.SequencesSetupsByMatrix())
        resource.CalcAllSetupTimesWithMatrix(config_);
    // Warns only if no volume was created above either. A resource with lower resources is exempt.
    if (volumeBased && resource.lowerResList().isEmpty() && resource.Volumen.IsEmpty())
        LogImportWarning(
            TranslateLater("Die Ressource %s soll volumenbasiert verplant werden, aber "
                           "es liegen keine Volumeninfos vor."),
            {resource.originalID});
    // A resource without chart line gets its lanes here; a shown one gets them with its line.
    if (resource.DisplayLine == 0 || (resource.ResType == TviewerResourceType::vrtTool &&
                                      config_.ShowTools != TviewerShowTools::vstAlways))
        resource.CalcParallels({.useMaxParallelQueue = true});
    resource.CalcEarliestLatestStartStop();
    if (resource.prioVorherigeAG != 0)
        resource.SetPrioPredAG();
    if (!resource.AnzahlListe.IsEmpty()) {
        resource.AnzahlListe.SortByStart();
        resource.AnzahlListe.MergeCapas();
        resource.AnzahlListe.CreateBorderCapa();
    }
}

void TviewerStdImportCompletion::DateMilestoneRelocations() {
    // For milestones alone, the date handed over is the milestone date less its duration: day 100
    // with a duration of 2 gives day 98.
    for (TviewerDataUmlagerung* relocation : *data_.Umlagerungen)
        if (relocation->istMeilenstein)
            relocation->SetDatesSubProc(relocation->ProcessSeldom().MeilensteinDate -
                                        relocation->ProcessSeldom().MeilensteinDauer);
}

void TviewerStdImportCompletion::ConvertPurchasesIntoBufferTimes() {
    // The flag is set only when the conversion really ran; otherwise the purchases stay as they
    // are and the log says so.
    if (PlanCheckService().ConvertPurchaseIntoBuffertime(data_, true))
        data_.havePurchaseBufferTime = true;
    else
        LogStepNotAvailable(
            Translate(QStringLiteral("Umwandeln von Bestellungen in Pufferzeiten")));
}
