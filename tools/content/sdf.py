"""Signed-distance shapes and an anti-aliased painter for flat vector art (the UI pictures).

A shape is a distance function d(x, y) in pixels (negative inside) plus a conservative box around
its inside. Coordinates are image pixels, x right, y down; pixel (i, j) covers [i, i+1) x [j, j+1).
Canvas.fill covers a shape with a colour: the coverage of each pixel is the mean of 2 x 2
supersamples, each filtered over its own half pixel, so straight edges, corners and thin strokes
all come out smooth. Colours are (r, g, b, a) in 0..1, straight alpha; the canvas keeps them
premultiplied while painting and writes straight-alpha RGBA whose fully transparent pixels take the
colour of the nearest painted one (so filtering and premultiplying never pull in black).
"""

import math
from bisect import bisect_right
from collections import deque


def hex_colour(text, alpha=1.0):
    text = text.lstrip("#")
    return (int(text[0:2], 16) / 255.0, int(text[2:4], 16) / 255.0, int(text[4:6], 16) / 255.0, alpha)


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def clamp01(v):
    return 0.0 if v < 0.0 else (1.0 if v > 1.0 else v)


def smoothstep(e0, e1, x):
    t = clamp01((x - e0) / (e1 - e0))
    return t * t * (3.0 - 2.0 * t)


class Shape:
    __slots__ = ("d", "box")

    def __init__(self, d, box):
        self.d = d
        self.box = box


def _grow(box, k):
    return (box[0] - k, box[1] - k, box[2] + k, box[3] + k)


# ----------------------------------------------------------------------------- primitives

def circle(cx, cy, r):
    def d(x, y):
        return math.hypot(x - cx, y - cy) - r
    return Shape(d, (cx - r, cy - r, cx + r, cy + r))


def ellipse(cx, cy, rx, ry, angle=0.0):
    """An ellipse turned by angle (radians, clockwise on screen); the distance is the usual
    first-order estimate, exact enough over the pixel or two where edges are filtered."""
    c, s = math.cos(angle), math.sin(angle)

    def d(x, y):
        px, py = x - cx, y - cy
        u, v = (c * px + s * py) / rx, (-s * px + c * py) / ry
        k = math.hypot(u, v)
        if k == 0.0:
            return -min(rx, ry)
        gu, gv = u / (k * rx), v / (k * ry)
        return (k - 1.0) / math.hypot(gu, gv)
    r = max(rx, ry)
    return Shape(d, (cx - r, cy - r, cx + r, cy + r))


