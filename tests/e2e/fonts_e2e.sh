#!/usr/bin/env bash
# What the program says of its fonts, in a real X server: nothing where a
# Japanese face is installed; where none is (a font configuration of Latin
# faces only), one line on standard error that names the font to install
# and its Debian package, and the window opens and works all the same.
#
#   fonts_e2e.sh PATH/TO/extpen
set -uo pipefail
app=${1:?usage: fonts_e2e.sh PATH/TO/extpen}
source "$(dirname "$0")/x_session.sh"
command -v fc-match >/dev/null || { echo "missing fc-match (./test.sh installs it)"; exit 1; }
start_x 800x600
notice="extpen: no Japanese font is installed, so the Japanese texts show as empty boxes: install IPAPGothic, from the Debian package fonts-ipafont-gothic"

start "$app"
check "with the system's fonts, it says nothing of fonts: $(head -c 300 "$work/app.log")" \
  bash -c '! grep -qi "font" "$1"' _ "$work/app.log"
kill -TERM "$app_pid"
wait_exit

latin=$(dirname "$(fc-match -f '%{file}' 'sans-serif:lang=en')")
cat >"$work/latin.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>$latin</dir><cachedir>$work/font-cache</cachedir></fontconfig>
CONF
check "the Latin faces of $latin cover no Japanese" \
  test -z "$(FONTCONFIG_FILE=$work/latin.conf fc-list :lang=ja family)"
FONTCONFIG_FILE=$work/latin.conf start "$app"
check "without a Japanese font, the window opens" test -n "$win"
check "and standard error holds one line, naming the font and its package: $(head -c 300 "$work/app.log")" \
  test "$(cat "$work/app.log")" = "$notice"
xdotool key --window "$win" Tab; sleep 0.3
check "it still runs" kill -0 "$app_pid"
kill -TERM "$app_pid"
wait_exit
check "and ends with status 0 on SIGTERM (got $status)" test "$status" = 0
finish
