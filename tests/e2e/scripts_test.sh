#!/usr/bin/env bash
# ./run.sh and ./test.sh find the project they belong to however they are
# started: from another folder, through a symbolic link, with spaces in the
# path; and each asks the installer for its own set of packages. They run
# here in a copy of the project whose installer only reports and stops.
# Then ./run.sh builds quietly, as many jobs at once as JOBS says, with a
# stand-in cmake: only the program's answer reaches standard output, and a
# failed build shows its output and stops.
#
#   scripts_test.sh SOURCE_DIR
set -uo pipefail
src=${1:?usage: scripts_test.sh SOURCE_DIR}
source "$(dirname "$0")/x_session.sh"

project="$work/a project"
mkdir -p "$project/scripts" "$work/links" "$work/elsewhere"
cp "$src/run.sh" "$src/test.sh" "$project/"
cat >"$project/scripts/install-packages.sh" <<'STUB'
#!/usr/bin/env bash
echo "installer asked for '$*' in $PWD"
exit 3
STUB
chmod +x "$project/scripts/install-packages.sh"
ln -s "$project/run.sh" "$work/links/run"
ln -s "$project/test.sh" "$work/links/test"

for script in run test; do
  for how in "$work/links/$script" "$project/$script.sh"; do
    out=$(cd "$work/elsewhere" && "$how" 2>&1)
    status=$?
    check "$how: finds its installer in the project (status $status: $out)" \
      test "$out" = "installer asked for '$script' in $project" -a "$status" = 3
  done
done

quiet="$work/built project"
mkdir -p "$quiet/scripts" "$work/bin"
cp "$src/run.sh" "$quiet/"
printf '#!/usr/bin/env bash\nexit 0\n' >"$quiet/scripts/install-packages.sh"
cat >"$work/bin/cmake" <<'STUB'
#!/usr/bin/env bash
echo "cmake $*"
[ -n "${BUILD_FAILS:-}" ] && [ "$1" = --build ] && { echo "error: it does not compile" >&2; exit 2; }
if [ "$1" = --build ]; then
  mkdir -p "$2/src"
  printf '#!/bin/sh\necho "extpen answers $*"\n' >"$2/src/extpen"
  chmod +x "$2/src/extpen"
fi
STUB
chmod +x "$quiet/scripts/install-packages.sh" "$work/bin/cmake"
out=$(cd "$work/elsewhere" && JOBS=2 PATH="$work/bin:$PATH" "$quiet/run.sh" --version 2>"$work/err")
check "run.sh --version prints only the program's answer (got: $out)" test "$out" = "extpen answers --version"
check "and nothing on standard error: $(head -c 200 "$work/err")" test ! -s "$work/err"
check "the build's output is in build/run/build.log" grep -q "^cmake --build build/run" "$quiet/build/run/build.log"
check "JOBS=2 builds with two jobs" grep -q -- "--build build/run -j2$" "$quiet/build/run/build.log"
out=$(cd "$work/elsewhere" && BUILD_FAILS=1 PATH="$work/bin:$PATH" "$quiet/run.sh" --version 2>&1)
status=$?
check "a failed build ends run.sh with status 1 (got $status)" test "$status" = 1
check "and shows the build's output: $(grep error <<<"$out")" grep -q "error: it does not compile" <<<"$out"
check "and where its log is" grep -q "build/run/build.log" <<<"$out"
check "and does not start the program" bash -c '! grep -q "extpen answers" <<<"$1"' _ "$out"
finish
