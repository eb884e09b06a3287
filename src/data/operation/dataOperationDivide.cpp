// Copies of an operation, its division into parts and their union, and the alignment of
// coupled members.
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "data/resource/dataResource.h"
#include "foundation/settings/config.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace {

// The share of quantity and processing time of part `index` of `parts`. With a first-part
// percentage the other parts split the rest equally, so that the shares add up to the whole.
double PartShare(int index, int parts, double firstPartPercent) {
    if (firstPartPercent <= 0 || firstPartPercent >= 100)
        return 1.0 / parts;
    const double first = firstPartPercent / 100;
    return index == 0 ? first : (1 - first) / (parts - 1);
}

// The neighbours of the parts outside the division, each once, in the parts' order.
void CollectOuterNeighbours(const TviewerDataAG& divided, QList<TviewerDataAG*>& predecessors,
                            QList<TviewerDataAG*>& successors) {
    const auto outside = [&divided](const TviewerDataAG* neighbour) {
        return neighbour->upperAG() != &divided;
    };
    for (const TviewerDataAG* part : *divided.SubAGlist()) {
        for (TviewerDataAG* predecessor : part->predAGList())
            if (outside(predecessor) && !predecessors.contains(predecessor))
                predecessors.append(predecessor);
        for (TviewerDataAG* successor : part->succAGList())
            if (outside(successor) && !successors.contains(successor))
                successors.append(successor);
    }
}

// Bars of a chart that is updated, by chart; nullptr for a chart that is not. The line that
// shows one of them on a resource recalculates that row's lanes itself when it divides or
// unites the bars.
struct TChartedBars {
    TviewerChartLinkList ressChart;
    TviewerChartLinkList allocChart;
};

// Both lane sets of the resource (the allocation lanes only for an operation in the
// allocation list), except those a charted bar's line recalculates.
void RecalcLanes(TviewerDataRessource& resource, bool inAllocation, TChartedBars charted = {}) {
    const auto drawnOnResource = [&resource](const TviewerChartLinkList& bars) {
        return bars.GetItemByRessource(&resource) != nullptr;
    };
    if (!drawnOnResource(charted.ressChart))
        resource.CalcParallels({.sortAGList = true});
    if (inAllocation && !drawnOnResource(charted.allocChart))
        resource.CalcAllocParallels();
}

// Every bar that draws the operation in the resource, allocation and order charts, as the
// lists stand now (a line that frees a bar takes it out of them).
QList<TviewerChartAGLink*> AllBars(const TviewerDataAG& operation) {
    return operation.AGinRessChart() + operation.AGinAllocChart() + operation.AGinOrderChart();
}

// The bars of a united operation's parts, in part order, by chart.
struct TPartBars {
    TviewerChartLinkList ressChart;
    TviewerChartLinkList allocChart;
    TviewerChartLinkList orderChart;
};

// The given charts, and the order lines of the operation's orders, unite the parts' bars
// they show.
void UniteBars(const TviewerDataAG& operation, const TPartBars& bars, TviewerChartLink* ressChart,
               TviewerChartLink* allocChart) {
    TviewerChartDivision& charts = ChartDivision();
    if (ressChart && !bars.ressChart.isEmpty())
        charts.UniteAG(*ressChart, bars.ressChart);
    if (allocChart && !bars.allocChart.isEmpty())
        charts.UniteAG(*allocChart, bars.allocChart);
    for (const TviewerDataAuftrag* order : operation.AuftragList()) {
        TviewerChartProcLineLink* line = order->ProcLineInOrderChart();
        if (!line)
            continue;
        QList<TviewerChartAGLink*> onLine;
        for (TviewerChartAGLink* bar : bars.orderChart)
            if (bar->OrderLine() == line)
                onLine.append(bar);
        if (!onLine.isEmpty())
            charts.UniteOrderLineAG(*line, onLine);
    }
}

