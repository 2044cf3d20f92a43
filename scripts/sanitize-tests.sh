#!/usr/bin/env bash
# Builds the core test suites (those that create no widget) and the simulator with clang,
# AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ (or $BUILD_DIR), and runs them
# ("ctest -L core"). Any sanitizer report, from a test program or from a simulator it started,
# fails the run. Extra arguments go to ctest (e.g. -R UdpFrames).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${BUILD_DIR:-"$root/build-asan"}
report_dir="$build_dir/sanitizer-reports"

# -O1 -g1: enough optimisation for the tests' pace and line numbers in the reports, at a fraction
# of the full debug information's build time.
cmake -S "$root" -B "$build_dir" -G Ninja \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
    -DQVN_SANITIZE=ON \
    -DQVN_BUILD_BENCH=OFF >/dev/null

# Each process writes its reports to a file of its own (report.<pid>): the tests read the
# simulator's standard error themselves, so a report written there would go unseen. The build
# runs the test programs too (to list their cases), under the same options.
rm -rf "$report_dir"
mkdir -p "$report_dir"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:log_path=$report_dir/report"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$report_dir/report"
# Leaks inside third-party libraries only; our own code is never suppressed.
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen

status=0
if cmake --build "$build_dir" --target qvn_core_tests; then
    ctest --test-dir "$build_dir" -L core --output-on-failure --parallel "$(nproc)" --timeout 300 "$@" ||
        status=$?
else
    status=$?
fi

if [ -n "$(ls -A "$report_dir")" ]; then
    for report in "$report_dir"/*; do
        echo "==== sanitizer report $(basename "$report")" >&2
        cat "$report" >&2
    done
    echo "sanitizer reports in $report_dir" >&2
    [ "$status" -ne 0 ] || status=1
fi
exit "$status"
