#pragma once
// The base chain of every entity of a plan and the identified lists that own the entities.
//
// An entity carries its key in the ERP system or exchange file (`originalID`), the internal ID
// that its owning list issued, and, further down the chain, a name, a short name and the values
// of user-defined properties. Import records refer to one another only by ERP key, so the lists
// keep their entities in key order (CompareOriginalID) and find them by halving search.
//
// Identified lists own their entities (std::unique_ptr). A list is bound to a data set or to
// none; an entity reaches its data set through its owning list. Typed access goes through
// TviewerDataListOf<T, Core>, which adds nothing but the element type to one of the untyped
// cores below, so that callers get a TviewerDataAG* and not a TviewerDataGeneric*.

#include "data/base/ownedList.h"
#include "data/base/recordWhenSet.h"
#include "foundation/dateTime.h"
#include "foundation/defaultedComparison.h"
#include "foundation/helpFunctions.h"
#include "foundation/properties/propertyCatalogue.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <compare>
#include <concepts>
#include <memory>
#include <optional>
#include <vector>

class TviewerData;
class TviewerDataAdditionalPropertyList;
class TviewerDataGenericList;
class TviewerExportColGeneric;
struct TConfigValues;
struct TFormatSettings;
struct TviewerERPCallSettings;
struct TviewerNavCallSettings;
struct TviewerPropertyFormat;

// --- Searching ----------------------------------------------------------------------------

// The probe of a halving search over low..high: (low + high) / 2 rounded to the nearest
// integer, halves to the even one, as every search of the data model takes it. The bounds are
// never negative, so the halves are taken unsigned: a shift and a mask, not a signed division.
constexpr int RoundedMidIndex(int low, int high) {
    const auto sum = static_cast<unsigned>(low + high);
    const unsigned half = sum / 2;
    // An odd sum whose half is odd rounds up to the even neighbour.
    return static_cast<int>(half + (sum & half & 1U));
}

// Halving search over the positions 0..count - 1 of a list in ascending order. compareAt(i)
// compares the searched key with entry i (negative: the key sorts before the entry). On a hit
// `exists` is true and the result is the matching position (with several equal entries,
// whichever the probes meet first); on a miss the result is the position at which the key
// would have to be inserted, -1 for an empty list. O(log n). prefetchAt(i) is told the two
// positions the next probe may take while the current one is compared, so that a long list
// can fetch them from memory in the meantime.
template <class CompareAt, class PrefetchAt>
int HalvingSearch(int count, CompareAt compareAt, PrefetchAt prefetchAt, bool& exists) {
    exists = false;
    if (count == 0)
        return -1;
    int low = 0;
    int high = count - 1;
    int probe = 0;
    int comparison = 0;
    while (low <= high) {
        probe = RoundedMidIndex(low, high);
        if (low < probe)
            prefetchAt(RoundedMidIndex(low, probe - 1));
        if (probe < high)
            prefetchAt(RoundedMidIndex(probe + 1, high));
        comparison = compareAt(probe);
        if (comparison < 0) {
            high = probe - 1;
        } else if (comparison > 0) {
            low = probe + 1;
        } else {
            exists = true;
            return probe;
        }
    }
    return comparison < 0 ? probe : probe + 1;
}

template <class CompareAt> int HalvingSearch(int count, CompareAt compareAt, bool& exists) {
    return HalvingSearch(
        count, compareAt, [](int) {}, exists);
}

// --- Identity columns ---------------------------------------------------------------------

// The identity columns that open every property catalogue, in the catalogues' order.
enum class TviewerIdentityColumn : quint8 { vicOriginalID, vicID, vicName, vicShortName };

// The identity column that a property of a catalogue names; nullopt for every other property.
template <class Property>
constexpr std::optional<TviewerIdentityColumn> IdentityColumnOf(Property property) {
    const auto ordinal = static_cast<int>(property);
    if (ordinal > static_cast<int>(TviewerIdentityColumn::vicShortName))
        return std::nullopt;
    return static_cast<TviewerIdentityColumn>(ordinal);
}

static_assert(IdentityColumnOf(TviewerExportPropertyAG::vepAGshortName) ==
                  TviewerIdentityColumn::vicShortName &&
              !IdentityColumnOf(TviewerExportPropertyAG::vepAGstartTime));
