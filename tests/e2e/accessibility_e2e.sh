#!/usr/bin/env bash
# End to end, as a screen reader meets the program: through AT-SPI on a
# private session bus, the window is a frame with the caption for its
# name, each choice a radio button that says what it does, and each picture
# an image named for its figure and described by what is drawn on it, with
# the end cap and join it shows, anew after every choice.
#
#   accessibility_e2e.sh PATH/TO/extpen
set -uo pipefail
app=${1:?usage: accessibility_e2e.sh PATH/TO/extpen}
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${EXTPEN_PRIVATE_BUS:-}" ]; then
  command -v dbus-run-session >/dev/null || { echo "missing dbus-run-session (./test.sh installs it)"; exit 1; }
  EXTPEN_PRIVATE_BUS=1 exec dbus-run-session -- bash "$0" "$@" 2> >(grep -v '^dbus-daemon\|SpiRegistry' >&2)
fi
source "$here/x_session.sh"
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || { echo "missing $launcher (./test.sh installs at-spi2-core)"; exit 1; }
"$launcher" --launch-immediately >/dev/null 2>&1 &
pids+=($!)
start_x
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start "$app"

tree() { /usr/bin/python3 "$here/accessible_tree.py" "$app_pid" 2>&1; }
caption="ExtCreatePen  閉じた図形と開いた図形 三角形"
tab=$'\t'
seen=$(tree)
echo "$seen"
check "the window is a frame named by the caption" grep -qx "frame$tab$caption$tab" <<<"$seen"
while IFS='|' read -r item does; do
  check "$item says what it does" grep -qx "radio button${tab}${item}${tab}${does}" <<<"$seen"
done <<'CHOICES'
PS_ENDCAP_FLAT|右の開いた図形の両端を、端点で平らに切る。
PS_ENDCAP_ROUND|右の開いた図形の両端を、半円で丸くする。
PS_ENDCAP_SQUARE|右の開いた図形の両端を、線幅の半分だけ延ばして四角くする。
PS_JOIN_BEVEL|両方の図形の角を、斜めに切り落とす。
PS_JOIN_MITER|両方の図形の角を、線の縁を延ばして尖らせる。
PS_JOIN_ROUND|両方の図形の角を、丸くする。
CHOICES
closed="image${tab}閉じた図形${tab}太い緑の線で描いた閉じた三角形。"
opened="image${tab}開いた図形${tab}太い緑の線で描いた開いた三角形。"
trace_closed="中心を白い細い線がなぞる。" trace_open="中心を白い細い線が閉じた三角形としてなぞる。"
check "the left picture is the closed figure, round and round" grep -qx \
  "${closed}三つの角は丸い（PS_JOIN_ROUND）。閉じた図形に端はなく、端点の形（PS_ENDCAP_ROUND）は表れない。$trace_closed" <<<"$seen"
check "the right picture is the open figure, round and round" grep -qx \
  "${opened}両端は半円で丸く（PS_ENDCAP_ROUND）、途中の角は丸い（PS_JOIN_ROUND）。$trace_open" <<<"$seen"

# "PS_ENDCAP_FLAT", the first item on the left; "PS_JOIN_MITER", the second on the right.
xdotool mousemove --window "$win" 40 32 click 1; sleep 0.3
xdotool mousemove --window "$win" 210 49 click 1; sleep 0.5
seen=$(tree)
echo "$seen"
check "after a choice, the pictures describe it" grep -qx \
  "${opened}両端は端点で平らに切られ（PS_ENDCAP_FLAT）、途中の角は尖っている（PS_JOIN_MITER）。$trace_open" <<<"$seen"
check "both of them" grep -qx \
  "${closed}三つの角は尖っている（PS_JOIN_MITER）。閉じた図形に端はなく、端点の形（PS_ENDCAP_FLAT）は表れない。$trace_closed" \
  <<<"$seen"
kill -TERM "$app_pid"
wait_exit
check "SIGTERM closes it with exit status 0 (got $status)" test "$status" = 0
finish
