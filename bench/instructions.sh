#!/usr/bin/env bash
# Counts the instructions of one redraw, ours and QPainter's, with callgrind,
# and prints ours / QPainter. Instruction counts do not depend on the load of
# the machine, so the ratio is repeatable.
#   bench/instructions.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
build=${1:-build/release}
driver=$build/bench/redraw_driver
[ -x "$driver" ] || { echo "build $driver first (./run.sh or cmake --build $build)"; exit 1; }
n=200
count() {
  local out
  out=$(mktemp)
  valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect="run$1*" "$driver" "$2" "$n" >/dev/null 2>&1
  callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/{gsub(",", "", $1); print $1}'
  rm -f "$out"
}
ours=$(count Ours ours)
peer=$(count Peer peer)
echo "instructions per redraw: ours $((ours / n)), QPainter $((peer / n))"
awk -v a="$ours" -v b="$peer" 'BEGIN{printf "ours / QPainter: %.3f (target: at most 0.25)\n", a / b}'
