/*
 * Builds the two lower charts that depend on one picked operation. The order chart gathers the
 * distinct primary orders and hands them to CreateTopLines; the resource chart copies finished
 * lines and bars out of another chart, so that chart must have its lines before CreateLines runs
 * here. In both, the operation and the colour mode are set before SetAGColor runs. The copied
 * lines are snapshots: a later change in the source chart shows up here only after another
 * CreateLines.
 */
#include "views/divided/chartDividedViews.h"

#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "foundation/text/translate.h"

// --- Orders of the picked operation ---------------------------------------------------------

TviewerChartResViewOrder::TviewerChartResViewOrder(TviewerData& data,
                                                   const TviewerChartStyle& style,
                                                   TviewerPageBitmap* useCalcChart, double setScale)
    : TviewerChartRelateOrder(data, style, useCalcChart, setScale,
                              TviewerChartKind::vckResViewOrder) {}

void TviewerChartResViewOrder::CreateLines(TviewerDataAG* setMainAG) {
    Clear();
    if (!setMainAG)
        return;
    // A primary order above two orders of the operation is shown once.
    QList<TviewerDataProzessKeinAG*> primaries;
    // If orders A and B both stand under P, P is appended for A and skipped for B. The list keeps
    // the order in which primaries are first met, and an order without primary orders adds
    // nothing.
    for (const TviewerDataAuftrag* order : setMainAG->AuftragList()) {
        for (TviewerDataAuftrag* primary : order->primaryOrders) {
            if (!primaries.contains(primary))
                primaries.append(primary);
        }
    }
    CreateTopLines(primaries, {.setMainAG = setMainAG,
                               .integrateSubOrder = chartStyle()->resourceOrderViewIntegrate});
    mainAG = setMainAG;
    colorMode = colorModeMainAG;
    SortLines();
    PrepareLines();
    SetAGColor();
}

// --- Resources of the picked operation ------------------------------------------------------

TviewerChartOrderViewRes::TviewerChartOrderViewRes(TviewerData& data,
                                                   const TviewerChartStyle& style,
                                                   TviewerPageBitmap* useCalcChart, double setScale,
                                                   const TviewerChartRessource& resourceChart)
    : TviewerChartRessource(data, style, useCalcChart, setScale, TviewerChartKind::vckOrderViewRes),
      resourceChart_(resourceChart) {}

void TviewerChartOrderViewRes::Clear() {
    TviewerChartRessource::Clear();
    mainAG = nullptr;
}

// The line count is tested first, so a text appears only when CreateLines ran for an operation and
// copied nothing. An empty resource list then tells "none assigned" from "all hidden".
QString TviewerChartOrderViewRes::NoLinesText() const {
    if (!mainAG || !lines.IsEmpty())
        return {};
    return Translate(mainAG->RessourceMaschine().isEmpty()
                         ? TranslateLater("Dem Arbeitsgang sind keine Ressourcen zugeordnet.")
                         : TranslateLater("Alle Ressourcen des Arbeitsgangs sind ausgeblendet und "
                                          "können daher hier nicht angezeigt werden."));
}

void TviewerChartOrderViewRes::CreateLines(TviewerDataAG* setMainAG) {
    // Clear resets mainAG, so the assignment has to follow it. The overload without arguments
    // passes mainAG by value, which is why the pointer survives this reset.
    Clear();
    mainAG = setMainAG;
    if (!mainAG)
        return;
    for (const TviewerDataRessource* resource : mainAG->RessourceMaschine()) {
        if (const TviewerChartLineRessource* original = resourceChart_.LineOf(*resource))
            CopyLine(*original);
    }
    colorMode = colorModeMainAG;
    SetAGColor();
    if (chartStyle()->orderResViewExpand) {
        for (int i = 0; i < lines.Count(); ++i)
            ExpandLine(i, false, TviewerExpandStatus::vesAuto);
    }
    SortLines();
}

// Positions and row numbers are taken over from the original bars, not computed again, while
// heights come from the new line itself. Bars without an operation are left out.
void TviewerChartOrderViewRes::CopyLine(const TviewerChartLineRessource& original) {
    auto line = std::make_unique<TviewerChartLineRessource>(*this, *original.origRessource);
    line->DisplayOrder = original.DisplayOrder;
    line->BackgroundColor = original.BackgroundColor;
    line->maxLines = original.maxLines;
    line->maxVirtualLines = original.maxVirtualLines;
    line->Height = line->HeightWithSub = line->GetOneLineHeight();
    for (const TviewerChartAG* bar : original.AGs) {
        if (!bar->origAG)
            continue;
        auto copy = std::make_unique<TviewerChartAGRessource>(line.get());
        copy->origAG = bar->origAG;
        copy->StartX = bar->StartX;
        copy->StopX = bar->StopX;
        copy->DisplayLineNr = bar->DisplayLineNr;
        copy->VirtualSearchLineNr = bar->VirtualSearchLineNr;
        copy->Height = line->GetCurrentAGheight();
        // Known to the operation under this chart's family, so that it learns when the
        // operation goes; the resource chart's bars stay the ones the operation finds.
        bar->origAG->views.Add(*copy);
        // The move leaves copy empty, so everything that dereferences it, including the
        // registration with the operation, has to come before.
        line->AGs.Add(std::move(copy));
    }
    lines.Add(std::move(line));
}
