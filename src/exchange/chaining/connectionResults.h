#pragma once
// The result file of order chaining: one " # "-separated line per covering under a head line,
// in the 8-bit code page with "." decimals.

#include <QString>

class TviewerDataConnectionList;

// TviewerDataConnectionList.WriteToFile: raises EFileError when the file cannot be written.
void WriteConnectionResultFile(const TviewerDataConnectionList& connections,
                               const QString& filename);
