#!/usr/bin/env python3
"""The checks of scripts/test-web.

  check.py reports NATIVE.json BROWSER.json   the two reports are equal outside "timing"
  check.py arena PICTURE.png                  the picture shows the arena: mostly its green ground, many colours
"""
import json
import struct
import sys
import zlib


def differences(native, browser, where=""):
    """Every place where the two JSON values differ, as 'path: native != browser'."""
    if isinstance(native, dict) and isinstance(browser, dict):
        found = []
        for key in sorted(set(native) | set(browser)):
            found += differences(native.get(key), browser.get(key), f"{where}.{key}")
        return found
    if isinstance(native, list) and isinstance(browser, list) and len(native) == len(browser):
        found = []
        for index, (a, b) in enumerate(zip(native, browser)):
            found += differences(a, b, f"{where}[{index}]")
        return found
    if native != browser or type(native) is not type(browser):
        return [f"{where or '.'}: {json.dumps(native)[:80]} != {json.dumps(browser)[:80]}"]
    return []


def check_reports(native_file, browser_file):
    with open(native_file) as f:
        native = json.load(f)
    with open(browser_file) as f:
        browser = json.load(f)
    native.pop("timing", None)
    browser.pop("timing", None)
    found = differences(native, browser)
    if found:
        print(f"the browser's report differs from the native one in {len(found)} places:", *found[:20], sep="\n  ")
        return 1
    print("the browser's report equals the native one outside \"timing\"")
    return 0


def read_png(path):
    """Width, height and rows of RGB(A) bytes of an 8-bit, non-interlaced PNG (what Chromium writes)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG")
    at, idat = 8, b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace != 0:
                raise ValueError(f"{path}: only 8-bit RGB or RGBA without interlacing is read")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(line)
        previous = line
    return width, height, channels, rows


def check_arena(path):
    width, height, channels, rows = read_png(path)
    green = 0
    colours = set()
    for line in rows:
        for x in range(0, width * channels, channels):
            r, g, b = line[x], line[x + 1], line[x + 2]
            colours.add((r >> 3, g >> 3, b >> 3))
            green += g > r + 20 and g > b + 20
    share = green / (width * height)
    # The arena's ground fills most of the portrait view; a blank or failed canvas is one colour.
    if width * 16 != height * 9 or share < 0.3 or len(colours) < 50:
        print(f"{path} is not the arena: {width}x{height}, {share:.0%} green ground, {len(colours)} colours")
        return 1
    print(f"{path} shows the arena: {width}x{height}, {share:.0%} green ground, {len(colours)} colours")
    return 0


if __name__ == "__main__":
    if len(sys.argv) == 4 and sys.argv[1] == "reports":
        sys.exit(check_reports(sys.argv[2], sys.argv[3]))
    if len(sys.argv) == 3 and sys.argv[1] == "arena":
        sys.exit(check_arena(sys.argv[2]))
    print(__doc__, file=sys.stderr)
    sys.exit(2)
