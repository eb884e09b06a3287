#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang and either replays their inputs or fuzzes.
#
#   scripts/fuzz.sh replay                  every seed input (fuzz/corpus/<target>) and every past
#                                           finding (fuzz/findings/<target>) once; fails on any
#                                           crash, sanitizer report or hang. CI runs this.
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
targets=(std_import leitstand agfdaten erp_answers settings users mo_catalogue filter_templates
         export_schemes mbl_files menu_config)

usage() {
    sed -n '2,13p' "${BASH_SOURCE[0]}" >&2
    exit 2
}

build_targets() {
    export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=true
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" \
        -DVIEWER_BUILD_FUZZ=ON -DVIEWER_BUILD_TESTS=OFF -DVIEWER_BUILD_BENCH=OFF >/dev/null
    cmake --build "$build" --target fuzz_targets --parallel "${BUILD_JOBS:-$(nproc)}"
}

# Runs every kept input of the target once; a hang counts as a failure after 60 s.
replay() {
    local target=$1 inputs=()
    mapfile -t inputs < <(find "$root/fuzz/corpus/$target" "$root/fuzz/findings/$target" \
        -type f 2>/dev/null | sort)
    ((${#inputs[@]})) || return 0
    echo "fuzz replay: $target, ${#inputs[@]} inputs"
    "$build/fuzz/fuzz_$target" -timeout=60 "${inputs[@]}" >"$build/logs/$target.replay.log" 2>&1 || {
        cat "$build/logs/$target.replay.log" >&2
        echo "fuzz replay: $target failed" >&2
        return 1
    }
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
    replay)
        build_targets
        mkdir -p "$build/logs"
        failed=0
        started=$SECONDS
        for target in "${targets[@]}"; do
            replay "$target" || failed=1
        done
        echo "fuzz replay: $((SECONDS - started)) s"
        exit $failed ;;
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
