#pragma once
// Windows-style file masks as the program's settings and callers write them: "*" stands for any
// run of characters, "?" for exactly one, and names compare case-insensitively. Every routine
// that takes a mask (file search, deletion, zip filters) matches through this one class.

#include <QDir>
#include <QFileInfoList>
#include <QString>

class TFileMask {
public:
    // An empty mask, "*" and "*.*" match every name ("*.*" also matches names without a dot,
    // as on Windows).
    explicit TFileMask(const QString& mask);

    // O(name × mask) in the worst case, linear for the usual masks with one or two stars.
    bool Matches(const QString& name) const;

private:
    QString foldedMask_;
    bool matchesAll_ = false;
};

// The entries of a local folder of the given kinds whose names match the mask, in
// case-insensitive name order (the order in which a Windows folder lists them).
QFileInfoList EntriesMatching(const QString& localFolder, const QString& mask,
                              QDir::Filters filters);
