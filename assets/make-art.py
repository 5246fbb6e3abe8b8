#!/usr/bin/env python3
"""Draws Gryvel Idle's pictures and icon and writes them as BMP and ICO files.

Standard library only, and deterministic: the same script gives the same bytes, so the
generated files are committed and the build never needs Python.

    python3 assets/make-art.py            # rewrite the pictures beside this script
    python3 assets/make-art.py --check    # exit 1 if a committed picture differs
    python3 assets/make-art.py --out DIR  # write them somewhere else

Everything is drawn with anti-aliased signed-distance shapes and a small stroke font
defined below, so no system font or image library is involved.
"""

import argparse
import math
import os
import struct
import sys

# --------------------------------------------------------------------------------------
# Canvas
# --------------------------------------------------------------------------------------


def clamp01(v):
    return 0.0 if v < 0.0 else 1.0 if v > 1.0 else v


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c0, c1, t):
    return (lerp(c0[0], c1[0], t), lerp(c0[1], c1[1], t), lerp(c0[2], c1[2], t))


def hexrgb(s):
    s = s.lstrip("#")
    return (int(s[0:2], 16), int(s[2:4], 16), int(s[4:6], 16))


class Canvas:
    """An RGBA picture with float channels (0..255 colour, 0..1 alpha), top row first."""

    def __init__(self, w, h, colour=None):
        self.w, self.h = w, h
        n = w * h
        if colour is None:
            self.r, self.g, self.b, self.a = [0.0] * n, [0.0] * n, [0.0] * n, [0.0] * n
        else:
            self.r = [float(colour[0])] * n
            self.g = [float(colour[1])] * n
            self.b = [float(colour[2])] * n
            self.a = [1.0] * n

    def blend(self, x, y, c, a):
        """Paints colour c with coverage a over pixel (x, y)."""
        if a <= 0.0 or x < 0 or y < 0 or x >= self.w or y >= self.h:
            return
        i = y * self.w + x
        da = self.a[i]
        if da >= 1.0:
            self.r[i] += (c[0] - self.r[i]) * a
            self.g[i] += (c[1] - self.g[i]) * a
            self.b[i] += (c[2] - self.b[i]) * a
            return
        oa = a + da * (1.0 - a)
        if oa <= 0.0:
            return
        k = da * (1.0 - a)
        self.r[i] = (c[0] * a + self.r[i] * k) / oa
        self.g[i] = (c[1] * a + self.g[i] * k) / oa
        self.b[i] = (c[2] * a + self.b[i] * k) / oa
        self.a[i] = oa

    def paint(self, sdf, box, colour, opacity=1.0, steps=0):
        """Fills the shape sdf(x, y) < 0 inside box (x0, y0, x1, y1), one pixel of
        anti-aliasing. colour is an RGB tuple or a function (x, y) -> RGB. steps > 0
        rounds the coverage to that many levels (fewer colours for palette pictures)."""
        x0, y0, x1, y1 = box
        x0, y0 = max(0, int(math.floor(x0)) - 1), max(0, int(math.floor(y0)) - 1)
        x1, y1 = min(self.w, int(math.ceil(x1)) + 1), min(self.h, int(math.ceil(y1)) + 1)
        fn = colour if callable(colour) else None
        for y in range(y0, y1):
            py = y + 0.5
            for x in range(x0, x1):
                a = clamp01(0.5 - sdf(x + 0.5, py)) * opacity
                if a <= 0.0:
                    continue
                if steps:
                    a = round(a * steps) / steps
                self.blend(x, y, fn(x + 0.5, py) if fn else colour, a)

    def vgradient(self, y0, y1, c0, c1, x0=0, x1=None):
        x1 = self.w if x1 is None else x1
        for y in range(max(0, y0), min(self.h, y1)):
            t = (y - y0) / max(1, (y1 - y0 - 1))
            c = mix(c0, c1, t)
            for x in range(x0, x1):
                i = y * self.w + x
                self.r[i], self.g[i], self.b[i], self.a[i] = c[0], c[1], c[2], 1.0

    def frame(self, colour, inset=0, height=None):
        """A one-pixel rectangle just inside the edges (of the top `height` rows)."""
        w, h = self.w - 1 - inset, (self.h if height is None else height) - 1 - inset
        for x in range(inset, w + 1):
            self.blend(x, inset, colour, 1.0)
            self.blend(x, h, colour, 1.0)
        for y in range(inset, h + 1):
            self.blend(inset, y, colour, 1.0)
            self.blend(w, y, colour, 1.0)

    def rgb_rows(self):
        """Rows of 8-bit RGB tuples, top first (opaque pictures only)."""
        rows = []
        for y in range(self.h):
            i = y * self.w
            rows.append([(int(round(self.r[j])), int(round(self.g[j])), int(round(self.b[j])))
                         for j in range(i, i + self.w)])
        return rows