def rect(x0, y0, x1, y1, r=0.0):
    """Box from (x0, y0) to (x1, y1) with corners rounded by r."""
    cx, cy = (x0 + x1) * 0.5, (y0 + y1) * 0.5
    hx, hy = (x1 - x0) * 0.5 - r, (y1 - y0) * 0.5 - r

    def d(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - r
    return Shape(d, (x0, y0, x1, y1))


def _segment_distance(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0.0 else clamp01(((x - ax) * dx + (y - ay) * dy) / length2)
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def stroke(points, width, closed=False):
    """A line through the points, `width` thick, with round caps and joins."""
    pts = list(points) + ([points[0]] if closed else [])
    segs = [(pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1]) for i in range(len(pts) - 1)]
    half = width * 0.5

    def d(x, y):
        return min(_segment_distance(x, y, *s) for s in segs) - half
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    return Shape(d, (min(xs) - half, min(ys) - half, max(xs) + half, max(ys) + half))


def arc(cx, cy, r, start, sweep, width):
    """A circular line of radius r, `width` thick with round caps, from angle `start` turning
    by `sweep` (radians; positive turns clockwise on screen, angle 0 points right)."""
    half = width * 0.5
    a0, a1 = (start, start + sweep) if sweep >= 0 else (start + sweep, start)
    ends = [(cx + r * math.cos(a), cy + r * math.sin(a)) for a in (a0, a1)]
    mid = (a0 + a1) * 0.5
    span = (a1 - a0) * 0.5

    def d(x, y):
        px, py = x - cx, y - cy
        a = math.atan2(py, px)
        off = (a - mid + math.pi) % (2.0 * math.pi) - math.pi
        if abs(off) <= span:
            return abs(math.hypot(px, py) - r) - half
        return min(math.hypot(x - ex, y - ey) for ex, ey in ends) - half
    return Shape(d, (cx - r - half, cy - r - half, cx + r + half, cy + r + half))


class Polygons:
    """Exact distance to a set of closed polygons (non-zero winding inside). Distances beyond
    `reach` are reported as `reach`, which lets a grid of buckets answer each query from a
    handful of edges; keep reach above the widest outline or softness drawn from the shape."""

    def __init__(self, polygons, reach=24.0):
        self.reach = reach
        self.cell = max(4.0, reach * 0.5)
        self.edges = []
        for poly in polygons:
            n = len(poly)
            for i in range(n):
                ax, ay = poly[i]
                bx, by = poly[(i + 1) % n]
                if (ax, ay) != (bx, by):
                    self.edges.append((ax, ay, bx, by))
        self.grid = {}
        c = self.cell
        for index, (ax, ay, bx, by) in enumerate(self.edges):
            for gx in range(int(math.floor((min(ax, bx) - reach) / c)), int(math.floor((max(ax, bx) + reach) / c)) + 1):
                for gy in range(int(math.floor((min(ay, by) - reach) / c)), int(math.floor((max(ay, by) + reach) / c)) + 1):
                    self.grid.setdefault((gx, gy), []).append(index)
        self.rows = {}
        xs = [e[0] for e in self.edges]
        ys = [e[1] for e in self.edges]
        self.box = (min(xs), min(ys), max(xs), max(ys))

    def _crossings(self, y):
        row = self.rows.get(y)
        if row is None:
            found = []
            for ax, ay, bx, by in self.edges:
                if (ay <= y < by) or (by <= y < ay):
                    found.append((ax + (y - ay) * (bx - ax) / (by - ay), 1 if by > ay else -1))
            found.sort()
            xs, sums, total = [], [], 0
            for x, w in found:
                total += w
                xs.append(x)
                sums.append(total)
            row = (xs, sums)
            self.rows[y] = row
        return row

    def inside(self, x, y):
        xs, sums = self._crossings(y)
        i = bisect_right(xs, x)
        return i > 0 and sums[i - 1] != 0

    def distance(self, x, y):
        best = self.reach * self.reach
        edges = self.edges
        for index in self.grid.get((int(math.floor(x / self.cell)), int(math.floor(y / self.cell))), ()):
            ax, ay, bx, by = edges[index]
            dx, dy = bx - ax, by - ay
            t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)
            t = 0.0 if t < 0.0 else (1.0 if t > 1.0 else t)
            ex, ey = x - ax - t * dx, y - ay - t * dy
            e = ex * ex + ey * ey
            if e < best:
                best = e
        d = math.sqrt(best)
        return -d if self.inside(x, y) else d

    def shape(self):
        return Shape(self.distance, self.box)


def polygon(points, reach=24.0):
    return Polygons([points], reach).shape()


def regular_star(cx, cy, outer, inner, points=5, turn=0.0):
    """Vertices of a star, first tip straight up (turned by `turn` radians)."""
    out = []
    for i in range(2 * points):
        a = -math.pi / 2.0 + turn + i * math.pi / points
        r = outer if i % 2 == 0 else inner
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def inset_convex(points, k):
    """A convex polygon moved inwards by k on every side (grow the result back by k with
    `offset` for evenly rounded corners)."""
    n = len(points)
    area = sum(points[i][0] * points[(i + 1) % n][1] - points[(i + 1) % n][0] * points[i][1] for i in range(n))
    sign = 1.0 if area > 0 else -1.0
    lines = []
    for i in range(n):
        ax, ay = points[i]
        bx, by = points[(i + 1) % n]
        length = math.hypot(bx - ax, by - ay)
        nx, ny = -(by - ay) / length * sign, (bx - ax) / length * sign  # inward normal
        lines.append((ax + nx * k, ay + ny * k, bx - ax, by - ay))
    out = []
    for i in range(n):
        px, py, dx, dy = lines[i - 1]
        qx, qy, ex, ey = lines[i]
        den = dx * ey - dy * ex
        t = ((qx - px) * ey - (qy - py) * ex) / den
        out.append((px + t * dx, py + t * dy))
    return out


# ----------------------------------------------------------------------------- combinations

def union(*shapes):
    ds = [s.d for s in shapes]

    def d(x, y):
        return min(f(x, y) for f in ds)
    return Shape(d, (min(s.box[0] for s in shapes), min(s.box[1] for s in shapes),
                     max(s.box[2] for s in shapes), max(s.box[3] for s in shapes)))


def intersect(a, b):
    da, db = a.d, b.d

    def d(x, y):
        return max(da(x, y), db(x, y))
    return Shape(d, (max(a.box[0], b.box[0]), max(a.box[1], b.box[1]),
                     min(a.box[2], b.box[2]), min(a.box[3], b.box[3])))


def subtract(a, *cuts):
    da = a.d
    dc = [c.d for c in cuts]

    def d(x, y):
        v = da(x, y)
        for f in dc:
            w = -f(x, y)
            if w > v:
                v = w
        return v
    return Shape(d, a.box)


def offset(shape, k):
    """The shape grown by k pixels (shrunk when k is negative); rounds convex corners."""
    f = shape.d

    def d(x, y):
        return f(x, y) - k
    return Shape(d, _grow(shape.box, max(k, 0.0)))


