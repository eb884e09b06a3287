#pragma once
// Changing the resources of operations by command: the permission to change them, the move to
// another resource of the group or to an alternative combination ("Alle zulässigen Ressourcen
// für den AG anzeigen"), the move to another machine and form combination, and the move of a
// list of operations from one resource to another by the allocation table's lists. Every path
// checks before it changes anything (rights, fixed sequence, allocation list, whether the
// operation may run there), so that a refusal leaves the plan as it was, and then brings the
// lanes and lines of every resource concerned up to date.

#include "data/base/dataTypes.h"
#include "session/resourceChange/formcombinationChooser.h"

#include <QList>
#include <QStringList>
#include <optional>

struct TConfigValues;
class TviewerData;
class TviewerDataAG;
class TviewerDataAltRes;
class TviewerDataAltResList;
class TviewerDataRessource;

// What the changes need of the window.
class TviewerResourceChangeHost {
public:
    virtual ~TviewerResourceChangeHost() = default;
    // The resource's line in the resource view laid out again; nothing when it has none.
    virtual void ReExpandLine(TviewerDataRessource& resource) = 0;
    // After a command changed the operation: the order view and its lower split, the current
    // frame and the allocation table's lists.
    virtual void RedrawAfterChange(TviewerDataAG& operation) = 0;
    // After a list of operations moved: the resource view.
    virtual void RedrawResourceView() = 0;
    // The operations leave the allocation lists of their resources, or join them, as one step.
    virtual void RemoveFromAllocation(const QList<TviewerDataAG*>& operations) = 0;
    virtual void AddToAllocation(const QList<TviewerDataAG*>& operations) = 0;
    // "AG gruppieren" for the operations.
    virtual void GroupSelectedAGs(const QList<TviewerDataAG*>& operations) = 0;
    // The window "Alle alternativen Ressourcen": the chosen combination, none on "Schließen".
    virtual const TviewerDataAltRes*
    ChooseAlternative(const TviewerDataAltResList& alternatives,
                      const QList<TviewerDataRessource*>& present) = 0;
    // The window "Alternative Formkombinationen und Maschinen": the chosen pair, none on
    // "Abbrechen".
    virtual std::optional<TviewerFormcombinationChoice>
    ChooseFormcombination(TviewerDataAG& operation) = 0;
};

// The resources the operation may be moved to within its group: the group itself first when
// it takes operations itself (isPlanMGR), then its members, each as "number / name". Empty
// when the group has no members or the operation no resource.
struct TviewerRelatedChoice {
    QList<TviewerDataRessource*> resources;
    QStringList items;
    int proposed = -1; // the operation's main resource
};
TviewerRelatedChoice RelatedResourceChoice(const TviewerDataAG& operation);

// What the change of machine and form combination did.
enum class TviewerFormcombiOutcome : quint8 { refused, unchanged, changed };

class TviewerResourceChange {
public:
    // The changes follow settings (the session's; not owned).
    TviewerResourceChange(TviewerData& data, const TConfigValues& settings,
                          TviewerResourceChangeHost& host)
        : data_(data), settings_(settings), host_(host) {}

    const TConfigValues& settings() const { return settings_; }

    // `RecalcResourceLine`: the resource's lanes computed anew (sorted) and its line laid out
    // again.
    void RecalcResourceLine(TviewerDataRessource& resource);

    // The `MenuItemResShowAllAlt` command: by the operation's permission, the window of alternative
    // combinations or the choice of a resource of the group; nothing for the other permissions.
    void ShowAllowedResources(TviewerDataAG& operation);
    // The combination's times and resources for the operation; false when refused.
    bool ApplyAlternative(TviewerDataAG& operation, const TviewerDataAltRes& alternative);

    // `ChangeResourceOfAGList`: the operations go from oldRes to newRes, those in allocation
    // lists stay in them (on the new resource), and with simGroupMultiChangeRes several
    // ungrouped operations become a group. False when refused; then nothing changed. Linear in
    // the operations moved plus those of the two resources and their allocation lists.
    bool ChangeResourceOfAGList(TviewerDataRessource& oldRes, TviewerDataRessource& newRes,
                                const QList<TviewerDataAG*>& operations);

    // The `MenuItemResShowFormcombi` command: the window, then the chosen pair applied.
    void ShowFormcombinations(TviewerDataAG& operation);
    TviewerFormcombiOutcome ApplyFormcombination(TviewerDataAG& operation,
                                                 const TviewerFormcombinationChoice& choice);

private:
    void ChangeToRelatedResource(TviewerDataAG& operation);
    // RecalcResourceLine once for each resource, in list order.
    void RecalcResourceLines(const QList<TviewerDataRessource*>& resources);
    void ChangeMachine(TviewerDataAG& operation, TviewerDataRessource* oldRes,
                       const TviewerFormcombinationChoice& choice);
    void ChangeFormcombination(TviewerDataAG& operation, TviewerDataRessource* oldRes,
                               const TviewerFormcombinationChoice& choice);

    TviewerData& data_;
    const TConfigValues& settings_;
    TviewerResourceChangeHost& host_;
};
