#!/usr/bin/env bash
# End to end: every way the program can end is an orderly one. The display
# goes away under it, there is none to begin with, the toolkit cannot
# start, the screen has too few colours, the main window is destroyed by
# another client, Ctrl+C, SIGQUIT, signals its starter ignored, signals
# while start-up is blocked on a session bus that never answers, the main
# window cannot be built, an error box is open when the session ends, the
# window is too large for the screen.
#
#   endings_e2e.sh PATH/TO/extpen PATH/TO/extpen_unloadable PATH/TO/extpen_failing_create
set -uo pipefail
app=${1:?usage: endings_e2e.sh EXTPEN UNLOADABLE FAILING_CREATE}
unloadable=${2:?}
failing_create=${3:?}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"

# The program ended by itself: no signal, no crash report of any kind.
clean_end() {  # WHAT EXPECTED_STATUS
  check "$1: exit status $2 (got $status)" test "$status" = "$2"
  check "$1: nothing on standard error about a crash" \
    bash -c '! grep -Eq "Segmentation|Aborted|core dumped|Sanitizer|runtime error" "$1"' _ "$work/app.log"
}

# --- the X server goes away under it
start_x
start "$app"
kill -KILL "$x_pid"
wait_exit
clean_end "the X server is killed" 1
stop_x

# --- the X server ends the client's connection (xkill, xdotool windowkill)
start_x
start "$app"
xdotool windowkill "$win"
wait_exit
clean_end "the window is killed with xdotool windowkill" 1
stop_x

# --- no display at all, or one that is not there
start_x
for display in unset :7777; do
  if [ "$display" = unset ]; then env -u DISPLAY "$app" >"$work/app.log" 2>&1; status=$?
  else DISPLAY=$display "$app" >"$work/app.log" 2>&1; status=$?; fi
  clean_end "DISPLAY $display" 1
  check "DISPLAY $display: one line on standard error (got $(wc -l <"$work/app.log"))" \
    test "$(wc -l <"$work/app.log")" -eq 1
  check "DISPLAY $display: it says what it tried: $(cat "$work/app.log")" \
    grep -q "cannot connect to the display (DISPLAY$( [ "$display" = unset ] && echo ' is not set' || echo "=\"$display\""), WAYLAND_DISPLAY is not set)" "$work/app.log"
  check "DISPLAY $display: no advice to reinstall" bash -c '! grep -qi reinstall "$1"' _ "$work/app.log"
done

# --- the display is there, but the toolkit cannot start: its own reason
QT_QPA_PLATFORM=nosuch "$app" >"$work/app.log" 2>&1; status=$?
clean_end "an unknown platform plugin" 1
check "an unknown platform plugin: one line on standard error (got $(wc -l <"$work/app.log"))" \
  test "$(wc -l <"$work/app.log")" -eq 1
check "an unknown platform plugin: the toolkit's reason: $(cat "$work/app.log")" \
  grep -qx "$(basename "$app"): the toolkit cannot start: Could not find the Qt platform plugin \"nosuch\" in \"\"" \
  "$work/app.log"

# --- another client destroys the main window (xdotool windowclose: XDestroyWindow)
start "$app"
xdotool windowclose "$win"
wait_exit 30
clean_end "the window is destroyed by another client, within 3 s" 0

# --- Ctrl+C in the terminal that started it: as SIGTERM
start env --default-signal=INT "$app"
kill -INT "$app_pid"
wait_exit 10
clean_end "SIGINT, within a second" 0

# --- SIGQUIT keeps its default: quit with a core (none is written here)
start bash -c 'ulimit -c 0; exec env --default-signal=QUIT "$0"' "$app"
kill -QUIT "$app_pid"
wait_exit 10
check "SIGQUIT quits by the signal (status 131, got $status)" test "$status" = 131

# --- a signal ignored by whoever started the program stays ignored: a
# script's background job ignores SIGINT, nohup ignores SIGHUP
for case in "INT" "HUP nohup"; do
  read -r signal starter <<<"$case"
  start ${starter:+"$starter"} "$app"
  kill -"$signal" "$app_pid"
  sleep 0.5
  check "SIG$signal ignored by ${starter:-the starting shell}: the program runs on" kill -0 "$app_pid"
  kill -TERM "$app_pid"
  wait_exit
  clean_end "SIG$signal ignored by ${starter:-the starting shell}, then SIGTERM" 0
done

# --- start-up blocked on a session bus that never answers: each signal
# ends the process at once, by its default action, as no orderly end can
# be had while the main thread is blocked. The socket is not named
# $XDG_RUNTIME_DIR/bus, where the session bus is looked for when none is
# named, so that the rest of the script keeps its own.
python3 "$here/silent_bus.py" "$work/silent-bus" &
pids+=($!)
for _ in $(seq 50); do [ -S "$work/silent-bus" ] && break; sleep 0.1; done
for signal in TERM HUP INT; do
  launch env --default-signal=INT DBUS_SESSION_BUS_ADDRESS="unix:path=$work/silent-bus" "$app"
  sleep 2
  check "start-up on a silent session bus is blocked: no window after 2 s" \
    test -z "$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null)"
  kill -"$signal" "$app_pid"
  wait_exit 20
  expected=$((128 + $(kill -l "$signal")))
  check "SIG$signal while start-up is blocked ends it within 2 s, by the signal (status $expected, got $status)" \
    test "$status" = "$expected"
done

# --- the main window's description cannot be loaded: the error is shown,
# then start-up ends with status 1
start "$unloadable"
check "an unloadable window: the error box has the program's title" \
  test "$(xdotool getwindowname "$win")" = "$(basename "$unloadable")"
xdotool windowactivate --sync "$win" key --clearmodifiers Return
wait_exit
clean_end "an unloadable window, once the error is dismissed" 1

# --- the creation handler fails: the error is shown, then the window
start "$failing_create"
box=$win
xdotool windowactivate --sync "$box" key --clearmodifiers Return
sleep 0.5
win=$(xdotool search --onlyvisible --pid "$app_pid" --name "ExtCreatePen" | head -1)
check "a failing creation handler: the window is still shown" test -n "$win"
kill -TERM "$app_pid"
wait_exit
clean_end "a failing creation handler, then SIGTERM" 0

# --- the session ends while an error box is open
for signal in TERM HUP; do
  start "$failing_create"
  kill -"$signal" "$app_pid"
  wait_exit 10
  clean_end "SIG$signal with an error box open, within a second" 0
done
stop_x

# --- a screen of 8-bit colour, which the style cannot draw on
start_x 640x480 8
"$app" >"$work/app.log" 2>&1; status=$?
clean_end "an 8-bit screen" 1
check "an 8-bit screen: one line, what it has and what is needed: $(cat "$work/app.log")" \
  grep -qx "$(basename "$app"): the screen has 8-bit colour; at least 16-bit colour is needed." "$work/app.log"
check "an 8-bit screen: only that line (got $(wc -l <"$work/app.log"))" test "$(wc -l <"$work/app.log")" -eq 1
stop_x

# --- a screen smaller than the window: the title bar stays on it
start_x 320x200
start "$app"
read -r x y _ _ <<<"$(geometry "$win")"
read -r fl _ ft _ <<<"$(frame_extents "$win")"
check "on a small screen the frame's top-left is on it (at $((x - fl)),$((y - ft)))" \
  test $((x - fl)) -ge 0 -a $((y - ft)) -ge 0
kill -TERM "$app_pid"
wait_exit
clean_end "on a small screen, SIGTERM" 0
stop_x

finish
