#!/usr/bin/env bash
# ./run.sh and ./test.sh find the project they belong to however they are
# started: from another folder, through a symbolic link, with spaces in the
# path; and each asks the installer for its own set of packages. They run
# here in a copy of the project whose installer only reports and stops.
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
finish
