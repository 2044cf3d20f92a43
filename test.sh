#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then the core suites again under the
# address and undefined-behaviour sanitizers (scripts/sanitize-tests.sh, into build-asan/ or
# $SANITIZE_BUILD_DIR); then every fuzz target for $FUZZ_SECONDS (20) seconds (scripts/fuzz.sh,
# into build-fuzz/ or $FUZZ_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build_dir=${BUILD_DIR:-"$root/build"}

"$root/scripts/install-deps.sh"
BUILD_DIR="$build_dir" "$root/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)" --timeout 300
BUILD_DIR="${SANITIZE_BUILD_DIR:-"$root/build-asan"}" "$root/scripts/sanitize-tests.sh"
"$root/scripts/fuzz.sh"
