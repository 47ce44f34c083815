#!/usr/bin/env bash
# Installs whichever Debian packages of a set are missing, through sudo when
# not root. Prints nothing when all are present, and only their names, on
# standard error, when it installs some: apt's own output is shown when it
# fails.
#
#   install-packages.sh run    what building, running and packaging extpen need
#   install-packages.sh test   that, and what its tests, benchmarks and fuzzers need
set -euo pipefail
run=(build-essential cmake qt6-base-dev libgl-dev libfontconfig-dev libxkbcommon-dev libxcb1-dev fonts-ipafont-gothic
     qt6-wayland dpkg-dev file)
test=("${run[@]}" clang libclang-rt-14-dev libgtest-dev libbenchmark-dev libcairo2-dev pkg-config
      xvfb openbox xdotool x11-utils imagemagick fontconfig lintian desktop-file-utils appstream
      dbus at-spi2-core python3 python3-pyatspi adwaita-qt6 weston gdb valgrind
      dbus-x11)
case ${1:-} in
  run) wanted=("${run[@]}") ;;
  test) wanted=("${test[@]}") ;;
  *) echo "usage: install-packages.sh run|test" >&2; exit 2 ;;
esac
missing=()
for pkg in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}" >&2
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; }
  # sudo drops the environment: the setting goes on its command line.
  as_root=(sudo)
fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
if ! { "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
       "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
     } >"$log" 2>&1; then
  cat "$log" >&2
  echo "Installing ${missing[*]} failed: apt-get's output is above." >&2
  exit 1
fi
