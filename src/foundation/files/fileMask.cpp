/*
 * Tests file names against wildcard masks and filters folder listings with them. The constructor
 * folds the mask once; Matches folds each name and walks both with two indices, falling back to
 * the latest star on a mismatch. EntriesMatching builds one mask and drops the listed entries
 * whose names it rejects.
 */
#include "foundation/files/fileMask.h"

TFileMask::TFileMask(const QString& mask)
    : foldedMask_(mask.toCaseFolded()),
      matchesAll_(mask.isEmpty() || mask == QLatin1String("*") || mask == QLatin1String("*.*")) {}

bool TFileMask::Matches(const QString& name) const {
    if (matchesAll_)
        return true;
    const QString folded = name.toCaseFolded();
    const qsizetype nameLength = folded.size();
    const qsizetype maskLength = foldedMask_.size();
    qsizetype n = 0;
    qsizetype m = 0;
    // Where the last "*" stood and where in the name it started to match: on a mismatch the
    // star takes one more character and matching resumes behind it.
    qsizetype starAt = -1;
    qsizetype starMatchedUpTo = 0;
    while (n < nameLength) {
        if (m < maskLength && (foldedMask_[m] == u'?' || foldedMask_[m] == folded[n])) {
            ++m;
            ++n;
        } else if (m < maskLength && foldedMask_[m] == u'*') {
            starAt = m++;
            starMatchedUpTo = n;
        } else if (starAt >= 0) {
            // With mask "a*bc" and name "abxbc", the star first tries "bc" at index 1, fails at
            // "x", then retries at 2 and matches at 3.
            m = starAt + 1;
            n = ++starMatchedUpTo;
        } else {
            return false;
        }
    }
    // Stars left over match an empty run, so "ab*" accepts "ab".
    while (m < maskLength && foldedMask_[m] == u'*')
        ++m;
    return m == maskLength;
}

QFileInfoList EntriesMatching(const QString& localFolder, const QString& mask,
                              QDir::Filters filters) {
    const TFileMask fileMask(mask);
    QFileInfoList entries =
        QDir(localFolder)
            .entryInfoList(filters | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    entries.removeIf([&](const QFileInfo& entry) { return !fileMask.Matches(entry.fileName()); });
    return entries;
}
