#!/usr/bin/env python3
# Remakes Tarnwick's generated pictures (PNG) and sounds (WAV) under content/pictures and
# content/sounds. Standard library only, fixed random seeds: every run writes the same bytes.
#   python3 scripts/make-content.py [output-root]      (output-root defaults to the repo's content/)

import json
import math
import random
import struct
import sys
import wave
import zlib
from pathlib import Path

# =====================================================================================
# Pictures: a float RGBA canvas, signed-distance shapes, and a tiny PNG encoder.
# Shapes are distance functions (negative inside, in pixels); painting turns the
# distance at each pixel centre into a one-pixel coverage ramp, which anti-aliases edges.
# =====================================================================================


class Canvas:
    """RGBA picture in straight (not premultiplied) alpha, channels 0..1, row 0 at the top."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]


def rgba(c):
    """0..255 colour tuple (alpha optional) -> 0..1 floats."""
    a = c[3] if len(c) > 3 else 255
    return (c[0] / 255.0, c[1] / 255.0, c[2] / 255.0, a / 255.0)


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def lerp_color(c0, c1, t):
    t = clamp(t)
    c0, c1 = tuple(c0) + ((255,) if len(c0) < 4 else ()), tuple(c1) + ((255,) if len(c1) < 4 else ())
    return tuple(a + (b - a) * t for a, b in zip(c0, c1))


def blend(p, c, cov):
    """Source-over of colour c (0..1 floats) at coverage cov onto pixel p, in place."""
    sa = c[3] * cov
    if sa <= 0.0:
        return
    keep = p[3] * (1.0 - sa)
    out_a = sa + keep
    for i in range(3):
        p[i] = (c[i] * sa + p[i] * keep) / out_a
    p[3] = out_a


def paint(cv, shape, color, box=None):
    """Fill shape with color (a 0..255 tuple, or a function of (x, y) giving one).
    box = (x0, y0, x1, y1) in pixels limits the work to where the shape can be."""
    x0, y0, x1, y1 = box if box else (0, 0, cv.w, cv.h)
    x0, y0 = max(0, int(x0)), max(0, int(y0))
    x1, y1 = min(cv.w, int(math.ceil(x1))), min(cv.h, int(math.ceil(y1)))
    solid = None if callable(color) else rgba(color)
    for y in range(y0, y1):
        py = y + 0.5
        row = y * cv.w
        for x in range(x0, x1):
            px = x + 0.5
            cov = 0.5 - shape(px, py)
            if cov <= 0.0:
                continue
            blend(cv.px[row + x], solid or rgba(color(px, py)), min(cov, 1.0))


def outlined(cv, shape, fill, line, width, box=None):
    """Paint shape with a line of the given width (pixels) around its outside."""
    paint(cv, grow(shape, width), line, box)
    paint(cv, shape, fill, box)


def vertical_gradient(c_top, c_bottom, y_top, y_bottom):
    """Colour function blending c_top at y_top to c_bottom at y_bottom (pixels)."""
    span = float(y_bottom - y_top)
    return lambda x, y: lerp_color(c_top, c_bottom, (y - y_top) / span)


def bleed(cv, passes=3):
    """Give fully transparent pixels near a shape the colour of their neighbours, so texture
    filtering does not pull dark fringes in from the (invisible) transparent black."""
    w, h, px = cv.w, cv.h, cv.px
    filled = [p[3] > 0.0 for p in px]
    for _ in range(passes):
        found = []
        for y in range(h):
            for x in range(w):
                i = y * w + x
                if filled[i]:
                    continue
                acc, n = [0.0, 0.0, 0.0], 0
                for dy in (-1, 0, 1):
                    for dx in (-1, 0, 1):
                        xx, yy = x + dx, y + dy
                        if 0 <= xx < w and 0 <= yy < h and filled[yy * w + xx]:
                            q = px[yy * w + xx]
                            acc[0] += q[0]
                            acc[1] += q[1]
                            acc[2] += q[2]
                            n += 1
                if n:
                    found.append((i, [a / n for a in acc]))
        for i, rgb in found:
            px[i][0:3] = rgb
            filled[i] = True


# ----- shapes: each returns a distance function f(x, y) in pixels, negative inside -----

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ellipse(cx, cy, rx, ry):
    # Scaled-circle approximation: exact on the axes, close enough for one-pixel edges.
    k = min(rx, ry)
    return lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1.0) * k


def round_rect(x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    hx, hy = (x1 - x0) / 2.0 - r, (y1 - y0) / 2.0 - r

    def f(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return f


def capsule(ax, ay, bx, by, r):
    ex, ey = bx - ax, by - ay
    ee = ex * ex + ey * ey

    def f(x, y):
        wx, wy = x - ax, y - ay
        h = clamp((wx * ex + wy * ey) / ee) if ee > 0 else 0.0
        return math.hypot(wx - ex * h, wy - ey * h) - r
    return f


def polygon(pts):
    """Exact distance to a simple polygon (any winding, convex or not)."""
    edges = []
    for i in range(len(pts)):
        (vx, vy), (px_, py_) = pts[i], pts[i - 1]
        ex, ey = px_ - vx, py_ - vy
        edges.append((vx, vy, ex, ey, ex * ex + ey * ey, py_))

    def f(x, y):
        d = float('inf')
        inside = False
        for vx, vy, ex, ey, ee, py_ in edges:
            wx, wy = x - vx, y - vy
            h = clamp((wx * ex + wy * ey) / ee)
            bx, by = wx - ex * h, wy - ey * h
            d = min(d, bx * bx + by * by)
            c1, c2, c3 = y >= vy, y < py_, ex * wy > ey * wx
            if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
                inside = not inside
        return -math.sqrt(d) if inside else math.sqrt(d)
    return f


def star_points(cx, cy, r_out, r_in, tips=5):
    pts = []
    for i in range(tips * 2):
        a = -math.pi / 2 + i * math.pi / tips
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def grow(shape, d):
    """Shape pushed outward by d pixels (rounds its corners)."""
    return lambda x, y: shape(x, y) - d


def ring(shape, width):
    """Band of the given width centred on the shape's outline."""
    return lambda x, y: abs(shape(x, y)) - width / 2.0


def mirror_x(shape, w):
    return lambda x, y: shape(w - x, y)


