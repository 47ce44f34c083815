#!/usr/bin/env bash
# The package builds with nothing installed by hand: the scripts' own
# install step brings every tool the package target needs. Shown in a
# private mount namespace whose /usr, /etc and /var are throw-away overlays
# of this machine's, with the `file` program (which the package target
# needs and the Debian base system lacks) removed as on a fresh machine:
# the package target fails, the install step of ./run.sh puts `file` back,
# and the package builds. Nothing outside the namespace changes. Skipped
# where a mount namespace with overlays cannot be made (not root, or
# inside a container that forbids it).
#
#   fresh_package_test.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
src=${1:?usage: fresh_package_test.sh SOURCE_DIR BUILD_DIR}
build=${2:?}
skip() { echo "skipped: $*"; exit 77; }
[ "$(id -u)" = 0 ] || skip "it needs root to make a private mount namespace"
command -v unshare >/dev/null || skip "unshare is missing"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unshare --mount --propagation private true 2>/dev/null || skip "unshare --mount is not permitted here"

# Runs inside the namespace; its status is the test's.
cat >"$work/inside.sh" <<'INSIDE'
set -uo pipefail
src=$1 build=$2 work=$3
for dir in usr etc var; do
  mkdir -p "$work/$dir/upper" "$work/$dir/work"
  mount -t overlay overlay -o "lowerdir=/$dir,upperdir=$work/$dir/upper,workdir=$work/$dir/work" "/$dir" ||
    exit 77
done
failures=0
check() { local what=$1; shift; if "$@"; then echo "ok:   $what"; else echo "FAIL: $what"; failures=$((failures + 1)); fi; }

dpkg --remove --force-depends file >"$work/remove.log" 2>&1 || { cat "$work/remove.log"; exit 1; }
check "without the file package, file cannot be found" bash -c '! command -v file'
cmake --build "$build" --target package >"$work/before.log" 2>&1
status=$?
check "and the package target fails: $(grep -m1 -i 'file utility' "$work/before.log")" test "$status" != 0
"$src/scripts/install-packages.sh" run >"$work/install.log" 2>&1
check "the install step of ./run.sh installs it: $(head -1 "$work/install.log")" command -v file
cmake --build "$build" --target package >"$work/after.log" 2>&1
status=$?
[ "$status" = 0 ] || tail -20 "$work/after.log"
check "then the package target builds the package" test "$status" = 0
exit $(( failures > 0 ))
INSIDE
unshare --mount --propagation private bash "$work/inside.sh" "$src" "$build" "$work"
status=$?
[ "$status" = 77 ] && skip "overlay mounts are not permitted here"
[ "$status" = 0 ] && echo "the package builds with what the scripts install" || echo "FAILED"
exit "$status"
