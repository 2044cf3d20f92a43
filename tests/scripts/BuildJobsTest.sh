#!/usr/bin/env bash
# How many compile jobs the scripts ask the build tool for: none of their own (the tool chooses),
# CMAKE_BUILD_PARALLEL_LEVEL, or build.sh's -j N; and run.sh and test.sh hand the variable on to
# every build they run. The scripts run as they are, copied beside a small project of empty targets
# whose build tool records how it was called.
set -euo pipefail
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
real_ninja=$(command -v ninja)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
log=$scratch/ninja.log
mkdir -p "$root/scripts" "$scratch/bin"
cp "$repo/run.sh" "$repo/test.sh" "$root/"
cp "$repo/scripts/"{build.sh,install-deps.sh,sanitize-tests.sh,fuzz.sh,lsan.supp,taken-address.sh} "$root/scripts/"
: >"$root/scripts/packages.txt" # nothing to install

cat >"$root/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(BuildJobsProbe NONE)
enable_testing()
# Every target the scripts build, each doing nothing.
foreach(target QVN_7180 QVN_7180_UDP controller-sim qvn-accounts qvn_core_tests fuzz_probe)
  add_custom_target(${target} ALL)
endforeach()
# What the scripts start after their build: a console that ends at once, a simulator that runs
# until it is stopped, a fuzz target that finds nothing.
foreach(program "console/QVN_7180:exit 0" "tools/controller-sim/controller-sim:exec sleep 600"
                "fuzz/fuzz_probe:exit 0")
  string(REPLACE ":" ";" program "${program}")
  list(GET program 0 path)
  list(GET program 1 body)
  file(WRITE "${CMAKE_BINARY_DIR}/${path}" "#!/bin/sh\n${body}\n")
  file(CHMOD "${CMAKE_BINARY_DIR}/${path}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endforeach()
file(WRITE "${CMAKE_BINARY_DIR}/fuzz-targets.txt" "fuzz_probe\n")
CMAKE

# The build tool cmake finds first: records the folder and arguments of every build (not of its
# own tools, -t, that cmake runs when it configures), then builds.
cat >"$scratch/bin/ninja" <<NINJA
#!/bin/sh
case " \$* " in
*" -t "* | *" --version "*) ;;
*) printf '%s\t%s\n' "\$(basename "\$PWD")" "\$*" >>"$log" ;;
esac
exec "$real_ninja" "\$@"
NINJA
chmod +x "$scratch/bin/ninja"
export PATH="$scratch/bin:$PATH"
unset CMAKE_BUILD_PARALLEL_LEVEL BUILD_DIR SANITIZE_BUILD_DIR FUZZ_BUILD_DIR

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# expect WHAT JOBS FOLDERS COMMAND...: COMMAND succeeds and runs a build in each of FOLDERS
# (blank-separated), each asking for JOBS jobs ("" for none: the build tool's own choice).
expect() {
    local what=$1 jobs=$2 folders=$3
    shift 3
    : >"$log"
    if ! (cd "$root" && "$@") >"$scratch/output" 2>&1; then
        fail "$what: failed"
        cat "$scratch/output" >&2
        return
    fi
    local folder line asked
    for folder in $folders; do
        grep -q "^$folder	" "$log" || fail "$what: no build in $folder"
    done
    while IFS=$'\t' read -r folder line; do
        asked=$(sed -nE 's/(^| )-j ?([0-9]+)( |$).*/\2/p' <<<"$line")
        [ "$asked" = "$jobs" ] ||
            fail "$what: the build in $folder asked for ${asked:-no number of} jobs, not ${jobs:-no number of} (ninja $line)"
    done <"$log"
}

expect "build.sh" "" build bash scripts/build.sh
expect "build.sh with CMAKE_BUILD_PARALLEL_LEVEL=3" 3 build env CMAKE_BUILD_PARALLEL_LEVEL=3 bash scripts/build.sh
expect "build.sh -j 2" 2 build bash scripts/build.sh -j 2
expect "build.sh --programs -j2" 2 build bash scripts/build.sh --programs -j2
expect "build.sh -j 2 over CMAKE_BUILD_PARALLEL_LEVEL=3" 2 build \
    env CMAKE_BUILD_PARALLEL_LEVEL=3 bash scripts/build.sh -j 2 --programs
expect "test.sh with CMAKE_BUILD_PARALLEL_LEVEL=3" 3 "build build-asan build-fuzz" \
    env CMAKE_BUILD_PARALLEL_LEVEL=3 FUZZ_SECONDS=1 bash test.sh
expect "run.sh with CMAKE_BUILD_PARALLEL_LEVEL=3" 3 build \
    env CMAKE_BUILD_PARALLEL_LEVEL=3 QVN_SIM_TCP=127.0.0.195:5020 QVN_RUN_DIR="$scratch/run" bash run.sh

# A number of jobs that is not one is refused before anything is built.
for refused in "-j 0" "-j x" "-j" "-j -3"; do
    : >"$log"
    # shellcheck disable=SC2086 # the option and its value are two words
    if (cd "$root" && bash scripts/build.sh $refused) >"$scratch/output" 2>&1; then
        fail "build.sh $refused: not refused"
    fi
    [ ! -s "$log" ] || fail "build.sh $refused: built anyway"
done

[ "$failures" -eq 0 ]
