#!/usr/bin/env bash
# Installs the built program into a scratch prefix the ordinary way and
# checks that the executable, the desktop entry, the AppStream metadata and
# every icon land where the desktop looks for them, named by the program's
# application id; then that the README's line that removes it, by the
# install's manifest, leaves no file behind.
#   install_test.sh BUILD_DIR APP_ID
set -euo pipefail
build=${1:?usage: install_test.sh BUILD_DIR APP_ID}
id=${2:?}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
failures=0
for f in bin/extpen share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/{256x256,48x48,32x32,24x24,16x16}/apps/$id.png share/icons/hicolor/scalable/apps/$id.svg; do
  if [ -e "$prefix/$f" ]; then echo "ok:   $f"; else echo "FAIL: $f is missing"; failures=$((failures + 1)); fi
done
[ -x "$prefix/bin/extpen" ] || { echo "FAIL: extpen is not executable"; failures=$((failures + 1)); }
desktop=$prefix/share/applications/$id.desktop
grep -q '^Categories=Education;ComputerScience;$' "$desktop" || { echo "FAIL: categories"; failures=$((failures + 1)); }
grep -q '^Exec=extpen$' "$desktop" && grep -q "^Icon=$id\$" "$desktop" || { echo "FAIL: Exec or Icon"; failures=$((failures + 1)); }
xargs -d '\n' rm -f -- <"$build/install_manifest.txt"
left=$(find "$prefix" ! -type d)
if [ -z "$left" ]; then echo "ok:   removed by its manifest"
else echo "FAIL: left after removal by the manifest: $left"; failures=$((failures + 1)); fi
exit $(( failures > 0 ))
