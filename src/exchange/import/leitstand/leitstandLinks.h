#pragma once
// The links of a plan read from the control-station file set, made once the main file and the
// companions up to the fixation files are read: shift plans and work centres of the
// resources, the operations' sequences and resources, divided operations replaced by their
// parts, and the derived states of orders and resources.

class TConfig;
class TviewerData;
class TviewerDataAG;
class TviewerDataAuftrag;
class TviewerDataRessource;

class TviewerLeitstandLinks {
public:
    TviewerLeitstandLinks(TviewerData& data, const TConfig& config)
        : data_(data), config_(config) {}

    // Every resource gets a copy of the shift plan it names; resources of a group belong to
    // the work centre "grp_" + group, which takes its values from them.
    void LinkResources();
    // The orders' operations in sequence, each (each part of a divided one instead) on its
    // resource and laid over its calendar; the parts take the divided operations' places;
    // fixed operations ignore shifts as TConfig.LeitIgnoreShifts says.
    void LinkOperations();
    // The orders' dates, fixation and shift handling from their operations.
    void CompleteOrders();
    // The resources' exceptions in time order, lanes, earliest start and latest end, and the
    // department of their group.
    void CompleteResources();

private:
    void PlaceOnResource(TviewerDataAG& operation) const;
    void ReplaceByParts(TviewerDataAG& divided) const;
    void ApplyFixation(TviewerDataAG& operation) const;
    void CompleteOrder(TviewerDataAuftrag& order) const;
    void AssignDepartment(TviewerDataRessource& resource) const;

    TviewerData& data_;
    const TConfig& config_;
};
