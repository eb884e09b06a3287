#include <mimalloc.h>

// A plan of a hundred thousand operations is built within a second or two out of hundreds of
// megabytes of fresh memory. Served in 4 KiB pages, each page costs a fault and the kernel's
// bookkeeping, a fifth of a large batch run; asked for as 2 MiB pages, the same memory comes in
// a few hundred faults. Segments are committed as their pages are first used rather than whole:
// a segment that is never filled then costs no memory, which is 9 MB of a 200,000-operation run
// and no instructions. Set during static initialisation, before the plan's first allocation.
namespace {
[[maybe_unused]] const bool allocatorOptions = [] {
    mi_option_enable(mi_option_large_os_pages);
    mi_option_disable(mi_option_eager_commit);
    return true;
}();
} // namespace
