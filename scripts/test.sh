#!/usr/bin/env bash
# Builds the sanitizer test build from scratch on a fresh machine and runs every test, the
# replay of the fuzz targets' seed inputs and past findings among them. The fuzz targets are
# also built with clang as scripts/fuzz.sh builds them (no fuzzing), so that the code keeps
# compiling with the fuzzer's compiler and its standard library.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_KIND=test "$root/scripts/setup.sh"
BUILD_JOBS=$(nproc) "$root/scripts/fuzz.sh" build
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${BUILD_DIR:-$root/build}" --output-on-failure --parallel "$(nproc)"
