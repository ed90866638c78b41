# Sourced by the benchmark scripts: a private X server with openbox.
#   start_screen WIDTHxHEIGHTxDEPTH   starts both, sets DISPLAY, $server and $window_manager
#   stop_screen                       ends both
# The caller sets $scratch to a folder of its own.

start_screen() {
  exec 3>"$scratch/display"
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset >/dev/null 2>&1 &
  server=$!
  exec 3>&-
  for _ in $(seq 100); do [ -s "$scratch/display" ] && break; sleep 0.05; done
  export DISPLAY=":$(cat "$scratch/display")"
  HOME="$scratch" openbox --sm-disable >/dev/null 2>&1 &
  window_manager=$!
  sleep 0.5
}

stop_screen() {
  kill "$window_manager" "$server" 2>/dev/null || true
  wait "$window_manager" "$server" 2>/dev/null || true
  window_manager=""
  server=""
  : >"$scratch/display"
}
