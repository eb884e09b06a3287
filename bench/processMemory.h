#pragma once
// The resident memory of the whole process: its peak so far, a fresh start of that peak, and
// the memory the allocator holds free given back.

#include <QByteArray>
#include <QFile>
#include <QtGlobal>
#include <malloc.h>
#ifdef VIEWER_USES_MIMALLOC
#include <mimalloc.h>
#endif

// A figure of /proc/self/status in bytes ("VmHWM:", "VmRSS:").
inline qint64 ProcessStatusBytes(const QByteArray& key) {
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLongLong() * 1024;
    return 0;
}

// The peak resident memory of the process in bytes.
inline qint64 PeakResidentBytes() {
    return ProcessStatusBytes("VmHWM:");
}

// The resident memory of the process now, in bytes.
inline qint64 ResidentBytes() {
    return ProcessStatusBytes("VmRSS:");
}

// Starts counting the peak afresh, from the memory resident now.
inline void ResetPeakResident() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Gives what the allocator holds free back to the system, so that what ran before (the making
// of the plan files, an earlier run) leaves as little as it can to the next run's pages.
inline void ReleaseFreedMemory() {
#ifdef VIEWER_USES_MIMALLOC
    mi_collect(true);
#endif
    malloc_trim(0);
}