# ----- PNG encoder -----

def png_bytes(cv):
    def chunk(tag, data):
        return struct.pack('>I', len(data)) + tag + data + struct.pack('>I', zlib.crc32(tag + data) & 0xFFFFFFFF)

    raw = bytearray()
    for y in range(cv.h):
        raw.append(0)  # filter type None; zlib does well enough on pictures this small
        for p in cv.px[y * cv.w:(y + 1) * cv.w]:
            raw.extend(int(clamp(v) * 255.0 + 0.5) for v in p)
    header = struct.pack('>IIBBBBB', cv.w, cv.h, 8, 6, 0, 0, 0)  # 8-bit RGBA, no interlace
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header)
            + chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))


# =====================================================================================
# The pictures. Icons are 64x64; white-filled UI glyphs carry a dark outline so they read
# on light buttons and dark panels alike.
# =====================================================================================

INK = (28, 32, 42)             # outline colour of the UI glyphs
GLYPH = (250, 250, 246)        # fill of the UI glyphs
BUTTON_SLICE = 16              # 9-slice border of button.png / button_pressed.png, pixels
PANEL_SLICE = 20               # 9-slice border of panel.png, pixels
BAR_SLICE = 8                  # 9-slice left/right border of bar_back.png / bar_fill.png


def button_frame(fill_top, fill_bottom, border):
    cv = Canvas(64, 64)
    paint(cv, round_rect(1, 1, 63, 63, 14), border)
    paint(cv, round_rect(4, 4, 60, 60, 11), vertical_gradient(fill_top, fill_bottom, 4, 60))
    return cv


def pic_button():
    cv = button_frame((252, 252, 248), (214, 218, 226), (86, 96, 114))
    paint(cv, round_rect(8, 6, 56, 14, 4), (255, 255, 255, 110))  # top sheen
    return cv


def pic_button_pressed():
    return button_frame((170, 176, 188), (200, 205, 214), (62, 70, 86))


def pic_panel():
    cv = Canvas(64, 64)
    paint(cv, round_rect(1, 1, 63, 63, 16), (255, 255, 255, 48))
    paint(cv, round_rect(3, 3, 61, 61, 14), (18, 22, 32, 196))
    return cv


def pic_panel_solid():
    """panel.png without its see-through fill, for a popup that must hide what is behind it."""
    cv = Canvas(64, 64)
    paint(cv, round_rect(1, 1, 63, 63, 16), (120, 128, 140, 255))
    paint(cv, round_rect(3, 3, 61, 61, 14), (18, 22, 32, 255))
    return cv


def pic_chosen_frame():
    """A bright rounded ring round a choice button: the choice that holds."""
    cv = Canvas(64, 64)
    outer, inner = round_rect(1, 1, 63, 63, 18), round_rect(8, 8, 56, 56, 12)
    paint(cv, lambda x, y: max(outer(x, y), -inner(x, y)), (255, 206, 64, 255))
    return cv


def pic_bar_back():
    cv = Canvas(64, 16)
    paint(cv, round_rect(0.5, 0.5, 63.5, 15.5, 7.5), (10, 12, 18, 220))
    paint(cv, round_rect(2, 2, 62, 14, 6), (44, 48, 60, 230))
    return cv


def pic_bar_fill():
    cv = Canvas(64, 16)
    paint(cv, round_rect(2, 2, 62, 14, 6), vertical_gradient((150, 240, 110), (46, 160, 52), 2, 14))
    paint(cv, round_rect(5, 3.5, 59, 7, 1.75), (255, 255, 255, 90))
    return cv


def pic_coin():
    cv = Canvas(64, 64)
    paint(cv, circle(32, 32, 29), (150, 96, 14))
    paint(cv, circle(32, 32, 26.5), vertical_gradient((255, 222, 96), (226, 160, 36), 6, 58))
    paint(cv, ring(circle(32, 32, 19), 2.5), (196, 132, 28))
    paint(cv, polygon(star_points(32, 33, 11, 4.8)), (210, 146, 32))
    paint(cv, ellipse(22, 18, 7, 4), (255, 255, 255, 120))
    return cv


def pic_cash():
    cv = Canvas(64, 64)
    dark, mid, light = (36, 100, 50), (62, 142, 72), (132, 204, 120)
    outlined(cv, round_rect(10, 10, 60, 42, 4), mid, dark, 2)  # note behind
    outlined(cv, round_rect(4, 20, 54, 52, 4), light, dark, 2)
    paint(cv, ring(round_rect(8, 24, 50, 48, 2.5), 1.5), mid)
    paint(cv, ellipse(29, 36, 8, 8), mid)
    paint(cv, ellipse(29, 36, 4.5, 4.5), light)
    for cx, cy in ((14, 30), (44, 30), (14, 42), (44, 42)):
        paint(cv, circle(cx, cy, 2), mid)
    return cv


def pic_lock():
    cv = Canvas(64, 64)
    shackle = subtract(round_rect(15, 6, 49, 42, 17), round_rect(22, 13, 42, 42, 10))
    outlined(cv, shackle, vertical_gradient((214, 218, 226), (140, 146, 158), 6, 34), INK, 2)
    body = round_rect(9, 28, 55, 59, 6)
    outlined(cv, body, vertical_gradient((252, 206, 80), (214, 150, 34), 28, 59), (120, 80, 16), 2)
    keyhole = union(circle(32, 40, 4.5), polygon([(29.5, 42), (34.5, 42), (36.5, 52), (27.5, 52)]))
    paint(cv, keyhole, (84, 56, 14))
    return cv


def heart_shape(cx, cy, scale):
    # The classic parametric heart curve, sampled into a polygon.
    pts = []
    for i in range(96):
        t = 2 * math.pi * i / 96
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((cx + x * scale, cy - y * scale))
    return polygon(pts)


def pic_heart():
    cv = Canvas(64, 64)
    outlined(cv, heart_shape(32, 31, 1.7), vertical_gradient((250, 82, 92), (184, 20, 42), 6, 58),
             (112, 10, 26), 2)
    paint(cv, ellipse(20, 19, 6, 4), (255, 255, 255, 110))
    return cv


