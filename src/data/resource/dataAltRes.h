#pragma once
// The alternative-resource combinations of operations, items and resources: which resources an
// operation may run on instead of its own, with the times and yield that apply there.

#include "data/base/ownedList.h"

#include <QList>
#include <memory>
#include <span>

struct TviewerERPCallSettings;
class TviewerDataAG;
class TviewerDataRessource;

// One combination of resources an operation may run on (the main resource first), with the
// times and yield that apply there.
class TviewerDataAltRes {
public:
    // A new combination with the same values and the same resources.
    std::unique_ptr<TviewerDataAltRes> Copy() const;
    // Gives the operation the combination's times: its processing time (the operation's own
    // with -1) divided by its yield, the yield, with aResetSetup its setup time (the
    // operation's own with -1), and the time per piece when the processing time changed. The
    // operation's own times are taken from aAG.OwnTimes(), so that applying a combination again
    // changes nothing and applying the one of a former resource restores the times.
    void SetAltTimesToAG(TviewerDataAG& aAG, bool aResetSetup) const;
    // SetAltTimesToAG for a simulation run, which applies combinations to nearly every
    // operation, again and again: while no combination has given the operation times, its
    // times are its own, and one that keeps them (the operation's own times, no yield) leaves
    // the operation as it is and makes no record of them. In a typical plan every combination
    // keeps them, and the run would otherwise make the record for nearly every operation.
    void SetAltTimesToAGInRun(TviewerDataAG& aAG, bool aResetSetup) const;

    QList<TviewerDataRessource*> Resources; // not owned
    double prioDiff = 0;
    double t_r = 0; // setup time in days; -1: keep the operation's own
    double t_e = 0; // processing time in days; -1: keep the operation's own
    bool manualOnly = false;
    double Nutzen = 1; // pieces per cycle on this combination
};

// One candidate resource for a position, as offered to the planner.
class TviewerAltResPossibleElem {
public:
    TviewerDataRessource* Resource = nullptr;
    bool manualOnly = false;
};

// The combinations of an operation, an item or a resource. A list made for an operation
// (ownedByAG) belongs to it; a shared list records the operations that use it.
class TviewerDataAltResList : public TviewerOwnedList<TviewerDataAltRes> {
public:
    TviewerDataAltResList() = default;
    explicit TviewerDataAltResList(TviewerDataAG* setOwner) : ownedByAG(true), owner(setOwner) {}

    // The first combination that is exactly that set of resources (as many resources, each of
    // the set among them); nullptr for a set that names a resource twice. O(combinations * k²).
    TviewerDataAltRes* getByResource(std::span<TviewerDataRessource* const> searchList) const;
    bool IsAltResource(std::span<TviewerDataRessource* const> checkList) const;
    // The combination for the resource: for an operation's own list, the one with the resource
    // as main resource and the operation's present secondary resources; for a list made for an
    // operation that has gone, none; otherwise the first that contains the resource.
    TviewerDataAltRes* getByResource(TviewerDataRessource* searchRes) const;
    bool IsAltResource(TviewerDataRessource* checkRes) const;
    // Whether every combination may only be chosen by hand; true for an empty list.
    bool AllManualOnly() const;

    // The resources that complete searchList to a combination: for every combination with
    // one resource more, all of whose resources but exactly one are in searchList, that one,
    // with the combination's manualOnly. In list order; a resource may come more than once.
    QList<TviewerAltResPossibleElem>
    CreateResListForCombination(const QList<TviewerDataRessource*>& searchList) const;
    // The distinct resources at the position (0: the main resource) of the combinations that
    // have it, in first-seen order; with aIgnoreManualOnly without manual-only combinations.
    QList<TviewerDataRessource*> CreateResListForIndex(int aIndex, bool aIgnoreManualOnly) const;
    // The same position as one entry per combination, with the combination's manualOnly.
    QList<TviewerAltResPossibleElem>
    CreateAltResPossibleElemListForIndex(int aIndex, bool aIgnoreManualOnly) const;

    // Shows the alternative resources of the owner operation's routing line in the NAV classic
    // client (erp's form altResForm); nothing for other ERP systems, other NAV clients, or
    // without an owner operation whose order has an item.
    void CallERP(const TviewerERPCallSettings& erp) const;

    // The operations that use the list while it is not their own (TviewerDataAG::
    // SetAlternativeRes).
    const QList<TviewerDataAG*>& usedbyAGList() const { return usedbyAGList_; }
    // Gives back the room the list grew beyond its operations while a plan was read.
    void ReleaseSpareRoom() { usedbyAGList_.squeeze(); }

    bool setByResAltData = false;
    bool ownedByAG = false;
    TviewerDataAG* owner = nullptr;

private:
    friend class TviewerDataAG; // which keeps the use on both sides

    QList<TviewerDataAG*> usedbyAGList_;
};
