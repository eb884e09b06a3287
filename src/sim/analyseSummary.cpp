#include "data/data.h"
#include "foundation/fileHelpers.h"
#include "sim/analyse.h"

#include <QStringList>
#include <cmath>
#include <numeric>

namespace {

// The mean available-time load of the resources other than tools over the plan's span; 0
// without such resources.
double MeanLoad(TviewerData& data) {
    TviewerAnalyseResourceList resources(data);
    resources.RunResourceAnalysisForTime(data.minAGStart, data.maxAGEnd, false);
    if (resources.IsEmpty())
        return 0;
    const double sum =
        std::accumulate(resources.begin(), resources.end(), 0.0,
                        [](double total, const auto* result) { return total + result->loadAvail; });
    return sum / resources.Count();
}

// Each value rounded half to even and followed by "#".
QString SummaryLine(std::initializer_list<double> values) {
    QString line;
    for (const double value : values)
        line += QString::number(static_cast<qint64>(std::nearbyint(value))) + u'#';
    return line;
}

} // namespace

void WriteResultSummary(TviewerData& data, const QString& summaryFile,
                        const QString& companionFile) {
    const TviewerAnalyseOrders orders(data, TviewerAnalyseOrdersArgs{});
    // Without lead time (no counted order has operations) the ratio is 0.
    const double waitRatio = orders.avgLeadTime != 0 ? orders.avgWaitTime / orders.avgLeadTime : 0;
    const QString line = SummaryLine({
        (data.maxAGEnd - data.minAGStart) * SecsPerDay,
        orders.avgLeadTime * SecsPerDay,
        orders.countLate * orders.avgDelay * SecsPerDay,
        orders.avgDelay * SecsPerDay,
        -orders.avgEarly * orders.countEarly * SecsPerDay,
        -orders.avgEarly * SecsPerDay,
        MeanLoad(data),
        orders.avgWaitTime * SecsPerDay,
        waitRatio,
    });
    TStringListNoBOM({line}).SaveToFile(summaryFile);
    TStringListNoBOM().SaveToFile(companionFile);
}
