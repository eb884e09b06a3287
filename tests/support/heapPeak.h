#pragma once
// How far the heap grows while a piece of code runs, every thread's blocks counted: whether a
// reader that should stream its input held it whole. The count needs the allocator of the
// sanitizers (the test build); without it Counts() is false and the caller skips.

#include <QtGlobal>

class HeapPeak {
public:
    // Counts from the heap as it is now; one at a time.
    HeapPeak();
    ~HeapPeak();
    HeapPeak(const HeapPeak&) = delete;
    HeapPeak& operator=(const HeapPeak&) = delete;

    static bool Counts();
    // The most the heap held above what it held at the start, in bytes.
    qint64 Growth() const;
};
