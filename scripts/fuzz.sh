#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang and fuzzes them. (The test build replays every
# seed input and past finding once, as the tests fuzz_replay/<target>.)
#
#   scripts/fuzz.sh build                   only builds the targets.
#   scripts/fuzz.sh check                   passes every source of the program (src/) and of the
#                                           targets through clang's front end as a check, with
#                                           clang's warnings as errors (scripts/test.sh does, so
#                                           that the code keeps compiling with clang 14 and its
#                                           libstdc++, free of the warnings clang alone gives), in
#                                           CLANG_CHECK_BUILD_DIR (default build-clang).
#   scripts/fuzz.sh run SECONDS [TARGET...] fuzzes each target (default: all) for SECONDS, at most
#                                           FUZZ_PARALLEL (default 3) at once. New inputs go to
#                                           <build>/corpus/<target>, findings to
#                                           <build>/findings/<target>, the fuzzer's output to
#                                           <build>/logs/<target>.log.
#
# FUZZ_BUILD_DIR chooses the build (default build-fuzz), BUILD_JOBS the compile jobs.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
# Every target that fuzz/CMakeLists.txt declares: a target added there is fuzzed without a second
# list to keep in step.
mapfile -t targets < <(sed -n 's/^viewer_add_fuzz_target(fuzz_\([a-z_]*\) .*/\1/p' \
    "$root/fuzz/CMakeLists.txt")

usage() {
    sed -n '2,18p' "${BASH_SOURCE[0]}" >&2
    exit 2
}

# Configures a clang build of the fuzz targets in the folder $1 with the further CMake options
# given.
configure_with_clang() {
    local folder=$1
    shift
    source "$root/scripts/packages.sh"
    install_missing_packages clang libclang-rt-14-dev llvm-14
    export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
    cmake -S "$root" -B "$folder" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DVIEWER_BUILD_FUZZ=ON \
        -DVIEWER_BUILD_TESTS=OFF -DVIEWER_BUILD_BENCH=OFF "$@" >/dev/null
}

build_targets() {
    configure_with_clang "$build" -DVIEWER_FUZZ_INSTRUMENT=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only"
    cmake --build "$build" --target fuzz_targets --parallel "${BUILD_JOBS:-$(nproc)}"
}

# What clang alone finds is found by its front end: code it refuses and the warnings g++ does not
# give. So every compile of the program and the fuzz targets runs with -fsyntax-only, through the
# compiler cache; clang's code generation and links, which the g++ build covers, are left out.
# clang 14 forgets the unused private fields it has met whenever it checks a defaulted comparison
# operator: scripts/clangCheckCommands.py makes each compile see the program's comparisons
# declared only (foundation/defaultedComparison.h) and the standard headers that define one
# first, and refuses a comparison the check cannot see through (see there). First come what the
# compiles read, each module's moc output and the precompiled headers, by the commands that make
# them alone: ninja would build every module's library before its moc.
check_targets() {
    local folder
    folder=$(realpath -m "${CLANG_CHECK_BUILD_DIR:-$root/build-clang}")
    configure_with_clang "$folder" -DVIEWER_FUZZ_INSTRUMENT=OFF -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DCMAKE_CXX_FLAGS=-Werror
    local compiles moc_runs precompiles
    compiles=$(ninja -C "$folder" -t commands vorlix_viewer fuzz_targets | grep -F -- ' -c ')
    moc_runs=$(sed -nE 's|.* -o (([^ ]*/)?)CMakeFiles/([^ /]+)\.dir/.*|\1\3_autogen/timestamp|p' \
        <<<"$compiles" | sort -u)
    precompiles=$(grep -F -- '-emit-pch' <<<"$compiles")
    compiles=$(grep -vF -- '-emit-pch' <<<"$compiles" |
        sed -E 's/ -MD -MT [^ ]+ -MF [^ ]+//; s/ -o [^ ]+ -c / -fsyntax-only -c /')
    xargs ninja -C "$folder" -t commands -s <<<"$moc_runs" | run_in "$folder"
    run_in "$folder" <<<"$precompiles"
    compiles=$(cd "$folder" && python3 "$root/scripts/clangCheckCommands.py" <<<"$compiles")
    run_in "$folder" <<<"$compiles"
    echo "fuzz.sh check: $(wc -l <<<"$compiles") compiles passed clang's front end"
}

# Runs the commands of standard input, one a line, in the folder, BUILD_JOBS at once.
run_in() {
    (cd "$1" && xargs -d '\n' -n 1 -P "${BUILD_JOBS:-$(nproc)}" sh -c)
}

# Fuzzes the target for the given seconds; a crash, hang (10 s) or huge allocation is saved and
# the fuzzing goes on.
fuzz() {
    local target=$1 seconds=$2
    mkdir -p "$build/corpus/$target" "$build/findings/$target"
    "$build/fuzz/fuzz_$target" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
        -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 -max_total_time="$seconds" \
        -artifact_prefix="$build/findings/$target/" \
        "$build/corpus/$target" "$root/fuzz/corpus/$target" >"$build/logs/$target.log" 2>&1 || true
    echo "fuzz: $target done: $(grep -E '^#[0-9]+' "$build/logs/$target.log" | tail -1)"
    echo "      findings: $(find "$build/findings/$target" -type f | wc -l)"
}

mode=${1:-}
case "$mode" in
    build)
        build_targets ;;
    check)
        check_targets ;;
    run)
        [[ ${2:-} =~ ^[0-9]+$ ]] || usage
        seconds=$2
        shift 2
        (($#)) && targets=("$@")
        build_targets
        mkdir -p "$build/logs"
        for target in "${targets[@]}"; do
            while (($(jobs -rp | wc -l) >= ${FUZZ_PARALLEL:-3})); do
                wait -n
            done
            fuzz "$target" "$seconds" &
        done
        wait ;;
    *) usage ;;
esac
