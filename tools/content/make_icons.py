#!/usr/bin/env python3
"""Draws the game's desktop icon: the bird sitting on a pillar under a sky, in a rounded square.

The picture is one list of layers in a 512-unit grid (x right, y down, origin top-left). Each layer
is painted twice from the same numbers: by the anti-aliased painter of sdf.py into a PNG at every
size the desktop asks for, and as an SVG element for the scalable icon, so the two never drift
apart. Every size is painted from the shapes themselves rather than scaled down from a big picture,
so small icons keep clean edges. The output is the same bytes on every run.

Output: dist/icons/hicolor/<N>x<N>/apps/<id>.png for N in SIZES, and
dist/icons/hicolor/scalable/apps/<id>.svg.
Run from anywhere: python3 tools/content/make_icons.py
"""

import math
import os
import sys
import time
from multiprocessing import Pool

from png import write_png
from sdf import Canvas, circle, ellipse, hex_colour, intersect, polygon, rect, vertical

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "dist", "icons", "hicolor")
ICON_ID = "io.github.pillarhop.PillarHop"
SIZES = (16, 32, 48, 64, 128, 256, 512)
UNITS = 512

# ----------------------------------------------------------------------------- the look

FRAME = (16, 16, 496, 496)  # the rounded square everything but the bird is cut to
FRAME_RADIUS = 96
SKY_TOP, SKY_BOTTOM = "#4f9fe0", "#c4e8f8"
CLOUD = "#ffffff"
HILL_FAR, HILL_NEAR = "#9fd08b", "#6bb257"
PILLAR_FRONT, PILLAR_SIDE, PILLAR_TOP = "#f1e3c0", "#d3c097", "#fff8e2"
SHADOW = "#1b1f3b"
BIRD_RIM = "#e0950f"
BIRD_TOP, BIRD_BOTTOM = "#ffd84d", "#f8b31c"
BELLY = "#ffeaa3"
WING = "#f0a417"
EYE_WHITE, PUPIL = "#ffffff", "#2b2b3a"
BEAK, CREST = "#ff8a1f", "#ff9a2a"


class Layer:
    """One shape with its paint. kind and params say the shape in grid units; paint is a hex
    colour or ("vertical", y0, colour0, y1, colour1); clipped layers are cut to the frame."""

    def __init__(self, kind, params, paint, opacity=1.0, clipped=False):
        self.kind = kind
        self.params = params
        self.paint = paint
        self.opacity = opacity
        self.clipped = clipped


def layers():
    x0, y0, x1, y1 = FRAME
    return [
        Layer("rect", (x0, y0, x1, y1, FRAME_RADIUS), ("vertical", y0, SKY_TOP, 440, SKY_BOTTOM)),
        Layer("circle", (116, 132, 30), CLOUD, 1.0, True),
        Layer("circle", (156, 116, 42), CLOUD, 1.0, True),
        Layer("circle", (200, 136, 30), CLOUD, 1.0, True),
        Layer("rect", (100, 126, 218, 166, 20), CLOUD, 1.0, True),
        Layer("ellipse", (120, 540, 270, 170, 0.0), HILL_FAR, 1.0, True),
        Layer("ellipse", (430, 560, 250, 170, 0.0), HILL_NEAR, 1.0, True),
        Layer("rect", (192, 304, 332, 520, 0), PILLAR_FRONT, 1.0, True),
        Layer("polygon", ((332, 304), (364, 286), (364, 520), (332, 520)), PILLAR_SIDE, 1.0, True),
        Layer("polygon", ((192, 304), (224, 286), (364, 286), (332, 304)), PILLAR_TOP, 1.0, True),
        Layer("ellipse", (276, 296, 58, 9, 0.0), SHADOW, 0.22, True),
        Layer("circle", (270, 222, 76), BIRD_RIM),
        Layer("circle", (270, 222, 70), ("vertical", 152, BIRD_TOP, 292, BIRD_BOTTOM)),
        Layer("ellipse", (252, 252, 44, 30, 0.0), BELLY),
        Layer("ellipse", (234, 228, 32, 19, -0.45), WING),
        Layer("ellipse", (258, 144, 10, 24, -0.35), CREST),
        Layer("ellipse", (280, 148, 8, 19, 0.35), CREST),
        Layer("polygon", ((330, 206), (378, 226), (330, 246)), BEAK),
        Layer("circle", (298, 198, 19), EYE_WHITE),
        Layer("circle", (304, 199, 10), PUPIL),
        Layer("circle", (307, 195, 3.5), EYE_WHITE),
    ]


