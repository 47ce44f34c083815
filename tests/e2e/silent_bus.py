#!/usr/bin/env python3
"""A session bus that has hung: it accepts connections on the Unix socket
PATH, or with --tcp on a port of the loopback that it writes to PORTFILE,
and never says a word. Runs until it is killed.

    silent_bus.py PATH
    silent_bus.py --tcp PORTFILE
"""
import socket
import sys

if sys.argv[1] == "--tcp":
    server = socket.socket(socket.AF_INET)
    server.bind(("127.0.0.1", 0))
    server.listen(16)
    with open(sys.argv[2] + ".new", "w") as port:
        port.write(str(server.getsockname()[1]))
    import os
    os.rename(sys.argv[2] + ".new", sys.argv[2])
else:
    server = socket.socket(socket.AF_UNIX)
    server.bind(sys.argv[1])
    server.listen(16)
held = []  # kept open, so that the clients wait on them
while True:
    client, _ = server.accept()
    held.append(client)
