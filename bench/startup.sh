#!/usr/bin/env bash
# Start-up time (until both pictures are on screen) and peak resident memory
# of extpen, against a bare Qt window of the same size, in a private Xvfb
# with openbox: runs interleaved, medians of PAIRS pairs (default 7).
#   bench/startup.sh [BUILD_DIR] [PAIRS]     (default build/release, 7)
set -euo pipefail
build=${1:-build/release}
pairs=${2:-7}
for f in src/extpen bench/minimal_window bench/screen_probe; do
  [ -x "$build/$f" ] || { echo "build $build/$f first"; exit 1; }
done
display=""
for n in $(seq 200 240); do
  [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] || { display=:$n; break; }
done
work=$(mktemp -d)
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xpid=$!
trap 'kill $wm $xpid 2>/dev/null; rm -rf "$work"' EXIT
export DISPLAY=$display XDG_RUNTIME_DIR=$work
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
openbox >/dev/null 2>&1 &
wm=$!
sleep 0.5
probe=$build/bench/screen_probe
"$probe" "$build/src/extpen" >/dev/null  # warm the file cache for both
"$probe" "$build/bench/minimal_window" >/dev/null
for i in $(seq "$pairs"); do
  "$probe" "$build/src/extpen" >>"$work/extpen"
  sleep 0.3
  "$probe" "$build/bench/minimal_window" >>"$work/minimal"
  sleep 0.3
  "$probe" "$build/bench/minimal_window" --texts >>"$work/texts"
  sleep 0.3
done
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
e_ms=$(cut -d' ' -f1 "$work/extpen" | median) m_ms=$(cut -d' ' -f1 "$work/minimal" | median)
e_kb=$(cut -d' ' -f2 "$work/extpen" | median) m_kb=$(cut -d' ' -f2 "$work/minimal" | median)
t_ms=$(cut -d' ' -f1 "$work/texts" | median) t_kb=$(cut -d' ' -f2 "$work/texts" | median)
printf "%-26s %14s %14s\n" "" "on screen (ms)" "peak RSS (KiB)"
printf "%-26s %14s %14s\n" extpen "$e_ms" "$e_kb" "bare Qt window" "$m_ms" "$m_kb" \
  "bare window, same texts" "$t_ms" "$t_kb"
awk -v a="$e_ms" -v b="$m_ms" -v c="$e_kb" -v d="$m_kb" \
  'BEGIN{printf "%-26s %14.3f %14.3f   (target: at most 1.05 on both)\n", "extpen / bare", a / b, c / d}'
awk -v a="$e_ms" -v b="$t_ms" -v c="$e_kb" -v d="$t_kb" \
  'BEGIN{printf "%-26s %14.3f %14.3f\n", "extpen / same texts", a / b, c / d}'
echo "medians of $pairs interleaved pairs"