def outline(shape, width):
    """A band `width` wide centred on the shape's edge."""
    f = shape.d
    half = width * 0.5

    def d(x, y):
        return abs(f(x, y)) - half
    return Shape(d, _grow(shape.box, half))


def translate(shape, dx, dy):
    f = shape.d

    def d(x, y):
        return f(x - dx, y - dy)
    b = shape.box
    return Shape(d, (b[0] + dx, b[1] + dy, b[2] + dx, b[3] + dy))


def rotate(shape, cx, cy, angle):
    """The shape turned about (cx, cy) by angle (radians, clockwise on screen)."""
    f = shape.d
    c, s = math.cos(angle), math.sin(angle)

    def d(x, y):
        px, py = x - cx, y - cy
        return f(cx + c * px + s * py, cy - s * px + c * py)
    b = shape.box
    r = max(math.hypot(px - cx, py - cy) for px in (b[0], b[2]) for py in (b[1], b[3]))
    return Shape(d, (cx - r, cy - r, cx + r, cy + r))


def mirror_x(shape, axis):
    f = shape.d

    def d(x, y):
        return f(2.0 * axis - x, y)
    b = shape.box
    return Shape(d, (2.0 * axis - b[2], b[1], 2.0 * axis - b[0], b[3]))


# ----------------------------------------------------------------------------- paints

def vertical(y0, c0, y1, c1):
    """A paint fading from c0 at row y0 to c1 at row y1."""
    def paint(x, y):
        return mix(c0, c1, clamp01((y - y0) / (y1 - y0)))
    return paint


# ----------------------------------------------------------------------------- canvas

_SUB = ((-0.25, -0.25), (0.25, -0.25), (-0.25, 0.25), (0.25, 0.25))


class Canvas:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.px = [0.0] * (width * height * 4)

    def fill(self, shape, paint, soft=0.0, opacity=1.0):
        """Covers the shape with paint (a colour or a function (x, y) -> colour). With soft > 0
        the edge fades over soft pixels to each side instead of one pixel (soft shadows)."""
        w, h = self.width, self.height
        box = _grow(shape.box, soft + 1.0)
        x0, y0 = max(0, int(math.floor(box[0]))), max(0, int(math.floor(box[1])))
        x1, y1 = min(w, int(math.ceil(box[2]))), min(h, int(math.ceil(box[3])))
        f = shape.d
        fixed = None if callable(paint) else paint
        px = self.px
        for j in range(y0, y1):
            cy = j + 0.5
            for i in range(x0, x1):
                cx = i + 0.5
                d = f(cx, cy)
                if soft > 0.0:
                    if d >= soft:
                        continue
                    cover = 1.0 - smoothstep(-soft, soft, d)
                elif d >= 0.75:
                    continue
                elif d <= -0.75:
                    cover = 1.0
                else:
                    cover = 0.0
                    for sx, sy in _SUB:
                        e = 0.5 - 2.0 * f(cx + sx, cy + sy)
                        cover += 0.0 if e < 0.0 else (1.0 if e > 1.0 else e)
                    cover *= 0.25
                    if cover <= 0.0:
                        continue
                r, g, b, a = fixed if fixed is not None else paint(cx, cy)
                a *= cover * opacity
                if a <= 0.0:
                    continue
                k = (j * w + i) * 4
                keep = 1.0 - a
                px[k] = r * a + px[k] * keep
                px[k + 1] = g * a + px[k + 1] * keep
                px[k + 2] = b * a + px[k + 2] * keep
                px[k + 3] = a + px[k + 3] * keep

    def to_rgba(self):
        """Straight-alpha RGBA bytes; fully transparent pixels carry the nearest painted colour."""
        w, h = self.width, self.height
        out = bytearray(w * h * 4)
        queue = deque()
        seen = bytearray(w * h)
        px = self.px
        for n in range(w * h):
            a = px[4 * n + 3]
            a8 = int(a * 255.0 + 0.5)
            if a8 <= 0:
                continue
            out[4 * n + 3] = min(255, a8)
            for c in range(3):
                out[4 * n + c] = min(255, max(0, int(px[4 * n + c] / a * 255.0 + 0.5)))
            seen[n] = 1
            queue.append(n)
        while queue:
            n = queue.popleft()
            y, x = divmod(n, w)
            for m in (n - w if y > 0 else -1, n + w if y < h - 1 else -1, n - 1 if x > 0 else -1,
                      n + 1 if x < w - 1 else -1):
                if m >= 0 and not seen[m]:
                    seen[m] = 1
                    out[4 * m:4 * m + 3] = out[4 * n:4 * n + 3]
                    queue.append(m)
        return out
