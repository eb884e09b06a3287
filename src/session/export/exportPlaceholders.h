#pragma once
// The placeholders that the parameters of the program started after an export and the names
// of the answer files may hold, so that one setting serves every export of every computer.

#include <QString>

struct TviewerExportPlaceholderValues {
    QString dataTimestamp;
    int lastSeqNo = 0;
    QString ipAddress; // the computer's first address with "_" for "."; empty: none
    QString userID;    // empty: nobody logged in
};

// `ReplaceExportPlaceholders`: "%ts", "%seq" (empty while the sequence number is 0), "%ip" and
// "%user", at every occurrence and in this letter case only. One pass from left to right, so a
// value that itself holds a placeholder stays as it is.
QString ReplaceExportPlaceholders(const QString& text,
                                  const TviewerExportPlaceholderValues& values);
