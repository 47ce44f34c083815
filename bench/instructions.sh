#!/usr/bin/env bash
# Counts the instructions of one redraw, ours and QPainter's, with callgrind,
# and prints ours / QPainter for each end cap and join pair measured.
# Instruction counts do not depend on the load of the machine, so the ratios
# are repeatable.
#   bench/instructions.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
build=${1:-build/release}
driver=$build/bench/redraw_driver
[ -x "$driver" ] || { echo "build $driver first (cmake --build $build)"; exit 1; }
n=200
count() {  # which: Ours or Peer; mode: ours or peer; the choice
  local out
  out=$(mktemp)
  valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect="run$1*" "$driver" "$2" "$n" "$3" >/dev/null 2>&1
  callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/{gsub(",", "", $1); print $1}'
  rm -f "$out"
}
printf "%-14s %10s %10s %8s\n" "cap, join" "ours" "QPainter" "ratio"
for choice in round_round flat_bevel square_miter; do
  ours=$(count Ours ours "$choice")
  peer=$(count Peer peer "$choice")
  awk -v c="$choice" -v a="$ours" -v b="$peer" -v n="$n" \
    'BEGIN{printf "%-14s %10d %10d %8.3f\n", c, a / n, b / n, a / b}'
done
echo "instructions per redraw: they show where time goes; CPU time (redraw_bench) decides"
