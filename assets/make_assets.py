#!/usr/bin/python3
"""Draws Larkspan's pictures and writes them beside this script.

    /usr/bin/python3 assets/make_assets.py

Everything is drawn here from code; the same Pillow gives the same bytes on
every run. The GIF, ICO and BMP files are written by hand rather than by
Pillow's savers, because the program wants exact layouts Pillow won't give:
a GIF89a with a full 256-colour global table, and 16-colour (4 bpp) icons.
"""

import math
import os
import struct

from PIL import Image, ImageDraw, ImageFilter

HERE = os.path.dirname(os.path.abspath(__file__))

SS = 8  # supersampling factor for the small pictures

# One 16-colour palette for all icons keeps them a family. Index 0 is black
# because an ICO pixel is transparent where the mask bit is 1 and the colour is 0.
PALETTE16 = [
    (0, 0, 0),        # 0 transparent / black
    (38, 46, 88),     # 1 outline navy
    (255, 255, 255),  # 2 white
    (251, 247, 233),  # 3 paper
    (196, 210, 232),  # 4 pale blue-grey
    (128, 178, 232),  # 5 sky
    (52, 104, 192),   # 6 deep blue
    (132, 100, 214),  # 7 larkspur violet
    (190, 166, 244),  # 8 light violet
    (84, 56, 154),    # 9 deep violet
    (98, 172, 86),    # 10 leaf green
    (46, 112, 62),    # 11 dark green
    (252, 214, 84),   # 12 yellow
    (232, 150, 48),   # 13 amber
    (214, 68, 72),    # 14 red
    (136, 140, 160),  # 15 grey
]
NAVY, WHITE, PAPER, PALE, SKY, BLUE = 1, 2, 3, 4, 5, 6
VIOLET, LILAC, DEEPVIOLET, GREEN, DARKGREEN = 7, 8, 9, 10, 11
YELLOW, AMBER, RED, GREY = 12, 13, 14, 15


# ---------------------------------------------------------------- drawing aid

class Pen:
    """Draws palette indices on a supersampled canvas in 'design units' (0..32
    across the icon), with line widths in output pixels so 16 px icons keep
    1 px lines. Drawing indices, not colours, means shrinking never invents a
    muddy in-between colour."""

    def __init__(self, size):
        self.size = size
        self.k = size * SS / 32.0
        self.img = Image.new('L', (size * SS, size * SS), CLEAR)
        self.d = ImageDraw.Draw(self.img)

    def pt(self, x, y):
        return (x * self.k, y * self.k)

    def mid(self, x, y):
        """A point moved to the middle of its output pixel, so a 1 px stroke
        falls on one row of pixels instead of half on two."""
        def snap(v):
            return math.floor(v * self.k / SS) * SS + (SS - 1) / 2.0
        return (snap(x), snap(y))

    def box(self, x0, y0, x1, y1):
        return [x0 * self.k, y0 * self.k, x1 * self.k - 1, y1 * self.k - 1]

    def w(self, px):
        return max(1, int(round(px * SS)))

    def ellipse(self, box, fill, outline=None, width=1.0):
        self.d.ellipse(self.box(*box), fill=fill, outline=outline, width=self.w(width))

    def poly(self, pts, fill, outline=None, width=1.0):
        if fill is not None:
            self.d.polygon([self.pt(x, y) for x, y in pts], fill=fill)
        if outline is not None:
            pts = [self.mid(x, y) for x, y in pts]
            self.d.line(pts + [pts[0]], fill=outline, width=self.w(width), joint='curve')

    def rect(self, box, fill, outline=None, width=1.0):
        self.d.rectangle(self.box(*box), fill=fill, outline=outline, width=self.w(width))

    def line(self, pts, colour, width=1.0):
        self.d.line([self.mid(x, y) for x, y in pts], fill=colour,
                    width=self.w(width), joint='curve')

    def arc(self, box, start, end, colour, width=1.0):
        self.d.arc(self.box(*box), start, end, fill=colour, width=self.w(width))

    def finish(self):
        """Each output pixel takes the index that covers most of it. Outlines
        and white marks weigh more, so thin strokes survive the shrink."""
        px = self.img.load()
        idx, mask = [], []
        for y in range(self.size):
            row_i, row_m = [], []
            for x in range(self.size):
                score = {}
                for sy in range(y * SS, (y + 1) * SS):
                    for sx in range(x * SS, (x + 1) * SS):
                        v = px[sx, sy]
                        score[v] = score.get(v, 0) + WEIGHT.get(v, 1.0)
                best = max(sorted(score), key=lambda v: score[v])
                row_i.append(0 if best == CLEAR else best)
                row_m.append(1 if best == CLEAR else 0)
            idx.append(row_i)
            mask.append(row_m)
        return idx, mask


