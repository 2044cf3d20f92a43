#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR).
#
#   scripts/build.sh             everything: the programs, the tools, the tests and the benchmarks
#   scripts/build.sh --programs  only what run.sh starts or offers: the two consoles, the simulator
#                                and the accounts tool (the tests and benchmarks are test.sh's)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${BUILD_DIR:-"$root/build"}

targets=()
case "${1:-}" in
    "") ;;
    --programs) targets=(--target QVN_7180 QVN_7180_UDP controller-sim qvn-accounts) ;;
    *)
        echo "usage: $0 [--programs]" >&2
        exit 2
        ;;
esac

cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" --parallel "${targets[@]}"