def pic_ammo():
    cv = Canvas(64, 64)
    for cx in (17, 32, 47):
        tip = round_rect(cx - 5, 10, cx + 5, 34, 5)
        case = round_rect(cx - 5.5, 28, cx + 5.5, 56, 1)
        rim = round_rect(cx - 6.5, 51, cx + 6.5, 56, 1)
        paint(cv, grow(union(tip, case, rim), 1.75), (70, 44, 16))
        paint(cv, tip, vertical_gradient((226, 140, 86), (168, 84, 40), 10, 34))
        paint(cv, case, vertical_gradient((250, 214, 110), (200, 150, 50), 28, 56))
        paint(cv, rim, (176, 128, 40))
        paint(cv, round_rect(cx - 3.5, 31, cx - 1.5, 49, 1), (255, 255, 255, 90))
    return cv


def pic_star():
    cv = Canvas(64, 64)
    shape = grow(polygon(star_points(32, 34, 26, 11)), 1.5)
    outlined(cv, shape, vertical_gradient((255, 236, 110), (246, 170, 30), 6, 60), (176, 96, 12), 2)
    paint(cv, polygon(star_points(32, 34, 12, 5)), (255, 250, 210, 120))
    return cv


def arrow_right_shape():
    return grow(polygon([(54, 32), (33, 11), (33, 22), (12, 22), (12, 42), (33, 42), (33, 53)]), 2)


def pic_arrow_right():
    cv = Canvas(64, 64)
    outlined(cv, arrow_right_shape(), GLYPH, INK, 3)
    return cv


def pic_arrow_left():
    cv = Canvas(64, 64)
    outlined(cv, mirror_x(arrow_right_shape(), 64), GLYPH, INK, 3)
    return cv


def pic_play():
    cv = Canvas(64, 64)
    outlined(cv, grow(polygon([(22, 14), (51, 32), (22, 50)]), 3), GLYPH, INK, 3)
    return cv


def pic_pause():
    cv = Canvas(64, 64)
    bars = union(round_rect(15, 12, 28, 52, 3), round_rect(36, 12, 49, 52, 3))
    outlined(cv, bars, GLYPH, INK, 3)
    return cv


def pic_video():
    cv = Canvas(64, 64)
    camera = union(round_rect(6, 24, 42, 50, 5), circle(15, 15, 7.5), circle(32, 15, 7.5),
                   grow(polygon([(42, 37), (56, 27), (56, 47)]), 1.5))
    outlined(cv, camera, GLYPH, INK, 3)
    paint(cv, circle(15, 15, 2.5), INK)
    paint(cv, circle(32, 15, 2.5), INK)
    paint(cv, circle(16, 33, 3.5), (226, 48, 48))  # the "recording" light
    return cv


MAP_SIZE = 128


def pic_map_mask():
    cv = Canvas(MAP_SIZE, MAP_SIZE)
    paint(cv, circle(64, 64, 63), (255, 255, 255))
    return cv


def pic_map_border():
    # Sits over the mask's rim: 56..64 px from the centre, with a dark line either side.
    cv = Canvas(MAP_SIZE, MAP_SIZE)
    paint(cv, ring(circle(64, 64, 59.5), 7.5), INK)
    paint(cv, ring(circle(64, 64, 59.5), 4.5), (238, 236, 226))
    bleed(cv)
    return cv


def pic_icon_player():
    cv = Canvas(64, 64)
    outlined(cv, grow(polygon([(32, 7), (53, 55), (32, 44), (11, 55)]), 1.5), (255, 214, 52), INK, 3)
    return cv


def pic_icon_vehicle():
    # Top-down car, nose up, so heading rotation reads the same as the player's arrow.
    cv = Canvas(64, 64)
    for x0, y0 in ((13, 11), (45, 11), (13, 41), (45, 41)):
        paint(cv, round_rect(x0, y0, x0 + 6, y0 + 12, 2), INK)
    outlined(cv, round_rect(19, 5, 45, 59, 9), vertical_gradient((92, 170, 246), (40, 110, 210), 5, 59), INK, 2.5)
    paint(cv, round_rect(23, 17, 41, 27, 3), (30, 46, 76))
    paint(cv, round_rect(24, 45, 40, 52, 2.5), (30, 46, 76))
    paint(cv, round_rect(24, 29, 40, 43, 2), (255, 255, 255, 40))
    return cv


def pic_icon_enemy():
    cv = Canvas(64, 64)
    outlined(cv, circle(32, 32, 21), vertical_gradient((255, 84, 72), (196, 22, 30), 11, 53), (96, 8, 14), 3)
    paint(cv, ellipse(25, 23, 6, 4), (255, 255, 255, 110))
    return cv


def pic_icon_stop():
    # A map pin: its point marks the stop, so the picture's pivot belongs at the bottom centre.
    cv = Canvas(64, 64)
    pin = union(circle(32, 24, 17), polygon([(17.5, 32), (46.5, 32), (32, 60)]))
    outlined(cv, pin, vertical_gradient((84, 214, 124), (30, 150, 80), 7, 60), (16, 72, 40), 2.5)
    paint(cv, circle(32, 24, 7.5), (255, 255, 255))
    return cv


