#!/usr/bin/env bash
# Checks that the windowing layer's includes run one way: a file in a room
# includes only headers of its own room or of the rooms below it.
#   rooms_test.sh FOLDER ROOM...   (ROOM... from the lowest to the highest)
# Prints each include that runs up or names no room, and fails if there is one.
set -euo pipefail
folder=$1
shift
rank() {  # rank ROOM: its place in the order, or nothing
  local i=0 room
  for room in "${rooms[@]}"; do
    [ "$room" = "$1" ] && echo $i && return
    i=$((i + 1))
  done
}
rooms=("$@")
faults=0 files=0
for room in "${rooms[@]}"; do
  [ -d "$folder/$room" ] || { echo "there is no room $room in $folder"; exit 1; }
done
while IFS= read -r file; do
  files=$((files + 1))
  room=${file#"$folder"/}
  room=${room%%/*}
  own=$(rank "$room")
  if [ -z "$own" ]; then
    echo "$file: is in no room"
    faults=$((faults + 1))
    continue
  fi
  while IFS=: read -r line target; do
    target=${target#*\"}
    target=${target%%\"*}
    case $target in gdi/*) continue ;; esac
    to=${target#vcl/}
    to=${to%%/*}
    theirs=$(rank "$to")
    if [[ $target != vcl/*/* || -z $theirs ]]; then
      echo "$file:$line: includes \"$target\", which names no room"
      faults=$((faults + 1))
    elif [ "$theirs" -gt "$own" ]; then
      echo "$file:$line: $room includes \"$target\", from $to above it"
      faults=$((faults + 1))
    fi
  done < <(grep -n '^#include "' "$file" || true)
done < <(find "$folder" -mindepth 1 \( -name '*.h' -o -name '*.cpp' \) | sort)
[ "$files" -gt 0 ] || { echo "no source files in $folder"; exit 1; }
echo "$files files, $faults includes out of order"
[ "$faults" -eq 0 ]
