#!/usr/bin/env bash
# The Debian package as a user gets it: built the documented way, clean for
# lintian, depending on its libraries and on a Japanese Gothic font, holding
# every file the desktop needs, valid by the desktop's own validators, and
# its program running from the unpacked package to its first frame.
#
#   package_test.sh BUILD_DIR APP_ID
set -uo pipefail
build=${1:?usage: package_test.sh BUILD_DIR APP_ID}
id=${2:?}
source "$(dirname "$0")/x_session.sh"
for tool in dpkg-deb lintian desktop-file-validate appstreamcli import convert; do
  command -v "$tool" >/dev/null || { echo "missing $tool (./test.sh installs it)"; exit 1; }
done

cmake --build "$build" --target package >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$build"/extpen_*_amd64.deb 2>/dev/null | head -1)
check "the package is built as extpen_<version>_amd64.deb" test -n "$deb"
[ -n "$deb" ] || finish

# lintian leaves a cache file in its temporary folder: this test's own.
TMPDIR=$work lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1
lintian_status=$?
grep -v "running with root privileges" "$work/lintian.log"
check "lintian reports no errors and no warnings" test "$lintian_status" = 0

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
check "it depends on a Japanese Gothic font" grep -q "fonts-ipafont-gothic | fonts-japanese-gothic" <<<"$depends"
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
  check "it depends on $lib, found from the binary" grep -q "\b$lib (>=" <<<"$depends"
done

recommends=$(dpkg-deb -f "$deb" Recommends)
check "it recommends Qt's Wayland plugin (Recommends: $recommends)" test "$recommends" = qt6-wayland

root=$work/root
dpkg-deb -x "$deb" "$root"
for f in usr/bin/extpen usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
         usr/share/icons/hicolor/{256x256,48x48,32x32,24x24,16x16}/apps/$id.png \
         usr/share/icons/hicolor/scalable/apps/$id.svg usr/share/man/man1/extpen.1.gz \
         usr/share/doc/extpen/copyright usr/share/doc/extpen/changelog.gz; do
  check "the package holds /$f" test -s "$root/$f"
done
check "the desktop entry is valid" bash -c 'out=$(desktop-file-validate "$1" 2>&1); echo -n "$out"; [ -z "$out" ]' \
  _ "$root/usr/share/applications/$id.desktop"
check "the AppStream metadata is valid, with no warnings" \
  appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$id.metainfo.xml"
check "the copyright file gives the MIT licence for the whole program" \
  grep -Pzq 'Files: \*\nCopyright: [^\n]+\nLicense: MIT\n' "$root/usr/share/doc/extpen/copyright"
check "the copyright file holds the MIT licence's text" \
  grep -q 'Permission is hereby granted, free of charge' "$root/usr/share/doc/extpen/copyright"
check "the AppStream metadata names the project licence MIT" \
  grep -q '<project_license>MIT</project_license>' "$root/usr/share/metainfo/$id.metainfo.xml"

start_x
start "$root/usr/bin/extpen"
read -r wx wy _ _ <<<"$(geometry "$win")"
import -window root -crop "150x150+$((wx + 8))+$((wy + 84))" +repage "$work/left.png" 2>/dev/null
green=$(convert "$work/left.png" txt:- | grep -ci '#55AA00')
check "the unpacked program shows its first frame ($green green pixels)" test "$green" -gt 2000
kill -TERM "$app_pid"
wait_exit
check "and ends with status 0 (got $status)" test "$status" = 0
finish
