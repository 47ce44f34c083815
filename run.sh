#!/usr/bin/env bash
# Installs what is missing, builds extpen (Release) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-packages.sh build-essential cmake qt6-base-dev libgl-dev fonts-ipafont-gothic \
  libgtest-dev libbenchmark-dev
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DEXTPEN_TESTS=OFF -DEXTPEN_BENCH=OFF >/dev/null
cmake --build build/release -j"$(nproc)"
exec build/release/src/extpen
