#include "exchange/import/productionlist/productionListImport.h"

#include "exchange/import/productionlist/productionListChains.h"
#include "exchange/import/records/operationColumns.h"
#include "exchange/import/records/recordLoop.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

#include <algorithm>

namespace {

TviewerProductionListResult ResultOf(const QStringList& headlines) {
    const auto has = [&headlines](const char* name) {
        return headlines.contains(QLatin1StringView(name));
    };
    TviewerProductionListResult result;
    result.needSetTools = has("fmweiter");
    result.needConvertPurchase = has("PufferzeitStattBestellung") || has("PufferStattBestellung");
    if (has("Kopplungsnr"))
        result.needKuppelAGs = has("Zyklusanzahl") ? TviewerDataCoupleAbasMode::vamCycleNo
                                                   : TviewerDataCoupleAbasMode::vamMainAG;
    return result;
}

void ReadRows(TviewerData& data, TviewerRecordLoop& loop, TviewerProductionListRows& rows,
              const TviewerNonOperationProcesses& processes, const TFormatSettings& convertSettings,
              TviewerReadStarts& readStarts) {
    TviewerProductionListRowReader reader(data, loop.Settings(), rows, processes, loop.Headlines(),
                                          convertSettings, readStarts);
    loop.ForEach([&reader](const TviewerRecordFields& record) { reader.Read(record); });
    data.Arbeitsgaenge->SortByOriginalID();
}

// The supplier covers the row's requirement: the requirement the chain made of it, else the
// row's own as a requirement of its owning process; a purchase of a subcontracted operation is
// noted for the operation.
void Allocate(TviewerDataReservierung& row, TviewerDataProzessKeinAG& supplier, double covered) {
    TviewerDataERPObject* entity = row.vorlixObject;
    if (auto* requirement = dynamic_cast<TviewerDataBedarf*>(entity)) {
        requirement->owner->SetSubProcess(&supplier, requirement->Artikel, requirement->menge,
                                          covered, requirement, QString(), 0, -1, false, QString(),
                                          QString());
        return;
    }
    auto* subcontracted = dynamic_cast<TviewerDataAGLohnfertigung*>(entity);
    if (subcontracted && supplier.IsPurchase()) {
        if (!subcontracted->BestellungList.contains(supplier.AsPurchase()))
            subcontracted->BestellungList.append(supplier.AsPurchase());
        return;
    }
    // The operations stand for an order that has them.
    TviewerDataProzess* owner = row.GehoertZuProzess;
    if (!owner || owner->IsProductionOrderWithOperations())
        return;
    owner->SetSubProcess(&supplier, dynamic_cast<TviewerDataArtikel*>(entity), row.menge, covered,
                         nullptr, row.originalID, 0, row.offeneMenge, row.istLieferantenbeistellung,
                         QString(), QString());
}

// `viqMaterialAllocation`: 4 row key  6 key of the supplying process  11 covered quantity
// (empty: 0). A record whose row or supplier is unknown allocates nothing.
void ReadMaterialAllocation(TviewerImportAbas& aImporter, TviewerProductionListRows& rows,
                            const TviewerNonOperationProcesses& suppliers,
                            const TFormatSettings& convertSettings) {
    TviewerRecordLoop loop(aImporter, TviewerImportQuery::viqMaterialAllocation, convertSettings,
                           &reservationFailureTexts);
    if (!loop.Open())
        return;
    loop.ForEach([&](const TviewerRecordFields& record) {
        const double covered = record.IsSet(11) ? record.Decimal(11) : 0;
        TviewerDataReservierung* row = rows.Find(record.Text(4));
        TviewerDataProzessKeinAG* supplier = suppliers.Find(record.Text(6));
        if (row && supplier)
            Allocate(*row, *supplier, covered);
    });
}

// Each requirement of the purchase becomes a requirement of the operation, covered by the
// same suppliers (taken from the last to the first), which the supplier of the operation is
// provided with; the purchase keeps none of these links.
void MoveRequirements(TviewerDataBestellung& purchase, TviewerDataAGLohnfertigung& operation) {
    QList<TviewerDataBedarf*> requirements;
    for (TviewerDataBedarf* requirement : purchase.BedarfList)
        requirements.append(requirement);
    for (TviewerDataBedarf* requirement : requirements) {
        // Removing its last link may free the requirement: what moves is taken first.
        TviewerDataArtikel* item = requirement->Artikel;
        const double quantity = requirement->menge;
        const QList<TviewerDataProzess*> suppliers = requirement->BedarfsdeckerList().ToList();
        const TRealArray covered = requirement->BedarfsdeckerMenge().ToList();
        for (qsizetype i = suppliers.size() - 1; i >= 0; --i) {
            operation.SetSubProcess(suppliers[i], item, quantity, covered[i], nullptr, QString(), 0,
                                    -1, true, QString(), QString());
            purchase.RemoveSubProcess(suppliers[i], true);
        }
    }
}

// The purchases of a subcontracted operation hand their requirements to it and move to
// Lohnfertigung; an operation without times of its own takes the longest of their durations
// as its processing time.
void TakeOverPurchases(TviewerData& data, TviewerDataAGLohnfertigung& operation,
                       const TConfigValues& settings) {
    double longest = 0;
    for (TviewerDataBestellung* purchase : operation.BestellungList) {
        longest = std::max(longest, purchase->Dauer);
        MoveRequirements(*purchase, operation);
        // A purchase of several operations has moved already.
        if (std::unique_ptr<TviewerDataBestellung> moved = data.Bestellungen->Extract(purchase))
            data.Lohnfertigung->AppendUnsorted(std::move(moved));
    }
    if (!settings.Std30ContractManufacUseSupplyTime || operation.t_r + operation.t_e != 0 ||
        longest == 0)
        return;
    operation.t_e = longest;
    UpdateEinzelzeit(operation);
    LayFromStart(operation, settings);
}

void LinkOperations(TviewerData& data, const QStringList& headlines) {
    if (headlines.contains(QStringLiteral("nachfolgerID")))
        for (TviewerDataAG* operation : *data.Arbeitsgaenge)
            operation->LinkSuccessorByNextPos();
    if (headlines.contains(QStringLiteral("ParallelStart")))
        data.BuildParallelStartLists();
}

} // namespace

