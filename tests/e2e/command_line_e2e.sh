#!/usr/bin/env bash
# The command line of the built program: --version and --help, and their
# short forms -v, -h and -?, answered on standard output with no display at
# all, and Qt's own options honoured (-platform offscreen runs it where
# there is no display).
#
#   command_line_e2e.sh PATH/TO/extpen VERSION
set -uo pipefail
app=${1:?usage: command_line_e2e.sh PATH/TO/extpen VERSION}
version=${2:?}
source "$(dirname "$0")/x_session.sh"
unset DISPLAY

for option in --version -v --help -h '-?'; do
  timeout 10 "$app" "$option" >"$work/out" 2>"$work/err"
  status=$?
  check "$option without a display: exit status 0 (got $status)" test "$status" = 0
  check "$option: nothing on standard error: $(head -c 200 "$work/err")" test ! -s "$work/err"
  if [ "$option" = --version ] || [ "$option" = -v ]; then
    check "$option prints \"extpen $version\" (got \"$(cat "$work/out")\")" test "$(cat "$work/out")" = "extpen $version"
  else
    check "$option starts with the program's name and what it does" grep -q "^extpen - " <(head -1 "$work/out")
    for listed in "-h, -?, --help" "-v, --version" -platform Ctrl+W Ctrl+Q; do
      check "$option names $listed" grep -qF -- "$listed" "$work/out"
    done
  fi
done

"$app" -platform offscreen >"$work/app.log" 2>&1 &
app_pid=$!
pids+=($app_pid)
sleep 2
check "-platform offscreen: it runs without a display" kill -0 "$app_pid"
check "and says nothing about the display: $(head -c 200 "$work/app.log")" bash -c '! grep -q "display" "$1"' _ "$work/app.log"
kill -TERM "$app_pid"
wait_exit
check "and ends with status 0 on SIGTERM (got $status)" test "$status" = 0
finish