# --------------------------------------------------------------------------------------
# Signed-distance shapes (negative inside)
# --------------------------------------------------------------------------------------


def sd_round_rect(x0, y0, x1, y1, tl, tr=None, br=None, bl=None):
    """Rectangle from (x0, y0) to (x1, y1) with corner radii (top-left, clockwise)."""
    tr = tl if tr is None else tr
    br = tl if br is None else br
    bl = tl if bl is None else bl
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    hx, hy = (x1 - x0) / 2.0, (y1 - y0) / 2.0

    def f(x, y):
        px, py = x - cx, y - cy
        if px < 0:
            r = tl if py < 0 else bl
        else:
            r = tr if py < 0 else br
        qx, qy = abs(px) - hx + r, abs(py) - hy + r
        out = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return out + min(max(qx, qy), 0.0) - r
    return f


def sd_circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def sd_ring(sdf, half_width):
    """The outline of a shape, centred on its edge."""
    return lambda x, y: abs(sdf(x, y)) - half_width


def sd_subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def sd_crescent(cx, cy, r, dx, dy, r2):
    return sd_subtract(sd_circle(cx, cy, r), sd_circle(cx + dx, cy + dy, r2))


def sd_triangle_down(cx, cy, half_w, h):
    """A small downward caret: apex at (cx, cy + h/2)."""
    top = cy - h / 2.0
    slope = half_w / h

    def f(x, y):
        inside_y = max(top - y, y - (top + h))
        edge = (abs(x - cx) - half_w + (y - top) * slope) / math.hypot(1.0, slope)
        return max(inside_y, edge)
    return f


# --------------------------------------------------------------------------------------
# A small stroke font. Units: cap height 10, x-height 7, descender -3, y upwards.
# Each glyph is (ink width, polylines); a polyline of one point is a dot.
# --------------------------------------------------------------------------------------


def arc(cx, cy, rx, ry, a0, a1):
    n = max(2, int(math.ceil(abs(a1 - a0) / 8.0)))
    pts = []
    for k in range(n + 1):
        t = math.radians(a0 + (a1 - a0) * k / n)
        pts.append((cx + rx * math.cos(t), cy + ry * math.sin(t)))
    return pts


def _bowl(cx):
    return arc(cx, 3.5, 2.7, 3.5, 0, 360)


def _s(cx, top, bottom, rx):
    """An S between top and bottom (y), centred on cx."""
    mid = (top + bottom) / 2.0
    ry_u, ry_l = (top - mid) / 2.0, (mid - bottom) / 2.0
    upper = arc(cx, mid + ry_u, rx, ry_u, 25, 270)
    lower = arc(cx, bottom + ry_l, rx, ry_l, 90, -155)
    return [upper + lower[1:]]


