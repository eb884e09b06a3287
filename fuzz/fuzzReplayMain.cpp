// Runs a fuzz target once over kept inputs, without libFuzzer: every argument is an input file
// or a folder of them. The test build links each target with this main, so the test run replays
// the seed inputs and past findings with the compiler and sanitizers of the tests and needs no
// second, instrumented build. A crash or sanitizer report ends the process; the input it was
// reading is the last one named on the standard error.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

// The files of the arguments in a stable order; false when an argument names nothing.
bool CollectInputs(int argc, char** argv, std::vector<fs::path>& inputs) {
    for (int i = 1; i < argc; ++i) {
        const fs::path path(argv[i]);
        std::error_code error;
        if (fs::is_regular_file(path, error)) {
            inputs.push_back(path);
        } else if (fs::is_directory(path, error)) {
            for (const fs::directory_entry& entry : fs::recursive_directory_iterator(path))
                if (entry.is_regular_file())
                    inputs.push_back(entry.path());
        } else {
            std::fprintf(stderr, "fuzz replay: no input file or folder: %s\n", argv[i]);
            return false;
        }
    }
    std::sort(inputs.begin(), inputs.end());
    return true;
}

std::vector<std::uint8_t> ReadInput(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace

int main(int argc, char** argv) {
    std::vector<fs::path> inputs;
    if (!CollectInputs(argc, argv, inputs))
        return 2;
    LLVMFuzzerInitialize(&argc, &argv);
    for (const fs::path& path : inputs) {
        std::fprintf(stderr, "fuzz replay: %s\n", path.c_str());
        const std::vector<std::uint8_t> bytes = ReadInput(path);
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    std::fprintf(stderr, "fuzz replay: %zu inputs\n", inputs.size());
    return 0;
}
