#!/usr/bin/env bash
# Builds the sanitizer test build from scratch on a fresh machine and runs every test, the
# replay of the fuzz targets' seed inputs and past findings among them. First, before any
# compile, the sources of each target must define their file-local names once (they share unity
# batches). Every source of the program also passes clang's front end (scripts/fuzz.sh check),
# so that the code keeps compiling with the fuzzer's compiler and its standard library, free of
# the warnings clang alone gives.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_KIND=test BUILD_TARGET=file_local_names "$root/scripts/setup.sh"
BUILD_KIND=test "$root/scripts/setup.sh"
"$root/scripts/fuzz.sh" check
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "${BUILD_DIR:-$root/build}" --output-on-failure --parallel "$(nproc)"
