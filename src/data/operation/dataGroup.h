#pragma once
// Operation groups: operations on one resource that are planned, moved and re-sequenced as one
// block. The data set's Gruppen owns the groups; each member points back through its Group,
// and an operation is a member of its Group only (TviewerDataAG::JoinGroup, LeaveGroup).

#include "data/base/dataGeneric.h"
#include "foundation/dateTime.h"

#include <QList>
#include <QString>
#include <optional>

struct TConfigValues;
class TviewerDataAG;
class TviewerDataGroupList;
class TviewerDataRessource;

// The arguments of TviewerDataGroup::Arrange.
struct TviewerArrangeArgs {
    const TConfigValues& settings; // the rules the members' moves follow (not owned)
    bool aDrawRes = false;
    bool aMoveStartTime = false; // forward from the start time; otherwise backward to it
    bool aCalcParallels = false;
};

// The arguments of TviewerDataGroup::CalcSetupTimesByMatrix.
struct TviewerCalcSetupTimesByMatrixArgs {
    const TConfigValues& settings; // handed on to Arrange (not owned)
    bool aDrawRes = false;
    TviewerDataAG* aLatestAGbeforeGroup = nullptr; // nullptr: the latest before the group
    TDateTime aArrangeStartTime = 0;               // 0: the group's start
    bool aCalcParallels = false;
};

class TviewerDataGroup : public TviewerDataGeneric {
public:
    using TviewerDataGeneric::TviewerDataGeneric;
    // The members leave the group; the operations remain. Nothing when the whole plan goes.
    ~TviewerDataGroup() override;

    // --- operation groups (dataGroupOps.cpp) ---
    // A group of the admissible operations of aMemberList (those on the first one's resource),
    // created for OwnerList; the caller adds it to the list. An empty aSetOrigID gives a key
    // of this computer's address and the time stamp, with a suffix when the list has it.
    // The block is laid by the rules of settings.
    TviewerDataGroup(const QList<TviewerDataAG*>& aMemberList, TviewerDataGroupList* OwnerList,
                     bool KeepChronologicalOrder, bool aFirstResOnly, const QString& aSetOrigID,
                     const TConfigValues& settings);

    // The members in running order (not owned).
    const QList<TviewerDataAG*>& members() const { return members_; }
    TviewerDataAG* firstAG() const { return members_.isEmpty() ? nullptr : members_.first(); }
    TDateTime StartIst() const; // of the first member; 0 when empty
    TDateTime StopIst() const;  // resultEndTimeTD of the last member; 0 when empty
    double t_r();               // the members' setup times, cached
    double t_e();               // the members' processing times, cached
    double LeadTime() { return t_r() + t_e(); }
    double Prio(); // the smallest positive prioKennzahl (0 means none), cached
    bool hasStartOrder();
    bool SequenceSetManually();
    // The latest operation ending by the group's start on the first member's main resource.
    TviewerDataAG* LatestAGbeforeGroup();
    // The member after aPredAG; nullptr for the last member or an operation outside.
    TviewerDataAG* GetNextAG(const TviewerDataAG* aPredAG) const;

    // Adding or removing a member lays the block again by the rules of settings.
    void AddAG(TviewerDataAG* aAG, const TConfigValues& settings);
    void RemoveAG(TviewerDataAG* aAG, const TConfigValues& settings);
    // Lays the members back to back: forward from aStartTime when aMoveStartTime, else backward
    // so that the last member ends at aStartTime; then the members pull their neighbours along
    // (DrawOnPredSucc).
    void Arrange(TDateTime aStartTime, TviewerArrangeArgs args);
    // Unless settings.simGroupCloseGaps is vcgNever, every member in order pulls its
    // predecessors and successors along.
    void DrawOnPredSucc(bool aDrawRes, const TConfigValues& settings);
    // Moves every member from aOldRes to aNewRes and lays the block again from its first
    // member's start after the change; nothing for a group without members or outside a data
    // set.
    void ChangeResource(TviewerDataRessource* aOldRes, TviewerDataRessource* aNewRes,
                        bool aDrawLine, const TConfigValues& settings);
    // The setup times along the member order from the matrices, then the block re-laid from
    // aArrangeStartTime (0: the group's start) after aLatestAGbeforeGroup (nullptr: the latest).
    void CalcSetupTimesByMatrix(const TviewerCalcSetupTimesByMatrixArgs& args);
    void EditSequence(const TConfigValues& settings);
    // Shifts the block by aDiffTime days; into the past it is laid backward from the new end.
    void Move(double aDiffTime, bool aDrawRes, const TConfigValues& settings);
    void SetSetupOptimalSequence(int aOptMaxAGcount, TviewerDataAG* aLastAGbeforeGroup,
                                 bool aCalcParallels, const TConfigValues& settings);
    void Sort(int (*Compare)(const TviewerDataAG*, const TviewerDataAG*),
              const TConfigValues& settings);
    // Takes over the members of aSecondGroup on this group's resource; aFreeSecGroup dissolves
    // the second group.
    void Unite(TviewerDataGroup& aSecondGroup, bool aFreeSecGroup, const TConfigValues& settings);

private:
    friend class TviewerDataAG; // which keeps the membership on both sides

    bool Admits(const TviewerDataAG& aAG, const TviewerDataAG& reference) const;
    bool UsesGroupForSetupOpt() const;
    void CalcParallelsOfFirstMember() const;
    void SetSetupOptimalSequenceExhaustive(TviewerDataAG* startMember,
                                           TviewerDataAG* aLastAGbeforeGroup,
                                           const TConfigValues& settings);
    void SetSetupOptimalSequenceGreedy(TviewerDataAG* startMember,
                                       TviewerDataAG* aLastAGbeforeGroup,
                                       const TConfigValues& settings);
    void ResetCachedValues();

public:
    // Cached figures; empty: not computed since the last change.
    std::optional<bool> fHasStartOrder;
    std::optional<bool> fSequenceSetManually;
    std::optional<double> fSetupSum;
    std::optional<double> fProcessSum;
    std::optional<double> fPrio; // also empty while no member has a priority
    bool firstResOnly = false;
    bool basedOnFirstResOnly = false;

private:
    QList<TviewerDataAG*> members_;
};

class TviewerDataGroupList : public TviewerDataGenericListOf<TviewerDataGroup> {
    using Base = TviewerDataGenericListOf<TviewerDataGroup>;

public:
    using Base::Base;
};
