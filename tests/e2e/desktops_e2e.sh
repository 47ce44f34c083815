#!/usr/bin/env bash
# End to end, on the desktops users have: a table of styles, scales (Qt's
# scale factor, or the X resources' Xft.dpi as GNOME's Large Text sets it)
# and the keys that close a window. In each case the window keeps the
# desktop's scale and, where the style's items fit, its size; its pictures
# show whole pixels; and the key closes it as the close button does.
#
#   desktops_e2e.sh PATH/TO/extpen PATH/TO/extpen.png
#
# extpen.png is the window at 1x under Fusion, as the README shows it.
set -uo pipefail
app=${1:?usage: desktops_e2e.sh PATH/TO/extpen PATH/TO/extpen.png}
reference=${2:?usage: desktops_e2e.sh PATH/TO/extpen PATH/TO/extpen.png}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x_session.sh"
for tool in import convert compare python3; do
  command -v "$tool" >/dev/null || { echo "missing $tool (./test.sh installs it)"; exit 1; }
done
start_x 1280x1024
convert "$reference" rgb:"$work/reference.rgb"

# style         QT_SCALE_FACTOR  Xft.dpi  closed with
cases="
fusion          1                -        ctrl+q
windows         1                -        ctrl+w
adwaita         1                -        ctrl+q
adwaita-dark    1                -        ctrl+w
fusion          1.25             -        ctrl+w
fusion          1.5              -        ctrl+q
fusion          1.75             -        ctrl+w
fusion          2                -        ctrl+q
fusion          3                -        ctrl+w
fusion          -                120      ctrl+q
fusion          -                144      ctrl+w
fusion          -                192      ctrl+q
windows         1.5              -        ctrl+q
adwaita         2                -        ctrl+w
adwaita-dark    -                144      ctrl+q
"

# Whether $1 is within one of $2 (device pixels round either way).
about() { python3 -c "import sys; sys.exit(abs($1 - $2) > 1)"; }

while read -r style scale dpi key; do
  [ -n "$style" ] || continue
  echo "-- $style, scale factor $scale, Xft.dpi $dpi, closed with $key"
  if [ "$dpi" = - ]; then
    xprop -root -remove RESOURCE_MANAGER
    ratio=$scale
  else
    xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	$dpi"
    ratio=$(python3 -c "print($dpi / 96)")
  fi
  settings=(QT_STYLE_OVERRIDE="$style")
  [ "$scale" = - ] || settings+=(QT_SCALE_FACTOR="$scale")
  start env "${settings[@]}" "$app"
  read -r x y w h <<<"$(geometry "$win")"
  case $style in
    fusion | windows)
      check "the items fit: the window is 344 x 241 at $ratio x (${w}x${h})" \
        about "$w" "344 * $ratio" && about "$h" "241 * $ratio" ;;
    *)
      check "the window keeps the desktop's scale, and grows where the style needs room (${w}x${h})" \
        python3 -c "import sys; sys.exit(not ($w >= 344 * $ratio - 1 and $h > 241 * $ratio))" ;;
  esac
  import -window root -crop "${w}x${h}+$x+$y" +repage "$work/shot.png" 2>/dev/null
  if [ "$style $ratio" = "fusion 1" ]; then
    differ=$(compare -metric AE "$work/shot.png" "$reference" null: 2>&1)
    check "the window is the README's picture, pixel for pixel ($differ pixels differ)" test "$differ" = 0
  fi
  convert "$work/shot.png" rgb:"$work/shot.rgb"
  check "the pictures show whole pixels" python3 "$here/whole_pixels.py" "$work/shot.rgb" "$w" "$h" "$ratio" \
    "$work/reference.rgb"
  xdotool windowactivate --sync "$win" key --clearmodifiers "$key"
  wait_exit 50
  check "$key closes it, exit status 0 (got $status)" test "$status" = 0
done <<<"$cases"
finish