def pic_blood_splash():
    """Red splatter around the edges, clear in the middle: drawn over the whole screen."""
    size = 256
    cv = Canvas(size, size)
    rng = random.Random(7331)
    # Soft red vignette under the splatter.
    half = size / 2.0

    def vignette(x, y):
        edge = min(x, y, size - x, size - y) / half
        return (120, 0, 6, 150 * clamp(1.0 - edge / 0.4) ** 2)
    paint(cv, lambda x, y: -1.0, vignette)

    # Metaballs with a compact smooth kernel; the field and its gradient give a distance
    # estimate, so the blob edges anti-alias like the other shapes.
    blobs = []

    def edge_point(inward):
        side, along = rng.randrange(4), rng.uniform(0, size)
        return [(along, inward), (size - inward, along), (along, size - inward), (inward, along)][side]

    for _ in range(46):                       # heavy splats hugging the edges
        x, y = edge_point(rng.expovariate(1 / 10.0))
        blobs.append((x, y, rng.uniform(7, 20)))
    for _ in range(120):                      # spray of droplets further in
        x, y = edge_point(rng.expovariate(1 / 26.0))
        blobs.append((x, y, rng.uniform(1.3, 4.5)))
    for _ in range(7):                        # drips running down from the top edge
        x, y, r = rng.uniform(10, size - 10), 0.0, rng.uniform(4, 7)
        length = rng.uniform(30, 80)
        while y < length:
            blobs.append((x, y, r))
            y += r * 0.6
            x += rng.uniform(-0.6, 0.6)
            r = max(2.2, r * 0.97)
        blobs.append((x, y + r, r * 1.5))     # the drop gathering at the end

    threshold, reach = 0.3, 1.0 / math.sqrt(1.0 - 0.3 ** (1.0 / 3.0))  # kernel == threshold at r
    field = [0.0] * (size * size)
    grad_x = [0.0] * (size * size)
    grad_y = [0.0] * (size * size)
    for bx, by, r in blobs:
        big_r = r * reach
        inv = 1.0 / (big_r * big_r)
        for y in range(max(0, int(by - big_r)), min(size, int(by + big_r) + 1)):
            dy = y + 0.5 - by
            for x in range(max(0, int(bx - big_r)), min(size, int(bx + big_r) + 1)):
                dx = x + 0.5 - bx
                u = (dx * dx + dy * dy) * inv
                if u >= 1.0:
                    continue
                i = y * size + x
                field[i] += (1.0 - u) ** 3
                slope = -6.0 * (1.0 - u) ** 2 * inv
                grad_x[i] += slope * dx
                grad_y[i] += slope * dy

    def splat(x, y):
        i = int(y) * size + int(x)
        return (threshold - field[i]) / max(math.hypot(grad_x[i], grad_y[i]), 1e-3)

    def splat_color(x, y):
        depth = field[int(y) * size + int(x)] - threshold
        return lerp_color((196, 14, 20, 235), (118, 0, 8, 245), depth / 1.2)
    paint(cv, splat, splat_color)
    bleed(cv, 1)
    return cv


def pic_splash():
    """Title card: a sunset valley with a long-necked dinosaur and a road into the hills."""
    w, h = 256, 128
    cv = Canvas(w, h)
    paint(cv, lambda x, y: -1.0, vertical_gradient((64, 118, 206), (252, 196, 140), 0, 86))
    paint(cv, circle(186, 52, 26), (255, 236, 170, 60), (150, 16, 222, 88))
    paint(cv, circle(186, 52, 16), (255, 240, 186), (160, 26, 212, 78))
    far = [(0, 80), (30, 58), (58, 72), (92, 46), (130, 74), (170, 60), (214, 76), (256, 54), (256, 128), (0, 128)]
    paint(cv, polygon(far), (122, 112, 168))
    near = [(0, 92)] + [(x, 90 - 8 * math.sin(x / 30.0) - 4 * math.sin(x / 11.0 + 1.0)) for x in range(8, 257, 8)] + [(256, 128), (0, 128)]
    paint(cv, polygon(near), vertical_gradient((92, 164, 76), (44, 110, 52), 80, 128))
    road = [(112, 128), (164, 128), (138, 88), (133, 88)]
    paint(cv, polygon(road), (92, 90, 96), (100, 84, 170, 128))
    for y0 in (94, 104, 116):
        t = (y0 - 88) / 40.0
        paint(cv, capsule(135.5 + t * 2, y0, 135.5 + t * 2.4, y0 + 2 + t * 5, 0.6 + t * 1.2), (250, 232, 120))
    dino_color = (34, 46, 38)
    dino = union(
        ellipse(70, 76, 21, 11),
        capsule(84, 72, 102, 44, 5.5), capsule(102, 44, 106, 38, 4.5), ellipse(110, 37, 7, 4.5),
        capsule(52, 78, 32, 88, 5), capsule(32, 88, 14, 92, 2.5), capsule(14, 92, 6, 92, 1.2),
        capsule(58, 80, 57, 95, 4), capsule(66, 82, 66, 96, 4),
        capsule(78, 80, 79, 95, 4), capsule(85, 78, 86, 94, 4))
    paint(cv, dino, dino_color, (0, 26, 122, 100))
    for cx, base, tall in ((212, 100, 34), (232, 104, 26), (170, 102, 18)):
        top = base - tall
        paint(cv, capsule(cx, base, cx + 4, top, 2), (74, 52, 36), (cx - 6, top - 4, cx + 10, base + 3))
        for ang in (-2.6, -2.0, -1.1, -0.5, 0.3):
            lx, ly = cx + 4 + 11 * math.cos(ang), top + 11 * math.sin(ang) + 4
            paint(cv, capsule(cx + 4, top, lx, ly, 2.6), (40, 104, 56), (cx - 14, top - 16, cx + 22, top + 16))
    for px_, py_, s in ((60, 24, 1.0), (84, 32, 0.7)):  # pterosaurs on the wind
        wings = polygon([(px_ - 9 * s, py_ - 3 * s), (px_, py_ + 2 * s), (px_ + 9 * s, py_ - 3 * s), (px_, py_ + 0.2 * s)])
        paint(cv, grow(wings, 0.4), dino_color, (px_ - 12, py_ - 8, px_ + 12, py_ + 8))
    return cv


def pic_white():
    cv = Canvas(8, 8)
    paint(cv, lambda x, y: -1.0, (255, 255, 255))
    return cv


def sky(c_top, c_bottom):
    cv = Canvas(8, 128)
    paint(cv, lambda x, y: -1.0, vertical_gradient(c_top, c_bottom, 0, 128))
    return cv


def pic_sky_day():
    return sky((38, 96, 196), (184, 220, 246))


def pic_sky_night():
    return sky((4, 6, 22), (40, 42, 92))


def pic_stick_base():
    # The thumb stick's well: a translucent disc with a light rim and four direction notches.
    cv = Canvas(128, 128)
    paint(cv, circle(64, 64, 62), (255, 255, 255, 90))
    paint(cv, circle(64, 64, 57), (18, 22, 32, 110))
    for pts in (((64, 12), (56, 24), (72, 24)), ((64, 116), (56, 104), (72, 104)),
                ((12, 64), (24, 56), (24, 72)), ((116, 64), (104, 56), (104, 72))):
        paint(cv, polygon(pts), (255, 255, 255, 150))
    return cv


