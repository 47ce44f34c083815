#!/usr/bin/env bash
# End to end, in a real X server with a window manager: start extpen, find
# its window, check what a person sees, use it with the mouse and the
# keyboard, and close it the ordinary ways.
#
#   window_e2e.sh PATH/TO/extpen
set -uo pipefail
app=${1:?usage: window_e2e.sh PATH/TO/extpen}
for tool in Xvfb openbox xdotool xwininfo xprop import convert; do
  command -v "$tool" >/dev/null || { echo "missing $tool (./test.sh installs it)"; exit 1; }
done

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT

display=""
for n in $(seq 140 199); do
  [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || { display=:$n; break; }
done
[ -n "$display" ] || { echo "no free display"; exit 1; }
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
openbox >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 0.5
export XDG_RUNTIME_DIR=$work

failures=0
pass() { echo "ok:   $*"; }
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
check() { local what=$1; shift; if "$@"; then pass "$what"; else fail "$what"; fi; }

caption="ExtCreatePen  閉じた図形と開いた図形 三角形"

# Starts extpen with any arguments; sets app_pid and win.
start() {
  "$app" "$@" >"$work/app.log" 2>&1 &
  app_pid=$!
  pids+=($app_pid)
  win=""
  for _ in $(seq 100); do
    win=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -1)
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || { fail "a window appears"; cat "$work/app.log"; exit 1; }
  sleep 0.5  # let the first paint land
}

geometry() {  # prints X Y W H of the window's client area
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
                           /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}'
}

# Green pixels (the pen's 0x00AA55) in a 150 x 150 picture at client x, y.
green_in() {
  local x y
  read -r wx wy _ _ <<<"$(geometry "$win")"
  x=$((wx + $1)); y=$((wy + $2))
  import -window root -crop "150x150+$x+$y" +repage "$work/crop.png" 2>/dev/null
  convert "$work/crop.png" txt:- | grep -ci '#55AA00'
}
picture() {  # a checksum of a picture's pixels
  read -r wx wy _ _ <<<"$(geometry "$win")"
  import -window root -crop "150x150+$((wx + $1))+$((wy + $2))" +repage "$work/pic.png" 2>/dev/null
  convert "$work/pic.png" rgb:- | md5sum | cut -d' ' -f1
}

wait_exit() {  # waits for app_pid and sets status to its exit status
  for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$app_pid" 2>/dev/null; then echo "still running: killed"; kill -9 "$app_pid"; fi
  wait "$app_pid"
  status=$?
}

# --- first run: looks, layout, mouse, keyboard, close by the window manager
start
check "caption is the Japanese one" test "$(xdotool getwindowname "$win")" = "$caption"
read -r x y w h <<<"$(geometry "$win")"
check "client area is 344 x 241 (got ${w}x${h})" test "$w" -eq 344 -a "$h" -eq 241
centre_x=$(( (1280 - 344) / 2 )) centre_y=$(( (1024 - 241) / 2 ))
check "centred on the screen (client at $x,$y)" test $((x - centre_x)) -le 2 -a $((centre_x - x)) -le 2 \
  -a $((y - centre_y)) -le 30 -a $((centre_y - y)) -le 30
hints=$(xprop -id "$win" WM_NORMAL_HINTS)
check "fixed size in the hints" grep -q "minimum size: 344 by 241" <<<"$hints"
check "max size in the hints" grep -q "maximum size: 344 by 241" <<<"$hints"
xdotool windowsize "$win" 600 500; sleep 0.3
read -r _ _ w h <<<"$(geometry "$win")"
check "a resize request leaves it 344 x 241" test "$w" -eq 344 -a "$h" -eq 241
left_green=$(green_in 8 84) right_green=$(green_in 180 84)
check "left picture drawn ($left_green green pixels)" test "$left_green" -gt 2000
check "right picture drawn ($right_green green pixels)" test "$right_green" -gt 1500

left_round=$(picture 8 84) right_round=$(picture 180 84)
# Click "PS_ENDCAP_FLAT", the first item of the left group.
xdotool mousemove --window "$win" 40 24 click 1; sleep 0.4
check "a click on flat redraws the right picture" test "$(picture 180 84)" != "$right_round"
check "and leaves the left one as it was" test "$(picture 8 84)" = "$left_round"
# Down moves the selection to "PS_ENDCAP_ROUND" again.
xdotool key --window "$win" Down; sleep 0.4
check "Down selects round again: the right picture is as at the start" test "$(picture 180 84)" = "$right_round"
# Tab to the join group, Up from round to miter: both pictures change.
xdotool key --window "$win" Tab Up; sleep 0.4
check "Tab then Up selects miter: the left picture changes" test "$(picture 8 84)" != "$left_round"

xdotool windowactivate --sync "$win" key --clearmodifiers alt+F4
wait_exit
check "closed by the window manager (Alt+F4), exit status 0 (got $status)" test "$status" = 0

# --- a second run, with Qt's own options: they change nothing; two instances run side by side
start -geometry 100x100+0+0 -reverse -style windows
first_pid=$app_pid first_win=$win
read -r x _ w h <<<"$(geometry "$win")"
check "command-line options change nothing (${w}x${h} at x $x)" test "$w" -eq 344 -a "$h" -eq 241 -a "$x" -gt 100
start
check "a second instance has its own window" test "$win" != "$first_win"
kill -TERM "$app_pid"
wait_exit
check "SIGTERM closes it with exit status 0 (got $status)" test "$status" = 0
check "the first instance is unaffected" kill -0 "$first_pid"
app_pid=$first_pid
kill -HUP "$app_pid"
wait_exit
check "SIGHUP closes it with exit status 0 (got $status)" test "$status" = 0

[ "$failures" -eq 0 ] && echo "all end-to-end checks passed" || echo "$failures end-to-end checks failed"
exit $(( failures > 0 ))
