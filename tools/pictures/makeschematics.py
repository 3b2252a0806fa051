#!/usr/bin/env python3
"""Draws the background pictures of the schematics (the welcome page, the page
of a parameter set opened from a file and the cockpits of the connected drives)
as PNG files: flat cards, gradients and a small
drawing of an inverter and its motor. The texts, gauges, bars and value fields
are the schematics' own items and lie on top. Run from the repository root:
    tools/pictures/makeschematics.py schematics
Only the standard library is used.
"""
import math
import os
import struct
import sys
import zlib


class Picture:
    def __init__(self, width, height, colour=(255, 255, 255)):
        self.w, self.h = width, height
        self.px = bytearray(bytes(colour) * (width * height))

    def blend(self, x, y, colour, cover):
        if cover <= 0.0 or not (0 <= x < self.w and 0 <= y < self.h):
            return
        i = (y * self.w + x) * 3
        if cover >= 1.0:
            self.px[i:i + 3] = bytes(colour)
            return
        for k in range(3):
            self.px[i + k] = int(round(self.px[i + k] * (1.0 - cover) + colour[k] * cover))

    def vgradient(self, x0, y0, x1, y1, top, bottom):
        for y in range(y0, y1):
            t = (y - y0) / max(1, y1 - y0 - 1)
            c = bytes(int(round(top[k] + (bottom[k] - top[k]) * t)) for k in range(3))
            row = c * (x1 - x0)
            i = (y * self.w + x0) * 3
            self.px[i:i + len(row)] = row

    def rect(self, x0, y0, x1, y1, colour):
        self.vgradient(x0, y0, x1, y1, colour, colour)

    def round_rect(self, x0, y0, x1, y1, r, colour):
        """A rounded rectangle; the corners' edges are smoothed by their distance."""
        for y in range(y0, y1):
            for x in range(x0, x1):
                cx = min(max(x + 0.5, x0 + r), x1 - r)
                cy = min(max(y + 0.5, y0 + r), y1 - r)
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                self.blend(x, y, colour, min(1.0, max(0.0, r - d + 0.5)))

    def card(self, x0, y0, x1, y1, r=10, fill=(255, 255, 255)):
        self.round_rect(x0 + 2, y0 + 3, x1 + 2, y1 + 3, r, (205, 212, 223))
        self.round_rect(x0, y0, x1, y1, r, (196, 205, 218))
        self.round_rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, r - 1, fill)

    def circle(self, cx, cy, r, colour):
        for y in range(int(cy - r - 1), int(cy + r + 2)):
            for x in range(int(cx - r - 1), int(cx + r + 2)):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                self.blend(x, y, colour, min(1.0, max(0.0, r - d + 0.5)))

    def line(self, x0, y0, x1, y1, width, colour):
        length = math.hypot(x1 - x0, y1 - y0)
        for y in range(int(min(y0, y1) - width), int(max(y0, y1) + width) + 1):
            for x in range(int(min(x0, x1) - width), int(max(x0, x1) + width) + 1):
                px, py = x + 0.5, y + 0.5
                t = 0.0 if length == 0 else max(0.0, min(1.0, ((px - x0) * (x1 - x0) + (py - y0) * (y1 - y0)) / length ** 2))
                d = math.hypot(px - (x0 + t * (x1 - x0)), py - (y0 + t * (y1 - y0)))
                self.blend(x, y, colour, min(1.0, max(0.0, width / 2.0 - d + 0.5)))

    def save(self, path):
        raw = bytearray()
        stride = self.w * 3
        for y in range(self.h):
            raw.append(0)
            raw += self.px[y * stride:(y + 1) * stride]

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.w, self.h, 8, 2, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
                    chunk(b"IEND", b""))


