#!/usr/bin/env python3
"""Draws the contact sheet of the worlds' looks: every Story world and Endless, played by the bot
headless and pictured at a few moments of play, side by side in one PNG with their names.

It runs the game binary once per world (`--headless --autoplay --screenshot --at-frame` at every
moment, a fixed seed, a scratch save folder), shrinks each frame and lays them out: one column per
world, one row per moment. Refresh it whenever the worlds' content changes:

    python3 tools/content/make_world_sheet.py [--binary build/test/app/pillarhop]
                                              [--out docs/screenshots/worlds.png] [--jobs 4]
"""

import argparse
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib
from multiprocessing import Pool

from png import write_png
from sdf import Canvas, Polygons, hex_colour
from ttf import Font, text_outline

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CONTENT = os.path.join(ROOT, "content")
# Frames of play pictured: the bird on the first pillar, a few hops on, further along the course.
MOMENTS = (100, 420, 780)
SEED = 7
SHRINK = 4  # the game's 540 x 960 frame becomes a 135 x 240 cell
GAP = 8
LABEL = 40
COLUMNS = 7
GROUND = hex_colour("#1f2444")
TEXT = hex_colour("#eef3f8")
SUBTEXT = hex_colour("#9aa3c7")


def worlds():
    """(title, subtitle, game flags) of each Story world in order, then Endless."""
    with open(os.path.join(CONTENT, "match", "game-state.json"), encoding="utf-8") as f:
        state = json.load(f)
    names = {}
    for name in sorted(os.listdir(os.path.join(CONTENT, "worlds"))):
        with open(os.path.join(CONTENT, "worlds", name), encoding="utf-8") as f:
            for asset in json.load(f):
                if asset["type"] == "WorldScriptable":
                    names[asset["id"]] = asset["worldNameCollection"]["English"]
    out = [("World %d" % w, names[world], ["--level", "%d:0" % w]) for w, world in enumerate(state["worldCollection"])]
    out += [("Endless", names[world], ["--endless"]) for world in state["endlessWorldCollection"][:1]]
    return out


def read_png(path):
    """RGBA rows of an 8-bit RGBA PNG (any filters), as one bytearray, with its size."""
    with open(path, "rb") as f:
        data = f.read()
    at, idat = 8, []
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour != 6:
                raise ValueError("%s: expected 8-bit RGBA" % path)
        elif kind == b"IDAT":
            idat.append(body)
        at += 12 + length
    raw = zlib.decompress(b"".join(idat))
    stride = width * 4
    out = bytearray(stride * height)
    prev = bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if kind == 1:
            for i in range(4, stride):
                row[i] = (row[i] + row[i - 4]) & 255
        elif kind == 2:
            row = bytearray((a + b) & 255 for a, b in zip(row, prev))
        elif kind == 3:
            for i in range(stride):
                row[i] = (row[i] + ((row[i - 4] if i >= 4 else 0) + prev[i]) // 2) & 255
        elif kind == 4:
            for i in range(4):
                row[i] = (row[i] + prev[i]) & 255
            for i in range(4, stride):
                a = row[i - 4]
                b = prev[i]
                c = prev[i - 4]
                # Paeth: the neighbour nearest a + b - c, in that order of preference
                pa = b - c if b > c else c - b
                pb = a - c if a > c else c - a
                pc = a + b - c - c
                if pc < 0:
                    pc = -pc
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else (b if pb <= pc else c))) & 255
        out[y * stride:(y + 1) * stride] = row
        prev = row
    return width, height, out


def shrink(width, height, rgba):
    """RGB of the picture at 1 / SHRINK, each pixel the mean of its block."""
    w, h = width // SHRINK, height // SHRINK
    out = bytearray(w * h * 3)
    n = SHRINK * SHRINK
    for y in range(h):
        rows = [((y * SHRINK + j) * width) * 4 for j in range(SHRINK)]
        for x in range(w):
            r = g = b = 0
            for base in rows:
                k = base + x * SHRINK * 4
                for i in range(SHRINK):
                    r += rgba[k]
                    g += rgba[k + 1]
                    b += rgba[k + 2]
                    k += 4
            o = (y * w + x) * 3
            out[o] = r // n
            out[o + 1] = g // n
            out[o + 2] = b // n
    return w, h, out