static_assert(IdentityColumnOf(TviewerExportPropertyOrder::vepOrderShortDescription) ==
                  TviewerIdentityColumn::vicShortName &&
              !IdentityColumnOf(TviewerExportPropertyOrder::vepOrderStartTime));
static_assert(IdentityColumnOf(TviewerExportPropertyResource::vepResShortName) ==
                  TviewerIdentityColumn::vicShortName &&
              !IdentityColumnOf(TviewerExportPropertyResource::vepResNo));

// --- Entity base chain --------------------------------------------------------------------

class TviewerDataERPObject {
public:
    TviewerDataERPObject() = default;
    TviewerDataERPObject(const TviewerDataERPObject&) = delete;
    TviewerDataERPObject& operator=(const TviewerDataERPObject&) = delete;
    virtual ~TviewerDataERPObject() = default;

    // Shows the record in the ERP's own client (editMode false) or opens it for editing, as
    // erp says. The base asks the abas client for the record's key, and only when the ERP is
    // abas; entity classes with records of their own in the ERP override it.
    virtual void CallERP(bool editMode, const TviewerERPCallSettings& erp);

    QString originalID;    // key in the ERP system or exchange file; the sort key of every list
    qint32 mandantIdx = 0; // index of the company (client) the record was read from
};

// The key of the entity; the empty text for none.
inline QString OriginalIDOf(const TviewerDataERPObject* object) {
    return object ? object->originalID : QString();
}

class TviewerDataGeneric : public TviewerDataERPObject {
public:
    // Takes the next ID of the list; 0 without a list. The entity is not added to the list:
    // the caller adds it at its sorted place (AddIfNotExists) or appends it (AppendUnsorted).
    explicit TviewerDataGeneric(TviewerDataGenericList* OwnerList = nullptr);

    // The data set of the owning list; nullptr without a list or for an unbound list.
    TviewerData* OwnerData() const;

    // Drops every link between this entity and the rest of the plan, before the entity leaves
    // the plan while the others stay (a duplicate of an import). Entities without links to
    // others have nothing to drop.
    virtual void UnlinkFromPlan() {}

    // A new ERP key; the owning list is put back in key order, so that searches by key keep
    // finding every entity. O(n log n) for the list.
    void ChangeOriginalID(const QString& key);

    qint32 ID = 0;                           // issued by the owning list, unique within it
    TviewerDataGenericList* Owner = nullptr; // the list the entity was created for
};

class TviewerDataGenericKurzname : public TviewerDataGeneric {
public:
    using TviewerDataGeneric::TviewerDataGeneric;

    // The text of an identity column: the ERP key, the ID, the name or the short name. The
    // property columns of every entity answer their identity columns through it.
    QString IdentityText(TviewerIdentityColumn column) const;

    QString name;
    QString kurzname; // the key of a short-name list
};

// The identity column of a linked record (an order's item, a resource's group, ...); empty
// without a record.
QString LinkedIdentityText(const TviewerDataGenericKurzname* record, TviewerIdentityColumn column);

// The values of user-defined properties: value i belongs to the property that the owning
// list (TviewerDataAdditionalPropertyList) names at index i; empty means no value. Values are
// kept as the import delivered them: numbers with "." as decimal separator, durations in
// seconds, time stamps as "yyyymmddhhnnss", Booleans as "1" for true.
class TviewerDataAdditionalProperty : public TviewerDataGenericKurzname {
public:
    using TviewerDataGenericKurzname::TviewerDataGenericKurzname;

    // Stores a value. With firstRead (the first record of an import) the owning list first
    // declares the column from its header "X__Name" (see TviewerDataAdditionalPropertyList).
    // The value is appended when aUseIndex is negative or beyond the values, else it replaces
    // the value at aUseIndex.
    void AddAdditionalProperty(const QString& propertyName, const QString& propertyValue,
                               bool firstRead, int aUseIndex);

    // The owning list's answers; without a property list -1, the empty text and vapString.
    int GetAdditionalPropertyIndex(const QString& aName) const;
    QString GetAdditionalPropertyName(int Aindex) const;
    TviewerAdditionalPropertyType GetAdditionalPropertyType(int aIndex) const;

