#!/usr/bin/env python3
"""Draws the contact sheet of the screen shapes: the characters view, the levels view on a locked
world and the level end, each in a 9:16, 18.5:9, 20:9 and 3:4 window, side by side in one PNG.

It runs the game binary headless once per view and shape (`--window-size`, a script of `press`
lines or the bot, `--screenshot --at-frame`, a scratch save folder), shrinks each frame and lays
them out: one row per view, one column per shape. Refresh it when a view's layout changes:

    python3 tools/content/make_shape_sheet.py [--binary build/test/app/pillarhop]
                                              [--out docs/screenshots/shapes.png] [--jobs 4]
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time
from multiprocessing import Pool

import make_world_sheet as sheet
from png import write_png

ROOT = sheet.ROOT
SHAPES = (("9:16", "1080x1920"), ("18.5:9", "1080x2220"), ("20:9", "1080x2400"), ("3:4", "1200x1600"))
# (title, script lines, extra flags, frame pictured)
VIEWS = (
    ("Characters", ["60 press CharactersButton"], [], 260),
    ("Levels", ["60 press LevelsButton", "120 press NextPageButton"], [], 260),
    ("Level end", [], ["--level", "0:0", "--autoplay", "--seed", "4"], 1600),
)
SHRINK = 8
GAP = 8
LABEL = 24


def picture(job):
    """One view in one shape, shrunk."""
    binary, (_, script, flags, frame), size = job
    scratch = tempfile.mkdtemp(prefix="shape-sheet-")
    try:
        shot = os.path.join(scratch, "frame.png")
        command = [binary, "--headless", "--window-size", size, "--screenshot", shot, "--at-frame", str(frame),
                   "--data-dir", os.path.join(scratch, "save")] + flags
        if script:
            path = os.path.join(scratch, "view.script")
            with open(path, "w", encoding="utf-8") as out:
                out.write("\n".join(script) + "\n")
            command += ["--script", path]
        run = subprocess.run(command, capture_output=True, text=True, check=False)
        if run.returncode != 0 or not os.path.exists(shot):
            raise RuntimeError("%s failed (%d): %s" % (" ".join(command), run.returncode, run.stderr.strip()))
        return sheet.shrink(*sheet.read_png(shot))
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--binary", default=os.path.join(ROOT, "build", "test", "app", "pillarhop"))
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "screenshots", "shapes.png"))
    parser.add_argument("--jobs", type=int, default=4)
    args = parser.parse_args(argv)
    if not os.access(args.binary, os.X_OK):
        raise SystemExit("no game binary at %s (build it first, or pass --binary)" % args.binary)
    start = time.time()
    sheet.SHRINK = SHRINK
    jobs = [(args.binary, view, size) for view in VIEWS for _, size in SHAPES]
    with Pool(max(1, args.jobs)) as pool:
        cells = pool.map(picture, jobs)
    widths = [max(cells[v * len(SHAPES) + s][0] for v in range(len(VIEWS))) for s in range(len(SHAPES))]
    heights = [max(cells[v * len(SHAPES) + s][1] for s in range(len(SHAPES))) for v in range(len(VIEWS))]
    sheet_w = GAP + sum(w + GAP for w in widths)
    sheet_h = GAP + LABEL + sum(h + LABEL + GAP for h in heights)
    ground = bytes(int(c * 255 + 0.5) for c in sheet.GROUND[:3])
    px = bytearray(ground * (sheet_w * sheet_h))
    x = GAP
    for s, (name, size) in enumerate(SHAPES):
        sheet.label(px, sheet_w, "%s  %s" % (name, size.replace("x", " x ")), x, GAP + 14, 12.0, sheet.SUBTEXT,
                    widths[s])
        x += widths[s] + GAP
    top = GAP + LABEL
    for v, (title, _, _, _) in enumerate(VIEWS):
        sheet.label(px, sheet_w, title, GAP, top + 16, 14.0, sheet.TEXT, sheet_w - 2 * GAP)
        x = GAP
        for s in range(len(SHAPES)):
            w, h, rgb = cells[v * len(SHAPES) + s]
            y = top + LABEL
            for j in range(h):
                k = ((y + j) * sheet_w + x) * 3
                px[k:k + w * 3] = rgb[j * w * 3:(j + 1) * w * 3]
            x += widths[s] + GAP
        top += LABEL + heights[v] + GAP
    rgba = bytearray(sheet_w * sheet_h * 4)
    rgba[0::4], rgba[1::4], rgba[2::4] = px[0::3], px[1::3], px[2::3]
    rgba[3::4] = b"\xff" * (sheet_w * sheet_h)
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    write_png(args.out, sheet_w, sheet_h, rgba)
    print("wrote %s: %d views in %d shapes (%d x %d) in %.1fs" % (
        os.path.relpath(args.out), len(VIEWS), len(SHAPES), sheet_w, sheet_h, time.time() - start))


if __name__ == "__main__":
    main(sys.argv[1:])
