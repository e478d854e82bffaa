#!/usr/bin/env python3
"""The layering check against small trees: what it lets through and what it stops."""
import pathlib
import shutil
import subprocess
import sys
import tempfile

CHECK = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-layering"

TABLE = """engine:
low: engine
high: low
app/main: high/Door.h
tests: *
"""

CASES = [
    # (what, files {path: text}, table or None for TABLE, expected exit, text expected in the output)
    ("a downward include passes", {"game/high/B.cpp": '#include "low/A.h"\n'}, None, 0, ""),
    ("an upward include fails, named", {"game/low/A.cpp": '#include "high/B.h"\n'}, None, 1,
     "game/low/A.cpp:1: 'low' may not include \"high/B.h\""),
    ("a door header allows that header", {"app/main/main.cpp": '#include "high/Door.h"\n'}, None, 0, ""),
    ("a door header allows nothing below it", {"app/main/main.cpp": '#include "low/A.h"\n'}, None, 1,
     "may not include \"low/A.h\""),
    ("tests reach anything", {"tests/T.cpp": '#include "high/B.h"\n#include "low/A.h"\n'}, None, 0, ""),
    ("an include through the source root fails", {"game/high/B.cpp": '#include "game/low/A.h"\n'}, None, 1,
     "goes around the rooms' include folders"),
    ("a cycle in the table fails", {}, TABLE.replace("low: engine", "low: high"), 1, "cycle"),
    ("a room without a line fails", {"game/extra/E.h": ""}, None, 1, "no line for: extra"),
]


def run_case(files, table):
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        (root / "scripts").mkdir()
        shutil.copy(CHECK, root / "scripts" / "check-layering")
        (root / "scripts" / "layers.txt").write_text(table)
        for path, text in {"game/low/A.h": "", "game/high/B.h": "", "game/high/Door.h": "", **files}.items():
            (root / path).parent.mkdir(parents=True, exist_ok=True)
            (root / path).write_text(text)
        done = subprocess.run([sys.executable, str(root / "scripts" / "check-layering")], capture_output=True,
                              text=True)
        return done.returncode, done.stdout + done.stderr


def main():
    failures = 0
    for what, files, table, expected, text in CASES:
        code, output = run_case(files, table if table is not None else TABLE)
        if code != expected or text not in output:
            failures += 1
            print(f"FAIL {what}: exit {code} (expected {expected}), output:\n{output}")
    print(f"{len(CASES) - failures} of {len(CASES)} cases pass")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
