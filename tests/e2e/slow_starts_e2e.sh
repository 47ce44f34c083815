#!/usr/bin/env bash
# End to end: starts that are slow but alive come up, however long they
# take, and say nothing of it: paused 10 s at a debugger's breakpoint in
# the main window's creation and in the toolkit's start, and under
# valgrind's memcheck (not in a sanitizer build, which valgrind cannot
# run). Start-up watches for progress, not for time (startup_watch.h).
# A failing row shows what the program and the debugger printed.
#
#   slow_starts_e2e.sh PATH/TO/extpen
set -uo pipefail
app=${1:?usage: slow_starts_e2e.sh EXTPEN}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"

show() {  # WHAT, then the checks' command: a failing one shows the log
  local what=$1; shift
  if "$@"; then pass "$what"; return; fi
  fail "$what"
  sed 's/^/      | /' "$work/app.log"
}

# Waits up to $1 seconds for a window of process $2; prints it.
window_within() {
  local w=""
  for _ in $(seq "$1"); do
    w=$(xdotool search --onlyvisible --pid "$2" 2>/dev/null | head -1)
    [ -n "$w" ] || ! kill -0 "$2" 2>/dev/null && break
    sleep 1
  done
  echo "$w"
}

# The program's process under a tool that started it: the child of $1
# that runs the program, waiting up to 10 s for it.
program_under() {
  local child=""
  for _ in $(seq 100); do
    child=$(pgrep -P "$1" -x "$(basename "$app")" | head -1)
    [ -z "$child" ] && child=$(pgrep -P "$1" | head -1)
    [ -n "$child" ] && break
    sleep 0.1
  done
  echo "$child"
}

start_x
# gdb: stopped at the breakpoint for 10 s, longer than start-up's
# patience, then on; the window is then closed with Ctrl+W.
for where in TForm1::FormCreate xcb_connect; do
  what="paused 10 s at a breakpoint in $where"
  # The leak checker of a sanitizer build cannot run under a debugger.
  launch env ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" gdb -q -batch -ex 'set breakpoint pending on' -ex "break $where" -ex run -ex 'shell sleep 10' \
    -ex 'handle SIGTERM nostop noprint pass' -ex continue --args "$app"
  gdb_pid=$app_pid
  program=$(program_under "$gdb_pid")
  win=$(window_within 60 "$program")
  show "$what: the window comes up" test -n "$win"
  show "$what: it stopped there" grep -q "Breakpoint 1, .*${where#*::}" "$work/app.log"
  xdotool windowactivate --sync "$win" key --clearmodifiers ctrl+w 2>/dev/null
  wait_exit 100
  show "$what: it ends normally once closed" grep -q "exited normally" "$work/app.log"
  show "$what: the program said nothing of its start" bash -c '! grep -q "^extpen:" "$1"' _ "$work/app.log"
done

# valgrind: several seconds to the window, all of it computing.
if [ -n "$(nm "$app" 2>/dev/null | grep -m1 __asan_init)" ]; then
  echo "skipped: under valgrind (a sanitizer build)"
else
  what="under valgrind --tool=memcheck"
  launch valgrind -q --tool=memcheck "$app"
  win=$(window_within 180 "$app_pid")
  show "$what: the window comes up" test -n "$win"
  xdotool windowactivate --sync "$win" key --clearmodifiers ctrl+w 2>/dev/null
  wait_exit 600
  show "$what: closed with Ctrl+W, it ends with status 0 (got $status)" test "$status" = 0
  show "$what: the program said nothing of its start" bash -c '! grep -q "^extpen:" "$1"' _ "$work/app.log"
fi
stop_x
finish
