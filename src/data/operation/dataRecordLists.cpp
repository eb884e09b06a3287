// The searches of the small lists that the operation and resource headers declare beside their
// entities: operations kept in start or end order, the operations of a coupled operation, and
// the alternative resources per routing operation and item of the import.
#include "data/base/dataGeneric.h"
#include "data/base/dataHalvingBounds.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "foundation/helpFunctions.h"

namespace {

// Inserts the operation after every listed one whose time (timeOf) is earlier or the same to
// the millisecond, so that operations with equal times keep the order of their insertion.
template <class Operation, class TimeOf>
void InsertByTime(QList<Operation*>& list, Operation* newElem, TimeOf timeOf) {
    const TDateTime time = timeOf(*newElem);
    const int index = IndexAfterEqual(static_cast<int>(list.size()), [&](int probe) {
        return CompareDateTimeMillisecond(time, timeOf(*list.at(probe)));
    });
    list.insert(index, newElem);
}

// The routing operation's key, then the item's key, both ordinal.
int CompareAltResKeys(const QString& agID, const QString& itemID,
                      const TviewerDataArtikelAGaltRes& entry) {
    const int byAG = agID.compare(OriginalIDOf(entry.AG));
    return byAG != 0 ? byAG : itemID.compare(OriginalIDOf(entry.Artikel));
}

} // namespace

void TviewerDataFixAGList::AddInStartOrder(TviewerDataAG* newElem) {
    InsertByTime(*this, newElem, [](const TviewerDataAG& ag) { return ag.StartIst; });
}

void TviewerDataAG_End::AddByEndTime(TviewerDataAGBase* newElem) {
    InsertByTime(*this, newElem, [](const TviewerDataAGBase& ag) { return ag.resultEndTime; });
}

TviewerDataAG* TviewerDataAGCoupleList::GetAGbyOrder(const TviewerDataAuftrag* aOrder) const {
    for (TviewerDataAG* member : *this)
        if (member->Auftrag() == aOrder)
            return member;
    return nullptr;
}

TviewerDataArtikelAGaltRes*
TviewerDataArtikelAGaltResList::AddInOrder(std::unique_ptr<TviewerDataArtikelAGaltRes> aNewElem) {
    const QString agID = OriginalIDOf(aNewElem->AG);
    const QString itemID = OriginalIDOf(aNewElem->Artikel);
    const int index = IndexAfterEqual(
        Count(), [&](int probe) { return CompareAltResKeys(agID, itemID, *(*this)[probe]); });
    return Insert(index, std::move(aNewElem));
}

void TviewerDataArtikelAGaltResList::SortByArticleAGid() {
    Sort([](const TviewerDataArtikelAGaltRes* a, const TviewerDataArtikelAGaltRes* b) {
        return CompareAltResKeys(OriginalIDOf(a->AG), OriginalIDOf(a->Artikel), *b);
    });
}

TviewerDataArtikelAGaltRes*
TviewerDataArtikelAGaltResList::GetItemByArticleAGid(const QString& aAGid,
                                                     const QString& aItemID) const {
    const int index = FirstEqualIndex(
        Count(), [&](int probe) { return CompareAltResKeys(aAGid, aItemID, *(*this)[probe]); });
    return index < 0 ? nullptr : (*this)[index];
}
