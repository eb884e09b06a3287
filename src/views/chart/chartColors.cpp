// The colours of a chart's bars: colour base, colour modes, the clicked operation with its
// order tree and time-linked chain, and the filter colours. Colours are written into the
// operations, so charts that show the same operations share them until they recolour.

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "data/order/dataOrderRecords.h"
#include "data/resource/dataResource.h"
#include "filter/filter.h"
#include "sim/sim.h"
#include "views/chart/chart.h"

#include <QSet>
#include <algorithm>

namespace {

constexpr TColor treeBlue = clBlue;

// Red, yellow or green by the answers of a colour mode, red and green those of the style.
class TTrafficLight {
public:
    // The colours are copied, so the object does not depend on the style after construction.
    explicit TTrafficLight(const TviewerChartStyle& style)
        : red_(style->HighlightRedColor), green_(style->HighlightGreenColor) {}

    // Red wins when both answers are true. Modes that pass one answer can only give red or green.
    TColor operator()(bool red, bool yellow = false) const {
        if (red)
            return red_;
        return yellow ? clYellow : green_;
    }

private:
    TColor red_;
    TColor green_;
};

// An order without operations has no breakpoint, as any_of is false on an empty range.
bool OrderHasBreakpoint(const TviewerDataAuftrag& order) {
    return std::any_of(order.AGs().begin(), order.AGs().end(),
                       [](const TviewerDataAG* ag) { return ag->istHaltepunkt; });
}

bool ShortOfMaterial(const TviewerDataAuftrag& order) {
    using Status = TviewerDataRequirementOnStockStatus;
    return order.BedarfAllerAGausLager == Status::vmsShortage ||
           order.BedarfAllerAGausLager == Status::vmsShortagePred;
}

// Mode 12: met, met only within the tolerance, or missed.
TColor PrimariesColor(const TviewerChartStyle& style, TviewerDataAuftrag& order) {
    if (order.primariesInTime)
        return style->HighlightGreenColor;
    // Reached only when the dates are not met outright. Yellow is passed as true, so the result is
    // yellow if the tolerance in days suffices and red if not.
    return TTrafficLight(style)(!order.SetPrimariesInTime(style->ToleranceColorDelayDays), true);
}

TColor StatusColor(const TviewerChartStyle& style, const TviewerDataAuftrag* order) {
    if (order && order->Status && order->Status->Farbe != clNone)
        return order->Status->Farbe;
    return style->AGColor;
}

// The colour, or the fallback when it is none.
TColor ColorOrDefault(TColor color, TColor fallback) {
    return color == clNone ? fallback : color;
}

// Walks the order tree around a clicked operation. Each process is entered at most once per
// direction: a requirement cycle would otherwise be walked without end, and a diamond
// walked once per path.
class TOrderTreeHighlight {
public:
    // The clicked order's other operations take `green`.
    TOrderTreeHighlight(const TviewerDataAG* clicked, TColor green)
        : clicked_(clicked), green_(green) {}

    // The clicked order is entered in both sets beforehand, so no cycle leads back to it and it
    // remains the only process at depth 0.
    void Run(TviewerDataProzess& order) {
        down_.insert(&order);
        up_.insert(&order);
        Walk(order, 0);
    }

private:
    // The sign of depth is the direction: 0 goes both ways, positive only down, negative only up.
    // If B supplies the clicked order A and also D, B is reached at depth 1 and D is not visited,
    // because B does not look upwards. Dropping either test would spread the blue to such side
    // branches.
    void Walk(TviewerDataProzess& process, int depth) {
        ColourOperations(process, depth);
        if (depth >= 0) {
            // GetSubProcess ends the list with a null pointer, which is what stops the loop.
            for (int i = 0; TviewerDataProzess* sub = process.GetSubProcess(i); ++i) {
                if (!down_.contains(sub)) {
                    down_.insert(sub);
                    Walk(*sub, depth + 1);
                }
            }
        }
        if (depth <= 0) {
            for (const TviewerDataBedarf* requirement : process.DecktBedarfList()) {
                TviewerDataProzess* upper = requirement->owner;
                // A requirement without an owner, or one owned by an operation, is not followed
                // upwards.
                if (upper && !IsOperation(*upper) && !up_.contains(upper)) {
                    up_.insert(upper);
                    Walk(*upper, depth - 1);
                }
            }
        }
    }