# Hand-placed pixels for the 16 px marks, where shapes drawn at that size
# come out as blobs. '.' is see-through, ' ' leaves what is underneath.
ART_KEY = {'#': NAVY, 'w': WHITE, 'p': PAPER, 'g': PALE, 's': SKY, 'b': BLUE,
           'v': VIOLET, 'l': LILAC, 'd': DEEPVIOLET, 'e': GREEN, 'k': DARKGREEN,
           'y': YELLOW, 'a': AMBER, 'r': RED, 'm': GREY}


def stamp(picture, x0, y0, art):
    idx, mask = picture
    for dy, row in enumerate(art.strip('\n').split('\n')):
        for dx, c in enumerate(row):
            if c == ' ':
                continue
            x, y = x0 + dx, y0 + dy
            idx[y][x] = 0 if c == '.' else ART_KEY[c]
            mask[y][x] = 1 if c == '.' else 0
    return picture


CLEAR = 255  # canvas value for "nothing drawn here"
WEIGHT = {NAVY: 1.3, DEEPVIOLET: 1.2, WHITE: 1.3, CLEAR: 0.9}


# ---------------------------------------------------------------- the icons

def draw_floret(p, cx, cy, r, petals=True):
    """One larkspur floret: round petals around a pale eye, with a dark rim
    one output pixel wide so it stands clear of the sky."""
    rim = 32.0 / p.size
    for colour, grow in ((DEEPVIOLET, rim), (VIOLET, 0)):
        if petals:
            for n in range(5):
                a = -math.pi / 2 + n * 2 * math.pi / 5
                px, py = cx + math.cos(a) * r * 0.45, cy + math.sin(a) * r * 0.45
                pr = r * 0.6 + grow
                p.ellipse((px - pr, py - pr, px + pr, py + pr), colour)
        else:
            p.ellipse((cx - r - grow, cy - r - grow, cx + r + grow, cy + r + grow), colour)
    e = max(r * 0.3, rim * 0.6)
    p.ellipse((cx - e, cy - e, cx + e, cy + e), LILAC)


LARKSPUR_16 = """
.....######.....
...##sssvss##...
..#ssssvdvsss#..
.#sssssskvvsss#.
.#sssvvskvdsss#.
#sssvlvvkssssss#
#sssvvvdksvvsss#
#ssssddskvlvvss#
#ssssvvskvvvdss#
#sssvlvvksddsss#
#eeevvvdkssseee#
.#eeeddekeekee#.
.#eeeekekekeee#.
..#eeeekkkeee#..
...##eeekee##...
.....######.....
"""


def icon_larkspur(size):
    """The program's mark: a larkspur spike on a round patch of sky and meadow."""
    if size < 24:
        return stamp(([[0] * 16 for _ in range(16)], [[1] * 16 for _ in range(16)]),
                     0, 0, LARKSPUR_16)
    p = Pen(size)
    p.ellipse((0, 0, 32, 32), SKY)
    p.d.chord(p.box(0, 0, 32, 32), 25, 155, fill=GREEN)
    p.line([(16, 29), (16, 4)], DARKGREEN, 1.0)
    p.poly([(16, 28), (8, 23), (11, 28)], DARKGREEN)
    p.poly([(16, 28), (24, 23), (21, 28)], DARKGREEN)
    # florets climb the stem turn about, smaller towards the bud
    draw_floret(p, 16, 3.5, 1.6, False)
    draw_floret(p, 19, 7.5, 2.4)
    draw_floret(p, 12.5, 11.5, 3.0)
    draw_floret(p, 19.5, 15.5, 3.4)
    draw_floret(p, 12, 20.5, 3.8)
    p.ellipse((0, 0, 32, 32), None, NAVY, 1)
    return p.finish()