GLYPHS = {
    " ": (3.0, []),
    "a": (5.4, [_bowl(2.7), [(5.4, 7), (5.4, 0)]]),
    "b": (5.4, [_bowl(2.7), [(0, 10), (0, 0)]]),
    "c": (5.3, [arc(2.8, 3.5, 2.8, 3.5, 42, 318)]),
    "d": (5.4, [_bowl(2.7), [(5.4, 10), (5.4, 0)]]),
    "e": (5.6, [[(0.05, 3.5), (5.6, 3.5)] + arc(2.8, 3.5, 2.8, 3.5, 0, 318)]),
    "f": (3.8, [[(1.2, 0)] + arc(3.0, 8.2, 1.8, 1.8, 180, 50), [(0, 7), (3.4, 7)]]),
    "g": (5.4, [_bowl(2.7), [(5.4, 7)] + arc(2.7, -0.4, 2.7, 2.6, 0, -150)]),
    "h": (5.0, [[(0, 10), (0, 0)], [(0, 4.4)] + arc(2.5, 4.5, 2.5, 2.5, 180, 0) + [(5.0, 0)]]),
    "i": (0.0, [[(0, 7), (0, 0)], [(0, 9.4)]]),
    "j": (2.2, [[(1.6, 7)] + arc(0.2, -1.4, 1.4, 1.6, 0, -110), [(1.6, 9.4)]]),
    "k": (4.8, [[(0, 10), (0, 0)], [(4.6, 7), (0, 2.6)], [(1.7, 4.0), (4.8, 0)]]),
    "l": (0.0, [[(0, 10), (0, 0)]]),
    "m": (8.8, [[(0, 7), (0, 0)], [(0, 4.7)] + arc(2.2, 4.8, 2.2, 2.2, 180, 0) + [(4.4, 0)],
                [(4.4, 4.7)] + arc(6.6, 4.8, 2.2, 2.2, 180, 0) + [(8.8, 0)]]),
    "n": (5.0, [[(0, 7), (0, 0)], [(0, 4.4)] + arc(2.5, 4.5, 2.5, 2.5, 180, 0) + [(5.0, 0)]]),
    "o": (5.6, [arc(2.8, 3.5, 2.8, 3.5, 0, 360)]),
    "p": (5.4, [_bowl(2.7), [(0, 7), (0, -3)]]),
    "q": (5.4, [_bowl(2.7), [(5.4, 7), (5.4, -3)]]),
    "r": (3.7, [[(0, 7), (0, 0)], [(0, 4.0)] + arc(2.6, 4.2, 2.6, 2.8, 180, 62)]),
    "s": (4.8, _s(2.4, 7.0, 0.0, 2.4)),
    "t": (3.5, [[(1.2, 9.2)] + arc(3.0, 1.6, 1.8, 1.6, 180, 270) + [(3.5, 0)], [(0, 7), (3.4, 7)]]),
    "u": (5.0, [[(0, 7)] + arc(2.5, 2.5, 2.5, 2.5, 180, 360) + [(5.0, 7)], [(5.0, 7), (5.0, 0)]]),
    "v": (5.4, [[(0, 7), (2.7, 0), (5.4, 7)]]),
    "w": (7.6, [[(0, 7), (1.9, 0), (3.8, 6.4), (5.7, 0), (7.6, 7)]]),
    "x": (5.0, [[(0, 7), (5.0, 0)], [(5.0, 7), (0, 0)]]),
    "y": (5.4, [[(0, 7), (2.64, 0.15)], [(5.4, 7), (1.5, -3)]]),
    "z": (4.8, [[(0, 7), (4.8, 7), (0, 0), (4.8, 0)]]),
    "A": (7.0, [[(0, 0), (3.5, 10), (7.0, 0)], [(1.3, 3.6), (5.7, 3.6)]]),
    "B": (5.8, [[(0, 5.3), (3.0, 5.3)] + arc(3.0, 7.65, 2.4, 2.35, -90, 90) + [(0, 10), (0, 0), (3.2, 0)]
                + arc(3.2, 2.65, 2.6, 2.65, -90, 90)]),
    "C": (8.2, [arc(5.0, 5.0, 5.0, 5.0, 44, 316)]),
    "D": (7.2, [[(0, 0), (0, 10), (2.4, 10)] + arc(2.4, 5.0, 4.8, 5.0, 90, -90) + [(0, 0)]]),
    "E": (5.4, [[(5.4, 10), (0, 10), (0, 0), (5.4, 0)], [(0, 5.2), (4.6, 5.2)]]),
    "F": (5.2, [[(5.2, 10), (0, 10), (0, 0)], [(0, 5.2), (4.4, 5.2)]]),
    "G": (9.6, [arc(5.0, 5.0, 5.0, 5.0, 44, 360), [(5.4, 5.0), (10.0, 5.0)]]),
    "H": (6.6, [[(0, 0), (0, 10)], [(6.6, 0), (6.6, 10)], [(0, 5.2), (6.6, 5.2)]]),
    "I": (0.0, [[(0, 0), (0, 10)]]),
    "K": (6.0, [[(0, 0), (0, 10)], [(5.8, 10), (0, 3.6)], [(2.1, 5.9), (6.0, 0)]]),
    "L": (5.0, [[(0, 10), (0, 0), (5.0, 0)]]),
    "M": (8.4, [[(0, 0), (0, 10), (4.2, 1.8), (8.4, 10), (8.4, 0)]]),
    "N": (6.8, [[(0, 0), (0, 10), (6.8, 0), (6.8, 10)]]),
    "O": (10.0, [arc(5.0, 5.0, 5.0, 5.0, 0, 360)]),
    "P": (6.0, [[(0, 0), (0, 10), (3.3, 10)] + arc(3.3, 7.3, 2.7, 2.7, 90, -90) + [(0, 4.6)]]),
    "R": (6.2, [[(0, 0), (0, 10), (3.3, 10)] + arc(3.3, 7.3, 2.7, 2.7, 90, -90) + [(0, 4.6)],
                [(3.1, 4.6), (6.2, 0)]]),
    "S": (6.2, _s(3.1, 10.0, 0.0, 3.1)),
    "T": (6.6, [[(0, 10), (6.6, 10)], [(3.3, 10), (3.3, 0)]]),
    "V": (7.0, [[(0, 10), (3.5, 0), (7.0, 10)]]),
    "Z": (6.2, [[(0, 10), (6.2, 10), (0, 0), (6.2, 0)]]),
    "0": (5.8, [arc(2.9, 5.0, 2.9, 5.0, 0, 360)]),
    "1": (2.4, [[(0.0, 7.6), (2.4, 10), (2.4, 0)]]),
    "/": (4.0, [[(0, -1.0), (4.0, 10.6)]]),
    ".": (0.0, [[(0, 0)]]),
    "?": (4.8, [arc(2.4, 7.6, 2.4, 2.4, 160, -40)[:-1] + [(2.4, 3.8), (2.4, 2.6)], [(2.4, 0)]]),
}


