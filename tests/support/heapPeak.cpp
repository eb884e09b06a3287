#include "support/heapPeak.h"

#include <atomic>
#include <cstddef>

// The sanitizers' allocator hooks (sanitizer/allocator_interface.h, which g++ does not ship);
// weak, so that a build without the sanitizers links and finds them missing.
extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, std::size_t),
                                              void (*freeHook)(const volatile void*))
    __attribute__((weak));
std::size_t __sanitizer_get_allocated_size(const volatile void* block) __attribute__((weak));
}

namespace {

std::atomic<bool> counting = false;
std::atomic<qint64> heldSinceStart = 0; // below 0 once blocks of before are freed
std::atomic<qint64> peakSinceStart = 0;

void CountAllocation(const volatile void*, std::size_t size) {
    if (!counting)
        return;
    const qint64 held = heldSinceStart += qint64(size);
    for (qint64 peak = peakSinceStart; held > peak;)
        if (peakSinceStart.compare_exchange_weak(peak, held))
            break;
}

// Called before the block is given back, while its size can still be told.
void CountRelease(const volatile void* block) {
    if (counting)
        heldSinceStart -= qint64(__sanitizer_get_allocated_size(block));
}

// The hooks cannot be taken out again: they are installed once and count while a HeapPeak lives.
void InstallHeapHooks() {
    [[maybe_unused]] static const int installed =
        __sanitizer_install_malloc_and_free_hooks(CountAllocation, CountRelease);
}

} // namespace

HeapPeak::HeapPeak() {
    if (!Counts())
        return;
    InstallHeapHooks();
    heldSinceStart = 0;
    peakSinceStart = 0;
    counting = true;
}

HeapPeak::~HeapPeak() {
    counting = false;
}

bool HeapPeak::Counts() {
    return __sanitizer_install_malloc_and_free_hooks && __sanitizer_get_allocated_size;
}

qint64 HeapPeak::Growth() const {
    return peakSinceStart;
}
