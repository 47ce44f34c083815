#!/usr/bin/python3
# Prints what a screen reader finds in the application with process id PID,
# through AT-SPI: one line per frame, image and radio button,
# "ROLE<TAB>NAME<TAB>DESCRIPTION".
#   accessible_tree.py PID
import sys

import pyatspi


def walk(node, depth=0):
    if node is None or depth > 12:
        return
    role = node.getRoleName()
    if role in ("frame", "image", "radio button"):
        print(f"{role}\t{node.name}\t{node.description}")
    for i in range(node.childCount):
        walk(node.getChildAtIndex(i), depth + 1)


pid = int(sys.argv[1])
for app in pyatspi.Registry.getDesktop(0):
    if app is not None and app.get_process_id() == pid:
        walk(app)
        break
else:
    sys.exit(f"no accessible application with process id {pid}")
