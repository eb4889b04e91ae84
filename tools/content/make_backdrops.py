#!/usr/bin/env python3
"""Draws the backdrop tiles: for every theme, two units of three layers (far, mid, near).

Every tile is a painted silhouette on a transparent background (straight alpha, anti-aliased
edges, soft shading inside). Tiles of one theme and layer join seamlessly in any order: near both
edges every tile shows the same strip (a shared "joint" landscape, plus the shared features that
straddle the edge), and the tile's own landscape only fades in away from the edges.

Output: content/sprites/parallax/*.png. Pure Python; the tiles are drawn in parallel.
Run from anywhere: python3 tools/content/make_backdrops.py [theme ...]
"""

import math
import os
import random
import sys
import time
import zlib
from multiprocessing import Pool

from png import write_png

WIDTH, HEIGHT = 512, 256
W, H = WIDTH, HEIGHT
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "sprites", "parallax")
LAYERS = ("far", "mid", "near")
UNITS = 2

SUB = 4  # profile samples per pixel column (horizontal anti-aliasing of crest lines)
FLAT = 32.0  # pixels at each edge where a tile shows only the shared joint landscape
BLEND = 96.0  # pixels over which the tile's own landscape then fades in
EXT = 256  # columns kept beyond each edge for the lookups of the shading

TAU = 2.0 * math.pi


# ----------------------------------------------------------------------------- small maths

def clamp01(v):
    return 0.0 if v < 0.0 else (1.0 if v > 1.0 else v)


def smoothstep(e0, e1, x):
    t = clamp01((x - e0) / (e1 - e0))
    return t * t * (3.0 - 2.0 * t)


def window(x):
    """0 within FLAT of either edge (and outside the tile), 1 in the middle, C1 in between."""
    return smoothstep(FLAT, FLAT + BLEND, x) * smoothstep(FLAT, FLAT + BLEND, W - x)


def pdist(a, b, period=1.0):
    d = (a - b) % period
    return min(d, period - d)


def tri(u):
    """Triangle wave of period 1: 0 at integers, 1 half-way."""
    u -= math.floor(u)
    return 1.0 - abs(2.0 * u - 1.0)


def smax(a, b, k):
    """Smooth maximum: like max(a, b) with the corner rounded over about k."""
    if k <= 0.0:
        return a if a > b else b
    h = clamp01(0.5 + 0.5 * (b - a) / k)
    return a + (b - a) * h + k * h * (1.0 - h)


def v2y(v):
    """Height in the tile (0 bottom, 1 top) to a pixel row measured from the top."""
    return (1.0 - v) * H


def seed_of(*parts):
    return zlib.crc32("/".join(str(p) for p in parts).encode()) & 0x7FFFFFFF


# ----------------------------------------------------------------------------- colours

def rgb(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t)


def mul(c, k):
    return (c[0] * k, c[1] * k, c[2] * k)


WHITE = (1.0, 1.0, 1.0)


# ----------------------------------------------------------------------------- canvas

class Canvas:
    """Premultiplied RGBA floats; shapes are composited front over back."""

    def __init__(self):
        n = W * H
        self.r = [0.0] * n
        self.g = [0.0] * n
        self.b = [0.0] * n
        self.a = [0.0] * n

    def over(self, i, cov, c):
        if cov >= 0.999:
            self.r[i] = c[0]
            self.g[i] = c[1]
            self.b[i] = c[2]
            self.a[i] = 1.0
        elif cov > 0.0:
            k = 1.0 - cov
            self.r[i] = c[0] * cov + self.r[i] * k
            self.g[i] = c[1] * cov + self.g[i] * k
            self.b[i] = c[2] * cov + self.b[i] * k
            self.a[i] = cov + self.a[i] * k

    def to_rgba(self, seed):
        """Straight-alpha bytes, with a faint dither against banding in the gradients."""
        rng = random.Random(seed)
        out = bytearray(W * H * 4)
        r, g, b, a = self.r, self.g, self.b, self.a
        for i in range(W * H):
            al = a[i]
            if al < 0.5 / 255.0:
                continue
            inv = 255.0 / al
            d = rng.random() - 0.5
            o = i * 4
            out[o] = max(0, min(255, int(r[i] * inv + d + 0.5)))
            out[o + 1] = max(0, min(255, int(g[i] * inv + d + 0.5)))
            out[o + 2] = max(0, min(255, int(b[i] * inv + d + 0.5)))
            out[o + 3] = max(0, min(255, int(al * 255.0 + 0.5)))
        return out


class Noise:
    """Smooth value noise over the tile, periodic across its width (so it is seamless), in -1..1."""

    def __init__(self, seed, octaves):
        rng = random.Random(seed)
        field = [0.0] * (W * H)
        total = 0.0
        for cell_x, cell_y, weight in octaves:
            nx = W // cell_x
            ny = H // cell_y + 2
            grid = [[rng.uniform(-1.0, 1.0) for _ in range(nx)] for _ in range(ny)]
            cols = []
            for x in range(W):
                fx = x / cell_x
                ix = int(fx)
                tx = fx - ix
                tx = tx * tx * (3.0 - 2.0 * tx)
                cols.append((ix % nx, (ix + 1) % nx, tx))
            for y in range(H):
                fy = y / cell_y
                iy = int(fy)
                ty = fy - iy
                ty = ty * ty * (3.0 - 2.0 * ty)
                g0 = grid[iy]
                g1 = grid[iy + 1]
                row = y * W
                for x in range(W):
                    i0, i1, tx = cols[x]
                    a = g0[i0] + (g0[i1] - g0[i0]) * tx
                    b = g1[i0] + (g1[i1] - g1[i0]) * tx
                    field[row + x] += weight * (a + (b - a) * ty)
            total += weight
        self.field = [v / total for v in field]

    def at(self, x, y):
        return self.field[(int(y) % H) * W + int(x) % W]


def wave1d(rng, terms):
    """Periodic 1-D wiggle over the tile: list of (period count, amplitude)."""
    parts = [(k, rng.uniform(0.0, TAU), amp) for k, amp in terms]
    return [sum(a * math.sin(TAU * k * (x + 0.5) / W + p) for k, p, a in parts) for x in range(W)]


# ----------------------------------------------------------------------------- profiles

