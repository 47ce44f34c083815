#!/usr/bin/env bash
# Installs what is missing, builds extpen (Release) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-packages.sh build-essential cmake qt6-base-dev libgl-dev libfontconfig-dev fonts-ipafont-gothic
cmake -S . -B build/run -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/run -j"$(nproc)"
exec build/run/src/extpen