def pic_stick_knob():
    cv = Canvas(96, 96)
    paint(cv, circle(48, 48, 46), (86, 96, 114, 230))
    paint(cv, circle(48, 48, 42), vertical_gradient((252, 252, 248), (200, 205, 214), 6, 90))
    paint(cv, ellipse(48, 30, 24, 10), (255, 255, 255, 120))
    return cv


def pic_spinner():
    """Twelve dots round a circle, fading from the head of the turn (top) backwards, for a loading spinner."""
    cv = Canvas(96, 96)
    for i in range(12):
        a = TAU * i / 12.0
        paint(cv, circle(48 + 36 * math.sin(a), 48 - 36 * math.cos(a), 7.5), (255, 255, 255, int(255 * (1.0 - i / 13.0))))
    return cv


def pic_enter_prompt():
    """The enter-vehicle prompt: a car in a bright ring, with an arrow pointing in at its door."""
    cv = Canvas(160, 160)
    outlined(cv, circle(80, 80, 74), vertical_gradient((255, 214, 52), (236, 150, 20), 6, 154), INK, 4)
    paint(cv, circle(80, 80, 60), (28, 32, 42, 235))
    for x0, y0 in ((58, 44), (96, 44), (58, 96), (96, 96)):
        paint(cv, round_rect(x0, y0, x0 + 7, y0 + 16, 2), (10, 12, 18))
    outlined(cv, round_rect(64, 36, 98, 124, 11), vertical_gradient((92, 170, 246), (40, 110, 210), 36, 124), INK, 3)
    paint(cv, round_rect(69, 52, 93, 66, 3), (30, 46, 76))
    arrow = union(polygon([(22, 72), (40, 72), (40, 62), (56, 80), (40, 98), (40, 88), (22, 88)]))
    outlined(cv, arrow, (255, 255, 255), INK, 2.5)
    return cv


def pic_crack():
    """Cracked glass over the whole screen: thin lines branching from an impact point, clear elsewhere."""
    size = 512
    cv = Canvas(size, size)
    rng = random.Random(7)
    cx, cy = 300.0, 220.0
    lines = []
    for i in range(14):
        angle = i / 14 * math.tau + rng.uniform(-0.15, 0.15)
        x, y, w = cx, cy, 2.2
        for _ in range(8):
            angle += rng.uniform(-0.45, 0.45)
            step = rng.uniform(28, 60)
            nx, ny = x + math.cos(angle) * step, y + math.sin(angle) * step
            lines.append((x, y, nx, ny, w))
            if rng.random() < 0.3:
                ba = angle + rng.choice((-1, 1)) * rng.uniform(0.5, 1.0)
                lines.append((nx, ny, nx + math.cos(ba) * step * 0.8, ny + math.sin(ba) * step * 0.8, w * 0.7))
            x, y, w = nx, ny, max(0.8, w * 0.85)
    for r in (30, 60, 96):  # the rings of the impact
        pts = [(cx + math.cos(a / 20 * math.tau) * r * rng.uniform(0.85, 1.15),
                cy + math.sin(a / 20 * math.tau) * r * rng.uniform(0.85, 1.15)) for a in range(21)]
        for (ax, ay), (bx, by) in zip(pts, pts[1:]):
            lines.append((ax, ay, bx, by, 0.9))
    for ax, ay, bx, by, w in lines:
        box = (min(ax, bx) - 4, min(ay, by) - 4, max(ax, bx) + 4, max(ay, by) + 4)
        paint(cv, capsule(ax, ay, bx, by, w + 0.9), (20, 24, 30, 110), box)
        paint(cv, capsule(ax, ay, bx, by, w * 0.45), (240, 248, 255, 220), box)
    paint(cv, circle(cx, cy, 8), (240, 248, 255, 170), (cx - 10, cy - 10, cx + 10, cy + 10))
    return cv


# The danger edge is a 9-slice frame drawn without its middle, so it costs only its border: the glow is
# DANGER_EDGE_SLICE units deep on every side of the screen, and the picture has two clear pixels between borders.
DANGER_EDGE_SLICE = 150


def pic_danger_edge():
    """The danger warning: a red glow along all four edges, clear in the middle; sliced over the whole screen."""
    size = 2 * DANGER_EDGE_SLICE + 2
    cv = Canvas(size, size)

    def glow(x, y):
        depth = min(x, y, size - x, size - y) / float(DANGER_EDGE_SLICE)
        return (230, 16, 16, 235 * clamp(1.0 - depth) ** 1.6)
    paint(cv, lambda x, y: -1.0, glow)
    return cv


PICTURES = {
    'stick_base.png': pic_stick_base, 'stick_knob.png': pic_stick_knob,
    'button.png': pic_button, 'button_pressed.png': pic_button_pressed, 'panel.png': pic_panel,
    'panel_solid.png': pic_panel_solid, 'chosen_frame.png': pic_chosen_frame, 'bar_back.png': pic_bar_back, 'bar_fill.png': pic_bar_fill,
    'coin.png': pic_coin, 'cash.png': pic_cash, 'lock.png': pic_lock, 'heart.png': pic_heart,
    'ammo.png': pic_ammo, 'star.png': pic_star,
    'arrow_left.png': pic_arrow_left, 'arrow_right.png': pic_arrow_right,
    'play.png': pic_play, 'pause.png': pic_pause, 'video.png': pic_video,
    'map_mask.png': pic_map_mask, 'map_border.png': pic_map_border,
    'icon_player.png': pic_icon_player, 'icon_vehicle.png': pic_icon_vehicle,
    'icon_enemy.png': pic_icon_enemy, 'icon_stop.png': pic_icon_stop,
    'blood_splash.png': pic_blood_splash, 'splash.png': pic_splash, 'white.png': pic_white,
    'sky_day.png': pic_sky_day, 'sky_night.png': pic_sky_night, 'spinner.png': pic_spinner,
    'enter_prompt.png': pic_enter_prompt, 'crack.png': pic_crack, 'danger_edge.png': pic_danger_edge,
}

# =====================================================================================
# Web app icons: the home-screen picture of the browser build, drawn on a 128-unit square and scaled.
# =====================================================================================

WEB_ICON_SIZES = (192, 512)


