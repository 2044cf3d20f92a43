# shellcheck shell=bash
# Sourced by run.sh: what to tell the operator when controller-sim could not take its address.

# The listeners that keep PORT of PROTOCOL (t or u) from HOST, as far as ss can tell (the process
# only when it is ours to see): one bound to HOST itself, or to the wildcard address (0.0.0.0, or
# "*" for an IPv6 socket that takes IPv4 too), which holds the port on every address. Listeners
# on the port at other addresses do not stand in the way and are left out. Without HOST, every
# listener on the port.
port_holders() {
    local protocol=$1 port=$2 host=${3:-}
    command -v ss >/dev/null || return 0
    ss -Hn "-l${protocol}p" "( sport = :$port )" 2>/dev/null |
        awk -v host="$host" '{
            bound = $4
            sub(/:[0-9]+$/, "", bound)
            sub(/%.*/, "", bound)
            if (host == "" || bound == host || bound == "[::ffff:" host "]" || bound == "0.0.0.0" || bound == "*")
                print "    " $0
        }'
}

# Why the simulator could not take ADDRESS (its error output is in ERRORS), and how to give it
# another one. The consoles always use the controller's port, so only the address can move.
explain_address() {
    local protocol=$1 name=$2 address=$3 variable=$4 command=$5 where=$6 errors=$7
    local host=${address%:*} port=${address##*:} other=127.0.0.2 taken=
    [ "$host" = "$other" ] && other=127.0.0.3
    grep -qi "in use" "$errors" && taken=yes
    if [ -n "$taken" ]; then
        echo "controller-sim could not take $name $address: another program holds that port."
        port_holders "$protocol" "$port" "$host"
        echo "Stop that program, or give the simulator another loopback address:"
    else
        echo "controller-sim could not take $name $address (its message is above). Another address:"
    fi
    echo "  $variable=$other:$port $command"
    echo "and type $other $where."
    if [ -n "$taken" ]; then
        echo "(A program that holds port $port on every address, 0.0.0.0 or *, has to be stopped: the"
        echo "console always uses that port.)"
    fi
}
