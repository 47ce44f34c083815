#!/usr/bin/env bash
# Counts the instructions each program runs from its start to its first
# frame on screen (the end of its first backing-store flush), with
# callgrind, in a private Xvfb with openbox: extpen against the same window
# painted with QPainter naming its font directly. Counts do not depend on
# the machine's load; peak memory is read from callgrind-free runs.
#   bench/startup_instructions.sh [BUILD_DIR]   (default build/release)
set -euo pipefail
build=${1:-build/release}
for f in src/extpen bench/painted_window; do
  [ -x "$build/$f" ] || { echo "build $build/$f first (-DEXTPEN_BENCH=ON)"; exit 1; }
done
source "$(dirname "$0")/../tests/e2e/x_session.sh"
start_x

# Prints the instructions to the first frame of COMMAND.
first_frame() {
  local out=$work/callgrind
  rm -f "$out".*
  valgrind --tool=callgrind --dump-after='QBackingStore::flush*' --callgrind-out-file="$out.%p" "$@" \
    >/dev/null 2>&1 &
  local pid=$! dump=""
  for _ in $(seq 600); do
    dump=$(ls "$out".*.1 2>/dev/null | head -1)
    [ -n "$dump" ] && break
    sleep 0.1
  done
  sleep 0.5
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null || true
  awk '/^summary:|^totals:/{print $2; exit}' "$dump"
}
peak_kib() {  # the peak resident memory of COMMAND once its window is up
  "$@" >/dev/null 2>&1 &
  local pid=$!
  window_of "$pid" >/dev/null
  sleep 1
  awk '/^VmHWM:/{print $2}' "/proc/$pid/status"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
}

ours=$(first_frame "$build/src/extpen")
peer=$(first_frame "$build/bench/painted_window")
ours_kib=$(peak_kib "$build/src/extpen")
peer_kib=$(peak_kib "$build/bench/painted_window")
printf "%-34s %16s %14s\n" "" "to first frame" "peak RSS (KiB)"
printf "%-34s %16d %14d\n" "extpen" "$ours" "$ours_kib" "the same window painted by QPainter" "$peer" "$peer_kib"
awk -v a="$ours" -v b="$peer" -v c="$ours_kib" -v d="$peer_kib" \
  'BEGIN{printf "%-34s %16.3f %14.3f   (target: at most 0.9 and 1.0)\n", "extpen / QPainter window", a / b, c / d}'