def bulb(p, small):
    if not small:
        for a in (-160, -125, -55, -20):
            r = math.radians(a)
            p.line([(16 + math.cos(r) * 10.5, 12 + math.sin(r) * 10.5),
                    (16 + math.cos(r) * 13.5, 12 + math.sin(r) * 13.5)], AMBER, 1.5)
    glass = (8, 4, 24, 20) if not small else (6, 1, 26, 21)
    p.ellipse(glass, YELLOW, NAVY, 1)
    p.poly([(11.5, 18), (20.5, 18), (19.5, 23.5), (12.5, 23.5)], YELLOW)
    p.line([(11.5, 18), (12.5, 23.5)], NAVY, 1)
    p.line([(20.5, 18), (19.5, 23.5)], NAVY, 1)
    if not small:
        p.arc((10, 6, 18, 14), 180, 260, WHITE, 1.5)
        p.line([(14, 23), (14.5, 17), (16, 15.5), (17.5, 17), (18, 23)], AMBER, 1)
    else:
        p.ellipse((10, 5, 15, 10), WHITE)
    p.rect((12, 23, 20, 29), GREY, NAVY, 1)
    if not small:
        p.line([(12.5, 25.5), (19.5, 25.5)], PALE, 1)
    p.poly([(13.5, 29), (18.5, 29), (17, 31.5), (15, 31.5)], NAVY)


def icon_bulb(size):
    p = Pen(size)
    bulb(p, size < 24)
    return p.finish()


def page(p, small):
    """The wordlist page shared by the add, edit and remove icons."""
    x0, y0, x1, y1, ear = (5, 2, 25, 30, 7) if not small else (4, 1, 25, 30, 8)
    p.poly([(x0, y0), (x1 - ear, y0), (x1, y0 + ear), (x1, y1), (x0, y1)], PAPER, NAVY, 1)
    p.poly([(x1 - ear, y0), (x1 - ear, y0 + ear), (x1, y0 + ear)], PALE, NAVY, 1)
    rows = (10, 14.5, 19, 23.5) if not small else (12, 18)
    for i, y in enumerate(rows):
        end = x1 - 4 if i % 2 == 0 else x1 - 8
        if not small:
            p.line([(x0 + 4, y), (end, y)], BLUE if i else VIOLET, 1.5)
        else:
            p.line([(x0 + 4, y), (end, y)], SKY, 1)


def badge(p, colour):
    p.ellipse((15, 15, 32, 32), colour, NAVY, 1)
    return 23.5, 23.5


PLUS_16 = """
..#####..
.#eeeee#.
#eeeweee#
#eeeweee#
#ewwwwwe#
#eeeweee#
#eeeweee#
.#eeeee#.
..#####..
"""

CROSS_16 = """
..#####..
.#rrrrr#.
#rwrrrwr#
#rrwrwrr#
#rrrwrrr#
#rrwrwrr#
#rwrrrwr#
.#rrrrr#.
..#####..
"""


def icon_add(size):
    p = Pen(size)
    page(p, size < 24)
    if size < 24:
        return stamp(p.finish(), 7, 7, PLUS_16)
    cx, cy = badge(p, GREEN)
    p.line([(cx - 5, cy), (cx + 5, cy)], WHITE, 2.0)
    p.line([(cx, cy - 5), (cx, cy + 5)], WHITE, 2.0)
    return p.finish()


def icon_edit(size):
    p = Pen(size)
    small = size < 24
    page(p, small)
    # a pencil lying across the page, point down to the left
    ang = math.radians(-45)
    ux, uy = math.cos(ang), math.sin(ang)      # along the pencil, towards the end
    vx, vy = -uy, ux                            # across it
    hw = 3.0 if not small else 3.6
    tipx, tipy = (10, 29) if not small else (8, 30)

    def at(s, o):
        return (tipx + ux * s + vx * o, tipy + uy * s + vy * o)

    length = 25 if not small else 27
    wood = 6.5
    p.poly([at(wood, -hw), at(length - 4, -hw), at(length - 4, hw), at(wood, hw)], YELLOW, NAVY, 1)
    if not small:
        p.line([at(wood, 0), at(length - 4, 0)], AMBER, 1)
    p.poly([at(length - 4, -hw), at(length, -hw), at(length, hw), at(length - 4, hw)], RED, NAVY, 1)
    p.poly([at(0, 0), at(wood, -hw), at(wood, hw)], PAPER, NAVY, 1)
    p.poly([at(0, 0), at(2.5, -hw * 2.5 / wood), at(2.5, hw * 2.5 / wood)], NAVY)
    return p.finish()


