#include "exchange/chaining/stockMatching.h"

#include "data/base/dataSort.h"
#include "data/data.h"
#include "exchange/chaining/chainingFiles.h"
#include "exchange/chaining/removalProposals.h"
#include "foundation/helpFunctions.h"
#include "foundation/log/log.h"
#include "foundation/settings/configSections.h"
#include "foundation/text/formatSettings.h"
#include "foundation/text/translate.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <optional>

namespace {

using TMoves = QList<TviewerDataZuAbgang*>;

const QString dashLine = QStringLiteral("--------------------------------------------------------");
const QString starLine = QStringLiteral("************************************************");

// "%g" of the stock log: numbers in the process-wide format.
QString LogNumber(double value) {
    return FloatToGeneralText(value, FormatSettings().DecimalSeparator);
}

// --- Sort orders chosen by the settings -------------------------------------------------

// The order of the old algorithm: progress with status and progress, else status, else time.
TStockMoveCompare OldMoveOrder(const TviewerImportSettings& settings) {
    if (settings.Std30OrderStockStatus)
        return settings.Std30SortStockProgress ? CompareStockMoveByProgress
                                               : CompareStockMoveByKind;
    return CompareStockMoveByTime;
}

// Status order when configured, else time order.
TStockMoveCompare StatusOrTimeOrder(const TviewerImportSettings& settings) {
    return settings.Std30OrderStockStatus ? CompareStockMoveByKind : CompareStockMoveByTime;
}

template <class ReceiptList, class IssueList>
void SortForMatching(ReceiptList& receipts, IssueList& issues,
                     const TviewerImportSettings& settings) {
    if (settings.Std30UseOldSortAlgo) {
        SortStockMoves(receipts, OldMoveOrder(settings), settings);
        SortStockMoves(issues, OldMoveOrder(settings), settings);
    } else {
        SortStockMoves(receipts, CompareStockReceipt, settings);
        SortStockMoves(issues, CompareStockIssue, settings);
    }
}

// --- Stock log ----------------------------------------------------------------------------

QString MovementLine(const TviewerDataZuAbgang& move) {
    const TFormatSettings& format = FormatSettings();
    return (move.Auftrag ? move.Auftrag->originalID : QString()) + QStringLiteral("; ") +
           LogNumber(move.Menge) + QStringLiteral("; ") +
           FormatDateTime(format.ShortDateFormat + u' ' + format.LongTimeFormat, move.Zeit);
}

// The receipts and issues that pass the filter; nothing when there are none.
template <class ReceiptList, class IssueList, class Filter>
void WriteMovementBlock(const ReceiptList& receipts, const IssueList& issues, Filter keep,
                        QStringList& LogList) {
    QStringList receiptLines;
    QStringList issueLines;
    for (const TviewerDataZuAbgang* move : receipts)
        if (keep(*move))
            receiptLines.append(MovementLine(*move));
    for (const TviewerDataZuAbgang* move : issues)
        if (keep(*move))
            issueLines.append(MovementLine(*move));
    if (receiptLines.isEmpty() && issueLines.isEmpty())
        return;
    LogList << Translate(QStringLiteral("Zugänge:")) << receiptLines << QString()
            << Translate(QStringLiteral("Abgänge:")) << issueLines;
}

// --- Matching of one ledger ---------------------------------------------------------------

// The batch a matching runs for; none: the item as a whole.
using TBatchMode = std::optional<QString>;

class TLedgerMatching {
public:
    TLedgerMatching(TviewerDataLager& ledger, QStringList* log,
                    TviewerDataEntfAuftragList& removals, TviewerDataConnectionList& connections,
                    const TviewerImportSettings& settings)
        : ledger_(ledger), log_(log), removals_(removals), connections_(connections),
          settings_(settings) {}

    void Run();

private:
    void MatchBatch(TviewerDataChargenLager& batch, double& itemStock);
    void MatchItem(double itemStock);
    void ConnectExactAmounts(TMoves& receipts, TMoves& issues, const TBatchMode& batch);
    double ConnectFifo(TMoves& receipts, TMoves& issues, double openingStock,
                       const TBatchMode& batch);

    // A covering of the issue by the receipt (none: the opening stock); for a receipt also
    // the requirement link and the log line. The connection made, if any.
    TviewerDataConnection* Cover(const TviewerDataZuAbgang& issue,
                                 const TviewerDataZuAbgang* receipt, double needed,
                                 double available, const TBatchMode& batch);
    void ProposeRemoval(const TviewerDataZuAbgang& issue, const TviewerDataZuAbgang& receipt,
                        double remainder, TviewerDataConnection* connection);
    void WarnSelfReference(const TviewerDataAuftragBase& order) const;
    void WarnUncovered(const TviewerDataZuAbgang& issue, double uncovered,
                       const TBatchMode& batch) const;
    void Log(const QString& line) {
        if (log_)
            log_->append(line);
    }
    void LogColumns() {
        Log(Translate(QStringLiteral("Oberauftrag (Abgang);UnterAuftrag (Zugang)")));
    }