// In the list, `replaced` gives way to `replacements` at its place; false, and nothing
// changed, when it is absent.
bool ReplaceInPlace(QList<TviewerDataAG*>& list, const TviewerDataAG* replaced,
                    const QList<TviewerDataAG*>& replacements) {
    const qsizetype index = list.indexOf(replaced);
    if (index < 0)
        return false;
    list.removeAt(index);
    for (qsizetype offset = 0; offset < replacements.size(); ++offset)
        list.insert(index + offset, replacements[offset]);
    return true;
}

// subID is each part's index in the parts list.
void RenumberParts(const TviewerDataAG& divided) {
    for (int index = 0; index < divided.SubAGlist()->Count(); ++index)
        divided.SubAGlist()->Item(index)->SetSubID(index);
}

// The part's processing time follows its quantity, and it is laid again from its start.
void LayForQuantity(TviewerDataAG& part, double timePerPiece, const TviewerLayoutOptions& layout) {
    part.t_e = part.menge * timePerPiece;
    part.PreparePositionList(0, layout);
}

// The pieces the part can make from `from` to `till`: the working time on its main resource
// (the plain distance without one) over the time per piece.
double Capacity(const TviewerDataAG& part, TDateTime from, TDateTime till, double timePerPiece) {
    const TDateTime working =
        part.RessourceMaschine().isEmpty()
            ? till - from
            : part.RessourceMaschine().first()->CalcAnalysisTotalTime(from, till);
    return working / timePerPiece;
}

// Fills the parts' quantities window by window: in each window up to the next part's
// production start, the parts already producing make their capacity. Returns how many parts
// are needed for the open quantity.
int PlanPartsByCapacity(const QList<TviewerDataAG*>& parts, double openQuantity,
                        double timePerPiece) {
    TDateTime from = parts.first()->ProcessingStart();
    double rest = openQuantity;
    int producing = 0;
    while (rest > 0 && producing < parts.size() - 1) {
        ++producing;
        const TDateTime till = parts[producing]->ProcessingStart();
        QList<double> capacities;
        for (int index = 0; index < producing && rest > 0; ++index) {
            capacities.append(Capacity(*parts[index], from, till, timePerPiece));
            rest -= capacities.last();
        }
        if (rest > 0)
            for (int index = 0; index < capacities.size(); ++index)
                parts[index]->menge += capacities[index];
        from = till;
    }
    return producing + (rest > 0 ? 1 : 0);
}

// Hands out the pieces not yet given to the producing parts one at a time, in passes, to the
// parts that end well before the others, until less than one is left; the fraction goes to
// the part that ended earliest. A pass that hands out nothing ends the passes, so that the
// rest cannot be held up.
void HandOutRemainingPieces(const QList<TviewerDataAG*>& producing, double openQuantity,
                            double timePerPiece, const TviewerLayoutOptions& layout) {
    double rest = openQuantity;
    for (TviewerDataAG* part : producing) {
        part->menge = std::floor(part->menge);
        rest -= part->menge;
    }
    TviewerDataAG* earliest = producing.first();
    bool balanced = true;
    TDateTime latestBefore = -std::numeric_limits<double>::infinity();
    while (rest > 1) {
        bool handedOut = false;
        TDateTime latest = latestBefore;
        TDateTime earliestEnd = std::numeric_limits<double>::infinity();
        for (TviewerDataAG* part : producing) {
            latest = std::max(latest, part->resultEndTime);
            if (rest >= 1 && (balanced || part->resultEndTime < latest - timePerPiece)) {
                part->menge += 1;
                rest -= 1;
                LayForQuantity(*part, timePerPiece, layout);
                handedOut = true;
            }
            latest = std::max(latest, part->resultEndTime);
            if (part->resultEndTime < earliestEnd) {
                earliestEnd = part->resultEndTime;
                earliest = part;
            }
        }
        balanced = latest - earliestEnd < timePerPiece;
        latestBefore = latest;
        if (!handedOut)
            break;
    }
    if (rest > 0) {
        earliest->menge += rest;
        LayForQuantity(*earliest, timePerPiece, layout);
    }
}

