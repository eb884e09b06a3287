#!/usr/bin/env bash
# Builds the program (release build) and starts it with the given parameters; without a plan
# among them it opens the sample plan of samples/, which the build lays out beside the program.
# Without "/login=" it logs in the sample user the build lays out beside the program.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${BUILD_DIR:-$root/build-release}
BUILD_DIR="$build" BUILD_KIND=release BUILD_TARGET=vorlix_viewer "$root/scripts/setup.sh"
login=(/login=planer /password=vorlix)
for argument in "$@"; do
    [[ ${argument,,} == /login=* ]] && login=()
done
exec "$build/bin/vorlix_viewer" "${login[@]}" "$@"
