#!/usr/bin/env python3
"""A session bus that has hung: it accepts connections on the Unix socket
PATH and never says a word. Runs until it is killed.

    silent_bus.py PATH
"""
import socket
import sys

server = socket.socket(socket.AF_UNIX)
server.bind(sys.argv[1])
server.listen(16)
held = []  # kept open, so that the clients wait on them
while True:
    client, _ = server.accept()
    held.append(client)
