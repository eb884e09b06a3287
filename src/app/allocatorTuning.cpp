#include <mimalloc.h>

// A plan of a hundred thousand operations is built within a second or two out of hundreds of
// megabytes of fresh memory. Served in 4 KiB pages, each page costs a fault and the kernel's
// bookkeeping, a fifth of a large batch run; asked for as 2 MiB pages, the same memory comes in
// a few hundred faults. Set during static initialisation, before the plan's first allocation.
namespace {
[[maybe_unused]] const bool largeOsPages = [] {
    mi_option_enable(mi_option_large_os_pages);
    return true;
}();
} // namespace