TviewerProductionListResult ImportStdAFLfile(TviewerData& data, TviewerImportAbas& aImporter,
                                             const TFormatSettings& convertSettings,
                                             TviewerReadStarts& readStarts) {
    TviewerRecordLoop loop(aImporter, TviewerImportQuery::viqOrderProductionList, convertSettings,
                           &reservationFailureTexts);
    if (!loop.Open())
        return {};
    const QStringList headlines = loop.Headlines();
    // Made once for rows and allocation: the purchases of subcontracted operations leave the
    // processes without operations only after the allocation.
    const TviewerNonOperationProcesses processes(data);
    TviewerProductionListRows rows;
    ReadRows(data, loop, rows, processes, convertSettings, readStarts);
    viewerLog().AddMessageInfo(Translate(QStringLiteral("Nachbereitung der Reservierungen...")));
    ChainProductionListRows(rows);
    AssignProductionListRows(rows, aImporter.settings());
    ReadMaterialAllocation(aImporter, rows, processes, convertSettings);
    for (TviewerDataAG* operation : *data.Arbeitsgaenge)
        if (TviewerDataAGLohnfertigung* subcontracted = operation->AsSubcontractOperation())
            TakeOverPurchases(data, *subcontracted, aImporter.settings());
    LinkOperations(data, headlines);
    // The operations widen the plan once their times are final.
    for (const TviewerDataAG* operation : *data.Arbeitsgaenge)
        data.WidenPlanSpan(operation->StartIst, operation->StopSoll);
    return ResultOf(headlines);
}
