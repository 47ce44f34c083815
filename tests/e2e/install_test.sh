#!/usr/bin/env bash
# Installs the built program into a scratch prefix the ordinary way and
# checks that the executable, the desktop entry and every icon size land
# where the desktop looks for them.
#   install_test.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: install_test.sh BUILD_DIR}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
failures=0
for f in bin/extpen share/applications/extpen.desktop \
         share/icons/hicolor/{256x256,48x48,32x32,24x24,16x16}/apps/extpen.png; do
  if [ -e "$prefix/$f" ]; then echo "ok:   $f"; else echo "FAIL: $f is missing"; failures=$((failures + 1)); fi
done
[ -x "$prefix/bin/extpen" ] || { echo "FAIL: extpen is not executable"; failures=$((failures + 1)); }
desktop=$prefix/share/applications/extpen.desktop
grep -q '^Categories=Education;Graphics;$' "$desktop" || { echo "FAIL: categories"; failures=$((failures + 1)); }
grep -q '^Exec=extpen$' "$desktop" && grep -q '^Icon=extpen$' "$desktop" || { echo "FAIL: Exec or Icon"; failures=$((failures + 1)); }
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$desktop" || failures=$((failures + 1)); fi
exit $(( failures > 0 ))
