#!/usr/bin/env python3
"""Draws the program's tool pictures and data-set pictures as small PNG files.

The pictures are simple flat drawings (shapes, strokes and a tiny pixel font)
rasterised with 4x4 supersampling, so the edges are smooth at 24 and 16
pixels. Run from the repository root:  tools/pictures/makepictures.py resources
Only the standard library is used.
"""
import math
import os
import struct
import sys
import zlib

SS = 4  # supersampling factor


class Canvas:
    def __init__(self, size):
        """size: the side of a square picture, or (width, height)."""
        self.width, self.height = (size, size) if isinstance(size, int) else size
        self.nx = self.width * SS
        self.ny = self.height * SS
        self.px = [[(0, 0, 0, 0)] * self.nx for _ in range(self.ny)]

    # --- painting on the supersampled grid (coordinates in picture pixels) ---
    def _blend(self, x, y, colour):
        r, g, b, a = colour
        if a == 0:
            return
        br, bg, bb, ba = self.px[y][x]
        fa = a / 255.0
        oa = fa + ba / 255.0 * (1 - fa)
        if oa <= 0:
            self.px[y][x] = (0, 0, 0, 0)
            return

        def mix(c, bc):
            return int(round((c * fa + bc * ba / 255.0 * (1 - fa)) / oa))

        self.px[y][x] = (mix(r, br), mix(g, bg), mix(b, bb), int(round(oa * 255)))

    def fill(self, inside, colour):
        """Fills every sample whose centre satisfies inside(x, y) (picture pixels)."""
        for sy in range(self.ny):
            y = (sy + 0.5) / SS
            row = self.px[sy]
            for sx in range(self.nx):
                x = (sx + 0.5) / SS
                if inside(x, y):
                    if callable(colour):
                        self._blend(sx, sy, colour(x, y))
                    else:
                        self._blend(sx, sy, colour)

    def rect(self, x0, y0, x1, y1, colour):
        self.fill(lambda x, y: x0 <= x < x1 and y0 <= y < y1, colour)

    def round_rect(self, x0, y0, x1, y1, r, colour):
        def inside(x, y):
            if not (x0 <= x < x1 and y0 <= y < y1):
                return False
            cx = min(max(x, x0 + r), x1 - r)
            cy = min(max(y, y0 + r), y1 - r)
            return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
        self.fill(inside, colour)

    def frame(self, x0, y0, x1, y1, w, colour):
        self.fill(lambda x, y: x0 <= x < x1 and y0 <= y < y1 and not (
            x0 + w <= x < x1 - w and y0 + w <= y < y1 - w), colour)

    def circle(self, cx, cy, r, colour):
        self.fill(lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, colour)

    def ring(self, cx, cy, r, w, colour):
        self.fill(lambda x, y: (r - w) ** 2 <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r, colour)

    def polygon(self, points, colour):
        def inside(x, y):
            c = False
            j = len(points) - 1
            for i in range(len(points)):
                xi, yi = points[i]
                xj, yj = points[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    c = not c
                j = i
            return c
        self.fill(inside, colour)

    def line(self, x0, y0, x1, y1, w, colour):
        dx, dy = x1 - x0, y1 - y0
        ll = dx * dx + dy * dy

        def inside(x, y):
            t = 0 if ll == 0 else max(0, min(1, ((x - x0) * dx + (y - y0) * dy) / ll))
            px, py = x0 + t * dx, y0 + t * dy
            return (x - px) ** 2 + (y - py) ** 2 <= (w / 2) ** 2
        self.fill(inside, colour)

    def polyline(self, points, w, colour):
        for a, b in zip(points, points[1:]):
            self.line(a[0], a[1], b[0], b[1], w, colour)

    def text(self, x0, y0, s, scale, colour):
        """Draws s with the 5x7 pixel font, each font pixel scale picture pixels."""
        x = x0
        for ch in s:
            glyph = FONT[ch]
            for gy, bits in enumerate(glyph):
                for gx in range(5):
                    if bits & (1 << (4 - gx)):
                        self.rect(x + gx * scale, y0 + gy * scale, x + (gx + 1) * scale, y0 + (gy + 1) * scale,
                                  colour)
            x += 6 * scale

    # --- output ---
    def pixels(self):
        out = []
        for y in range(self.height):
            row = []
            for x in range(self.width):
                acc = [0.0, 0.0, 0.0, 0.0]
                for sy in range(SS):
                    for sx in range(SS):
                        r, g, b, a = self.px[y * SS + sy][x * SS + sx]
                        acc[0] += r * a
                        acc[1] += g * a
                        acc[2] += b * a
                        acc[3] += a
                alpha = acc[3] / (SS * SS)
                if acc[3] > 0:
                    row.append((int(round(acc[0] / acc[3])), int(round(acc[1] / acc[3])),
                                int(round(acc[2] / acc[3])), int(round(alpha))))
                else:
                    row.append((0, 0, 0, 0))
            out.append(row)
        return out

    def save(self, path):
        raw = b''.join(b'\x00' + bytes(c for p in row for c in p) for row in self.pixels())

        def chunk(tag, data):
            body = tag + data
            return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)

        png = b'\x89PNG\r\n\x1a\n'
        png += chunk(b'IHDR', struct.pack('>IIBBBBB', self.width, self.height, 8, 6, 0, 0, 0))
        png += chunk(b'IDAT', zlib.compress(raw, 9))
        png += chunk(b'IEND', b'')
        with open(path, 'wb') as f:
            f.write(png)


