/*
 * Keeps the views that show an entity and passes changes and the entity's end on to them. The list
 * exists only between the first Add and the last Remove or NotifyGone; searches and notifications
 * read it through List, which stands in an empty one.
 */
#include "data/entityViews.h"

#include "data/dataServices.h"

void TviewerEntityViews::Add(TviewerEntityView& view) {
    if (!views_)
        views_ = std::make_unique<QList<TviewerEntityView*>>();
    views_->append(&view);
}

void TviewerEntityViews::Remove(TviewerEntityView& view) {
    // Dropping the emptied list keeps IsEmpty right, as that tests only the pointer. Removing a
    // view that is not listed changes nothing.
    if (views_ && views_->removeOne(&view) && views_->isEmpty())
        views_.reset();
}

const QList<TviewerEntityView*>& TviewerEntityViews::List() const {
    // Shared by all entities without views, so callers can walk the result without a null check.
    static const QList<TviewerEntityView*> none;
    return views_ ? *views_ : none;
}

bool TviewerEntityViews::Has(TviewerViewFamily family) const {
    for (const TviewerEntityView* view : List())
        if (view->ViewFamily() == family)
            return true;
    return false;
}

TviewerChartLinkList TviewerEntityViews::Bars(TviewerViewFamily family) const {
    TviewerChartLinkList bars;
    // A view of the family that is not a bar yields nullptr and is left out.
    for (TviewerEntityView* view : List())
        if (TviewerChartAGLink* bar = view->ViewFamily() == family ? view->AsBar() : nullptr)
            bars.append(bar);
    return bars;
}

TviewerChartAGLink*
TviewerChartLinkList::GetItemByRessource(const TviewerDataRessource* ARessource) const {
    for (TviewerChartAGLink* bar : *this) {
        const TviewerChartResLineLink* line = bar->ResourceLine();
        if (line && line->OrigRessource() == ARessource)
            return bar;
    }
    return nullptr;
}

TviewerChartAGLink*
TviewerOrderChartLinkList::GetItemByOrder(const TviewerDataAuftragBase* aOrder) const {
    for (TviewerChartAGLink* bar : *this) {
        const TviewerChartProcLineLink* line = bar->OrderLine();
        if (line && line->OrigOrder() == aOrder)
            return bar;
    }
    return nullptr;
}

TviewerChartResLineLink* TviewerEntityViews::ResourceLine(TviewerViewFamily family) const {
    // The search goes on past views of the family that are not resource lines.
    for (TviewerEntityView* view : List())
        if (TviewerChartResLineLink* line =
                view->ViewFamily() == family ? view->AsResourceLine() : nullptr)
            return line;
    return nullptr;
}

TviewerChartProcLineLink* TviewerEntityViews::OrderLine(TviewerViewFamily family) const {
    for (TviewerEntityView* view : List())
        if (TviewerChartProcLineLink* line =
                view->ViewFamily() == family ? view->AsOrderLine() : nullptr)
            return line;
    return nullptr;
}

void TviewerEntityViews::NotifyChanged(const TviewerEntityChange& change) const {
    // A view may redraw, never join or leave, while it is told.
    for (TviewerEntityView* view : List())
        view->EntityChanged(change);
}

void TviewerEntityViews::NotifyGone() {
    if (!views_) // most entities of a plan are shown by no view
        return;
    // The list is moved out first, so a view calling Remove from EntityGone finds views_ null and
    // cannot disturb this walk.
    const std::unique_ptr<QList<TviewerEntityView*>> gone = std::move(views_);
    for (TviewerEntityView* view : *gone)
        view->EntityGone();
}