void CopyRequirementLinks(const TviewerDataAG& from, TviewerDataAG& to) {
    for (const TviewerDataBedarf* requirement : from.BedarfList) {
        for (qsizetype index = 0; index < requirement->BedarfsdeckerList().size(); ++index)
            to.SetSubProcess(requirement->BedarfsdeckerList()[index], requirement->Artikel,
                             requirement->menge, requirement->BedarfsdeckerMenge().value(index),
                             nullptr, requirement->originalID, requirement->originalBedarfDatum,
                             requirement->offeneMenge, requirement->istLieferantenbeistellung,
                             requirement->RequirementSeldom().Variantencode,
                             requirement->RequirementSeldom().Lagerort);
    }
}

} // namespace

std::unique_ptr<TviewerDataAG> TviewerDataAG::CopyAG(TviewerDataGenericList* aSetOwner,
                                                     bool aCopySubProc) const {
    auto copy = std::make_unique<TviewerDataAG>(aSetOwner ? aSetOwner : SubAGlist());
    TviewerDataAG& c = *copy;
    c.originalID = originalID;
    c.t_r = t_r;
    c.t_e = t_e;
    c.Einzelzeit = Einzelzeit;
    c.t_r_original = t_r_original;
    c.menge = menge;
    c.RessourceMaschine_ = RessourceMaschine_;
    c.RessourcePreSim = RessourcePreSim;
    c.prioKennzahl = prioKennzahl;
    c.Resttage = Resttage;
    c.SetTimingExtra(&TviewerDataAGTimingExtras::Wartezeit, TimingExtras().Wartezeit);
    c.SetTimingExtra(&TviewerDataAGTimingExtras::Ueberlappung, TimingExtras().Ueberlappung);
    c.Fixiert = Fixiert;
    c.SetTimingExtra(&TviewerDataAGTimingExtras::Angestempelt, TimingExtras().Angestempelt);
    c.name = name;
    c.kurzname = kurzname;
    c.AuftragID = AuftragID;
    c.SetAuftrag(Auftrag());
    // The copy names the package without being one of its members.
    c.memberships_.Set(&TviewerDataAGMemberships::paket, Paket());
    c.Positions = Positions;
    c.TransportLiegezeit = TransportLiegezeit;
    c.ZeitmodusWartezeit = ZeitmodusWartezeit;
    c.ZeitmodusLiegezeit = ZeitmodusLiegezeit;
    c.ZeitmodusTransportzeit = ZeitmodusTransportzeit;
    c.istHaltepunkt = istHaltepunkt;
    c.isInMBL = isInMBL;
    c.SetTimingExtra(&TviewerDataAGTimingExtras::fruehesterStart, TimingExtras().fruehesterStart);
    c.SetTimingExtra(&TviewerDataAGTimingExtras::VolumeNeed, TimingExtras().VolumeNeed);
    c.StartIst = StartIst;
    c.StopSoll = StopSoll;
    c.resultEndTime = resultEndTime;
    c.startWait = startWait;
    c.startWaitPlanned = startWaitPlanned;
    c.color = color;
    c.offeneMenge = offeneMenge;
    c.SetSubID(subID());
    c.userRights = userRights;
    c.isFinished = isFinished;
    if (seldom_.IsMade()) {
        TviewerDataAGSeldom& copied = c.EditSeldom();
        copied.originalNrPlanMGR = Seldom().originalNrPlanMGR;
        copied.Kupplungsnr = Seldom().Kupplungsnr;
        copied.KupplungZyklusanzahl = Seldom().KupplungZyklusanzahl;
        copied.mainAGID = Seldom().mainAGID;
        copied.originalMaschineID = Seldom().originalMaschineID;
    }
    if (!additionalProperty().isEmpty())
        c.EditAdditionalProperty() = additionalProperty();
    for (const TviewerDataSetupSubAG* setup : SetupData().setupSubAGlist) {
        auto setupCopy = std::make_unique<TviewerDataSetupSubAG>();
        setupCopy->originalID = setup->originalID;
        setupCopy->Dauer = setup->Dauer;
        setupCopy->Start = setup->Start;
        setupCopy->Typ = setup->Typ;
        setupCopy->owner = &c;
        c.EditSetupData().setupSubAGlist.Add(std::move(setupCopy));
    }
    if (aCopySubProc)
        CopyRequirementLinks(*this, c);
    return copy;
}