FONT = {
    '?': [0x0E, 0x11, 0x01, 0x02, 0x04, 0x00, 0x04],
    '!': [0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04],
    '1': [0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E],
    '2': [0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F],
    '3': [0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E],
    '4': [0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02],
    '%': [0x18, 0x19, 0x02, 0x04, 0x08, 0x13, 0x03],
    '=': [0x00, 0x00, 0x1F, 0x00, 0x1F, 0x00, 0x00],
}

# Palette shared by the pictures.
OUTLINE = (52, 64, 84, 255)
DARK = (40, 48, 60, 255)
WHITE = (255, 255, 255, 255)
PAPER = (250, 250, 246, 255)
BLUE = (46, 110, 190, 255)
LIGHT_BLUE = (120, 170, 225, 255)
GREEN = (48, 150, 72, 255)
LIGHT_GREEN = (120, 200, 120, 255)
RED = (200, 45, 40, 255)
ORANGE = (236, 150, 30, 255)
YELLOW = (250, 205, 70, 255)
FOLDER = (232, 180, 70, 255)
FOLDER_DARK = (190, 135, 40, 255)
GREY = (150, 156, 164, 255)
LIGHT_GREY = (208, 212, 218, 255)
SCREEN = (28, 44, 38, 255)
TRACE = (90, 230, 120, 255)


def vertical(top, bottom, y0, y1):
    def colour(x, y):
        t = max(0.0, min(1.0, (y - y0) / max(1e-6, y1 - y0)))
        return tuple(int(round(a + (b - a) * t)) for a, b in zip(top, bottom))
    return colour


def document(c, x0, y0, x1, y1):
    fold = 4
    c.polygon([(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)], OUTLINE)
    c.polygon([(x0 + 1, y0 + 1), (x1 - fold - 0.5, y0 + 1), (x1 - 1, y0 + fold + 0.5), (x1 - 1, y1 - 1),
               (x0 + 1, y1 - 1)], PAPER)
    c.polygon([(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)], LIGHT_GREY)
    for i, y in enumerate(range(int(y0) + 6, int(y1) - 2, 3)):
        c.rect(x0 + 3, y, x1 - 3 - (i % 2) * 3, y + 1, GREY)


def drive(c, x0, y0, x1, y1):
    """A frequency inverter: a housing with a small display and a keypad."""
    c.round_rect(x0, y0, x1, y1, 1.5, OUTLINE)
    c.round_rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, 1, vertical((214, 220, 228, 255), (160, 170, 182, 255), y0, y1))
    c.rect(x0 + 2.5, y0 + 2.5, x1 - 2.5, y0 + 6.5, SCREEN)
    c.rect(x0 + 3.5, y0 + 4, x0 + 6, y0 + 5, TRACE)
    c.circle(x0 + 4, y1 - 4, 1.3, GREEN)
    c.circle(x1 - 4, y1 - 4, 1.3, RED)


