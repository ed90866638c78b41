#!/bin/sh
# private_dbus_session.sh COMMAND...: runs COMMAND in a D-Bus session of its own, with a runtime
# folder of its own. The AT-SPI bus launcher puts its socket in XDG_RUNTIME_DIR (in the home's
# cache where that is unset), so tests running at once would otherwise take over each other's bus.
set -eu
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
XDG_RUNTIME_DIR=$runtime dbus-run-session -- "$@"
