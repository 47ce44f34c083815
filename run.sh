#!/usr/bin/env bash
# Installs what is missing, builds extpen (Release) and starts it, with any
# arguments given.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"
scripts/install-packages.sh run
cmake -S . -B build/run -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/run -j"${JOBS:-$(nproc)}"
exec build/run/src/extpen "$@"
