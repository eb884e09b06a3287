// The operation network of a production order: linking the operations after an import,
// refusing cycles, numbering them along the network, and taking an operation out of the order.
#include "data/base/dataSort.h"
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataMaster.h"
#include "data/order/dataOrder.h"
#include "foundation/clock.h"
#include "foundation/exceptions.h"
#include "foundation/helpFunctions.h"
#include "foundation/settings/config.h"
#include "foundation/text/translate.h"

#include <QVarLengthArray>
#include <algorithm>
#include <functional>

namespace {

bool BelongsTo(const TviewerDataAG* operation, const TviewerDataAuftrag* order) {
    return operation->AuftragList().contains(order);
}

// The message of a cycle in the order's operation links; the line breaks are LF CR as the
// import's message boxes expect them.
QString CycleMessage(const TviewerDataAuftrag& order, const TviewerDataAG& failAG) {
    const QString lineBreak = QStringLiteral("\n\r");
    return Translate(QStringLiteral("Unerlaubte Kreisbildung von Arbeitsgängen.")) + lineBreak +
           lineBreak + Translate(QStringLiteral("Betroffener Auftrag:")) + QLatin1Char(' ') +
           order.Nummer + QStringLiteral(" (") + Translate(QStringLiteral("Original-ID")) +
           QLatin1Char(' ') + order.originalID + QLatin1Char(')') + lineBreak +
           Translate(QStringLiteral("Kreis gefunden im AG:")) + QLatin1Char(' ') +
           failAG.Positionsnr;
}

// Depth-first search from `start` over the successor links with the operations' cycle marks:
// visited = on the current path or done, finished = done. Returns the operation where the
// search re-entered its own path (marked finished), nullptr when there is none. Keeps its own
// stack, so that long chains need no call stack.
TviewerDataAG* FindCycleFrom(TviewerDataAG* start) {
    if (start->cycleFinished)
        return nullptr;
    struct Frame {
        TviewerDataAG* operation;
        qsizetype next;
    };
    QList<Frame> path{{start, 0}};
    start->cycleVisited = true;
    while (!path.isEmpty()) {
        Frame& top = path.last();
        if (top.next == top.operation->succAGList().size()) {
            top.operation->cycleFinished = true;
            path.removeLast();
            continue;
        }
        TviewerDataAG* successor = top.operation->succAGList()[top.next++];
        if (successor->cycleFinished)
            continue;
        if (successor->cycleVisited) {
            successor->cycleFinished = true;
            return successor;
        }
        successor->cycleVisited = true;
        path.append({successor, 0});
    }
    return nullptr;
}

// Per operation, how many of its reached predecessors the numbering still waits for; -1 until
// the walk reaches it. The order's own operations sit in one array sorted by address (one sort,
// then binary searches, and no heap at all for the usual short orders); an operation outside
// the order that a successor link reaches gets a slot in a short list of its own.
class TWaitingCounts {
public:
    explicit TWaitingCounts(const QList<TviewerDataAG*>& operations) {
        for (TviewerDataAG* operation : operations)
            own_.append({operation, -1});
        std::sort(own_.begin(), own_.end(), [](const TSlot& a, const TSlot& b) {
            return std::less<const TviewerDataAG*>()(a.operation, b.operation);
        });
    }

    int& operator[](const TviewerDataAG* operation) {
        const auto found = std::lower_bound(
            own_.begin(), own_.end(), operation, [](const TSlot& slot, const TviewerDataAG* key) {
                return std::less<const TviewerDataAG*>()(slot.operation, key);
            });
        if (found != own_.end() && found->operation == operation)
            return found->waiting;
        for (TSlot& other : others_)
            if (other.operation == operation)
                return other.waiting;
        others_.append({operation, -1});
        return others_.last().waiting;
    }

private:
    struct TSlot {
        const TviewerDataAG* operation;
        int waiting;
    };
    QVarLengthArray<TSlot, 32> own_;
    QVarLengthArray<TSlot, 4> others_;
};

} // namespace

void TviewerDataAuftrag::SetFirstLastAGs() {
    firstAGs_.clear();
    lastAGs_.clear();
    for (TviewerDataAG* operation : AGs_) {
        if (operation->predAGList().isEmpty())
            firstAGs_.append(operation);
        if (operation->succAGList().isEmpty())
            lastAGs_.append(operation);
    }
}

void TviewerDataAuftrag::SetSimplePredSucc() {
    for (qsizetype i = 1; i < AGs_.size(); ++i) {
        if (AGs_[i]->predAGList().isEmpty() && AGs_[i - 1]->succAGList().isEmpty())
            AGs_[i - 1]->AddSuccessor(AGs_[i]);
    }
    if (complexAGsquence) {
        SetFirstLastAGs();
        return;
    }
    firstAGs_.clear();
    lastAGs_.clear();
    if (!AGs_.isEmpty()) {
        firstAGs_.append(AGs_.first());
        lastAGs_.append(AGs_.last());
    }
}

