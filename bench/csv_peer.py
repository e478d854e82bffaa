#!/usr/bin/env python3
"""Peer for CsvBench: parses the same table text with Python's csv module.

Usage: csv_peer.py FILE reader|dictreader [REPEATS]
Prints the fastest parse time in seconds; reading the file is not timed.
"""
import csv
import io
import sys
import time


def main():
    path, mode = sys.argv[1], sys.argv[2]
    repeats = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    with open(path, encoding="utf-8", newline="") as f:
        text = f.read()
    parse = csv.reader if mode == "reader" else csv.DictReader
    best = float("inf")
    for _ in range(repeats):
        start = time.perf_counter()
        rows = list(parse(io.StringIO(text, newline="")))
        best = min(best, time.perf_counter() - start)
        assert len(rows) >= 100000
    print(f"{best:.6f}")


if __name__ == "__main__":
    main()
