# Shared by the end-to-end scripts: a private X server with a window
# manager, the program started in it, and the checks' bookkeeping.
# Source it; it sets a trap that ends everything it started.

for tool in Xvfb openbox xdotool xwininfo xprop xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "missing $tool (./test.sh installs it)"; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$work
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

failures=0
pass() { echo "ok:   $*"; }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { local what=$1; shift; if "$@"; then pass "$what"; else fail "$what"; fi; }
finish() {
  [ "$failures" -eq 0 ] && echo "all end-to-end checks passed" || echo "$failures end-to-end checks failed"
  exit $(( failures > 0 ))
}

# Starts an X server of the given size (default 1280x1024) and colour
# depth (default 24) with openbox; the server picks a free display itself,
# so tests can run side by side. Sets DISPLAY, x_pid and wm_pid.
start_x() {
  local size=${1:-1280x1024} depth=${2:-24} number=""
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 "${size}x${depth}" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  x_pid=$!
  pids+=($x_pid)
  for _ in $(seq 100); do
    number=$(cat "$work/display" 2>/dev/null)
    [ -n "$number" ] && break
    sleep 0.05
  done
  [ -n "$number" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
  export DISPLAY=:$number
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
  openbox >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  pids+=($wm_pid)
  sleep 0.5
}

stop_x() {
  kill "$wm_pid" "$x_pid" 2>/dev/null
  wait "$wm_pid" "$x_pid" 2>/dev/null
}

# Starts PROGRAM with any arguments, its output in $work/app.log; sets
# app_pid.
launch() {
  "$@" >"$work/app.log" 2>&1 &
  app_pid=$!
  pids+=($app_pid)
}

# The same, and sets win, the first window it shows.
start() {
  launch "$@"
  win=$(window_of "$app_pid")
  [ -n "$win" ] || { fail "a window appears"; cat "$work/app.log"; finish; }
  sleep 0.5  # let the first paint land
}

window_of() {  # prints the first visible window of process $1, waiting up to 10 s
  local w=""
  for _ in $(seq 100); do
    w=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -1)
    [ -n "$w" ] && break
    sleep 0.1
  done
  echo "$w"
}

geometry() {  # prints X Y W H of a window's client area
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
                           /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}'
}

frame_extents() {  # prints LEFT RIGHT TOP BOTTOM of a window's frame
  xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ,
}

# Waits up to $2 tenths of a second (default 100) for app_pid to end and
# sets status to its exit status; kills it if it does not end.
wait_exit() {
  local tenths=${1:-100}
  for _ in $(seq "$tenths"); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$app_pid" 2>/dev/null; then echo "still running: killed"; kill -9 "$app_pid"; fi
  wait "$app_pid"
  status=$?
}