def pictures(job):
    """Plays one world to each moment in one run and returns those frames, shrunk."""
    binary, flags = job
    scratch = tempfile.mkdtemp(prefix="world-sheet-")
    try:
        shot = os.path.join(scratch, "frame.png")
        command = [binary, "--headless", "--autoplay", "--seed", str(SEED), "--frames", str(max(MOMENTS)),
                   "--screenshot", shot, "--at-frame", ",".join(map(str, MOMENTS)),
                   "--data-dir", os.path.join(scratch, "save")] + flags
        run = subprocess.run(command, capture_output=True, text=True, check=False)
        shots = [os.path.join(scratch, "frame-%d.png" % frame) for frame in MOMENTS]
        if run.returncode != 0 or not all(os.path.exists(path) for path in shots):
            raise RuntimeError("%s failed (%d): %s" % (" ".join(command), run.returncode, run.stderr.strip()))
        return [shrink(*read_png(path)) for path in shots]
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def label(px, sheet_w, text, x, y, size, colour, width):
    """Draws a line of text centred in [x, x + width) with its baseline at y."""
    polys, advance = text_outline(FONT, text, size)
    if not polys:
        return
    left = x + max(0.0, (width - advance) / 2)
    polys = [[(px_ + left, py + y) for px_, py in p] for p in polys]
    shape = Polygons(polys, 4.0).shape()
    x0, y0 = int(shape.box[0]) - 1, int(shape.box[1]) - 1
    w, h = int(shape.box[2]) - x0 + 2, int(shape.box[3]) - y0 + 2
    canvas = Canvas(w, h)
    canvas.fill(Polygons([[(a - x0, b - y0) for a, b in p] for p in polys], 4.0).shape(), colour)
    for j in range(h):
        for i in range(w):
            a = canvas.px[(j * w + i) * 4 + 3]
            if a > 0.0 and 0 <= x0 + i < sheet_w:
                k = ((y0 + j) * sheet_w + x0 + i) * 3
                for c in range(3):
                    px[k + c] = int(px[k + c] * (1 - a) + colour[c] * 255 * a + 0.5)


FONT = Font(os.path.join(CONTENT, "fonts", "Comfortaa-Bold.ttf"))


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "test", "app", "pillarhop"))
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "screenshots", "worlds.png"))
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args(argv)
    if not os.access(args.binary, os.X_OK):
        raise SystemExit("no game binary at %s (build it first, or pass --binary)" % args.binary)
    start = time.time()
    looks = worlds()
    with Pool(max(1, args.jobs)) as pool:
        cells = [cell for run in pool.map(pictures, [(args.binary, flags) for _, _, flags in looks]) for cell in run]
    cell_w, cell_h = cells[0][0], cells[0][1]
    bands = (len(looks) + COLUMNS - 1) // COLUMNS
    band_h = LABEL + len(MOMENTS) * (cell_h + GAP)
    sheet_w = GAP + COLUMNS * (cell_w + GAP)
    sheet_h = GAP + bands * band_h
    ground = bytes(int(c * 255 + 0.5) for c in GROUND[:3])
    px = bytearray(ground * (sheet_w * sheet_h))
    for n, (title, name, _) in enumerate(looks):
        x = GAP + (n % COLUMNS) * (cell_w + GAP)
        top = GAP + (n // COLUMNS) * band_h
        label(px, sheet_w, title, x, top + 15, 13.0, SUBTEXT, cell_w)
        label(px, sheet_w, name, x, top + 32, 14.0, TEXT, cell_w)
        for m in range(len(MOMENTS)):
            w, h, rgb = cells[n * len(MOMENTS) + m]
            y = top + LABEL + m * (cell_h + GAP)
            for j in range(h):
                k = ((y + j) * sheet_w + x) * 3
                px[k:k + w * 3] = rgb[j * w * 3:(j + 1) * w * 3]
    rgba = bytearray(sheet_w * sheet_h * 4)
    rgba[0::4], rgba[1::4], rgba[2::4] = px[0::3], px[1::3], px[2::3]
    rgba[3::4] = b"\xff" * (sheet_w * sheet_h)
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    write_png(args.out, sheet_w, sheet_h, rgba)
    print("wrote %s: %d worlds at frames %s (%d x %d) in %.1fs" % (
        os.path.relpath(args.out), len(looks), ", ".join(map(str, MOMENTS)), sheet_w, sheet_h, time.time() - start))


if __name__ == "__main__":
    main(sys.argv[1:])
