#!/usr/bin/env python3
"""Draws the backdrop tiles: for every theme, two units of three layers (far, mid, near).

Each tile is a silhouette on a transparent background whose left and right edges meet at the
same height, so tiles join seamlessly in a row. Output: content/sprites/parallax/*.png.
Run from anywhere: python3 tools/content/make_backdrops.py
"""

import math
import os
import random

from png import write_png

WIDTH, HEIGHT = 512, 256
OUT = os.path.join(os.path.dirname(__file__), "..", "..", "content", "sprites", "parallax")

# theme -> (far colour, mid colour, near colour, kind)
THEMES = {
    "meadow": ((176, 212, 232), (120, 176, 110), (70, 130, 70), "hills"),
    "mountain": ((168, 180, 214), (112, 122, 160), (66, 74, 104), "mountains"),
    "forest": ((150, 196, 170), (72, 130, 92), (36, 84, 52), "trees"),
    "desert": ((240, 210, 160), (214, 160, 98), (170, 112, 64), "dunes"),
    "city": ((170, 176, 200), (110, 116, 146), (60, 64, 90), "city"),
    "sea": ((180, 220, 240), (90, 160, 200), (40, 110, 160), "waves"),
    "snow": ((214, 226, 240), (180, 196, 222), (140, 160, 196), "mountains"),
    "volcano": ((120, 80, 90), (90, 50, 60), (50, 26, 34), "mountains"),
    "clouds": ((250, 250, 255), (232, 236, 248), (210, 218, 240), "clouds"),
}


def profile(kind, layer, rng):
    """Height of the silhouette (0 = bottom, 1 = top) at each column, periodic over the tile."""
    waves = []
    base = {0: 0.55, 1: 0.42, 2: 0.28}[layer]
    for _ in range(4):
        waves.append((rng.choice([1, 2, 3, 4, 5]), rng.uniform(0, 2 * math.pi), rng.uniform(0.02, 0.08)))
    heights = []
    for x in range(WIDTH):
        t = x / WIDTH
        h = base + sum(a * math.sin(2 * math.pi * f * t + p) for f, p, a in waves)
        if kind == "mountains":
            h += 0.18 * abs(math.sin(2 * math.pi * 3 * t + waves[0][1])) ** 0.6
        elif kind == "dunes":
            h = base + 0.08 * math.sin(2 * math.pi * 2 * t + waves[0][1])
        elif kind == "waves":
            h = base * 0.7 + 0.03 * math.sin(2 * math.pi * 8 * t + waves[1][1])
        heights.append(min(0.95, max(0.05, h)))
    return heights


def add_features(kind, layer, heights, rng):
    """City blocks and trees stand on the profile; clouds float above it."""
    shapes = []
    if kind == "city":
        x = 0
        while x < WIDTH:
            w = rng.randint(24, 60)
            top = min(0.95, heights[min(x, WIDTH - 1)] + rng.uniform(0.1, 0.4))
            shapes.append(("rect", x, min(WIDTH, x + w), top))
            x += w + rng.randint(2, 10)
    elif kind == "trees" or (kind == "hills" and layer == 2):
        for _ in range(rng.randint(6, 12)):
            cx = rng.randint(10, WIDTH - 10)
            r = rng.randint(10, 22)
            shapes.append(("tree", cx, r, heights[cx]))
    elif kind == "clouds":
        for _ in range(rng.randint(3, 6)):
            shapes.append(("cloud", rng.randint(40, WIDTH - 40), rng.uniform(0.5, 0.85), rng.randint(18, 34)))
    return shapes


def draw_tile(colour, kind, layer, seed):
    rng = random.Random(seed)
    heights = profile(kind, layer, rng)
    shapes = add_features(kind, layer, heights, rng)
    pixels = bytearray(WIDTH * HEIGHT * 4)
    r, g, b = colour
    for y in range(HEIGHT):
        v = 1.0 - y / HEIGHT  # 1 at the top
        for x in range(WIDTH):
            inside = kind != "clouds" and v <= heights[x]
            for shape in shapes:
                if inside:
                    break
                if shape[0] == "rect":
                    inside = shape[1] <= x < shape[2] and v <= shape[3]
                elif shape[0] == "tree":
                    _, cx, radius, ground = shape
                    dy = (v - ground) * HEIGHT
                    inside = 0 <= dy <= radius * 2.4 and abs(x - cx) <= radius * (1 - dy / (radius * 2.4))
                elif shape[0] == "cloud":
                    _, cx, cy, radius = shape
                    for ox in (-radius, 0, radius):
                        if (x - cx - ox) ** 2 + ((v - cy) * HEIGHT) ** 2 <= radius * radius:
                            inside = True
                            break
            if inside:
                shade = 0.85 + 0.15 * v
                i = (y * WIDTH + x) * 4
                pixels[i:i + 4] = bytes((int(r * shade), int(g * shade), int(b * shade), 255))
    return pixels


def main():
    os.makedirs(OUT, exist_ok=True)
    for theme, (far, mid, near, kind) in THEMES.items():
        for unit in range(2):
            for layer, colour in enumerate((far, mid, near)):
                seed = sum(map(ord, theme)) * 7919 + unit * 104729 + layer * 31
                name = "%s-%d-%s.png" % (theme, unit, ("far", "mid", "near")[layer])
                write_png(os.path.join(OUT, name), WIDTH, HEIGHT, draw_tile(colour, kind, layer, seed))
                print("wrote", name)


if __name__ == "__main__":
    main()
