#include "data/base/dataGeneric.h"

#include "data/dataServices.h"
#include "data/erpCallSettings.h"
#include "foundation/log/log.h"
#include "foundation/settings/config.h"
#include "foundation/sortedRuns.h"
#include "foundation/text/peerText.h"
#include "foundation/text/translate.h"

#include <algorithm>
#include <bit>
#include <cstring>

// --- Entities -----------------------------------------------------------------------------

void TviewerDataERPObject::CallERP(bool editMode, const TviewerERPCallSettings& erp) {
    if (erp.erp != TviewerERPType::erpAbas)
        return;
    const TviewerAbasClientCall& client = erp.abas.client;
    ERPClient().CallAbasERP(originalID, editMode ? client.editCommand : client.showCommand,
                            erp.abas);
}

TviewerDataGeneric::TviewerDataGeneric(TviewerDataGenericList* OwnerList)
    : ID(OwnerList ? OwnerList->NextID() : 0), Owner(OwnerList) {}

TviewerData* TviewerDataGeneric::OwnerData() const {
    return Owner ? Owner->owner() : nullptr;
}

// --- Identity columns ---------------------------------------------------------------------

QString TviewerDataGenericKurzname::IdentityText(TviewerIdentityColumn column) const {
    switch (column) {
        using enum TviewerIdentityColumn;
    case vicOriginalID:
        return originalID;
    case vicID:
        return QString::number(ID);
    case vicName:
        return name;
    case vicShortName:
        return kurzname;
    }
    return QString();
}

QString LinkedIdentityText(const TviewerDataGenericKurzname* record, TviewerIdentityColumn column) {
    return record ? record->IdentityText(column) : QString();
}

