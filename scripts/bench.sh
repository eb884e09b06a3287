#!/usr/bin/env bash
# Builds the optimised build and runs every benchmark.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD_KIND=release "$root/scripts/setup.sh"
for b in "${BUILD_DIR:-$root/build-release}"/bench/bench_*; do
    "$b" "$@"
done