void TviewerDataAuftrag::ConnectAGsByPredecessorIDs() {
    for (TviewerDataAG* operation : AGs_) {
        for (const QString& position :
             SplitToArray(operation->LinkKeys().nextPos, QStringLiteral("|"))) {
            if (position.isEmpty())
                continue;
            TviewerDataAG* successor = FindAGByPosition(position);
            if (!operation->AddSuccessor(successor))
                continue; // no such position, the operation itself, or linked already
            if (successor->predAGList().size() > 1 || operation->succAGList().size() > 1)
                complexAGsquence = true;
        }
    }
    SetFirstLastAGs();
    TviewerDataAG* failAG = nullptr;
    if (findAGcycle(failAG))
        throw EViewerError(CycleMessage(*this, *failAG));
    CalcAGseqNo();
    if (TviewerData* data = OwnerData())
        data->sortOrderOpBySequence = true;
}

TviewerDataAG* TviewerDataAuftrag::FindAGByPosition(const QString& aPosition) const {
    const auto found = std::lower_bound(AGs_.cbegin(), AGs_.cend(), aPosition,
                                        [](const TviewerDataAG* operation, const QString& key) {
                                            return QString::compare(operation->Positionsnr, key,
                                                                    Qt::CaseSensitive) < 0;
                                        });
    return found != AGs_.cend() && (*found)->Positionsnr == aPosition ? *found : nullptr;
}

bool TviewerDataAuftrag::findAGcycle(TviewerDataAG*& aFailAG) {
    for (TviewerDataAG* operation : AGs_) {
        operation->cycleVisited = false;
        operation->cycleFinished = false;
    }
    aFailAG = nullptr;
    for (TviewerDataAG* operation : AGs_) {
        aFailAG = FindCycleFrom(operation);
        if (aFailAG)
            return true;
    }
    return false;
}

// Longest paths by a topological pass (Kahn) over the operations the first operations reach:
// each operation is numbered once all its reached predecessors are, so that the work stays
// linear where a walk that renumbers on every longer path would repeat whole sub-networks.
void TviewerDataAuftrag::CalcAGseqNo() {
    for (TviewerDataAG* operation : AGs_)
        operation->AuftragReihenfolgezahl = 0;

    // The reached operations, each with the number of its reached predecessors.
    TWaitingCounts waitingFor(AGs_);
    QVarLengthArray<TviewerDataAG*, 32> pending(firstAGs_.cbegin(), firstAGs_.cend());
    for (TviewerDataAG* first : firstAGs_)
        waitingFor[first] = 0;
    while (!pending.isEmpty()) {
        TviewerDataAG* operation = pending.back();
        pending.removeLast();
        for (TviewerDataAG* successor : operation->succAGList()) {
            int& waiting = waitingFor[successor];
            if (waiting < 0) {
                waiting = 0;
                pending.append(successor);
            }
            ++waiting;
        }
    }

    QVarLengthArray<TviewerDataAG*, 32> ready;
    for (TviewerDataAG* first : firstAGs_) {
        first->AuftragReihenfolgezahl = std::max(first->AuftragReihenfolgezahl, 1);
        if (waitingFor[first] == 0)
            ready.append(first);
    }
    while (!ready.isEmpty()) {
        TviewerDataAG* operation = ready.back();
        ready.removeLast();
        for (TviewerDataAG* successor : operation->succAGList()) {
            successor->AuftragReihenfolgezahl =
                std::max(successor->AuftragReihenfolgezahl, operation->AuftragReihenfolgezahl + 1);
            if (--waitingFor[successor] == 0)
                ready.append(successor);
        }
    }
}

void TviewerDataAuftrag::MergeSetupAGs(const TConfigValues& settings) {
    CalcAGseqNo();
    SortAGs(CompareAGByAuftragReihenfolgezahl);
    // Each setup operation goes to the nearest operation after it that stays. A run of setup
    // operations is folded in sequence order, so that giving them back restores their order
    // and the receiver starts where the first of them started.
    QList<std::pair<TviewerDataAG*, TviewerDataAG*>> foldsFromTheEnd;
    TviewerDataAG* following = nullptr;
    for (auto it = AGs_.crbegin(); it != AGs_.crend(); ++it) {
        if ((*it)->isSetup && following)
            foldsFromTheEnd.emplaceBack(*it, following);
        else
            following = *it;
    }
    for (auto it = foldsFromTheEnd.crbegin(); it != foldsFromTheEnd.crend(); ++it)
        it->first->MergeSetupAGInto(*it->second, settings);
    CalcAGseqNo();
}

