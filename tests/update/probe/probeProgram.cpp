// A stand-in for a downloaded program in the update tests: asked with "/version" it writes the
// version it was built with and ends; a copy whose name contains "hangs" never ends, and one
// whose name contains "floods" writes without end after its version ("floods-at-once": before
// it, with no line break); "no-line-break" writes its version without one.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

namespace {
[[noreturn]] void Flood() {
    static char block[64 * 1024];
    std::memset(block, 'x', sizeof block);
    for (;;)
        std::fwrite(block, 1, sizeof block, stdout);
}
} // namespace

int main(int argc, char** argv) {
    if (std::strstr(argv[0], "hangs"))
        std::this_thread::sleep_for(std::chrono::hours(1));
    if (std::strstr(argv[0], "floods-at-once"))
        Flood();
    if (argc == 2 && std::strcmp(argv[1], "/version") == 0)
        std::fputs(std::strstr(argv[0], "no-line-break") ? VIEWER_PROBE_VERSION
                                                         : VIEWER_PROBE_VERSION "\n",
                   stdout);
    if (std::strstr(argv[0], "floods"))
        Flood();
    return 0;
}