void TviewerDataAG::HandResourcePlacesTo(const QList<TviewerDataAG*>& replacements) {
    for (TviewerDataRessource* resource : RessourceMaschine_) {
        resource->AGs_.removeOne(this);
        resource->AGs_.append(replacements);
        if (isInMBL) {
            resource->AllocatedAGs_.removeOne(this);
            resource->AllocatedAGs_.append(replacements);
        }
    }
}

void TviewerDataAG::HandOrderPlacesTo(const QList<TviewerDataAG*>& replacements) {
    for (TviewerDataAuftrag* order : AuftragList_) {
        if (!ReplaceInPlace(order->AGs_, this, replacements))
            continue;
        for (TviewerDataAG* replacement : replacements)
            if (!replacement->AuftragList_.contains(order))
                replacement->AuftragList_.append(order);
    }
}

TviewerDataAG* TviewerDataAG::Divide(int parts, bool updateChart, double firstPartPercent,
                                     const TConfigValues& settings) {
    if (parts < 2)
        return nullptr;
    agfChangeMBL = true;
    agfIsDivided = true;
    SetSeldom(&TviewerDataAGSeldom::agfOldPartCount, 0);
    // Divisions stay one level deep: the parts of a part belong to the divided operation above.
    TviewerDataAG& divided = upperAG() ? *upperAG() : *this;
    TviewerDataGenericKurznameListOf<TviewerDataAG>& partsList = divided.Parts();
    QList<TviewerDataAG*> newParts;
    TDateTime partStart = StartIst;
    const TviewerLayoutOptions layout = TviewerLayoutOptions::FromSettings(settings);
    for (int index = 0; index < parts; ++index) {
        std::unique_ptr<TviewerDataAG> part = CopyAG(&partsList, true);
        const double share = PartShare(index, parts, firstPartPercent);
        part->offeneMenge = offeneMenge * share;
        part->menge = part->offeneMenge;
        part->t_e = t_e * share;
        part->StartIst = partStart;
        part->PreparePositionList(0, layout);
        partStart = part->resultEndTime;
        for (TviewerDataAG* predecessor : predAGList_)
            predecessor->AddSuccessor(part.get());
        for (TviewerDataAG* successor : succAGList_)
            part->AddSuccessor(successor);
        part->agfChangeMBL = true;
        part->SetUpperAG(&divided);
        newParts.append(partsList.AppendUnsorted(std::move(part)));
    }
    HandResourcePlacesTo(newParts);
    HandOrderPlacesTo(newParts);
    const TChartedBars charted =
        updateChart ? TChartedBars{AGinRessChart(), AGinAllocChart()} : TChartedBars{};
    for (TviewerDataRessource* resource : RessourceMaschine_)
        RecalcLanes(*resource, isInMBL, charted);
    // A divided operation keeps no one-sided links: a neighbour freed meanwhile would leave
    // them dangling.
    UnlinkNeighbours();
    // A part that was divided leaves the list above it, and is freed on return.
    std::unique_ptr<TviewerDataAG> dividedPart;
    if (&divided != this)
        dividedPart = partsList.Extract(this);
    RenumberParts(divided);
    if (updateChart) {
        for (TviewerChartAGLink* bar : AllBars(*this))
            ChartDivision().DivideAG(*bar, newParts);
        // The queues show the parts' waiting times from now on.
        if (TviewerData* data = OwnerData())
            data->CreateQueuedAGs(settings);
    }
    return newParts.first();
}

void TviewerDataAG::GiveWayToParts() {
    if (!SubAGlist() || SubAGlist()->IsEmpty())
        return;
    const QList<TviewerDataAG*> parts(SubAGlist()->begin(), SubAGlist()->end());
    for (TviewerDataAG* part : parts) {
        for (TviewerDataAG* predecessor : predAGList_)
            predecessor->AddSuccessor(part);
        for (TviewerDataAG* successor : succAGList_)
            part->AddSuccessor(successor);
    }
    // The parts joined their own resources when they were given them.
    HandResourcePlacesTo({});
    HandOrderPlacesTo(parts);
    UnlinkNeighbours();
}