def icon_remove(size):
    p = Pen(size)
    page(p, size < 24)
    if size < 24:
        return stamp(p.finish(), 7, 7, CROSS_16)
    cx, cy = badge(p, RED)
    p.line([(cx - 3.6, cy - 3.6), (cx + 3.6, cy + 3.6)], WHITE, 2.0)
    p.line([(cx - 3.6, cy + 3.6), (cx + 3.6, cy - 3.6)], WHITE, 2.0)
    return p.finish()


def icon_help(size):
    p = Pen(size)
    small = size < 24
    p.ellipse((0, 0, 32, 32), BLUE, NAVY, 1)
    if not small:
        p.ellipse((3, 3, 29, 29), None, SKY, 1)  # inner ring, like light on a glass button
    t = 3.5 if not small else 2.0
    # the hook of the question mark, then its stem and dot
    p.arc((10, 5.5, 22, 17.5), 180, 400, WHITE, t)
    p.line([(16 + 6 * math.cos(math.radians(40)) - 0.2, 11.5 + 6 * math.sin(math.radians(40)) - 0.2),
            (16, 18), (16, 21)], WHITE, t)
    d = 2.2 if not small else 2.0
    p.ellipse((16 - d, 25.5 - d, 16 + d, 25.5 + d), WHITE)
    return p.finish()


# ---------------------------------------------------------------- ICO and BMP

def dib_rows_4bpp(idx):
    """XOR pixel rows, bottom-up, two pixels a byte, rows padded to 4 bytes."""
    out = bytearray()
    for row in reversed(idx):
        b = bytearray()
        for x in range(0, len(row), 2):
            hi = row[x]
            lo = row[x + 1] if x + 1 < len(row) else 0
            b.append((hi << 4) | lo)
        while len(b) % 4:
            b.append(0)
        out += b
    return bytes(out)


def dib_rows_1bpp(mask):
    out = bytearray()
    for row in reversed(mask):
        b = bytearray()
        for x in range(0, len(row), 8):
            v = 0
            for k in range(8):
                if x + k < len(row) and row[x + k]:
                    v |= 0x80 >> k
            b.append(v)
        while len(b) % 4:
            b.append(0)
        out += b
    return bytes(out)


def palette_bytes(pal):
    return b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in pal)


def ico_image(idx, mask):
    size = len(idx)
    xor = dib_rows_4bpp(idx)
    andm = dib_rows_1bpp(mask)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 4, 0,
                         len(xor) + len(andm), 0, 0, 16, 0)
    return header + palette_bytes(PALETTE16) + xor + andm