# ----------------------------------------------------------------------------- the PNGs

def shape_at(kind, params, k):
    if kind == "rect":
        xa, ya, xb, yb, r = params
        return rect(xa * k, ya * k, xb * k, yb * k, r * k)
    if kind == "circle":
        cx, cy, r = params
        return circle(cx * k, cy * k, r * k)
    if kind == "ellipse":
        cx, cy, rx, ry, angle = params
        return ellipse(cx * k, cy * k, rx * k, ry * k, angle)
    if kind == "polygon":
        return polygon([(x * k, y * k) for x, y in params], reach=UNITS * k)
    raise ValueError("unknown shape " + kind)


def paint_at(paint, k):
    if isinstance(paint, str):
        return hex_colour(paint)
    _, ya, ca, yb, cb = paint
    return vertical(ya * k, hex_colour(ca), yb * k, hex_colour(cb))


def draw(size):
    k = size / UNITS
    canvas = Canvas(size, size)
    x0, y0, x1, y1 = FRAME
    frame = rect(x0 * k, y0 * k, x1 * k, y1 * k, FRAME_RADIUS * k)
    for layer in layers():
        shape = shape_at(layer.kind, layer.params, k)
        if layer.clipped:
            shape = intersect(shape, frame)
        canvas.fill(shape, paint_at(layer.paint, k), opacity=layer.opacity)
    return canvas.to_rgba()


# ----------------------------------------------------------------------------- the SVG

def number(v):
    return ("%.3f" % v).rstrip("0").rstrip(".")


def svg_text():
    x0, y0, x1, y1 = FRAME
    defs = [
        '<clipPath id="frame"><rect x="%s" y="%s" width="%s" height="%s" rx="%s"/></clipPath>'
        % tuple(number(v) for v in (x0, y0, x1 - x0, y1 - y0, FRAME_RADIUS))
    ]
    body = []
    for index, layer in enumerate(layers()):
        if isinstance(layer.paint, str):
            fill = layer.paint
        else:
            _, ya, ca, yb, cb = layer.paint
            gradient = "paint%d" % index
            defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="0" y1="%s" x2="0" y2="%s">'
                        '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
                        % (gradient, number(ya), number(yb), ca, cb))
            fill = "url(#%s)" % gradient
        attributes = ['fill="%s"' % fill]
        if layer.opacity != 1.0:
            attributes.append('fill-opacity="%s"' % number(layer.opacity))
        if layer.clipped:
            attributes.append('clip-path="url(#frame)"')
        p = layer.params
        if layer.kind == "rect":
            element = '<rect x="%s" y="%s" width="%s" height="%s"' % tuple(
                number(v) for v in (p[0], p[1], p[2] - p[0], p[3] - p[1]))
            if p[4]:
                element += ' rx="%s"' % number(p[4])
        elif layer.kind == "circle":
            element = '<circle cx="%s" cy="%s" r="%s"' % tuple(number(v) for v in p)
        elif layer.kind == "ellipse":
            element = '<ellipse cx="%s" cy="%s" rx="%s" ry="%s"' % tuple(number(v) for v in p[:4])
            if p[4]:
                element += ' transform="rotate(%s %s %s)"' % (number(math.degrees(p[4])), number(p[0]), number(p[1]))
        else:
            element = '<polygon points="%s"' % " ".join("%s,%s" % (number(x), number(y)) for x, y in p)
        body.append(element + " " + " ".join(attributes) + "/>")
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
             % (UNITS, UNITS, UNITS, UNITS),
             "<defs>"] + ["  " + d for d in defs] + ["</defs>"] + body + ["</svg>"]
    return "\n".join(lines) + "\n"


def write_size(size):
    folder = os.path.join(OUT, "%dx%d" % (size, size), "apps")
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, ICON_ID + ".png")
    write_png(path, size, size, draw(size))
    return path


def main():
    started = time.time()
    with Pool(min(4, os.cpu_count() or 1)) as pool:
        written = pool.map(write_size, sorted(SIZES, reverse=True))
    folder = os.path.join(OUT, "scalable", "apps")
    os.makedirs(folder, exist_ok=True)
    svg = os.path.join(folder, ICON_ID + ".svg")
    with open(svg, "w", encoding="utf-8", newline="\n") as out:
        out.write(svg_text())
    for path in sorted(written) + [svg]:
        print(os.path.relpath(path, os.path.join(HERE, "..", "..")))
    print("icons drawn in %.1f s" % (time.time() - started), file=sys.stderr)


if __name__ == "__main__":
    main()