    // The value at the column's userDefinedIndex as text for the user, by the declared type in
    // the property format; empty when there is no value.
    QString ExportAdditionalProperty(const TviewerExportColGeneric& exportSetting,
                                     const TviewerPropertyFormat& propertyFormat) const;

    // The text of a fixed property: the column belongs to the catalogue of the entity's own
    // kind. Operations, orders and resources override it with their properties; the base has
    // none and gives the empty text.
    virtual QString ExportProperty(const TviewerExportColGeneric& exportSetting,
                                   const TviewerPropertyFormat& propertyFormat) const;

    // The value of the property that an identifier names: "vepAG...", "vepOrder..." or
    // "vepRes..." followed by a property of the catalogue, or by "_" and the name of a
    // user-defined property. An operation also answers for its order and its first machine
    // resource. Empty for an identifier that names nothing or does not fit the entity. Numbers
    // have "." decimals and the decimals of the settings.
    QString GetProperty(const QString& aPropStr, const TConfigValues& settings) const;

    // The text with every "%" variable replaced by its value (GetProperty, or a value of the
    // settings or the data set for "config..." names); variables inside inserted values are
    // replaced too. A variable that regenerates itself through its own value is removed with
    // one warning.
    QString ReplacePropertyVariables(const QString& aStr, const TConfigValues& settings) const;

    // The values of the user-defined properties, by the owning list's property index. Most
    // entities of a plan have none: the list is made with the first value.
    const QStringList& additionalProperty() const { return additionalProperty_.Get(); }
    QStringList& EditAdditionalProperty() { return additionalProperty_.Edit(); }

private:
    // The owning list when it keeps user-defined properties; nullptr otherwise.
    TviewerDataAdditionalPropertyList* PropertyList() const;

    TviewerRecordWhenSet<QStringList> additionalProperty_;
};

// A stored user-defined value read as a number with the format's decimal separator (no digit
// grouping), as an integer, or as a time stamp "yyyymmddhhnnss"; 0 when it does not read, so
// that views, sorts and filters never fail on one bad record.
double NumberOrZero(const QString& text, const TFormatSettings& numberFormat);
qint64 IntegerOrZero(const QString& text);
TDateTime TimestampOrZero(const QString& text);

// Orders two entities by the user-defined property at the index, by the type declared in a's
// list: numbers and durations read with convertSettings, time stamps to the millisecond,
// "1" before any other Boolean; empty values and texts ordinally (empty first). Negative, 0 or
// positive.
int CompareAdditionalProperty(const TviewerDataAdditionalProperty* a,
                              const TviewerDataAdditionalProperty* b, int index,
                              const TFormatSettings& convertSettings);

// The order of identity: the ERP keys compared ordinally (UTF-16 units, case-sensitive, a
// proper prefix first), then the IDs. -1, 0 or 1.
int CompareOriginalID(const TviewerDataGeneric* a, const TviewerDataGeneric* b);

// --- Identified lists ---------------------------------------------------------------------

// The first eight UTF-16 units of a key, packed four to a word with the first unit in the
// highest bits (missing units count as 0), so that heads that differ order their keys as the
// ordinal comparison does; equal heads leave the order to the keys themselves.
struct TviewerDataKeyHead {
    quint64 high = 0;
    quint64 low = 0;

    static TviewerDataKeyHead Of(QStringView key);
    friend bool operator==(const TviewerDataKeyHead&,
                           const TviewerDataKeyHead&) VIEWER_DEFAULTED_COMPARISON;
    friend std::strong_ordering operator<=>(const TviewerDataKeyHead&,
                                            const TviewerDataKeyHead&) VIEWER_DEFAULTED_COMPARISON;
};

// An entry of an identified list: the entity and the head of its key. A search or a sort
// decides most comparisons on the heads in the list's own array, without touching the
// entity or its key text, which keeps look-ups in long lists within the caches. The head is
// taken when the entity is added and again when the list is sorted: an entity gets its key
// before it is added, and a list whose entities changed their keys is sorted again before the
// next search (as the key order requires anyway).
struct TviewerDataKeySlot {
    TviewerDataKeyHead head;
    std::unique_ptr<TviewerDataGeneric> entity;

