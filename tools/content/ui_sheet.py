"""Contact sheet of the UI atlas for checking by eye: every picture on a dark and a light ground,
tinted as the UI would, the nine-slices stretched to several sizes. Pictures are read from the
atlas the way a GPU reads a texture (bilinear, straight alpha), so a dark fringe or a neighbour
bleeding in would show here."""

import math

from png import write_png
from sdf import Canvas, Polygons, hex_colour
from ttf import Font, text_outline

GROUNDS = (hex_colour("#1f2444"), hex_colour("#eef3f8"))
ICON_TINTS = (hex_colour("#ffffff"), hex_colour("#3a4777"))
LABELS = (hex_colour("#9aa3c7"), hex_colour("#6b7394"))
OWN_COLOURS = ("icon/coin", "dot/notification", "badge/perfect/en", "badge/perfect/fr")
SWATCH = (hex_colour("#5ccf6a"), hex_colour("#ff9f1c"), hex_colour("#4aa8ff"), hex_colour("#ff5d8f"))
WIDTH = 1500
HALF = 1340


class Sheet:
    def __init__(self, atlas, atlas_w, atlas_h, entries, font):
        self.atlas, self.aw, self.ah = atlas, atlas_w, atlas_h
        self.entries = {e["id"]: e for e in entries}
        self.font = font
        self.height = 2 * HALF
        self.px = bytearray(WIDTH * self.height * 3)
        for half, ground in enumerate(GROUNDS):
            colour = bytes(int(c * 255 + 0.5) for c in ground[:3])
            self.px[half * HALF * WIDTH * 3:(half + 1) * HALF * WIDTH * 3] = colour * (WIDTH * HALF)

    def texel(self, x, y):
        x = min(max(x, 0), self.aw - 1)
        y = min(max(y, 0), self.ah - 1)
        k = (y * self.aw + x) * 4
        return self.atlas[k:k + 4]

    def sample(self, x, y):
        """Bilinear read at atlas coordinates (pixel centres at +0.5)."""
        fx, fy = x - 0.5, y - 0.5
        x0, y0 = int(math.floor(fx)), int(math.floor(fy))
        tx, ty = fx - x0, fy - y0
        out = [0.0] * 4
        for dx, dy, w in ((0, 0, (1 - tx) * (1 - ty)), (1, 0, tx * (1 - ty)), (0, 1, (1 - tx) * ty), (1, 1, tx * ty)):
            t = self.texel(x0 + dx, y0 + dy)
            for c in range(4):
                out[c] += t[c] * w
        return out

    def draw(self, name, x, y, width=None, height=None, tint=(1.0, 1.0, 1.0, 1.0)):
        e = self.entries[name]
        r, b = e["rect"], e["border"]
        width, height = width or r["width"], height or r["height"]

        def axis(t, size, n, a, c):
            if a + c == 0:
                return t * n / size
            scale = min(1.0, size / (a + c))
            a2, c2 = a * scale, c * scale
            if t < a2:
                return t / scale
            if t >= size - c2:
                return n - (size - t) / scale
            return a + (t - a2) * (n - a - c) / (size - a2 - c2)
        for j in range(height):
            sy = axis(j + 0.5, height, r["height"], b["top"], b["bottom"])
            for i in range(width):
                sx = axis(i + 0.5, width, r["width"], b["left"], b["right"])
                cr, cg, cb, ca = self.sample(r["x"] + sx, r["y"] + sy)
                a = ca / 255.0 * tint[3]
                if a <= 0.0:
                    continue
                k = ((y + j) * WIDTH + x + i) * 3
                for c, v in enumerate((cr, cg, cb)):
                    self.px[k + c] = int(self.px[k + c] * (1 - a) + v * tint[c] * a + 0.5)
        return width, height

    def label(self, text, x, y, colour):
        polys, _ = text_outline(self.font, text, 15.0)
        if not polys:
            return
        polys = [[(px, py + 12) for px, py in p] for p in polys]
        shape = Polygons(polys, 4.0).shape()
        w = int(shape.box[2]) + 2
        cv = Canvas(w, 18)
        cv.fill(shape, colour)
        for j in range(18):
            for i in range(w):
                if x + i >= WIDTH:
                    break
                a = cv.px[(j * w + i) * 4 + 3]
                if a > 0.0:
                    k = ((y + j) * WIDTH + x + i) * 3
                    for c in range(3):
                        self.px[k + c] = int(self.px[k + c] * (1 - a) + colour[c] * 255 * a + 0.5)


