// Order chaining from stock over a plant of n production orders and n/2 customer-order lines
// on 100 products and 100 materials, so that each ledger grows with n: half the orders make a
// product of two pieces of its material each, the other half make the material, and every
// product order supplies a customer-order line. Both passes of the run, with exact links.
// Per ledger the matching sorts and binary-searches, so the run costs O(n log n).
#include "benchPlant.h"
#include "benchSettings.h"
#include "exchange/chaining/orderChaining.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int itemsPerKind = 100;
const QString dataStamp = QStringLiteral("20240108060000");

QString Key(const char* prefix, int index) {
    return QString::fromLatin1(prefix) + QStringLiteral("%1").arg(index, 6, 10, QChar('0'));
}

void WriteMasterBills(const QTemporaryDir& folder) {
    QFile file(folder.filePath(QStringLiteral("STDATEN.") + dataStamp));
    file.open(QIODevice::WriteOnly);
    for (int item = 0; item < itemsPerKind; ++item)
        file.write((Key("P", item) + u'#' + Key("M", item) + QStringLiteral("#2#\r\n")).toUtf8());
}

void BuildPlant(TviewerData& data, int orderCount) {
    for (const char* kind : {"M", "P"}) {
        for (int item = 0; item < itemsPerKind; ++item)
            AddKeyed<TviewerDataArtikel>(*data.Artikel, Key(kind, item));
    }
    const auto itemOf = [&](const char* kind, int index) {
        return data.Artikel->GetItemByOrigID(Key(kind, index % itemsPerKind));
    };
    for (int index = 0; index < orderCount; ++index) {
        auto& order = AddKeyed<TviewerDataAuftrag>(*data.Auftraege, Key("A", index));
        const bool makesProduct = index % 2 == 0;
        order.Artikel = itemOf(makesProduct ? "P" : "M", index / 2);
        order.menge = order.offeneMenge = makesProduct ? 10 : 20;
        order.StopSoll = order.Liefertermin =
            BenchFirstDay + index / (2 * itemsPerKind) + (makesProduct ? 1 : 0);
        if (!makesProduct)
            continue;
        auto& line = AddKeyed<TviewerDataKundenAuftrag>(*data.Kundenauftraege, Key("K", index));
        line.Artikel = order.Artikel;
        line.menge = line.offeneMenge = 10;
        line.Liefertermin = order.Liefertermin + 1;
    }
}

void BM_ConnectOrdersFromStl(benchmark::State& state) {
    BenchSettings settings;
    QTemporaryDir folder;
    WriteMasterBills(folder);
    TviewerData data;
    BuildPlant(data, static_cast<int>(state.range(0)));
    for (auto _ : state)
        TviewerOrderChaining(data, *Config, TFolderListing(folder.path()))
            .ConnectOrdersFromStl(dataStamp);
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_ConnectOrdersFromStl)
    ->Arg(10000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

} // namespace