    TviewerDataGeneric* get() const { return entity.get(); }
};

class TviewerDataGenericList {
public:
    using const_iterator =
        TviewerPointerIterator<TviewerDataGeneric, std::vector<TviewerDataKeySlot>::const_iterator>;

    // A list bound to the data set (entities created for it reach the data set) or, with
    // nullptr, bound to none.
    explicit TviewerDataGenericList(TviewerData* ownerData = nullptr);
    TviewerDataGenericList(const TviewerDataGenericList&) = delete;
    TviewerDataGenericList& operator=(const TviewerDataGenericList&) = delete;
    virtual ~TviewerDataGenericList();

    TviewerData* owner() const { return owner_; }

    // The next ID: LastUsedID + 1, stored back. IDs are never issued twice by one list, also
    // not after entities were deleted or the list was cleared.
    qint32 NextID() { return ++LastUsedID; }
    // Renumbers the entities by position (from 0); LastUsedID becomes Count - 1. Equal keys
    // stay in ascending ID order, so a list in key order stays in it.
    void ReSetIDs();

    int Count() const { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    TviewerDataGeneric* Item(int index) const {
        return items_.at(static_cast<std::size_t>(index)).get();
    }
    // The position of the entity, -1 when the list does not hold it. O(n).
    int IndexOf(const TviewerDataGeneric* item) const;

    // Halving search by ID; the list must be in ascending ID order (as it is in creation order
    // or after ReSetIDs). nullptr when none. O(log n).
    TviewerDataGeneric* GetItemByID(qint32 id) const;
    // Halving search by ERP key: the index of a match (`exists` true) or the index at which the
    // key would be inserted (-1 for an empty list).
    int GetNextIDbyOrigID(QStringView origID, bool& exists);

    // Sorts by CompareOriginalID: by key, equal keys in ascending ID (creation) order.
    // O(n log n).
    void SortByOriginalID();
    // Whether the entities are in CompareOriginalID order. Every way of adding keeps track of
    // it; a search by key on a list that is not in key order first sorts it (once).
    bool IsKeyOrdered() const { return keyOrdered_; }

    // Frees the entity at the index.
    void Delete(int index);

    // --- Bulk deletion (dataOrderLists.cpp) ---
    // Frees every entity for which doomed(entity) is true, the others keeping their order, in
    // one pass: O(n) however many go. All of them leave the list before the first is freed.
    template <class Doomed> void DeleteIf(Doomed doomed) { ExtractIf(doomed); }

    // Keeps one entry of each ERP key, the first created (keepNewer false) or the last created
    // (keepNewer true); the walk's previous key starts empty, so entries without a key that
    // the walk meets before any key go too. Each removal is logged as an import warning and
    // the entity's links to the rest of the plan are dropped before it is freed. O(n log n).
    void FindAndDeleteDoubleOrigID(const QString& objectTypeText, bool keepNewer);
    // The import warning of FindAndDeleteDoubleOrigID for one removed entry, the key quoted at
    // most ShownPeerText's length; its kind is capped (TviewerWarningCap), since a file may
    // repeat a key in every record.
    static void WarnDoubleOrigID(const QString& objectTypeText, const QString& key, bool keepNewer);

    // Frees every entity. LastUsedID is kept.
    virtual void Clear();
    // Makes room for count entities, so that adding up to that many moves none of the others.
    void Reserve(int count) { items_.reserve(static_cast<std::size_t>(std::max(count, 0))); }
    // Gives back the room beyond the entities, which a list that grew entity by entity keeps:
    // up to as much again as it holds.
    void ShrinkToFit() { items_.shrink_to_fit(); }

    const_iterator begin() const { return const_iterator(items_.begin()); }
    const_iterator end() const { return const_iterator(items_.end()); }

    qint32 LastUsedID = 0; // writable: a reader that rejects an entity gives its ID back

    // The entity with that ERP key, nullptr when none (halving search; sorts the list first
    // when needed). The key may be a view into a record: a search makes no text.
    TviewerDataGeneric* FindByOrigID(QStringView key);

protected:
    // A bare entity with that key, created for this list and inserted at its sorted place;
    // nullptr when the list belongs to no data set.
    TviewerDataGeneric* CreateByOrigID(const QString& key);
    // Where AddIfNotExists puts an entity: the position of an equal entry (`exists`) or the
    // insertion position (-1: append). The key is the ERP key; a short-name list may use the
    // short name instead.
    virtual int SearchForAdd(const TviewerDataGeneric& newElem, bool useOrigID, bool& exists);
    // Inserts at the position (-1 or Count: append) and keeps track of the key order. O(n).
    TviewerDataGeneric* InsertAt(int index, std::unique_ptr<TviewerDataGeneric> newElem);
    std::unique_ptr<TviewerDataGeneric> ExtractAt(int index);
    // Takes every entity for which picked(entity) is true out of the list without freeing it,
    // the others keeping their order, in one pass: O(n) however many go. The taken entities
    // come in list order.
    template <class Picked>
    std::vector<std::unique_ptr<TviewerDataGeneric>> ExtractIf(Picked picked) {
        std::vector<std::unique_ptr<TviewerDataGeneric>> taken;
        auto kept = items_.begin();
        for (auto slot = items_.begin(); slot != items_.end(); ++slot) {
            if (picked(slot->get())) {
                taken.push_back(std::move(slot->entity));
                continue;
            }
            if (kept != slot)
                *kept = std::move(*slot);
            ++kept;
        }
        items_.erase(kept, items_.end());
        return taken;
    }
    // Drops the links to the rest of the plan of entities that leave the list together: each
    // one's UnlinkFromPlan. A list whose entities share holders (an order holds its
    // operations) purges those holders once for all of them.
    virtual void UnlinkLeaving(const std::vector<TviewerDataGeneric*>& leaving);
    // Restores key order for a search by key.
    void EnsureKeyOrder();
    const std::vector<TviewerDataKeySlot>& Entries() const { return items_; }
    // Reorders the entities by an order of the list's own (exceptions by time): compare(a, b)
    // negative puts a first. A merge sort, safe under any order; a later search by key sorts
    // by key again. O(n log n).
    template <class Compare> void SortEntities(Compare compare) {
        std::stable_sort(items_.begin(), items_.end(),
                         [&compare](const TviewerDataKeySlot& a, const TviewerDataKeySlot& b) {
                             return compare(a.get(), b.get()) < 0;
                         });
        keyOrdered_ = items_.size() < 2;
    }

private:
    TviewerData* owner_ = nullptr;
    std::vector<TviewerDataKeySlot> items_;
    bool keyOrdered_ = true;
    // Where the last search by key ended: only a place to look first, checked against the
    // entries every time, so no change of the list can make it give a wrong answer.
    int lastKeyPosition_ = 0;
};

inline void TviewerDataGeneric::ChangeOriginalID(const QString& key) {
    originalID = key;
    if (Owner)
        Owner->SortByOriginalID();
}

// A list that is also searched by short name.
class TviewerDataGenericKurznameList : public TviewerDataGenericList {
public:
    using TviewerDataGenericList::TviewerDataGenericList;

