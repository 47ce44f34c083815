#!/usr/bin/env bash
# End to end: every way the program can end is an orderly one. The display
# goes away under it, there is none to begin with, the one asked for is
# not there or refuses it, the toolkit cannot start, a platform has no
# screen, too few file descriptors, no thread can be created, a scale
# factor that leaves no window, the screen has too few colours, the main
# window is destroyed by another client, Ctrl+C, SIGQUIT, signals its
# starter ignored, a second signal while it ends, a session bus that never
# answers, start-up blocked where no bus can be tried beforehand, the main
# window cannot be built, an error box is open when the session ends, the
# window is too large for the screen. A failing row shows what the program
# printed.
#
#   endings_e2e.sh PATH/TO/extpen PATH/TO/extpen_unloadable PATH/TO/extpen_failing_create PATH/TO/no_threads.so
set -uo pipefail
app=${1:?usage: endings_e2e.sh EXTPEN UNLOADABLE FAILING_CREATE NO_THREADS}
unloadable=${2:?}
failing_create=${3:?}
no_threads=${4:?}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
name=extpen  # the build's name for the program, whatever its file is called
# In the sanitizer build, the leak checker's list of suppressions at exit
# is not the program's output.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"

# A failing row shows what the program printed ($log, or else app.log), so
# that a rare fault can be read.
check() {
  local what=$1; shift
  if "$@"; then pass "$what"; return; fi
  fail "$what"
  echo "      what the program printed:"
  sed 's/^/      | /' "${log:-$work/app.log}" 2>/dev/null
}

literal() { sed 's/[][\.*^$+?(){}|/]/\\&/g' <<<"$1"; }  # TEXT as an extended regular expression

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

# --- start-ups that end at once, with status 1 and one line of the
# program's own, within 20 s: WHAT, the line (an extended regular
# expression of the whole line), then the command
ends_with_line() {
  local what=$1 line=$2
  shift 2
  timeout -s KILL 20 "$@" >"$work/app.log" 2>&1; status=$?
  clean_end "$what" 1
  check "$what: one line on standard error (got $(wc -l <"$work/app.log"))" test "$(wc -l <"$work/app.log")" -eq 1
  check "$what: the line says: $(head -c 400 "$work/app.log")" grep -Eqx "$line" "$work/app.log"
  check "$what: no advice to reinstall" bash -c '! grep -qi reinstall "$1"' _ "$work/app.log"
}

# No display at all, one that is not there, one asked for on the command
# line, and one that refuses a client without its cookie: each line names
# the display tried, and the server's own reason when it gives one.
start_x
ends_with_line "DISPLAY unset" \
  "$(literal "$name: cannot connect to the display (DISPLAY is not set, WAYLAND_DISPLAY is not set).")" \
  env -u DISPLAY "$app"
ends_with_line "DISPLAY :7777" \
  "$(literal "$name: cannot connect to the display (DISPLAY=\":7777\", WAYLAND_DISPLAY is not set).")" \
  env DISPLAY=:7777 "$app"
ends_with_line "DISPLAY :57 with -display :4321" \
  "$(literal "$name: cannot connect to the display (-display \":4321\").")" \
  env DISPLAY=:57 "$app" -display :4321
python3 -c 'import os, struct, sys
field = lambda b: struct.pack(">H", len(b)) + b
sys.stdout.buffer.write(struct.pack(">H", 0xFFFF) + field(b"") + field(b"") + field(b"MIT-MAGIC-COOKIE-1") + field(os.urandom(16)))' \
  >"$work/cookie"
Xvfb -displayfd 3 -auth "$work/cookie" -nolisten tcp 3>"$work/display-with-cookie" >"$work/xvfb-cookie.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display-with-cookie" ] && break; sleep 0.05; done
with_cookie=:$(cat "$work/display-with-cookie")
ends_with_line "a display that wants a cookie" \
  "$(literal "$name: cannot connect to the display (DISPLAY=\"$with_cookie\", WAYLAND_DISPLAY is not set): ")Authorization required.*\\." \
  env DISPLAY="$with_cookie" XAUTHORITY="$work/no-cookies" "$app"