def scaled(shape, k):
    """shape drawn k times larger: distances scale with it."""
    return lambda x, y: shape(x / k, y / k) * k


def pic_web_icon(size):
    """A dinosaur's long neck over a yellow bus on the road, against a sunset, on a rounded square."""
    cv = Canvas(size, size)
    k = size / 128.0
    tile = scaled(round_rect(0, 0, 128, 128, 26), k)
    sky = vertical_gradient((64, 118, 206), (252, 196, 140), 0, 80 * k)
    paint(cv, tile, sky)
    hills = polygon([(0, 88), (30, 70), (62, 82), (96, 62), (128, 78), (128, 128), (0, 128)])
    ground = vertical_gradient((92, 164, 76), (44, 110, 52), 70 * k, 128 * k)
    paint(cv, lambda x, y: max(scaled(hills, k)(x, y), tile(x, y)), ground)
    dino = union(ellipse(40, 84, 20, 11), capsule(54, 78, 74, 38, 6), capsule(74, 38, 80, 30, 5),
                 ellipse(86, 29, 8, 5), capsule(22, 86, 6, 98, 4),
                 capsule(30, 88, 30, 106, 4.5), capsule(48, 90, 48, 106, 4.5))
    paint(cv, scaled(dino, k), (34, 46, 38))
    bus = round_rect(62, 84, 118, 110, 5)
    paint(cv, scaled(grow(bus, 2), k), (40, 36, 30))
    paint(cv, scaled(bus, k), (250, 204, 60))
    for wx in (68, 82, 96):
        paint(cv, scaled(round_rect(wx, 89, wx + 10, 97, 2), k), (150, 206, 236))
    for cx in (74, 106):
        paint(cv, scaled(circle(cx, 111, 6), k), (36, 34, 34))
        paint(cv, scaled(circle(cx, 111, 2.5), k), (170, 170, 176))
    return cv


def write_web_icons(root):
    """content/web/icon-N.png for the page's manifest; the browser build copies them beside the page."""
    web = root / 'web'
    web.mkdir(parents=True, exist_ok=True)
    for size in WEB_ICON_SIZES:
        (web / f'icon-{size}.png').write_bytes(png_bytes(pic_web_icon(size)))


# 9-slice borders the UI reads from borders.json: picture pixels, left, bottom, right, top.
PICTURE_BORDERS = {
    'button.png': [BUTTON_SLICE] * 4, 'button_pressed.png': [BUTTON_SLICE] * 4, 'panel.png': [PANEL_SLICE] * 4,
    'panel_solid.png': [PANEL_SLICE] * 4, 'chosen_frame.png': [PANEL_SLICE] * 4, 'bar_back.png': [BAR_SLICE, 0, BAR_SLICE, 0], 'bar_fill.png': [BAR_SLICE, 0, BAR_SLICE, 0],
    'danger_edge.png': [DANGER_EDGE_SLICE] * 4,
}

# =====================================================================================
# Sounds: 16-bit PCM mono at 22050 Hz, built from sines, noise, filters and envelopes.
# =====================================================================================

RATE = 22050
TAU = 2.0 * math.pi


def samples(seconds):
    return int(round(seconds * RATE))


def envelope(n, attack=0.002, decay=None, release=0.005):
    """Gain per sample: linear rise over attack (s), optional exponential fall with time
    constant decay (s), and a linear fade to exactly zero over the last release (s)."""
    a, r = max(1, samples(attack)), max(1, samples(release))
    out = []
    for i in range(n):
        g = min(1.0, i / a)
        if decay:
            g *= math.exp(-i / (RATE * decay))
        if i >= n - r:
            g *= (n - 1 - i) / r
        out.append(g)
    return out


def noise(rng, n):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def lowpass(xs, cutoff, circular=False):
    """One-pole low-pass, cutoff in Hz. circular=True runs the filter round the buffer twice
    so its end flows into its start, which keeps filtered noise seamless in a loop."""
    k = 1.0 - math.exp(-TAU * cutoff / RATE)
    y = 0.0
    if circular:
        for x in xs:
            y += k * (x - y)
    out = []
    for x in xs:
        y += k * (x - y)
        out.append(y)
    return out


def highpass(xs, cutoff):
    return [x - l for x, l in zip(xs, lowpass(xs, cutoff))]


def bandpass(xs, freq, q):
    """Resonant band-pass biquad (0 dB at the centre frequency, Hz)."""
    w0 = TAU * freq / RATE
    alpha = math.sin(w0) / (2.0 * q)
    a0 = 1.0 + alpha
    b0, b2 = alpha / a0, -alpha / a0
    a1, a2 = -2.0 * math.cos(w0) / a0, (1.0 - alpha) / a0
    x1 = x2 = y1 = y2 = 0.0
    out = []
    for x in xs:
        y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y)
    return out


def mix_into(buf, start, xs, gain=1.0, wrap=False):
    """Add xs into buf from sample start; wrap=True folds the overhang back to the start."""
    n = len(buf)
    for i, x in enumerate(xs):
        j = start + i
        if wrap:
            j %= n
        elif j >= n:
            break
        buf[j] += x * gain


def wav_bytes_to(path, xs, peak):
    """Write xs normalised so its largest magnitude is peak (0..1 of full scale)."""
    top = max(abs(x) for x in xs) or 1.0
    scale = 32767.0 * peak / top
    data = struct.pack('<%dh' % len(xs), *(int(round(x * scale)) for x in xs))
    with wave.open(str(path), 'wb') as f:
        f.setnchannels(1)
        f.setsampwidth(2)
        f.setframerate(RATE)
        f.writeframes(data)


def ping(freq, seconds, decay, harmonics=(1.0,)):
    """Decaying tone: harmonics are the amplitudes of partials 1, 2, 3..."""
    n = samples(seconds)
    env = envelope(n, 0.001, decay, 0.004)
    return [env[i] * sum(a * math.sin(TAU * freq * (k + 1) * i / RATE) for k, a in enumerate(harmonics))
            for i in range(n)]


def snd_click():
    rng = random.Random(101)
    n = samples(0.05)
    tone = ping(1800, 0.05, 0.006, (0.6, 0.0, 0.25))
    tick = [x * math.exp(-i / (RATE * 0.0015)) for i, x in enumerate(highpass(noise(rng, n), 1500))]
    env = envelope(n, 0.0003, None, 0.005)
    return [(t + 0.5 * k) * e for t, k, e in zip(tone, tick, env)], 0.7


