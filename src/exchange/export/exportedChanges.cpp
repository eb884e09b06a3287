/*
 * Folds the plan state that an export would write back into one 64-bit number.
 * ExportedChangesDigest feeds a TDigest with operations first and orders second, and each Add
 * mixes one word into the running value. Because the steps are chained, sequence counts as well:
 * the same entities in another list order give another number.
 */
#include "exchange/export/exportedChanges.h"

#include "data/data.h"
#include "data/operation/dataOperation.h"
#include "data/order/dataOrder.h"

#include <bit>

namespace {

// FNV-1a over 64-bit words: cheap, and a different value anywhere changes the result.
class TDigest {
public:
    void Add(quint64 word) { value_ = (value_ ^ word) * 0x100000001b3ULL; }
    void Add(const void* entity) { Add(quint64(reinterpret_cast<quintptr>(entity))); }
    void Add(double number) { Add(std::bit_cast<quint64>(number)); }
    void Add(bool flag) { Add(quint64(flag ? 1 : 0)); }
    quint64 Value() const { return value_; }

private:
    quint64 value_ = 0xcbf29ce484222325ULL;
};

} // namespace

quint64 ExportedChangesDigest(const TviewerData& data, const TConfig& settings) {
    TDigest digest;
    for (const TviewerDataAG* operation : *data.Arbeitsgaenge) {
        if (!operation->CheckDoFileExport(false, settings))
            continue;
        // The address goes in first, so an entity that starts or stops passing the export check
        // changes the result, not only one whose values change.
        digest.Add(operation);
        digest.Add(operation->StartIst);
        digest.Add(operation->resultEndTime);
        digest.Add(static_cast<const void*>(operation->MainResource()));
        digest.Add(bool(operation->manualEdit));
        digest.Add(bool(operation->Fixiert));
    }
    for (const TviewerDataAuftrag* order : *data.Auftraege) {
        if (!order->CheckDoFileExport(false, settings))
            continue;
        digest.Add(order);
        digest.Add(order->StartIst);
        digest.Add(order->resultEndTime);
        digest.Add(order->manualEdit);
        digest.Add(order->fixiert);
        digest.Add(order->prioZuschlag);
    }
    return digest.Value();
}