    // Halving search by short name in a list kept in ascending short-name order: the index of
    // a match (`exists` true) or the insertion index (-1 for an empty list).
    int GetNextID(const QString& kurzname, bool& exists) const;

protected:
    // With useOrigID false and an entity that has a short name, AddIfNotExists searches by
    // short name.
    int SearchForAdd(const TviewerDataGeneric& newElem, bool useOrigID, bool& exists) override;
};

// A list whose entities carry user-defined properties: it holds the property names and their
// declared types, once for all its entities, in the order in which they were first read.
class TviewerDataAdditionalPropertyList : public TviewerDataGenericKurznameList {
public:
    using TviewerDataGenericKurznameList::TviewerDataGenericKurznameList;

    // Also forgets the property names and types.
    void Clear() override;

    // Declares a column from an import header and returns its index. "X__Name" declares Name
    // with the type of letter X: S text, R real, I integer, D duration (seconds), T time
    // stamp, B Boolean; any other prefix gives a text column and is dropped too. A header
    // without "__" is a text column of that name.
    int DeclareAdditionalProperty(const QString& header);

    // The first index whose name equals aName exactly (case-sensitive); -1 when none. O(number
    // of properties), which stays small.
    int GetAdditionalPropertyIndex(const QString& aName) const;
    // The name at the index; outside the names "Zusatzeigenschaft" and the index + 1.
    QString GetAdditionalPropertyName(int Aindex) const;
    // The declared type; vapString outside the types.
    TviewerAdditionalPropertyType GetAdditionalPropertyType(int aIndex) const;

