#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#   1. g++, warnings as errors: unit, widget, soak, end-to-end, install and
#      package tests;
#   2. clang with AddressSanitizer and UndefinedBehaviorSanitizer, warnings as
#      errors: the same tests again (the soak and package aside) and the
#      fuzzers' corpora;
#   3. clang with ThreadSanitizer: the drawing layer's tests.
# Each build's output goes to its log, shown only when the build fails. A
# skipped test is named with its reason. The tests' temporary files go to a
# folder of the run's own, which must be empty at the end. The last line
# counts the tests of all stages: "N passed, N failed" and, where some are,
# ", N skipped". Exits non-zero on any failure or sanitizer report.
#
# It builds and tests with as many jobs at once as there are cores; JOBS=N
# sets fewer, as in `JOBS=2 ./test.sh`.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"
scripts/install-packages.sh test
jobs=${JOBS:-$(nproc)}  # parallel build and test jobs
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch
passed=0 failed=0 skipped=0

total() {  # "N passed, N failed" and, where some are, ", N skipped"
  echo "$1 passed, $2 failed$( [ "$3" -gt 0 ] && echo ", $3 skipped")"
}

# build DIR [CMAKE OPTION...] [-- TARGET]: configures and builds into DIR.
# A failed build ends the run, counted as one failure.
build() {
  local dir=$1 options=() target=()
  shift
  while [ $# -gt 0 ] && [ "$1" != -- ]; do options+=("$1"); shift; done
  [ $# -gt 1 ] && target=(--target "$2")
  mkdir -p "$dir"
  if ! { cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEXTPEN_WERROR=ON "${options[@]}" &&
         cmake --build "$dir" -j"$jobs" "${target[@]}"; } >"$dir/build.log" 2>&1; then
    cat "$dir/build.log"
    echo "-- the build in $dir failed: its output is above, and in $dir/build.log"
    total "$passed" $((failed + 1)) "$skipped"
    exit 1
  fi
}

# count STATUS REPORT: adds the counts of a JUnit report (ctest's or
# GoogleTest's) to the totals and prints them, after each skipped test with
# its reason. A run that failed (STATUS not 0) with no failing test in its
# report, or left no report, counts as one failure more: a sanitizer's
# report at exit, a crash.
count() {
  local status=$1 report tests failures skips
  report=$(python3 scripts/count-tests.py "$2" 2>/dev/null) || report="0 0 0"
  read -r tests failures skips <<<"$report"
  tail -n +2 <<<"$report" | sed 's/^/-- skipped /'
  if [ "$status" -ne 0 ] && [ "$failures" -eq 0 ]; then
    echo "-- the run ended with status $status"
    failures=1 tests=$((tests + 1))
  fi
  local ok=$((tests - failures - skips))
  passed=$((passed + ok)) failed=$((failed + failures)) skipped=$((skipped + skips))
  echo "-- $(total "$ok" "$failures" "$skips")"
}

# run_ctest DIR [CTEST OPTION...]: runs the tests, without the lines that
# say each one starts, and counts them.
run_ctest() {
  local dir=$1 status=0
  shift
  rm -f "$dir/tests.xml"
  ctest --test-dir "$dir" --output-on-failure -j"$jobs" --output-junit tests.xml "$@" | grep -v -e '^ *Start ' -e '^Internal ctest changing' ||
    status=$?
  count "$status" "$dir/tests.xml"
}

echo "== g++ build"
build build/test -DEXTPEN_TESTS=ON -DEXTPEN_BENCH=ON
echo "== g++ tests"
run_ctest build/test

echo "== clang build with AddressSanitizer and UndefinedBehaviorSanitizer"
CC=clang CXX=clang++ build build/sanitize -DEXTPEN_SANITIZE=address,undefined -DEXTPEN_FUZZ=ON -DEXTPEN_TESTS=ON
echo "== sanitizer tests and fuzz corpus replays"
export LSAN_OPTIONS="suppressions='$PWD/tests/lsan.supp'"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
run_ctest build/sanitize -LE "soak|package"

echo "== clang build of the drawing layer with ThreadSanitizer"
CC=clang CXX=clang++ build build/thread -DEXTPEN_SANITIZE=thread -DEXTPEN_TESTS=ON -- gdi_tests
echo "== drawing layer tests under ThreadSanitizer"
rm -f build/thread/tests.xml
status=0
TSAN_OPTIONS="halt_on_error=1" build/thread/tests/gdi_tests --gtest_brief=1 \
  --gtest_output=xml:build/thread/tests.xml || status=$?
count "$status" build/thread/tests.xml

left=$(ls -A "$scratch")
if [ -n "$left" ]; then
  echo "-- left in the temporary folder: $(tr '\n' ' ' <<<"$left")"
  failed=$((failed + 1))
fi
total "$passed" "$failed" "$skipped"
[ "$failed" -eq 0 ]
