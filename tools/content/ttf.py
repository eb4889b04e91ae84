"""Reads glyph outlines from a TrueType font (the 'glyf' flavour) so the content tools can draw text
without any library: character map, advance widths and quadratic outlines, simple and composite."""

import struct


class Font:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        count = struct.unpack(">H", self.data[4:6])[0]
        self.tables = {}
        for i in range(count):
            tag, _, offset, length = struct.unpack(">4sIII", self.data[12 + 16 * i:28 + 16 * i])
            self.tables[tag.decode("latin-1")] = (offset, length)
        if "glyf" not in self.tables:
            raise ValueError("%s has no TrueType outlines" % path)
        head = self.tables["head"][0]
        self.units_per_em = self._u16(head + 18)
        long_loca = self._i16(head + 50) == 1
        glyph_count = self._u16(self.tables["maxp"][0] + 4)
        self.ascent = self._i16(self.tables["hhea"][0] + 4)
        self.descent = self._i16(self.tables["hhea"][0] + 6)
        metrics = self._u16(self.tables["hhea"][0] + 34)
        hmtx = self.tables["hmtx"][0]
        self.advances = [self._u16(hmtx + 4 * min(g, metrics - 1)) for g in range(glyph_count)]
        loca = self.tables["loca"][0]
        if long_loca:
            self.loca = [struct.unpack(">I", self.data[loca + 4 * i:loca + 4 * i + 4])[0]
                         for i in range(glyph_count + 1)]
        else:
            self.loca = [2 * self._u16(loca + 2 * i) for i in range(glyph_count + 1)]
        self.cmap = self._read_cmap()

    def _u16(self, at):
        return struct.unpack(">H", self.data[at:at + 2])[0]

    def _i16(self, at):
        return struct.unpack(">h", self.data[at:at + 2])[0]

    def _read_cmap(self):
        base = self.tables["cmap"][0]
        mapping = {}
        for i in range(self._u16(base + 2)):
            platform, encoding, offset = struct.unpack(">HHI", self.data[base + 4 + 8 * i:base + 12 + 8 * i])
            if (platform, encoding) not in ((3, 1), (0, 3)):
                continue
            sub = base + offset
            if self._u16(sub) != 4:
                continue
            segments = self._u16(sub + 6) // 2
            ends = sub + 14
            starts = ends + 2 * segments + 2
            deltas = starts + 2 * segments
            ranges = deltas + 2 * segments
            for s in range(segments):
                end, start = self._u16(ends + 2 * s), self._u16(starts + 2 * s)
                delta, range_offset = self._u16(deltas + 2 * s), self._u16(ranges + 2 * s)
                for code in range(start, end + 1):
                    if code == 0xFFFF:
                        continue
                    if range_offset == 0:
                        glyph = (code + delta) & 0xFFFF
                    else:
                        at = ranges + 2 * s + range_offset + 2 * (code - start)
                        glyph = self._u16(at)
                        glyph = (glyph + delta) & 0xFFFF if glyph else 0
                    mapping[code] = glyph
            return mapping
        raise ValueError("no Unicode character map")

    def glyph(self, char):
        return self.cmap.get(ord(char), 0)

    def contours(self, glyph):
        """Closed contours of (x, y, on_curve) points in font units, y up."""
        start, end = self.loca[glyph], self.loca[glyph + 1]
        if start == end:
            return []
        at = self.tables["glyf"][0] + start
        count = self._i16(at)
        if count >= 0:
            return self._simple(at, count)
        return self._composite(at)

    def _simple(self, at, count):
        ends = [self._u16(at + 10 + 2 * i) for i in range(count)]
        points = ends[-1] + 1
        p = at + 10 + 2 * count
        p += 2 + self._u16(p)  # skip the hinting instructions
        flags = []
        while len(flags) < points:
            flag = self.data[p]
            p += 1
            flags.append(flag)
            if flag & 8:
                flags.extend([flag] * self.data[p])
                p += 1

        def coordinates(short_bit, same_bit):
            nonlocal p
            values, value = [], 0
            for flag in flags:
                if flag & short_bit:
                    step = self.data[p]
                    p += 1
                    value += step if flag & same_bit else -step
                elif not flag & same_bit:
                    value += self._i16(p)
                    p += 2
                values.append(value)
            return values

        xs = coordinates(2, 16)
        ys = coordinates(4, 32)
        result, first = [], 0
        for last in ends:
            result.append([(xs[i], ys[i], bool(flags[i] & 1)) for i in range(first, last + 1)])
            first = last + 1
        return result

    def _composite(self, at):
        result = []
        p = at + 10
        while True:
            flags, component = self._u16(p), self._u16(p + 2)
            p += 4
            if flags & 1:
                dx, dy = self._i16(p), self._i16(p + 2)
                p += 4
            else:
                dx, dy = struct.unpack(">bb", self.data[p:p + 2])
                p += 2
            a, b, c, d = 1.0, 0.0, 0.0, 1.0
            if flags & 8:
                a = d = self._i16(p) / 16384.0
                p += 2
            elif flags & 0x40:
                a, d = self._i16(p) / 16384.0, self._i16(p + 2) / 16384.0
                p += 4
            elif flags & 0x80:
                a, b, c, d = (self._i16(p + 2 * i) / 16384.0 for i in range(4))
                p += 8
            for contour in self.contours(component):
                result.append([(a * x + c * y + dx, b * x + d * y + dy, on) for x, y, on in contour])
            if not flags & 0x20:
                return result


def flatten(contour, steps=8):
    """A closed contour of (x, y, on_curve) points as a polygon: each quadratic arc cut into
    `steps` straight pieces (fixed, so the output never depends on floating-point tolerances)."""
    n = len(contour)
    if n == 0:
        return []
    # Start on an on-curve point; between two off-curve points lies an implied on-curve one.
    pts = []
    for i in range(n):
        x, y, on = contour[i]
        nx, ny, non = contour[(i + 1) % n]
        pts.append((x, y, on))
        if not on and not non:
            pts.append(((x + nx) * 0.5, (y + ny) * 0.5, True))
    first = next(i for i, p in enumerate(pts) if p[2])
    pts = pts[first:] + pts[:first]
    out = []
    i, m = 0, len(pts)
    while i < m:
        x0, y0, _ = pts[i]
        out.append((x0, y0))
        cx, cy, con = pts[(i + 1) % m]
        if con:
            i += 1
            continue
        x1, y1, _ = pts[(i + 2) % m]
        for s in range(1, steps):
            t = s / steps
            u = 1.0 - t
            out.append((u * u * x0 + 2 * u * t * cx + t * t * x1, u * u * y0 + 2 * u * t * cy + t * t * y1))
        i += 2
    return out


def text_outline(font, text, size):
    """Polygons of a line of text at `size` pixels per em: x from the pen start, y down from the
    baseline (image convention). Returns (polygons, advance width)."""
    scale = size / font.units_per_em
    pen = 0.0
    polygons = []
    for char in text:
        glyph = font.glyph(char)
        for contour in font.contours(glyph):
            polygons.append([(pen + x * scale, -y * scale) for x, y in flatten(contour)])
        pen += font.advances[glyph] * scale
    return polygons, pen