class Profile:
    """Crest line of a silhouette filled downwards: y (pixels from the top) sampled SUB times per
    column over the tile and EXT columns beyond each edge. `joint` is the landscape every tile of the
    theme and layer shares; `crest` is this tile's line: the joint one near and beyond its edges,
    its own landscape in the middle."""

    def __init__(self, joint_fn, own_fn):
        n = (W + 2 * EXT) * SUB
        self.joint = [0.0] * n
        self.crest = [0.0] * n
        for s in range(n):
            x = (s + 0.5) / SUB - EXT
            j = joint_fn(x)
            self.joint[s] = j
            w = window(x)
            self.crest[s] = j + (own_fn(x) - j) * w if w > 0.0 else j
        self.bare = None  # the crest before features were stamped, if any were
        self.done = False

    def ground(self, x):
        """The bare ground at x: the crest before any features were stamped on it."""
        s = int((x + EXT) * SUB)
        crest = self.bare[0] if self.bare is not None else self.crest
        return crest[max(0, min(len(crest) - 1, s))]

    def stamp(self, top_fn, x0, x1, shared):
        """Raises the crest to a feature's top outline top_fn(x) (None where it has none) between
        x0 and x1. Shared features repeat with the tile period and also shape the joint line."""
        if self.bare is None:
            self.bare = (list(self.crest), list(self.joint))
        offsets = (-W, 0, W) if shared else (0,)
        n = len(self.crest)
        for o in offsets:
            s0 = max(0, int((x0 + o + EXT) * SUB))
            s1 = min(n, int((x1 + o + EXT) * SUB) + 1)
            for s in range(s0, s1):
                x = (s + 0.5) / SUB - EXT - o
                y = top_fn(x)
                if y is None:
                    continue
                if y < self.crest[s]:
                    self.crest[s] = y
                if shared and y < self.joint[s]:
                    self.joint[s] = y

    def finish(self):
        cols = W + 2 * EXT

        def columns(samples):
            return [sum(samples[c * SUB:(c + 1) * SUB]) / SUB for c in range(cols)]
        self.col = columns(self.crest)
        crest, joint = self.bare or (self.crest, self.joint)
        # the light falls on the bare ground: features stamped on it do not streak the shading
        self.ground_col = columns(crest)
        self.ground_joint = columns(joint)
        self.sums = prefix(self.ground_col)
        self.sums_joint = prefix(self.ground_joint)
        # gradients run from a softened crest so that they do not streak under every wiggle
        self.soft = blur(blur(self.col, 5), 5)
        self.win = [window(x + 0.5) for x in range(W)]
        self.done = True

    def crest_at(self, x):
        return self.col[int(x) + EXT]

    def feature_facet(self, x):
        """-1..1: lit (left) or shaded (right) side of a stamped feature, from the local slope."""
        col = self.col
        i = x + EXT
        return math.tanh((col[i - 1] - col[i + 1]) * 0.8)

    def facet(self, x, depth, gain, lean=0.0, jitter=0.0):
        """-1..1: how much the ground at column x and `depth` below the crest faces the light (from
        the upper left), from the slope of the crest smoothed over a width growing with depth.
        lean > 0 slants the ridges between lit and shaded faces down to the right."""
        r = int(3 + depth * 0.6)
        if r > EXT // 2:
            r = EXT // 2
        # near the edges the joint line decides (judged at the pixel itself, so that a slanted
        # lookup reaching into the tile's own landscape cannot break the join)
        w = self.win[x] if 0 <= x < W else 0.0
        if lean or jitter:
            x = max(-EXT // 2, min(W + EXT // 2 - 1, int(x - lean * depth + jitter)))
        i = x + EXT
        # mean height right of x minus mean height left of x, over r columns each
        p = self.sums
        s = ((p[i + r + 1] - p[i + 1]) - (p[i] - p[i - r])) / (r * (r + 1))
        if w < 1.0:
            p = self.sums_joint
            sj = ((p[i + r + 1] - p[i + 1]) - (p[i] - p[i - r])) / (r * (r + 1))
            s = sj + (s - sj) * w
        return math.tanh(-s * gain)


def prefix(values):
    out = [0.0]
    for v in values:
        out.append(out[-1] + v)
    return out


def blur(values, r):
    """Box blur of a list (ends clamped)."""
    n = len(values)
    p = prefix(values)
    return [(p[min(n, i + r + 1)] - p[max(0, i - r)]) / (min(n, i + r + 1) - max(0, i - r)) for i in range(n)]


def fill_profile(cv, prof, shader):
    """Fills every column from its crest down to the bottom; the crest is anti-aliased from the
    sub-column samples. shader(x, y, depth below the crest) gives the colour."""
    if not prof.done:
        prof.finish()
    for x in range(W):
        s = (x + EXT) * SUB
        subs = prof.crest[s:s + SUB]
        top = min(subs)
        full = max(subs)
        crest = prof.col[x + EXT]
        y0 = max(0, int(math.floor(top)))
        for y in range(y0, H):
            if y >= full:
                cov = 1.0
            else:
                cov = 0.0
                for h in subs:
                    c = y + 1.0 - h
                    cov += 0.0 if c <= 0.0 else (1.0 if c >= 1.0 else c)
                cov /= SUB
                if cov <= 0.0:
                    continue
            depth = y + 0.5 - crest
            cv.over(y * W + x, cov, shader(x, y, depth if depth > 0.0 else 0.0))


# ----------------------------------------------------------------------------- shapes

def sd_circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def sd_box(x0, y0, x1, y1):
    cx, cy, hx, hy = (x0 + x1) * 0.5, (y0 + y1) * 0.5, (x1 - x0) * 0.5, (y1 - y0) * 0.5

    def f(x, y):
        dx = abs(x - cx) - hx
        dy = abs(y - cy) - hy
        if dx > 0.0 or dy > 0.0:
            return math.hypot(max(dx, 0.0), max(dy, 0.0))
        return max(dx, dy)
    return f


def sd_polygon(pts):
    """Signed distance to a simple polygon (negative inside)."""
    n = len(pts)

    def f(px, py):
        d = (px - pts[0][0]) ** 2 + (py - pts[0][1]) ** 2
        sign = 1.0
        j = n - 1
        for i in range(n):
            xi, yi = pts[i]
            xj, yj = pts[j]
            ex, ey = xj - xi, yj - yi
            wx, wy = px - xi, py - yi
            h = (wx * ex + wy * ey) / (ex * ex + ey * ey)
            h = 0.0 if h < 0.0 else (1.0 if h > 1.0 else h)
            bx, by = wx - ex * h, wy - ey * h
            dd = bx * bx + by * by
            if dd < d:
                d = dd
            c1 = py >= yi
            c2 = py < yj
            c3 = ex * wy > ey * wx
            if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
                sign = -sign
            j = i
        return sign * math.sqrt(d)
    return f


def sd_union(*fs):
    def f(x, y):
        return min(g(x, y) for g in fs)
    return f


def bbox_of(pts):
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return min(xs), min(ys), max(xs), max(ys)


def fill_sdf(cv, box, sdf, shader, soft=1.0, alpha=1.0, wrap=False):
    """Fills where sdf < 0 within box, with an edge ramp `soft` pixels wide. shader(x, y, d) gets
    the shape's own coordinates (x may lie beyond the tile for a wrapped copy)."""
    x0, y0, x1, y1 = box
    pad = soft + 1.0
    ya = max(0, int(math.floor(y0 - pad)))
    yb = min(H, int(math.ceil(y1 + pad)))
    for o in ((-W, 0, W) if wrap else (0,)):
        xa = max(0, int(math.floor(x0 - pad + o)))
        xb = min(W, int(math.ceil(x1 + pad + o)))
        if xa >= xb:
            continue
        for y in range(ya, yb):
            py = y + 0.5
            row = y * W
            for x in range(xa, xb):
                d = sdf(x + 0.5 - o, py)
                cov = 0.5 - d / soft
                if cov <= 0.0:
                    continue
                cv.over(row + x, (1.0 if cov > 1.0 else cov) * alpha, shader(x - o, y, d))


def fill_rect(cv, x0, y0, x1, y1, colour, alpha=1.0, wrap=False):
    """Axis-aligned rectangle with exact area coverage of the boundary pixels."""
    for o in ((-W, 0, W) if wrap else (0,)):
        xa, xb = x0 + o, x1 + o
        if xb <= 0 or xa >= W:
            continue
        for y in range(max(0, int(y0)), min(H, int(math.ceil(y1)))):
            cy = min(y + 1.0, y1) - max(float(y), y0)
            if cy <= 0.0:
                continue
            for x in range(max(0, int(xa)), min(W, int(math.ceil(xb)))):
                cx = min(x + 1.0, xb) - max(float(x), xa)
                if cx > 0.0:
                    cv.over(y * W + x, cx * cy * alpha, colour)


def fill_glow(cv, cx, cy, rx, ry, colour, strength, wrap=False):
    """Soft elliptical light, fading out (used for the glow above a crater)."""
    for o in ((-W, 0, W) if wrap else (0,)):
        xa = max(0, int(cx - rx * 2 + o))
        xb = min(W, int(cx + rx * 2 + o) + 1)
        for y in range(max(0, int(cy - ry * 2)), min(H, int(cy + ry * 2) + 1)):
            dy = (y + 0.5 - cy) / ry
            for x in range(xa, xb):
                dx = (x + 0.5 - o - cx) / rx
                q = dx * dx + dy * dy
                if q < 4.0:
                    cv.over(y * W + x, strength * math.exp(-2.2 * q) * (1.0 - q / 4.0), colour)


# ----------------------------------------------------------------------------- raw landscapes
# Each returns a periodic function of t in [0, 1) (one period per tile); `fit` maps it to heights.

def raw_hills(rng, kmax=5, rough=1.0):
    terms = [(k, rng.uniform(0.0, TAU), rng.uniform(0.45, 1.0) / k ** (1.25 / rough)) for k in range(1, kmax + 1)]
    return lambda t: sum(a * math.sin(TAU * k * t + p) for k, p, a in terms)


def raw_ridges(rng, amps):
    """Fine rocky roughness: triangle waves of prime periods."""
    ks = (11, 17, 29, 43, 67)
    terms = [(k, rng.random(), a) for k, a in zip(ks, amps)]
    return lambda t: sum(a * (tri(k * t + p) - 0.5) for k, p, a in terms)


def raw_mountains(rng, peaks, sharp=0.04, rough=(0.035, 0.022, 0.013, 0.008, 0.004)):
    hill = raw_hills(rng, 3)
    tops = []
    for i in range(peaks):
        c = (i + rng.uniform(0.2, 0.8)) / peaks
        tops.append((c, rng.uniform(0.5, 1.0), rng.uniform(2.4, 4.2) * peaks / 3.0))
    ridge = raw_ridges(rng, rough)

    def g(t):
        m = 0.12 * hill(t)
        for c, h, s in tops:
            m = smax(m, h - s * pdist(t, c), sharp)
        return m + ridge(t)
    return g


def dune(u, crest):
    u -= math.floor(u)
    if u < crest:
        return 0.5 - 0.5 * math.cos(math.pi * u / crest)
    return (1.0 - (u - crest) / (1.0 - crest)) ** 1.4


def raw_dunes(rng, trains=((1, 1.0), (2, 0.6), (3, 0.35))):
    parts = [(k, rng.random(), a, rng.uniform(0.62, 0.78)) for k, a in trains]

    def g(t):
        m = 0.0
        for k, p, a, c in parts:
            m = smax(m, a * dune(k * t + p, c), 0.05)
        return m
    return g


def raw_waves(main, rng, second):
    """Sharp-crested swell: a train shared by every tile plus one of the tile's own."""
    k1, p1, a1 = main
    k2 = second
    p2 = rng.random()
    return lambda t: (a1 * (1.0 - abs(math.sin(math.pi * (k1 * t + p1)))) ** 1.6
                      + 0.45 * (1.0 - abs(math.sin(math.pi * (k2 * t + p2)))) ** 1.6)


def fit(g, lo, hi):
    """Scales a raw landscape so that it spans heights lo..hi; returns x (pixels) -> y (pixels)."""
    vals = [g(i / 512.0) for i in range(512)]
    gmin, gmax = min(vals), max(vals)
    k = (hi - lo) / ((gmax - gmin) or 1.0)
    return lambda x: v2y(lo + (g(x / W) - gmin) * k)


def scallops(rng, base_y, r_lo, r_hi, heap):
    """Cloud-bank outline (pixels): a ring of overlapping circle tops around the tile period,
    piled up to `heap` pixels above base_y where a slow swell of the bank rises."""
    swell = raw_hills(rng, 3)
    vals = [swell(i / 256.0) for i in range(256)]
    s_lo, s_hi = min(vals), max(vals)
    bumps = []
    x = rng.uniform(0.0, W)
    end = x + W
    while True:
        e = clamp01((swell((x % W) / W) - s_lo) / (s_hi - s_lo))
        r = (r_lo + (r_hi - r_lo) * (0.25 + 0.75 * e)) * rng.uniform(0.75, 1.15)
        if x + r * 0.55 > end - r * 0.3:
            break
        x += r * 0.55
        top = base_y - heap * e ** 1.3 - rng.uniform(0.0, r * 0.2)
        bumps.append((x % W, top + r, r))
        x += r * 0.55
    floor = base_y + r_hi

    def f(x):
        y = floor
        for cx, cy, r in bumps:
            dx = pdist(x, cx, W)
            if dx < r:
                top = cy - math.sqrt(r * r - dx * dx)
                if top < y:
                    y = top
        return y
    return f


# ----------------------------------------------------------------------------- features in a row

def row_positions(shared_rng, own_rng, gap_lo, gap_hi, keep=1.0):
    """x centres along a row: the shared ones straddle the left edge (they repeat at the right
    edge), the tile's own ones fill the rest with the same spacing. keep < 1 leaves some out; it
    may also be a function of x (for groves)."""
    density = keep if callable(keep) else (lambda x: keep)
    shared = []
    x = -FLAT + shared_rng.uniform(0.0, gap_hi)
    while x < FLAT:
        if shared_rng.random() < density(x):
            shared.append(x)
        x += shared_rng.uniform(gap_lo, gap_hi)
    start = max(shared) if shared else -FLAT
    end = W + (min(shared) if shared else FLAT) - gap_lo * 0.5
    own = []
    x = start + own_rng.uniform(gap_lo, gap_hi)
    while x < end:
        if own_rng.random() < density(x):
            own.append(x)
        x += own_rng.uniform(gap_lo, gap_hi)
    return shared, own


def pine_top(cx, base_y, height, half, tiers=3):
    """Outline top of a tiered pine (for stamping into a profile)."""
    tier_h = height / (tiers * 0.72 + 0.28)

    def f(x):
        dx = abs(x - cx)
        if dx >= half:
            return None
        best = None
        for j in range(tiers):
            apex = base_y - height + j * tier_h * 0.72
            hw = half * (0.55 + 0.45 * (j + 1) / tiers)
            if dx < hw:
                y = apex + tier_h * dx / hw
                if best is None or y < best:
                    best = y
        return best
    return f


def round_top(cx, base_y, r, lift):
    def f(x):
        dx = abs(x - cx)
        if dx >= r:
            return None
        return base_y - lift - math.sqrt(r * r - dx * dx)
    return f


# ----------------------------------------------------------------------------- themes
# Colours are given for the near layer; the far and mid layers are pulled towards the haze
# (aerial perspective) by the theme's haze amounts. "lit" tints the crests.

THEMES = {
    "meadow": dict(kind="hills", haze="#c9e4f2", amount=(0.58, 0.27, 0.0), lit="#f4f7c8",
                   ground=("#5aa58e", "#4f9a55", "#2f7d34"), crown="#3d8f3a", crown_lit="#8fcf5a",
                   pine="#1f5c35", trunk="#5a3b26"),
    "mountain": dict(kind="mountains", haze="#d3dcef", amount=(0.52, 0.26, 0.0), lit="#f1f2ff",
                     ground=("#6b7cae", "#56618f", "#2f4b55"), snow="#f6f8ff", snow_shadow="#b5c2e6",
                     snowline=(0.55, 0.6), pine="#1e4640", trunk="#3d2d2a"),
    "forest": dict(kind="trees", haze="#c7e6d6", amount=(0.56, 0.28, 0.0), lit="#e6f5c4",
                   ground=("#3f7d66", "#2a654a", "#1a4a30"), crown="#2a6a3c", crown_lit="#5f9c48",
                   pine="#1b5138", trunk="#4a3222"),
    "desert": dict(kind="dunes", haze="#fbe2bb", amount=(0.50, 0.22, 0.0), lit="#fff3d6",
                   ground=("#e0a775", "#dda261", "#c47f43"), shadow="#9c5a3c", rock="#c06a48", cactus="#5f8a4a",
                   cactus_lit="#94b866", stone="#b98a6a"),
    "city": dict(kind="city", haze="#5c4f8f", amount=(0.55, 0.27, 0.0), lit="#9a8fd0",
                 ground=("#3d3468", "#2b2450", "#181430"), window="#ffd27a", window_cool="#bfe3ff",
                 window_off="#3a3560", beacon="#ff5a5a"),
    "sea": dict(kind="waves", haze="#cdeefa", amount=(0.45, 0.22, 0.0), lit="#e9fbff",
                ground=("#3f9cc8", "#2a86b8", "#14609a"), deep="#0d3d6c", foam="#f4fdff",
                sand="#e9d3a0", palm="#2f7a4a", rock="#56606e", tower="#f2f2f2", stripe="#d9433f",
                sail="#fbf6ea", hull="#8a4b35"),
    "snow": dict(kind="mountains", haze="#eaf1fc", amount=(0.45, 0.2, 0.0), lit="#ffffff",
                 ground=("#7f9ad6", "#6f86c0", "#e3ebf7"), snow="#fbfdff", snow_shadow="#bccbe8",
                 snowline=(0.12, 0.2), pine="#2a5a5c", trunk="#3d2d2a"),
    "volcano": dict(kind="mountains", haze="#b87a86", amount=(0.5, 0.24, 0.0), lit="#f0a48a",
                    ground=("#5a3a52", "#42283a", "#24141e"), lava="#ffb347", lava_hot="#fff2a8",
                    glow="#ff7a3a", smoke="#3a2a30", snowline=None),
    "clouds": dict(kind="clouds", haze="#f4e9f7", amount=(0.5, 0.25, 0.0), lit="#ffffff",
                   ground=("#d7d4f0", "#ece6f8", "#ffffff"), shade="#c8bfe6", shade_near="#d9d2f0"),
    # a valley at dusk where crystals grow out of violet rock and glow
    "crystal": dict(kind="crystal", haze="#b08ac6", amount=(0.55, 0.28, 0.0), lit="#ffc6dc",
                    ground=("#6d4f9e", "#53397f", "#30204f"), crystal="#63d8dc", crystal_lit="#e4fffb",
                    crystal_dark="#2f6f9a", glow="#7fe8ff", rose="#ff8fc8", star="#fff6e6"),
    # the summit in a storm: sharper, darker peaks, lightning, spindrift and wind-broken trees
    "storm": dict(kind="storm", haze="#7a8499", amount=(0.5, 0.25, 0.0), lit="#c6d3ee",
                  ground=("#4c5570", "#3a4159", "#22263a"), snow="#e6ecf8", snow_shadow="#8d9bbb",
                  snowline=(0.62, 0.7), bolt="#f6f8ff", bolt_glow="#9fc2ff", dead="#1c1a22"),
    # the deep under the coast: dark water, light from far above, kelp, coral and wrecks
    "abyss": dict(kind="abyss", haze="#0d3550", amount=(0.6, 0.32, 0.0), lit="#5db4c4",
                  ground=("#1d4d68", "#163c56", "#0b2536"), kelp="#1d5a48", kelp_lit="#4b9a6c",
                  coral="#b8486a", coral_lit="#ff8c8c", glow="#5ff0dc", wreck="#4d3b34", wreck_lit="#86664f",
                  ray="#8fe0ff"),
    # the rift erupting: a fountain of lava and a column of ash over a rim of basalt
    "caldera": dict(kind="caldera", haze="#8c3b36", amount=(0.45, 0.22, 0.0), lit="#ff9c6a",
                    ground=("#4c2630", "#371a22", "#1c0b10"), lava="#ff9a2a", lava_hot="#fff0a0",
                    glow="#ff5a1a", smoke="#2a1a1e", ember="#ffb040", crack=1.9),
    # the endless sky at dawn: the last stars over a sea of clouds and islands floating in it
    "dawn": dict(kind="dawn", haze="#f4c2bc", amount=(0.5, 0.25, 0.0), lit="#fff3dc",
                 ground=("#c9b2d8", "#f2c9cf", "#ffe6dc"), shade="#b49ac6", shade_near="#f0b8b4",
                 rock="#6e5a8c", crown="#6fae72", crown_lit="#b6e08a", trunk="#5a4040", grass="#7fbf78",
                 star="#ffffff", moon="#fff6dc", bird="#4a3a5e", water="#e8f6ff"),
}

# Height bands (0 bottom .. 1 top) of each layer's ground. The near layer must keep covering the
# bottom of the mid tile where the game shows them, and the mid one the bottom of the far tile.
BANDS = {
    "far": (0.44, 0.78),
    "mid": (0.33, 0.6),
    "near": (0.43, 0.56),
}


class Ctx:
    def __init__(self, theme, unit, layer):
        self.theme = theme
        self.look = THEMES[theme]
        self.unit = unit
        self.layer = layer
        self.li = LAYERS.index(layer)
        self.shared = random.Random(seed_of(theme, layer, "shared"))
        self.own = random.Random(seed_of(theme, layer, "unit", unit))
        self.cv = Canvas()
        self.noise = Noise(seed_of(theme, layer, "noise"), ((64, 64, 1.0), (32, 32, 0.5), (8, 8, 0.25)))
        self.lo, self.hi = BANDS[layer]
        self.haze = rgb(self.look["haze"])
        self.amount = self.look["amount"][self.li]

    def col(self, name_or_hex, haze_scale=1.0):
        c = self.look.get(name_or_hex, name_or_hex)
        if isinstance(c, (tuple, list)):
            c = c[self.li]
        return mix(rgb(c), self.haze, self.amount * haze_scale)

    def profile(self, make):
        """Profile from make(rng) -> x -> y, made once with the shared and once with the own rng."""
        return Profile(make(random.Random(seed_of(self.theme, self.layer, "joint"))), make(self.own))


def terrain_shader(ctx, prof, top, bottom, span, facet=0.0, gain=3.0, rim=None, rim_w=1.8,
                   tex=0.035, extra=None, feature=None, lean=0.0):
    """Ground colour: lighter at the crest, darker with depth; lit and shaded faces; texture.
    feature = (lit, dark) colours the stamped features (trees) standing above the bare ground,
    two-toned by the side they turn to the light."""
    field = ctx.noise.field
    if not prof.done:
        prof.finish()
    bare = prof.ground_col
    soft = prof.soft

    def shade(x, y, depth):
        i = x + EXT
        if feature is not None:
            above = bare[i] - (y + 0.5)
            if above > -1.0:
                side = clamp01(0.5 + 0.6 * prof.feature_facet(x))
                c = mix(feature[1], feature[0], side)
                sd = y + 0.5 - soft[i]
                c = mul(c, 1.0 + tex * field[y * W + (x % W)] - 0.22 * clamp01(sd / (span * 0.6)))
                if rim is not None and depth < 1.2:
                    c = mix(mix(rim, c, 0.55), c, depth / 1.2)
                if above < 1.0:
                    return mix(ground(x, y, 0.0, depth), c, (above + 1.0) * 0.5)
                return c
            # the ground keeps its own gradient under the features
            return ground(x, y, -above, depth)
        sd = y + 0.5 - soft[i]
        return ground(x, y, sd if sd > 0.0 else 0.0, depth)

    def ground(x, y, sd, depth):
        t = sd / span
        t = 1.0 if t > 1.0 else t
        t = 1.0 - (1.0 - t) * (1.0 - t)
        c = mix(top, bottom, t)
        k = 1.0 + tex * field[y * W + (x % W)]
        if facet:
            k += facet * prof.facet(x, sd, gain, lean, 8.0 * field[y * W + (x % W)] * lean) * (
                1.0 - 0.7 * clamp01(sd / 100.0))
        c = (c[0] * k, c[1] * k, c[2] * k)
        if extra is not None:
            c = extra(x, y, depth, c)
        if rim is not None and depth < rim_w:
            c = mix(rim, c, depth / rim_w)
        return c
    return shade


def ground_colours(ctx, lift=0.28, sink=0.8):
    base = ctx.col("ground")
    lit = ctx.col("lit")
    return mix(base, lit, lift), mul(base, sink)


# ----------------------------------------------------------------------------- trees as shapes

def groves(ctx, count, low=0.05):
    """Tree density along the tile (periodic, the same for every tile of the layer): woods and
    clearings."""
    rng = random.Random(seed_of(ctx.theme, ctx.layer, "groves"))
    p = rng.uniform(0.0, TAU)
    q = rng.uniform(0.0, TAU)
    return lambda x: low + (1.0 - low) * smoothstep(0.1, 0.8, 0.5 + 0.35 * math.sin(TAU * count * x / W + p)
                                                    + 0.25 * math.sin(TAU * (count + 1) * x / W + q))


def draw_house(ctx, cx, base_y, size):
    """A little farmhouse: white walls, red roof, lit by the sun from the left."""
    wall = ctx.col("#f3ead8")
    roof = ctx.col("#c0483a")
    w, h = size, size * 0.62
    x0, x1 = cx - w / 2, cx + w / 2
    top = base_y - h
    fill_sdf(ctx.cv, (x0, top, x1, base_y + 2), sd_box(x0, top, x1, base_y + 2),
             lambda x, y, d: mul(wall, 1.0 if x < cx + w * 0.15 else 0.8))
    pts = [(x0 - w * 0.1, top + 0.5), (cx - w * 0.05, top - h * 0.8), (x1 + w * 0.1, top + 0.5)]
    fill_sdf(ctx.cv, bbox_of(pts), sd_polygon(pts), lambda x, y, d: mul(roof, 1.0 if x < cx - w * 0.05 else 0.78))
    fill_rect(ctx.cv, x0 + w * 0.18, top + h * 0.3, x0 + w * 0.36, top + h * 0.6, ctx.col("#4a6a8a"))
    fill_rect(ctx.cv, x1 - w * 0.38, top + h * 0.35, x1 - w * 0.2, base_y, ctx.col("#6b4a32"))


def draw_round_tree(ctx, cx, base_y, r, wrap, fade=0.0, bush=False):
    rng = random.Random(seed_of(ctx.theme, ctx.layer, "tree", round(cx, 2), round(base_y, 2)))
    dark = mix(mul(ctx.col("crown"), 0.78), ctx.haze, fade)
    lit = mix(ctx.col("crown_lit"), ctx.haze, fade)
    trunk = mix(ctx.col("trunk"), ctx.haze, fade)
    trunk_h = 0.0 if bush else r * 0.9
    cy = base_y - trunk_h - r * 0.7
    if not bush:
        fill_sdf(ctx.cv, (cx - r * 0.14, cy, cx + r * 0.14, base_y + 2),
                 sd_box(cx - r * 0.13, cy, cx + r * 0.13, base_y + 2),
                 lambda x, y, d: mix(trunk, (0, 0, 0), 0.25 if x > cx else 0.0), wrap=wrap)
    blobs = [(cx, cy, r)]
    for _ in range(rng.randint(2, 4)):
        a = rng.uniform(-math.pi, 0.0)
        rr = r * rng.uniform(0.5, 0.72)
        blobs.append((cx + math.cos(a) * r * 0.62, cy + math.sin(a) * r * 0.5 + r * 0.15, rr))
    field = ctx.noise.field
    sdf = sd_union(*[sd_circle(bx, by, br) for bx, by, br in blobs])
    top = min(by - br for bx, by, br in blobs)

    def shade(x, y, d):
        l = ((cx - x) * 0.55 + (cy - y) * 0.85) / r
        t = clamp01(0.45 + 0.45 * l - 0.18 * (d / r))
        c = mix(dark, lit, t * t * (3 - 2 * t))
        return mul(c, 1.0 + 0.06 * field[y * W + (x % W)])
    fill_sdf(ctx.cv, (cx - r * 1.7, top, cx + r * 1.7, cy + r), sdf, shade, wrap=wrap)


def draw_pine(ctx, cx, base_y, height, half, wrap, snow=False, fade=0.0):
    tiers = 3 if height < 50 else 4
    dark = mix(mul(ctx.col("pine"), 0.85), ctx.haze, fade)
    lit = mix(mix(ctx.col("pine"), ctx.col("lit"), 0.22), ctx.haze, fade)
    trunk = mix(ctx.col("trunk"), ctx.haze, fade)
    fill_rect(ctx.cv, cx - half * 0.12, base_y - height * 0.2, cx + half * 0.12, base_y + 2, trunk, wrap=wrap)
    tier_h = (height * 0.92) / (tiers * 0.7 + 0.3)
    polys = []
    for j in range(tiers):
        apex = base_y - height + j * tier_h * 0.7
        hw = half * (0.5 + 0.5 * (j + 1) / tiers)
        polys.append([(cx, apex), (cx + hw, apex + tier_h), (cx - hw, apex + tier_h)])
    sdf = sd_union(*[sd_polygon(p) for p in polys])
    snow_c = ctx.col("snow") if snow else None
    snow_s = ctx.col("snow_shadow") if snow else None

    crown_top = base_y - height

    def shade(x, y, d):
        side = smoothstep(-1.2, 1.2, cx - x)
        c = mix(dark, lit, side)
        # each tier darkens towards its lower edge, where the next one overhangs it
        f = (y - crown_top) / (tier_h * 0.7)
        j = min(int(f), tiers - 1) if f > 0 else 0
        c = mul(c, 1.0 - 0.16 * clamp01((f - j) * 0.8))
        if snow:
            # snow lies along the upper edges of every tier
            for p in polys:
                ay = p[0][1]
                if ay - 1 <= y <= p[1][1]:
                    hw = p[1][0] - cx
                    edge_y = ay + (p[1][1] - ay) * abs(x - cx) / hw
                    dd = y - edge_y
                    if -1.0 < dd < 2.6 + 1.5 * abs(x - cx) / hw:
                        c = mix(snow_s, snow_c, side)
        return c
    fill_sdf(ctx.cv, (cx - half, base_y - height, cx + half, base_y), sdf, shade, wrap=wrap)


def tree_rows(ctx, prof, gap, sizes, kinds, keep=1.0, snow=False, sink=3.0, fade=0.0):
    """Trees as shapes along the ground of `prof` (shared ones straddling the edges); `fade`
    pulls a row further back into the haze."""
    shared, own = row_positions(ctx.shared, ctx.own, gap[0], gap[1], keep)
    for group, rng, wrap in ((shared, ctx.shared, True), (own, ctx.own, False)):
        for cx in group:
            kind = rng.choice(kinds)
            size = rng.uniform(*sizes)
            if not wrap and (cx - size * 0.9 < 0 or cx + size * 0.9 > W):
                continue
            base = prof.ground(cx) + sink
            if kind == "pine":
                draw_pine(ctx, cx, base, size * 2.2, size * 0.75, wrap, snow, fade)
            else:
                draw_round_tree(ctx, cx, base, size * 0.7, wrap, fade, bush=kind == "bush")


def stamp_treeline(ctx, prof, gap, heights, kinds, keep=1.0):
    """Trees merged into the silhouette (distant forests): their outline raises the crest."""
    shared, own = row_positions(ctx.shared, ctx.own, gap[0], gap[1], keep)
    for group, rng, is_shared in ((shared, ctx.shared, True), (own, ctx.own, False)):
        for cx in group:
            h = rng.uniform(*heights)
            kind = rng.choice(kinds)
            half = h * (0.36 if kind == "pine" else 0.5)
            if not is_shared and (cx - half < 0 or cx + half > W):
                continue
            base = prof.ground(cx) + 2.0
            if kind == "pine":
                fn = pine_top(cx, base, h, half)
            else:
                fn = round_top(cx, base, half, h - 2 * half)
            prof.stamp(fn, cx - half, cx + half, is_shared)


# ----------------------------------------------------------------------------- kinds

def paint_hills(ctx):
    lo, hi = {"far": (0.46, 0.7), "mid": (0.34, 0.56), "near": (0.44, 0.55)}[ctx.layer]
    prof = ctx.profile(lambda rng: fit(raw_hills(rng, 5), lo, hi))
    top, bottom = ground_colours(ctx, 0.3)
    feature = None
    if ctx.layer == "far":
        stamp_treeline(ctx, prof, (5, 10), (7, 13), ("round", "round", "pine"), keep=groves(ctx, 3, 0.0))
        feature = (mix(ctx.col("crown_lit"), ctx.col("crown"), 0.6), mul(ctx.col("crown"), 0.9))
    elif ctx.layer == "mid":
        tree_rows(ctx, prof, (6, 12), (9, 14), ("round", "round", "pine"), keep=groves(ctx, 2, 0.0), sink=9.0,
                  fade=0.12)
    else:
        tree_rows(ctx, prof, (22, 60), (16, 26), ("round", "round", "pine"), keep=groves(ctx, 2, 0.1), sink=12.0)
    flowers = [rgb(c) for c in ("#fff7e0", "#ffd94a", "#ff9ec4")]
    frng = random.Random(seed_of(ctx.theme, ctx.layer, "flowers", ctx.unit))
    shade = terrain_shader(ctx, prof, top, bottom, 55.0, facet=0.06, gain=4.0, rim=mix(top, WHITE, 0.25),
                           feature=feature)
    fill_profile(ctx.cv, prof, shade)
    if ctx.layer == "mid":
        tree_rows(ctx, prof, (14, 40), (9, 15), ("round", "round", "pine", "bush"), keep=groves(ctx, 2, 0.1),
                  sink=3.0)
        if ctx.unit == 0:
            hx = ctx.own.uniform(180, 330)
            draw_house(ctx, hx, prof.ground(hx) + 3, 20.0)
    if ctx.layer == "near":
        tree_rows(ctx, prof, (40, 120), (12, 22), ("round", "pine", "bush", "bush"), keep=0.6, sink=1.0)
        # a few patches of flowers just below the crest
        for _ in range(7):
            px = frng.uniform(FLAT + 20, W - FLAT - 20)
            py = frng.uniform(8, 30)
            for _ in range(7):
                x = px + frng.gauss(0, 9)
                y = prof.crest_at(x) + py + frng.gauss(0, 4)
                c = mix(frng.choice(flowers), top, 0.15)
                fill_sdf(ctx.cv, (x - 1.4, y - 1.4, x + 1.4, y + 1.4), sd_circle(x, y, 0.7 + frng.random() * 0.4),
                         lambda a, b, d, c=c: c, alpha=0.85)


def paint_trees(ctx):
    lo, hi = {"far": (0.42, 0.62), "mid": (0.3, 0.44), "near": (0.42, 0.5)}[ctx.layer]
    prof = ctx.profile(lambda rng: fit(raw_hills(rng, 4), lo, hi))
    top, bottom = ground_colours(ctx, 0.25, 0.7)
    pine = ctx.col("pine")
    feature = None
    if ctx.layer == "far":
        stamp_treeline(ctx, prof, (4, 8), (14, 26), ("pine", "pine", "pine", "round"))
    elif ctx.layer == "mid":
        stamp_treeline(ctx, prof, (5, 9), (18, 30), ("pine", "pine", "round"))
        feature = (mix(pine, ctx.col("lit"), 0.1), mul(pine, 0.8))
        tree_rows(ctx, prof, (6, 11), (12, 19), ("pine", "pine", "pine", "round"), sink=16.0, fade=0.16)
        tree_rows(ctx, prof, (8, 14), (13, 21), ("pine", "pine", "pine", "round"), sink=10.0, fade=0.07)
    else:
        stamp_treeline(ctx, prof, (6, 11), (18, 30), ("pine", "pine", "round"))
        feature = (mix(pine, ctx.col("lit"), 0.1), mul(pine, 0.75))
        tree_rows(ctx, prof, (16, 30), (22, 34), ("pine", "pine", "pine", "round"), keep=0.9, sink=16.0,
                  fade=0.08)
    shade = terrain_shader(ctx, prof, top, bottom, 60.0, facet=0.08, gain=2.5,
                           rim=mix(feature[0] if feature else top, WHITE, 0.2), feature=feature)
    fill_profile(ctx.cv, prof, shade)
    if ctx.layer == "mid":
        tree_rows(ctx, prof, (18, 40), (14, 22), ("pine", "pine", "round"), keep=0.8, sink=5.0)
    if ctx.layer == "near":
        tree_rows(ctx, prof, (36, 80), (26, 38), ("pine", "pine", "round"), keep=0.75, sink=5.0)


def mountain_extra(ctx, prof):
    """Snow caps above a ragged snow line that rises and falls a little with the peaks, lit and
    shaded like the rock under them."""
    look = ctx.look
    line = look.get("snowline")
    if not line:
        return None
    snow = ctx.col("snow", 0.6)
    snow_shadow = ctx.col("snow_shadow", 0.8)
    v = ctx.lo + (ctx.hi - ctx.lo) * line[min(ctx.li, 1)]
    base_y = v2y(v)
    rng = random.Random(seed_of(ctx.theme, ctx.layer, "snowline"))
    jag = wave1d(rng, [(3, 6.0), (7, 4.0), (13, 3.0), (29, 2.0), (53, 1.5)])
    field = ctx.noise.field
    if not prof.done:
        prof.finish()
    soft = prof.soft

    def extra(x, y, depth, c):
        crest = soft[x + EXT]
        line_y = crest + 0.72 * (base_y - crest) if crest < base_y else crest - 4.0
        edge = line_y + jag[x % W] + 7.0 * field[y * W + (x % W)] - y
        if edge <= -0.5:
            return c
        f = prof.facet(x, depth, 3.0, 0.45)
        s = mix(snow_shadow, snow, clamp01(0.5 + 0.8 * f))
        return mix(c, s, clamp01(edge + 0.5))
    return extra


def paint_mountains(ctx):
    theme = ctx.theme
    peaks = {"far": 4, "mid": 3, "near": 5}[ctx.layer]
    lo, hi = ctx.lo, ctx.hi
    near_hills = ctx.layer == "near"
    if near_hills:
        lo, hi = 0.42, 0.6 if theme == "volcano" else 0.54
    volcano_here = theme == "volcano" and ((ctx.layer == "far" and ctx.unit == 0) or
                                           (ctx.layer == "mid" and ctx.unit == 1))
    cone = None

    def make(rng):
        if near_hills and theme != "volcano":
            return fit(lambda t, g=raw_hills(rng, 6, 1.4), r=raw_ridges(rng, (0.04, 0.03, 0.02, 0.01, 0.005)):
                       g(t) + r(t), lo, hi)
        g = raw_mountains(rng, peaks, sharp=0.02 if theme == "volcano" and near_hills else 0.04)
        return fit(g, lo, hi)

    joint = make(random.Random(seed_of(theme, ctx.layer, "joint")))
    own = make(ctx.own)
    if volcano_here:
        # one broad cone with a notched crater rising over the tile's own range
        c = ctx.own.uniform(0.42, 0.58) * W
        top_y = v2y(0.8 if ctx.layer == "far" else 0.72)
        half = 34.0 if ctx.layer == "far" else 24.0
        slope = 0.62
        ridge = raw_ridges(ctx.own, (0.02, 0.012, 0.008, 0.004, 0.002))
        cone = (c, top_y, half)
        base_own = own

        def own(x, base_own=base_own):
            dx = abs(x - c)
            y = top_y + max(0.0, dx - half) * slope + (dx * dx / (half * half)) * 2.0
            if dx < half * 0.55:
                y = top_y + 4.0 - 3.5 * (1 - (dx / (half * 0.55)) ** 2) + 2.0
            y += ridge(x / W) * H * (min(dx, 80.0) / 80.0)
            return min(y, base_own(x))
    prof = Profile(joint, own)
    top, bottom = ground_colours(ctx, 0.3 if theme != "volcano" else 0.18, 0.78)
    if near_hills and theme == "snow":
        top, bottom = ctx.col("snow"), mix(ctx.col("snow_shadow"), ctx.col("ground"), 0.3)
    feature = None
    if near_hills and theme == "mountain":
        stamp_treeline(ctx, prof, (6, 12), (12, 26), ("pine",), keep=0.6)
        pine = ctx.col("pine")
        feature = (mix(pine, ctx.col("lit"), 0.25), mul(pine, 0.85))
    cv = ctx.cv
    if cone:
        cx, cy, half = cone
        fill_glow(cv, cx, cy - 6, half * 1.6, half * 1.3, ctx.col("glow", 0.35), 0.55)
    extra = mountain_extra(ctx, prof) if not near_hills else None
    if theme == "volcano":
        extra = volcano_extra(ctx, cone)
    rim = mix(top, ctx.col("lit"), 0.5)
    shade = terrain_shader(ctx, prof, top, bottom, 70.0 if ctx.layer != "near" else 50.0,
                           facet=0.16 if not near_hills else 0.1, gain=2.2, rim=rim, rim_w=1.4,
                           tex=0.05, extra=extra, feature=feature, lean=0.0 if near_hills else 0.45)
    fill_profile(cv, prof, shade)
    if near_hills and theme != "volcano":
        if theme == "snow":
            tree_rows(ctx, prof, (22, 60), (12, 22), ("pine",), keep=0.7, sink=4.0, snow=True)
        else:
            tree_rows(ctx, prof, (30, 80), (16, 26), ("pine",), keep=0.6, sink=5.0)
    if cone:
        draw_smoke(ctx, cone)


def volcano_extra(ctx, cone):
    """Glowing lava: the crater and streams down the cone, and cracks in the near rocks."""
    lava = ctx.col("lava", 0.3)
    hot = ctx.col("lava_hot", 0.3)
    glow = ctx.col("glow", 0.3)
    streams = []
    if cone:
        cx, cy, half = cone
        rng = random.Random(seed_of(ctx.theme, ctx.layer, "streams", ctx.unit))
        for side in (-1, 1, rng.choice((-1, 1))):
            streams.append((cx + side * rng.uniform(0.1, 0.45) * half, side * rng.uniform(0.15, 0.45),
                            rng.uniform(0, TAU), rng.uniform(18, 40) * half / 30.0))
    near = ctx.layer == "near"
    crack = ctx.look.get("crack", 1.0)
    cracks = Noise(seed_of(ctx.theme, ctx.layer, "cracks"), ((32, 24, 1.0), (16, 12, 0.45))).field if near else None

    def extra(x, y, depth, c):
        if cone:
            cx, cy, half = cone
            dx = x + 0.5 - cx
            # glow inside the crater rim
            if abs(dx) < half and depth < 14.0 and y < cy + 16:
                g = clamp01(1.0 - depth / 12.0) * clamp01(1.2 - abs(dx) / (half * 0.7))
                c = mix(c, hot if depth < 3 else lava, g * 0.95)
            for sx, lean, ph, length in streams:
                d_y = y - cy
                if 0 < d_y < length:
                    px = sx + lean * d_y + 1.2 * math.sin(d_y * 0.22 + ph)
                    dd = abs(x + 0.5 - px)
                    fade = 1.0 - d_y / length
                    wdt = 0.5 + 0.9 * fade
                    if dd < wdt + 4.0:
                        c = mix(c, glow, 0.3 * fade * clamp01(1.0 - (dd - wdt) / 4.0))
                        k = clamp01(wdt + 0.5 - dd) * fade ** 0.6
                        c = mix(c, mix(lava, hot, fade * 0.5), k)
        if near:
            n = abs(cracks[y * W + (x % W)])
            if depth > 8.0:
                width = (0.012 + 0.02 * clamp01((depth - 8.0) / 60.0)) * crack
                k = clamp01((width - n) / 0.012) * clamp01((depth - 8.0) / 12.0)
                halo = clamp01((width * 3.0 - n) / (width * 3.0)) * clamp01((depth - 8.0) / 12.0)
                c = mix(c, glow, halo * 0.35)
                if k > 0.0:
                    c = mix(c, mix(lava, hot, k * 0.6), k)
            # warm light from the lava below
            c = mix(c, glow, 0.22 * clamp01((depth - 25.0) / 70.0))
        return c
    return extra


def draw_smoke(ctx, cone):
    """A soft plume of ash rising from the crater, lit orange from below."""
    cx, cy, half = cone
    rng = random.Random(seed_of(ctx.theme, ctx.layer, "smoke", ctx.unit))
    smoke = ctx.col("smoke", 0.8)
    glow = ctx.col("glow", 0.3)
    y = cy - half * 0.2
    x = cx
    r = half * 0.32
    drift = rng.uniform(0.2, 0.4)
    while y - r > -4 and r < half * 1.3:
        for _ in range(2):
            px = x + rng.uniform(-0.4, 0.4) * r
            py = y + rng.uniform(-0.3, 0.3) * r
            pr = r * rng.uniform(0.7, 1.0)
            heat = clamp01(1.0 - (cy - py) / (half * 1.6))

            def shade(sx, sy, d, py=py, pr=pr, heat=heat):
                under = clamp01((sy - py) / pr * 0.5 + 0.5)
                c = mix(mul(smoke, 1.25), smoke, under)
                return mix(c, glow, heat * under * 0.8)
            fill_sdf(ctx.cv, (px - pr, py - pr, px + pr, py + pr), sd_circle(px, py, pr), shade, soft=pr * 0.45,
                     alpha=0.6 * clamp01((y + 4) / 36.0))
        y -= r * 0.5
        x += r * drift
        r *= 1.14


def draw_mesa(ctx, x0, x1, top, base_y):
    """A flat-topped butte of layered red rock with an eroded rim, lit from the left."""
    rng = random.Random(seed_of(ctx.theme, ctx.layer, "mesa", round(x0, 3)))
    rock = ctx.col("rock", 0.7)
    lit = mix(rock, ctx.col("lit"), 0.35)
    dark = mix(ctx.col("shadow"), ctx.haze, 0.22)
    flare = (base_y - top) * 0.28
    rim = [(x0 + rng.uniform(-2, 2), top + rng.uniform(0, 3))]
    steps = 6
    for k in range(1, steps):
        rim.append((x0 + (x1 - x0) * k / steps, top + rng.uniform(-1.5, 2.5)))
    rim.append((x1 + rng.uniform(-2, 2), top + rng.uniform(0, 3)))
    pts = [(x0 - flare, base_y)] + rim + [(x1 + flare, base_y)]
    sdf = sd_polygon(pts)
    bands = [rng.uniform(5.0, 9.0) for _ in range(12)]
    field = ctx.noise.field

    def shade(x, y, d):
        # the sunny face on the left third, the shaded one on the right, flat top between
        side = clamp01((x - (x0 + (x1 - x0) * 0.7)) / 6.0)
        c = mix(lit, rock, clamp01((x - x0) / 10.0))
        c = mix(c, dark, side * 0.8)
        # strata
        depth = y - top
        acc = 0.0
        for k, b in enumerate(bands):
            acc += b
            if depth < acc:
                c = mul(c, 1.0 - 0.06 * (k % 2))
                break
        if depth < 2.0:
            c = mix(mix(lit, WHITE, 0.15), c, clamp01(depth / 2.0))
        return mul(c, 1.0 + 0.04 * field[int(y) * W + int(x) % W])
    fill_sdf(ctx.cv, bbox_of(pts), sdf, shade)


def draw_pyramid(ctx, px, base_y, size, top, shadow):
    apex = (px, base_y - size * 0.9)
    left = (px - size, base_y)
    right = (px + size * 0.95, base_y)
    split = (px + size * 0.25, base_y)
    lit_face = mix(top, ctx.col("lit"), 0.25)
    dark_face = mix(shadow, ctx.haze, 0.45)
    fill_sdf(ctx.cv, bbox_of([apex, left, split]), sd_polygon([apex, split, left]),
             lambda x, y, d: mul(lit_face, 1.0 - 0.04 * (int((y - apex[1]) / 4.0) % 2)))
    fill_sdf(ctx.cv, bbox_of([apex, split, right]), sd_polygon([apex, right, split]),
             lambda x, y, d: mul(dark_face, 1.0 - 0.04 * (int((y - apex[1]) / 4.0) % 2)))


def paint_dunes(ctx):
    lo, hi = ctx.lo, ctx.hi
    if ctx.layer == "far":
        lo, hi = 0.42, 0.6
    if ctx.layer == "near":
        lo, hi = 0.42, 0.55
    joint = fit(raw_dunes(random.Random(seed_of(ctx.theme, ctx.layer, "joint"))), lo, hi)
    own = fit(raw_dunes(ctx.own), lo, hi)
    prof = Profile(joint, own)
    top, bottom = ground_colours(ctx, 0.3, 0.9)
    shadow = ctx.col("shadow")
    field = ctx.noise.field
    cv = ctx.cv
    if ctx.layer == "far":
        prof.finish()
        if ctx.unit == 0:
            x = ctx.own.uniform(FLAT + BLEND * 0.6, FLAT + BLEND)
            while x < W - FLAT - BLEND * 0.6 - 40:
                w = ctx.own.uniform(40, 90)
                draw_mesa(ctx, x, x + w, v2y(ctx.own.uniform(0.74, 0.9)), prof.ground(x + w / 2) + 8)
                x += w + ctx.own.uniform(24, 70)
        else:
            x = ctx.own.uniform(150, 200)
            for _ in range(3):
                size = ctx.own.uniform(36, 58)
                draw_pyramid(ctx, x, prof.ground(x) + 6, size, top, shadow)
                x += size * ctx.own.uniform(1.4, 2.0)

    def extra(x, y, depth, c):
        # ripples drawn by the wind on the lit faces
        n = field[y * W + (x % W)]
        ripple = math.sin((y + 10.0 * n) * 0.9 + x * (TAU * 7 / W))
        return mul(c, 1.0 + 0.025 * ripple * clamp01(depth / 20.0))
    shade_fn = terrain_shader(ctx, prof, top, bottom, 70.0, facet=0.0, rim=mix(top, WHITE, 0.3), rim_w=1.4,
                              tex=0.03, extra=extra)

    def dune_shade(x, y, depth):
        c = shade_fn(x, y, depth)
        f = prof.facet(x, min(depth, 12.0) * 0.5, 6.0)
        k = clamp01(0.5 - 0.5 * f)  # 1 on the faces away from the light
        return mix(c, mix(shadow, c, 0.35), k * 0.75)
    fill_profile(cv, prof, dune_shade)
    if ctx.layer == "near":
        cacti(ctx, prof)


def cacti(ctx, prof):
    shared, own = row_positions(ctx.shared, ctx.own, 90, 200, keep=0.7)
    green = ctx.col("cactus")
    lit = ctx.col("cactus_lit")
    stone = ctx.col("stone")
    for group, rng, wrap in ((shared, ctx.shared, True), (own, ctx.own, False)):
        for cx in group:
            h = rng.uniform(34, 56)
            if not wrap and (cx - 22 < 0 or cx + 22 > W):
                continue
            base = prof.ground(cx) + 8
            wdt = h * 0.11
            parts = [sd_box(cx - wdt, base - h, cx + wdt, base)]
            parts.append(sd_circle(cx, base - h, wdt))
            for side in (-1, 1):
                if rng.random() < 0.85:
                    ay = base - h * rng.uniform(0.35, 0.55)
                    ax = cx + side * h * 0.28
                    top_y = ay - h * rng.uniform(0.18, 0.32)
                    parts.append(sd_box(min(cx, ax), ay - wdt * 0.8, max(cx, ax), ay + wdt * 0.8))
                    parts.append(sd_box(ax - wdt * 0.8, top_y, ax + wdt * 0.8, ay + wdt * 0.8))
                    parts.append(sd_circle(ax, top_y, wdt * 0.8))
            sdf = sd_union(*parts)

            def shade(x, y, d, cx=cx):
                ribs = 0.04 * math.cos((x - cx) * 1.6)
                return mul(mix(green, lit, clamp01(0.5 + (cx - x) / 6.0 - d * 0.05)), 1.0 + ribs)
            fill_sdf(ctx.cv, (cx - h * 0.4, base - h - wdt, cx + h * 0.4, base), sdf, shade, wrap=wrap)
            # a stone at the foot
            sx = cx + rng.uniform(12, 20) * rng.choice((-1, 1))
            sr = rng.uniform(3, 6)
            sy = prof.ground(sx) + sr * 0.6 if 0 <= sx < W else base
            fill_sdf(ctx.cv, (sx - sr * 1.4, sy - sr, sx + sr * 1.4, sy + sr),
                     lambda x, y, sx=sx, sy=sy, sr=sr: math.hypot((x - sx) / 1.4, y - sy) - sr,
                     lambda x, y, d, sx=sx, sy=sy, sr=sr: mix(stone, mul(stone, 0.7), clamp01((x - sx) / sr * 0.5 + 0.5)),
                     wrap=wrap)


def paint_waves(ctx):
    spec_rng = random.Random(seed_of(ctx.theme, ctx.layer, "train"))
    cv = ctx.cv
    if ctx.layer == "far":
        draw_sea_far(ctx)
        return
    k1 = 6 if ctx.layer == "mid" else 4
    main = (k1, spec_rng.random(), 1.0)
    lo, hi = (0.4, 0.5) if ctx.layer == "mid" else (0.45, 0.58)
    joint = fit(raw_waves(main, random.Random(seed_of(ctx.theme, ctx.layer, "joint")), k1 + 3), lo, hi)
    own = fit(raw_waves(main, ctx.own, k1 + ctx.own.choice((1, 2, 3, 5))), lo, hi)
    prof = Profile(joint, own)
    if ctx.layer == "mid" and ctx.unit == 0:
        draw_boat(ctx, ctx.own.uniform(200, 300), prof, 0.8)
    water = ctx.col("ground")
    top = mix(water, ctx.col("lit"), 0.35)
    deep = ctx.col("deep")
    foam = ctx.col("foam", 0.5)
    field = ctx.noise.field
    streak = Noise(seed_of(ctx.theme, ctx.layer, "streaks"), ((64, 4, 1.0), (32, 2, 0.5)))
    sf = streak.field
    k1, p1, _ = main

    def shade(x, y, depth):
        t = clamp01(depth / 70.0)
        c = mix(top, deep, 1.0 - (1.0 - t) ** 2)
        c = mul(c, 1.0 + 0.035 * prof.facet(x, depth * 0.4, 3.0, 0.3) + 0.03 * field[y * W + x])
        s = sf[y * W + x]
        if depth > 6:
            c = mix(c, top, smoothstep(0.35, 0.6, s) * 0.45)
        u = k1 * (x + 0.5) / W + p1
        crestness = (1.0 - abs(math.sin(math.pi * u))) ** 6
        thick = 1.4 + 6.0 * crestness + 2.0 * field[y * W + x]
        if depth < thick:
            c = mix(c, foam, clamp01(thick - depth))
        elif depth < thick + 5 and field[(y * 3) % H * W + x] > 0.25:
            c = mix(c, foam, 0.5)  # loose foam under the crests
        return c
    fill_profile(cv, prof, shade)


def draw_sea_far(ctx):
    cv = ctx.cv
    horizon = v2y(0.47)
    prof = Profile(lambda x: horizon + 0.6 * math.sin(TAU * 5 * x / W), lambda x: horizon + 0.6 * math.sin(TAU * 5 * x / W))
    if ctx.unit == 0:
        island(ctx, ctx.own.uniform(200, 300), horizon)
    else:
        lighthouse(ctx, ctx.own.uniform(190, 320), horizon)
    water = ctx.col("ground")
    band = mix(ctx.col("lit"), WHITE, 0.3)
    deep = ctx.col("deep")
    streak = Noise(seed_of(ctx.theme, ctx.layer, "streaks"), ((64, 2, 1.0), (16, 2, 0.6)))
    sf = streak.field

    def shade(x, y, depth):
        if depth < 2.5:
            return mix(band, water, depth / 2.5)
        t = clamp01((depth - 2.5) / 90.0)
        c = mix(mix(water, band, 0.25), deep, t)
        g = smoothstep(0.3, 0.62, sf[y * W + x]) * (1.0 - t)
        return mix(c, band, g * 0.5)
    fill_profile(cv, prof, shade)
    if ctx.unit == 1:
        draw_boat(ctx, ctx.own.uniform(60, 130) if ctx.own.random() < 0.5 else ctx.own.uniform(380, 450),
                  prof, 0.45)


def island(ctx, cx, horizon):
    sand = ctx.col("sand")
    palm = ctx.col("palm")
    trunk = mix(ctx.col("hull"), ctx.haze, 0.3)
    half = 46.0

    def sd(x, y):
        return ((horizon + 2 - 11.0 * (1.0 - ((x - cx) / half) ** 2)) - y) if abs(x - cx) < half else 1e3
    for ox, hgt, lean in ((-10, 30, -0.3), (8, 24, 0.35), (20, 18, 0.5)):
        bx = cx + ox
        by = horizon - 8.0
        pts = []
        for i in range(9):
            s = i / 8.0
            pts.append((bx + lean * hgt * s * s, by - hgt * s))
        for i in range(8):
            ax, ay = pts[i]
            bx2, by2 = pts[i + 1]
            wdt = 1.6 - 0.08 * i
            seg = sd_polygon([(ax - wdt, ay), (ax + wdt, ay), (bx2 + wdt, by2), (bx2 - wdt, by2)])
            fill_sdf(ctx.cv, (min(ax, bx2) - 3, by2 - 1, max(ax, bx2) + 3, ay + 1), seg, lambda x, y, d: trunk)
        tx, ty = pts[-1]
        for a in range(7):
            ang = math.pi * (1.05 + a * 0.15) + (lean * 0.3)
            length = 15.0 + (a % 2) * 3
            ex, ey = tx + math.cos(ang) * length, ty + math.sin(ang) * length * 0.6 + 5
            mx, my = (tx + ex) / 2, (ty + ey) / 2 - 3
            leaf = sd_polygon([(tx, ty), (mx + 1.5, my - 1.5), (ex, ey), (mx - 1.2, my + 1.8)])
            fill_sdf(ctx.cv, bbox_of([(tx, ty), (ex, ey), (mx, my - 3), (mx, my + 3)]), leaf,
                     lambda x, y, d: mix(palm, ctx.col("lit"), 0.15 if y < ty else 0.0))
    fill_sdf(ctx.cv, (cx - half, horizon - 12, cx + half, horizon + 3), sd,
             lambda x, y, d: mix(mix(sand, WHITE, 0.25), sand, clamp01((y - horizon + 10) / 10.0)))


def lighthouse(ctx, cx, horizon):
    rock = ctx.col("rock")
    tower = ctx.col("tower", 0.6)
    stripe = ctx.col("stripe", 0.6)
    rng = ctx.own
    blobs = [sd_circle(cx + rng.uniform(-22, 22), horizon + 2, rng.uniform(7, 13)) for _ in range(5)]
    blobs.append(sd_circle(cx, horizon + 4, 15))
    fill_sdf(ctx.cv, (cx - 40, horizon - 16, cx + 40, horizon + 4), sd_union(*blobs),
             lambda x, y, d: mix(mix(rock, WHITE, 0.2), rock, clamp01((cx - x) * -0.03 + 0.5)))
    base_y = horizon - 9.0
    top_y = base_y - 34.0

    def tower_sd(x, y):
        t = clamp01((base_y - y) / (base_y - top_y))
        hw = 5.5 - 2.0 * t
        return max(abs(x - cx) - hw, y - base_y, top_y - y)

    def tower_shade(x, y, d):
        band = int((base_y - y) / 7.0) % 2
        c = stripe if band else tower
        return mul(c, 1.0 - 0.18 * clamp01((x - cx) / 4.0))
    fill_sdf(ctx.cv, (cx - 7, top_y, cx + 7, base_y), tower_sd, tower_shade)
    fill_rect(ctx.cv, cx - 3.5, top_y - 6, cx + 3.5, top_y, mix(rgb("#fff4b0"), ctx.haze, 0.2))
    fill_sdf(ctx.cv, (cx - 5, top_y - 11, cx + 5, top_y - 5),
             sd_polygon([(cx, top_y - 11), (cx + 5, top_y - 6), (cx - 5, top_y - 6)]), lambda x, y, d: stripe)
    fill_glow(ctx.cv, cx, top_y - 3, 12, 8, rgb("#fff6c8"), 0.45)


def draw_boat(ctx, cx, prof, scale):
    hull = ctx.col("hull")
    sail = ctx.col("sail", 0.5)
    prof.finish()
    wy = prof.crest_at(cx) + 3 * scale
    L = 30 * scale
    hull_pts = [(cx - L, wy - 6 * scale), (cx + L * 1.1, wy - 6 * scale), (cx + L * 0.7, wy + 3 * scale),
                (cx - L * 0.75, wy + 3 * scale)]
    mast_top = wy - 46 * scale
    main = [(cx + 2 * scale, mast_top), (cx + 2 * scale, wy - 8 * scale), (cx + L * 0.9, wy - 8 * scale)]
    jib = [(cx - 1 * scale, mast_top + 6 * scale), (cx - L * 0.85, wy - 8 * scale), (cx - 1 * scale, wy - 8 * scale)]
    fill_rect(ctx.cv, cx - 0.8 * scale, mast_top, cx + 0.8 * scale, wy - 6 * scale, mul(hull, 0.7))
    fill_sdf(ctx.cv, bbox_of(main), sd_polygon(main), lambda x, y, d: mix(sail, WHITE, 0.15))
    fill_sdf(ctx.cv, bbox_of(jib), sd_polygon(jib), lambda x, y, d: mul(sail, 0.88))
    fill_sdf(ctx.cv, bbox_of(hull_pts), sd_polygon(hull_pts),
             lambda x, y, d: mix(hull, mul(hull, 0.7), clamp01((y - wy + 6 * scale) / (8 * scale))))


def paint_city(ctx):
    cv = ctx.cv
    li = ctx.li
    ground_v = (0.34, 0.3, 0.42)[li]
    ground_y = v2y(ground_v)
    rows = [((0.5, 0.86), 0.72), ((0.42, 0.72), 1.0)] if li == 0 else \
        [((0.44, 0.8), 0.78), ((0.38, 0.64), 1.0)] if li == 1 else \
        [((0.52, 0.74), 0.82), ((0.47, 0.64), 1.0)]
    wall = ctx.col("ground")
    lit = ctx.col("lit")
    for r, ((tlo, thi), tone) in enumerate(rows):
        rng_s = random.Random(seed_of(ctx.theme, ctx.layer, "row", r))
        rng_o = random.Random(seed_of(ctx.theme, ctx.layer, "row", r, ctx.unit))
        wmin, wmax = ((14, 34), (26, 58), (40, 80))[li]
        shared = [rng_s.uniform(-8, 8)]
        xs = []
        gap = 2 + (li + 1) * 2
        # the shared building straddles the edges; the tile's own ones fill the rest
        sw = rng_s.uniform(wmin, wmax)
        first = (shared[0] - sw / 2, shared[0] + sw / 2, rng_s, True)
        x = first[1] + rng_o.uniform(0, gap * 2)
        end = W + first[0] - gap
        while x < end - wmin:
            w = min(rng_o.uniform(wmin, wmax), end - x)
            if end - x - w < wmin:
                w = end - x
            xs.append((x, x + w, rng_o, False))
            x += w + rng_o.uniform(-2.0, gap * 1.5) * (1 if r == 0 else 1.5)
        for x0, x1, rng, wrap in [first] + xs:
            tone_c = mix(mix(wall, ctx.haze, 0.35 * (1 - tone)), mul(wall, 0.9), rng.uniform(0.0, 0.6))
            top = v2y(rng.uniform(tlo, thi))
            building(ctx, x0, x1, top, ground_y, tone_c, lit, rng, wrap, front=(r == 1))
    street = mul(wall, 0.85)
    fill_rect(cv, 0, ground_y - 1, W, H, street)
    fill_rect(cv, 0, ground_y - 1, W, ground_y + 0.5, mix(street, lit, 0.35))
    if li == 2:
        # street lamps along the pavement
        shared, own = row_positions(ctx.shared, ctx.own, 60, 120)
        lamp = ctx.col("window")
        for group, wrap in ((shared, True), (own, False)):
            for x in group:
                if not wrap and (x < 8 or x > W - 8):
                    continue
                fill_rect(cv, x - 0.8, ground_y - 18, x + 0.8, ground_y, mix(street, lit, 0.45), wrap=wrap)
                fill_rect(cv, x - 2.5, ground_y - 20, x + 2.5, ground_y - 17.5, mix(street, lit, 0.6), wrap=wrap)
                fill_glow(cv, x, ground_y - 16.0, 8.0, 6.0, lamp, 0.7, wrap=wrap)
                fill_rect(cv, x - 1.8, ground_y - 17.5, x + 1.8, ground_y - 15.5, mix(lamp, WHITE, 0.4), wrap=wrap)
                fill_glow(cv, x, ground_y + 1.0, 14.0, 3.5, lamp, 0.35, wrap=wrap)


def building(ctx, x0, x1, top, ground_y, wall, lit, rng, wrap, front):
    cv = ctx.cv
    w = x1 - x0
    cx = (x0 + x1) / 2
    roof = rng.choice(("flat", "flat", "flat", "stepped", "stepped", "pointed", "spire", "dome", "slant", "antenna",
                       "antenna"))
    parts = [sd_box(x0, top, x1, H + 2)]
    extra_top = top
    if roof == "stepped":
        parts.append(sd_box(x0 + w * 0.15, top - w * 0.25, x1 - w * 0.15, top + 1))
        parts.append(sd_box(x0 + w * 0.32, top - w * 0.45, x1 - w * 0.32, top + 1))
        extra_top = top - w * 0.45
    elif roof == "pointed":
        rise = min(w * 0.55, 22.0)
        pts = [(x0 - 1, top + 0.5), (cx, top - rise), (x1 + 1, top + 0.5)]
        parts.append(sd_polygon(pts))
        extra_top = top - rise
    elif roof == "spire":
        parts.append(sd_box(x0 + w * 0.2, top - w * 0.3, x1 - w * 0.2, top + 1))
        pts = [(cx - w * 0.18, top - w * 0.3 + 0.5), (cx, top - w * 1.1), (cx + w * 0.18, top - w * 0.3 + 0.5)]
        parts.append(sd_polygon(pts))
        extra_top = top - w * 1.1
    elif roof == "dome":
        dome = min(w * 0.3, 14.0)
        parts.append(sd_box(cx - dome - 1.5, top - 2.5, cx + dome + 1.5, top + 1))
        parts.append(sd_circle(cx, top - 2, dome))
        extra_top = top - 2 - dome
    elif roof == "slant":
        d = w * 0.3 * rng.choice((-1, 1))
        pts = [(x0, top + 0.5), (x0, top - max(0.0, d)), (x1, top - max(0.0, -d)), (x1, top + 0.5)]
        parts.append(sd_polygon(pts))
        extra_top = top - abs(d)
    elif roof == "antenna":
        parts.append(sd_box(cx - 0.8, top - w * 0.6, cx + 0.8, top + 1))
        parts.append(sd_box(x0 + w * 0.25, top - 4, x1 - w * 0.25, top + 1))
        extra_top = top - w * 0.6
    else:
        if rng.random() < 0.6:
            parts.append(sd_box(x0 + w * rng.uniform(0.1, 0.5), top - rng.uniform(3, 7), x0 + w * rng.uniform(0.6, 0.9), top + 1))
            extra_top = top - 7
    sdf = sd_union(*parts)
    side = mul(wall, 0.8)
    rim = mix(wall, lit, 0.45)
    field = ctx.noise.field
    side_x = x1 - w * 0.22

    def shade(x, y, d):
        t = clamp01((y - extra_top) / 90.0)
        c = mix(mix(wall, lit, 0.16), mul(wall, 0.92), t)
        if x + 0.5 > side_x:
            c = mix(c, side, clamp01(x + 0.5 - side_x))
        if d > -1.4 and y < top + 2:
            c = mix(rim, c, clamp01(-d / 1.4))
        return mul(c, 1.0 + 0.02 * field[y * W + (x % W)])
    fill_sdf(cv, (x0 - 1, extra_top, x1 + 1, H), sdf, shade, wrap=wrap)
    if roof == "antenna":
        fill_glow(cv, cx, top - w * 0.6, 3.0, 3.0, ctx.col("beacon", 0.3), 0.9, wrap=wrap)
    # windows
    li = ctx.li
    ww, wh, sx, sy = ((1.6, 1.6, 4.0, 4.5), (2.4, 3.0, 5.5, 6.5), (3.5, 4.5, 7.5, 9.0))[li]
    margin = sx * 0.7
    cols = int((w * (0.78 if front else 1.0) - margin * 1.2) / sx)
    if cols < 1:
        return
    offset = x0 + margin
    warm = ctx.col("window", 0.25)
    cool = ctx.col("window_cool", 0.35)
    off = ctx.col("window_off")
    off = mix(off, wall, 0.4)
    p_lit = (0.22, 0.3, 0.35)[li] * rng.uniform(0.6, 1.4)
    y = top + sy * 0.8
    while y + wh < ground_y - 2:
        dark_row = rng.random() < 0.15
        for c in range(cols):
            wx = offset + c * sx
            on = not dark_row and rng.random() < p_lit
            if on:
                colour = warm if rng.random() < 0.82 else cool
                colour = mul(colour, rng.uniform(0.85, 1.05))
                fill_rect(cv, wx, y, wx + ww, y + wh, colour, wrap=wrap)
            elif li > 0:
                fill_rect(cv, wx, y, wx + ww, y + wh, off, alpha=0.8, wrap=wrap)
        y += sy


def paint_clouds(ctx):
    cv = ctx.cv
    li = ctx.li
    body = ctx.col("ground")
    shade_c = ctx.col("shade" if li < 2 else "shade_near")
    lit = ctx.col("lit", 0.3)
    # puffs floating above the bank
    puffs_n = (2, 2, 1)[li]
    for k in range(puffs_n):
        cx = (k + ctx.own.uniform(0.25, 0.75)) * W / puffs_n
        cy = v2y(ctx.own.uniform(0.74, 0.9))
        size = ctx.own.uniform(14, 22) * (1.1, 0.95, 0.85)[li]
        if cx - size * 2.6 < 2 or cx + size * 2.6 > W - 2:
            continue
        puff(ctx, cx, cy, size, body, shade_c, lit, ctx.own)
    # back bank (shaded), then the front bank lower and brighter: the scalloped seam between them
    # reads as the body of the clouds
    base = v2y((0.5, 0.4, 0.47)[li])
    r_lo, r_hi = ((14, 46), (12, 36), (12, 32))[li]
    heap = (70.0, 52.0, 40.0)[li]
    for bank, (drop, tint, size) in enumerate(((0.0, 0.65, 1.0), (30.0, 0.0, 0.75))):
        def make(rng, drop=drop, size=size):
            return scallops(rng, base + drop, r_lo * size, r_hi * size, heap * size)
        prof = Profile(make(random.Random(seed_of(ctx.theme, ctx.layer, "bank", bank))),
                       make(random.Random(seed_of(ctx.theme, ctx.layer, "bank", bank, ctx.unit))))
        top = mix(lit, body, tint * 0.6)
        bottom = mix(body, shade_c, 0.9 if bank == 0 else 0.55)
        rim = mix(lit, WHITE, 0.5)
        shade = terrain_shader(ctx, prof, top, bottom, 30.0 + 16 * bank, rim=rim, rim_w=2.5, tex=0.015)
        fill_profile(cv, prof, shade)


def puff(ctx, cx, cy, size, body, shade_c, lit, rng):
    blobs = [(cx, cy, size)]
    for _ in range(rng.randint(4, 6)):
        ox = rng.uniform(-1.5, 1.5) * size
        rr = max(size * rng.uniform(0.45, 0.8) * (1.0 - abs(ox) / (size * 3.0)), abs(ox) - size * 0.55)
        blobs.append((cx + ox, cy + size * 0.5 - rr * rng.uniform(0.5, 0.9), rr))
    flat = cy + size * 0.55
    circles = [sd_circle(*b) for b in blobs]

    def sdf(x, y):
        d = min(c(x, y) for c in circles)
        return max(d, y - flat)
    top = min(b[1] - b[2] for b in blobs)

    def shade(x, y, d):
        t = clamp01((y - top) / (flat - top))
        c = mix(lit, body, smoothstep(0.0, 0.5, t))
        return mix(c, shade_c, smoothstep(0.45, 1.0, t) * 0.8)
    x0 = min(b[0] - b[2] for b in blobs)
    x1 = max(b[0] + b[2] for b in blobs)
    fill_sdf(ctx.cv, (x0, top, x1, flat), sdf, shade, soft=1.6)


# ----------------------------------------------------------------------------- shared pieces of the later themes

def shapes_along(ctx, gap, keep, half, draw):
    """Calls draw(cx, rng, wrap) along a row: the shared shapes straddle the edges (wrapped),
    the tile's own stay `half` clear of them."""
    shared, own = row_positions(ctx.shared, ctx.own, gap[0], gap[1], keep)
    for group, rng, wrap in ((shared, ctx.shared, True), (own, ctx.own, False)):
        for cx in group:
            if not wrap and (cx - half < 0 or cx + half > W):
                continue
            draw(cx, rng, wrap)


def strip_sd(points, widths):
    """Signed distance to a ribbon along a polyline, `widths` its half-width at each point."""
    left = []
    right = []
    for i, (x, y) in enumerate(points):
        a = points[max(0, i - 1)]
        b = points[min(len(points) - 1, i + 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        n = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / n * widths[i], dx / n * widths[i]
        left.append((x + nx, y + ny))
        right.append((x - nx, y - ny))
    pts = left + right[::-1]
    return pts, sd_polygon(pts)


def draw_strip(ctx, points, widths, shader, wrap=False, alpha=1.0, soft=1.0):
    pts, sdf = strip_sd(points, widths)
    fill_sdf(ctx.cv, bbox_of(pts), sdf, shader, soft=soft, alpha=alpha, wrap=wrap)


def draw_stars(ctx, top, bottom, count, colour):
    """Stars over the upper tile, fainter towards `bottom`; the shared ones near the edges wrap."""
    for group, rng, x0, x1, wrap in ((count // 6, ctx.shared, -FLAT, FLAT, True),
                                     (count, ctx.own, FLAT, W - FLAT, False)):
        for _ in range(group):
            x = rng.uniform(x0, x1)
            y = rng.uniform(top, bottom)
            fade = clamp01(1.0 - (y - top) / (bottom - top)) * clamp01((y - 2.0) / 10.0)
            r = rng.choice((0.45, 0.55, 0.7, 0.9, 1.2))
            fill_sdf(ctx.cv, (x - 2, y - 2, x + 2, y + 2), sd_circle(x, y, r), lambda a, b, d: colour,
                     alpha=fade * rng.uniform(0.5, 1.0), wrap=wrap)
            if r > 1.0:
                fill_glow(ctx.cv, x, y, 3.0, 3.0, colour, 0.35 * fade, wrap=wrap)


# ----------------------------------------------------------------------------- crystal

def draw_shard(ctx, cx, base_y, h, w, lean, wrap, fade=0.0):
    lit = mix(ctx.col("crystal_lit"), ctx.haze, fade)
    body = mix(ctx.col("crystal"), ctx.haze, fade)
    dark = mix(ctx.col("crystal_dark"), ctx.haze, fade)
    tip = (cx + lean * h, base_y - h)
    pts = [(cx - w / 2, base_y + 2), (cx - w / 2 + lean * h * 0.8, base_y - h * 0.8), tip,
           (cx + w / 2 + lean * h * 0.8, base_y - h * 0.8), (cx + w / 2, base_y + 2)]

    def shade(x, y, d):
        t = clamp01((base_y - y) / h)
        ridge = cx + w * 0.12 + lean * (base_y - y)
        c = mix(body, lit, 0.55 * t) if x < ridge else mix(dark, body, 0.35 * t)
        if d > -1.3:
            c = mix(c, lit, 0.6 * clamp01(1.0 + d / 1.3))
        return c
    fill_sdf(ctx.cv, bbox_of(pts), sd_polygon(pts), shade, wrap=wrap)


def draw_cluster(ctx, cx, base_y, h, rng, wrap, fade=0.0, glow=0.35):
    fill_glow(ctx.cv, cx, base_y - h * 0.45, h * 0.75, h * 0.55, mix(ctx.col("glow"), ctx.haze, fade), glow,
              wrap=wrap)
    shards = []
    for k in range(rng.randint(2, 4)):
        side = rng.choice((-1, 1))
        shards.append((cx + side * rng.uniform(0.15, 0.45) * h, h * rng.uniform(0.35, 0.7), side * rng.uniform(0.12, 0.4)))
    shards.sort(key=lambda s: -abs(s[2]))
    for sx, sh, lean in shards:
        draw_shard(ctx, sx, base_y, sh, sh * 0.32, lean, wrap, fade)
    draw_shard(ctx, cx, base_y, h, h * 0.3, rng.uniform(-0.08, 0.08), wrap, fade)


def paint_crystal(ctx):
    li = ctx.li
    if ctx.layer == "far":
        draw_stars(ctx, 4.0, 110.0, 46, ctx.col("star", 0.2))
        prof = ctx.profile(lambda rng: fit(raw_mountains(rng, 5, sharp=0.015), 0.46, 0.76))
    elif ctx.layer == "mid":
        prof = ctx.profile(lambda rng: fit(raw_mountains(rng, 3, sharp=0.08), 0.34, 0.58))
    else:
        prof = ctx.profile(lambda rng: fit(lambda t, g=raw_hills(rng, 6, 1.3),
                                           r=raw_ridges(rng, (0.03, 0.02, 0.015, 0.008, 0.004)): g(t) + r(t),
                                           0.42, 0.54))
    top, bottom = ground_colours(ctx, 0.3, 0.7)
    glow = ctx.col("glow")
    rose = ctx.col("rose", 0.5)

    def extra(x, y, depth, c):
        # the glow of the crystals lights the rock from below
        return mix(c, glow, 0.14 * clamp01((depth - 30.0) / 90.0))
    shade = terrain_shader(ctx, prof, top, bottom, 60.0, facet=0.14 if li < 2 else 0.08, gain=2.4,
                           rim=mix(top, rose, 0.6), rim_w=1.6, tex=0.04, extra=extra, lean=0.35 if li < 2 else 0.0)
    fill_profile(ctx.cv, prof, shade)
    if ctx.layer == "far":
        shapes_along(ctx, (40, 110), 0.7, 16, lambda cx, rng, wrap: draw_cluster(
            ctx, cx, prof.ground(cx) + 6, rng.uniform(14, 26), rng, wrap, fade=0.35, glow=0.25))
    elif ctx.layer == "mid":
        shapes_along(ctx, (46, 120), 0.8, 28, lambda cx, rng, wrap: draw_cluster(
            ctx, cx, prof.ground(cx) + 6, rng.uniform(24, 44), rng, wrap, fade=0.12))
    else:
        shapes_along(ctx, (60, 150), 0.75, 40, lambda cx, rng, wrap: draw_cluster(
            ctx, cx, prof.ground(cx) + 10, rng.uniform(30, 56), rng, wrap))
        # motes of light drifting over the near rocks
        frng = random.Random(seed_of(ctx.theme, ctx.layer, "motes", ctx.unit))
        for _ in range(16):
            x = frng.uniform(FLAT + 10, W - FLAT - 10)
            y = prof.crest_at(x) - frng.uniform(6, 60)
            fill_glow(ctx.cv, x, y, 3.5, 3.5, glow, 0.5)
            fill_sdf(ctx.cv, (x - 2, y - 2, x + 2, y + 2), sd_circle(x, y, 0.8),
                     lambda a, b, d: mix(glow, WHITE, 0.6))


# ----------------------------------------------------------------------------- storm

def draw_bolt(ctx, x_top, x_end, y_end, rng):
    """Lightning from above the tile down to a peak, fading in below the tile's top edge."""
    bolt = ctx.col("bolt", 0.2)
    glow = ctx.col("bolt_glow", 0.3)
    points = [(x_top, -2.0)]
    n = 9
    for k in range(1, n + 1):
        t = k / n
        points.append((x_top + (x_end - x_top) * t + (rng.uniform(-9, 9) if k < n else 0.0), -2.0 + (y_end + 2.0) * t))
    for k in range(0, n, 2):
        x, y = points[k]
        fill_glow(ctx.cv, x, y, 16.0, 16.0, glow, 0.22 * clamp01(y / 40.0))
    branch_from = points[rng.randint(3, 5)]
    branch = [branch_from]
    for k in range(1, 4):
        branch.append((branch_from[0] + k * rng.uniform(6, 11) * rng.choice((-1, 1)) * 0.7 + k * 4,
                       branch_from[1] + k * rng.uniform(8, 13)))
    for line, width in ((points, 1.6), (branch, 0.9)):
        for (ax, ay), (bx, by) in zip(line, line[1:]):
            a = clamp01(((ay + by) * 0.5) / 36.0)
            if a <= 0.0:
                continue
            draw_strip(ctx, [(ax, ay), (bx, by)], [width, width * 0.85], lambda x, y, d: bolt, alpha=a)


def draw_dead_tree(ctx, cx, base_y, h, rng, wrap):
    dark = ctx.col("dead")
    bend = rng.uniform(0.1, 0.25)
    trunk = [(cx + bend * h * (t ** 2), base_y + 2 - h * t) for t in (0.0, 0.35, 0.7, 1.0)]
    draw_strip(ctx, trunk, [h * 0.07, h * 0.055, h * 0.04, h * 0.02], lambda x, y, d: dark, wrap=wrap)
    for k in range(rng.randint(2, 4)):
        t = rng.uniform(0.4, 0.85)
        sx = cx + bend * h * t * t
        sy = base_y - h * t
        length = h * rng.uniform(0.2, 0.35) * (1.0 - t * 0.5)
        side = 1 if k % 2 == 0 else -1
        # the wind combs the branches to the right
        ex = sx + length * (0.9 if side > 0 else -0.35)
        ey = sy - length * (0.35 if side > 0 else 0.75)
        draw_strip(ctx, [(sx, sy), ((sx + ex) / 2, (sy + ey) / 2 + 1), (ex, ey)],
                   [h * 0.025, h * 0.018, h * 0.008], lambda x, y, d: dark, wrap=wrap)


def paint_storm(ctx):
    li = ctx.li
    near = ctx.layer == "near"
    peaks = (7, 5, 9)[li]
    lo, hi = ((0.44, 0.84), (0.33, 0.66), (0.42, 0.58))[li]

    def make(rng):
        return fit(raw_mountains(rng, peaks, sharp=0.006 if not near else 0.01,
                                 rough=(0.05, 0.035, 0.02, 0.012, 0.006)), lo, hi)
    prof = ctx.profile(make)
    top, bottom = ground_colours(ctx, 0.22, 0.72)
    extra = mountain_extra(ctx, prof) if not near else None
    rim = mix(top, ctx.col("lit"), 0.45)
    shade = terrain_shader(ctx, prof, top, bottom, 70.0 if not near else 46.0, facet=0.2, gain=2.6, rim=rim,
                           rim_w=1.3, tex=0.06, extra=extra, lean=0.5 if not near else 0.2)
    fill_profile(ctx.cv, prof, shade)
    rng = random.Random(seed_of(ctx.theme, ctx.layer, "storm", ctx.unit))
    snow = ctx.col("snow", 0.4)
    if not near:
        # spindrift: snow torn off the crests by the wind
        for _ in range((5, 4, 0)[li]):
            x = rng.uniform(FLAT + BLEND, W - FLAT - BLEND - 40)
            y = prof.crest_at(x)
            for k in range(3):
                fill_glow(ctx.cv, x + 10 + k * 12, y - 2 - k * 2.5, 14 + k * 6, 2.5 + k, snow, 0.28 - k * 0.07)
    if (ctx.layer == "far" and ctx.unit == 0) or (ctx.layer == "mid" and ctx.unit == 1):
        x = rng.uniform(FLAT + BLEND + 10, W - FLAT - BLEND - 10)
        draw_bolt(ctx, x + rng.uniform(-20, 20), x, prof.crest_at(x) + 2, rng)
    if near:
        shapes_along(ctx, (50, 130), 0.7, 20, lambda cx, r, wrap: draw_dead_tree(
            ctx, cx, prof.ground(cx) + 4, r.uniform(26, 44), r, wrap))


# ----------------------------------------------------------------------------- abyss

def fill_shaft(ctx, x_top, width, skew, colour, strength):
    """A shaft of light from the surface far above, widening and fading downwards."""
    for y in range(H):
        a = strength * clamp01(y / 24.0) * clamp01(1.0 - y / (H * 0.85))
        if a <= 0.0:
            continue
        x0 = x_top + skew * y
        x1 = x0 + width * (1.0 + 0.6 * y / H)
        for x in range(max(0, int(x0) - 1), min(W, int(x1) + 2)):
            cov = clamp01(min(x + 1.0 - x0, x1 - x) / 6.0)
            if cov > 0.0:
                ctx.cv.over(y * W + x, a * cov, colour)


def draw_kelp(ctx, cx, base_y, h, rng, wrap, fade=0.0):
    dark = mix(ctx.col("kelp"), ctx.haze, fade)
    lit = mix(ctx.col("kelp_lit"), ctx.haze, fade)
    ph = rng.uniform(0, TAU)
    amp = rng.uniform(2.5, 5.0) * h / 60.0
    lean = rng.uniform(-0.12, 0.18)
    n = 12
    points = [(cx + amp * math.sin(ph + 4.2 * k / n) + lean * h * k / n, base_y + 2 - h * k / n) for k in range(n + 1)]
    widths = [max(0.6, h * 0.035 * (1.0 - 0.6 * k / n)) for k in range(n + 1)]

    def shade(x, y, d):
        return mix(dark, lit, clamp01(0.5 - d * 0.5) * 0.7)
    draw_strip(ctx, points, widths, shade, wrap=wrap)
    for k in range(2, n, 2):
        x, y = points[k]
        side = 1 if k % 4 == 0 else -1
        leaf = [(x, y), (x + side * h * 0.12, y - h * 0.06), (x + side * h * 0.2, y - h * 0.03)]
        draw_strip(ctx, leaf, [h * 0.012, h * 0.03, h * 0.005], lambda a, b, d: lit, wrap=wrap)


def draw_fan(ctx, cx, base_y, h, rng, wrap):
    coral = ctx.col("coral")
    lit = ctx.col("coral_lit")
    for k in range(7):
        ang = math.pi * (0.18 + 0.64 * k / 6) + rng.uniform(-0.08, 0.08)
        length = h * rng.uniform(0.7, 1.0)
        mid = (cx + math.cos(ang) * length * 0.5 * -1, base_y - math.sin(ang) * length * 0.55)
        end = (cx + math.cos(ang) * length * -1, base_y - math.sin(ang) * length)
        c = mix(coral, lit, k / 6.0 * 0.6)
        draw_strip(ctx, [(cx, base_y + 2), mid, end], [h * 0.05, h * 0.035, h * 0.015], lambda x, y, d, c=c: c,
                   wrap=wrap)


def draw_arches(ctx, x0, base_y, count, r0, fade=0.0):
    """The ribs of a wreck's hull standing out of the sand, smaller towards the bow."""
    wood = mix(ctx.col("wreck"), ctx.haze, fade)
    lit = mix(ctx.col("wreck_lit"), ctx.haze, fade)
    x = x0
    for k in range(count):
        r = r0 * (1.0 - 0.1 * k)
        t = 2.2 + 0.2 * r0 / 30.0
        cx, cy = x, base_y + r * 0.25

        def sdf(px, py, cx=cx, cy=cy, r=r, t=t):
            return max(abs(math.hypot((px - cx) * 1.6, py - cy) - r) - t, py - base_y - 2)

        def shade(px, py, d, cx=cx):
            return mix(lit, wood, clamp01(0.5 + (px - cx) * 0.3))
        fill_sdf(ctx.cv, (cx - r / 1.6 - 4, cy - r - 4, cx + r / 1.6 + 4, base_y + 3), sdf, shade)
        x += r * 0.55


def draw_wreck(ctx, cx, base_y, size, rng):
    """A sunken ship lying on its keel, its bow dug into the sand and its mast snapped."""
    wood = ctx.col("wreck")
    lit = ctx.col("wreck_lit")
    tilt = 0.12
    L = size

    def rot(px, py):
        return (cx + px * math.cos(tilt) - py * math.sin(tilt), base_y + px * math.sin(tilt) + py * math.cos(tilt))
    hull = [rot(-L, -L * 0.34), rot(-L * 0.85, -L * 0.36), rot(L * 0.9, -L * 0.28), rot(L * 1.1, -L * 0.36),
            rot(L * 0.8, L * 0.1), rot(-L * 0.7, L * 0.1)]
    mast = [rot(-L * 0.05, -L * 0.3), rot(L * 0.03, -L * 0.3), rot(L * 0.2, -L * 1.05), rot(L * 0.13, -L * 1.07)]
    spar = [rot(-L * 0.3, -L * 0.78), rot(L * 0.45, -L * 0.84), rot(L * 0.46, -L * 0.8), rot(-L * 0.3, -L * 0.74)]
    for pts in (mast, spar):
        fill_sdf(ctx.cv, bbox_of(pts), sd_polygon(pts), lambda x, y, d: mul(wood, 0.85))

    def shade(x, y, d):
        plank = int((y - base_y + L) / max(2.5, L * 0.09)) % 2
        c = mix(lit, wood, clamp01((y - (base_y - L * 0.4)) / (L * 0.5)))
        return mul(c, 1.0 - 0.08 * plank)
    fill_sdf(ctx.cv, bbox_of(hull), sd_polygon(hull), shade)
    for k in range(4):
        px, py = rot(-L * 0.55 + k * L * 0.35, -L * 0.16)
        fill_sdf(ctx.cv, (px - 3, py - 3, px + 3, py + 3), sd_circle(px, py, L * 0.045),
                 lambda x, y, d: mul(wood, 0.45))
    # a gash in the side
    gash = [rot(L * 0.25, -L * 0.2), rot(L * 0.42, -L * 0.26), rot(L * 0.5, L * 0.02), rot(L * 0.3, -L * 0.02)]
    fill_sdf(ctx.cv, bbox_of(gash), sd_polygon(gash), lambda x, y, d: mul(wood, 0.35))


def draw_bubbles(ctx, x, y, rng, count, colour):
    for _ in range(count):
        r = rng.uniform(0.8, 2.2)
        fill_sdf(ctx.cv, (x - r - 2, y - r - 2, x + r + 2, y + r + 2),
                 lambda px, py, x=x, y=y, r=r: abs(math.hypot(px - x, py - y) - r) - 0.35,
                 lambda a, b, d: colour, alpha=0.7)
        x += rng.uniform(-3, 3)
        y -= rng.uniform(5, 11)


def paint_abyss(ctx):
    rng = random.Random(seed_of(ctx.theme, ctx.layer, "abyss", ctx.unit))
    ray = ctx.col("ray", 0.2)
    if ctx.layer == "far":
        for _ in range(3):
            fill_shaft(ctx, rng.uniform(FLAT + 20, W - FLAT - 150), rng.uniform(16, 34), rng.uniform(0.12, 0.3),
                       ray, 0.12)
        prof = ctx.profile(lambda r: fit(raw_mountains(r, 4, sharp=0.12), 0.42, 0.66))
    elif ctx.layer == "mid":
        prof = ctx.profile(lambda r: fit(raw_dunes(r, ((1, 1.0), (2, 0.5))), 0.3, 0.42))
    else:
        prof = ctx.profile(lambda r: fit(lambda t, g=raw_hills(r, 7, 1.5),
                                         q=raw_ridges(r, (0.05, 0.03, 0.02, 0.01, 0.006)): g(t) + q(t), 0.42, 0.55))
    if ctx.layer == "far":
        shapes_along(ctx, (10, 26), groves(ctx, 2, 0.1), 6, lambda cx, r, wrap: draw_kelp(
            ctx, cx, prof.ground(cx) + 6, r.uniform(26, 50), r, wrap, fade=0.45))
    top, bottom = ground_colours(ctx, 0.35, 0.6)
    shade = terrain_shader(ctx, prof, top, bottom, 55.0, facet=0.1, gain=2.5, rim=mix(top, ctx.col("lit"), 0.5),
                           rim_w=1.5, tex=0.05)
    fill_profile(ctx.cv, prof, shade)
    glow = ctx.col("glow")
    if ctx.layer == "mid":
        if ctx.unit == 0:
            x = rng.uniform(220, 300)
            draw_wreck(ctx, x, prof.ground(x) + 10, 62.0, rng)
            draw_bubbles(ctx, x + 30, prof.ground(x) - 40, rng, 6, mix(ray, WHITE, 0.3))
        else:
            x = rng.uniform(170, 230)
            draw_arches(ctx, x, prof.ground(x) + 6, 6, 34.0)
        shapes_along(ctx, (30, 90), 0.7, 10, lambda cx, r, wrap: draw_kelp(
            ctx, cx, prof.ground(cx) + 6, r.uniform(30, 60), r, wrap, fade=0.1))
    if ctx.layer == "near":
        shapes_along(ctx, (36, 100), 0.8, 16, lambda cx, r, wrap: draw_kelp(
            ctx, cx, prof.ground(cx) + 8, r.uniform(50, 90), r, wrap)
            if r.random() < 0.6 else draw_fan(ctx, cx, prof.ground(cx) + 6, r.uniform(20, 32), r, wrap))
        for _ in range(9):
            x = rng.uniform(FLAT + 10, W - FLAT - 10)
            y = prof.crest_at(x) + rng.uniform(10, 50)
            fill_glow(ctx.cv, x, y, 4.0, 4.0, glow, 0.55)
            fill_sdf(ctx.cv, (x - 2, y - 2, x + 2, y + 2), sd_circle(x, y, 1.0), lambda a, b, d: mix(glow, WHITE, 0.5))
        draw_bubbles(ctx, rng.uniform(FLAT + 40, W - FLAT - 40), prof.crest_at(200) - 6, rng, 7,
                     mix(ray, WHITE, 0.4))


# ----------------------------------------------------------------------------- caldera

def draw_fountain(ctx, cx, cy, half, rng):
    """Lava thrown out of the crater: glowing drops on their arcs, bright where they leave it."""
    hot = ctx.col("lava_hot", 0.1)
    lava = ctx.col("lava", 0.1)
    glow = ctx.col("glow", 0.2)
    fill_glow(ctx.cv, cx, cy - half * 0.6, half * 0.9, half * 1.1, glow, 0.5)
    for _ in range(70):
        vx = rng.gauss(0.0, 0.9)
        vy = rng.uniform(2.2, 3.6)
        t = rng.uniform(0.05, 1.0) * 2.0 * vy / 1.6
        x = cx + vx * t * half * 0.45
        y = cy - (vy * t - 0.8 * t * t) * half * 0.3
        if y < 6:
            continue
        r = rng.uniform(0.6, 1.6)
        heat = clamp01(1.0 - t / 4.0)
        fill_sdf(ctx.cv, (x - 2.5, y - 2.5, x + 2.5, y + 2.5), sd_circle(x, y, r),
                 lambda a, b, d, heat=heat: mix(lava, hot, heat))
    jet = [(cx - half * 0.12, cy + 2), (cx + half * 0.12, cy + 2), (cx + half * 0.05, cy - half * 0.9),
           (cx - half * 0.05, cy - half * 0.9)]
    fill_sdf(ctx.cv, bbox_of(jet), sd_polygon(jet), lambda x, y, d: mix(lava, hot, clamp01((y - cy + half) / half)),
             soft=2.0)


def draw_ash(ctx, cx, cy, half, rng):
    """A column of ash climbing out of the tile's top, lit from below by the fire."""
    smoke = ctx.col("smoke", 0.5)
    glow = ctx.col("glow", 0.3)
    y = cy - half * 0.6
    x = cx
    r = half * 0.45
    while y > -r:
        for _ in range(3):
            px = x + rng.uniform(-0.5, 0.5) * r
            py = y + rng.uniform(-0.3, 0.3) * r
            pr = r * rng.uniform(0.7, 1.0)
            heat = clamp01(1.0 - (cy - py) / (half * 2.6))

            def shade(sx, sy, d, py=py, pr=pr, heat=heat):
                under = clamp01((sy - py) / pr * 0.5 + 0.5)
                return mix(mix(mul(smoke, 1.3), smoke, under), glow, heat * under * 0.7)
            fill_sdf(ctx.cv, (px - pr, py - pr, px + pr, py + pr), sd_circle(px, py, pr), shade, soft=pr * 0.4,
                     alpha=0.75 * clamp01((py + pr * 0.5) / 40.0))
        y -= r * 0.45
        x += r * 0.25
        r *= 1.12


def paint_caldera(ctx):
    li = ctx.li
    rng = random.Random(seed_of(ctx.theme, ctx.layer, "caldera", ctx.unit))
    cone = None
    if ctx.layer == "far":
        joint = fit(raw_mountains(random.Random(seed_of(ctx.theme, ctx.layer, "joint")), 6, sharp=0.01), 0.44, 0.68)
        base_own = fit(raw_mountains(ctx.own, 6, sharp=0.01), 0.44, 0.68)
        c = ctx.own.uniform(0.42, 0.58) * W
        top_y = v2y(0.78 if ctx.unit == 0 else 0.72)
        half = 40.0 if ctx.unit == 0 else 30.0
        cone = (c, top_y, half)

        def own(x):
            dx = abs(x - c)
            y = top_y + max(0.0, dx - half) * 0.7 + (dx * dx / (half * half)) * 3.0
            if dx < half * 0.6:
                y = top_y + 5.0 - 3.0 * (1 - (dx / (half * 0.6)) ** 2)
            return min(y, base_own(x))
        prof = Profile(joint, own)
    elif ctx.layer == "mid":
        prof = ctx.profile(lambda r: fit(raw_mountains(r, 4, sharp=0.03), 0.32, 0.52))
        # basalt columns packed side by side, stepping up and down the slopes like organ pipes
        steps = wave1d(random.Random(seed_of(ctx.theme, ctx.layer, "steps")), [(2, 7.0), (5, 4.0)])
        seams = []
        prof.finish()
        for shared_row, r in ((True, ctx.shared), (False, ctx.own)):
            x = -FLAT if shared_row else FLAT
            end = FLAT if shared_row else W - FLAT
            while x < end:
                w = r.uniform(6.0, 8.5)
                cx = x + w / 2
                top = prof.ground(cx) - 12.0 - steps[int(cx) % W] - r.uniform(0.0, 3.0)
                prof.stamp(lambda px, top=top: top, x, x + w, shared_row)
                seams.append((x, top, shared_row))
                x += w
        prof.done = False
    else:
        prof = ctx.profile(lambda r: fit(raw_mountains(r, 7, sharp=0.012), 0.42, 0.6))
    top, bottom = ground_colours(ctx, 0.18, 0.75)
    feature = None
    if ctx.layer == "mid":
        feature = (mix(top, ctx.col("lit"), 0.25), mul(top, 0.7))
    if cone:
        fill_glow(ctx.cv, cone[0], cone[1] - 4, cone[2] * 1.8, cone[2] * 1.4, ctx.col("glow", 0.2), 0.7)
    extra = volcano_extra(ctx, cone)
    shade = terrain_shader(ctx, prof, top, bottom, 60.0, facet=0.14, gain=2.4, rim=mix(top, ctx.col("lit"), 0.6),
                           rim_w=1.4, tex=0.05, extra=extra, feature=feature, lean=0.3 if li < 2 else 0.0)
    fill_profile(ctx.cv, prof, shade)
    lava = ctx.col("lava", 0.2)
    hot = ctx.col("lava_hot", 0.2)
    ember = ctx.col("ember")
    if cone:
        if ctx.unit == 0:
            draw_ash(ctx, cone[0] + 6, cone[1], cone[2], rng)
            draw_fountain(ctx, cone[0], cone[1] + 3, cone[2], rng)
        else:
            draw_ash(ctx, cone[0], cone[1], cone[2] * 0.8, rng)
    if ctx.layer == "mid":
        # the joints between the columns, fading down into the slope
        dark = mul(ctx.col("ground"), 0.55)
        for x, top, shared_row in seams:
            for k in range(24):
                fill_rect(ctx.cv, x - 0.5, top + 1.5 + k, x + 0.5, top + 2.5 + k, dark, alpha=0.6 * (1 - k / 24.0),
                          wrap=shared_row)
        # lava falls pouring over the columns
        for _ in range(2):
            x = rng.uniform(FLAT + BLEND, W - FLAT - BLEND)
            y0 = prof.crest_at(x) + 1
            fill_glow(ctx.cv, x, y0 + 30, 8, 34, ctx.col("glow", 0.1), 0.45)
            draw_strip(ctx, [(x, y0), (x + 1.5, y0 + 30), (x + 1, H + 2)], [2.2, 2.8, 3.6],
                       lambda a, b, d: mix(hot, lava, clamp01(b / 120.0)))
    # embers rising into the sky
    for _ in range((10, 18, 26)[li]):
        x = rng.uniform(FLAT, W - FLAT)
        y = prof.crest_at(x) - rng.uniform(4, 90)
        if y < 8:
            continue
        fill_glow(ctx.cv, x, y, 2.5, 2.5, ember, 0.6)
        fill_sdf(ctx.cv, (x - 2, y - 2, x + 2, y + 2), sd_circle(x, y, 0.6 + 0.3 * li), lambda a, b, d: hot)


# ----------------------------------------------------------------------------- dawn

def draw_moon(ctx, cx, cy, r):
    moon = ctx.col("moon", 0.1)
    fill_glow(ctx.cv, cx, cy, r * 2.2, r * 2.2, moon, 0.25)
    fill_sdf(ctx.cv, (cx - r - 2, cy - r - 2, cx + r + 2, cy + r + 2),
             lambda x, y: max(math.hypot(x - cx, y - cy) - r, -(math.hypot(x - cx - r * 0.45, y - cy + r * 0.2) - r * 0.85)),
             lambda x, y, d: moon)


def draw_island(ctx, cx, top_y, half, rng):
    """An island floating in the sky: grass on top, a root of rock hanging under it."""
    rock = ctx.col("rock")
    rock_lit = mix(rock, ctx.col("lit"), 0.3)
    grass = ctx.col("grass")
    depth = half * rng.uniform(1.1, 1.6)
    left = [(cx - half * (1 - 0.9 * t) + rng.uniform(-2, 2), top_y + depth * t) for t in (0.15, 0.35, 0.55, 0.75)]
    right = [(cx + half * (1 - 0.9 * t) + rng.uniform(-2, 2), top_y + depth * t) for t in (0.75, 0.55, 0.35, 0.15)]
    root = [(cx - half, top_y - 1)] + left + [(cx + rng.uniform(-3, 3), top_y + depth)] + right + [(cx + half, top_y - 1)]

    def shade(x, y, d):
        c = mix(rock_lit, rock, clamp01(0.5 + (x - cx) / half * 0.6))
        return mul(c, 1.0 - 0.25 * clamp01((y - top_y) / depth))
    fill_sdf(ctx.cv, bbox_of(root), sd_polygon(root), shade)
    cap = [(cx - half - 2, top_y + 2), (cx - half * 0.6, top_y - 4), (cx + half * 0.5, top_y - 5),
           (cx + half + 2, top_y + 2)]
    fill_sdf(ctx.cv, bbox_of(cap), sd_polygon(cap),
             lambda x, y, d: mix(mix(grass, ctx.col("lit"), 0.3), grass, clamp01((y - top_y + 5) / 7.0)))
    for _ in range(rng.randint(1, 3)):
        tx = cx + rng.uniform(-0.6, 0.6) * half
        draw_round_tree(ctx, tx, top_y - 2, rng.uniform(4.0, 7.0), False)
    if rng.random() < 0.7:
        water = ctx.col("water", 0.2)
        wx = cx + half * rng.uniform(0.3, 0.7) * rng.choice((-1, 1))
        for y in range(int(top_y), min(H, int(top_y + depth * 2.2))):
            a = 0.75 * (1.0 - (y - top_y) / (depth * 2.2))
            fill_rect(ctx.cv, wx - 1.2, y, wx + 1.2, y + 1, water, alpha=a)


def draw_birds(ctx, rng, count, y_lo, y_hi):
    bird = ctx.col("bird", 0.3)
    for _ in range(count):
        x = rng.uniform(FLAT + 20, W - FLAT - 20)
        y = rng.uniform(y_lo, y_hi)
        s = rng.uniform(3.0, 5.5)
        for side in (-1, 1):
            draw_strip(ctx, [(x, y), (x + side * s * 0.5, y - s * 0.45), (x + side * s, y - s * 0.2)],
                       [0.5, 0.7, 0.3], lambda a, b, d: bird)


def paint_dawn(ctx):
    li = ctx.li
    rng = random.Random(seed_of(ctx.theme, ctx.layer, "dawn", ctx.unit))
    body = ctx.col("ground")
    shade_c = ctx.col("shade" if li < 2 else "shade_near")
    lit = ctx.col("lit", 0.3)
    if ctx.layer == "far":
        draw_stars(ctx, 4.0, 120.0, 70, ctx.col("star", 0.0))
        if ctx.unit == 0:
            draw_moon(ctx, rng.uniform(180, 330), rng.uniform(30, 60), 11.0)
    if ctx.layer == "mid":
        for k in range(2 if ctx.unit == 0 else 3):
            cx = (k + rng.uniform(0.3, 0.7)) * W / (2 if ctx.unit == 0 else 3)
            half = rng.uniform(18, 30) if ctx.unit == 0 else rng.uniform(12, 20)
            if cx - half < FLAT + 6 or cx + half > W - FLAT - 6:
                continue
            draw_island(ctx, cx, v2y(rng.uniform(0.7, 0.86)), half, rng)
    base = v2y((0.42, 0.36, 0.47)[li])
    r_lo, r_hi = ((10, 26), (12, 30), (14, 38))[li]
    heap = (26.0, 34.0, 44.0)[li]
    for bank, (drop, tint, size) in enumerate(((0.0, 0.6, 1.0), (22.0, 0.0, 0.7))):
        def make(r, drop=drop, size=size):
            return scallops(r, base + drop, r_lo * size, r_hi * size, heap * size)
        prof = Profile(make(random.Random(seed_of(ctx.theme, ctx.layer, "bank", bank))),
                       make(random.Random(seed_of(ctx.theme, ctx.layer, "bank", bank, ctx.unit))))
        top = mix(lit, body, tint * 0.6)
        bottom = mix(body, shade_c, 0.95 if bank == 0 else 0.6)
        rim = mix(ctx.col("moon", 0.2), WHITE, 0.3)
        shade = terrain_shader(ctx, prof, top, bottom, 26.0 + 14 * bank, rim=rim, rim_w=2.0, tex=0.012)
        fill_profile(ctx.cv, prof, shade)
    if ctx.layer == "near":
        draw_birds(ctx, rng, 5, 30.0, 100.0)


PAINTERS = {
    "hills": paint_hills,
    "mountains": paint_mountains,
    "trees": paint_trees,
    "dunes": paint_dunes,
    "city": paint_city,
    "waves": paint_waves,
    "clouds": paint_clouds,
    "crystal": paint_crystal,
    "storm": paint_storm,
    "abyss": paint_abyss,
    "caldera": paint_caldera,
    "dawn": paint_dawn,
}


def render(theme, unit, layer):
    """RGBA bytes of one tile."""
    ctx = Ctx(theme, unit, layer)
    PAINTERS[ctx.look["kind"]](ctx)
    return ctx.cv.to_rgba(seed_of(theme, unit, layer, "dither"))


def tile_name(theme, unit, layer):
    return "%s-%d-%s.png" % (theme, unit, layer)


def job(args):
    theme, unit, layer = args
    start = time.time()
    write_png(os.path.join(OUT, tile_name(theme, unit, layer)), W, H, render(theme, unit, layer))
    return tile_name(theme, unit, layer), time.time() - start


def main(argv):
    themes = argv or list(THEMES)
    for theme in themes:
        if theme not in THEMES:
            raise SystemExit("unknown theme %r (known: %s)" % (theme, ", ".join(THEMES)))
    os.makedirs(OUT, exist_ok=True)
    jobs = [(t, u, l) for t in themes for u in range(UNITS) for l in LAYERS]
    start = time.time()
    with Pool(min(len(jobs), os.cpu_count() or 1)) as pool:
        for name, took in pool.imap_unordered(job, jobs):
            print("wrote %s (%.1fs)" % (name, took))
    print("%d tiles in %.1fs" % (len(jobs), time.time() - start))


if __name__ == "__main__":
    main(sys.argv[1:])
