#pragma once
// The result file of order chaining: one " # "-separated line per covering under a head line,
// in the 8-bit code page with "." decimals.

#include <QString>

class TviewerDataConnectionList;

// Writes the connections to the result file; raises EFileError when it cannot be written.
void WriteConnectionResultFile(const TviewerDataConnectionList& connections,
                               const QString& filename);