def snd_coin():
    partials = (1.0, 0.0, 0.3, 0.0, 0.12)  # odd partials: a soft square, arcade-like
    low, high = ping(987.77, 0.09, 0.05, partials), ping(1318.51, 0.17, 0.07, partials)  # B5, E6
    second = samples(0.08)
    out = [0.0] * (second + len(high))
    mix_into(out, 0, low)
    mix_into(out, second, high)
    return out, 0.6


def snd_pickup():
    n = samples(0.15)
    env = envelope(n, 0.004, 0.08, 0.01)
    out, phase = [], 0.0
    for i in range(n):
        phase += TAU * 520.0 * 3.0 ** (i / n) / RATE   # glides up over an octave and a half
        out.append(env[i] * (math.sin(phase) + 0.3 * math.sin(2 * phase)))
    return out, 0.6


def snd_typewriter():
    rng = random.Random(202)
    n = samples(0.03)
    clack = highpass(noise(rng, n), 2000)
    out = []
    for i in range(n):
        t = i / RATE
        out.append(clack[i] * math.exp(-t / 0.003)
                   + 0.5 * math.sin(TAU * 2400 * t) * math.exp(-t / 0.004)
                   + 0.7 * math.sin(TAU * 170 * t) * math.exp(-t / 0.008))
    env = envelope(n, 0.0003, None, 0.004)
    return [x * e for x, e in zip(out, env)], 0.6


def snd_crash():
    rng = random.Random(303)
    n = samples(1.0)
    raw = noise(rng, n)
    out, y = [], 0.0
    for i in range(n):
        t = i / RATE
        cutoff = 500.0 + 6000.0 * math.exp(-t / 0.12)  # the burst darkens as it dies
        y += (1.0 - math.exp(-TAU * cutoff / RATE)) * (raw[i] - y)
        thump = math.sin(TAU * (40.0 * t + 30.0 * 0.08 * (1 - math.exp(-t / 0.08)))) * math.exp(-t / 0.12)
        clang = sum(a * math.sin(TAU * f * t) for f, a in ((523, 0.2), (1187, 0.14), (1733, 0.1)))
        out.append(y * 1.6 * math.exp(-t / 0.22) + thump + clang * math.exp(-t / 0.3))
    for _ in range(14):  # bits of debris landing
        start = rng.uniform(0.05, 0.7)
        mix_into(out, samples(start), ping(rng.uniform(1500, 4000), 0.06, 0.012), 0.35 * (1.0 - start))
    env = envelope(n, 0.001, None, 0.03)
    return [x * e for x, e in zip(out, env)], 0.85


def snd_engine_loop():
    # Exactly one second, and every part repeats a whole number of times per second
    # (45 Hz firing, 3 Hz wobble, 22 Hz throb, noise filtered round the loop).
    rng = random.Random(404)
    n = RATE
    rumble = lowpass(noise(rng, n), 260, circular=True)
    parts = (1.0, 0.6, 0.45, 0.3, 0.2, 0.12)
    out = []
    for i in range(n):
        t = i / RATE
        phase = TAU * 45.0 * t + 0.6 * math.sin(TAU * 3.0 * t)
        tone = sum(a * math.sin((k + 1) * phase + k) for k, a in enumerate(parts))
        throb = 0.75 + 0.25 * math.sin(TAU * 22.0 * t)
        out.append(math.tanh(1.5 * (tone * 0.5 + rumble[i] * 2.5) * throb))
    return out, 0.6


