// Alternative resources: the combinations of resources an operation may run on, with the times
// each combination gives it, and the searches over them.
#include "data/base/dataNavKey.h"
#include "data/base/planDissolution.h"
#include "data/dataERPClient.h"
#include "data/erpCallSettings.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "foundation/helpFunctions.h"

#include <QSet>
#include <algorithm>

// Takes the list away from the operations that use it, so that none is left pointing at it. The
// loop walks a copy, because SetAlternativeRes keeps the use on both sides and may shrink
// usedbyAGList on the way.
TviewerDataAltResListStandAlone::~TviewerDataAltResListStandAlone() {
    if (TviewerPlanDissolution::Active())
        return;
    for (TviewerDataAG* user : QList<TviewerDataAG*>(AltResList.usedbyAGList()))
        user->SetAlternativeRes(nullptr);
}

namespace {

// What a yield divides a processing time by: 1 and 0 leave it as it is.
double YieldDivisor(double nutzen) {
    return nutzen == 0 || nutzen == 1 ? 1 : nutzen;
}

// Takes the operation's present times as its own where they are no longer what the last
// combination gave.
void KeepOwnTimes(TviewerDataAG& operation) {
    TviewerDataAGOwnTimes& own = operation.OwnTimes();
    // A time that differs from the one given last was set by something else since, so it is the
    // operation's own. The exact comparison works because givenT_r is a plain copy of what was
    // assigned.
    if (own.givenT_r != operation.t_r) {
        own.t_r = operation.t_r;
        own.t_r_original = operation.t_r_original;
    }
    // The own processing time is kept per cycle, before a yield divides it: a t_e of 2 under a
    // Nutzen of 4 is kept as 8. Nutzen must therefore still be the yield that t_e was divided by.
    if (own.givenT_e != operation.t_e)
        own.t_ePerCycle = operation.t_e * YieldDivisor(operation.TimingExtras().Nutzen);
}

// Whether the combination leaves the operation's times exactly as they are: it keeps the
// operation's own processing time (and setup time, where that is reset), and neither its yield
// nor the operation's divides the processing time.
bool KeepsTimesOf(const TviewerDataAltRes& combination, const TviewerDataAG& operation,
                  bool resetSetup) {
    // A time counts as given from above -1, so 0 is a real time of zero and not a request to keep
    // the own one.
    return !(combination.t_e > -1) && !(resetSetup && combination.t_r > -1) &&
           YieldDivisor(combination.Nutzen) == 1 &&
           YieldDivisor(operation.TimingExtras().Nutzen) == 1;
}

// The position of a combination as a list of one entry per combination that has it.
template <class Entry, class MakeEntry>
QList<Entry> EntriesAtIndex(const TviewerDataAltResList& list, int index, bool ignoreManualOnly,
                            MakeEntry makeEntry) {
    QList<Entry> entries;
    for (const TviewerDataAltRes* combination : list) {
        // Combinations differ in length; one too short for the position gives no entry, and a
        // negative index gives an empty list.
        if (index < 0 || index >= combination->Resources.size() ||
            (ignoreManualOnly && combination->manualOnly))
            continue;
        entries.append(makeEntry(*combination, combination->Resources[index]));
    }
    return entries;
}

} // namespace

std::unique_ptr<TviewerDataAltRes> TviewerDataAltRes::Copy() const {
    return std::make_unique<TviewerDataAltRes>(*this);
}

void TviewerDataAltRes::SetAltTimesToAGInRun(TviewerDataAG& aAG, bool aResetSetup) const {
    if (!aAG.HasOwnTimes() && KeepsTimesOf(*this, aAG, aResetSetup)) {
        // The yield is still handed over: 0 and 1 both divide by 1 but are different values.
        aAG.SetTimingExtra(&TviewerDataAGTimingExtras::Nutzen, Nutzen);
        return;
    }
    SetAltTimesToAG(aAG, aResetSetup);
}

void TviewerDataAltRes::SetAltTimesToAG(TviewerDataAG& aAG, bool aResetSetup) const {
    // Comes before Nutzen changes, since it multiplies the present t_e by the old yield.
    KeepOwnTimes(aAG);
    TviewerDataAGOwnTimes& own = aAG.OwnTimes();
    const double previousT_e = aAG.t_e;
    aAG.SetTimingExtra(&TviewerDataAGTimingExtras::Nutzen, Nutzen);
    // With an own time of 8 per cycle and a Nutzen of 4 this gives 2. Applied again, KeepOwnTimes
    // finds t_e equal to givenT_e and leaves the 8 alone, so the result is 2 again and not 0.5.
    aAG.t_e = (t_e > -1 ? t_e : own.t_ePerCycle) / YieldDivisor(Nutzen);
    own.givenT_e = aAG.t_e;
    if (aResetSetup) {
        aAG.t_r = t_r > -1 ? t_r : own.t_r;
        own.givenT_r = aAG.t_r;
    }
    // The open quantity must be above 0 for the division. A time of the combination's own sets the
    // piece time even when t_e stays the same.
    if (aAG.offeneMenge > 0 && (t_e > -1 || aAG.t_e != previousT_e))
        aAG.Einzelzeit = aAG.t_e / aAG.offeneMenge;
}

