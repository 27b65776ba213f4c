"""Reading console fonts and their Unicode tables, and checking code page 437 glyph sets.

PSF1/PSF2 fonts carry their own Unicode table when they have one. Fonts without one are
mapped through a table of their code page: either a screen font map (.sfm) shipped next to
them, or Python's codec of that code page for 80h-FFh (00h-1Fh and 7Fh are the PC's
graphic pictures in every IBM code page, so those take the code page 437 meanings).
"""
import gzip
import struct
import unicodedata

# What the PC display shows for 00h-1Fh and 7Fh in every IBM code page.
CONTROL_PICTURES = "\u0000☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼"


def codepage_unicode(codepage):
    """The Unicode character shown for each of the 256 codes of an IBM code page."""
    table = [ord(c) for c in CONTROL_PICTURES]
    table += [ord(bytes([code]).decode(codepage)) for code in range(0x20, 0x100)]
    table[0x7F] = 0x2302  # ⌂
    return table


CP437 = codepage_unicode("cp437")


def _open(path):
    with open(path, "rb") as f:
        data = f.read()
    return gzip.decompress(data) if data[:2] == b"\x1f\x8b" else data


class Font:
    """Glyphs of one height, and Unicode -> glyph index."""

    def __init__(self, name, height, glyphs, unicode_map):
        self.name = name
        self.height = height
        self.glyphs = glyphs
        self.unicode_map = unicode_map

    def glyph_for(self, char):
        index = self.unicode_map.get(char)
        return None if index is None else self.glyphs[index]


def read_psf(path, name=None):
    data = _open(path)
    table = {}
    if data[:2] == b"\x36\x04":
        mode, height = data[2], data[3]
        count = 512 if mode & 1 else 256
        glyphs = [data[4 + i * height:4 + (i + 1) * height] for i in range(count)]
        if mode & 2:
            pos = 4 + count * height
            for index in range(count):
                while True:
                    (u,) = struct.unpack_from("<H", data, pos)
                    pos += 2
                    if u == 0xFFFF:
                        break
                    if u != 0xFFFE:
                        table.setdefault(u, index)
    elif data[:4] == b"\x72\xb5\x4a\x86":
        _, header, flags, count, per_glyph, height, width = struct.unpack_from("<7I", data, 4)
        if width != 8:
            raise ValueError(f"{path}: {width} pixels wide, 8 needed")
        glyphs = [data[header + i * per_glyph:header + (i + 1) * per_glyph] for i in range(count)]
        if flags & 1:
            pos = header + count * per_glyph
            for index in range(count):
                while data[pos] != 0xFF:
                    if data[pos] == 0xFE:
                        pos += 1
                        continue
                    lead = data[pos]
                    size = 1 if lead < 0x80 else 2 if lead < 0xE0 else 3 if lead < 0xF0 else 4
                    table.setdefault(ord(data[pos:pos + size].decode("utf-8")), index)
                    pos += size
                pos += 1
    else:
        raise ValueError(f"{path}: not a PSF font")
    return Font(name or path, height, glyphs, table)


def read_sfm(path):
    """A console screen font map: lines "0xNN U+XXXX U+YYYY ..."."""
    table = {}
    for line in _open(path).decode("latin-1").splitlines():
        fields = line.split("#")[0].split()
        if len(fields) < 2:
            continue
        code = int(fields[0], 0)
        for field in fields[1:]:
            if field.startswith("U+"):
                table.setdefault(int(field[2:], 16), code)
    return table


def with_table(font, table):
    return Font(font.name, font.height, font.glyphs, table)


def codepage_table(codepage):
    return {u: code for code, u in reversed(list(enumerate(codepage_unicode(codepage))))}


# Box drawing: for each code, the line weight leaving the cell upwards, downwards, to the
# left and to the right (0 none, 1 single, 2 double), from the Unicode character names.
def box_arms(char):
    name = unicodedata.name(chr(char), "")
    if not name.startswith("BOX DRAWINGS "):
        return None
    words = name[len("BOX DRAWINGS "):].split()
    weights = {"LIGHT": 1, "SINGLE": 1, "DOUBLE": 2}
    directions = {"UP": ["UP"], "DOWN": ["DOWN"], "LEFT": ["LEFT"], "RIGHT": ["RIGHT"],
                  "HORIZONTAL": ["LEFT", "RIGHT"], "VERTICAL": ["UP", "DOWN"]}
    arms = {"UP": 0, "DOWN": 0, "LEFT": 0, "RIGHT": 0}
    if words[0] in weights:  # "DOUBLE DOWN AND RIGHT": one weight for every direction
        for word in words[1:]:
            for d in directions.get(word, []):
                arms[d] = weights[words[0]]
    else:  # "DOWN SINGLE AND RIGHT DOUBLE": each direction followed by its weight
        for part in " ".join(words).split(" AND "):
            direction, weight = part.split()
            for d in directions[direction]:
                arms[d] = weights[weight]
    return arms


def _runs(bits):
    """Number of separate runs of set pixels in a sequence of 0/1."""
    runs, previous = 0, 0
    for b in bits:
        if b and not previous:
            runs += 1
        previous = b
    return runs


def edge_runs(glyph):
    """Line runs crossing the top row, bottom row, left column and right column."""
    rows = [[(byte >> (7 - x)) & 1 for x in range(8)] for byte in glyph]
    return {
        "UP": _runs(rows[0]),
        "DOWN": _runs(rows[-1]),
        "LEFT": _runs([r[0] for r in rows]),
        "RIGHT": _runs([r[7] for r in rows]),
    }


def check_cp437_set(glyphs, height, label):
    """Problems of a 256-glyph set in code page 437 order: missing or repeated glyphs, and
    line-drawing glyphs whose lines do not reach the cell edge with the right weight."""
    problems = []
    blank = bytes(height)
    for code in range(256):
        if code not in (0x00, 0x20, 0xFF) and glyphs[code] == blank:
            problems.append(f"{label}: {code:02X}h {chr(CP437[code])} is empty")
    seen = {}
    for code in range(256):
        if glyphs[code] == blank:
            continue
        if glyphs[code] in seen:
            other = seen[glyphs[code]]
            problems.append(f"{label}: {code:02X}h {chr(CP437[code])} repeats {other:02X}h {chr(CP437[other])}")
        seen.setdefault(glyphs[code], code)
    for code in range(0xB3, 0xDB):
        arms = box_arms(CP437[code])
        if arms is None:
            continue
        runs = edge_runs(glyphs[code])
        if runs != arms:
            problems.append(f"{label}: {code:02X}h {chr(CP437[code])} edges {runs}, expected {arms}")
    return problems