def inverter_and_motor(p, x, y, scale=1.0):
    """A frequency inverter (a housing with a display and LEDs) cabled to a motor."""
    s = scale
    p.round_rect(int(x + 4 * s), int(y + 6 * s), int(x + 124 * s), int(y + 196 * s), int(10 * s), (170, 180, 195))
    p.round_rect(int(x), int(y), int(x + 120 * s), int(y + 190 * s), int(10 * s), (62, 78, 102))
    p.round_rect(int(x + 6 * s), int(y + 6 * s), int(x + 114 * s), int(y + 184 * s), int(7 * s), (86, 104, 132))
    p.round_rect(int(x + 18 * s), int(y + 22 * s), int(x + 102 * s), int(y + 62 * s), int(4 * s), (30, 44, 60))
    p.rect(int(x + 24 * s), int(y + 30 * s), int(x + 70 * s), int(y + 34 * s), (110, 220, 150))
    p.rect(int(x + 24 * s), int(y + 42 * s), int(x + 56 * s), int(y + 46 * s), (110, 220, 150))
    for i, colour in enumerate([(70, 200, 90), (240, 190, 40), (210, 60, 50)]):
        p.circle(x + (32 + 28 * i) * s, y + 84 * s, 6 * s, colour)
    for i in range(5):
        p.rect(int(x + 22 * s), int(y + (110 + 12 * i) * s), int(x + 98 * s), int(y + (114 + 12 * i) * s),
               (70, 86, 110))
    # The cable in three strands, then the motor: a ribbed body, a terminal box, the shaft.
    for k, colour in enumerate([(130, 90, 50), (40, 40, 40), (120, 120, 120)]):
        yy = y + (160 + 6 * k) * s
        p.line(x + 120 * s, yy, x + 190 * s, yy, 3 * s, colour)
    mx, my = x + 190 * s, y + 110 * s
    p.round_rect(int(mx), int(my), int(mx + 150 * s), int(my + 100 * s), int(14 * s), (58, 96, 150))
    for i in range(7):
        p.rect(int(mx + (16 + 18 * i) * s), int(my + 8 * s), int(mx + (22 + 18 * i) * s), int(my + 92 * s),
               (44, 78, 128))
    p.round_rect(int(mx + 40 * s), int(my - 24 * s), int(mx + 96 * s), int(my + 2 * s), int(4 * s), (72, 112, 168))
    p.rect(int(mx + 150 * s), int(my + 40 * s), int(mx + 190 * s), int(my + 60 * s), (150, 156, 166))
    p.rect(int(mx + 150 * s), int(my + 48 * s), int(mx + 190 * s), int(my + 52 * s), (120, 126, 136))


def welcome(path):
    p = Picture(900, 560)
    p.vgradient(0, 0, 900, 560, (214, 224, 238), (243, 246, 250))
    p.vgradient(0, 0, 900, 96, (246, 248, 252), (228, 235, 245))
    p.rect(0, 96, 900, 100, (0, 140, 210))
    p.card(40, 130, 470, 520)
    p.card(500, 130, 860, 520)
    inverter_and_motor(p, 520, 200, 0.82)
    p.save(path)


def cockpit(path, accent=(0, 140, 210)):
    """The cockpit of a connected drive: a title bar, a row of four gauges, the
    bars, the actual values and the manual control below; the accent colour
    tells the families apart."""
    p = Picture(960, 1010)
    p.vgradient(0, 0, 960, 1010, (222, 229, 239), (244, 246, 250))
    p.card(16, 12, 944, 64, 8, (236, 241, 248))
    p.rect(17, 60, 943, 63, accent)
    p.card(16, 80, 944, 340)
    for i in range(4):
        x = 36 + 228 * i
        p.round_rect(x, 94, x + 204, 98, 2, accent)
    p.card(16, 356, 476, 588)
    p.card(492, 356, 944, 588)
    for i in range(6):
        p.rect(508, 404 + 30 * i, 928, 405 + 30 * i, (226, 231, 238))
    p.card(16, 604, 944, 998)
    p.rect(32, 640, 928, 641, (226, 231, 238))
    p.rect(484, 652, 485, 982, (226, 231, 238))
    inverter_and_motor(p, 770, 18, 0.2)
    p.save(path)