    TviewerDataLager& ledger_;
    QStringList* log_; // nullptr: no stock log
    TviewerDataEntfAuftragList& removals_;
    TviewerDataConnectionList& connections_;
    const TviewerImportSettings& settings_;
    // Movements linked exactly in a batch: gone for the rest of the run.
    QSet<const TviewerDataZuAbgang*> linkedExactly_;
};

void TLedgerMatching::Run() {
    SortForMatching(ledger_.Zugaenge, ledger_.Abgaenge, settings_);
    for (TviewerDataChargenLager* batch : ledger_.Chargen)
        SortForMatching(batch->Zugaenge, batch->Abgaenge, settings_);
    if (log_) {
        if (settings_.Std30UseOldSortAlgo) {
            SortStockMoves(ledger_.Zugaenge, OldMoveOrder(settings_), settings_);
            SortStockMoves(ledger_.Abgaenge, StatusOrTimeOrder(settings_), settings_);
        }
        WriteLagerToStringList(ledger_, *log_);
    }
    double itemStock = ledger_.Anfangsbestand;
    for (TviewerDataChargenLager* batch : ledger_.Chargen) {
        if (!batch->Zugaenge.isEmpty() || !batch->Abgaenge.isEmpty())
            MatchBatch(*batch, itemStock);
    }
    MatchItem(itemStock);
}

void TLedgerMatching::MatchBatch(TviewerDataChargenLager& batch, double& itemStock) {
    const TBatchMode mode = batch.chargenID;
    Log(dashLine);
    Log(ChainingMessage(Translate(QStringLiteral("Charge: %s")), {batch.chargenID}));
    Log(Translate(QStringLiteral("Exakte Verknüpfungen")));
    LogColumns();
    if (settings_.Std30ExactLink)
        ConnectExactAmounts(batch.Zugaenge, batch.Abgaenge, mode);
    Log(Translate(QStringLiteral("Weitere Verknüpfungen")));
    LogColumns();
    const double left = ConnectFifo(batch.Zugaenge, batch.Abgaenge, batch.Anfangsbestand, mode);
    // The batch's stock is part of the item's: what the batch took of it is gone. A negative
    // batch stock took nothing.
    itemStock -= std::max(0.0, batch.Anfangsbestand) - left;
}

void TLedgerMatching::MatchItem(double itemStock) {
    Log(dashLine);
    Log(Translate(QStringLiteral("Verknüpfungen ohne Beachtung von Chargen:")));
    // Issues of a batch are a matter of their batch alone; receipts a batch left over serve
    // the item.
    TMoves receipts;
    TMoves issues;
    for (TviewerDataZuAbgang* receipt : ledger_.Zugaenge)
        if (!linkedExactly_.contains(receipt))
            receipts.append(receipt);
    for (TviewerDataZuAbgang* issue : ledger_.Abgaenge)
        if (issue->chargenID.isEmpty())
            issues.append(issue);
    if (settings_.Std30ExactLink) {
        Log(Translate(QStringLiteral("Exakte Verknüpfungen")));
        LogColumns();
        ConnectExactAmounts(receipts, issues, std::nullopt);
    }
    Log(Translate(QStringLiteral("Weitere Verknüpfungen")));
    LogColumns();
    ConnectFifo(receipts, issues, itemStock, std::nullopt);
}

// Receipts from the last to the first each take the last issue of exactly their quantity.
// Issues sorted by quantity put equal quantities side by side, and the ones taken are always
// the tail of their run, so a binary search for the run's last issue and a count per run find
// the candidate: O((r + i) log i).
void TLedgerMatching::ConnectExactAmounts(TMoves& receipts, TMoves& issues,
                                          const TBatchMode& batch) {
    SortStockMoves(issues, CompareStockMoveByQuantity, settings_);
    QHash<qsizetype, qsizetype> takenFromRun; // by the index of the run's last issue
    QSet<const TviewerDataZuAbgang*> linked;
    for (qsizetype at = receipts.size() - 1; at >= 0; --at) {
        TviewerDataZuAbgang* receipt = receipts[at];
        // A receipt its batch used up has nothing left to give: linked, it would take an
        // issue out of the matching without covering it.
        if (receipt->offeneMenge <= 0)
            continue;
        const qsizetype runLast = GetLatestIDbyAmount(issues, receipt->Menge);
        if (runLast < 0)
            continue;
        // Once the run is used up, the candidate lies in the run before it.
        const qsizetype candidate = runLast - takenFromRun.value(runLast);
        if (candidate < 0 || issues[candidate]->Menge != receipt->Menge)
            continue;
        TviewerDataZuAbgang* issue = issues[candidate];
        if (issue->Auftrag == receipt->Auftrag) {
            WarnSelfReference(*issue->Auftrag);
            continue;
        }
        if (!Cover(*issue, receipt, issue->offeneMenge, receipt->offeneMenge, batch))
            continue;
        ++takenFromRun[runLast];
        linked << receipt << issue;
    }
    const auto isLinked = [&linked](const TviewerDataZuAbgang* move) {
        return linked.contains(move);
    };
    receipts.removeIf(isLinked);
    issues.removeIf(isLinked);
    if (batch)
        linkedExactly_.unite(linked);
    SortStockMoves(issues, StatusOrTimeOrder(settings_), settings_);
}

// The issues in their order take the opening stock, then the receipts in their order. Each
// issue is settled (its open quantity 0) whether covered or not; a receipt keeps what the
// last issue left of it for the next one. Returns what is left of a positive opening stock.
double TLedgerMatching::ConnectFifo(TMoves& receipts, TMoves& issues, double openingStock,
                                    const TBatchMode& batch) {
    double available = openingStock;
    bool fromStock = openingStock > 0;
    TviewerDataZuAbgang* current = nullptr;
    qsizetype nextReceipt = 0;
    qsizetype nextIssue = 0;
    const auto nextOpen = [](const TMoves& moves, qsizetype& next) -> TviewerDataZuAbgang* {
        while (next < moves.size() && moves[next]->offeneMenge == 0)
            ++next;
        return next < moves.size() ? moves[next++] : nullptr;
    };
    while (nextIssue < issues.size() && (nextReceipt < receipts.size() || available > 0)) {
        TviewerDataZuAbgang* issue = nextOpen(issues, nextIssue);
        if (!issue)
            break;
        double needed = issue->offeneMenge;
        if (fromStock && available > 0)
            Cover(*issue, nullptr, needed, available, batch);
        if (current && available > 0) {
            if (current->Auftrag == issue->Auftrag)
                WarnSelfReference(*issue->Auftrag);
            else
                Cover(*issue, current, needed, available, batch);
        }
        // Receipts of the issue's own order cannot cover it. They are passed over untouched,
        // so that neither their quantity nor the need counts as used, and stay next in line
        // for the issues after this one.
        TMoves passedOver;
        while (available < needed) {
            TviewerDataZuAbgang* receipt = nextOpen(receipts, nextReceipt);
            if (!receipt)
                break;
            fromStock = false;
            if (receipt->Auftrag == issue->Auftrag) {
                WarnSelfReference(*issue->Auftrag);
                receipts.removeAt(--nextReceipt);
                passedOver.append(receipt);
                continue;
            }
            needed -= available;
            current = receipt;
            available = receipt->offeneMenge;
            TviewerDataConnection* connection = Cover(*issue, receipt, needed, available, batch);
            ProposeRemoval(*issue, *receipt, needed, connection);
            receipt->offeneMenge = std::max(0.0, receipt->offeneMenge - needed);
        }
        for (qsizetype at = 0; at < passedOver.size(); ++at)
            receipts.insert(nextReceipt + at, passedOver[at]);
        if (available < needed)
            WarnUncovered(*issue, needed - available, batch);
        // A negative stock stays negative and adds to the need of the next issue.
        available -= needed;
        issue->offeneMenge = 0;
        // What is available is the rest of the current receipt: so it keeps only that open,
        // and the item's matching after its batch's does not offer it again.
        if (current)
            current->offeneMenge = std::max(0.0, available);
    }
    return fromStock && available > 0 ? available : 0;
}

TviewerDataConnection* TLedgerMatching::Cover(const TviewerDataZuAbgang& issue,
                                              const TviewerDataZuAbgang* receipt, double needed,
                                              double available, const TBatchMode& batch) {
    TviewerDataAuftragBase* lower = receipt ? receipt->Auftrag : nullptr;
    TviewerDataConnection* connection =
        connections_.CreateElem(issue.Auftrag, lower, ledger_.Artikel, batch.value_or(QString()),
                                needed, available, issue.offeneMenge);
    if (!connection || !lower)
        return connection;
    // The link carries no quantity yet: SetConnectInfosToOrders sets it.
    StockConsumerOf(*issue.Auftrag)
        ->SetSubProcess(lower, ledger_.Artikel, 0, 0, nullptr, QString(), 0, -1, false, QString(),
                        QString());
    Log(issue.Auftrag->originalID + u';' + lower->originalID);
    return connection;
}

// A further production order that covers no more than the configured share of the issue.
void TLedgerMatching::ProposeRemoval(const TviewerDataZuAbgang& issue,
                                     const TviewerDataZuAbgang& receipt, double remainder,
                                     TviewerDataConnection* connection) {
    TviewerDataAuftrag* upper = issue.Auftrag->AsProductionOrder();
    TviewerDataAuftrag* lower = receipt.Auftrag->AsProductionOrder();
    if (!connection || !upper || !lower || !settings_.Std30RemoveOrders ||
        settings_.Std30RemoveOrdersPercent / 100.0 * issue.offeneMenge < remainder)
        return;
    auto proposal = std::make_unique<TviewerDataEntfAuftrag>();
    proposal->OberAuftrag = upper;
    proposal->UnterAuftrag = lower;
    proposal->Restmenge = remainder;
    proposal->Gesamtmenge = issue.offeneMenge;
    proposal->connectElem = connection;
    removals_.Add(std::move(proposal));
}

void TLedgerMatching::WarnSelfReference(const TviewerDataAuftragBase& order) const {
    viewerLog().AddMessageWarnOf(
        TranslateLater("Warnung: Auftrag %s verweist auf sich selbst, wird ignoriert."),
        {order.originalID}, TviewerLogComponent::vlcRemain);
}

void TLedgerMatching::WarnUncovered(const TviewerDataZuAbgang& issue, double uncovered,
                                    const TBatchMode& batch) const {
    const TviewerDataArtikel& item = *ledger_.Artikel;
    const char* const pattern =
        batch
            ? TranslateLater("Warnung: Bedarf nicht gedeckt für Artikel %s (ID: %s) für die "
                             "Charge %s im Auftrag %s, ungedeckter Bedarf %g.")
            : TranslateLater("Warnung: Bedarf nicht gedeckt für Artikel %s (ID: %s) im Auftrag %s, "
                             "ungedeckter Bedarf %g.");
    QStringList values{item.name, item.originalID, issue.Auftrag->originalID,
                       FloatToGeneralText(uncovered)};
    if (batch)
        values.insert(2, *batch);
    viewerLog().AddMessageWarn(ChainingMessage(Translate(pattern), values),
                               TviewerLogComponent::vlcLager, pattern);
}

} // namespace