class Text:
    """A line of text in the stroke font: cap is the cap height in pixels, weight the
    stroke width in pixels, tracking the visible gap between letters in pixels."""

    def __init__(self, s, cap, weight, tracking=None):
        self.s, self.cap, self.radius = s, cap, weight / 2.0
        self.scale = cap / 10.0
        self.tracking = cap * 0.16 if tracking is None else tracking

    def width(self):
        ink = sum(GLYPHS[ch][0] for ch in self.s) * self.scale
        gaps = (len(self.s) - 1) * (self.tracking + 2 * self.radius)
        return ink + gaps + 2 * self.radius

    def segments(self, x, baseline):
        """Line segments in pixel coordinates, the ink's left edge at x."""
        segs = []
        cx = x + self.radius
        for ch in self.s:
            ink, lines = GLYPHS[ch]
            for line in lines:
                pts = [(cx + ux * self.scale, baseline - uy * self.scale) for ux, uy in line]
                if len(pts) == 1:
                    segs.append((pts[0], pts[0]))
                segs.extend(zip(pts, pts[1:]))
            cx += ink * self.scale + self.tracking + 2 * self.radius
        return segs

    def draw(self, cv, x, baseline, colour, align="left", opacity=1.0, steps=0):
        if align == "center":
            x -= self.width() / 2.0
        elif align == "right":
            x -= self.width()
        segs = self.segments(x, baseline)
        r = self.radius
        pad = r + 1.5
        bx0 = int(math.floor(min(min(a[0], b[0]) for a, b in segs) - pad))
        by0 = int(math.floor(min(min(a[1], b[1]) for a, b in segs) - pad))
        bx1 = int(math.ceil(max(max(a[0], b[0]) for a, b in segs) + pad))
        by1 = int(math.ceil(max(max(a[1], b[1]) for a, b in segs) + pad))
        bw, bh = bx1 - bx0, by1 - by0
        dist = [1e9] * (bw * bh)
        for (ax, ay), (qx, qy) in segs:
            dx, dy = qx - ax, qy - ay
            ll = dx * dx + dy * dy
            sx0 = max(bx0, int(math.floor(min(ax, qx) - pad)))
            sx1 = min(bx1, int(math.ceil(max(ax, qx) + pad)))
            sy0 = max(by0, int(math.floor(min(ay, qy) - pad)))
            sy1 = min(by1, int(math.ceil(max(ay, qy) + pad)))
            for py in range(sy0, sy1):
                fy = py + 0.5
                row = (py - by0) * bw - bx0
                for px in range(sx0, sx1):
                    fx = px + 0.5
                    if ll > 0.0:
                        t = ((fx - ax) * dx + (fy - ay) * dy) / ll
                        t = 0.0 if t < 0.0 else 1.0 if t > 1.0 else t
                        d = math.hypot(fx - ax - t * dx, fy - ay - t * dy)
                    else:
                        d = math.hypot(fx - ax, fy - ay)
                    if d < dist[row + px]:
                        dist[row + px] = d
        fn = colour if callable(colour) else None
        for py in range(by0, by1):
            for px in range(bx0, bx1):
                a = clamp01(r + 0.5 - dist[(py - by0) * bw + px - bx0]) * opacity
                if a <= 0.0:
                    continue
                if steps:
                    a = round(a * steps) / steps
                cv.blend(px, py, fn(px + 0.5, py + 0.5) if fn else colour, a)


# --------------------------------------------------------------------------------------
# Files: BMP (4-bit and 8-bit palette) and ICO (32-bit with alpha)
# --------------------------------------------------------------------------------------

PELS_PER_METRE = 3780  # 96 dots per inch


def quantize(rows, limit=256, exact=96):
    """A palette of at most `limit` colours: the `exact` most frequent colours kept as
    they are, the rest found by median cut. Returns (palette, index rows)."""
    counts = {}
    for row in rows:
        for c in row:
            counts[c] = counts.get(c, 0) + 1
    ranked = sorted(counts.items(), key=lambda kv: (-kv[1], kv[0]))
    if len(ranked) <= limit:
        palette = [c for c, _ in ranked]
    else:
        palette = [c for c, _ in ranked[:exact]]
        boxes = [ranked[exact:]]
        while len(boxes) < limit - exact:
            boxes.sort(key=lambda b: -_box_spread(b)[0])
            spread, ch = _box_spread(boxes[0])
            if spread == 0:
                break
            box = sorted(boxes.pop(0), key=lambda kv: (kv[0][ch], kv[0]))
            total = sum(n for _, n in box)
            acc, cut = 0, 1
            for k, (_, n) in enumerate(box):
                acc += n
                if acc * 2 >= total:
                    cut = min(max(k + 1, 1), len(box) - 1)
                    break
            boxes += [box[:cut], box[cut:]]
        for box in boxes:
            total = sum(n for _, n in box)
            palette.append(tuple(int(round(sum(c[i] * n for c, n in box) / total)) for i in range(3)))
    lookup = {}
    for c in counts:
        best, bi = None, 0
        for i, p in enumerate(palette):
            d = (c[0] - p[0]) ** 2 * 3 + (c[1] - p[1]) ** 2 * 4 + (c[2] - p[2]) ** 2 * 2
            if best is None or d < best:
                best, bi = d, i
                if d == 0:
                    break
        lookup[c] = bi
    return palette, [[lookup[c] for c in row] for row in rows]


