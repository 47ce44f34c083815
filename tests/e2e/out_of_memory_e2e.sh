#!/usr/bin/env bash
# End to end: the program started with too little memory for itself
# (`ulimit -v N`, N from 98 000 to 112 000 KiB in steps of 1 000, then
# 120 000, 140 000 and 160 000) either runs normally or ends with status 1
# and one line of its own saying what ran out. At each N:
#   - it runs: its main window, and no other, is up and painted a second
#     after it appeared, and Ctrl+W then ends it with status 0;
#   - or it ends by itself with status 1, having printed exactly one line
#     that starts with the program's name and says what ran out;
#   - a crash, a hang (no window and no end within 20 s), an error box or
#     any other status fails the row, which shows what was printed.
# The rows run side by side, a few at a time, each group in an X server
# of its own, so that every window is alone on its screen.
#
#   out_of_memory_e2e.sh PATH/TO/extpen [SANITIZERS]
#   LIMITS="$(seq 98000 100 116000)" out_of_memory_e2e.sh ...   (other limits, in KiB)
set -uo pipefail
app=${1:?usage: out_of_memory_e2e.sh EXTPEN [SANITIZERS]}
sanitizers=${2:-}
limits=(${LIMITS:-$(seq 98000 1000 112000) 120000 140000 160000})
groups=6

if [[ $sanitizers =~ address|thread|memory ]]; then
  echo "skipped: the $sanitizers sanitizer's shadow memory is terabytes of address space, so no start fits under ulimit -v"
  exit 77
fi

# --- one group of rows: this script again, with --rows N...
if [ "${3:-}" = --rows ]; then
  shift 3
  source "$(dirname "$0")/x_session.sh"
  for tool in import convert; do
    command -v "$tool" >/dev/null || { echo "missing $tool (./test.sh installs it)"; exit 1; }
  done
  name=$(basename "$app")
  caption="ExtCreatePen  閉じた図形と開いた図形 三角形"
  start_x 640x480
  # Fontconfig that runs out of memory may find the font caches wanting and
  # write caches of what little it read: they go to a folder of this
  # group's, before the system's folders, whose caches are still read.
  cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><cachedir>$work/font-cache</cachedir><include>/etc/fonts/fonts.conf</include></fontconfig>
CONF
  show_output() { sed 's/^/      | /' "$work/app.log"; }
  row_fail() { fail "$@"; echo "      what the program printed:"; show_output; }

  # Green pixels (the pen's 0x00AA55) in the window's client area.
  green_in_window() {
    local x y w h
    read -r x y w h <<<"$(geometry "$1")"
    import -window root -crop "${w}x${h}+$x+$y" +repage "$work/shot.png" 2>/dev/null
    convert "$work/shot.png" txt:- 2>/dev/null | grep -ci '#55AA00'
  }

  for n in "$@"; do
    row="ulimit -v $n"
    launch env FONTCONFIG_FILE="$work/fonts.conf" bash -c 'ulimit -v "$1"; exec "$2"' _ "$n" "$app"
    win=""
    for _ in $(seq 200); do
      kill -0 "$app_pid" 2>/dev/null || break
      win=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | head -1)
      [ -n "$win" ] && break
      sleep 0.1
    done
    if [ -n "$win" ]; then
      sleep 1  # past the first paints
      if ! kill -0 "$app_pid" 2>/dev/null; then
        wait_exit
        row_fail "$row: the window came up, then the program ended with status $status"
        continue
      fi
      windows=$(xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | wc -l)
      title=$(xdotool getwindowname "$win")
      green=$(green_in_window "$win")
      xdotool windowactivate --sync "$win" key --clearmodifiers ctrl+w 2>/dev/null
      wait_exit 50
      if [ "$windows" -eq 1 ] && [ "$title" = "$caption" ] && [ "$green" -gt 3000 ] && [ "$status" = 0 ]; then
        pass "$row: runs ($green green pixels), and Ctrl+W ends it with status 0"
      else
        row_fail "$row: expected the main window alone, painted, then status 0 after Ctrl+W;" \
          "got $windows window(s), the first \"$title\" with $green green pixels, then status $status"
      fi
    elif kill -0 "$app_pid" 2>/dev/null; then
      kill -KILL "$app_pid"
      wait "$app_pid" 2>/dev/null
      row_fail "$row: hangs: no window and no end within 20 s"
    else
      wait_exit
      own=$(grep -c "^$name: " "$work/app.log")
      line=$(grep -m1 "^$name: " "$work/app.log")
      if [ "$status" = 1 ] && [ "$own" -eq 1 ] && [[ $line =~ memory|thread\ could\ not\ be\ created ]]; then
        pass "$row: ends with status 1 and one line: $line"
      else
        row_fail "$row: expected status 1 and one line of the program's saying what ran out;" \
          "got status $status and $own line(s) of its own"
      fi
    fi
  done
  finish
fi

# --- the rows, dealt out to the groups
here=$(cd "$(dirname "$0")" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
runs=()
for ((g = 0; g < groups; g++)); do
  rows=()
  for ((i = g; i < ${#limits[@]}; i += groups)); do rows+=("${limits[i]}"); done
  [ ${#rows[@]} -gt 0 ] || continue
  bash "$here/out_of_memory_e2e.sh" "$app" "" --rows "${rows[@]}" >"$out/$g" 2>&1 &
  runs+=($!)
done
result=0
for run in "${runs[@]}"; do wait "$run" || result=1; done
# In the order of the limits, each row with what it showed.
cat "$out"/* | awk '/^(ok|FAIL): +ulimit -v/ {n = $4 + 0} n && /^(ok:|FAIL:|      )/ {print n "\t" NR "\t" $0}' |
  sort -n -k1,1 -k2,2 | cut -f3-
grep -hv -e '^ok: ' -e '^FAIL: ' -e '^      ' -e 'end-to-end checks' -e 'line [0-9]*: *[0-9]* ' "$out"/*
failed=$(cat "$out"/* | grep -c '^FAIL: ')
[ "$result" -eq 0 ] && echo "all ${#limits[@]} rows passed" || echo "$failed of ${#limits[@]} rows failed"
exit "$result"
