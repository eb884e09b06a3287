#pragma once
// Whether nobody watches the run, decided before any window exists.

#include <QStringList>

// The pre-scan of a hidden batch run: a parameter that is exactly "/simonly" or "/aktuell" (letter
// case counts), or whose first 17 characters in lower case are "/navtermdirection". The main
// window is then never shown.
bool IsHiddenBatchRun(const QStringList& arguments);

// A hidden batch run or a silent one ("/silent"). Such a run must never wait in a message box,
// so its questions go to the log.
bool IsUnattendedRun(const QStringList& arguments);

// The switch with which the program only writes its version ("7.0.1.2") to the standard output
// and ends, before any window, settings file or data is touched: the update asks a downloaded
// program with it whether it starts.
inline constexpr char versionSwitch[] = "/version";
bool IsVersionQuery(const QStringList& arguments);