void TviewerDataAG::Unite(bool updateChart, TviewerChartLink* ressChart,
                          TviewerChartLink* allocChart, const TConfigValues& settings) {
    if (!SubAGlist() || SubAGlist()->IsEmpty())
        return;
    agfChangeMBL = true;
    SetSeldom(&TviewerDataAGSeldom::agfOldPartCount, SubAGlist()->Count());
    agfIsDivided = false;
    // The parts leave their resources; their bars are kept for the charts, in part order.
    std::set<TviewerDataRessource*> resources(RessourceMaschine_.begin(), RessourceMaschine_.end());
    TPartBars bars;
    for (TviewerDataAG* part : *SubAGlist()) {
        for (TviewerDataRessource* resource : part->RessourceMaschine()) {
            resource->AGs_.removeOne(part);
            resource->AllocatedAGs_.removeOne(part);
            resources.insert(resource);
        }
        bars.ressChart.append(part->AGinRessChart());
        bars.allocChart.append(part->AGinAllocChart());
        bars.orderChart.append(part->AGinOrderChart());
    }
    TviewerDataAG* firstPart = SubAGlist()->Item(0);
    StartIst = firstPart->StartIst;
    PreparePositionList(0, TviewerLayoutOptions::FromSettings(settings));
    // The operation takes the first part's place in its orders, so that the order stays in
    // sequence for its remaining days.
    for (TviewerDataAuftrag* order : AuftragList_) {
        ReplaceInPlace(order->AGs_, firstPart, {this});
        if (!order->AGs_.contains(this))
            order->AGs_.append(this);
    }
    for (TviewerDataRessource* resource : RessourceMaschine_) {
        resource->AGs_.append(this);
        if (isInMBL)
            resource->AllocatedAGs_.append(this);
    }
    // The parts' neighbours are the operation's again, as they stand now.
    QList<TviewerDataAG*> predecessors;
    QList<TviewerDataAG*> successors;
    CollectOuterNeighbours(*this, predecessors, successors);
    for (TviewerDataAG* part : *SubAGlist())
        part->UnlinkNeighbours();
    for (TviewerDataAG* predecessor : predecessors)
        predecessor->AddSuccessor(this);
    for (TviewerDataAG* successor : successors)
        AddSuccessor(successor);
    const TChartedBars charted{
        updateChart && ressChart ? bars.ressChart : TviewerChartLinkList{},
        updateChart && allocChart ? bars.allocChart : TviewerChartLinkList{}};
    for (TviewerDataRessource* resource : resources)
        RecalcLanes(*resource, isInMBL, charted);
    for (TviewerDataAuftrag* order : AuftragList_)
        order->CalcResttage();
    if (updateChart)
        UniteBars(*this, bars, ressChart, allocChart);
    // Freeing the parts takes them out of the orders and requirements.
    SubAGlist()->Clear();
}

void TviewerDataAG::SetStartStopKuppelList() {
    if (!KuppelAGlist())
        return;
    for (TviewerDataAG* member : *KuppelAGlist()) {
        member->StartIst = StartIst;
        member->resultEndTime = resultEndTime;
        member->resultEndTimeTL = resultEndTimeTL;
        member->resultEndTimeTD = resultEndTimeTD;
        member->Fixiert = Fixiert;
    }
}

void TviewerDataAG::SetSameEndAllSubs(const TConfigValues& settings) {
    if (!upperAG())
        return;
    TviewerMoveArgs args{.settings = settings};
    args.moveBegin = TviewerMoveBegin::vmbAlwaysMoveEnd;
    args.doRecalcParallels = true;
    for (TviewerDataAG* part : *upperAG()->SubAGlist()) {
        if (part == this || (part->SubAGlist() && !part->SubAGlist()->IsEmpty()))
            continue;
        args.diffTime = resultEndTime - part->resultEndTime;
        part->Move(args);
    }
}