def trends(path, accent=(0, 140, 210)):
    """The trends of a drive: a title bar, the recorder with its settings and
    means beside it, and two XY plots below."""
    p = Picture(1010, 670)
    p.vgradient(0, 0, 1010, 670, (222, 229, 239), (244, 246, 250))
    p.card(16, 8, 994, 52, 8, (236, 241, 248))
    p.rect(17, 48, 993, 51, accent)
    p.card(16, 56, 994, 392)
    p.rect(644, 72, 645, 384, (226, 231, 238))
    p.card(16, 398, 504, 658)
    p.card(516, 398, 994, 658)
    p.save(path)


def trends_button(path, accent=(0, 140, 210)):
    """The cockpit's button to the trends: a small plot with a rising curve."""
    p = Picture(40, 28, (236, 241, 248))
    p.round_rect(0, 0, 40, 28, 5, accent)
    p.round_rect(2, 2, 38, 26, 4, (255, 255, 255))
    for x0, y0, x1, y1 in ((6, 21, 14, 15), (14, 15, 21, 17), (21, 17, 28, 9), (28, 9, 34, 7)):
        p.line(x0, y0, x1, y1, 2, (208, 0, 0))
    p.line(6, 13, 34, 13, 1, (0, 160, 0))
    p.save(path)


def parameter_sheet(p, x, y, scale=1.0):
    """A sheet of a parameter file with a folded corner and its lines of values."""
    s = scale
    w, h, fold = 150 * s, 190 * s, 34 * s
    p.round_rect(int(x + 5 * s), int(y + 6 * s), int(x + w + 5 * s), int(y + h + 6 * s), int(6 * s), (180, 190, 205))
    p.round_rect(int(x), int(y), int(x + w), int(y + h), int(6 * s), (250, 251, 253))
    # The folded corner: the cut-off triangle in the page's colour, then the fold.
    for yy in range(int(y), int(y + fold) + 1):
        for xx in range(int(x + w - fold), int(x + w) + 1):
            if (xx - (x + w - fold)) > (yy - y):
                p.blend(xx, yy, (238, 242, 248), 1.0)
    for yy in range(int(y), int(y + fold) + 1):
        for xx in range(int(x + w - fold), int(x + w - fold + (yy - y)) + 1):
            if xx >= x + w - fold and (xx - (x + w - fold)) <= (yy - y):
                p.blend(xx, yy, (214, 222, 234), 1.0)
    for i in range(8):
        yy = y + (48 + 17 * i) * s
        p.rect(int(x + 18 * s), int(yy), int(x + 66 * s), int(yy + 5 * s), (150, 162, 180))
        p.rect(int(x + 84 * s), int(yy), int(x + (120 - 6 * (i % 3)) * s), int(yy + 5 * s), (0, 140, 210))


def standard(path):
    """The page of a parameter set opened from a file: a title bar, the card of
    the key values on the left, a sheet and the drive on the right."""
    p = Picture(900, 560)
    p.vgradient(0, 0, 900, 560, (214, 224, 238), (243, 246, 250))
    p.vgradient(0, 0, 900, 96, (246, 248, 252), (228, 235, 245))
    p.rect(0, 96, 900, 100, (0, 140, 210))
    p.card(40, 124, 580, 532)
    p.rect(64, 176, 556, 178, (0, 140, 210))
    p.card(604, 124, 860, 532, 10, (238, 242, 248))
    parameter_sheet(p, 640, 150, 0.9)
    inverter_and_motor(p, 630, 350, 0.55)
    p.save(path)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "schematics"
    os.makedirs(folder, exist_ok=True)
    welcome(os.path.join(folder, "welcome.png"))
    cockpit(os.path.join(folder, "cockpit.png"))
    cockpit(os.path.join(folder, "cockpit2.png"), (0, 150, 136))
    cockpit(os.path.join(folder, "cockpit3.png"), (108, 84, 176))
    standard(os.path.join(folder, "standard.png"))
    trends(os.path.join(folder, "trends.png"))
    trends_button(os.path.join(folder, "trendsbutton.png"))


if __name__ == "__main__":
    main()
