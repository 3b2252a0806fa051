#!/usr/bin/env python3
"""Makes the user manual's PDF from its text source, with no tool beyond Python.

The source is plain text: "# " a title, "## " a section, "- " a list item,
lines indented by four spaces a command example, "![caption](picture.png)" a
picture (8-bit RGB PNG, not interlaced; the path relative to the source), and
any other run of lines a paragraph, in which `code` is set in a fixed font.
Texts use the PDF standard fonts in the Windows-1252 encoding.

    tools/usermanual/makemanual.py [SOURCE [PDF]]

Without arguments it reads tools/usermanual/user-manual.txt and writes
manuals/MOVRIXpc User Manual.pdf, the file that the program's Help menu lists.
"""
import os
import re
import struct
import sys
import zlib

PAGE_W, PAGE_H = 595.0, 842.0  # A4 in points
MARGIN = 56.0
TEXT_W = PAGE_W - 2 * MARGIN

# Advance widths (1/1000 em) of the characters 32 to 126 of the standard fonts.
HELVETICA = [278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,
             556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,
             1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,
             667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,
             333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,
             556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584]
HELVETICA_BOLD = [278, 333, 474, 556, 556, 889, 722, 238, 333, 333, 389, 584, 278, 333, 278, 278,
                  556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 333, 333, 584, 584, 584, 611,
                  975, 722, 722, 722, 722, 667, 611, 778, 722, 278, 556, 722, 611, 833, 722, 778,
                  667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 333, 278, 333, 584, 556,
                  333, 556, 611, 556, 611, 556, 333, 611, 611, 278, 278, 556, 278, 889, 611, 611,
                  611, 611, 389, 556, 333, 611, 556, 778, 556, 556, 500, 389, 280, 389, 584]
FONTS = {"F1": ("Helvetica", HELVETICA), "F2": ("Helvetica-Bold", HELVETICA_BOLD), "F3": ("Courier", None)}


def text_width(text, font, size):
    widths = FONTS[font][1]
    if widths is None:
        return 0.6 * size * len(text)
    total = 0
    for c in text:
        code = ord(c)
        total += widths[code - 32] if 32 <= code <= 126 else 556
    return total * size / 1000.0


def pdf_string(text):
    data = text.encode("cp1252")
    return b"(" + data.replace(b"\\", b"\\\\").replace(b"(", b"\\(").replace(b")", b"\\)") + b")"


