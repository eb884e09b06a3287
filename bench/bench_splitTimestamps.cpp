// Reading an exchange file: every line cut into its fields and one time stamp field parsed.

#include "foundation/helpFunctions.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int fieldsPerLine = 30;
// Zero-based, so it names the eighth field of a line. The generator puts the stamp there and the
// benchmark reads it back from there, so it has to stay below fieldsPerLine.
constexpr int timestampField = 7;

QStringList ExchangeLines(int count) {
    QStringList lines;
    lines.reserve(count);
    for (int line = 0; line < count; ++line) {
        QStringList fields;
        for (int field = 0; field < fieldsPerLine; ++field)
            fields.append(field == timestampField
                              ? QStringLiteral("202403%1%2")
                                    .arg(line % 28 + 1, 2, 10, QChar(u'0'))
                                    .arg(line % 86400 / 3600 * 10000 + line % 60 * 100 + line % 59,
                                         6, 10, QChar(u'0'))
                              : QStringLiteral(" field %1-%2 ").arg(line).arg(field));
        lines.append(fields.join(u'#'));
    }
    return lines;
}

void BM_SplitAndParseTimestamps(benchmark::State& state) {
    const QStringList lines = ExchangeLines(static_cast<int>(state.range(0)));
    const QString separator = QStringLiteral("#");
    for (auto _ : state) {
        double sum = 0;
        for (const QString& line : lines) {
            const QStringList fields = SplitToArray(line, separator);
            // Adding up the parsed values gives DoNotOptimize one result that depends on every
            // line.
            sum += TimestampToDateTime(fields[timestampField]);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_SplitAndParseTimestamps)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);