def arrow(c, points, colour, w=2.6, head=4.2):
    (x0, y0), (x1, y1) = points
    ang = math.atan2(y1 - y0, x1 - x0)
    bx, by = x1 - math.cos(ang) * head, y1 - math.sin(ang) * head
    c.line(x0, y0, bx, by, w, colour)
    px, py = -math.sin(ang), math.cos(ang)
    c.polygon([(x1, y1), (bx + px * head * 0.75, by + py * head * 0.75),
               (bx - px * head * 0.75, by - py * head * 0.75)], colour)


def pic_transparent(c):
    pass


def pic_open(c):
    c.polygon([(2, 6), (9, 6), (11, 8), (20, 8), (20, 19), (2, 19)], FOLDER_DARK)
    c.polygon([(5, 11), (23, 11), (20, 20), (2, 20)], OUTLINE)
    c.polygon([(5.8, 12), (21.7, 12), (19.3, 19.2), (3.3, 19.2)], vertical((255, 220, 120, 255), FOLDER, 12, 19))
    arrow(c, [(15, 9), (15, 2.5)], GREEN, 2.2, 3.4)


def pic_save(c):
    c.round_rect(3, 3, 21, 21, 1.5, OUTLINE)
    c.round_rect(4, 4, 20, 20, 1, BLUE)
    c.rect(7, 4, 17, 10, PAPER)
    c.rect(13.5, 5, 15.5, 9, BLUE)
    c.rect(6, 13, 18, 20, LIGHT_GREY)
    c.rect(7.5, 15, 16.5, 16, GREY)
    c.rect(7.5, 17.5, 16.5, 18.5, GREY)


def plug(c, x, y, flip, colour):
    s = -1 if flip else 1
    body = [(x, y - 4), (x + s * 6, y - 4), (x + s * 6, y + 4), (x, y + 4)]
    c.polygon(body, OUTLINE)
    c.polygon([(x + s * 0.8, y - 3.2), (x + s * 5.2, y - 3.2), (x + s * 5.2, y + 3.2), (x + s * 0.8, y + 3.2)],
              colour)
    c.line(x + s * 6, y, x + s * 9.5, y, 2.2, OUTLINE)


def pic_connect(c):
    plug(c, 12.5, 12, False, LIGHT_GREEN)
    plug(c, 11.5, 12, True, LIGHT_GREEN)
    c.line(12.8, 10, 14.5, 10, 1, DARK)
    c.line(12.8, 14, 14.5, 14, 1, DARK)


def pic_disconnect(c):
    plug(c, 15, 12, False, LIGHT_GREY)
    plug(c, 9, 12, True, LIGHT_GREY)
    c.line(9, 10, 11.5, 10, 1, DARK)
    c.line(9, 14, 11.5, 14, 1, DARK)
    c.line(10.5, 4, 13.5, 20, 2, RED)


def pic_import(c):
    document(c, 9, 2, 22, 22)
    arrow(c, [(1, 13), (12, 13)], GREEN, 2.8, 4.5)


def pic_export(c):
    document(c, 2, 2, 15, 22)
    c.rect(4, 5, 13, 6, BLUE)
    arrow(c, [(11, 13), (23, 13)], BLUE, 2.8, 4.5)


def pic_download(c):
    drive(c, 6, 11, 18, 23)
    arrow(c, [(12, 0.5), (12, 10.5)], BLUE, 3, 4.5)


def pic_fdownload(c):
    document(c, 1, 1, 11, 14)
    drive(c, 11, 11, 23, 23)
    arrow(c, [(8, 17), (14.5, 8.5)], BLUE, 2.2, 3.6)


def pic_read(c):
    drive(c, 12, 3, 23, 21)
    arrow(c, [(12, 14), (1, 14)], GREEN, 2.8, 4.5)


def pic_write(c):
    drive(c, 12, 3, 23, 21)
    arrow(c, [(1, 14), (12.5, 14)], ORANGE, 2.8, 4.5)


def pic_help(c):
    c.circle(12, 12, 10.5, OUTLINE)
    c.circle(12, 12, 9.5, vertical((90, 150, 225, 255), (30, 90, 170, 255), 2, 22))
    c.text(9, 5, '?', 1.4, WHITE)


