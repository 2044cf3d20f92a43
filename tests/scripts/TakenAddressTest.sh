#!/usr/bin/env bash
# When the simulator cannot take its address, run.sh names the program that holds that address and
# port, and not the programs listening on the same port at other addresses.
#
#   TakenAddressTest.sh CONTROLLER_SIM
#
# For TCP and for UDP: one simulator holds 127.0.0.N:P, a second listens on 127.0.0.(N+1):P, and a
# third asked for 127.0.0.N:P fails; the message run.sh builds from that failure names the first
# alone.
set -euo pipefail
sim=$1
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
# shellcheck source=scripts/taken-address.sh
. "$root/scripts/taken-address.sh"

scratch=$(mktemp -d)
started=()
cleanup() {
    for pid in "${started[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$scratch"
}
trap cleanup EXIT

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Starts a simulator listening on KIND (tcp or udp) ADDRESS and waits for the line naming where it
# listens; sets listener_pid and listener_port. Its standard input is left empty (it keeps running).
start_listener() {
    local kind=$1 address=$2 line fd
    exec {fd}< <(exec "$sim" "--$kind" "$address" </dev/null 2>>"$scratch/listeners.err")
    listener_pid=$!
    started+=("$listener_pid")
    # A generous bound that only catches a simulator that never starts.
    if ! read -r -t 120 -u "$fd" line; then
        echo "the simulator on $kind $address did not start:" >&2
        cat "$scratch/listeners.err" >&2
        exit 1
    fi
    listener_port=${line##*:}
}

check() {
    local kind=$1 protocol=$2 name=$3 host=$4 neighbour=$5
    start_listener "$kind" "$host:0"
    local holder_pid=$listener_pid port=$listener_port
    start_listener "$kind" "$neighbour:$port"
    local neighbour_pid=$listener_pid

    if "$sim" "--$kind" "$host:$port" </dev/null >/dev/null 2>"$scratch/errors"; then
        fail "$name: a third simulator took $host:$port"
        return
    fi
    local message
    message=$(explain_address "$protocol" "$name" "$host:$port" VARIABLE "./run.sh" "there" "$scratch/errors")
    echo "$message"
    grep -q "pid=$holder_pid," <<<"$message" || fail "$name: the holder of $host:$port is not named"
    grep -q "$host:$port " <<<"$message" || fail "$name: the line of $host:$port is missing"
    ! grep -q "pid=$neighbour_pid," <<<"$message" || fail "$name: the listener on $neighbour:$port is named"
    ! grep -q "$neighbour:$port" <<<"$message" || fail "$name: $neighbour:$port is named"
}

command -v ss >/dev/null || {
    echo "FAIL: ss (package iproute2) is needed to tell who holds a port" >&2
    exit 1
}
check tcp t TCP 127.0.0.191 127.0.0.192
check udp u UDP 127.0.0.193 127.0.0.194
[ "$failures" -eq 0 ]