    static bool IsOperation(const TviewerDataProzess& process) {
        return process.Kind() == TviewerProcessKind::vpkOperation ||
               process.Kind() == TviewerProcessKind::vpkSubcontractOperation;
    }

    void ColourOperations(TviewerDataProzess& process, int depth) {
        // Other kinds of process are not coloured, but the walk still passes through them. This
        // test also makes the cast below valid.
        if (process.Kind() != TviewerProcessKind::vpkProductionOrder)
            return;
        const TColor color = depth == 0 ? green_ : treeBlue;
        for (TviewerDataAG* ag : static_cast<TviewerDataAuftrag&>(process).AGs()) {
            // The clicked operation is left alone, as HighlightClicked gives it its own colour
            // afterwards.
            if (ag != clicked_)
                ag->color = color;
        }
    }

    const TviewerDataAG* clicked_;
    const TColor green_;
    QSet<const TviewerDataProzess*> down_;
    QSet<const TviewerDataProzess*> up_;
};

// The clicked order's other operations green; every order below it and every order it
// supplies, transitively, blue.
void HighlightOrderTree(TviewerDataProzess& order, const TviewerDataAG* clicked, TColor green) {
    TOrderTreeHighlight(clicked, green).Run(order);
}

} // namespace

// Missing data leads to the style's AGColor: no order, no article or customer, no main resource.
// For machines and operations a colour of clNone does so as well, while the article's and
// customer's Farbcode is returned as it is.
TColor TviewerChart::BaseColor(const TviewerDataAG& ag) const {
    const TviewerDataAuftrag* order = ag.Auftrag();
    switch (static_cast<TViewColor>(colorBase)) {
    case TViewColor::vcArticles:
        return order && order->Artikel ? order->Artikel->Farbcode : style_->AGColor;
    case TViewColor::vcCustomers:
        return order && order->Kunde ? order->Kunde->Farbcode : style_->AGColor;
    case TViewColor::vcMachines: {
        const TviewerDataRessource* resource = ag.MainResource();
        if (!traits_.machineColours || !resource)
            return style_->AGColor;
        return ColorOrDefault(resource->backgroundColor, style_->AGColor);
    }
    case TViewColor::vcOperations:
        return ColorOrDefault(ag.Seldom().SetColor, style_->AGColor);
    }
    // For any other colour base the operation keeps the colour it has, which may have been written
    // by another chart.
    return ag.color;
}

TColor TviewerChart::GetColorModeColor(const TviewerChartAG& bar) const {
    // Stands before the test for an operation because it needs only the bar's own FilterMatch.
    if (colorMode == colorModeFilter)
        return bar.FilterMatch ? style_->FilterAGColor : style_->FilterNotAGColor;
    const TviewerDataAG* ag = bar.origAG;
    if (!ag)
        return style_->HighlightGreenColor;
    TviewerDataAuftrag* order = ag->Auftrag();
    const TTrafficLight TrafficLight(style_);
    switch (colorMode) {
    case colorModeOrderKind:
        return TrafficLight(!order || !order->istBA);
    case 5:
        // Red for an operation that is itself Fixiert, yellow if only countFixUpper of its order
        // is above zero.
        return TrafficLight(ag->Fixiert, order && order->countFixUpper() > 0);
    case 6:
        return TrafficLight(data_.simImport && !ag->ExternSimImport);
    case 7:
        // Angestempelt 2 with AngestempeltUnterbrochen 0 gives red, 2 with 1 gives yellow, and 0
        // gives green whatever the other value is.
        return TrafficLight(
            ag->TimingExtras().Angestempelt > 0 && ag->Seldom().AngestempeltUnterbrochen <= 0,
            ag->TimingExtras().Angestempelt > 0 && ag->Seldom().AngestempeltUnterbrochen > 0);
    case 8:
        return TrafficLight(ag->Paket() != nullptr);
    case 9: {
        // An operation without a simulation counterpart counts as not frozen and becomes green.
        const TviewerSimAG* simAG = SimAGOf(*ag);
        return TrafficLight(simAG && simAG->inFrozenZone);
    }
    case 10:
        return TrafficLight(ag->istHaltepunkt, order && OrderHasBreakpoint(*order));
    case 11:
        return TrafficLight(ag->TimingExtras().RessourceOrderPrio != 0);
    case 12:
        return order ? PrimariesColor(style_, *order) : style_->HighlightGreenColor;
    case 13:
        return TrafficLight(ag->isCriticalPath);
    case 14:
        // Not a traffic light: the colour is that of the order's status, or AGColor where there is
        // none.
        return StatusColor(style_, order);
    case 15:
        return TrafficLight(ag->dauertaktungData);
    case 16:
        return TrafficLight(ag->completeTooLong);
    case 17:
        return TrafficLight(order && order->hatAlternativeFL);
    case 18:
        return TrafficLight(order && order->softFix);
    case 19:
        return TrafficLight(ag->CheckOverloadOnTool());
    case 20:
        return TrafficLight(ag->ignoreShiftsIfStartedActive);
    case 21:
        return TrafficLight(order && ShortOfMaterial(*order));
    default: // the base, the clicked operation and the main operation
        return style_->HighlightGreenColor;
    }
}