# The display is there, but the toolkit cannot start: its own reason, with
# the platforms there are when the one asked for is not.
for how in "env QT_QPA_PLATFORM=nosuch $app" "$app -platform nosuch"; do
  ends_with_line "an unknown platform plugin ($how)" \
    "$(literal "$name: the toolkit cannot start: Could not find the Qt platform plugin \"nosuch\" (available platforms: ")[a-z0-9-]+(, [a-z0-9-]+)*\\)" \
    $how
done
check "an unknown platform plugin: the platforms there are include xcb" grep -Eq "available platforms: (.+, )?xcb[,)]" "$work/app.log"

# Every platform that starts with no screen, or cannot show an ordinary
# window, or cannot start here: none has a framebuffer, a DRM device or a
# display of its own here.
for platform in linuxfb:fb=/nonexistent/fb0 eglfs minimalegl vkkhrdisplay; do
  ends_with_line "the $platform platform" \
    "$(literal "$name: ")(the toolkit cannot start: .+|$(literal "the \"${platform%%:*}\" platform ")(has no screen to show the window on|cannot show the window).*\\.)" \
    env -u DISPLAY QT_QPA_PLATFORM="$platform" "$app"
done

# The program copied or linked under another name says the same lines,
# before the toolkit starts, while it starts and from main().
cp "$app" "$work/pen-copy"
ln -s "$app" "$work/pen-link"
for renamed in "$work/pen-copy" "$work/pen-link"; do
  ends_with_line "as $(basename "$renamed"), DISPLAY unset" \
    "$(literal "$name: cannot connect to the display (DISPLAY is not set, WAYLAND_DISPLAY is not set).")" \
    env -u DISPLAY "$renamed"
  ends_with_line "as $(basename "$renamed"), QT_SCALE_FACTOR=0" "$(literal "$name: QT_SCALE_FACTOR=\"0\" ")leaves.*" \
    env QT_SCALE_FACTOR=0 "$renamed"
  ends_with_line "as $(basename "$renamed"), ulimit -n 8" "$(literal "$name: too few file descriptors: ").*" \
    bash -c 'ulimit -n 8; exec "$1"' _ "$renamed"
done

# Too few file descriptors, no thread, a scale factor of zero or below.
for limit in 6 8; do
  ends_with_line "ulimit -n $limit" \
    "$(literal "$name: too few file descriptors: the limit is $limit (ulimit -n) and ")[0-9]+ are open; at least [0-9]+ free ones are needed\\." \
    bash -c 'ulimit -n "$1"; exec "$2"' _ "$limit" "$app"
done
ends_with_line "no thread can be created" \
  "$(literal "$name: the toolkit cannot start: a thread could not be created (")[^)]+\\)\\." \
  env LD_PRELOAD="$no_threads" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" "$app"
for factor in 0 -1 -0.5; do
  ends_with_line "QT_SCALE_FACTOR=$factor" \
    "$(literal "$name: QT_SCALE_FACTOR=\"$factor\" leaves no window to show: the scale factor must be a number above 0.")" \
    env QT_SCALE_FACTOR="$factor" "$app"
done
ends_with_line "QT_SCALE_FACTOR=100" \
  "$(literal "$name: QT_SCALE_FACTOR=\"100\" makes the window ")[0-9]+x[0-9]+ pixels, larger than every screen\\." \
  env QT_SCALE_FACTOR=100 "$app"
check "QT_SCALE_FACTOR=100: no window was shown" bash -c '! grep -q "paintEngine\|QPainter" "$1"' _ "$work/app.log"

# --- what the toolkit says is passed on, while it starts too; and one
# window is made at start, the main window (the toolkit's drag-and-drop
# log names each window it enables)
launch env QT_LOGGING_RULES="qt.qpa.xdnd=true" "$app"
win=$(window_of "$app_pid")
check "the toolkit's drag-and-drop log: the window is up" test -n "$win"
check "the toolkit's drag-and-drop log reaches standard error, for one window, the main one: $(grep -c dndEnable "$work/app.log")" \
  test "$(grep -c "qt.qpa.xdnd: dndEnable .*QWidgetWindow" "$work/app.log")" -eq 1 -a "$(grep -c dndEnable "$work/app.log")" -eq 1
kill -TERM "$app_pid"
wait_exit
clean_end "the toolkit's drag-and-drop log, then SIGTERM" 0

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