def write_ico(path, draw):
    images = []
    for size in (32, 16):
        idx, mask = draw(size)
        # the corners must stay see-through or the icon shows a square
        assert mask[0][0] == 1 and mask[-1][-1] == 1, path
        images.append((size, ico_image(idx, mask)))
    out = bytearray(struct.pack('<HHH', 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for size, data in images:
        out += struct.pack('<BBBBHHII', size, size, 16, 0, 1, 4, len(data), offset)
        offset += len(data)
    for _, data in images:
        out += data
    with open(path, 'wb') as f:
        f.write(out)


HINT_BACK = (238, 241, 248)


def write_bmp(path):
    pal = list(PALETTE16)
    pal[0] = HINT_BACK  # index 0 is the plain background here, not transparency
    idx, mask = icon_bulb(16)
    idx = [[0 if m else i for i, m in zip(ri, rm)] for ri, rm in zip(idx, mask)]
    pixels = dib_rows_4bpp(idx)
    info = struct.pack('<IiiHHIIiiII', 40, 16, 16, 1, 4, 0, len(pixels), 2835, 2835, 16, 0)
    off = 14 + len(info) + 64
    head = struct.pack('<2sIHHI', b'BM', off + len(pixels), 0, 0, off)
    with open(path, 'wb') as f:
        f.write(head + info + palette_bytes(pal) + pixels)


# ---------------------------------------------------------------- background

W, H = 600, 450


def lerp(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def draw_background():
    k = 2  # drawn at twice the size, then shrunk for soft edges
    img = Image.new('RGB', (W * k, H * k))
    d = ImageDraw.Draw(img)
    top, horizon = (190, 220, 246), (240, 247, 252)
    for y in range(H * k):
        t = min(1.0, y / (300.0 * k))
        d.line([(0, y), (W * k, y)], fill=lerp(top, horizon, t ** 0.8))

    # a pale sun with a halo, top right
    glow = Image.new('L', img.size, 0)
    ImageDraw.Draw(glow).ellipse([480 * k, 20 * k, 580 * k, 120 * k], fill=150)
    glow = glow.filter(ImageFilter.GaussianBlur(30 * k))
    img = Image.composite(Image.new('RGB', img.size, (255, 248, 214)), img, glow)
    d = ImageDraw.Draw(img)
    d.ellipse([506 * k, 46 * k, 554 * k, 94 * k], fill=(255, 243, 196))

    # clouds: clusters of soft white puffs
    clouds = Image.new('L', img.size, 0)
    cd = ImageDraw.Draw(clouds)
    for cx, cy, s in ((110, 70, 1.0), (330, 45, 0.75), (250, 150, 0.55), (450, 175, 0.6)):
        for dx, dy, r in ((-40, 6, 22), (-14, -8, 30), (20, -2, 26), (46, 8, 18), (0, 12, 24)):
            x, y, rr = (cx + dx * s) * k, (cy + dy * s) * k, r * s * k
            cd.ellipse([x - rr, y - rr, x + rr, y + rr], fill=200)
    clouds = clouds.filter(ImageFilter.GaussianBlur(5 * k))
    img = Image.composite(Image.new('RGB', img.size, (255, 255, 255)), img, clouds)

    # two rolling meadows
    def hill(base, amp, f, ph, colour):
        pts = [(0, H * k)]
        for x in range(0, W * k + 1, 4):
            xx = x / k
            y = base + amp * math.sin(xx * f + ph) + amp * 0.4 * math.sin(xx * f * 2.3 + ph * 1.7)
            pts.append((x, y * k))
        pts.append((W * k, H * k))
        ImageDraw.Draw(img).polygon(pts, fill=colour)

    hill(340, 10, 0.011, 0.5, (220, 238, 206))
    hill(375, 12, 0.008, 2.6, (204, 230, 190))
    hill(412, 8, 0.013, 4.1, (190, 222, 178))

    # larks: small soft strokes far off in the sky
    d = ImageDraw.Draw(img)
    for bx, by, s in ((200, 95, 1.0), (222, 108, 0.8), (405, 88, 0.9)):
        pts_l = [(bx - 9 * s, by - 3 * s), (bx - 4 * s, by - 4 * s), (bx, by)]
        pts_r = [(bx, by), (bx + 4 * s, by - 4 * s), (bx + 9 * s, by - 3 * s)]
        for pts in (pts_l, pts_r):
            d.line([(x * k, y * k) for x, y in pts], fill=(150, 170, 200), width=2 * k // 2 + 1,
                   joint='curve')

    # larkspur spikes at both sides, kept pale so text stays readable over them
    spikes = ((34, 448, 150, -0.10), (62, 452, 110, 0.05), (12, 452, 80, 0.12),
              (566, 448, 140, 0.08), (540, 452, 95, -0.06), (590, 452, 70, -0.12))
    for n, (sx, sy, height, lean) in enumerate(spikes):
        petal = (176, 156, 236) if n % 2 == 0 else (160, 176, 238)
        eye = (232, 224, 250)
        stem = (150, 196, 140)
        tipx, tipy = sx + lean * height, sy - height
        d.line([(sx * k, sy * k), (tipx * k, tipy * k)], fill=stem, width=3 * k)
        for side in (-1, 1):
            lx, ly = sx + lean * 20, sy - 20
            d.polygon([(lx * k, ly * k), ((lx + side * 16) * k, (ly - 14) * k),
                       ((lx + side * 5) * k, (ly - 2) * k)], fill=stem)
        steps = int(height / 13)
        for i in range(steps):
            t = 0.28 + 0.72 * i / max(1, steps - 1)
            x, y = sx + lean * height * t, sy - height * t
            r = 8.5 * (1.0 - 0.65 * t)
            off = 4 if i % 2 else -4
            x += off * (1.0 - t)
            if t > 0.85:
                d.ellipse([(x - r * 0.6) * k, (y - r) * k, (x + r * 0.6) * k, (y + r) * k],
                          fill=lerp(petal, (255, 255, 255), 0.3))
                continue
            for j in range(5):
                a = -math.pi / 2 + j * 2 * math.pi / 5
                px, py = x + math.cos(a) * r * 0.55, y + math.sin(a) * r * 0.55
                pr = r * 0.55
                d.ellipse([(px - pr) * k, (py - pr) * k, (px + pr) * k, (py + pr) * k], fill=petal)
            # the spur that gives the flower its name
            d.line([((x + r * 0.4) * k, (y - r * 0.3) * k), ((x + r * 1.3) * k, (y - r * 1.1) * k)],
                   fill=petal, width=max(2, int(r * 0.35 * k)))
            e = r * 0.3
            d.ellipse([(x - e) * k, (y - e) * k, (x + e) * k, (y + e) * k], fill=eye)

    return img.resize((W, H), Image.LANCZOS)


def to_256(img):
    """Median-cut palette, then a dithered mapping onto it (smooth sky, no bands)."""
    pal_img = img.quantize(colors=256, method=Image.Quantize.MEDIANCUT)
    out = img.quantize(palette=pal_img, dither=Image.Dither.FLOYDSTEINBERG)
    pal = out.getpalette()[:768]
    pal += [0] * (768 - len(pal))  # always a full 256-entry table
    return out, bytes(pal)


def lzw(indices, min_size=8):
    clear, eoi = 1 << min_size, (1 << min_size) + 1
    out = bytearray()
    acc = nbits = 0

    def emit(code, size):
        nonlocal acc, nbits
        acc |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            nbits -= 8

    size = min_size + 1
    table = {}
    nxt = eoi + 1
    emit(clear, size)
    prefix = indices[0]
    for c in indices[1:]:
        key = (prefix << 8) | c
        code = table.get(key)
        if code is not None:
            prefix = code
            continue
        emit(prefix, size)
        if nxt < 4096:
            table[key] = nxt
            nxt += 1
            if nxt > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear, size)
            table = {}
            nxt = eoi + 1
            size = min_size + 1
        prefix = c
    emit(prefix, size)
    emit(eoi, size)
    if nbits:
        out.append(acc & 0xFF)
    return bytes(out)


def interlaced_rows(h):
    for start, step in ((0, 8), (4, 8), (2, 4), (1, 2)):
        yield from range(start, h, step)


def write_gif(path, pimg, pal):
    w, h = pimg.size
    data = pimg.tobytes()
    order = bytearray()
    for y in interlaced_rows(h):
        order += data[y * w:(y + 1) * w]
    out = bytearray(b'GIF89a')
    # global table present, 8-bit colour resolution, 2^(7+1) = 256 entries
    out += struct.pack('<HHBBB', w, h, 0xF7, 0, 0)
    out += pal
    # one image, interlaced, no local table; no graphic control block, so no transparency
    out += b'\x2C' + struct.pack('<HHHHB', 0, 0, w, h, 0x40)
    out.append(8)
    body = lzw(bytes(order))
    for i in range(0, len(body), 255):
        chunk = body[i:i + 255]
        out.append(len(chunk))
        out += chunk
    out.append(0)
    out.append(0x3B)
    with open(path, 'wb') as f:
        f.write(out)


ICONS = (
    ('form1.ico', icon_larkspur),
    ('form2.ico', icon_bulb),
    ('form4.ico', icon_add),
    ('form5.ico', icon_edit),
    ('form6.ico', icon_remove),
    ('form7.ico', icon_help),
)


def write_png(path, idx, mask):
    # The desktop's icon theme takes PNG, not ICO: the same pixels, mask as alpha.
    size = len(idx)
    img = Image.new('RGBA', (size, size))
    img.putdata([PALETTE16[i] + ((0,) if m else (255,))
                 for ri, rm in zip(idx, mask) for i, m in zip(ri, rm)])
    img.save(path, 'PNG')


def main():
    for size in (16, 32):
        write_png(os.path.join(HERE, 'larkspan-%d.png' % size), *icon_larkspur(size))
    pimg, pal = to_256(draw_background())
    write_gif(os.path.join(HERE, 'background.gif'), pimg, pal)
    for name, draw in ICONS:
        write_ico(os.path.join(HERE, name), draw)
    write_bmp(os.path.join(HERE, 'hint.bmp'))


if __name__ == '__main__':
    main()