def pic_parameter(c):
    c.round_rect(2, 2, 22, 22, 1.5, OUTLINE)
    c.round_rect(3, 3, 21, 21, 1, PAPER)
    c.rect(3, 3, 21, 6.5, BLUE)
    for i, (y, pos) in enumerate(((10, 13), (14.5, 8), (19, 16))):
        c.line(5, y, 19, y, 1.2, GREY)
        c.round_rect(pos - 1.5, y - 2, pos + 1.5, y + 2, 0.8, OUTLINE)
        c.rect(pos - 0.8, y - 1.3, pos + 0.8, y + 1.3, (ORANGE, GREEN, LIGHT_BLUE)[i])


def pic_actualvalues(c):
    c.circle(12, 13, 10.5, OUTLINE)
    c.circle(12, 13, 9.5, PAPER)
    for k in range(7):
        a = math.radians(210 - k * 40)
        c.line(12 + math.cos(a) * 7, 13 - math.sin(a) * 7, 12 + math.cos(a) * 9, 13 - math.sin(a) * 9, 1.1,
               RED if k >= 5 else DARK)
    a = math.radians(60)
    c.line(12, 13, 12 + math.cos(a) * 7.5, 13 - math.sin(a) * 7.5, 1.6, RED)
    c.circle(12, 13, 1.8, DARK)
    c.rect(8, 18, 16, 21, GREEN)


def pic_error(c):
    c.polygon([(12, 1.5), (23, 21.5), (1, 21.5)], OUTLINE)
    c.polygon([(12, 3.6), (21.3, 20.5), (2.7, 20.5)], vertical((255, 225, 90, 255), (240, 170, 20, 255), 3, 21))
    c.text(10.4, 8, '!', 1.6, DARK)


def pic_control(c):
    c.round_rect(2, 4, 22, 20, 2, OUTLINE)
    c.round_rect(3, 5, 21, 19, 1.5, vertical((226, 230, 236, 255), (176, 184, 196, 255), 5, 19))
    c.circle(8, 12, 4.2, OUTLINE)
    c.circle(8, 12, 3.4, GREEN)
    c.polygon([(6.8, 9.8), (10, 12), (6.8, 14.2)], WHITE)
    c.circle(16, 12, 4.2, OUTLINE)
    c.circle(16, 12, 3.4, RED)
    c.rect(14.4, 10.4, 17.6, 13.6, WHITE)


def pic_oscilloscope(c):
    c.round_rect(1, 3, 23, 21, 1.5, OUTLINE)
    c.rect(2.5, 4.5, 21.5, 19.5, SCREEN)
    for x in (7, 12, 17):
        c.line(x, 5, x, 19, 0.5, (60, 90, 76, 255))
    for y in (8.5, 12, 15.5):
        c.line(3, y, 21, y, 0.5, (60, 90, 76, 255))
    pts = [(2.5 + i * 0.5, 12 - 5.2 * math.sin(i * 0.5 * 2 * math.pi / 12)) for i in range(39)]
    c.polyline(pts, 1.4, TRACE)


def pic_custom1(c):
    """The amortisation calculator: a pocket calculator."""
    c.round_rect(4, 1, 20, 23, 2, OUTLINE)
    c.round_rect(5, 2, 19, 22, 1.5, (90, 100, 116, 255))
    c.rect(6.5, 3.5, 17.5, 8, (200, 225, 190, 255))
    c.text(11.5, 4.3, '%', 0.55, DARK)
    for r in range(3):
        for k in range(3):
            c.round_rect(6.5 + k * 4, 10 + r * 4, 9.5 + k * 4, 12.8 + r * 4, 0.6, LIGHT_GREY if k < 2 else ORANGE)


def pic_custom(c, digit, colour):
    c.round_rect(2, 2, 22, 22, 3, OUTLINE)
    c.round_rect(3, 3, 21, 21, 2.5, vertical(tuple(min(255, v + 50) for v in colour[:3]) + (255,), colour, 3, 21))
    c.text(9, 6, digit, 1.7, WHITE)


def pic_dataset(c, digit, active):
    """A data-set tab: a small card with the set's number, coloured while active."""
    fill = vertical((110, 165, 235, 255), (40, 100, 185, 255), 1, 15) if active else \
        vertical((228, 230, 234, 255), (186, 190, 198, 255), 1, 15)
    c.round_rect(1, 1, 15, 15, 2.5, OUTLINE if active else GREY)
    c.round_rect(2, 2, 14, 14, 2, fill)
    c.text(5.5, 4, digit, 1.0, WHITE if active else (110, 116, 126, 255))


