// A stand-in for a downloaded program in the update tests: asked with "/version" it writes the
// version it was built with and ends; a copy whose name contains "hangs" never ends.

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

int main(int argc, char** argv) {
    if (std::strstr(argv[0], "hangs"))
        std::this_thread::sleep_for(std::chrono::hours(1));
    if (argc == 2 && std::strcmp(argv[1], "/version") == 0)
        std::puts(VIEWER_PROBE_VERSION);
    return 0;
}