// Recolours in three steps: each operation gets its base or mode colour, the clicked mode then
// paints its highlights over that, and ApplyOperationColors finally copies the result to the bars.
// Called without a bar, it keeps the previously clicked operation.
void TviewerChart::SetAGColor(TviewerChartAG* selectedAG) {
    if (selectedAG)
        clickedAG = TviewerAGIdentity(selectedAG->origAG);
    // The painter reads this flag when it chooses the frame pen, so it has to be settled before
    // the bars are coloured.
    HighlightWithFrame = style_->HighlightFrameInsteadOfOperation &&
                         (colorMode == colorModeOrderKind || colorMode >= colorModeMainAG);
    TviewerDataAG* clicked = nullptr; // clickedAG, where a bar still shows it
    ForEachBar([this, &clicked](TviewerChartAG& bar) {
        TviewerDataAG& ag = *bar.origAG;
        if (clickedAG.Is(ag))
            clicked = &ag;
        // With frame highlighting the operation takes its base colour and the mode's colour goes
        // to the frame, so both can be seen at once.
        if (colorMode == colorModeBase || HighlightWithFrame) {
            ag.color = BaseColor(ag);
            if (HighlightWithFrame)
                bar.frameColor = GetColorModeColor(bar);
        } else {
            // In the clicked mode everything starts yellow; what is still yellow at the end is
            // unrelated to the selection.
            ag.color = colorMode == colorModeClicked ? clYellow : GetColorModeColor(bar);
        }
    });
    // If no bar shows the clicked operation any more, clicked is still null and the remembered
    // identity is replaced accordingly.
    clickedAG = TviewerAGIdentity(clicked);
    if (colorMode == colorModeClicked) {
        QList<TviewerDataAG*> operations;
        for (TviewerChartAG* bar : selectedAGList) {
            if (bar->origAG)
                operations.append(bar->origAG);
        }
        // The remembered click counts only when no selected bar has an operation, so that
        // recolouring without a selection still highlights something.
        if (operations.isEmpty() && clicked)
            operations.append(clicked);
        HighlightClicked(operations);
    }
    ApplyOperationColors();
}

// Bars draw with useColor, not with the operation's colour, so changes to ag.color take effect
// only through this copy. In the main operation mode the colours go straight to the bars, and the
// operations' own are not used.
void TviewerChart::ApplyOperationColors() {
    const TviewerDataAG* main = colorMode == colorModeMainAG ? MainOperation() : nullptr;
    if (colorMode == colorModeMainAG && !main)
        return; // bars of charts without a main operation keep their colours
    ForEachBar([this, main](TviewerChartAG& bar) {
        if (!main)
            bar.useColor = bar.origAG->color;
        else
            bar.useColor = bar.origAG == main ? style_->FilterAGColor : style_->FilterNotAGColor;
    });
}

