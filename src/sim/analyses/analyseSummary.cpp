/*
 * Condenses a scheduled data set into one text line of nine whole numbers and saves it.
 * WriteResultSummary takes the order figures from the order analysis, while RealWorkSpan finds the
 * stretch of actual work, which serves twice: its length is the first number, and MeanLoad runs
 * the resource analysis over it. Times are held in days and written in seconds.
 */
#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"
#include "foundation/files/fileHelpers.h"
#include "sim/analyses/analyse.h"

#include <QStringList>
#include <cmath>
#include <numeric>

namespace {

// The mean available-time load of the resources other than tools over the span; 0 without such
// resources.
double MeanLoad(TviewerData& data, const TviewerWorkSpan& span) {
    TviewerAnalyseResourceList resources(data);
    resources.RunResourceAnalysisForTime(span.from, span.till, false);
    if (resources.IsEmpty())
        return 0;
    const double sum =
        std::accumulate(resources.begin(), resources.end(), 0.0,
                        [](double total, const auto* result) { return total + result->loadAvail; });
    // An unweighted mean: loads of 50 and 100 give 75, however much time each resource has
    // available.
    return sum / resources.Count();
}

// Each value rounded half to even and followed by "#".
QString SummaryLine(std::initializer_list<double> values) {
    // 2.5, 3.5 and -0.4 become "2#4#0#"; going through an integer drops the sign of a negative
    // zero.
    QString line;
    for (const double value : values)
        line += QString::number(static_cast<qint64>(std::nearbyint(value))) + u'#';
    return line;
}

bool IsQuotationWork(const TviewerDataAG& operation) {
    // An operation without an order is no quotation work, so it still counts in the span.
    const TviewerDataAuftrag* order = operation.Auftrag();
    return order && order->isOffer;
}

} // namespace

TviewerWorkSpan RealWorkSpan(const TviewerData& data) {
    TviewerWorkSpan span;
    for (const TviewerDataAG* operation : *data.Arbeitsgaenge) {
        if (operation->StartIst <= 0 || IsQuotationWork(*operation))
            continue;
        // 0 stands for no start found yet, which works because operations with a start of 0 or
        // less are skipped above.
        if (span.from == 0 || operation->StartIst < span.from)
            span.from = operation->StartIst;
        span.till = std::max(span.till, operation->resultEndTimeTL);
    }
    return span;
}

void WriteResultSummary(TviewerData& data, const QString& summaryFile,
                        const QString& companionFile) {
    const TviewerAnalyseOrders orders(data, TviewerAnalyseOrdersArgs{});
    const TviewerWorkSpan span = RealWorkSpan(data);
    // Without lead time (no counted order has operations) the ratio is 0.
    const double waitRatio = orders.avgLeadTime != 0 ? orders.avgWaitTime / orders.avgLeadTime : 0;
    const QString line = SummaryLine({
        (span.till - span.from) * SecsPerDay,
        orders.avgLeadTime * SecsPerDay,
        orders.countLate * orders.avgDelay * SecsPerDay,
        orders.avgDelay * SecsPerDay,
        -orders.avgEarly * orders.countEarly * SecsPerDay,
        -orders.avgEarly * SecsPerDay,
        MeanLoad(data, span),
        orders.avgWaitTime * SecsPerDay,
        waitRatio,
    });
    TStringListNoBOM({line}).SaveToFile(summaryFile);
    TStringListNoBOM().SaveToFile(companionFile);
}
