#!/usr/bin/env python3
"""Makes the README's two strips of screenshots from one game of each mode played by the play tester.

    tools/playtest/readme_shots.py build/release docs/screenshots

Each strip puts three screens side by side, scaled down, on the night stage's colour. Python's standard library only:
the play tester writes plain 8-bit PNGs, and so does this script.
"""

import pathlib
import struct
import subprocess
import sys
import tempfile
import zlib

STRIPS = {
    "rounds": ("iq85", ["Menu", "round1-question", "round1-result"]),
    "cases": ("CLASSIC", ["cases-choice", "cases-contents", "drop-green-falling"]),
}
SHOT_SIZE = (300, 533)
GAP = 18
STAGE = bytes((0x0B, 0x0A, 0x24))


def read_png(path):
    data = path.read_bytes()
    width, height, depth, kind = struct.unpack(">IIBB", data[16:26])
    if depth != 8 or kind not in (2, 6):
        raise SystemExit(f"{path}: not an 8-bit RGB or RGBA picture")
    channels = 3 if kind == 2 else 4
    packed, at = b"", 8
    while at < len(data):
        (length,) = struct.unpack(">I", data[at : at + 4])
        if data[at + 4 : at + 8] == b"IDAT":
            packed += data[at + 8 : at + 8 + length]
        at += 12 + length
    raw, stride = zlib.decompress(packed), width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind_of_filter, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1 : (y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind_of_filter == 1:
                line[x] = (line[x] + left) & 255
            elif kind_of_filter == 2:
                line[x] = (line[x] + up) & 255
            elif kind_of_filter == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind_of_filter == 4:
                guess = left + up - corner
                near = min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - corner), 2, corner))
                line[x] = (line[x] + near[2]) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def scaled(path):
    """The picture averaged down to `SHOT_SIZE`, as rows of RGB bytes."""
    width, height, channels, rows = read_png(path)
    out_width, out_height = SHOT_SIZE
    result = []
    for oy in range(out_height):
        top, bottom = oy * height // out_height, max((oy + 1) * height // out_height, oy * height // out_height + 1)
        line = bytearray()
        for ox in range(out_width):
            left, right = ox * width // out_width, max((ox + 1) * width // out_width, ox * width // out_width + 1)
            sums, count = [0, 0, 0], 0
            for y in range(top, bottom):
                row = rows[y]
                for x in range(left, right):
                    at = x * channels
                    sums[0] += row[at]
                    sums[1] += row[at + 1]
                    sums[2] += row[at + 2]
                    count += 1
            line += bytes(total // count for total in sums)
        result.append(bytes(line))
    return result


def write_png(path, width, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, len(rows), 8, 2, 0, 0, 0)
    body = zlib.compress(b"".join(b"\0" + row for row in rows), 9)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", body) + chunk(b"IEND", b""))


def main(build, out):
    out.mkdir(parents=True, exist_ok=True)
    for strip, (mode, screens) in STRIPS.items():
        with tempfile.TemporaryDirectory() as folder:
            shots = pathlib.Path(folder)
            subprocess.run([build / "playtest", "--mode", mode, "--games", "1", "--seed", "1", "--shots", shots],
                           check=True, stdout=subprocess.DEVNULL)
            pictures = []
            for screen in screens:
                found = sorted(shots.glob(f"*-{screen}.png"))
                if not found:
                    raise SystemExit(f"The {mode} game showed no \"{screen}\" screen")
                pictures.append(scaled(found[0]))
        gap = STAGE * GAP
        rows = [gap.join(picture[y] for picture in pictures) for y in range(SHOT_SIZE[1])]
        write_png(out / f"{strip}.png", len(pictures) * SHOT_SIZE[0] + (len(pictures) - 1) * GAP, rows)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    main(pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2]))