TviewerDataAltRes*
TviewerDataAltResList::getByResource(std::span<TviewerDataRessource* const> searchList) const {
    // With distinct entries, equal sizes and containment mean equal sets; a repeated resource
    // would let {A, A} match {A, B}.
    if (!ListItemsUnique(searchList))
        return nullptr;
    const auto found = std::find_if(begin(), end(), [&searchList](const TviewerDataAltRes* entry) {
        return static_cast<std::size_t>(entry->Resources.size()) == searchList.size() &&
               std::all_of(searchList.begin(), searchList.end(),
                           [entry](TviewerDataRessource* resource) {
                               return entry->Resources.contains(resource);
                           });
    });
    return found == end() ? nullptr : *found;
}

bool TviewerDataAltResList::IsAltResource(std::span<TviewerDataRessource* const> checkList) const {
    return getByResource(checkList) != nullptr;
}

TviewerDataAltRes* TviewerDataAltResList::getByResource(TviewerDataRessource* searchRes) const {
    if (!searchRes)
        return nullptr;
    if (owner) {
        // For an operation on M1 with tool W1, asking for M2 looks up exactly {M2, W1}; a
        // combination {M2, W2} does not match.
        QList<TviewerDataRessource*> combination{searchRes};
        combination.append(owner->RessourceMaschine().mid(1));
        return getByResource(combination);
    }
    if (ownedByAG)
        return nullptr;
    const auto found = std::find_if(begin(), end(), [searchRes](const TviewerDataAltRes* entry) {
        return entry->Resources.contains(searchRes);
    });
    return found == end() ? nullptr : *found;
}

bool TviewerDataAltResList::IsAltResource(TviewerDataRessource* checkRes) const {
    return getByResource(checkRes) != nullptr;
}

bool TviewerDataAltResList::AllManualOnly() const {
    return std::all_of(begin(), end(),
                       [](const TviewerDataAltRes* entry) { return entry->manualOnly; });
}

QList<TviewerAltResPossibleElem> TviewerDataAltResList::CreateResListForCombination(
    const QList<TviewerDataRessource*>& searchList) const {
    const QSet<const TviewerDataRessource*> searched(searchList.cbegin(), searchList.cend());
    QList<TviewerAltResPossibleElem> offered;
    for (const TviewerDataAltRes* combination : *this) {
        // For {M1} the combination {M1, W1} offers W1, while {M2, W1} lacks two and offers
        // nothing. The size alone does not settle this, hence the count of missing resources.
        if (combination->Resources.size() != searchList.size() + 1)
            continue;
        TviewerDataRessource* missing = nullptr;
        int missingCount = 0;
        for (TviewerDataRessource* resource : combination->Resources) {
            if (!searched.contains(resource)) {
                missing = resource;
                ++missingCount;
            }
        }
        if (missingCount == 1)
            offered.append({missing, combination->manualOnly});
    }
    return offered;
}

QList<TviewerDataRessource*>
TviewerDataAltResList::CreateResListForIndex(int aIndex, bool aIgnoreManualOnly) const {
    QSet<const TviewerDataRessource*> seen;
    QList<TviewerDataRessource*> distinct;
    for (TviewerDataRessource* resource : EntriesAtIndex<TviewerDataRessource*>(
             *this, aIndex, aIgnoreManualOnly,
             [](const TviewerDataAltRes&, TviewerDataRessource* atIndex) { return atIndex; })) {
        // The set answers the duplicate test, the list keeps the first-seen order.
        if (!seen.contains(resource)) {
            seen.insert(resource);
            distinct.append(resource);
        }
    }
    return distinct;
}

QList<TviewerAltResPossibleElem>
TviewerDataAltResList::CreateAltResPossibleElemListForIndex(int aIndex,
                                                            bool aIgnoreManualOnly) const {
    return EntriesAtIndex<TviewerAltResPossibleElem>(
        *this, aIndex, aIgnoreManualOnly,
        [](const TviewerDataAltRes& combination, TviewerDataRessource* atIndex) {
            return TviewerAltResPossibleElem{atIndex, combination.manualOnly};
        });
}

void TviewerDataAltResList::CallERP(const TviewerERPCallSettings& erp) const {
    const bool navClassicClient =
        erp.erp == TviewerERPType::erpNavision && !erp.nav.OpensClientPages();
    // Without an owner there is no order either, so owner can be used after the return below.
    const TviewerDataAuftrag* order = owner ? owner->Auftrag() : nullptr;
    if (!navClassicClient || !order || !order->Artikel)
        return;
    // The key of the routing line: its routing number and operation number.
    const QStringList keyParts = SplitNavKey(owner->originalID, erp.nav.keySeparator);
    const auto filter = [](const QString& field, const QString& value) {
        return QStringLiteral(",Field") + field + QStringLiteral("=1(") + value + u')';
    };
    const QString versionFilter =
        order->OrderSeldom().Arbeitsplanversion.isEmpty()
            ? QString()
            : filter(QStringLiteral("40"), order->OrderSeldom().Arbeitsplanversion);
    const QString variantFilter =
        order->OrderSeldom().Variantencode.isEmpty()
            ? QString()
            : filter(QStringLiteral("20"), order->OrderSeldom().Variantencode);
    // For item A1, routing P1 and operation 10, without version and variant, the text is
    // &view=WHERE(Field10=1(A1),Field30=1(P1),Field50=1(10)). A key with fewer than five parts
    // gives empty values, as value() returns an empty text beyond the end.
    const QString view = QStringLiteral("&view=WHERE(Field10=1(") + order->Artikel->Nummer + u')' +
                         variantFilter + filter(QStringLiteral("30"), keyParts.value(3)) +
                         versionFilter + filter(QStringLiteral("50"), keyParts.value(4)) + u')';
    ERPClient().OpenNavClassicForm(erp.nav.altResForm, {}, {}, view);
}