def _box_spread(box):
    best, ch = -1, 0
    for i in range(3):
        vals = [c[i] for c, _ in box]
        s = max(vals) - min(vals)
        if s > best:
            best, ch = s, i
    return best, ch


def bmp_palette(rows):
    """A palette BMP: 4 bits a pixel when the picture has at most 16 colours, else 8."""
    palette, idx = quantize(rows)
    h, w = len(idx), len(idx[0])
    bits = 4 if len(palette) <= 16 else 8
    stride = ((w * bits + 31) // 32) * 4
    data = bytearray()
    for row in reversed(idx):
        if bits == 4:
            line = bytes((row[k] << 4) | (row[k + 1] if k + 1 < w else 0) for k in range(0, w, 2))
        else:
            line = bytes(row)
        data += line + b"\0" * (stride - len(line))
    pal = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, bits, 0, len(data),
                       PELS_PER_METRE, PELS_PER_METRE, len(palette), len(palette))
    off = 14 + len(info) + len(pal)
    head = struct.pack("<2sIHHI", b"BM", off + len(data), 0, 0, off)
    return head + info + pal + bytes(data), bits, len(palette)


def ico(canvases):
    """An icon file with one 32-bit image (alpha plus AND mask) per canvas."""
    images = []
    for cv in canvases:
        w, h = cv.w, cv.h
        xor = bytearray()
        mask = bytearray()
        mstride = ((w + 31) // 32) * 4
        for y in reversed(range(h)):
            mrow = bytearray(mstride)
            for x in range(w):
                i = y * w + x
                a = int(round(cv.a[i] * 255))
                xor += bytes((int(round(cv.b[i])) if a else 0, int(round(cv.g[i])) if a else 0,
                              int(round(cv.r[i])) if a else 0, a))
                if a == 0:
                    mrow[x // 8] |= 0x80 >> (x % 8)
            mask += mrow
        info = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
        images.append((w, h, info + bytes(xor) + bytes(mask)))
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for w, h, blob in images:
        out += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    for _, _, blob in images:
        out += blob
    return bytes(out)


# --------------------------------------------------------------------------------------
# The house style
# --------------------------------------------------------------------------------------

INK = hexrgb("22294d")          # window frame
BAND_TOP = hexrgb("4a5bbd")     # title strips and buttons
BAND_BOT = hexrgb("2c3784")
BUTTON_TOP = hexrgb("5d6fd0")
BUTTON_BOT = hexrgb("3a4699")
PAGE_TOP = hexrgb("f3f5fc")     # the plain middle
PAGE_BOT = hexrgb("e2e7f5")
PAGE = hexrgb("eef1fa")
BAND = hexrgb("3a4799")
PANEL = hexrgb("fffef9")
PANEL_EDGE = hexrgb("b9c2e0")
MUTED = hexrgb("6b74a3")
MOON = hexrgb("ffd45e")
MOON_DEEP = hexrgb("f2b534")
CLOSE = hexrgb("e5534b")
MINIMISE = hexrgb("f4b740")
WHITE = (255, 255, 255)
STEPS = 12  # coverage levels in palette pictures


def vertical(c0, c1, y0, y1):
    return lambda x, y: mix(c0, c1, clamp01((y - y0) / max(1.0, y1 - y0)))


def moon_mark(cv, cx, cy, r, steps=STEPS, colour=MOON):
    """The program's mark: a crescent opening to the upper right."""
    cv.paint(sd_crescent(cx, cy, r, r * 0.42, -r * 0.32, r * 0.82),
             (cx - r, cy - r, cx + r, cy + r), colour, steps=steps)


def page(w, h):
    cv = Canvas(w, h, PAGE_TOP)
    cv.vgradient(0, h, PAGE_TOP, PAGE_BOT)
    return cv


def shadow(cv, sdf, box, opacity=0.18, dy=1.0):
    cv.paint(lambda x, y: sdf(x, y - dy), (box[0], box[1], box[2], box[3] + dy + 1), INK,
             opacity=opacity, steps=4)


# --------------------------------------------------------------------------------------
# The pictures
# --------------------------------------------------------------------------------------


def draw_splash():
    w, h = 300, 272
    sky_top, sky_bot = hexrgb("141a44"), hexrgb("3b2c70")
    cv = Canvas(w, h, sky_top)
    cv.vgradient(0, h, sky_top, sky_bot)

    mx, my, mr = 150.0, 76.0, 33.0
    # A soft glow behind the moon.
    glow = hexrgb("8f86e0")
    for y in range(0, 170):
        for x in range(40, 260):
            d = math.hypot(x + 0.5 - mx, y + 0.5 - my)
            if d < 95:
                cv.blend(x, y, glow, 0.30 * (1 - d / 95.0) ** 2)

    # Stars from a fixed sequence, kept away from the moon and the words.
    seed = 20240611

    def rnd():
        nonlocal seed
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        return seed / 0x7FFFFFFF

    for _ in range(90):
        sx, sy = rnd() * w, rnd() * 215
        size, bright = 0.35 + rnd() * 0.75, 0.35 + rnd() * 0.65
        if math.hypot(sx - mx, sy - my) < mr + 14 or (108 < sy < 190 and 18 < sx < 282):
            continue
        cv.paint(sd_circle(sx, sy, size), (sx - 2, sy - 2, sx + 2, sy + 2),
                 hexrgb("fff6dc"), opacity=bright)
    for sx, sy, s in ((52, 38, 5.0), (246, 104, 4.0), (34, 204, 3.5), (270, 28, 3.0)):
        for ax, ay in ((1, 0), (0, 1)):
            cv.paint(lambda x, y, ax=ax, ay=ay, sx=sx, sy=sy, s=s:
                     max(abs((x - sx) * ax + (y - sy) * ay) - s,
                         abs((x - sx) * ay - (y - sy) * ax) - 0.45),
                     (sx - s, sy - s, sx + s, sy + s), hexrgb("fff6dc"), opacity=0.9)
        cv.paint(sd_circle(sx, sy, 1.1), (sx - 2, sy - 2, sx + 2, sy + 2), WHITE)

    # The moon, lit from the lower left.
    cv.paint(sd_crescent(mx, my, mr, mr * 0.42, -mr * 0.32, mr * 0.82),
             (mx - mr, my - mr, mx + mr, my + mr),
             lambda x, y: mix(hexrgb("fff1b8"), MOON_DEEP, clamp01((x - mx + y - my + 40) / 90)))
    # Sleepy letters rising beside it.
    for (zx, zy, cap, op) in ((186, 70, 8, 0.65), (200, 54, 11, 0.8), (218, 34, 15, 0.95)):
        Text("z", cap, max(1.3, cap * 0.16)).draw(cv, zx, zy, hexrgb("e9e6ff"), opacity=op)

    # Hills along the bottom.
    back, front = hexrgb("2d2463"), hexrgb("1d1946")
    cv.paint(lambda x, y: (222 - 9 * math.sin(x / 37.0 + 0.8) - 6 * math.sin(x / 13.0)) - y,
             (0, 200, w, h), back)
    cv.paint(lambda x, y: (238 - 10 * math.sin(x / 51.0 + 2.4) - 3 * math.sin(x / 17.0 + 1)) - y,
             (0, 220, w, h), front)

    # The name, with a soft shadow, and a line under it.
    title = Text("Gryvel Idle", 31, 4.6, tracking=4.4)
    title.draw(cv, w / 2 + 1.5, 154 + 2.5, hexrgb("0c0f2c"), align="center", opacity=0.45)
    title.draw(cv, w / 2, 154, lambda x, y: mix(WHITE, hexrgb("d9d6ff"), clamp01((y - 120) / 36)),
               align="center")
    tag = Text("stays in the room while you are away", 7.2, 1.25, tracking=1.35)
    tag.draw(cv, w / 2, 181, hexrgb("c9c4f4"), align="center")

    # The prompt, in a pill on the near hill.
    prompt = Text("click or press a key", 8.4, 1.45, tracking=1.6)
    pw = prompt.width() + 30
    pill = sd_round_rect(w / 2 - pw / 2, 236, w / 2 + pw / 2, 260, 12)
    cv.paint(pill, (w / 2 - pw / 2, 236, w / 2 + pw / 2, 260), hexrgb("3a3380"), opacity=0.85)
    cv.paint(sd_ring(pill, 0.6), (w / 2 - pw / 2 - 1, 235, w / 2 + pw / 2 + 1, 261), hexrgb("9f97ec"))
    prompt.draw(cv, w / 2, 251.5, hexrgb("f3f0ff"), align="center")
    return cv


def strip(cv, x0, y0, x1, y1, radius):
    sdf = sd_round_rect(x0, y0, x1, y1, radius)
    shadow(cv, sdf, (x0, y0, x1, y1))
    cv.paint(sdf, (x0, y0, x1, y1), vertical(BAND_TOP, BAND_BOT, y0, y1), steps=STEPS)
    # a thin light line along the top edge
    cv.paint(lambda x, y: max(sdf(x, y), abs(y - (y0 + 1.5)) - 0.5), (x0, y0, x1, y0 + 3),
             WHITE, opacity=0.22, steps=4)


def menu_button(cv, x0, y0, x1, y1, corners, label, text_cx, caret_cx):
    sdf = sd_round_rect(x0, y0, x1, y1, *corners)
    shadow(cv, sdf, (x0, y0, x1, y1), opacity=0.22)
    cv.paint(sdf, (x0, y0, x1, y1), vertical(BUTTON_TOP, BUTTON_BOT, y0, y1), steps=STEPS)
    cv.paint(lambda x, y: max(sdf(x, y), abs(y - (y0 + 1.5)) - 0.5), (x0, y0, x1, y0 + 3),
             WHITE, opacity=0.25, steps=4)
    cy = (y0 + y1) / 2.0
    text = Text(label, 7.6, 1.45, tracking=1.0)
    # The whole label on its button, clear of the caret.
    assert x0 + 3 <= text_cx - text.width() / 2 and text_cx + text.width() / 2 <= caret_cx - 4 - 1, label
    assert caret_cx + 4 + 3 <= x1, label
    text.draw(cv, text_cx, cy + 3.8, WHITE, align="center", steps=STEPS)
    cv.paint(sd_triangle_down(caret_cx, cy + 0.5, 3.2, 3.6),
             (caret_cx - 4, cy - 3, caret_cx + 4, cy + 4), MOON, steps=STEPS)


def draw_welcome():
    w, h = 220, 220
    cv = page(w, h)

    # Title strip (drag area) with the close mark on its left and minimise on its right.
    strip(cv, 16, 8, 201, 33, 7)
    cy = 20.5
    cv.paint(sd_circle(29, cy, 6.6), (21, 12, 37, 29), CLOSE, steps=STEPS)
    cv.paint(sd_ring(sd_circle(29, cy, 6.6), 0.5), (21, 12, 37, 29), hexrgb("a7302b"),
             opacity=0.6, steps=STEPS)
    for sgn in (1, -1):
        cv.paint(lambda x, y, sgn=sgn: max(abs((x - 29) - sgn * (y - cy)) / math.sqrt(2) - 0.95,
                                           abs((x - 29) + sgn * (y - cy)) / math.sqrt(2) - 3.6),
                 (24, 15, 34, 26), WHITE, steps=STEPS)
    cv.paint(sd_circle(185, cy, 6.6), (177, 12, 193, 29), MINIMISE, steps=STEPS)
    cv.paint(sd_ring(sd_circle(185, cy, 6.6), 0.5), (177, 12, 193, 29), hexrgb("b57d12"),
             opacity=0.6, steps=STEPS)
    cv.paint(sd_round_rect(181.6, cy + 1.2, 188.4, cy + 2.8, 0.8), (180, 20, 190, 25),
             hexrgb("5a3c05"), steps=STEPS)
    title = Text("Gryvel Idle", 10.5, 1.9, tracking=1.6)
    tw = title.width()
    moon_mark(cv, 107 - tw / 2 - 3, cy, 5.2)
    title.draw(cv, 107 - tw / 2 + 6, cy + 5.2, WHITE, steps=STEPS)

    # The help panel: plain and light, the help text is drawn over it.
    Text("help", 6.4, 1.2, tracking=1.1).draw(cv, 19, 49.5, MUTED, steps=STEPS)
    panel = sd_round_rect(13.5, 52.5, 205.5, 132.5, 6)
    shadow(cv, panel, (13, 52, 206, 133), opacity=0.10)
    cv.paint(panel, (13, 52, 206, 133), PANEL, steps=STEPS)
    cv.paint(sd_ring(panel, 0.5), (12, 51, 207, 134), PANEL_EDGE, steps=STEPS)

    # The two menu buttons, and the mark between them.
    # Inside the window's edges, so that neither reads as cut off; each within its hot area.
    menu_button(cv, 5, 161, 89, 186, (7, 7, 7, 7), "Idle Options", 42.6, 81.5)
    menu_button(cv, 128, 160, 213, 185, (7, 7, 7, 7), "Misc options", 166.7, 205.5)
    moon_mark(cv, 108.5, 172.5, 7.5)
    Text("version 1.0", 5.6, 1.0, tracking=1.0).draw(cv, w / 2, 208, MUTED, align="center",
                                                     opacity=0.75, steps=STEPS)
    # The window's client area is 3255 twips high, 217 pixels: frame that, not the picture.
    cv.frame(INK, height=217)
    return cv


# Feature windows: (file stem, client size in pixels, title strip (left, top, width, height)
# in pixels, name shown in the strip).
FORMS = [
    ("form3", (300, 581), (8, 8, 284, 25), "Chat/IM AFK machine"),
    ("form4", (218, 215), (16, 8, 193, 25), "Chat Link Idle"),
    ("form5", (217, 197), (8, 8, 209, 33), "Regular Scroll Idle"),
    ("form6", (218, 196), (8, 8, 209, 33), "Advertise Idle"),
    ("form7", (240, 260), (8, 8, 224, 25), "Request Idle"),
    ("form8", (300, 300), (8, 8, 284, 25), "Chat Recorder"),
]


def draw_form(size, title_rect, name):
    """A feature window: a title band over the strip label, the rest plain. Drawn flat,
    in at most 16 colours, so that it is stored at 4 bits a pixel."""
    w, h = size
    lx, ly, lw, lh = title_rect
    cv = Canvas(w, h, PAGE)
    band = ly + lh + 3
    cv.vgradient(0, band, BAND, BAND)
    for x in range(w):
        cv.blend(x, 1, WHITE, 0.16)          # light line along the top
        cv.blend(x, band, MOON_DEEP, 1.0)    # gold line under the band
        cv.blend(x, band + 1, INK, 0.14)     # and a soft shadow below it
        cv.blend(x, band + 2, INK, 0.05)
    cy = ly + lh / 2.0
    cap = 11.0 if lh > 30 else 9.5
    text = Text(name, cap, cap * 0.185, tracking=cap * 0.15)
    tw = text.width() + 14
    x0 = w / 2.0 - tw / 2.0
    moon_mark(cv, x0 + 4.5, cy, 5.0, steps=3)
    text.draw(cv, x0 + 14, cy + cap / 2.0, WHITE, steps=4)
    cv.frame(INK)
    return cv


def draw_icon(n):
    cv = Canvas(n, n)
    m = n / 16.0
    sq = sd_round_rect(0.5 * m, 0.5 * m, n - 0.5 * m, n - 0.5 * m, 3.4 * m)
    cv.paint(sq, (0, 0, n, n), vertical(hexrgb("5566d6"), hexrgb("232a6e"), 0, n))
    if n >= 32:
        cv.paint(sd_ring(sq, 0.5), (0, 0, n, n), hexrgb("161b4a"), opacity=0.8)
    r = 5.2 * m
    cx, cy = 7.2 * m, 8.8 * m
    cv.paint(sd_crescent(cx, cy, r, r * 0.45, -r * 0.35, r * 0.8), (0, 0, n, n),
             lambda x, y: mix(hexrgb("fff1b8"), MOON_DEEP, clamp01((x + y) / (1.6 * n))))
    if n >= 32:
        Text("z", 3.2 * m, max(1.2, 0.55 * m)).draw(cv, 10.6 * m, 6.6 * m, WHITE)
        Text("z", 2.2 * m, max(1.0, 0.45 * m)).draw(cv, 12.4 * m, 3.6 * m, WHITE, opacity=0.8)
    else:
        cv.paint(sd_circle(12.0, 4.5, 0.9), (10, 3, 14, 6), WHITE)
    return cv


# --------------------------------------------------------------------------------------


def build():
    """Returns {file name: bytes} and a line of notes per file."""
    files, notes = {}, []
    # The splash too is a palette picture: its sky's shades fit 256 colours with no band a
    # person sees, and at 24 bits it was a fifth of the release file.
    pictures = [("splash", (300, 272), draw_splash()), ("welcome", (220, 220), draw_welcome())]
    pictures += [(stem, size, draw_form(size, rect, name)) for stem, size, rect, name in FORMS]
    for stem, size, cv in pictures:
        data, bits, n = bmp_palette(cv.rgb_rows())
        files[stem + ".bmp"] = data
        notes.append("%s.bmp: %d x %d, %d-bit, %d colours" % (stem, size[0], size[1], bits, n))
    files["gryvel.ico"] = ico([draw_icon(16), draw_icon(32), draw_icon(48)])
    notes.append("gryvel.ico: 16, 32, 48 px, 32-bit")
    return files, notes


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=here, help="folder to write into (default: beside this script)")
    ap.add_argument("--check", action="store_true",
                    help="compare with the files in --out instead of writing them")
    args = ap.parse_args()
    files, notes = build()
    os.makedirs(args.out, exist_ok=True)
    stale = []
    total = 0
    for (name, data), note in zip(sorted(files.items()), [None] * len(files)):
        path = os.path.join(args.out, name)
        total += len(data)
        if args.check:
            try:
                with open(path, "rb") as f:
                    if f.read() != data:
                        stale.append(name)
            except OSError:
                stale.append(name)
        else:
            with open(path, "wb") as f:
                f.write(data)
    for note in notes:
        name = note.split(":")[0]
        print("%-12s %7d bytes  %s" % (name, len(files[name]), note.split(": ", 1)[1]))
    print("%-12s %7d bytes" % ("total", total))
    if stale:
        print("out of date: " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
