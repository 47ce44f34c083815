#!/usr/bin/env bash
# Configuring a fresh build, as the README and ./test.sh do, finds
# everything it looks for: no "Could NOT find" and no CMake warning that
# would alarm someone building the project for the first time.
#
#   configure_test.sh SOURCE_DIR
set -uo pipefail
src=${1:?usage: configure_test.sh SOURCE_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
for options in "-DCMAKE_BUILD_TYPE=Release" "-DEXTPEN_TESTS=ON -DEXTPEN_BENCH=ON"; do
  rm -rf "$work/build"
  # shellcheck disable=SC2086 # the options are words
  cmake -S "$src" -B "$work/build" $options >"$work/log" 2>&1 || { cat "$work/log"; exit 1; }
  if grep -E "Could NOT find|CMake Warning" "$work/log"; then
    echo "FAIL: configuring with $options finds less than it looks for (above)"
    failures=$((failures + 1))
  else
    echo "ok:   configuring with $options finds all it looks for"
  fi
done
exit $(( failures > 0 ))