def pic_selfcom(c):
    """The wizard's side picture: a motor under a measurement whose curves settle, and its inverter."""
    c.rect(0, 0, 120, 280, vertical((226, 233, 241, 255), (150, 170, 192, 255), 0, 280))
    # The measurement: a step of the voltage (orange) and the current settling (green).
    c.round_rect(12, 24, 108, 112, 6, OUTLINE)
    c.round_rect(14, 26, 106, 110, 5, PAPER)
    for x in (36, 58, 80):
        c.rect(x, 30, x + 1, 106, LIGHT_GREY)
    for y in (46, 68, 90):
        c.rect(18, y, 102, y + 1, LIGHT_GREY)
    c.polyline([(18, 100), (30, 100), (30, 74), (102, 74)], 2.2, ORANGE)
    c.polyline([(18, 100), (30, 100), (33, 60), (37, 44), (42, 40), (48, 42), (56, 46), (66, 47), (102, 47)],
               2.6, GREEN)
    # The cable from the drive's measurement down to the motor.
    c.line(60, 112, 60, 140, 2.4, DARK)
    # The motor: a finned body, the terminal box, the shaft and the feet.
    c.round_rect(34, 136, 86, 150, 2, OUTLINE)
    c.rect(36, 138, 84, 148, GREY)
    c.round_rect(14, 150, 92, 216, 8, OUTLINE)
    c.round_rect(16, 152, 90, 214, 7, vertical((120, 140, 166, 255), (74, 92, 116, 255), 152, 214))
    for x in range(24, 88, 9):
        c.rect(x, 154, x + 2, 212, (62, 78, 100, 255))
    c.round_rect(90, 164, 100, 202, 3, OUTLINE)
    c.rect(100, 178, 114, 186, LIGHT_GREY)
    c.rect(100, 178, 114, 179, OUTLINE)
    c.rect(100, 185, 114, 186, OUTLINE)
    c.polygon([(24, 214), (36, 214), (32, 230), (18, 230)], OUTLINE)
    c.polygon([(70, 214), (82, 214), (88, 230), (74, 230)], OUTLINE)
    c.rect(8, 230, 100, 234, DARK)
    # The inverter that runs the measurement, wired to the motor.
    c.line(60, 234, 60, 252, 2.4, DARK)
    c.line(60, 252, 80, 252, 2.4, DARK)
    drive(c, 80, 238, 106, 272)


PICTURES = {
    'transparent.png': (24, pic_transparent),
    'open.png': (24, pic_open),
    'save.png': (24, pic_save),
    'connect.png': (24, pic_connect),
    'disconnect.png': (24, pic_disconnect),
    'import.png': (24, pic_import),
    'export.png': (24, pic_export),
    'download.png': (24, pic_download),
    'fdownload.png': (24, pic_fdownload),
    'read.png': (24, pic_read),
    'write.png': (24, pic_write),
    'help.png': (24, pic_help),
    'parameter.png': (24, pic_parameter),
    'actualvalues.png': (24, pic_actualvalues),
    'error.png': (24, pic_error),
    'control.png': (24, pic_control),
    'oscilloscope.png': (24, pic_oscilloscope),
    'custom1.png': (24, pic_custom1),
    'custom2.png': (24, lambda c: pic_custom(c, '2', (40, 130, 110, 255))),
    'custom3.png': (24, lambda c: pic_custom(c, '3', (120, 80, 170, 255))),
    'custom4.png': (24, lambda c: pic_custom(c, '4', (170, 90, 60, 255))),
    'DataSet1.png': (16, lambda c: pic_dataset(c, '1', True)),
    'DataSet1_inactive.png': (16, lambda c: pic_dataset(c, '1', False)),
    'DataSet2.png': (16, lambda c: pic_dataset(c, '2', True)),
    'DataSet2_inactive.png': (16, lambda c: pic_dataset(c, '2', False)),
    'selfcom.png': ((120, 280), pic_selfcom),
}


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else 'resources'
    only = set(sys.argv[2:])
    for name, (size, draw) in PICTURES.items():
        if only and name not in only:
            continue
        canvas = Canvas(size)
        draw(canvas)
        canvas.save(os.path.join(folder, name))
        print(name)


if __name__ == '__main__':
    main()
