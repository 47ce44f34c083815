#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-packages.sh build-essential cmake clang libclang-rt-14-dev qt6-base-dev libgl-dev \
  libgtest-dev libbenchmark-dev fonts-ipafont-gothic xvfb openbox xdotool x11-utils imagemagick
jobs=$(nproc)

echo "== build (g++, warnings are errors)"
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DEXTPEN_WERROR=ON >/dev/null
cmake --build build/test -j"$jobs"
echo "== tests"
ctest --test-dir build/test --output-on-failure -j"$jobs"
