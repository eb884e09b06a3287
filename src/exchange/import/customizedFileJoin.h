#pragma once
// The join of a supplementary (".C") exchange file: its lines carry, after a key, further
// columns for the records of the main file whose first field equals that key.

#include <QString>
#include <QStringList>

// The main records, each followed by the columns of the supplementary record with the same key
// (the text before the first "#"), or by `customizedColumnCount` empty columns when there is
// none. Both lists are sorted by key with one ordinal, stable comparison and merged with the
// same comparison, so no key is lost to two orders that differ; the result comes in key order,
// records of one key in file order. Records of one key all take the first supplementary record
// of that key; a record without key takes none. O(n log n).
QStringList JoinCustomizedLines(const QStringList& mainLines, const QStringList& customizedLines,
                                int customizedColumnCount);