void TviewerDataAG::SetSameEndAndDistributeAmount(const TConfigValues& settings) {
    if (!SubAGlist() || SubAGlist()->Count() < 2 || Einzelzeit <= 0)
        return;
    QList<TviewerDataAG*> parts;
    for (TviewerDataAG* part : *SubAGlist()) {
        part->menge = 0;
        parts.append(part);
    }
    std::stable_sort(parts.begin(), parts.end(),
                     [](const TviewerDataAG* a, const TviewerDataAG* b) {
                         return a->ProcessingStart() < b->ProcessingStart();
                     });
    const int producing = PlanPartsByCapacity(parts, offeneMenge, Einzelzeit);
    const TviewerLayoutOptions layout = TviewerLayoutOptions::FromSettings(settings);
    if (producing < 2) {
        parts.first()->menge = offeneMenge;
        LayForQuantity(*parts.first(), Einzelzeit, layout);
    } else {
        HandOutRemainingPieces(parts.first(producing), offeneMenge, Einzelzeit, layout);
    }
    // Every resource of a part, once, for the lanes after the change.
    std::set<TviewerDataRessource*> resources;
    for (const TviewerDataAG* part : parts)
        resources.insert(part->RessourceMaschine().begin(), part->RessourceMaschine().end());
    // Freeing a part takes it out of its resources, orders and neighbours.
    for (qsizetype index = parts.size() - 1; index >= std::max(producing, 1); --index) {
        for (TviewerChartAGLink* bar : AllBars(*parts[index]))
            ChartDivision().RemoveFromLine(*bar);
        SubAGlist()->Delete(SubAGlist()->IndexOf(parts[index]));
    }
    RenumberParts(*this);
    for (TviewerDataAG* part : *SubAGlist())
        part->offeneMenge = part->menge;
    for (TviewerDataRessource* resource : resources)
        RecalcLanes(*resource, true);
}

void TviewerDataAG::DrawOnPredSucc(bool aDrawRes, const TConfigValues& settings) {
    TviewerMoveArgs args{.settings = settings};
    args.updateResChart = aDrawRes;
    args.moveBegin = TviewerMoveBegin::vmbAlwaysMoveStart;
    args.doRecalcParallels = true;
    args.alwaysMovePredSucc = TviewerMovePredSucc::vmpsAlwaysMoveSucc;
    args.closeGaps = settings.simGroupCloseGaps;
    Move(args);
    args.moveBegin = TviewerMoveBegin::vmbAlwaysMoveEnd;
    args.alwaysMovePredSucc = TviewerMovePredSucc::vmpsAlwaysMovePred;
    Move(args);
}

void TviewerDataAG::CreateBDEsubAG(TDateTime aDoneProcTime, TDateTime aDoneSetupTime,
                                   TviewerDataRessource* aDoneRes, const TConfigValues& settings) {
    std::unique_ptr<TviewerDataAG> booking = CopyAG(Owner, true);
    booking->EditSeldom().BDEownerAG = this;
    booking->t_r = booking->t_r_original = aDoneSetupTime;
    booking->t_e = aDoneProcTime;
    booking->isFinished = false;
    if (menge - offeneMenge > 0)
        booking->Einzelzeit = aDoneProcTime / (menge - offeneMenge);
    booking->TransportLiegezeit = 0;
    if (aDoneRes) {
        if (booking->RessourceMaschine_.isEmpty())
            booking->AddResource(*aDoneRes);
        else if (booking->MainResource() == aDoneRes)
            aDoneRes->AGs_.append(booking.get());
        else
            booking->ChangeResource(booking->MainResource(), aDoneRes,
                                    {.settings = settings, .doDrawLine = true});
    }
    // Laid backward: the layout keeps the end the caller sets and returns the start.
    booking->resultEndTime =
        TimingExtras().Angestempelt > 0 ? TimingExtras().Angestempelt : StartIst;
    booking->StopSoll = booking->resultEndTime;
    booking->StartIst = booking->PreparePositionList(booking->resultEndTime,
                                                     TviewerLayoutOptions::FromSettings(settings));
    booking->userRights = TviewerUserRights::vurRead;
    EditSeldom().BDEsubList.Add(std::move(booking));
}