def note_freq(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def pluck(freq, seconds=1.2):
    n = samples(seconds)
    w = TAU * freq / RATE
    return [min(1.0, i / 90.0) * math.exp(-i / (RATE * 0.4))
            * (math.sin(w * i) + 0.35 * math.exp(-i / (RATE * 0.15)) * math.sin(2 * w * i) + 0.1 * math.sin(3 * w * i))
            for i in range(n)]


def pad(freq, hold, release=0.6):
    n = samples(hold + release)
    h, a, r = samples(hold), samples(0.4), samples(release)
    w1, w2 = TAU * freq * 0.9985 / RATE, TAU * freq * 1.0015 / RATE  # slight detune for warmth
    out = []
    for i in range(n):
        g = min(1.0, i / a) * (1.0 if i < h else max(0.0, 1.0 - (i - h) / r))
        out.append(g * (math.sin(w1 * i) + math.sin(w2 * i)))
    return out


def snd_music_loop():
    # Four bars at 120 bpm (8 s): C, Am, F, G. Every note is mixed round the loop, so tails
    # that run past the end come back in at the start and the seam cannot be heard.
    rng = random.Random(505)
    bar, eighth = 2.0, 0.25
    n = samples(4 * bar)
    out = [0.0] * n
    chords = ((48, 60, 64, 67), (45, 57, 60, 64), (41, 53, 57, 60), (43, 55, 59, 62))
    arp = (0, 1, 2, 3, 4, 3, 2, 1)
    for b, (root, c1, c2, c3) in enumerate(chords):
        t0 = b * bar
        tones = (c1 + 12, c2 + 12, c3 + 12, c1 + 24, c2 + 24)
        for step, k in enumerate(arp):
            mix_into(out, samples(t0 + step * eighth), pluck(note_freq(tones[k])), 0.22, wrap=True)
        for m in (c1, c2, c3):
            mix_into(out, samples(t0), pad(note_freq(m), bar), 0.05, wrap=True)
        for half in (0.0, bar / 2):
            mix_into(out, samples(t0 + half), ping(note_freq(root), 1.0, 0.5, (1.0, 0.3)), 0.35, wrap=True)
    for step in range(int(4 * bar / eighth)):  # soft shaker, leaning on the off-beats
        shake = highpass(noise(rng, samples(0.05)), 5000)
        shake = [x * math.exp(-i / (RATE * 0.012)) for i, x in enumerate(shake)]
        mix_into(out, samples(step * eighth), shake, 0.06 if step % 2 else 0.03, wrap=True)
    return out, 0.7


def snd_roar():
    rng = random.Random(606)
    n = samples(1.2)
    breath = noise(rng, n)
    src, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        freq = 55.0 + 40.0 * math.exp(-((t - 0.25) / 0.3) ** 2) + 3.0 * math.sin(TAU * 6.0 * t)
        phase += freq / RATE
        saw = 2.0 * (phase - math.floor(phase)) - 1.0
        sub = math.sin(math.pi * phase)  # an octave below: makes the beast sound big
        growl = 0.65 + 0.35 * math.sin(TAU * 26.0 * t + 2.0 * math.sin(TAU * 3.0 * t))
        src.append((0.7 * saw + 0.5 * sub + 0.4 * breath[i]) * growl)
    throat = [a + 0.6 * b + 0.8 * c for a, b, c in
              zip(bandpass(src, 320, 2.5), bandpass(src, 750, 3.0), lowpass(src, 180))]
    env = envelope(n, 0.12, None, 0.45)
    return [math.tanh(2.0 * x) * e for x, e in zip(throat, env)], 0.85


def snd_brake():
    # Tyres scrubbing: a squeal that wavers and falls in pitch over band-passed hiss, fading as the car stops.
    rng = random.Random(707)
    n = samples(0.9)
    hiss = bandpass(noise(rng, n), 1800, 1.5)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        phase += (2300.0 - 500.0 * t + 60.0 * math.sin(TAU * 9.0 * t)) / RATE
        squeal = math.sin(TAU * phase) + 0.3 * math.sin(TAU * 2.0 * phase)
        out.append((0.55 * squeal + 1.4 * hiss[i]) * math.exp(-t / 0.5))
    env = envelope(n, 0.02, None, 0.12)
    return [math.tanh(1.4 * x) * e for x, e in zip(out, env)], 0.6


def snd_loot_spawn():
    # A quick rising sparkle as loot appears: three bell pings a fifth and an octave apart.
    out = [0.0] * samples(0.32)
    for k, (freq, start) in enumerate(((1046.5, 0.0), (1568.0, 0.07), (2093.0, 0.14))):
        mix_into(out, samples(start), ping(freq, 0.18, 0.05, (1.0, 0.0, 0.2)), 0.7 - 0.15 * k)
    return out, 0.5


def snd_loot_idle_loop():
    # Exactly one second of soft shimmer: 880 and 1320 Hz beating at 2 Hz and 3 Hz, whole cycles per second.
    n = RATE
    out = []
    for i in range(n):
        t = i / RATE
        shimmer = 0.6 + 0.4 * math.sin(TAU * 2.0 * t)
        out.append(shimmer * (math.sin(TAU * 880.0 * t) + 0.5 * math.sin(TAU * 1320.0 * t) * math.sin(TAU * 3.0 * t)))
    return out, 0.15


# The mix: each sound's peak (0..1 of full scale) chosen for its loudness (RMS) beside the music, which the
# menu plays at 0.6 (RMS about 0.1) and which goes on into the levels. The generators' own peaks made a level
# about four times as loud as the menu and clipped it: a level's eight loot pieces start their spawn sound and
# then their idle loop in step, so their waves add up whole, and the roar and the engine alone were as loud as
# the music at full scale.
MIX_PEAKS = {
    'loot_idle_loop.wav': 0.02,  # eight in step at 0.8 volume: RMS about 0.04 together
    'loot_spawn.wav': 0.06,      # eight at once at a level's start: RMS about 0.12 together
    'coin.wav': 0.5, 'pickup.wav': 0.5, 'brake.wav': 0.45,
    'roar.wav': 0.35,            # RMS about 0.15
    'engine_loop.wav': 0.25,     # RMS about 0.12 at full throttle, a quarter of it standing
    'crash.wav': 0.55,           # with the music's peak, still short of full scale
}


def mixed_peak(name, peak):
    """The peak a sound is written at: the mix's, where it has one."""
    return MIX_PEAKS.get(name, peak)


SOUNDS = {
    'brake.wav': snd_brake, 'click.wav': snd_click, 'coin.wav': snd_coin, 'crash.wav': snd_crash,
    'engine_loop.wav': snd_engine_loop, 'music_loop.wav': snd_music_loop, 'roar.wav': snd_roar,
    'pickup.wav': snd_pickup, 'typewriter.wav': snd_typewriter,
    'loot_spawn.wav': snd_loot_spawn, 'loot_idle_loop.wav': snd_loot_idle_loop,
}

PICTURES_README = f"""# Pictures

Generated UI art, icons, minimap mask and border, blood splash, danger edge, title card and sky gradients (PNG, RGBA, straight alpha).
9-slice borders: button.png and button_pressed.png {BUTTON_SLICE} px, panel.png, panel_solid.png and chosen_frame.png {PANEL_SLICE} px, bar_back.png and bar_fill.png {BAR_SLICE} px left and right, danger_edge.png {DANGER_EDGE_SLICE} px (drawn without its middle).
Do not edit by hand: `python3 scripts/make-content.py` remakes every file here, byte for byte.
"""

SOUNDS_README = f"""# Sounds

Generated sound effects and loops (WAV, 16-bit PCM mono, {RATE} Hz); engine_loop.wav, music_loop.wav and loot_idle_loop.wav loop seamlessly.
Do not edit by hand: `python3 scripts/make-content.py` remakes every file here, byte for byte.
"""


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / 'content'
    pictures, sounds = root / 'pictures', root / 'sounds'
    pictures.mkdir(parents=True, exist_ok=True)
    sounds.mkdir(parents=True, exist_ok=True)
    for name, make in PICTURES.items():
        (pictures / name).write_bytes(png_bytes(make()))
    for name, make in SOUNDS.items():
        xs, peak = make()
        wav_bytes_to(sounds / name, xs, mixed_peak(name, peak))
    (pictures / 'README.md').write_text(PICTURES_README)
    (pictures / 'borders.json').write_text(
        '{\n' + ',\n'.join(f'  {json.dumps(k)}: {json.dumps(v)}' for k, v in PICTURE_BORDERS.items()) + '\n}\n')
    (sounds / 'README.md').write_text(SOUNDS_README)
    write_web_icons(root)
    print(f'wrote {len(PICTURES)} pictures to {pictures} and {len(SOUNDS)} sounds to {sounds}')


if __name__ == '__main__':
    main()