void TviewerDataAuftrag::SeparateSetupAGs(const TConfigValues& settings) {
    const QList<TviewerDataAG*> receivers = AGs_;
    for (auto it = receivers.crbegin(); it != receivers.crend(); ++it)
        (*it)->SplitOffSetupSubAGs(settings);
    CalcAGseqNo();
    SortAGs(CompareAGByAuftragReihenfolgezahl);
}

void TviewerDataAuftrag::SetComplexOrder() {
    const qsizetype last = AGs_.size() - 1;
    complexAGsquence = false;
    for (qsizetype i = 0; i <= last && !complexAGsquence; ++i) {
        const qsizetype predecessors = AGs_[i]->predAGList().size();
        const qsizetype successors = AGs_[i]->succAGList().size();
        complexAGsquence = (i > 0 ? predecessors != 1 : predecessors > 0) ||
                           (i < last ? successors != 1 : successors > 0);
    }
}

void TviewerDataAuftrag::PrepareAfterImport(const TConfigValues& settings) {
    SortAGs(CompareAGByPositionsnr);
    if (settings.NavisionUseNextOp)
        ConnectAGsByPredecessorIDs();
    else
        SetSimplePredSucc();
    SortAGs(fixiert ? CompareAGByAuftragReihenfolgezahl : CompareAGRunningThenStart);

    CalcActStartStop();
    StartIstNachEinlesen = StartIst;
    if (StartSoll() == 0)
        SetStartSoll(AGs_.isEmpty() ? Now() : AGs_.first()->StartIst);
    CalcResttage();
    if (Artikel)
        Artikel->Auftraege.append(this);
    if (settings.navisionDeleteOrderLastAGdone)
        MarkDeleteWhenLastAGsDone();
    for (TviewerDataAG* operation : AGs_)
        if (operation->wantRemoveConnections)
            operation->ConnectPredSuccAG(true);
}

void TviewerDataAuftrag::SortAGs(
    const std::function<int(const TviewerDataAG*, const TviewerDataAG*)>& compare) {
    SortByCompare(AGs_, compare);
    if (milestoneAGs)
        SortByCompare(*milestoneAGs, compare);
}

TviewerDataAG* TviewerDataAuftrag::GetAGbyVerbindungscode(const QString& aCode) const {
    if (AGs_.isEmpty())
        return nullptr;
    if (!aCode.isEmpty()) {
        for (TviewerDataAG* operation : AGs_)
            if (operation->ProcessSeldom().Verbindungscode == aCode)
                return operation;
    }
    return AGs_.first();
}

void TviewerDataAuftrag::RemoveAG(TviewerDataAG* aAG) {
    // The links go on both sides, so that no operation of this order keeps pointing at an
    // operation that may be freed with another order later.
    const auto predecessors = aAG->predAGList();
    for (TviewerDataAG* predecessor : predecessors)
        if (BelongsTo(predecessor, this))
            predecessor->RemoveSuccessor(aAG);
    const auto successors = aAG->succAGList();
    for (TviewerDataAG* successor : successors)
        if (BelongsTo(successor, this))
            aAG->RemoveSuccessor(successor);
    if (aAG->KuppelAGlist()) {
        // The coupled member that stands for this order is owned by the list and goes with it.
        while (TviewerDataAG* member = aAG->KuppelAGlist()->GetAGbyOrder(this))
            aAG->KuppelAGlist()->Extract(member).reset();
    }

    for (TviewerDataProzess* supplier : aAG->SubProcesses())
        RemoveSubProcess(supplier, true);

    aAG->LeaveOrder(*this);
}

void TviewerDataAuftrag::SetToolToSuccessor() {
    for (TviewerDataAG* operation : AGs_)
        operation->SetToolToSuccessor();
}

bool TviewerDataAuftrag::HasAGwaitingForSubProc() const {
    return std::any_of(AGs_.cbegin(), AGs_.cend(),
                       [](const TviewerDataAG* operation) { return operation->waitForSubProc; });
}

bool TviewerDataAuftrag::HasLastAGwithOverlap() const {
    return std::any_of(lastAGs_.cbegin(), lastAGs_.cend(), [](const TviewerDataAG* operation) {
        return operation->TimingExtras().Ueberlappung >= 0;
    });
}

void TviewerDataAuftrag::MarkDeleteWhenLastAGsDone() {
    if (std::none_of(lastAGs_.cbegin(), lastAGs_.cend(),
                     [](const TviewerDataAG* operation) { return operation->offeneMenge > 0; }))
        DeleteByData = true;
}
