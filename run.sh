#!/usr/bin/env bash
# Installs what is missing, builds, starts controller-sim with the links the chosen console uses,
# and starts that console. Builds only the programs (the tests and benchmarks are test.sh's). The
# simulator stops when the console exits, and both stop when this script is interrupted.
#
#   ./run.sh            console QVN_7180 against the simulator's serial line and TCP port
#   ./run.sh udp        the UDP console QVN_7180_UDP against the simulator's UDP port
#
# Where the simulator listens; a port another program holds is left to it by moving these:
#   QVN_SIM_TCP   Modbus/TCP address, 127.0.0.1:502. The console connects to port 502, so move
#                 the address (QVN_SIM_TCP=127.0.0.2:502) and type that host in the console.
#   QVN_SIM_UDP   UDP address, 127.0.0.1:8192. The UDP console sends to port 8192, so move the
#                 address (QVN_SIM_UDP=127.0.0.2:8192) and type it as "제어모듈 IP".
#   QVN_RUN_DIR   folder of the simulator's pseudo-terminal (ttySIM) and log, /tmp/qvn-7180.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build_dir=${BUILD_DIR:-"$root/build"}
run_dir=${QVN_RUN_DIR:-/tmp/qvn-7180}
tty_link="$run_dir/ttySIM"
tcp_address=${QVN_SIM_TCP:-127.0.0.1:502}
udp_address=${QVN_SIM_UDP:-127.0.0.1:8192}
# The UDP console's own port: fixed, as the controller answers to it.
udp_console_port=1000

mode=${1:-console}
case "$mode" in
    console | udp) ;;
    *)
        echo "usage: $0 [udp]" >&2
        exit 2
        ;;
esac

"$root/scripts/install-deps.sh"
if [ ! -x "$build_dir/console/QVN_7180" ]; then
    echo "First start: building the programs into $build_dir (several minutes on a laptop; later starts take seconds)."
fi
BUILD_DIR="$build_dir" "$root/scripts/build.sh" --programs
mkdir -p "$run_dir"

sim_binary="$build_dir/tools/controller-sim/controller-sim"
if [ "$mode" = udp ]; then
    sim_links=(--udp "$udp_address")
    sim_port=${udp_address##*:}
else
    sim_links=(--rtu "$tty_link" --tcp "$tcp_address")
    sim_port=${tcp_address##*:}
fi
# Port 502 is a privileged port. Rather than running the simulator as root (its pseudo-terminal
# would then belong to root), give the binary just the right to bind it.
if [ "$(id -u)" -ne 0 ] && [ "$sim_port" -lt 1024 ]; then
    sudo setcap cap_net_bind_service=+ep "$sim_binary"
fi

# port_holders and explain_address: what to say when an address is taken.
# shellcheck source=scripts/taken-address.sh
. "$root/scripts/taken-address.sh"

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

# Its error output goes to the terminal and is kept, to tell which of its links could not start.
sim_errors="$run_dir/controller-sim.err"
"$sim_binary" "${sim_links[@]}" --log "$run_dir/controller-sim.log" 2> >(tee "$sim_errors" >&2) &
sim_pid=$!
sleep 1
if ! kill -0 "$sim_pid" 2>/dev/null; then
    echo >&2
    if grep -q "TCP" "$sim_errors"; then
        explain_address t TCP "$tcp_address" QVN_SIM_TCP "./run.sh" "as the host in the connection dialog" \
            "$sim_errors" >&2
    elif grep -q "UDP" "$sim_errors"; then
        explain_address u UDP "$udp_address" QVN_SIM_UDP "./run.sh udp" "as \"제어모듈 IP\"" "$sim_errors" >&2
    else
        echo "controller-sim did not start (its message is above). Its pseudo-terminal and log are in" >&2
        echo "$run_dir; QVN_RUN_DIR=<another folder> ./run.sh puts them elsewhere." >&2
    fi
    exit 1
fi

if [ "$mode" = udp ]; then
    cat <<MSG

controller-sim is running:
  UDP:    ${udp_address%:*} port ${udp_address##*:} (UDP console: choose PC address 127.0.0.1, controller ${udp_address%:*})
  log:    $run_dir/controller-sim.log

MSG
    if [ -n "$(port_holders u "$udp_console_port")" ]; then
        echo "UDP port $udp_console_port, the UDP console's own, is taken:" >&2
        port_holders u "$udp_console_port" >&2
        echo "\"통신연결\" fails (\"Please, Check PC Lan Port Connection!\") until that program frees it." >&2
    fi
    # The UDP console's own port 1000 is privileged too.
    udp_console="$build_dir/udpconsole/QVN_7180_UDP"
    if [ "$(id -u)" -ne 0 ]; then
        sudo setcap cap_net_bind_service=+ep "$udp_console"
    fi
    "$udp_console" &
else
    cat <<MSG

controller-sim is running:
  serial: $tty_link (choose "Serial Port" in the connection dialog: it is listed first)
  TCP:    ${tcp_address%:*} port ${tcp_address##*:} (choose "TCP/IP (HOST)" and type ${tcp_address%:*})
  log:    $run_dir/controller-sim.log

MSG
    # The console lists the ports QVN_SERIAL_PORTS names before the system's: the simulator's
    # pseudo-terminal comes first, so choosing "Serial Port" opens it.
    QVN_SERIAL_PORTS="$tty_link" "$build_dir/console/QVN_7180" &
fi
# Waiting in the background lets a signal to this script reach its traps at once.
console_pid=$!
wait "$console_pid"
