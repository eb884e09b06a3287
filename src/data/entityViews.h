#pragma once
// The views of the plan that show an entity: the chart bars of an operation and the chart lines
// of a resource or a process. An entity keeps all of them in one list (TviewerEntityViews) and
// tells them through it that it changed or that it is going away; a view leaves the list when
// it goes first. A new chart family brings views of its own kind and adds nothing to the entity.

#include "foundation/dateTime.h"

#include <QList>
#include <QtGlobal>
#include <memory>
#include <utility>

class TviewerChartAGLink;
class TviewerChartProcLineLink;
class TviewerChartResLineLink;
class TviewerDataAuftragBase;
class TviewerDataRessource;

// The chart a view belongs to, where the data model treats charts differently (the lanes of the
// allocation list, the redraws of the resource chart).
enum class TviewerViewFamily : quint8 {
    vvfResourceChart,   // resources and the charts of resource lines
    vvfAllocationChart, // machine allocation list
    vvfOrderChart,      // orders
    vvfQueueChart,      // resource queues
    vvfPriorityChart,   // priorities of the operations on one resource
    vvfOrderResources,  // the resource lines of the divided order view
    vvfCapacityAnalysis // the resource lines of the capacity analyses
};

// What changed of an entity, for its views.
struct TviewerEntityChange {
    enum class Kind : quint8 {
        vecMoved,    // an operation moved in time: from..till is where it was
        vecReordered // a resource's operations were sorted again
    };
    Kind kind = Kind::vecMoved;
    TDateTime from = 0;
    TDateTime till = 0;
    bool lanesChanged = false; // moved: its start or end differ, so the lanes did
};

class TviewerEntityView {
public:
    virtual TviewerViewFamily ViewFamily() const = 0;
    // The entity is going away: the view drops its reference to it.
    virtual void EntityGone() = 0;
    // The entity changed; a view that shows the change redraws.
    virtual void EntityChanged(const TviewerEntityChange& /*change*/) {}
    // What the view is, for the data model's requests to it; nullptr where it is not.
    virtual TviewerChartAGLink* AsBar() { return nullptr; }
    virtual TviewerChartResLineLink* AsResourceLine() { return nullptr; }
    virtual TviewerChartProcLineLink* AsOrderLine() { return nullptr; }

protected:
    ~TviewerEntityView() = default;
};

// The bars of one chart that draw an operation, not owned, in the order they joined: a copy of
// the operation's views of that chart, which a walk keeps while bars leave the operation.
class TviewerChartLinkList : public QList<TviewerChartAGLink*> {
public:
    using QList::QList;
    // The first bar, front to back, whose line shows the resource; nullptr when none.
    TviewerChartAGLink* GetItemByRessource(const TviewerDataRessource* ARessource) const;
};

// The bars of an order chart that draw an operation.
class TviewerOrderChartLinkList : public TviewerChartLinkList {
public:
    explicit TviewerOrderChartLinkList(TviewerChartLinkList bars)
        : TviewerChartLinkList(std::move(bars)) {}
    // The first bar, front to back, whose line belongs to the order; nullptr when none.
    TviewerChartAGLink* GetItemByOrder(const TviewerDataAuftragBase* aOrder) const;
};

// The views of one entity (not owned), in the order they joined. An entity has a handful at
// most: the searches are linear. Most entities of a plan are shown by no view (every one in a
// batch run), so the list is made with the first view and costs an empty entity one pointer.
class TviewerEntityViews {
public:
    TviewerEntityViews() = default;
    TviewerEntityViews(const TviewerEntityViews&) = delete;
    TviewerEntityViews& operator=(const TviewerEntityViews&) = delete;

    void Add(TviewerEntityView& view);
    void Remove(TviewerEntityView& view);
    bool IsEmpty() const { return !views_; }
    bool Has(TviewerViewFamily family) const;
    // The bars of a family.
    TviewerChartLinkList Bars(TviewerViewFamily family) const;
    TviewerOrderChartLinkList OrderBars(TviewerViewFamily family) const {
        return TviewerOrderChartLinkList(Bars(family));
    }
    // The line of a family; nullptr when none.
    TviewerChartResLineLink* ResourceLine(TviewerViewFamily family) const;
    TviewerChartProcLineLink* OrderLine(TviewerViewFamily family) const;

    void NotifyChanged(const TviewerEntityChange& change) const;
    // Tells every view that the entity goes; the list is empty afterwards.
    void NotifyGone();

private:
    // The views, or an empty list when there are none.
    const QList<TviewerEntityView*>& List() const;

    std::unique_ptr<QList<TviewerEntityView*>> views_; // nullptr while no view shows the entity
};
