#include "exchange/import/results/resultRecords.h"

#include "data/data.h"
#include "exchange/import/records/operationColumns.h"
#include "exchange/import/records/operationRecords.h"
#include "exchange/import/records/recordLoop.h"
#include "foundation/clock.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

#include <algorithm>
#include <optional>

namespace {

// The resource a result names: nullptr for an empty key; none when the key names no resource,
// so that the operation keeps its resources rather than lose them to a wrong key.
std::optional<TviewerDataRessource*>
ResultResource(TviewerData& data, const TviewerDataAG& operation, const QString& key) {
    if (TviewerRecordFields::IsEmptyKey(key))
        return nullptr;
    if (TviewerDataRessource* resource = data.Ressourcen->GetItemByOrigID(key))
        return resource;
    LogImportWarning(
        TranslateLater("Für den Arbeitsgang %s konnte die Ressource %s nicht gefunden werden."),
        {operation.originalID, key});
    return std::nullopt;
}

// The operation changes its first resource for the one given, as a planner changes it.
void ChangeFirstResource(TviewerDataAG& operation, TviewerDataRessource* resource,
                         const TConfigValues& settings) {
    TviewerDataRessource* first = operation.MainResource();
    if (resource != first)
        operation.ChangeResource(first, resource, {.settings = settings});
}

// The resource takes the place of the operation's first resource that is not a tool; the
// tools stay where they are.
void ReplaceMachine(TviewerDataAG& operation, TviewerDataRessource* resource,
                    const TConfigValues& settings) {
    const auto& resources = operation.RessourceMaschine();
    const auto machine =
        std::find_if(resources.begin(), resources.end(), [](const TviewerDataRessource* held) {
            return held->ResType != TviewerResourceType::vrtTool;
        });
    TviewerDataRessource* replaced = machine != resources.end() ? *machine : nullptr;
    if (replaced == resource)
        return;
    if (!resource)
        operation.LeaveResource(*replaced);
    else
        operation.SetResourceAt(resource, replaced ? machine - resources.begin() : -1, settings);
}

// The time column holds setup plus processing, unless the operation is partly done or has no
// time: then the setup counts as done or absent.
void SetResultProcessingTime(TviewerDataAG& operation, double t) {
    if (operation.offeneMenge != operation.menge || t == 0) {
        operation.t_e = t;
        operation.t_r = 0;
    } else {
        operation.t_e = t - operation.t_r;
    }
    if (operation.t_e < OneMillisecond)
        operation.t_e = 0;
}

} // namespace

void UpdateInfosFromAGOUTarray(TviewerDataAG& operation, const TviewerRecordFields& record,
                               TviewerData& data, const TConfig& config,
                               const TFormatSettings& convertSettings, bool doChangeResource) {
    operation.ExternSimImport = true;
    if (const auto resource = ResultResource(data, operation, record.Text(2))) {
        if (doChangeResource)
            ChangeFirstResource(operation, *resource, config);
        else
            ReplaceMachine(operation, *resource, config);
    }
    if (record.HasValue(3)) {
        operation.StartIst = record.Timestamp(3);
        LayFromStart(operation, config);
    }
    if (record.HasValue(6))
        record.InColumn(6, [&](QStringView) {
            ReadFreeListColumns(data, config, operation, record.Text(6),
                                {.PaketsReadSeparat = !data.Pakete->IsEmpty()}, convertSettings);
        });
}

void UpdateInfosFromStdArray(TviewerDataAG& operation, const TviewerRecordFields& record,
                             TviewerData& data, const TConfigValues& settings) {
    // All columns read or none: a shorter record raises, naming the last one.
    record.Text(16);
    if (const auto resource = ResultResource(data, operation, record.Text(3)))
        ChangeFirstResource(operation, *resource, settings);
    operation.t_r = operation.t_r_original = record.Integer(4) / SecsPerDay;
    operation.menge = record.Decimal(5);
    if (record.IsSet(6))
        operation.offeneMenge = record.Decimal(6);
    SetResultProcessingTime(operation, record.Seconds(7));
    operation.StartIst = record.IsSet(11) ? record.Timestamp(11) : Now();
    LayFromStart(operation, settings);
    ReadEarliestStart(operation, record, 12, settings);
    if (record.IsSet(16))
        operation.prioKennzahl = record.Integer(16);
}

void UpdateInfosFromAUOUTarray(TviewerDataAuftrag& order, const TviewerRecordFields& record) {
    if (record.IsSet(1))
        order.SetStartSoll(record.Timestamp(1));
    if (record.IsSet(4))
        order.prioZuschlag = record.Decimal(4);
}