void TviewerDataAG::MergeSetupAGInto(TviewerDataAG& aTarget, const TConfigValues& settings) {
    HandPredecessorsTo(aTarget);
    const auto successors = succAGList_;
    for (TviewerDataAG* successor : successors)
        RemoveSuccessor(successor);
    for (TviewerDataAuftrag* order : AuftragList_)
        if (order->firstAGs_.removeOne(this) && aTarget.AuftragList_.contains(order) &&
            !order->firstAGs_.contains(&aTarget))
            order->firstAGs_.append(&aTarget);

    auto folded = std::make_unique<TviewerDataSetupSubAG>();
    folded->originalID = originalID;
    folded->owner = &aTarget;
    folded->Dauer = t_r + t_e;
    folded->Start = StartIst;
    folded->Typ = TviewerSetupAGtype::vsaSetup;
    folded->origAG = this;
    for (TviewerDataRessource* resource : RessourceMaschine_) {
        if (!aTarget.RessourceMaschine_.contains(resource))
            aTarget.AddResource(*resource);
        resource->AGs_.removeOne(this);
        if (resource->isPerson)
            folded->SetupPersonResourceList.append(resource);
    }
    for (TviewerDataAuftrag* order : AuftragList_)
        order->AGs_.removeOne(this);

    if (aTarget.SetupData().setupSubAGlist.IsEmpty()) {
        aTarget.t_r_original = t_r;
        aTarget.t_r = 0;
        aTarget.StartIst = StartIst;
    }
    aTarget.t_r += folded->Dauer;
    aTarget.EditSetupData().setupSubAGlist.Add(std::move(folded));
    aTarget.PreparePositionList(0, TviewerLayoutOptions::FromSettings(settings));
}

void TviewerDataAG::SplitOffSetupSubAGs(const TConfigValues& settings) {
    if (SetupData().setupSubAGlist.IsEmpty())
        return;
    // A folded setup operation that was deleted meanwhile has no operation to give back.
    QList<TviewerDataAG*> chain;
    for (const TviewerDataSetupSubAG* folded : SetupData().setupSubAGlist)
        if (folded->origAG)
            chain.append(folded->origAG);
    for (qsizetype index = 0; index < chain.size(); ++index) {
        TviewerDataAG& setup = *chain[index];
        if (index > 0) {
            chain[index - 1]->AddSuccessor(&setup);
        } else {
            HandPredecessorsTo(setup);
            if (setup.predAGList().isEmpty())
                for (TviewerDataAuftrag* order : setup.AuftragList())
                    if (!order->firstAGs_.contains(&setup))
                        order->firstAGs_.append(&setup);
        }
        if (index == chain.size() - 1)
            setup.AddSuccessor(this);
        if (!setup.RessourceMaschine().isEmpty() && !RessourceMaschine_.isEmpty() &&
            setup.RessourceMaschine().first() != RessourceMaschine_.first() &&
            !setup.RessourceMaschine().first()->isPerson)
            setup.RessourceMaschine_.replace(0, RessourceMaschine_.first());
        // Before this operation in its orders, so that the orders stay in sequence.
        for (TviewerDataAuftrag* order : setup.AuftragList()) {
            const qsizetype at = order->AGs_.indexOf(this);
            order->AGs_.insert(at < 0 ? order->AGs_.size() : at, &setup);
        }
        for (TviewerDataRessource* resource : setup.RessourceMaschine())
            resource->AGs_.append(&setup);
        if (chain.size() == 1)
            setup.t_r = t_r;
    }
    EditSetupData().setupSubAGlist.Clear();
    t_r = 0;
    TDateTime start = StartIst;
    chain.append(this);
    const TviewerLayoutOptions layout = TviewerLayoutOptions::FromSettings(settings);
    for (TviewerDataAG* operation : chain) {
        operation->StartIst = start;
        operation->PreparePositionList(0, layout);
        start = operation->resultEndTime;
    }
}
