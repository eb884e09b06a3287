#pragma once
// Whether nobody watches the run: a hidden batch run ("/simonly", "/aktuell", letter case
// counts; or a parameter beginning "/navtermdirection" in any case) or a silent one
// ("/silent"). Such a run must never wait in a message box, so its questions go to the log.

#include <QStringList>

bool IsUnattendedRun(const QStringList& arguments);
