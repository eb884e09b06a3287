#pragma once
// Values of the operations one import reads, by operation ID, in one block: what a record gives
// that only a later step of the import reads. The operation list issues its IDs in sequence and
// never twice, so the operations of an import occupy one range of IDs; a table over that range
// holds the values alone, without a node or key per operation, and goes back to the system whole
// when the import is done, leaving no gaps among the plan's own memory.

#include "data/base/dataGeneric.h"

#include <QtGlobal>
#include <vector>

template <class Value> class TviewerOperationTable {
public:
    // The operation's value, a default one made when none is noted yet. O(1) amortised; an ID
    // below the range moves the table.
    Value& At(const TviewerDataGeneric& operation) {
        Cover(operation.ID);
        const std::size_t index = IndexOf(operation.ID);
        noted_[index] = true;
        return values_[index];
    }

    // The operation's value; nullptr when none is noted.
    const Value* Find(const TviewerDataGeneric& operation) const {
        const qint64 offset = qint64(operation.ID) - firstID_;
        if (offset < 0 || offset >= qint64(values_.size()) || !noted_[std::size_t(offset)])
            return nullptr;
        return &values_[std::size_t(offset)];
    }

private:
    std::size_t IndexOf(qint32 id) const { return std::size_t(qint64(id) - firstID_); }

    // Widens the range to the ID.
    void Cover(qint32 id) {
        if (values_.empty())
            firstID_ = id;
        if (id < firstID_) {
            const std::size_t added = std::size_t(firstID_ - id);
            values_.insert(values_.begin(), added, Value());
            noted_.insert(noted_.begin(), added, false);
            firstID_ = id;
        }
        if (IndexOf(id) >= values_.size()) {
            values_.resize(IndexOf(id) + 1);
            noted_.resize(IndexOf(id) + 1);
        }
    }

    std::vector<Value> values_;
    std::vector<bool> noted_;
    qint32 firstID_ = 0; // the ID of values_[0]
};