    QStringList additionalPropertyName;
    QList<TviewerAdditionalPropertyType> additionalPropertyType;
};

// Typed access to an identified list: the list holds only entities of type T (every way of
// adding takes a T), so the accessors hand out T* without a check.
template <class T, class Core = TviewerDataGenericList> class TviewerDataListOf : public Core {
public:
    using const_iterator =
        TviewerPointerIterator<T, std::vector<TviewerDataKeySlot>::const_iterator>;

    using Core::Core;

    T* operator[](int index) const { return static_cast<T*>(Core::Item(index)); }
    T* Item(int index) const { return static_cast<T*>(Core::Item(index)); }
    T* GetItemByID(qint32 id) const { return static_cast<T*>(Core::GetItemByID(id)); }

    // The entity with that ERP key, nullptr when none. O(log n). The key may be a view into a
    // record; the overload for texts also takes what converts to one, such as a literal.
    T* GetItemByOrigID(QStringView key) { return static_cast<T*>(Core::FindByOrigID(key)); }
    T* GetItemByOrigID(const QString& key) { return GetItemByOrigID(QStringView(key)); }
    // The same, and with aCreateIfNotExists a missing key becomes a bare entity created for
    // this list, when the list belongs to a data set: the setup properties and setup values of
    // a plan exist only as keys. Offered by lists of bare entities only.
    T* GetItemByOrigID(const QString& key,
                       bool aCreateIfNotExists) requires std::same_as<T, TviewerDataGeneric> {
        T* found = GetItemByOrigID(key);
        return found || !aCreateIfNotExists ? found : Core::CreateByOrigID(key);
    }

    // Inserts the entity at its sorted place unless an equal entry exists; returns the entry
    // now in the list. When the entity was inserted the list owns it and newElem is empty;
    // otherwise newElem is left with the caller, who frees it. O(n) for the insert.
    T* AddIfNotExists(std::unique_ptr<T>& newElem, bool useOrigID = true) {
        CheckElementType();
        bool exists = false;
        const int index = Core::SearchForAdd(*newElem, useOrigID, exists);
        if (exists)
            return static_cast<T*>(Core::Item(index));
        return static_cast<T*>(Core::InsertAt(index, std::move(newElem)));
    }
    // The bulk path of the importers: appends without searching. The list notes whether the
    // key order still holds, and a later search by key sorts it once, so that n appends and n
    // look-ups cost O(n log n).
    T* AppendUnsorted(std::unique_ptr<T> newElem) {
        CheckElementType();
        return static_cast<T*>(Core::InsertAt(-1, std::move(newElem)));
    }
    // Takes the entity out of the list without freeing it; empty when the list does not hold
    // it.
    std::unique_ptr<T> Extract(const T* item) {
        const int index = Core::IndexOf(item);
        if (index < 0)
            return nullptr;
        return std::unique_ptr<T>(static_cast<T*>(Core::ExtractAt(index).release()));
    }

    const_iterator begin() const { return const_iterator(Core::Entries().begin()); }
    const_iterator end() const { return const_iterator(Core::Entries().end()); }

private:
    // Checked where entities are added, when T is complete.
    static constexpr void CheckElementType() {
        static_assert(std::derived_from<T, TviewerDataGeneric>);
        static_assert(!std::derived_from<Core, TviewerDataGenericKurznameList> ||
                          std::derived_from<T, TviewerDataGenericKurzname>,
                      "a short-name list holds entities with a short name");
    }
};

template <class T> using TviewerDataGenericListOf = TviewerDataListOf<T, TviewerDataGenericList>;
template <class T>
using TviewerDataGenericKurznameListOf = TviewerDataListOf<T, TviewerDataGenericKurznameList>;