namespace {

// The ordinal comparison of two keys as -1, 0 or 1.
int CompareKeys(const QString& key, const QString& entryKey) {
    const int result = QString::compare(key, entryKey, Qt::CaseSensitive);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

} // namespace

int CompareOriginalID(const TviewerDataGeneric* a, const TviewerDataGeneric* b) {
    if (const int byKey = CompareKeys(a->originalID, b->originalID); byKey != 0)
        return byKey;
    return a->ID < b->ID ? -1 : (a->ID > b->ID ? 1 : 0);
}

namespace {

// The ordinal comparison of two keys with equal heads as -1, 0 or 1. Equal heads mean equal
// units up to the shorter key or the eighth unit, so only the units behind them are compared,
// in place: a search ends on such a comparison, mostly of keys of a dozen units or fewer.
int CompareKeysOfEqualHeads(QStringView key, QStringView entryKey) {
    const qsizetype common = std::min(key.size(), entryKey.size());
    for (qsizetype at = std::min<qsizetype>(common, 8); at < common; ++at)
        if (key[at] != entryKey[at])
            return key[at] < entryKey[at] ? -1 : 1;
    return key.size() < entryKey.size() ? -1 : (key.size() > entryKey.size() ? 1 : 0);
}

// A key (with its head) against an entry: the heads decide unless they are equal. Inlined
// into the searches, which compare a key with a dozen entries.
Q_ALWAYS_INLINE int CompareWithEntry(const TviewerDataKeyHead& head, QStringView key,
                                     const TviewerDataKeySlot& entry) {
    if (head != entry.head)
        return head < entry.head ? -1 : 1;
    return CompareKeysOfEqualHeads(key, entry.entity->originalID);
}

// CompareOriginalID on the entries, with the heads deciding first.
bool SlotLess(const TviewerDataKeySlot& a, const TviewerDataKeySlot& b) {
    if (a.head != b.head)
        return a.head < b.head;
    const int byKey = CompareKeysOfEqualHeads(a.entity->originalID, b.entity->originalID);
    return byKey != 0 ? byKey < 0 : a.entity->ID < b.entity->ID;
}

} // namespace

TviewerDataKeyHead TviewerDataKeyHead::Of(QStringView key) {
    // The first eight units, zeros behind a shorter key, four to a word with the first unit
    // highest: comparing the words compares the units in order.
    quint64 words[2] = {};
    // A key of eight units or more is read in two loads of fixed size, which need no call.
    if (key.size() >= 8)
        std::memcpy(words, key.utf16(), sizeof(words));
    else if (!key.isEmpty())
        std::memcpy(words, key.utf16(), static_cast<std::size_t>(key.size()) * sizeof(char16_t));
    const auto firstUnitHighest = [](quint64 word) {
        if constexpr (std::endian::native == std::endian::big)
            return word;
        // The first unit lies lowest in memory: the units of the word are put in reverse.
        word = word >> 32 | word << 32;
        return (word & 0xFFFF0000FFFF0000ULL) >> 16 | (word & 0x0000FFFF0000FFFFULL) << 16;
    };
    return {firstUnitHighest(words[0]), firstUnitHighest(words[1])};
}

// --- Identified lists ---------------------------------------------------------------------

TviewerDataGenericList::TviewerDataGenericList(TviewerData* ownerData) : owner_(ownerData) {}

TviewerDataGenericList::~TviewerDataGenericList() {
    TviewerDataGenericList::Clear();
}

void TviewerDataGenericList::ReSetIDs() {
    for (int index = 0; index < Count(); ++index)
        Item(index)->ID = index;
    LastUsedID = Count() - 1;
}

int TviewerDataGenericList::IndexOf(const TviewerDataGeneric* item) const {
    const auto found =
        std::find_if(items_.begin(), items_.end(),
                     [item](const TviewerDataKeySlot& held) { return held.get() == item; });
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

TviewerDataGeneric* TviewerDataGenericList::GetItemByID(qint32 id) const {
    bool exists = false;
    const int index = HalvingSearch(
        Count(),
        [&](int probe) {
            const qint32 probeID = Item(probe)->ID;
            return id < probeID ? -1 : (id > probeID ? 1 : 0);
        },
        exists);
    return exists ? Item(index) : nullptr;
}

namespace {

// How far a search by key walks from where the previous one ended, each way.
constexpr int nearbyReach = 2;

// The length from which a search by key fetches its next probes ahead: the entries of a
// longer list (24 bytes each) outgrow the first-level cache.
constexpr int prefetchedListLength = 2048;

// The answer of the halving search found near `start` (0 .. count - 1, count > 0) without it:
// readers ask in file order for one key several times in a row, and walks in key order for
// the keys beside the one before. compareAt(i) compares the key with entry i. The walk goes
// from start in the key's direction over at most nearbyReach further entries; an answer is
// taken only where the halving search could not give another: the gap the key falls into, or
// an entry whose neighbours hold other keys (of several equal entries the halving search
// returns the one its probes meet first). nullopt: search the whole list.
template <class CompareAt>
std::optional<int> SearchNearby(int count, int start, CompareAt compareAt, bool& exists) {
    int at = start;
    int comparison = compareAt(at);
    const int step = comparison > 0 ? 1 : -1;
    for (int walked = 0; comparison != 0; ++walked) {
        const int next = at + step;
        if (next < 0 || next >= count) {
            exists = false;
            return std::max(at, next);
        }
        if (walked == nearbyReach)
            return std::nullopt;
        const int nextComparison = compareAt(next);
        if (nextComparison != 0 && (nextComparison > 0) != (comparison > 0)) {
            exists = false;
            return std::max(at, next);
        }
        at = next;
        comparison = nextComparison;
    }
    if ((at > 0 && compareAt(at - 1) == 0) || (at + 1 < count && compareAt(at + 1) == 0))
        return std::nullopt;
    exists = true;
    return at;
}

} // namespace

int TviewerDataGenericList::GetNextIDbyOrigID(QStringView origID, bool& exists) {
    EnsureKeyOrder();
    const int count = Count();
    if (count == 0) {
        exists = false;
        return -1;
    }
    const TviewerDataKeyHead head = TviewerDataKeyHead::Of(origID);
    const auto compareAt = [&](int probe) {
        return CompareWithEntry(head, origID, items_[static_cast<std::size_t>(probe)]);
    };
    std::optional<int> found =
        SearchNearby(count, std::min(lastKeyPosition_, count - 1), compareAt, exists);
    // Only a long list is fetched ahead: a short one stays in the caches between searches,
    // and the probes it would fetch cost more than they save. Both searches probe alike.
    if (!found && count > prefetchedListLength)
        found = HalvingSearch(
            count, compareAt,
            [&](int next) { __builtin_prefetch(&items_[static_cast<std::size_t>(next)]); }, exists);
    else if (!found)
        found = HalvingSearch(count, compareAt, exists);
    lastKeyPosition_ = std::min(*found, count - 1);
    return *found;
}

void TviewerDataGenericList::SortByOriginalID() {
    for (TviewerDataKeySlot& entry : items_)
        entry.head = TviewerDataKeyHead::Of(entry.entity->originalID);
    // Lists are often sorted again in the order they have, or with a few entries appended
    // behind their sorted ones: the sorted front is kept, only the rest is sorted and then
    // merged into it. A list read from a file holds a few runs of keys (sortedRuns.h), which
    // are merged. Entries are never equivalent (their IDs differ), so this is the one order a
    // full sort would make.
    const auto less = [](const TviewerDataKeySlot& a, const TviewerDataKeySlot& b) {
        return SlotLess(a, b);
    };
    const auto sortedEnd = std::is_sorted_until(items_.begin(), items_.end(), less);
    if (sortedEnd != items_.end()) {
        if (!MergeSortedRuns(sortedEnd, items_.end(), less))
            std::sort(sortedEnd, items_.end(), less);
        std::inplace_merge(items_.begin(), sortedEnd, items_.end(), less);
    }
    keyOrdered_ = true;
}

void TviewerDataGenericList::EnsureKeyOrder() {
    if (!keyOrdered_)
        SortByOriginalID();
}

void TviewerDataGenericList::Delete(int index) {
    ExtractAt(index).reset();
}

TviewerDataGeneric* TviewerDataGenericList::FindByOrigID(QStringView key) {
    bool exists = false;
    const int index = GetNextIDbyOrigID(key, exists);
    return exists ? Item(index) : nullptr;
}

TviewerDataGeneric* TviewerDataGenericList::CreateByOrigID(const QString& key) {
    if (!owner_)
        return nullptr;
    auto created = std::make_unique<TviewerDataGeneric>(this);
    created->originalID = key;
    bool exists = false;
    const int index = GetNextIDbyOrigID(key, exists);
    return InsertAt(index, std::move(created));
}

int TviewerDataGenericList::SearchForAdd(const TviewerDataGeneric& newElem, bool /*useOrigID*/,
                                         bool& exists) {
    return GetNextIDbyOrigID(newElem.originalID, exists);
}

TviewerDataGeneric* TviewerDataGenericList::InsertAt(int index,
                                                     std::unique_ptr<TviewerDataGeneric> newElem) {
    const std::size_t position =
        index < 0 ? items_.size() : std::min(static_cast<std::size_t>(index), items_.size());
    TviewerDataKeySlot entry{TviewerDataKeyHead::Of(newElem->originalID), std::move(newElem)};
    // The key order survives exactly when the new entity fits between its neighbours: O(1).
    if (keyOrdered_) {
        const bool afterPrevious = position == 0 || !SlotLess(entry, items_[position - 1]);
        const bool beforeNext = position == items_.size() || !SlotLess(items_[position], entry);
        keyOrdered_ = afterPrevious && beforeNext;
    }
    return items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(position), std::move(entry))
        ->get();
}

std::unique_ptr<TviewerDataGeneric> TviewerDataGenericList::ExtractAt(int index) {
    const auto position = items_.begin() + index;
    std::unique_ptr<TviewerDataGeneric> item = std::move(position->entity);
    items_.erase(position);
    return item;
}

void TviewerDataGenericList::FindAndDeleteDoubleOrigID(const QString& objectTypeText,
                                                       bool keepNewer) {
    SortByOriginalID();
    // Walk in the direction that keeps the wanted entry of each key; the previous key starts
    // empty, so entries without a key met before any key count as duplicates too.
    std::vector<std::unique_ptr<TviewerDataGeneric>> duplicates;
    QString previousKey;
    const int count = Count();
    for (int step = 0; step < count; ++step) {
        std::unique_ptr<TviewerDataGeneric>& entity =
            items_[static_cast<std::size_t>(keepNewer ? count - 1 - step : step)].entity;
        if (entity->originalID != previousKey)
            previousKey = entity->originalID;
        else
            duplicates.push_back(std::move(entity));
    }
    std::erase_if(items_, [](const TviewerDataKeySlot& entry) { return !entry.entity; });

    std::vector<TviewerDataGeneric*> leaving;
    leaving.reserve(duplicates.size());
    for (const std::unique_ptr<TviewerDataGeneric>& duplicate : duplicates) {
        WarnDoubleOrigID(objectTypeText, duplicate->originalID, keepNewer);
        leaving.push_back(duplicate.get());
    }
    UnlinkLeaving(leaving);
    duplicates.clear();
}

void TviewerDataGenericList::WarnDoubleOrigID(const QString& objectTypeText, const QString& key,
                                              bool keepNewer) {
    const char* const doubled =
        TranslateLater("Der %s mit der Original-ID %s ist mehrfach vorhanden.");
    const QString removed = keepNewer
                                ? Translate(QStringLiteral("Der frühere Eintrag wird gelöscht."))
                                : Translate(QStringLiteral("Der spätere Eintrag wird gelöscht."));
    viewerLog().AddMessageWarn(
        FormatPlaceholders(Translate(doubled), {objectTypeText, ShownPeerText(key)}) +
            QLatin1Char(' ') + removed,
        TviewerLogComponent::vlcImport, doubled);
}

void TviewerDataGenericList::UnlinkLeaving(const std::vector<TviewerDataGeneric*>& leaving) {
    for (TviewerDataGeneric* entity : leaving)
        entity->UnlinkFromPlan();
}

void TviewerDataGenericList::Clear() {
    // The list is empty before the first entity is destroyed, so that a destructor that looks
    // at its owning list finds it empty.
    std::vector<TviewerDataKeySlot> doomed = std::move(items_);
    items_.clear();
    keyOrdered_ = true;
    for (TviewerDataKeySlot& entry : doomed)
        entry.entity.reset();
}

int TviewerDataGenericKurznameList::GetNextID(const QString& kurzname, bool& exists) const {
    return HalvingSearch(
        Count(),
        [&](int probe) {
            return CompareKeys(
                kurzname, static_cast<const TviewerDataGenericKurzname*>(Item(probe))->kurzname);
        },
        exists);
}

int TviewerDataGenericKurznameList::SearchForAdd(const TviewerDataGeneric& newElem, bool useOrigID,
                                                 bool& exists) {
    const auto* named = dynamic_cast<const TviewerDataGenericKurzname*>(&newElem);
    if (useOrigID || !named)
        return TviewerDataGenericList::SearchForAdd(newElem, useOrigID, exists);
    return GetNextID(named->kurzname, exists);
}

void TviewerDataAdditionalPropertyList::Clear() {
    TviewerDataGenericKurznameList::Clear();
    additionalPropertyName.clear();
    additionalPropertyType.clear();
}
