/*
 * Gives operations and resources the alternatives they may move to, from three sources: records
 * per operation, records per resource and a file per item operation. Alternatives for an operation
 * go into its own list, and allowChangeResource set to vcrAltResList marks it as served. The
 * imports per resource and per item operation pass over operations marked this way, so the order
 * of the calls decides which source wins. Operations and resources have to be loaded before, as
 * they are looked up by key.
 */
#include "exchange/import/standard/stdAlternatives.h"

#include "data/data.h"
#include "exchange/import/records/altResRecords.h"
#include "exchange/import/records/operationRecords.h"
#include "exchange/import/records/recordLoop.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

namespace {

using enum TviewerImportQuery;
using enum TviewerChangeResource;

// A combination of the item operation fitted to the operation made from it: the operation's
// setup time where it sets up in sub-operations or the combination has none, the piece time
// for the open quantity (the operation's own time without one), and the operation's secondary
// resources.
std::unique_ptr<TviewerDataAltRes> FittedTo(const TviewerDataAltRes& alternative,
                                            const TviewerDataAG& operation) {
    // Fitted on a copy, because one entry serves all operations made from the same item operation
    // and has to keep its own times.
    std::unique_ptr<TviewerDataAltRes> copy = alternative.Copy();
    if (!operation.SetupData().setupSubAGlist.IsEmpty() || copy->t_r == 0)
        copy->t_r = operation.t_r;
    // A piece time of 30 with an open quantity of 40 gives 1200; a piece time of 0 takes the
    // operation's t_e as it is, without multiplying.
    copy->t_e = copy->t_e != 0 ? copy->t_e * operation.offeneMenge : operation.t_e;
    // mid(1) leaves out the operation's first resource, whose place the combination's own
    // resources take.
    copy->Resources.append(operation.RessourceMaschine().mid(1));
    return copy;
}

void AddItemOperationAlternatives(TviewerDataAG& operation,
                                  const TviewerDataArtikelAGaltResList& list) {
    const TviewerDataAuftrag* order = operation.Auftrag();
    if (operation.Seldom().mainAGID.isEmpty() || !order || !order->Artikel ||
        operation.allowChangeResource == vcrAltResList)
        return;
    // An entry is found by the pair of main operation and item, which is why an operation lacking
    // either has been turned away above.
    const TviewerDataArtikelAGaltRes* entry =
        list.GetItemByArticleAGid(operation.Seldom().mainAGID, order->Artikel->originalID);
    if (!entry)
        return;
    // Set only after an entry was found; an operation without one keeps its setting and gets no
    // list of its own here.
    operation.allowChangeResource = vcrAltResList;
    TviewerDataAltResList& alternatives = operation.OwnAlternativeRes();
    for (const TviewerDataAltRes* alternative : entry->altResList)
        alternatives.Add(FittedTo(*alternative, operation));
}

} // namespace

TviewerStdAlternatives::TviewerStdAlternatives(TviewerData& data, TviewerImportAbas& reader,
                                               const TFormatSettings& convertSettings)
    : data_(data), reader_(reader), convertSettings_(convertSettings) {}

// --- Per operation ------------------------------------------------------------------------

void TviewerStdAlternatives::ImportOperationAlternatives(bool overwriteTimes) {
    TviewerRecordLoop loop(reader_, viqAlternativeResourceForOperation, convertSettings_);
    if (!loop.Open())
        return;
    loop.ForEach([&](const TviewerRecordFields& record) {
        // The first record decides for the whole query: five fields set the flag, four clear it. A
        // query without records leaves the flag as it was.
        if (record.Number() == 1)
            data_.altResHavingAltTimes = record.Count() > 4;
        AddOperationAlternative(record, overwriteTimes);
    });
}