def read_png(path):
    """Width, height and the zlib stream of an 8-bit RGB PNG, left as PNG-predicted rows."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit(f"{path}: not a PNG file")
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + length
    if not header or header[2:] != (8, 2, 0, 0, 0):
        raise SystemExit(f"{path}: only 8-bit RGB pictures without interlacing are taken")
    return header[0], header[1], b"".join(idat)


class Document:
    def __init__(self, base):
        self.base = base
        self.pages = []
        self.images = []
        self.ops = None
        self.y = 0.0
        self.new_page()

    def new_page(self):
        self.ops = []
        self.pages.append(self.ops)
        self.y = PAGE_H - MARGIN

    def room(self, height):
        if self.y - height < MARGIN:
            self.new_page()

    def line(self, runs, size, leading, indent=0.0):
        """One line of (text, font) runs."""
        self.room(leading)
        self.y -= leading
        x = MARGIN + indent
        for text, font in runs:
            self.ops.append(b"BT /%s %.1f Tf %.2f %.2f Td %s Tj ET" %
                            (font.encode(), size, x, self.y, pdf_string(text)))
            x += text_width(text, font, size)
        if x > PAGE_W - MARGIN + 0.5:
            raise SystemExit("a line runs past the page's margin: " + "".join(text for text, _ in runs))

    def flow(self, words, size, leading, indent=0.0, first_prefix=None):
        """Words of (text, font, glued), wrapped to the text width; a glued word follows the one
        before without a space. An optional bullet stands before the first line."""
        lines, current, width = [], [], 0.0
        for text, font, glued in words:
            # The blank before a word is set in the font of the word before it.
            space = text_width(" ", current[-1][1], size) if current else 0
            w = text_width(text, font, size) + (0 if glued else space)
            if current and width + w > TEXT_W - indent:
                if not glued:
                    lines.append(current)
                    current, width = [(text, font, False)], text_width(text, font, size)
                    continue
                if len(current) > 1:
                    # A glued word takes the word it touches along to the next line.
                    before = current.pop()
                    lines.append(current)
                    current = [(before[0], before[1], False), (text, font, True)]
                    width = text_width(before[0], before[1], size) + text_width(text, font, size)
                    continue
            current.append((text, font, glued and bool(current)))
            width += w
        if current:
            lines.append(current)
        for n, words_of_line in enumerate(lines):
            runs = []
            for text, font, glued in words_of_line:
                lead = "" if glued or not runs else " "
                if runs and runs[-1][1] == font:
                    runs[-1] = (runs[-1][0] + lead + text, font)
                else:
                    if runs:
                        runs[-1] = (runs[-1][0] + lead, runs[-1][1])
                    runs.append((text, font))
            self.line(runs, size, leading, indent)
            if n == 0 and first_prefix:
                self.ops.append(b"BT /F1 %.1f Tf %.2f %.2f Td %s Tj ET" %
                                (size, MARGIN + indent - 12, self.y, pdf_string(first_prefix)))

    def picture(self, path, caption):
        width, height, stream = read_png(os.path.join(self.base, path))
        shown_w = TEXT_W
        shown_h = shown_w * height / width
        self.room(shown_h + 30)
        name = "Im%d" % (len(self.images) + 1)
        self.images.append((name, width, height, stream))
        self.y -= shown_h + 6
        self.ops.append(b"q %.2f 0 0 %.2f %.2f %.2f cm /%s Do Q" % (shown_w, shown_h, MARGIN, self.y, name.encode()))
        self.flow(words_of(caption, "F1"), 9, 13)
        self.y -= 8


def words_of(text, font):
    """The words of a paragraph as (text, font, glued), those inside backquotes in the fixed
    font; a word that touches the one before it (as punctuation after code) is glued to it."""
    words = []
    parts = text.split("`")
    for n, part in enumerate(parts):
        touching = n > 0 and not part[:1].isspace() and not parts[n - 1][-1:].isspace()
        for m, word in enumerate(part.split()):
            words.append((word, "F3" if n % 2 else font, m == 0 and touching and bool(words)))
    return words


def typeset(source_path):
    with open(source_path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    doc = Document(os.path.dirname(os.path.abspath(source_path)))
    paragraph = []

    def end_paragraph():
        if paragraph:
            doc.flow(words_of(" ".join(paragraph), "F1"), 10.5, 14)
            doc.y -= 6
            paragraph.clear()

    for raw in lines:
        picture = re.match(r"!\[(.*)\]\((.*)\)\s*$", raw)
        if raw.startswith("    "):
            end_paragraph()
            doc.line([(raw[4:], "F3")], 9.5, 13, indent=14)
        elif not raw.strip():
            end_paragraph()
            doc.y -= 2
        elif raw.startswith("# "):
            end_paragraph()
            doc.line([(raw[2:], "F2")], 22, 30)
            doc.y -= 10
        elif raw.startswith("## "):
            end_paragraph()
            doc.room(60)
            doc.y -= 8
            doc.line([(raw[3:], "F2")], 14, 20)
            doc.y -= 4
        elif raw.startswith("- "):
            end_paragraph()
            doc.flow(words_of(raw[2:], "F1"), 10.5, 14, indent=14, first_prefix="\u2022")
            doc.y -= 3
        elif picture:
            end_paragraph()
            doc.picture(picture.group(2), picture.group(1))
        else:
            paragraph.append(raw.strip())
    end_paragraph()
    return doc


def write_pdf(doc, out_path, title):
    objects = []

    def add(body):
        objects.append(body)
        return len(objects)

    def stream(dictionary, data):
        return b"<< %s /Length %d >>\nstream\n" % (dictionary, len(data)) + data + b"\nendstream"

    catalog = add(None)
    pages_id = add(None)
    font_ids = {}
    for key, (base, _) in FONTS.items():
        font_ids[key] = add(b"<< /Type /Font /Subtype /Type1 /BaseFont /%s /Encoding /WinAnsiEncoding >>" % base.encode())
    image_ids = {}
    for name, width, height, data in doc.images:
        image_ids[name] = add(stream(
            b"/Type /XObject /Subtype /Image /Width %d /Height %d /ColorSpace /DeviceRGB /BitsPerComponent 8 "
            b"/Filter /FlateDecode /DecodeParms << /Predictor 15 /Colors 3 /BitsPerComponent 8 /Columns %d >>"
            % (width, height, width), data))
    fonts = b" ".join(b"/%s %d 0 R" % (k.encode(), v) for k, v in font_ids.items())
    xobjects = b" ".join(b"/%s %d 0 R" % (k.encode(), v) for k, v in image_ids.items())
    resources = b"<< /Font << %s >> /XObject << %s >> >>" % (fonts, xobjects)
    page_ids = []
    for number, ops in enumerate(doc.pages, start=1):
        footer = b"BT /F1 8 Tf %.2f %.2f Td %s Tj ET" % (PAGE_W / 2 - 10, MARGIN / 2, pdf_string("%d" % number))
        content = add(stream(b"/Filter /FlateDecode", zlib.compress(b"\n".join(ops + [footer]), 9)))
        page_ids.append(add(b"<< /Type /Page /Parent %d 0 R /MediaBox [0 0 %d %d] /Resources %s /Contents %d 0 R >>"
                            % (pages_id, PAGE_W, PAGE_H, resources, content)))
    objects[catalog - 1] = b"<< /Type /Catalog /Pages %d 0 R >>" % pages_id
    objects[pages_id - 1] = b"<< /Type /Pages /Kids [%s] /Count %d >>" % (
        b" ".join(b"%d 0 R" % p for p in page_ids), len(page_ids))
    info = add(b"<< /Title %s /Producer %s >>" % (pdf_string(title), pdf_string("makemanual.py")))

    out = bytearray(b"%PDF-1.4\n%\xe2\xe3\xcf\xd3\n")
    offsets = []
    for number, body in enumerate(objects, start=1):
        offsets.append(len(out))
        out += b"%d 0 obj\n" % number + body + b"\nendobj\n"
    xref = len(out)
    out += b"xref\n0 %d\n0000000000 65535 f \n" % (len(objects) + 1)
    for offset in offsets:
        out += b"%010d 00000 n \n" % offset
    out += b"trailer\n<< /Size %d /Root %d 0 R /Info %d 0 R >>\nstartxref\n%d\n%%%%EOF\n" % (
        len(objects) + 1, catalog, info, xref)
    os.makedirs(os.path.dirname(os.path.abspath(out_path)), exist_ok=True)
    with open(out_path, "wb") as f:
        f.write(out)
    return len(doc.pages)


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    source = argv[1] if len(argv) > 1 else os.path.join(root, "tools", "usermanual", "user-manual.txt")
    target = argv[2] if len(argv) > 2 else os.path.join(root, "manuals", "MOVRIXpc User Manual.pdf")
    with open(source, encoding="utf-8") as f:
        title = next((line[2:].strip() for line in f if line.startswith("# ")), "User Manual")
    pages = write_pdf(typeset(source), target, title)
    print(f"{target}: {pages} pages")


if __name__ == "__main__":
    main(sys.argv)
