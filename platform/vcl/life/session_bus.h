// The bus the toolkit's screen-reader bridge connects to when it is made
// (the accessibility bus named by AT_SPI_BUS_ADDRESS, or else the session
// bus), and waits for without end when the bus accepts the connection and
// never answers (a bus daemon that is stopped or hung).
#pragma once

#include <chrono>
#include <string>

enum class BusAnswer {
    Answers,     // it answered, or refused at once: the toolkit will not wait on it
    Silent,      // it accepted, or neither accepted nor refused, and said nothing within the patience
    NotChecked,  // no bus is named, or its transport is not one this can try
};

// Tries the bus at a D-Bus address ("unix:path=...;tcp:host=...,port=...")
// as the D-Bus library would: each socket in turn (a Unix socket, or each
// address of a tcp host) until one accepts, and on it the first words of
// the authentication. Any other transport (nonce-tcp, unixexec, ...) met
// first leaves it NotChecked.
BusAnswer TryBus(const std::string& address, std::chrono::milliseconds patience);

// The bus the bridge connects to first, for start-up's lines: "the session
// bus (DBUS_SESSION_BUS_ADDRESS=...)" or "the accessibility bus
// (AT_SPI_BUS_ADDRESS=...)".
std::string BridgeBus();

// Before the toolkit starts: points the toolkit at no bus in place of a
// silent one, and returns the one sentence that says so, otherwise empty;
// and at none, silently, when there is no session bus, so that none is
// launched for it.
std::string TurnAwayFromSilentBus();
