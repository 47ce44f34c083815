#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test:
#   1. g++, warnings as errors: unit, widget, soak, end-to-end, install and
#      package tests;
#   2. clang with AddressSanitizer and UndefinedBehaviorSanitizer, warnings as
#      errors: the same tests again (the soak aside) and the fuzzers' corpora;
#   3. clang with ThreadSanitizer: the drawing layer's tests.
# Exits non-zero on any failure or sanitizer report.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-packages.sh build-essential cmake clang libclang-rt-14-dev qt6-base-dev libgl-dev libfontconfig-dev \
  libgtest-dev libbenchmark-dev libcairo2-dev pkg-config fonts-ipafont-gothic xvfb openbox xdotool x11-utils imagemagick \
  dpkg-dev lintian desktop-file-utils appstream dbus at-spi2-core python3-pyatspi
jobs=${JOBS:-$(nproc)}  # parallel build and test jobs

echo "== g++ build"
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEXTPEN_WERROR=ON -DEXTPEN_TESTS=ON -DEXTPEN_BENCH=ON >/dev/null
cmake --build build/test -j"$jobs"
echo "== g++ tests"
ctest --test-dir build/test --output-on-failure -j"$jobs"

echo "== clang build with AddressSanitizer and UndefinedBehaviorSanitizer"
CC=clang CXX=clang++ cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEXTPEN_WERROR=ON \
  -DEXTPEN_SANITIZE=address,undefined -DEXTPEN_FUZZ=ON -DEXTPEN_TESTS=ON >/dev/null
cmake --build build/sanitize -j"$jobs"
echo "== sanitizer tests and fuzz corpus replays"
export LSAN_OPTIONS="suppressions='$PWD/tests/lsan.supp'"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build/sanitize --output-on-failure -j"$jobs" -LE "soak|package"

echo "== clang build of the drawing layer with ThreadSanitizer"
CC=clang CXX=clang++ cmake -S . -B build/thread -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEXTPEN_WERROR=ON \
  -DEXTPEN_SANITIZE=thread -DEXTPEN_TESTS=ON >/dev/null
cmake --build build/thread -j"$jobs" --target gdi_tests
echo "== drawing layer tests under ThreadSanitizer"
TSAN_OPTIONS="halt_on_error=1" build/thread/tests/gdi_tests --gtest_brief=1
