#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer, UndefinedBehaviorSanitizer) into
# build-fuzz/ (or $FUZZ_BUILD_DIR) and runs each for a bounded time from its seed corpus.
#
#   scripts/fuzz.sh              every target, $FUZZ_SECONDS (20) seconds each
#   scripts/fuzz.sh TARGET...    only these targets
#
# New inputs a run finds go to a scratch folder, not into fuzz/corpus; a crash, a sanitizer report
# or a broken rule fails the run and leaves its input as build-fuzz/findings/crash-* (replay it
# with `build-fuzz/fuzz/TARGET FILE`, traces shown with QVN_FUZZ_TRACE=1).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${FUZZ_BUILD_DIR:-"$root/build-fuzz"}
seconds=${FUZZ_SECONDS:-20}

CC=clang CXX=clang++ cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQVN_BUILD_FUZZ=ON -DQVN_BUILD_TESTS=OFF -DQVN_BUILD_BENCH=OFF >/dev/null

if [ $# -gt 0 ]; then
    targets=("$@")
else
    mapfile -t targets < "$build_dir/fuzz-targets.txt"
fi
cmake --build "$build_dir" --target "${targets[@]}"

findings="$build_dir/findings"
mkdir -p "$findings"
export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
for target in "${targets[@]}"; do
    scratch=$(mktemp -d)
    echo "== $target: ${seconds}s"
    if ! "$build_dir/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
        -print_final_stats=1 -artifact_prefix="$findings/" "$scratch" "$root/fuzz/corpus/$target" \
        >"$findings/$target.log" 2>&1; then
        tail -n 60 "$findings/$target.log"
        rm -rf "$scratch"
        echo "$target failed; its input is in $findings" >&2
        exit 1
    fi
    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|#[0-9]+ +DONE)' "$findings/$target.log" || true
    rm -rf "$scratch"
done
