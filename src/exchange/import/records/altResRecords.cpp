/*
 * Turns import records into alternative resources in two independent ways. ReadFromStdArray fills
 * one alternative that the caller has already made from a combination record. ReadFromFile locates
 * the STAMMFLALT file, hands its records one by one to a reader's Read, then calls Finish. While
 * lines are read the list is not kept in order, so pairs of operation and item are found through
 * the reader's hash table, and the one sort in Finish has to come last.
 */
#include "exchange/import/records/altResRecords.h"

#include "data/base/dataGeneric.h"
#include "exchange/import/records/recordLoop.h"
#include "foundation/files/fileHelpers.h"
#include "foundation/settings/configSections.h"

#include <QDir>
#include <algorithm>
#include <memory>

void ReadFromStdArray(TviewerDataAltRes& altRes, const TviewerRecordFields& record,
                      TviewerDataRessource* aNewRes, TviewerDataRessourceList& ResourceList,
                      const TviewerDataAG* aOwnerAG, const TviewerImportSettings& settings) {
    altRes.Resources = {aNewRes};
    if (record.HasValue(7))
        if (TviewerDataRessource* second = ResourceList.GetItemByOrigID(record.Text(7)))
            altRes.Resources.append(second);
    // The owner's resources are taken by position, skipping as many as the alternative already
    // has. With owner A, B, C and new resource X the result is X, B, C; with a known second
    // resource Y it is X, Y, C.
    if (aOwnerAG)
        altRes.Resources.append(aOwnerAG->RessourceMaschine().mid(altRes.Resources.size()));
    if (record.HasValue(2))
        altRes.prioDiff = record.Decimal(2);
    altRes.t_r = record.HasValue(3) ? record.Seconds(3) : aOwnerAG ? aOwnerAG->t_r : -1;
    altRes.t_e = record.HasValue(4) ? record.Seconds(4) : aOwnerAG ? aOwnerAG->t_e : -1;
    if (record.Has(5))
        altRes.manualOnly = record.Flag(5);
    if (record.HasValue(6))
        altRes.Nutzen = record.Decimal(6);
    if (!aOwnerAG)
        return;
    // Reached only with an owner, so the -1 of an ownerless alternative survives. Raising a
    // negative processing time to 0 lets the sum below recognise an alternative without time.
    altRes.t_e = std::max(altRes.t_e, 0.0);
    // An alternative without any time would be deleted like an empty operation; the setting
    // may give it one minute of setup instead.
    if (altRes.t_r + altRes.t_e == 0 &&
        settings.Std30AGDeleteType == TviewerAGDeleteType::vadSetMinute)
        altRes.t_r = 60 * OneSecond;
}

TviewerItemOperationAltResReader::TviewerItemOperationAltResReader(
    TviewerDataArtikelAGaltResList& list, TviewerDataStammAGList& aOpList,
    TviewerDataArtikelList& aItemList, TviewerDataRessourceList& aResourceList)
    : list_(list), opList_(aOpList), itemList_(aItemList), resourceList_(aResourceList) {
    // The first entry of a pair is the one GetItemByArticleAGid finds.
    for (TviewerDataArtikelAGaltRes* entry : list_)
        if (!entries_.contains({OriginalIDOf(entry->AG), OriginalIDOf(entry->Artikel)}))
            entries_.insert({OriginalIDOf(entry->AG), OriginalIDOf(entry->Artikel)}, entry);
}

void TviewerItemOperationAltResReader::Read(const TviewerRecordFields& record) {
    const QString& opKey = record.Text(2);
    if (TviewerRecordFields::IsEmptyKey(opKey))
        return;
    // The resource is checked before Entry is called, because Entry may add to the list: a line
    // with an unknown resource leaves no empty entry behind.
    TviewerDataRessource* resource = resourceList_.GetItemByOrigID(record.Text(3));
    if (!resource)
        return;
    TviewerDataArtikelAGaltRes* entry = Entry(opKey, record.Text(1));
    // The first line for a resource wins; a later one does not change its times or priority.
    if (!entry || entry->altResList.IsAltResource(resource))
        return;
    auto altRes = std::make_unique<TviewerDataAltRes>();
    altRes->Resources = {resource};
    if (record.IsSet(4))
        altRes->t_r = record.Seconds(4);
    if (record.IsSet(5))
        altRes->t_e = record.Seconds(5);
    if (record.HasValue(6))
        altRes->prioDiff = record.Decimal(6);
    entry->altResList.Add(std::move(altRes));
}

void TviewerItemOperationAltResReader::Finish() {
    list_.SortByArticleAGid();
}

TviewerDataArtikelAGaltRes* TviewerItemOperationAltResReader::Entry(const QString& opKey,
                                                                    const QString& itemKey) {
    const QPair<QString, QString> key{opKey, itemKey};
    // For a pair not in the table, value() gives a null pointer, which leads on to making the
    // entry.
    if (TviewerDataArtikelAGaltRes* known = entries_.value(key))
        return known;
    TviewerDataGenericKurzname* operation = opList_.GetItemByOrigID(opKey);
    TviewerDataArtikel* item = itemList_.GetItemByOrigID(itemKey);
    if (!operation || !item)
        return nullptr;
    auto entry = std::make_unique<TviewerDataArtikelAGaltRes>();
    entry->AG = operation;
    entry->Artikel = item;
    // The list takes ownership; the table keeps only the plain pointer for the following lines of
    // the same pair.
    TviewerDataArtikelAGaltRes* added = list_.Add(std::move(entry));
    entries_.insert(key, added);
    return added;
}

bool ReadFromFile(TviewerDataArtikelAGaltResList& list, const TFolderListing& dataFolder,
                  const QString& aFilename, TviewerDataStammAGList& aOpList,
                  TviewerDataArtikelList& aItemLIst, TviewerDataRessourceList& aResourceList) {
    const std::optional<QString> file =
        dataFolder.FindIgnoringCase(QDir(dataFolder.Folder()).filePath(aFilename));
    if (!file)
        return false;
    TviewerItemOperationAltResReader reader(list, aOpList, aItemLIst, aResourceList);
    ForEachFileRecord(*file, [&reader](const TviewerRecordFields& record) { reader.Read(record); });
    reader.Finish();
    return true;
}
