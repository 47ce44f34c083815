#!/usr/bin/env python3
"""Prints the tests, failures and skips of a JUnit report, as ctest and
GoogleTest write it: three numbers on the first line, then one line for
each skipped test, "NAME: REASON"."""
import sys
import xml.etree.ElementTree as ET


def skip_reason(case):
    """Why a test was skipped: the "skipped: REASON" line of a script, the
    text that follows GoogleTest's "Skipped" line, or the report's own
    message, which ctest fills with how it told the skip."""
    output = (case.findtext("system-out") or "").splitlines()
    for i, line in enumerate(output):
        if line.startswith("skipped: "):
            return line[len("skipped: "):]
        if line.endswith(": Skipped") and i + 1 < len(output) and output[i + 1].strip():
            return output[i + 1].strip()
    skipped = case.find("skipped")
    message = (skipped.get("message") or "").strip() if skipped is not None else ""
    return message.splitlines()[-1] if message else "no reason given"


def test_name(case):
    """ctest's name of a test, or GoogleTest's suite and test."""
    name, suite = case.get("name"), case.get("classname")
    return name if not suite or suite == name else f"{suite}.{name}"


def main(report):
    cases = list(ET.parse(report).getroot().iter("testcase"))
    failed = [c for c in cases if c.find("failure") is not None or c.find("error") is not None]
    skipped = [c for c in cases if c not in failed and
               (c.find("skipped") is not None or c.get("status") in ("notrun", "disabled")
                or c.get("result") == "skipped")]
    print(len(cases), len(failed), len(skipped))
    for case in skipped:
        print(f"{test_name(case)}: {skip_reason(case)}")


if __name__ == "__main__":
    main(sys.argv[1])