# --- a bus for the screen-reader bridge that accepts and never answers,
# the session bus or the accessibility bus named by AT_SPI_BUS_ADDRESS:
# the window comes up without the bridge, and one line names the bus. The
# socket is not named $XDG_RUNTIME_DIR/bus, where the session bus is
# looked for when none is named, so that the rest of the script keeps its
# own.
python3 "$here/silent_bus.py" "$work/silent-bus" &
pids+=($!)
for _ in $(seq 50); do [ -S "$work/silent-bus" ] && break; sleep 0.1; done
python3 "$here/silent_bus.py" --tcp "$work/silent-tcp-port" &
pids+=($!)
for _ in $(seq 50); do [ -s "$work/silent-tcp-port" ] && break; sleep 0.1; done
silent_tcp="tcp:host=127.0.0.1,port=$(cat "$work/silent-tcp-port")"
for case in "DBUS_SESSION_BUS_ADDRESS session unix:path=$work/silent-bus" \
            "AT_SPI_BUS_ADDRESS accessibility unix:path=$work/silent-bus" \
            "DBUS_SESSION_BUS_ADDRESS session $silent_tcp"; do
  read -r variable bus address <<<"$case"
  what="a silent $bus bus (${address%%:*})"
  launch env "$variable=$address" "$app"
  win=$(window_of "$app_pid")
  check "$what: the window is up within 10 s" test -n "$win"
  check "$what: one line names it: $(cat "$work/app.log")" grep -qxF \
    "$name: the $bus bus ($variable=\"$address\") does not answer: the window comes up without the screen-reader bridge." \
    "$work/app.log"
  check "$what: only that line (got $(wc -l <"$work/app.log"))" test "$(wc -l <"$work/app.log")" -eq 1
  kill -TERM "$app_pid"
  wait_exit
  clean_end "$what, then SIGTERM" 0
done

# --- no session bus at all (none named, none in the runtime folder): the
# D-Bus library would launch one (dbus-launch and dbus-daemon, left behind,
# with ~/.dbus written; with a home it cannot write, seconds of waiting).
# None is launched: nothing runs on with the program's home folder once it
# has ended, and the folder stays empty. The second home cannot be made,
# even by root.
left_with_home() {  # the processes whose HOME is $1
  for p in /proc/[0-9]*; do
    tr '\0' '\n' <"$p/environ" 2>/dev/null | grep -qxF "HOME=$1" && echo "${p#/proc/} $(cat "$p/comm" 2>/dev/null)"
  done 2>/dev/null
}
mkdir "$work/home"
: >"$work/not-a-folder"
for home in "$work/home" "$work/not-a-folder/home"; do
  [ "$home" = "$work/home" ] && what="no session bus" || what="no session bus, a home that cannot be made"
  launch env -u DBUS_SESSION_BUS_ADDRESS -u AT_SPI_BUS_ADDRESS HOME="$home" "$app"
  win=$(window_of "$app_pid")
  check "$what: the window comes up" test -n "$win"
  check "$what: nothing said" test ! -s "$work/app.log"
  kill -TERM "$app_pid"
  wait_exit
  clean_end "$what, then SIGTERM" 0
  left=$(left_with_home "$home")
  check "$what: no bus left behind (got: $left)" test -z "$left"
done
check "no session bus: nothing written to the home folder (got: $(ls -A "$work/home"))" test -z "$(ls -A "$work/home")"

# --- start-up blocked where it cannot be foreseen: a session bus reached
# through a program (here one that never answers), which cannot be tried
# beforehand. Each signal ends the process at once, by its default
# action, as no orderly end can be had while the main thread is blocked;
# with no signal, start-up ends itself within 10 s with one line.
blocked_bus="unixexec:path=$(command -v sleep),argv0=sleep,argv1=20"
for signal in TERM HUP INT; do
  launch env --default-signal=INT DBUS_SESSION_BUS_ADDRESS="$blocked_bus" "$app"
  sleep 2
  check "start-up blocked on the session bus: no window after 2 s" \
    test -z "$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null)"
  kill -"$signal" "$app_pid"
  wait_exit 20
  expected=$((128 + $(kill -l "$signal")))
  check "SIG$signal while start-up is blocked ends it within 2 s, by the signal (status $expected, got $status)" \
    test "$status" = "$expected"
done
launch env DBUS_SESSION_BUS_ADDRESS="$blocked_bus" "$app"
wait_exit 120
clean_end "start-up blocked on the session bus, within 12 s" 1
check "start-up blocked on the session bus: one line says where: $(cat "$work/app.log")" grep -qxF \
  "$name: start-up made no progress for 8 s: it is stuck connecting to the session bus (DBUS_SESSION_BUS_ADDRESS=\"$blocked_bus\") for the screen-reader bridge." \
  "$work/app.log"
