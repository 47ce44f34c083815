#!/usr/bin/env bash
# End to end, in a real X server with a window manager: start extpen, find
# its window, check what a person sees, use it with the mouse and the
# keyboard, and close it the ordinary ways.
#
#   window_e2e.sh PATH/TO/extpen
set -uo pipefail
app=${1:?usage: window_e2e.sh PATH/TO/extpen}
source "$(dirname "$0")/x_session.sh"
for tool in import convert; do
  command -v "$tool" >/dev/null || { echo "missing $tool (./test.sh installs it)"; exit 1; }
done
start_x 1280x1024

caption="ExtCreatePen  閉じた図形と開いた図形 三角形"

# Green pixels (the pen's 0x00AA55) in a 150 x 150 picture at client x, y.
green_in() {
  local x y
  read -r wx wy _ _ <<<"$(geometry "$win")"
  x=$((wx + $1)); y=$((wy + $2))
  import -window root -crop "150x150+$x+$y" +repage "$work/crop.png" 2>/dev/null
  convert "$work/crop.png" txt:- | grep -ci '#55AA00'
}
picture() {  # a checksum of the pixels at client x, y, 150 x 150 unless a size is given
  read -r wx wy _ _ <<<"$(geometry "$win")"
  import -window root -crop "${3:-150}x${4:-150}+$((wx + $1))+$((wy + $2))" +repage "$work/pic.png" 2>/dev/null
  convert "$work/pic.png" rgb:- | md5sum | cut -d' ' -f1
}

# --- first run: looks, layout, mouse, keyboard, close by the window manager
start "$app"
check "caption is the Japanese one" test "$(xdotool getwindowname "$win")" = "$caption"
for property in _NET_WM_ICON_NAME WM_ICON_NAME; do
  check "the icon name, which taskbars show, is the caption too ($property)" \
    test "$(xprop -id "$win" $property)" = "$property(UTF8_STRING) = \"$caption\""
done
read -r x y w h <<<"$(geometry "$win")"
check "client area is 344 x 241 (got ${w}x${h})" test "$w" -eq 344 -a "$h" -eq 241
read -r fl fr ft fb <<<"$(frame_extents "$win")"
fx=$((x - fl)) fy=$((y - ft)) fw=$((w + fl + fr)) fh=$((h + ft + fb))
centre_x=$(( (1280 - fw) / 2 )) centre_y=$(( (1024 - fh) / 2 ))
check "the whole window, frame included, is centred (frame ${fw}x${fh} at $fx,$fy)" \
  test $((fx - centre_x)) -le 2 -a $((centre_x - fx)) -le 2 -a $((fy - centre_y)) -le 2 -a $((centre_y - fy)) -le 2
hints=$(xprop -id "$win" WM_NORMAL_HINTS)
check "fixed size in the hints" grep -q "minimum size: 344 by 241" <<<"$hints"
check "max size in the hints" grep -q "maximum size: 344 by 241" <<<"$hints"
xdotool windowsize "$win" 600 500; sleep 0.3
read -r _ _ w h <<<"$(geometry "$win")"
check "a resize request leaves it 344 x 241" test "$w" -eq 344 -a "$h" -eq 241
left_green=$(green_in 8 84) right_green=$(green_in 180 84)
check "left picture drawn ($left_green green pixels)" test "$left_green" -gt 2000
check "right picture drawn ($right_green green pixels)" test "$right_green" -gt 1500

left_round=$(picture 8 84) right_round=$(picture 180 84) groups_default=$(picture 8 8 160 68)
# Click "PS_ENDCAP_FLAT", the first item of the left group.
xdotool mousemove --window "$win" 40 32 click 1; sleep 0.4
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

# --- a second run, with Qt's own options; two instances run side by side
start "$app" -geometry 100x100+0+0 -style windows
first_pid=$app_pid first_win=$win
read -r x _ w h <<<"$(geometry "$win")"
check "Qt's -geometry leaves the fixed size and the centring (${w}x${h} at x $x)" \
  test "$w" -eq 344 -a "$h" -eq 241 -a "$x" -gt 100
check "Qt's -style windows draws the groups its own way" test "$(picture 8 8 160 68)" != "$groups_default"
check "and the pictures as before" test "$(picture 8 84)" = "$left_round"
start "$app"
check "a second instance has its own window" test "$win" != "$first_win"
check "without options, the groups look as in the first run" test "$(picture 8 8 160 68)" = "$groups_default"
kill -TERM "$app_pid"
wait_exit
check "SIGTERM closes it with exit status 0 (got $status)" test "$status" = 0
check "the first instance is unaffected" kill -0 "$first_pid"
app_pid=$first_pid
kill -HUP "$app_pid"
wait_exit
check "SIGHUP closes it with exit status 0 (got $status)" test "$status" = 0

finish
