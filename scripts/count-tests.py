#!/usr/bin/env python3
"""Prints the tests, failures and skips of a JUnit report, as ctest and
GoogleTest write it: three numbers on one line."""
import sys
import xml.etree.ElementTree as ET


def main(report):
    cases = list(ET.parse(report).getroot().iter("testcase"))
    failed = [c for c in cases if c.find("failure") is not None or c.find("error") is not None]
    skipped = [c for c in cases if c not in failed and
               (c.find("skipped") is not None or c.get("status") in ("notrun", "disabled")
                or c.get("result") == "skipped")]
    print(len(cases), len(failed), len(skipped))


if __name__ == "__main__":
    main(sys.argv[1])
