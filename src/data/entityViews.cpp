#include "data/entityViews.h"

#include "data/dataServices.h"


void TviewerEntityViews::Add(TviewerEntityView& view) {
    if (!views_)
        views_ = std::make_unique<QList<TviewerEntityView*>>();
    views_->append(&view);
}

void TviewerEntityViews::Remove(TviewerEntityView& view) {
    if (views_ && views_->removeOne(&view) && views_->isEmpty())
        views_.reset();
}

const QList<TviewerEntityView*>& TviewerEntityViews::List() const {
    static const QList<TviewerEntityView*> none;
    return views_ ? *views_ : none;
}

bool TviewerEntityViews::Has(TviewerViewFamily family) const {
    for (const TviewerEntityView* view : List())
        if (view->ViewFamily() == family)
            return true;
    return false;
}

QList<TviewerChartAGLink*> TviewerEntityViews::Bars(TviewerViewFamily family) const {
    QList<TviewerChartAGLink*> bars;
    for (TviewerEntityView* view : List())
        if (TviewerChartAGLink* bar = view->ViewFamily() == family ? view->AsBar() : nullptr)
            bars.append(bar);
    return bars;
}

TviewerChartAGLink* TviewerEntityViews::BarOnResource(TviewerViewFamily family,
                                                      const TviewerDataRessource* resource) const {
    for (TviewerEntityView* view : List()) {
        TviewerChartAGLink* bar = view->ViewFamily() == family ? view->AsBar() : nullptr;
        const TviewerChartResLineLink* line = bar ? bar->ResourceLine() : nullptr;
        if (line && line->OrigRessource() == resource)
            return bar;
    }
    return nullptr;
}

TviewerChartAGLink* TviewerEntityViews::BarOnOrder(TviewerViewFamily family,
                                                   const TviewerDataAuftragBase* order) const {
    for (TviewerEntityView* view : List()) {
        TviewerChartAGLink* bar = view->ViewFamily() == family ? view->AsBar() : nullptr;
        const TviewerChartProcLineLink* line = bar ? bar->OrderLine() : nullptr;
        if (line && line->OrigOrder() == order)
            return bar;
    }
    return nullptr;
}

TviewerChartResLineLink* TviewerEntityViews::ResourceLine(TviewerViewFamily family) const {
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
    const std::unique_ptr<QList<TviewerEntityView*>> gone = std::move(views_);
    for (TviewerEntityView* view : *gone)
        view->EntityGone();
}
