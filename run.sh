#!/usr/bin/env bash
# Installs what is missing, builds extpen (Release) and starts it, with any
# arguments given. The build's output goes to build/run/build.log and is
# shown only when the build fails.
#
# It builds with as many jobs at once as there are cores; JOBS=N sets
# fewer, as in `JOBS=2 ./run.sh`.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"
scripts/install-packages.sh run
mkdir -p build/run
if ! { cmake -S . -B build/run -DCMAKE_BUILD_TYPE=Release &&
       cmake --build build/run -j"${JOBS:-$(nproc)}"; } >build/run/build.log 2>&1; then
  cat build/run/build.log >&2
  echo "The build failed: its output is above, and in build/run/build.log." >&2
  exit 1
fi
exec build/run/src/extpen "$@"