void ConnectOrders(TviewerDataLager& ledger, QStringList& LogList, bool doWriteLog,
                   TviewerDataEntfAuftragList& entfAuftragList,
                   TviewerDataConnectionList& connectList, const TviewerImportSettings& settings) {
    TLedgerMatching(ledger, doWriteLog ? &LogList : nullptr, entfAuftragList, connectList, settings)
        .Run();
}

void WriteLagerToStringList(const TviewerDataLager& ledger, QStringList& LogList) {
    const TviewerDataArtikel& item = *ledger.Artikel;
    LogList << starLine << starLine
            << ChainingMessage(Translate(QStringLiteral("Artikelnr: %s, Original-ID: %s")),
                               {item.name, item.originalID})
            << ChainingMessage(Translate(QStringLiteral("Anfangsbestand: %g; Ausschuss: %g %")),
                               {LogNumber(ledger.Anfangsbestand), LogNumber(item.ausschuss)})
            << QString();
    const auto all = [](const TviewerDataZuAbgang&) { return true; };
    if (!ledger.Chargen.IsEmpty()) {
        LogList << Translate(QStringLiteral("Informationen zu einzelnen Chargen:")) << dashLine;
        for (const TviewerDataChargenLager* batch : ledger.Chargen) {
            LogList << ChainingMessage(Translate(QStringLiteral("Charge: %s")), {batch->chargenID})
                    << ChainingMessage(Translate(QStringLiteral("Bestand: %g")),
                                       {LogNumber(batch->Anfangsbestand)})
                    << QString();
            WriteMovementBlock(batch->Zugaenge, batch->Abgaenge, all, LogList);
            LogList << dashLine;
        }
        LogList << Translate(QStringLiteral("Zu-/Abgänge ohne Chargen-Infos:")) << QString();
    }
    WriteMovementBlock(
        ledger.Zugaenge, ledger.Abgaenge,
        [](const TviewerDataZuAbgang& move) { return move.chargenID.isEmpty(); }, LogList);
}
