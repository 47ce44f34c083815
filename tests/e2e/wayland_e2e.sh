#!/usr/bin/env bash
# End to end on Wayland: extpen in a headless Weston compositor, with no X
# server to fall back on. Started with QT_QPA_PLATFORM=wayland, and as a
# Wayland session starts it (only WAYLAND_DISPLAY and XDG_SESSION_TYPE set),
# its window comes up natively, drawn, with nothing on standard error, and
# SIGTERM ends it with status 0.
#
#   wayland_e2e.sh PATH/TO/extpen
set -uo pipefail
app=${1:?usage: wayland_e2e.sh PATH/TO/extpen}
source "$(dirname "$0")/x_session.sh"
for tool in weston weston-screenshooter convert; do
  command -v "$tool" >/dev/null || { echo "missing $tool (./test.sh installs it)"; exit 1; }
done
unset DISPLAY XDG_SESSION_TYPE
# Qt's Wayland plugin loads Mesa's software driver, which leaks a block and
# is unloaded at exit, so that LeakSanitizer cannot tell whose it is: in a
# sanitizer build, leaks are looked for in every other test, not here.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

# A compositor of its own, in the test's runtime folder; --debug lets the
# screenshooter take what it shows.
socket=extpen-wayland-e2e
weston --backend=headless-backend.so --use-pixman --debug --socket="$socket" --width=1280 --height=1024 \
  --idle-time=0 >"$work/weston.log" 2>&1 &
weston_pid=$!
pids+=($weston_pid)
for _ in $(seq 100); do [ -S "$XDG_RUNTIME_DIR/$socket" ] && break; sleep 0.05; done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || { echo "weston did not start"; cat "$work/weston.log"; exit 1; }

# Green pixels (the pen's 0x00AA55) on the compositor's screen.
green_on_screen() {
  rm -f "$work"/wayland-screenshot-*.png
  (cd "$work" && WAYLAND_DISPLAY=$socket weston-screenshooter >/dev/null 2>&1)
  convert "$work"/wayland-screenshot-*.png -alpha off -fill black +opaque '#55AA00' -fill white -opaque '#55AA00' \
    -format '%[fx:round(mean*w*h)]' info: 2>/dev/null || echo 0
}

# run WHAT ENVIRONMENT...: starts extpen with ENVIRONMENT and checks it.
run() {
  local what=$1
  shift
  env "$@" "$app" >"$work/app.log" 2>&1 &
  app_pid=$!
  pids+=($app_pid)
  local green=0
  for _ in $(seq 50); do
    green=$(green_on_screen)
    [ "$green" -gt 4000 ] && break
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  check "$what: the window is up, both pictures drawn ($green green pixels on the screen)" test "$green" -gt 4000
  check "$what: nothing on standard error: $(head -c 300 "$work/app.log")" test ! -s "$work/app.log"
  kill -TERM "$app_pid"
  wait "$app_pid"
  local status=$?
  check "$what: SIGTERM ends it with status 0 (got $status)" test "$status" = 0
  for _ in $(seq 50); do
    green=$(green_on_screen)
    [ "$green" -eq 0 ] && break
    sleep 0.1
  done
  check "$what: and the window is gone ($green green pixels left)" test "$green" -eq 0
}

run "QT_QPA_PLATFORM=wayland" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland
run "a Wayland session" WAYLAND_DISPLAY="$socket" XDG_SESSION_TYPE=wayland
finish