// A resource chart shows the order around the operation, an order chart the other operations on
// its resources, so each adds what its lines do not show.
void TviewerChart::HighlightClicked(const QList<TviewerDataAG*>& operations) {
    // The surroundings first, so that no selected operation is painted over by the order tree
    // of another; the chains last, as their colour wins over the red.
    for (TviewerDataAG* ag : operations) {
        // An operation without an order has no tree to walk and gets only the red and its chain.
        if (IsResourceChart() && ag->Auftrag())
            HighlightOrderTree(*ag->Auftrag(), ag, style_->HighlightGreenColor);
        else if (IsOrderChart())
            HighlightResourceNeighbours(*ag);
    }
    for (TviewerDataAG* ag : operations)
        ag->color = style_->HighlightRedColor;
    for (TviewerDataAG* ag : operations)
        HighlightChain(*ag);
}

void TviewerChart::HighlightResourceNeighbours(const TviewerDataAG& clicked) {
    // An operation counts as selected if any of its order chart bars is in selectedAGList; several
    // bars can stand for one operation.
    const auto selected = [this](const TviewerDataAG& ag) {
        const TviewerChartLinkList bars = ag.AGinOrderChart();
        return std::any_of(bars.begin(), bars.end(), [this](TviewerChartAGLink* link) {
            return selectedAGList.contains(static_cast<TviewerChartAG*>(link));
        });
    };
    for (const TviewerDataRessource* resource : clicked.RessourceMaschine()) {
        for (TviewerDataAG* other : resource->AGs()) {
            if (other != &clicked && !selected(*other))
                other->color = style_->HighlightGreenColor;
        }
    }
}

// Finds the start of the chain first, then colours forwards from there. With A and B linked to
// their successors and C not, a click on C goes back over B to A and then colours A, B and C. Only
// the first predecessor and first successor are followed, so branches are left out.
void TviewerChart::HighlightChain(TviewerDataAG& clicked) {
    const auto linked = [](const TviewerDataAG& ag) {
        // Zero counts as a link as well; only a negative value means that the successor is not
        // bound in time.
        return ag.Seldom().NachfolgerSpaetestens >= 0;
    };
    // Back to the chain's start along first predecessors that bind their successor.
    QSet<const TviewerDataAG*> visited{&clicked};
    TviewerDataAG* start = &clicked;
    while (!start->predAGList().isEmpty()) {
        TviewerDataAG* pred = start->predAGList().first();
        // The visited set ends the walk if the predecessors form a cycle.
        if (!linked(*pred) || visited.contains(pred))
            break;
        visited.insert(pred);
        start = pred;
    }
    // True only if neither the clicked operation nor its first predecessor is linked, as each step
    // back went to a linked one. The operation then stays red.
    if (!linked(*start))
        return;
    // The way forward covers the same operations again, so it needs a fresh set; with the old one
    // it would stop at once.
    visited = {start};
    start->color = style_->ChainAGColor;
    // The link is tested on the operation being left, so the last one of the chain is coloured
    // although it binds no successor itself.
    for (TviewerDataAG* ag = start; linked(*ag) && !ag->succAGList().isEmpty();) {
        ag = ag->succAGList().first();
        if (visited.contains(ag))
            break;
        visited.insert(ag);
        ag->color = style_->ChainAGColor;
    }
}

// The matches must be set first, since hiding and colouring both depend on FilterMatch.
void TviewerChart::ProcessFilter() {
    SetFilterMatch();
    RecalcLineStart(0);
    const bool marking = viewerFilter && viewerFilter->active && !viewerFilter->hideAGs;
    if (marking) {
        // The earlier mode is saved only on entering the filter mode. A second filter run would
        // otherwise store the filter mode itself and lose the one to return to.
        if (colorMode != colorModeFilter) {
            colorModeBeforeFilter = colorMode;
            colorMode = colorModeFilter;
        }
        SetAGColor();
    } else if (colorModeBeforeFilter >= 0) {
        // If another mode was chosen while the filter was marking, that choice stands and the
        // saved one is just dropped.
        if (colorMode == colorModeFilter) {
            colorMode = quint8(colorModeBeforeFilter);
            SetAGColor();
        }
        // A negative value means that no mode is saved, so later calls without a marking filter
        // leave the colours alone.
        colorModeBeforeFilter = -1;
    }
}
