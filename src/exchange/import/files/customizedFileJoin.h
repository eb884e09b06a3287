#pragma once
// The join of a supplementary (".C") exchange file: its lines carry, after a key, further
// columns for the records of the main file whose first field equals that key.

#include "foundation/files/fileHelpers.h"

#include <QString>
#include <QStringList>
#include <QStringView>
#include <span>
#include <vector>

// The main records, each followed by the columns of the supplementary record with the same key
// (the text before the first "#"), or by `customizedColumnCount` empty columns when there is
// none. Both lists are sorted by key with one ordinal, stable comparison and merged with the
// same comparison, so no key is lost to two orders that differ; the records come in key order,
// records of one key in file order. Records of one key all take the first supplementary record
// of that key; a record without key takes none. O(n log n).
//
// The join keeps the supplementary lines and refers to the main lines, which must outlive it
// unchanged. A joined record's text is made only when it is read, so that a large file is not
// held a second time.
class TviewerCustomizedJoin {
public:
    TviewerCustomizedJoin(std::span<const QStringView> mainLines, TTextLines customizedLines,
                          int customizedColumnCount);

    qsizetype size() const { return static_cast<qsizetype>(records_.size()); }
    // The keys that stand in more than one supplementary record, each once, in key order; only
    // the first record of such a key is joined.
    const QStringList& DuplicateKeys() const { return duplicateKeys_; }
    // The index-th record in key order with the columns of its supplementary record, written
    // into line: a reader that reads record after record into one text reuses its buffer.
    void ReadLine(qsizetype index, QString& line) const;
    // Where the index-th record in key order stands among the main lines.
    qsizetype MainLineIndex(qsizetype index) const {
        return static_cast<qsizetype>(records_[static_cast<std::size_t>(index)].mainIndex);
    }

private:
    struct TJoinedRecord {
        QStringView mainLine;
        QStringView addedColumns; // within customizedLines_ or emptyColumns_
        std::size_t mainIndex;
    };

    TTextLines customizedLines_;
    QString emptyColumns_;
    std::vector<TJoinedRecord> records_;
    QStringList duplicateKeys_;
};
