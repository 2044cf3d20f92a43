#!/usr/bin/env bash
# Installs what is missing, builds, starts controller-sim on a pseudo-terminal and on TCP, and
# starts the console. Builds only the programs (the tests and benchmarks are test.sh's). The
# simulator stops when the console exits, and both stop when this script is interrupted.
#
#   ./run.sh            console QVN_7180 against the simulator
#   ./run.sh udp        the UDP console QVN_7180_UDP instead
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build_dir=${BUILD_DIR:-"$root/build"}
run_dir=${QVN_RUN_DIR:-/tmp/qvn-7180}
tty_link="$run_dir/ttySIM"
tcp_address=${QVN_SIM_TCP:-127.0.0.1:502}

"$root/scripts/install-deps.sh"
BUILD_DIR="$build_dir" "$root/scripts/build.sh" --programs
mkdir -p "$run_dir"

sim_binary="$build_dir/tools/controller-sim/controller-sim"
# TCP port 502 is a privileged port. Rather than running the simulator as root (its
# pseudo-terminal would then belong to root), give the binary just the right to bind it.
if [ "$(id -u)" -ne 0 ] && [ "${tcp_address##*:}" -lt 1024 ]; then
    sudo setcap cap_net_bind_service=+ep "$sim_binary"
fi
udp_address=${QVN_SIM_UDP:-127.0.0.1:8192}

# Whatever ends this script (the console's exit, a failure, Ctrl+C, a kill) stops what it started
# and waits for it, so no simulator is left holding the ports and the pseudo-terminal.
sim_pid=
console_pid=
stop_started() {
    for pid in $console_pid $sim_pid; do
        if kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
}
trap stop_started EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

"$sim_binary" --rtu "$tty_link" --tcp "$tcp_address" --udp "$udp_address" --log "$run_dir/controller-sim.log" &
sim_pid=$!
sleep 1
if ! kill -0 "$sim_pid" 2>/dev/null; then
    echo "controller-sim did not start (is another one running?)" >&2
    exit 1
fi

cat <<MSG

controller-sim is running:
  serial: $tty_link (choose "Serial Port" in the connection dialog)
  TCP:    ${tcp_address%:*} port ${tcp_address##*:} (choose "TCP/IP (HOST)" and type the address)
  UDP:    ${udp_address%:*} port ${udp_address##*:} (UDP console: choose PC address 127.0.0.1, controller 127.0.0.1)
  log:    $run_dir/controller-sim.log

MSG

if [ "${1:-}" = "udp" ]; then
    # The UDP console's own port 1000 is privileged too.
    udp_console="$build_dir/udpconsole/QVN_7180_UDP"
    if [ "$(id -u)" -ne 0 ]; then
        sudo setcap cap_net_bind_service=+ep "$udp_console"
    fi
    "$udp_console" &
else
    # The console lists serial ports from the system; the simulator's pseudo-terminal is offered
    # through QVN_SERIAL_PORTS as well.
    QVN_SERIAL_PORTS="$tty_link" "$build_dir/console/QVN_7180" &
fi
# Waiting in the background lets a signal to this script reach its traps at once.
console_pid=$!
wait "$console_pid"
