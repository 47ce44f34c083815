#!/usr/bin/env bash
# End to end, as a screen reader meets the program: through AT-SPI on a
# private session bus, the window is a frame with the caption for its
# name, and each picture an image named for its figure and described by the
# end cap and join it shows, anew after every choice.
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
check "the left picture is the closed figure, round and round" \
  grep -qx "image${tab}閉じた図形${tab}PS_ENDCAP_ROUND, PS_JOIN_ROUND" <<<"$seen"
check "the right picture is the open figure, round and round" \
  grep -qx "image${tab}開いた図形${tab}PS_ENDCAP_ROUND, PS_JOIN_ROUND" <<<"$seen"

# "PS_ENDCAP_FLAT", the first item on the left; "PS_JOIN_MITER", the second on the right.
xdotool mousemove --window "$win" 40 32 click 1; sleep 0.3
xdotool mousemove --window "$win" 210 49 click 1; sleep 0.5
seen=$(tree)
echo "$seen"
check "after a choice, the pictures describe it" \
  grep -qx "image${tab}開いた図形${tab}PS_ENDCAP_FLAT, PS_JOIN_MITER" <<<"$seen"
check "both of them" grep -qx "image${tab}閉じた図形${tab}PS_ENDCAP_FLAT, PS_JOIN_MITER" <<<"$seen"
kill -TERM "$app_pid"
wait_exit
check "SIGTERM closes it with exit status 0 (got $status)" test "$status" = 0
finish
