#!/usr/bin/env bash
# End to end: every way the program can end is an orderly one. The display
# goes away under it, there is none to begin with, the main window cannot
# be built, an error box is open when the session ends, the window is too
# large for the screen.
#
#   endings_e2e.sh PATH/TO/extpen PATH/TO/extpen_unloadable PATH/TO/extpen_failing_create
set -uo pipefail
app=${1:?usage: endings_e2e.sh EXTPEN UNLOADABLE FAILING_CREATE}
unloadable=${2:?}
failing_create=${3:?}
source "$(dirname "$0")/x_session.sh"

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