def contact_sheet(path, atlas, atlas_w, atlas_h, entries, font_file):
    sheet = Sheet(atlas, atlas_w, atlas_h, entries, Font(font_file))
    icons = [e["id"] for e in entries if e["id"].startswith("icon/")]
    for half in range(2):
        top = half * HALF + 20
        tint, label = ICON_TINTS[half], LABELS[half]
        for n, name in enumerate(icons):
            x, y = 20 + (n % 10) * 146, top + (n // 10) * 168
            own = name in OWN_COLOURS
            sheet.draw(name, x, y, tint=(1, 1, 1, 1) if own else tint)
            sheet.label(name, x, y + 134, label)
        y = top + 3 * 168
        x = 20
        for w, h in ((100, 100), (260, 150), (420, 200)):
            sheet.draw("panel/rounded", x, y, w, h, tint=(1, 1, 1, 1) if half else tint)
            x += w + 20
        sheet.label("panel/rounded", 20, y + 204, label)
        x += 20
        for w, h in ((140, 144), (300, 190)):
            sheet.draw("panel/rounded-shadow", x, y, w, h)
            x += w + 10
        sheet.label("panel/rounded-shadow", x - 450, y + 204, label)
        y += 230
        x = 20
        for n, (w, h) in enumerate(((80, 88), (220, 100), (360, 120))):
            sheet.draw("button/rounded", x, y, w, h, tint=SWATCH[n])
            sheet.draw("icon/play", x + (w - 64) // 2, y + (h - 10 - 64) // 2, 64, 64)
            x += w + 20
        sheet.label("button/rounded", 20, y + 124, label)
        x += 10
        for n, w in enumerate((180, 320)):
            sheet.draw("bar/back", x, y + 10 + n * 60, w, 52, tint=(0.55, 0.6, 0.8, 1) if half else (0.3, 0.34, 0.55, 1))
            sheet.draw("bar/fill", x, y + 10 + n * 60, int(w * 0.6), 52, tint=SWATCH[1 - n])
        sheet.draw("bar/back", x + 340, y + 10, 260, 32, tint=(0.55, 0.6, 0.8, 1) if half else (0.3, 0.34, 0.55, 1))
        sheet.draw("bar/fill", x + 340, y + 10, 150, 32, tint=SWATCH[3])
        sheet.label("bar/back + bar/fill", x, y + 124, label)
        y += 150
        x = 20
        for n, name in enumerate(("badge/level", "badge/level-outline")):
            sheet.draw(name, x, y, tint=SWATCH[2] if n == 0 else tint)
            sheet.draw(name, x + 140, y + 20, 88, 88 * sheet.entries[name]["rect"]["height"] // 128,
                       tint=SWATCH[0] if n == 0 else tint)
            sheet.label(name, x, y + 142, label)
            x += 250
        sheet.draw("dot/notification", x, y)
        sheet.draw("icon/characters", x + 60, y + 20, 96, 96, tint=tint)
        sheet.draw("dot/notification", x + 130, y + 14, 32, 32)
        sheet.label("dot/notification", x, y + 142, label)
        x = 20
        y += 170
        for name in ("badge/perfect/en", "badge/perfect/fr"):
            w, _ = sheet.draw(name, x, y)
            sheet.label(name, x, y + 236, label)
            x += w + 20
        if half == 0:
            sheet.draw("badge/perfect/en", x, y + 40, 280, 116)
    raw = bytearray()
    for i in range(WIDTH * sheet.height):
        raw += sheet.px[i * 3:i * 3 + 3] + b"\xff"
    write_png(path, WIDTH, sheet.height, raw)