check "start-up blocked on the session bus: only that line" test "$(wc -l <"$work/app.log")" -eq 1

# --- starts that are slow but alive are never ended, and say nothing:
# stopped (SIGSTOP, as a debugger stops it) for longer than start-up's
# patience, and starved: niced to 19 on one core with four busy processes.
# A failing row shows what the program printed.
launch "$app"
kill -STOP "$app_pid"
sleep 10
kill -CONT "$app_pid"
win=$(window_of "$app_pid")
check "a start stopped for 10 s: the window comes up" test -n "$win"
check "a start stopped for 10 s: nothing said" test ! -s "$work/app.log"
kill -TERM "$app_pid"
wait_exit
clean_end "a start stopped for 10 s, then SIGTERM" 0
core=$(($(nproc) - 1))
busy=()
for _ in 1 2 3 4; do
  taskset -c "$core" timeout 200 sh -c 'while :; do :; done' &
  busy+=($!)
done
launch taskset -c "$core" nice -n 19 "$app"
win=""
for _ in $(seq 180); do
  win=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -1)
  [ -n "$win" ] || ! kill -0 "$app_pid" 2>/dev/null && break
  sleep 1
done
kill "${busy[@]}" 2>/dev/null
wait "${busy[@]}" 2>/dev/null
check "a starved start (nice 19, 4 busy processes on its core): the window comes up" test -n "$win"
check "a starved start: nothing said" test ! -s "$work/app.log"
# No longer starved when it is ended: SIGTERM is to be taken up within the
# grace period, which a process niced to 19 on a core that the other tests
# share need not get.
for task in /proc/"$app_pid"/task/*; do renice -n 0 -p "${task##*/}" >/dev/null 2>&1 || true; done
taskset -a -p -c "0-$core" "$app_pid" >/dev/null || true
kill -TERM "$app_pid"
wait_exit
clean_end "a starved start, then SIGTERM" 0

# --- further ending signals, once one is taken up, change nothing: a
# closing terminal sends SIGHUP and the shell sends it again, a service
# manager sends SIGTERM and then SIGHUP. Each delay's row starts three
# programs side by side, one for each pair of signals.
pairs=("TERM HUP" "HUP HUP" "INT TERM")
for delay in 0 1 2 3 4 5 6 8 10 12 15 20; do
  rows=()
  for i in "${!pairs[@]}"; do
    env --default-signal=INT "$app" >"$work/app-$i.log" 2>&1 &
    rows[i]=$!
    pids+=($!)
  done
  for i in "${!pairs[@]}"; do
    log=$work/app-$i.log
    check "a second signal, $delay ms: the window of row $i is up" test -n "$(window_of "${rows[i]}")"
  done
  senders=()
  for i in "${!pairs[@]}"; do
    read -r first second <<<"${pairs[i]}"
    ( kill -"$first" "${rows[i]}"; [ "$delay" -gt 0 ] && sleep "0.$(printf %03d "$delay")"; kill -"$second" "${rows[i]}" ) \
      2>/dev/null &
    senders+=($!)
  done
  wait "${senders[@]}"
  for i in "${!pairs[@]}"; do
    read -r first second <<<"${pairs[i]}"
    app_pid=${rows[i]} log=$work/app-$i.log
    wait_exit
    check "SIG$first, then SIG$second $delay ms later: exit status 0 (got $status)" test "$status" = 0
  done
  unset log
done

# --- the main window's description cannot be loaded: the error is shown,
# then start-up ends with status 1
start "$unloadable"
check "an unloadable window: the error box has the program's title" \
  test "$(xdotool getwindowname "$win")" = "$(basename "$unloadable")"
sleep 9  # past the bound on start-up, which the error box's event loop ends
check "an unloadable window: the error box waits for the user past 8 s" kill -0 "$app_pid"
xdotool windowactivate --sync "$win" key --clearmodifiers Return
wait_exit
clean_end "an unloadable window, once the error is dismissed" 1
check "an unloadable window: nothing on standard error" test ! -s "$work/app.log"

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
  grep -qx "$name: the screen has 8-bit colour; at least 16-bit colour is needed." "$work/app.log"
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
