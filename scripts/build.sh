#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR).
#
#   scripts/build.sh             everything: the programs, the tools, the tests and the benchmarks
#   scripts/build.sh --programs  only what run.sh starts or offers: the two consoles, the simulator
#                                and the accounts tool (the tests and benchmarks are test.sh's)
#   scripts/build.sh -j N        at most N compile jobs at a time (with either of the above)
#
# Without -j, CMAKE_BUILD_PARALLEL_LEVEL sets the number of jobs, and without that the build tool
# chooses (Ninja: the number of cores and two). A bare "cmake --build --parallel" would make it
# choose even with the variable set, so the number is passed only when one was asked for.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${BUILD_DIR:-"$root/build"}

usage() {
    echo "usage: $0 [--programs] [-j N]" >&2
    exit 2
}

targets=()
jobs=()
while [ $# -gt 0 ]; do
    case "$1" in
        --programs) targets=(--target QVN_7180 QVN_7180_UDP controller-sim qvn-accounts) ;;
        -j)
            [ $# -ge 2 ] || usage
            jobs=(--parallel "$2")
            shift
            ;;
        -j*) jobs=(--parallel "${1#-j}") ;;
        *) usage ;;
    esac
    shift
done
if [ ${#jobs[@]} -gt 0 ] && ! [[ ${jobs[1]} =~ ^[1-9][0-9]*$ ]]; then
    echo "$0: -j wants a number of jobs of at least 1, not \"${jobs[1]}\"" >&2
    exit 2
fi

cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" "${jobs[@]}" "${targets[@]}"