void TviewerStdAlternatives::AddOperationAlternative(const TviewerRecordFields& record,
                                                     bool overwriteTimes) {
    TviewerDataAG* operation = data_.Arbeitsgaenge->GetItemByOrigID(record.Text(0));
    TviewerDataRessource* resource = data_.Ressourcen->GetItemByOrigID(record.Text(1));
    // The message ids end in ".." as the program has them.
    if (!resource)
        LogImportWarning(TranslateLater("Bei der Zuordnung von alternativen Ressourcen konnte "
                                        "die Ressource %s nicht gefunden werden.."),
                         {record.Text(1)});
    if (!operation)
        LogImportWarning(TranslateLater("Bei der Zuordnung von alternativen Ressourcen konnte "
                                        "der Arbeitsgang %s nicht gefunden werden.."),
                         {record.Text(0)});
    // Leaves only after both lookups have been reported, so a record with two unknown keys gives
    // two warnings.
    if (!operation || !resource)
        return;
    auto alternative = std::make_unique<TviewerDataAltRes>();
    ReadFromStdArray(*alternative, record, resource, *data_.Ressourcen, operation,
                     reader_.settings());
    // The list takes ownership; from here on the combination is reached through what Add returns,
    // as the local pointer is empty after the move.
    const TviewerDataAltRes& added = *operation->OwnAlternativeRes().Add(std::move(alternative));
    // An operation set to vcrNever stores the combination but is not opened to a change of
    // resource by it.
    if (operation->allowChangeResource != vcrNever)
        operation->allowChangeResource = vcrAltResList;
    // The record's times replace the operation's own only when it names the operation's first
    // resource; for other resources they stay with the alternative.
    if (overwriteTimes && operation->RessourceMaschine().value(0) == resource) {
        added.SetAltTimesToAG(*operation, true);
        // The order counts: the new setup time is in place before t_r_original copies it, and the
        // operation is laid from its start last, with the new times.
        operation->t_r_original = operation->t_r;
        LayFromStart(*operation, reader_.settings());
    }
}

// --- Per resource -------------------------------------------------------------------------

void TviewerStdAlternatives::ImportResourceAlternatives() {
    TviewerRecordLoop loop(reader_, viqAlternativeResource, convertSettings_);
    if (!loop.Open())
        return;
    loop.ForEach([this](const TviewerRecordFields& record) { AddResourceAlternatives(record); });
    // Runs once after all records, and only if the query could be opened. Operations that already
    // have a list of alternatives, or have no upperResource, are left out.
    for (TviewerDataAG* operation : *data_.Arbeitsgaenge)
        if (operation->allowChangeResource != vcrAltResList && operation->upperResource)
            operation->CreateAltResFromUpperResources();
}

void TviewerStdAlternatives::AddResourceAlternatives(const TviewerRecordFields& record) {
    TviewerDataRessource* resource = data_.Ressourcen->GetItemByOrigID(record.Text(0));
    // A record of the resource alone offers nothing (and not the resource itself).
    if (!resource || record.Count() < 2)
        return;
    // The second field is an optional flag. The fields M1, 1, M2, M3 give M1 the alternatives M2
    // and M3, both manual only; M1, M2, M3 gives the same two without that limit. A second field
    // of exactly 0 or 1 is therefore read as the flag and not as a resource key.
    const QString& flag = record.Text(1);
    const bool flagged = flag == u"0" || flag == u"1";
    const bool manualOnly = flag == u"1";
    // Unknown keys are passed over without a message, and a record with nothing after its flag
    // adds nothing.
    for (int column = flagged ? 2 : 1; column < record.Count(); ++column)
        if (TviewerDataRessource* alternative =
                data_.Ressourcen->GetItemByOrigID(record.Text(column)))
            resource->AltResList.Add(std::make_unique<TviewerAltResPossibleElem>(
                TviewerAltResPossibleElem{alternative, manualOnly}));
}

// --- Per item operation -------------------------------------------------------------------

void TviewerStdAlternatives::ImportItemOperationAlternatives(const QString& fileName) {
    // The file is optional: without it the step ends before anything is logged or changed.
    if (!reader_.FindDataFile(fileName))
        return;
    // "altenative" is the program's text as it stands.
    viewerLog().AddMessageInfo(
        FormatPlaceholders(Translate(QStringLiteral(
                               "Lese Stamm-Fertigungslisten für altenative Ressourcen aus %s...")),
                           {fileName}));
    // The combinations are copied onto the operations; the list serves this step only.
    TviewerDataArtikelAGaltResList list;
    ReadFromFile(list, reader_.DataFolderListing(), fileName, *data_.StammAGs, *data_.Artikel,
                 *data_.Ressourcen);
    for (TviewerDataAG* operation : *data_.Arbeitsgaenge)
        AddItemOperationAlternatives(*operation, list);
}
