#!/usr/bin/env python3
"""Peer for bench/BigNumberBench.cpp: the same big-number operation mix in Python's decimal module.

A Decimal keeps its exponent the way our BigDecimal keeps its scale (sums take the finer one,
products add them, 0.5 * 1000 is 500.0), so the number type below follows the same rules.

    python3 bench/big_numbers_peer.py                        # the peer's figures only
    python3 bench/big_numbers_peer.py --bench build/bench/pop_bench   # both, with the ratios
"""

import argparse
import json
import re
import subprocess
import sys
import timeit
from decimal import ROUND_DOWN, Context, Decimal, setcontext

# Keep in step with bench/BigNumberBench.cpp.
NUMBER_PAIRS = [("1.5K", "2.25K"), ("999", "1"), ("1.5M", "250"), ("12.34a", "5.6T"),
                ("-1.995K", "2K"), ("0.5", "0.25"), ("7.77B", "3.33B"), ("100", "-99.5")]
TEXTS = ["1.5K", "250", "2aa", "0.5", "-1234", "12.34T", "999.9K", "1k"]
DIVISION_PAIRS = [("1", "3"), ("22", "7"), ("1.5", "0.25"), ("1000000", "7"), ("2", "1024"),
                  ("123.456", "0.001"), ("-10", "3"), ("1", "8")]

NOTATIONS = ["", "K", "M", "B", "T"] + [chr(c) for c in range(ord("a"), ord("z") + 1)] \
    + [chr(c) * 2 for c in range(ord("a"), ord("z") + 1)]
NOTATION_INDEX = {s: i for i, s in enumerate(NOTATIONS)}
TRAILING_LETTERS = re.compile(r"[a-zA-Z]+$")
THOUSAND = Decimal(1000)
ONE = Decimal(1)
MAX_PLACES = 100
CUT = Decimal(1).scaleb(-MAX_PLACES)
WHOLE = Decimal(1)


def divide(a, b):
    """Fewest places that make the quotient exact, at most 100, cut towards zero."""
    if a.is_zero():
        return Decimal(0)
    # Just enough digits to reach the 100th place (plus one), cut, not rounded.
    ctx = Context(prec=max(1, a.adjusted() - b.adjusted() + 2 + MAX_PLACES), rounding=ROUND_DOWN)
    q = ctx.divide(a, b)
    if q.as_tuple().exponent < -MAX_PLACES:
        return q.quantize(CUT, context=ctx)
    q = q.normalize(ctx)
    return q.quantize(WHOLE, context=ctx) if q.as_tuple().exponent > 0 else q


class BigNumber:
    __slots__ = ("number", "digits")

    def __init__(self, number, digits):
        self.number = number
        self.digits = digits
        self.normalize()

    @staticmethod
    def parse(raw):
        match = TRAILING_LETTERS.search(raw)
        if match is None:
            return BigNumber(Decimal(raw), 0)
        return BigNumber(Decimal(raw[:match.start()]), NOTATION_INDEX.get(match.group(0), -1))

    def normalize(self):
        n = self.number
        if n.is_zero():
            return
        while abs(n) >= THOUSAND:
            n = divide(n, THOUSAND)
            self.digits += 1
        while abs(n) < ONE:
            n = n * THOUSAND
            self.digits -= 1
        while self.digits < 0:
            n = divide(n, THOUSAND)
            self.digits += 1
        self.number = n

    def plus(self, opr):
        delta = self.digits - opr.digits
        if delta >= 0:
            return BigNumber(self.number + opr.number.scaleb(-3 * delta), self.digits)
        return BigNumber(self.number.scaleb(3 * delta) + opr.number, opr.digits)

    def compare_to(self, other):
        s, o = self.number, other.number
        if s > 0:
            if o <= 0:
                return 1
            if self.digits != other.digits:
                return -1 if self.digits < other.digits else 1
            return (s > o) - (s < o)
        if s.is_zero():
            return -1 if o > 0 else (0 if o.is_zero() else 1)
        if o >= 0:
            return -1
        if self.digits != other.digits:
            return 1 if self.digits < other.digits else -1
        return (s > o) - (s < o)

    def to_string(self, n=5):
        text = format(self.number, "f")[:n]
        if text.endswith("."):
            text = text[:-1]
        if 0 <= self.digits < len(NOTATIONS):
            return text + NOTATIONS[self.digits]
        return text + "e" + str(3 * self.digits)


def measure(stmt, operands, rounds=5):
    """Best time per operation over several rounds, in nanoseconds."""
    count = max(1, 40000 // len(operands))
    best = min(timeit.repeat(lambda: [stmt(x) for x in operands], number=count, repeat=rounds))
    return best / (count * len(operands)) * 1e9


def peer_figures():
    pairs = [(BigNumber.parse(a), BigNumber.parse(b)) for a, b in NUMBER_PAIRS]
    values = [BigNumber.parse(t) for t in TEXTS]
    divisions = [(Decimal(a), Decimal(b)) for a, b in DIVISION_PAIRS]
    return {
        "BM_BigNumberAdd": measure(lambda p: p[0].plus(p[1]), pairs),
        "BM_BigNumberCompare": measure(lambda p: p[0].compare_to(p[1]), pairs),
        "BM_BigNumberToString": measure(lambda v: v.to_string(), values),
        "BM_BigNumberParse": measure(BigNumber.parse, TEXTS),
        "BM_BigDecimalDivide": measure(lambda p: divide(p[0], p[1]), divisions),
    }


def self_check():
    """The peer must compute what the C++ side computes, or the comparison means nothing."""
    assert BigNumber.parse("999").plus(BigNumber.parse("1")).to_string() == "1K"
    assert BigNumber.parse("5").plus(BigNumber.parse("-2000")).to_string() == "-1.99K"
    assert BigNumber.parse("1234567").to_string() == "1.234M"
    assert BigNumber.parse("5X").to_string() == "0.005"
    assert BigNumber.parse("1k").digits == 15
    assert format(divide(Decimal(1), Decimal(3)), "f") == "0." + "3" * 100
    assert format(divide(Decimal(1), Decimal(4)), "f") == "0.25"
    assert format(divide(Decimal("1.50"), THOUSAND), "f") == "0.0015"
    assert format(divide(Decimal(10), Decimal(5)), "f") == "2"
    assert format(divide(Decimal(-2), Decimal(3)), "f") == "-0." + "6" * 100
    assert BigNumber.parse("1.5M").plus(BigNumber.parse("250")).number == Decimal("1.500250")
    assert BigNumber.parse("0.5").plus(BigNumber.parse("0.25")).to_string() == "0.75"
    assert BigNumber.parse("-1K").compare_to(BigNumber.parse("-999")) == -1


def ours(bench):
    out = subprocess.run([bench, "--benchmark_filter=BM_Big", "--benchmark_format=json"],
                         check=True, capture_output=True, text=True).stdout
    return {b["name"]: b["real_time"] for b in json.loads(out)["benchmarks"] if b["time_unit"] == "ns"}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bench", help="path of pop_bench; runs it and prints the ratios")
    args = parser.parse_args()
    # Sums and products stay exact, as in BigDecimal.
    setcontext(Context(prec=10000))
    self_check()
    peer = peer_figures()
    mine = ours(args.bench) if args.bench else {}
    print(f"{'operation':24} {'peer ns':>10} {'ours ns':>10} {'ratio':>8}")
    for name, peer_ns in peer.items():
        if name in mine:
            print(f"{name:24} {peer_ns:10.1f} {mine[name]:10.1f} {peer_ns / mine[name]:7.1f}x")
        else:
            print(f"{name:24} {peer_ns:10.1f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
