#pragma once
// The resident memory of the whole process: its peak so far, and a fresh start of that peak.

#include <QByteArray>
#include <QFile>
#include <QtGlobal>

// The peak resident memory of the process in bytes (VmHWM).
inline qint64 PeakResidentBytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    return 0;
}

// Starts counting the peak afresh, from the memory resident now.
inline void ResetPeakResident() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}
